// The fixture kit: section framing, packetising and the muxer's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include <mpeg2/mibu_mpeg2.h>

#include "ts_kit/fixtures.h"

namespace {

using namespace ts_kit;
using namespace std::chrono_literals;
using std::chrono::microseconds;

std::size_t section_length_field(const Bytes& s) { return std::size_t(s[1] & 0x0F) << 8 | s[2]; }

// Where the payload of a packet starts, behind the header and any adaptation field.
std::size_t payload_offset(const Packet& p) { return 4 + ((p[3] & 0x20) != 0 ? 1 + p[4] : 0); }

struct TimedSection {
    microseconds time;  // of the packet in which the section starts
    Bytes bytes;
};

// Reassembles the sections of one PID from whole packets, following the pointer field.
std::vector<TimedSection> sections_on(const Bytes& stream, std::uint16_t pid, std::uint32_t bitrate) {
    std::vector<TimedSection> out;
    std::optional<TimedSection> open;
    const auto take = [&](const std::uint8_t* p, std::size_t n, microseconds t) {
        while (n > 0) {
            if (!open) {
                if (*p == 0xFF) return;
                open = TimedSection{t, {}};
            }
            open->bytes.push_back(*p++);
            --n;
            if (open->bytes.size() >= 3 && open->bytes.size() == 3 + section_length_field(open->bytes)) {
                out.push_back(std::move(*open));
                open.reset();
            }
        }
    };
    for (std::size_t i = 0; i * kPacketSize < stream.size(); ++i) {
        const Packet p = packet_at(stream, i);
        if (packet_pid(p) != pid) continue;
        const auto t = packet_time(i, bitrate);
        const std::size_t offset = payload_offset(p);
        const std::uint8_t* payload = p.data() + offset;
        std::size_t n = kPacketSize - offset;
        if (packet_unit_start(p)) {
            const std::size_t pointer = payload[0];
            take(payload + 1, pointer, t);
            open.reset();
            payload += 1 + pointer;
            n -= 1 + pointer;
        }
        take(payload, n, t);
    }
    return out;
}

Bytes concat(const std::vector<Packet>& packets) {
    Bytes out;
    for (const auto& p : packets) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(TsKitSections, FramingAndCrcOfEveryTable) {
    const auto fixtures = test_fixtures();
    const NetworkPlan& n = fixtures.front().epochs.front().network;
    const MultiplexPlan& m = n.multiplexes.front();
    const ServicePlan& s = m.services.front();
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"PAT", pat_section(m)},
        {"PMT", pmt_section(s)},
        {"SDT", sdt_section(n, m)},
        {"NIT", nit_section(n)},
        {"EIT p/f", eit_present_following_sections(n, m, s).front()},
        {"EIT schedule", eit_schedule_sections(n, m, s).front()},
    };
    for (const auto& [name, section] : cases) {
        SCOPED_TRACE(name);
        ASSERT_GT(section.size(), 8u);
        EXPECT_EQ(section_length_field(section), section.size() - 3);
        EXPECT_EQ(mibu_mpeg2_crc32(section.data(), section.size()), 0u);
    }
}

TEST(TsKitSections, ByteExactLayouts) {
    // A PAT of one program (1, PID 0x0020); the CRC is checked on its own above.
    Bytes pat = build_pat({1, 1, {{1, 0x0020}}});
    ASSERT_EQ(pat.size(), 16u);
    EXPECT_EQ(Bytes(pat.begin(), pat.begin() + 12), (Bytes{0x00, 0xB0, 0x0D, 0x00, 0x01, 0xC3, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20}));

    // The worked example of the SI time encoding: 1993-10-13 12:45:00 is 0xC079124500.
    using namespace std::chrono;
    const UtcTime example = sys_days{year{1993} / October / 13} + 12h + 45min;
    EXPECT_EQ(encode_utc(example), 0xC079124500u);
    EXPECT_EQ(build_tdt(example), (Bytes{0x70, 0x70, 0x05, 0xC0, 0x79, 0x12, 0x45, 0x00}));
    EXPECT_EQ(encode_duration(25h + 30min + 7s), 0x253007u);

    // A PMT keeps the generator's stream loop and gains descriptor loops and the PCR PID.
    const Bytes pmt = build_pmt({0x0401, 4, 0x0101, {}, {{StreamType::mpeg2_video, 0x0101, {stream_identifier_descriptor(7)}}}});
    EXPECT_EQ(pmt, ([&] {
                  Bytes b{0x02, 0xB0, 0x15, 0x04, 0x01, 0xC9, 0x00, 0x00, 0xE1, 0x01, 0xF0, 0x00,
                          0x02, 0xE1, 0x01, 0xF0, 0x03, 0x52, 0x01, 0x07};
                  const auto crc = mibu_mpeg2_crc32(b.data(), b.size());
                  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(crc >> shift));
                  return b;
              }()));

    // The logical channel entry of service 1025, number 7.
    EXPECT_EQ(logical_channel_descriptor({{1025, 7, true}}), (Bytes{0x83, 0x04, 0x04, 0x01, 0xFC, 0x07}));
}

TEST(TsKitPacketiser, ContinuityRunsPerPidAndWraps) {
    Packetiser packetiser;
    const std::vector<Bytes> small{Bytes(20, 0x42)};
    std::vector<std::uint8_t> counters_a, counters_b;
    for (int i = 0; i < 20; ++i) {
        counters_a.push_back(packet_continuity(packetiser.sections(0x0100, small).at(0)));
        if (i % 2 == 0) counters_b.push_back(packet_continuity(packetiser.sections(0x0200, small).at(0)));
    }
    EXPECT_EQ(counters_a, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3}));
    EXPECT_EQ(counters_b, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Taking a packet over gives it the counter of its new PID, whatever it carried before.
    Packet foreign = Packetiser::null_packet();
    foreign[3] = 0x1B;  // payload, counter 11
    const Packet moved = packetiser.take_over(foreign, 0x0100);
    EXPECT_EQ(packet_pid(moved), 0x0100);
    EXPECT_EQ(packet_continuity(moved), 4);
}

// A section of `size` bytes with a consistent section_length.
Bytes section_of_size(std::size_t size, std::uint8_t fill) {
    Bytes s(size, fill);
    s[0] = 0x42;
    s[1] = static_cast<std::uint8_t>(0xF0 | (size - 3) >> 8);
    s[2] = static_cast<std::uint8_t>((size - 3) & 0xFF);
    return s;
}

TEST(TsKitPacketiser, SectionsStartOnlyBehindAPointerField) {
    constexpr int kNoFlag = -1;
    struct Case {
        const char* name;
        std::vector<std::size_t> sizes;
        Stuffing stuffing;
        std::vector<int> pointers;  // per packet: its pointer field, or kNoFlag
        std::size_t stuffed_tail;   // 0xFF bytes closing the last packet
    };
    const std::vector<Case> cases{
        // The second section starts inside the third packet, behind a pointer over the first one's tail.
        {"400 + 30", {400, 30}, Stuffing::bytes, {0, kNoFlag, 400 - 183 - 184}, kPacketSize - (5 + 33 + 30)},
        // The second section would start in the last byte of the second packet, which has no
        // pointer field: that packet ends a byte early and the third one starts both sections.
        {"366 + 30 + 30", {366, 30, 30}, Stuffing::bytes, {0, kNoFlag, 0}, kPacketSize - (5 + 60)},
        {"366 + 30 + 30, adaptation field", {366, 30, 30}, Stuffing::adaptation_field, {0, kNoFlag, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Bytes> sections;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            sections.push_back(section_of_size(c.sizes[i], static_cast<std::uint8_t>(0x11 * (i + 1))));
        Packetiser packetiser;
        const auto packets = packetiser.sections(0x0012, sections, c.stuffing);
        ASSERT_EQ(packets.size(), c.pointers.size());
        for (std::size_t i = 0; i < packets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(packet_unit_start(packets[i]), c.pointers[i] != kNoFlag);
            if (c.pointers[i] == kNoFlag) continue;
            const std::size_t pointer_at = payload_offset(packets[i]);
            EXPECT_EQ(packets[i][pointer_at], c.pointers[i]);
            EXPECT_EQ(packets[i][pointer_at + 1 + static_cast<std::size_t>(c.pointers[i])], 0x42);  // a table_id
        }
        const Packet& last = packets.back();
        EXPECT_TRUE(std::all_of(last.end() - static_cast<std::ptrdiff_t>(c.stuffed_tail), last.end(), [](auto b) { return b == 0xFF; }));
        EXPECT_NE(*(last.end() - static_cast<std::ptrdiff_t>(c.stuffed_tail) - 1), 0xFF);

        const auto back = sections_on(concat(packets), 0x0012, 1'000'000);
        ASSERT_EQ(back.size(), sections.size());
        for (std::size_t i = 0; i < sections.size(); ++i) EXPECT_EQ(back[i].bytes, sections[i]);
    }
}

TEST(TsKitPacketiser, AdaptationFieldStuffingEndsTheSectionAtThePacketEnd) {
    struct Case {
        std::size_t section_size;
        std::size_t packets;
        int last_field_length;  // -1: the last packet has no adaptation field
    };
    const std::vector<Case> cases{
        {100, 1, 82},   // pointer field + 100 bytes of 184
        {182, 1, 0},    // one byte short: an empty adaptation field
        {183, 1, -1},   // fills the payload exactly
        {200, 2, 166},  // 17 bytes in the second packet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section_size);
        Packetiser packetiser;
        const Bytes section = section_of_size(c.section_size, 0x5A);
        const std::vector<Bytes> sections{section};
        const auto packets = packetiser.sections(0x0011, sections, Stuffing::adaptation_field);
        ASSERT_EQ(packets.size(), c.packets);
        const Packet& last = packets.back();
        EXPECT_EQ((last[3] & 0x20) != 0, c.last_field_length >= 0);
        if (c.last_field_length >= 0) {
            EXPECT_EQ(last[4], c.last_field_length);
        }
        EXPECT_EQ(last.back(), 0x5A);  // the section's last byte closes the packet
        const auto back = sections_on(concat(packets), 0x0011, 1'000'000);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].bytes, section);
    }
}

// An essence of one video PID with a PCR every 40 ms, without running the encoder.
Essence synthetic_essence(std::chrono::seconds length) {
    Essence e;
    e.stream_pids = {0x100, 0x101, 0x102};
    e.pcr_pid = 0x100;
    e.bitrate = 500'000;
    for (microseconds t{0}; t < length; t += 10ms) {
        Packet p = Packetiser::null_packet();
        p[1] = 0x01, p[2] = 0x00;
        if (t % 40ms == 0us) {
            p[3] = 0x30;  // adaptation field and payload
            p[4] = 7, p[5] = 0x10;
            write_pcr(p, static_cast<std::uint64_t>(t.count()) * 27);
        }
        e.packets.push_back({t, p});
    }
    return e;
}

// The same essence standing in for every kind, so no encoder runs.
EssenceCache every_kind(const Essence &essence) {
    EssenceCache essences;
    for (const auto kind : {EssenceKind::mpeg2_video_two_mp2, EssenceKind::h264_video_aac, EssenceKind::mp2_radio})
        essences.made.emplace(kind, essence);
    return essences;
}

struct Interval {
    const char* table;
    std::uint16_t pid;
    std::uint8_t table_id;
    StreamTime interval;
};

TEST(TsKitMuxer, TablesRepeatAtTheirIntervals) {
    const Essence essence = synthetic_essence(6s);
    EssenceCache essences = every_kind(essence);
    const auto fixtures = test_fixtures();
    const MuxPlan plan = plan_stream(fixtures.front(), essences);
    const Bytes stream = mux(plan);
    ASSERT_EQ(stream.size() % kPacketSize, 0u);
    EXPECT_NEAR(static_cast<double>(packet_time(stream.size() / kPacketSize, plan.bitrate).count()), 6e6, 1e4);

    const std::vector<Interval> cases{
        {"PAT", pid::pat, 0x00, kPsiInterval},       {"PMT", 0x0100, 0x02, kPsiInterval},
        {"SDT", pid::sdt, 0x42, kSiInterval},        {"NIT", pid::nit, 0x40, kSiInterval},
        {"EIT p/f", pid::eit, 0x4E, kSiInterval},    {"EIT schedule", pid::eit, 0x50, kEitScheduleInterval},
    };
    constexpr microseconds kTolerance = 10ms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<microseconds> starts;
        for (const auto& s : sections_on(stream, c.pid, plan.bitrate))
            if (s.bytes[0] == c.table_id && (starts.empty() || s.time - starts.back() > kTolerance)) starts.push_back(s.time);
        ASSERT_GE(starts.size(), 2u);
        EXPECT_LT(starts.front(), microseconds(kPsiInterval));
        for (std::size_t i = 1; i < starts.size(); ++i) {
            EXPECT_NEAR(static_cast<double>((starts[i] - starts[i - 1]).count()),
                        static_cast<double>(microseconds(c.interval).count()), static_cast<double>(kTolerance.count()));
        }
    }
    const auto tdt = sections_on(stream, pid::tdt, plan.bitrate);
    ASSERT_EQ(tdt.size(), 1u);  // every 30 s, from the start
    EXPECT_EQ(tdt.front().bytes, build_tdt(fixture_options().start));
}

TEST(TsKitMuxer, EssenceKeepsItsPaceAndPcrFollowsThePacketPosition) {
    const Essence essence = synthetic_essence(2s);
    MuxPlan plan{1'000'000, 2s, {}, {{&essence, {{0x100, 0x0101}}, 0ms, kStreamEnd}}};
    plan.carousels.push_back({pid::pat, kPsiInterval, 0ms, 0ms, kStreamEnd,
                              [](StreamTime) { return std::vector<Bytes>{build_pat({1, 1, {{1, 0x20}}})}; }});
    const Bytes stream = mux(plan);
    std::size_t essence_packets = 0;
    for (std::size_t i = 0; i * kPacketSize < stream.size(); ++i) {
        const Packet p = packet_at(stream, i);
        if (packet_pid(p) != 0x0101) continue;
        const auto at = packet_time(i, plan.bitrate);
        const auto due = essence.packets.at(essence_packets).time;
        EXPECT_GE(at, due);
        EXPECT_LT(at - due, 5ms);
        std::uint64_t pcr = 0;
        if (read_pcr(p, pcr)) {
            EXPECT_NEAR(static_cast<double>(pcr) / 27.0, static_cast<double>(at.count()), 1.0);
        }
        ++essence_packets;
    }
    EXPECT_EQ(essence_packets, essence.packets.size());
}

TEST(TsKitMuxer, EpochsSwitchTablesAtTheirBoundary) {
    const Essence essence = synthetic_essence(6s);
    EssenceCache essences = every_kind(essence);
    const auto fixtures = test_fixtures();
    const auto change = std::find_if(fixtures.begin(), fixtures.end(), [](const auto& f) { return f.file_name == "version-change.ts"; });
    ASSERT_NE(change, fixtures.end());
    const MuxPlan plan = plan_stream(*change, essences);
    const Bytes stream = mux(plan);
    const auto boundary = microseconds(change->epochs.at(1).from);
    std::map<int, int> versions_before, versions_after;
    for (const auto& s : sections_on(stream, pid::pat, plan.bitrate))
        ++(s.time < boundary ? versions_before : versions_after)[(s.bytes[5] >> 1) & 0x1F];
    EXPECT_EQ(versions_before.size(), 1u);
    EXPECT_EQ(versions_before.begin()->first, 1);
    EXPECT_EQ(versions_after.size(), 1u);
    EXPECT_EQ(versions_after.begin()->first, 2);
}

// A home keeps the guide of an earlier demo when a demo is written afresh; a broadcaster keeps an
// event id for one programme, and so must the demo, or a programme picked in the old guide is
// another one under its id in the new.
TEST(TsKitDemo, AnEventIdNamesOneProgrammeInEveryDemo) {
    using std::chrono::sys_days;
    const UtcTime day = sys_days{std::chrono::year{2026} / 12 / 16};
    struct Row {
        const char *name;
        UtcTime earlier, later;
    } const rows[] = {
        {"a day apart", day + 18h + 56min, day + 24h + 18h + 56min},
        {"seven hours apart, off the quarter hour", day + 3h + 7min, day + 10h + 11min},
        {"across midnight", day + 23h + 59min, day + 24h + 6h + 1min},
        {"before the epoch's turn", day - 2h - 13min, day + 4h + 44min},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto earlier = demo_multiplexes(demo_options(row.earlier)).front().epochs.front().multiplex();
        const auto later = demo_multiplexes(demo_options(row.later)).front().epochs.front().multiplex();
        ASSERT_EQ(earlier.services.size(), later.services.size());
        for (std::size_t s = 0; s < earlier.services.size(); ++s) {
            SCOPED_TRACE(earlier.services[s].name);
            std::map<std::uint16_t, const EventPlan *> by_id;
            std::map<UtcTime, std::uint16_t> id_at;
            for (const EventPlan &e : earlier.services[s].events) {
                EXPECT_TRUE(by_id.emplace(e.event_id, &e).second) << "id " << e.event_id << " twice";
                id_at.emplace(e.start, e.event_id);
            }
            std::size_t shared = 0;
            const auto &events = later.services[s].events;
            for (const EventPlan &e : events) {
                if (const auto at = id_at.find(e.start); at != id_at.end()) {
                    EXPECT_EQ(e.event_id, at->second) << "the programme at " << e.start.time_since_epoch().count();
                }
                const auto same = by_id.find(e.event_id);
                if (same == by_id.end())
                    continue;
                ++shared;
                EXPECT_EQ(e.start.time_since_epoch().count(), same->second->start.time_since_epoch().count()) << "id " << e.event_id;
                EXPECT_EQ(e.duration, same->second->duration) << "id " << e.event_id;
                EXPECT_EQ(e.texts.front().name, same->second->texts.front().name) << "id " << e.event_id;
                EXPECT_EQ(e.texts.front().text, same->second->texts.front().text) << "id " << e.event_id;
            }
            EXPECT_GT(shared, 0u);
            // The first programme is the one on air as the demo starts (present and following).
            ASSERT_FALSE(events.empty());
            EXPECT_LE(events.front().start, row.later);
            EXPECT_GT(events.front().start + events.front().duration, row.later);
            EXPECT_GE(events.back().start + events.back().duration, row.later + 28h);
        }
    }
}

}  // namespace
