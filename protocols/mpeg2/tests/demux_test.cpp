#include "demux_fixture.h"

#include <functional>
#include <random>
#include <tuple>
#include <utility>

using namespace ts_bytes;

namespace {

constexpr uint16_t kPatPid = 0x0000;
constexpr uint16_t kSdtPid = 0x0011;

Bytes pat(uint16_t program) {
    return section(0x00, 1, 0, {uint8_t(program >> 8), uint8_t(program), 0xE1, 0x00});
}

// The program numbers of the PATs of `source` that reached a filter (-1 for another section).
std::vector<int> programs_delivered(const std::vector<DeliveredSection> &sections,
                                    uint32_t source = 0) {
    std::vector<int> out;
    for (const DeliveredSection &s : sections) {
        if (s.source != source)
            continue;
        const bool is_pat = s.bytes.size() == 16 && s.bytes[0] == 0x00;
        out.push_back(is_pat ? (s.bytes[8] << 8) | s.bytes[9] : -1);
    }
    return out;
}

// Sections on PID 0 and 0x11, with filters for PATs and for SDTs (table 0x42).
class SectionTest : public DemuxTest {
protected:
    void SetUp() override {
        DemuxTest::SetUp();
        ASSERT_EQ(add(kPatPid, Filter::table(0x00)), 1);
        ASSERT_EQ(add(kSdtPid, Filter::table(0x42)), 1);
    }
    uint8_t pat_cc = 0;
    uint8_t sdt_cc = 0;

    // A section sent alone on a PID, and whether it reaches the filter.
    struct Row {
        const char *name;
        uint16_t pid;
        Bytes section;
        bool delivered;
        uint8_t *cc;
    };
};

} // namespace

TEST_F(DemuxTest, SyncIsFoundAfterFivePacketsAndThoseAreNotProcessed) {
    restart();
    ASSERT_EQ(add(kPatPid, Filter::table(0x00)), 1);
    uint8_t cc = 0;
    Bytes stream = Bytes{0x00, 0x47, 0x12, 0x47, 0x47};
    for (uint16_t program = 1; program <= 6; ++program)
        stream = stream + packetise(kPatPid, pat(program), &cc);
    feed(stream);
    EXPECT_EQ(delivered(), std::vector<Bytes>{pat(6)});
}

TEST_F(DemuxTest, NullBufferIsRefused) {
    EXPECT_EQ(mibu_mpeg2_ts_handle_buffer(0, nullptr, 188), 1);
}

TEST_F(DemuxTest, PacketsAcrossBufferBoundariesAreJoined) {
    ASSERT_EQ(add(kPatPid, Filter::table(0x00)), 1);
    uint8_t cc = 0;
    const Bytes long_pat = section(0x00, 1, 0, filled(400, 0x5A));
    const Bytes stream = packetise(kPatPid, pat(1), &cc) + packetise(kPatPid, long_pat, &cc) +
                         packetise(kPatPid, pat(2), &cc);
    const std::vector<Bytes> expected{pat(1), long_pat, pat(2)};
    for (size_t chunk : {1, 7, 12, 100, 187, 188, 189, 200, 376, 1000}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        sections.clear();
        feed_in_chunks(stream, chunk);
        EXPECT_EQ(delivered(), expected);
    }
    for (size_t split = 1; split < stream.size(); split += 13) {
        SCOPED_TRACE("split at " + std::to_string(split));
        sections.clear();
        feed(Bytes(stream.begin(), stream.begin() + split));
        feed(Bytes(stream.begin() + split, stream.end()));
        EXPECT_EQ(delivered(), expected);
    }
}

TEST_F(DemuxTest, ResynchronisesInsideABufferAfterALostByte) {
    ASSERT_EQ(add(kPatPid, Filter::table(0x00)), 1);
    uint8_t cc = 0;
    Bytes damaged = packetise(kPatPid, pat(1), &cc);
    damaged.erase(damaged.begin() + 10); // inside the section
    Bytes stream = damaged;
    for (uint16_t program = 2; program <= 8; ++program)
        stream = stream + packetise(kPatPid, pat(program), &cc);
    feed(stream);
    // The damaged packet took the sync byte of the next one; the five after that confirm the
    // sync again.
    EXPECT_EQ(delivered(), std::vector<Bytes>{pat(8)});
}

TEST_F(DemuxTest, ABrokenSyncByteInAnAlignedStreamCostsThatPacketOnly) {
    constexpr size_t kPackets = 12;
    constexpr size_t P = MIBU_MPEG2_TS_PACKET_SIZE;
    struct Row {
        const char *name;
        std::vector<size_t> broken; // packets whose sync byte is damaged
        std::vector<size_t> cuts;   // where buffers end, in bytes
        std::vector<size_t> lost;   // packets not delivered
    };
    const Row rows[] = {
        {"one inside a buffer", {3}, {}, {3}},
        {"two apart", {2, 5}, {}, {2, 5}},
        {"last of a buffer", {kPackets - 1}, {}, {kPackets - 1}},
        {"packet cut by the buffer end", {3}, {3 * P + 100}, {3}},
        {"packet cut after its first byte", {3}, {3 * P + 1}, {3}},
        // The alignment cannot be told from two broken bytes in a row: sync is searched again.
        {"two in a row", {3, 4}, {}, {3, 4, 5, 6, 7, 8, 9}},
        // A buffer that starts without a sync byte is out of sync: five packets confirm it again.
        {"first of a buffer", {3}, {3 * P}, {3, 4, 5, 6, 7, 8}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        start_in_sync();
        ASSERT_EQ(add(kPatPid, Filter::table(0x00)), 1);
        uint8_t cc = 0;
        Bytes stream;
        std::vector<int> expected;
        for (size_t i = 0; i < kPackets; ++i) {
            Bytes p = packetise(kPatPid, pat(uint16_t(i)), &cc);
            if (std::count(row.broken.begin(), row.broken.end(), i))
                p[0] = 0x46;
            if (!std::count(row.lost.begin(), row.lost.end(), i))
                expected.push_back(int(i));
            stream = stream + p;
        }
        feed_cut_at(stream, row.cuts);
        EXPECT_EQ(programs_delivered(sections), expected);
    }
}

TEST_F(SectionTest, PacketsThatCarryNoUsableDataAreDropped) {
    struct Row {
        const char *name;
        Header header;
    };
    const Row rows[] = {
        {"transport error", {.pid = kPatPid, .unit_start = true, .error = true}},
        {"reserved adaptation_field_control 00", {.pid = kPatPid, .unit_start = true, .control = 0}},
        {"adaptation field fills the packet", {.pid = kPatPid, .unit_start = true, .control = 3, .adaptation_length = 183}},
    };
    Bytes payload = Bytes{0x00} + pat(1);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sections.clear();
        Header h = row.header;
        h.continuity = pat_cc++;
        feed(packet(h, payload));
        EXPECT_TRUE(sections.empty());
        feed(packetise(kPatPid, pat(2), &pat_cc));
        EXPECT_EQ(delivered(), std::vector<Bytes>{pat(2)});
    }
}

TEST_F(SectionTest, PayloadIsFoundBehindAnyAdaptationField) {
    struct Row {
        const char *name;
        uint8_t control;
        int adaptation_length;
    };
    const Row rows[] = {
        {"payload only", 1, -1},
        {"empty adaptation field", 3, 0},
        {"adaptation field with stuffing", 3, 100},
        {"adaptation field up to the payload", 3, -1},
    };
    const Bytes payload = Bytes{0x00} + pat(1);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sections.clear();
        feed(packet({.pid = kPatPid, .continuity = pat_cc++, .unit_start = true,
                     .control = row.control, .adaptation_length = row.adaptation_length},
                    payload));
        EXPECT_EQ(delivered(), std::vector<Bytes>{pat(1)});
    }
}

TEST_F(SectionTest, PacketsWithoutPayloadInsideASectionLeaveItWhole) {
    // An adaptation-only packet repeats the counter of the packet before it.
    const Bytes sdt = section(0x42, 1, 0, filled(300, 0x11));
    const Bytes packets = packetise(kSdtPid, sdt, &sdt_cc);
    const Bytes first(packets.begin(), packets.begin() + 188);
    const Bytes second(packets.begin() + 188, packets.end());
    feed(first + packet({.pid = kSdtPid, .continuity = uint8_t(first[3] & 0x0F), .control = 2}) +
         second);
    EXPECT_EQ(delivered(), std::vector<Bytes>{sdt});
}

TEST_F(SectionTest, ContinuityDecidesWhatIsAssembled) {
    const Bytes sdt = section(0x42, 1, 0, filled(500, 0x22)); // three packets
    const Bytes next = section(0x42, 2, 0, filled(10, 0x33));
    struct Row {
        const char *name;
        std::vector<int> order; // packets of the long section, by index
        bool delivered;
    };
    const Row rows[] = {
        {"in order", {0, 1, 2}, true},
        {"middle packet lost", {0, 2}, false},
        {"middle packet twice", {0, 1, 1, 2}, true},
        {"first packet twice", {0, 0, 1, 2}, true},
        {"packets swapped", {0, 2, 1}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sections.clear();
        const Bytes packets = packetise(kSdtPid, sdt, &sdt_cc);
        Bytes stream;
        for (int i : row.order)
            stream = stream + Bytes(packets.begin() + 188 * i, packets.begin() + 188 * (i + 1));
        feed(stream);
        // Assembly starts again with the next section, whatever happened before.
        feed(packetise(kSdtPid, next, &sdt_cc));
        std::vector<Bytes> expected;
        if (row.delivered)
            expected.push_back(sdt);
        expected.push_back(next);
        EXPECT_EQ(delivered(), expected);
    }
}

TEST_F(SectionTest, SeveralSectionsShareAPacketAndStuffingEndsThem) {
    const Bytes a = section(0x42, 1, 0, filled(20, 0xA1));
    const Bytes b = section(0x42, 2, 0, filled(30, 0xB2));
    const Bytes c = section(0x42, 3, 0, filled(40, 0xC3));
    feed(packet({.pid = kSdtPid, .continuity = sdt_cc++, .unit_start = true},
                Bytes{0x00} + a + b + c + filled(5, 0xFF) + section(0x42, 4, 0, {})));
    EXPECT_EQ(delivered(), (std::vector<Bytes>{a, b, c}));
}

TEST_F(SectionTest, SectionsStraddlePacketsThroughThePointerField) {
    // The first packet ends inside the second section's header; the pointer field of the next
    // packet skips the rest of it, and a third section follows.
    const Bytes a = section(0x42, 1, 0, filled(183 - 2 - 12, 0xA1)); // leaves 2 bytes
    const Bytes b = section(0x42, 2, 0, filled(50, 0xB2));
    const Bytes c = section(0x42, 3, 0, filled(10, 0xC3));
    const Bytes first = packet({.pid = kSdtPid, .continuity = 0, .unit_start = true},
                               Bytes{0x00} + a + Bytes(b.begin(), b.begin() + 2));
    const Bytes rest(b.begin() + 2, b.end());
    const Bytes second = packet({.pid = kSdtPid, .continuity = 1, .unit_start = true},
                                Bytes{uint8_t(rest.size())} + rest + c);
    feed(first + second);
    EXPECT_EQ(delivered(), (std::vector<Bytes>{a, b, c}));
}

TEST_F(SectionTest, PointerFieldShorterThanTheRestLosesOnlyThatSection) {
    const Bytes a = section(0x42, 1, 0, filled(250, 0xA1));
    const Bytes b = section(0x42, 2, 0, filled(10, 0xB2));
    const Bytes first = packet({.pid = kSdtPid, .continuity = 0, .unit_start = true},
                               Bytes{0x00} + Bytes(a.begin(), a.begin() + 183));
    const Bytes second = packet({.pid = kSdtPid, .continuity = 1, .unit_start = true},
                                Bytes{10} + Bytes(a.begin() + 183, a.begin() + 193) + b);
    feed(first + second);
    EXPECT_EQ(delivered(), std::vector<Bytes>{b});
}

TEST_F(SectionTest, CrcIsCheckedWhereTheTableHasOne) {
    ASSERT_EQ(add(0x14, Filter{}), 1); // every table
    ASSERT_EQ(add(0x12, Filter{}), 1);
    uint8_t cc14 = 0;
    uint8_t cc12 = 0;
    const Row rows[] = {
        {"PAT with its CRC", kPatPid, pat(1), true, &pat_cc},
        {"PAT with a wrong CRC", kPatPid, section(0x00, 1, 0, {0, 1, 0xE1, 0}, false), false, &pat_cc},
        {"EIT with a wrong CRC", 0x12, section(0x4E, 1, 0, filled(20, 1), false), false, &cc12},
        {"TDT has no CRC", 0x14, short_section(0x70, {0xE0, 0x01, 0x12, 0x00, 0x00}), true, &cc14},
        {"TOT with a wrong CRC", 0x14, section(0x73, 1, 0, filled(8, 1), false), false, &cc14},
        {"CRC table too short for a CRC", kPatPid, short_section(0x00, {0x00, 0x00}), false, &pat_cc},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sections.clear();
        feed(packetise(row.pid, row.section, row.cc));
        EXPECT_EQ(delivered(), row.delivered ? std::vector<Bytes>{row.section} : std::vector<Bytes>{});
    }
}

TEST_F(SectionTest, OverlongSectionsAreDroppedAndAssemblyGoesOn) {
    ASSERT_EQ(add(0x12, Filter{}), 1);
    uint8_t cc12 = 0;
    const Row rows[] = {
        {"PAT of 1024 bytes", kPatPid, section(0x00, 1, 0, filled(1024 - 12, 7)), true, &pat_cc},
        {"PAT of 1025 bytes", kPatPid, section(0x00, 1, 0, filled(1025 - 12, 7)), false, &pat_cc},
        {"SDT of 1025 bytes", kSdtPid, section(0x42, 1, 0, filled(1025 - 12, 7)), false, &sdt_cc},
        {"EIT of 4096 bytes", 0x12, section(0x4E, 1, 0, filled(4096 - 12, 7)), true, &cc12},
        {"EIT of 4098 bytes", 0x12, section(0x4E, 1, 0, filled(4098 - 12, 7)), false, &cc12},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sections.clear();
        const Bytes next = section(row.section[0], 9, 1, filled(5, 9));
        feed(packetise(row.pid, row.section, row.cc) + packetise(row.pid, next, row.cc));
        std::vector<Bytes> expected;
        if (row.delivered)
            expected.push_back(row.section);
        expected.push_back(next);
        EXPECT_EQ(delivered(), expected);
    }
}

TEST_F(SectionTest, BrokenLengthsAndPointersAreNeverReadPastThePacket) {
    struct Row {
        const char *name;
        Bytes payload;
    };
    const Row rows[] = {
        {"pointer field past the packet", Bytes{200} + pat(1)},
        {"pointer field to the last byte", Bytes{182} + filled(182, 0) + Bytes{0x00}},
        {"section longer than the packet, nothing follows", Bytes{0x00, 0x00, 0xB3, 0xFF}},
        {"header cut by the packet end", Bytes{181} + filled(181, 0) + Bytes{0x42, 0xB0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        sections.clear();
        feed(packet({.pid = kPatPid, .continuity = pat_cc++, .unit_start = true}, row.payload));
        feed(packet({.pid = kPatPid, .continuity = pat_cc++}, filled(184, 0x00)));
        EXPECT_TRUE(sections.empty());
        feed(packetise(kPatPid, pat(3), &pat_cc));
        EXPECT_EQ(delivered(), std::vector<Bytes>{pat(3)});
    }
}

TEST_F(SectionTest, ContinuationStartingLikeAPesHeaderStaysPartOfTheSection) {
    Bytes body = filled(200, 0x44);
    const size_t continuation = 183 - 8; // first body byte of the second packet
    body[continuation] = 0x00;
    body[continuation + 1] = 0x00;
    body[continuation + 2] = 0x01;
    const Bytes sdt = section(0x42, 1, 0, body);
    feed(packetise(kSdtPid, sdt, &sdt_cc));
    EXPECT_EQ(delivered(), std::vector<Bytes>{sdt});
}

TEST_F(SectionTest, PesStartOnASectionPidIsNotAssembled) {
    Bytes pes = Bytes{0x00, 0x00, 0x01, 0xE0, 0x00, 0x00} + filled(178, 0x80);
    feed(packet({.pid = kSdtPid, .continuity = sdt_cc++, .unit_start = true}, pes));
    const Bytes sdt = section(0x42, 1, 0, filled(10, 1));
    feed(packetise(kSdtPid, sdt, &sdt_cc));
    EXPECT_EQ(delivered(), std::vector<Bytes>{sdt});
    EXPECT_TRUE(packets.empty());
}

TEST_F(DemuxTest, FiltersSelectByValueMaskModeAndCount) {
    Filter sdt_actual = Filter::table(0x42);
    Filter new_version = sdt_actual; // filter byte 3 tests section byte 5
    new_version.value[3] = 4 << 1;
    new_version.mask[3] = 0x3E;
    new_version.mode[3] = 1;
    Filter service_two = sdt_actual; // filter bytes 1 and 2 test the id
    service_two.value[2] = 0x02;
    service_two.mask[2] = 0xFF;

    const Bytes actual_v4 = section(0x42, 1, 4, {});
    const Bytes actual_v5 = section(0x42, 2, 5, {});
    const Bytes other_v5 = section(0x46, 1, 5, {});
    struct Row {
        const char *name;
        Filter filter;
        int32_t count;
        std::vector<Bytes> expected;
    };
    const Row rows[] = {
        {"table id", sdt_actual, -1, {actual_v4, actual_v5, actual_v4, actual_v5}},
        {"version other than 4", new_version, -1, {actual_v5, actual_v5}},
        {"id 2", service_two, -1, {actual_v5, actual_v5}},
        {"count 1", sdt_actual, 1, {actual_v4}},
        {"count 3", sdt_actual, 3, {actual_v4, actual_v5, actual_v4}},
        {"count 0", sdt_actual, 0, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        start_in_sync();
        ASSERT_EQ(add(kSdtPid, row.filter, row.count), 1);
        uint8_t cc = 0;
        for (int round = 0; round < 2; ++round)
            feed(packetise(kSdtPid, actual_v4 + other_v5 + actual_v5, &cc));
        EXPECT_EQ(delivered(), row.expected);
    }
}

TEST_F(DemuxTest, OnlyTheFirstMatchingFilterOfTheSourceTakesASection) {
    Filter any;
    ASSERT_EQ(add(kSdtPid, any, -1, &client_b, 1), 1); // another source
    ASSERT_EQ(add(kSdtPid, Filter::table(0x42), -1, &client_a), 1);
    ASSERT_EQ(add(kSdtPid, any, -1, &client_b), 2);
    uint8_t cc = 0;
    feed(packetise(kSdtPid, section(0x42, 1, 0, {}) + section(0x46, 1, 0, {}), &cc));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].client, &client_a);
    EXPECT_EQ(sections[1].client, &client_b);
    EXPECT_EQ(sections[1].pid, kSdtPid);
    EXPECT_EQ(sections[1].source, 0u);
}

// A section callback changes the filters while more sections of its PID wait in the same packet:
// those go by the filters as they are after the call.
TEST_F(DemuxTest, FiltersChangedByASectionCallbackApplyToTheRestOfThePacket) {
    constexpr uint16_t kOtherPid = 0x20;
    const Filter sdt_actual = Filter::table(0x42);
    const Filter any;
    const Bytes first = section(0x42, 1, 0, filled(20, 0xA1));
    const Bytes second = section(0x42, 2, 0, filled(20, 0xB2));
    // The first section either starts in the packet or ends there, completed from the packet
    // before.
    const Bytes opening = section(0x42, 1, 0, filled(200, 0xA1));
    const Bytes head(opening.begin(), opening.begin() + 183);
    const Bytes tail(opening.begin() + 183, opening.end());
    const Bytes both_in_one = packet({.pid = kSdtPid, .continuity = 0, .unit_start = true},
                                     Bytes{0x00} + first + second);
    const Bytes completed_first =
        packet({.pid = kSdtPid, .continuity = 0, .unit_start = true}, Bytes{0x00} + head) +
        packet({.pid = kSdtPid, .continuity = 1, .unit_start = true},
               Bytes{uint8_t(tail.size())} + tail + second);

    struct Row {
        const char *name;
        std::function<void()> change; // run at the first delivery
        bool other_filter;            // a filter of client_b on kSdtPid that takes every table
        void *second_to;              // the client that gets the second section, null for none
    };
    const Row rows[] = {
        {"last filter of the PID removed, another PID filtered",
         [&] {
             EXPECT_EQ(remove(kSdtPid, sdt_actual), 0);
             EXPECT_EQ(add(kOtherPid, any, -1, &client_b), 1);
         },
         false, nullptr},
        {"one of two filters of the PID removed",
         [&] { EXPECT_EQ(remove(kSdtPid, sdt_actual), 1); }, true, &client_b},
        {"another PID filtered", [&] { EXPECT_EQ(add(kOtherPid, any, -1, &client_b), 1); },
         false, &client_a},
    };
    for (const Row &row : rows) {
        for (const Bytes *stream : {&both_in_one, &completed_first}) {
            SCOPED_TRACE(std::string(row.name) +
                         (stream == &both_in_one ? ", both in one packet" : ", first completed"));
            start_in_sync();
            ASSERT_EQ(add(kSdtPid, sdt_actual, -1, &client_a), 1);
            if (row.other_filter) {
                ASSERT_EQ(add(kSdtPid, any, -1, &client_b), 2);
            }
            on_delivery = [&, done = false](const DeliveredSection &) mutable {
                if (!std::exchange(done, true))
                    row.change();
            };
            feed(*stream);
            // Each delivery as its client ('a' or 'b'), PID and section id.
            std::vector<std::tuple<char, uint16_t, int>> got;
            for (const DeliveredSection &d : sections)
                got.emplace_back(d.client == &client_a ? 'a' : 'b', d.pid,
                                 (d.bytes[3] << 8) | d.bytes[4]);
            std::vector<std::tuple<char, uint16_t, int>> expected{{'a', kSdtPid, 1}};
            if (row.second_to)
                expected.emplace_back(row.second_to == &client_a ? 'a' : 'b', kSdtPid, 2);
            EXPECT_EQ(got, expected);
        }
    }
}

TEST_F(DemuxTest, WhenOneSourceLeavesASharedPidTheOtherKeepsIt) {
    struct Row {
        const char *name;
        uint32_t leaving; // source 1 takes the PID first
        bool by_reset;
    };
    const Row rows[] = {
        {"first source removes its filter", 1, false},
        {"second source removes its filter", 0, false},
        {"first source reset", 1, true},
        {"second source reset", 0, true},
    };
    const Filter any;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        start_in_sync();
        sync_source(1);
        ASSERT_EQ(add(kSdtPid, any, -1, &client_b, 1), 1);
        ASSERT_EQ(add(kSdtPid, any, -1, &client_a, 0), 1);
        if (row.by_reset)
            ASSERT_EQ(mibu_mpeg2_ts_reset(row.leaving), 0);
        else
            ASSERT_EQ(remove(kSdtPid, any, row.leaving), 0);
        const uint32_t staying = 1 - row.leaving;
        uint8_t cc[2] = {};
        for (uint32_t source : {0u, 1u})
            feed(packetise(kSdtPid, section(0x42, 1, uint8_t(source), {}), &cc[source]), source);
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(sections[0].source, staying);
        EXPECT_EQ(sections[0].client, staying == 0 ? &client_a : &client_b);
        EXPECT_EQ(add(kSdtPid, any, -1, &client_a, row.leaving), 1) << "the PID is free again";
        EXPECT_EQ(add(kSdtPid, any, -1, &client_a, staying), 2);
    }
}

// Sources fed in turns, in buffers that cut packets: each keeps its own sync and its own part of
// a packet.
TEST_F(DemuxTest, SourcesFedInTurnsKeepTheirOwnPackets) {
    struct Row {
        const char *name;
        size_t chunk;
        bool second_out_of_sync; // source 1 starts with bytes that are no packet
    };
    const Row rows[] = {
        {"short buffers", 100, false},
        {"a packet and a half", 282, false},
        {"long buffers", 1000, false},
        {"the other source looking for its sync", 282, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        start_in_sync();
        sync_source(1);
        ASSERT_EQ(add(kPatPid, Filter::table(0x00), -1, &client_a, 0), 1);
        ASSERT_EQ(add(kPatPid, Filter::table(0x00), -1, &client_b, 1), 1);
        Bytes streams[2];
        std::vector<int> expected[2];
        if (row.second_out_of_sync)
            streams[1] = filled(1000, 0x00) + null_packets(5);
        uint8_t cc[2] = {};
        for (int program = 1; program <= 20; ++program) {
            for (uint32_t source : {0u, 1u}) {
                const int number = program + 100 * int(source);
                streams[source] =
                    streams[source] + packetise(kPatPid, pat(uint16_t(number)), &cc[source]);
                expected[source].push_back(number);
            }
        }
        for (size_t at = 0; at < std::max(streams[0].size(), streams[1].size()); at += row.chunk) {
            for (uint32_t source : {0u, 1u}) {
                const Bytes &s = streams[source];
                if (at < s.size())
                    feed(Bytes(s.begin() + at, s.begin() + std::min(s.size(), at + row.chunk)),
                         source);
            }
        }
        for (const DeliveredSection &d : sections)
            EXPECT_EQ(d.client, d.source == 0 ? &client_a : &client_b);
        EXPECT_EQ(programs_delivered(sections, 0), expected[0]);
        EXPECT_EQ(programs_delivered(sections, 1), expected[1]);
    }
}

TEST_F(DemuxTest, ASourceBeyondTheLimitIsRefusedUntilOneIsReset) {
    const Bytes packets = null_packets(2);
    for (uint32_t source = 1; source < MIBU_MPEG2_SOURCES; ++source)
        ASSERT_EQ(mibu_mpeg2_ts_handle_buffer(source, packets.data(), uint32_t(packets.size())), 0);
    const uint32_t extra = 1000;
    EXPECT_EQ(mibu_mpeg2_ts_handle_buffer(extra, packets.data(), uint32_t(packets.size())),
              MIBU_MPEG2_TOO_MANY_SOURCES);
    EXPECT_EQ(mibu_mpeg2_ts_handle_buffer(0, packets.data(), uint32_t(packets.size())), 0)
        << "the sources fed before keep their place";
    ASSERT_EQ(mibu_mpeg2_ts_reset(3), 0);
    EXPECT_EQ(mibu_mpeg2_ts_handle_buffer(extra, packets.data(), uint32_t(packets.size())), 0);
    EXPECT_EQ(mibu_mpeg2_ts_handle_buffer(3, packets.data(), uint32_t(packets.size())),
              MIBU_MPEG2_TOO_MANY_SOURCES);
    mibu_mpeg2_ts_init(on_section, on_pes);
    EXPECT_EQ(mibu_mpeg2_ts_handle_buffer(3, packets.data(), uint32_t(packets.size())), 0);
}

TEST_F(DemuxTest, FiltersCountTheUsersOfTheirPid) {
    const Filter pat_filter = Filter::table(0x00);
    const Filter other = Filter::table(0x01);
    EXPECT_EQ(add(kPatPid, pat_filter), 1);
    EXPECT_EQ(add(kPatPid, pat_filter), 2); // the same filter once more
    EXPECT_EQ(add(kPatPid, other), 3);
    EXPECT_EQ(mibu_mpeg2_ts_add_pes_filter(0, kPatPid, nullptr), 2);
    EXPECT_EQ(remove(kPatPid, other), 3);
    EXPECT_EQ(remove(kPatPid, other), -1);
    EXPECT_EQ(remove(kPatPid, pat_filter), 2);
    uint8_t cc = 0;
    feed(packetise(kPatPid, pat(1), &cc));
    EXPECT_EQ(delivered(), std::vector<Bytes>{pat(1)}) << "one reference of the filter is left";
    EXPECT_EQ(remove(kPatPid, pat_filter), 1);
    int32_t remaining = 9;
    EXPECT_EQ(mibu_mpeg2_ts_remove_pes_filter(0, kPatPid, &remaining), 0);
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(remove(kPatPid, pat_filter), -1);
    EXPECT_EQ(add(kPatPid, pat_filter), 1);
}

TEST_F(DemuxTest, BadFilterArgumentsAreRefused) {
    const Filter f;
    EXPECT_EQ(add(kPatPid, f, -1, nullptr), -1);
    EXPECT_EQ(add(0x1FFF, f), -1);
    EXPECT_EQ(mibu_mpeg2_ts_add_section_filter(0, 0x20, nullptr, f.mask, f.mode, -1, &client_a), -1);
    EXPECT_EQ(remove(0x2000, f), -1);
    EXPECT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x1FFF, nullptr), -1);
}

TEST_F(DemuxTest, FilterAndSlotLimits) {
    for (int i = 0; i < MIBU_MPEG2_FILTERS_PER_PID; ++i) {
        Filter f = Filter::table(uint8_t(i));
        ASSERT_EQ(add(0x30, f), i + 1);
    }
    EXPECT_EQ(add(0x30, Filter::table(0x80)), -1);
    EXPECT_EQ(add(0x30, Filter::table(0x05)), 65) << "an equal filter is still taken";

    for (uint16_t pid = 0x100; pid < 0x100 + MIBU_MPEG2_PID_SLOTS - 1; ++pid)
        ASSERT_EQ(add(pid, Filter{}), 1);
    EXPECT_EQ(add(0x1000, Filter{}), -1);
    EXPECT_EQ(remove(0x100, Filter{}), 0);
    EXPECT_EQ(add(0x1000, Filter{}), 1);

    for (uint16_t pid = 0x200; pid < 0x200 + MIBU_MPEG2_PES_SLOTS; ++pid)
        ASSERT_EQ(mibu_mpeg2_ts_add_pes_filter(0, pid, nullptr), 1);
    EXPECT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x1001, nullptr), -1);
}

TEST_F(DemuxTest, BypassDeliversEverySectionToItsClient) {
    ASSERT_EQ(add(kSdtPid, Filter::table(0x42), -1, &client_a), 1);
    EXPECT_EQ(add(MIBU_MPEG2_BYPASS_PID, Filter{}, -1, &client_b), 1);
    uint8_t cc11 = 0;
    uint8_t cc20 = 0;
    feed(packetise(kSdtPid, section(0x46, 1, 0, {}), &cc11) +
         packetise(0x20, section(0x02, 1, 0, {}), &cc20));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].client, &client_b);
    EXPECT_EQ(sections[1].client, &client_b);
    EXPECT_EQ(sections[1].pid, 0x20);

    EXPECT_EQ(remove(MIBU_MPEG2_BYPASS_PID, Filter{}), 0);
    sections.clear();
    feed(packetise(kSdtPid, section(0x42, 1, 0, {}), &cc11) +
         packetise(0x20, section(0x02, 1, 0, {}), &cc20));
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].client, &client_a);
    EXPECT_EQ(add(0x20, Filter{}), 1) << "the slot bypass took is free again";
}

TEST_F(DemuxTest, PesFiltersCountReferencesAndHandPacketsOn) {
    int value = 0;
    EXPECT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x100, &value), 1);
    EXPECT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x100, &value), 2);
    EXPECT_EQ(add(0x100, Filter::table(0x42)), 2);
    EXPECT_EQ(remove(0x100, Filter::table(0x42)), 1);

    const Bytes start = packet({.pid = 0x100, .continuity = 3, .unit_start = true},
                               Bytes{0x00, 0x00, 0x01, 0xE0} + filled(50, 0x10));
    const Bytes next = packet({.pid = 0x100, .continuity = 4}, filled(184, 0x20));
    const Bytes gap = packet({.pid = 0x100, .continuity = 6}, filled(184, 0x30));
    const Bytes after_gap = packet({.pid = 0x100, .continuity = 7}, filled(184, 0x40));
    const Bytes clock_only = packet({.pid = 0x100, .continuity = 7, .control = 2});
    const Bytes unfiltered = packet({.pid = 0x101, .continuity = 0, .unit_start = true},
                                    Bytes{0x00, 0x00, 0x01, 0xE0});
    feed(start + next + clock_only + gap + after_gap + unfiltered);
    for (const DeliveredPacket &p : packets) {
        EXPECT_EQ(p.pid, 0x100);
        EXPECT_EQ(p.value, &value);
    }
    EXPECT_EQ(delivered_packets(), (std::vector<Bytes>{start, next, clock_only, after_gap}));

    int32_t remaining = 0;
    EXPECT_EQ(mibu_mpeg2_ts_remove_pes_filter(0, 0x100, &remaining), 0);
    EXPECT_EQ(remaining, 1);
    EXPECT_EQ(mibu_mpeg2_ts_remove_pes_filter(0, 0x100, &remaining), 0);
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(mibu_mpeg2_ts_remove_pes_filter(0, 0x100, &remaining), 1);
    EXPECT_EQ(remaining, -1);
    packets.clear();
    feed(start);
    EXPECT_TRUE(packets.empty());
}

TEST_F(DemuxTest, RemoveAllAndResetLeaveNoFilterBehind) {
    ASSERT_EQ(add(0x20, Filter{}, -1, &client_a), 1);
    ASSERT_EQ(add(0x21, Filter{}, -1, &client_b, 1), 1);
    ASSERT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x22, nullptr), 1);

    EXPECT_EQ(mibu_mpeg2_ts_reset(0), 0);
    EXPECT_EQ(add(0x21, Filter{}, -1, &client_b, 1), 2) << "another source keeps its filters";
    EXPECT_EQ(mibu_mpeg2_ts_remove_all(), 0);
    // The slot that held client_a's filter is taken again: none of its filters may be left.
    ASSERT_EQ(add(0x23, Filter::table(0x42), -1, &client_b), 1);
    uint8_t cc = 0;
    feed(packetise(0x20, pat(1), &cc) + packetise(0x23, pat(1), &cc) +
         packet({.pid = 0x22, .unit_start = true}, Bytes{0x00, 0x00, 0x01, 0xE0}));
    EXPECT_TRUE(sections.empty());
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x22, nullptr), 1);
}

// At a tune the stream changes: a packet begun before must not be completed from the next
// stream's bytes, and that stream is read from its first byte.
TEST_F(DemuxTest, RemoveAllDropsAPacketBegunByTheStreamBefore) {
    ASSERT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x100, nullptr), 1);
    const Bytes before = packet({.pid = 0x100, .continuity = 9}, filled(184, 0x11));
    feed(Bytes(before.begin(), before.begin() + 100));
    EXPECT_EQ(mibu_mpeg2_ts_remove_all(), 0);
    ASSERT_EQ(mibu_mpeg2_ts_add_pes_filter(0, 0x100, nullptr), 1);

    std::vector<Bytes> after;
    for (uint8_t cc = 0; cc < 3; ++cc)
        after.push_back(packet({.pid = 0x100, .continuity = cc}, filled(184, uint8_t(0x20 + cc))));
    feed(after[0] + after[1] + after[2]);
    EXPECT_EQ(delivered_packets(), after);
}

TEST_F(DemuxTest, GarbageBetweenGoodPacketsIsSkipped) {
    ASSERT_EQ(add(kPatPid, Filter::table(0x00)), 1);
    std::mt19937 random(7);
    auto byte_but_sync = [&] {
        uint8_t b;
        do {
            b = uint8_t(random());
        } while (b == 0x47);
        return b;
    };
    Bytes stream;
    std::vector<Bytes> expected;
    uint8_t cc = 0;
    for (uint16_t program = 1; program <= 60; ++program) {
        Bytes garbage(random() % 400);
        for (uint8_t &b : garbage)
            b = byte_but_sync();
        if (program % 3 == 0) { // a packet cut short
            garbage.push_back(0x47);
            for (size_t n = random() % 187; n > 0; --n)
                garbage.push_back(byte_but_sync());
        }
        // Sync found on a buffer's last packet may break off in the next buffer: enough packets
        // lead the PAT to find it again before.
        stream = stream + garbage + null_packets(10) + packetise(kPatPid, pat(program), &cc);
        expected.push_back(pat(program));
    }
    for (size_t at = 0; at < stream.size();) {
        const size_t n = std::min<size_t>(1 + random() % 1000, stream.size() - at);
        feed(Bytes(stream.begin() + at, stream.begin() + at + n));
        at += n;
    }
    EXPECT_EQ(delivered(), expected);
}
