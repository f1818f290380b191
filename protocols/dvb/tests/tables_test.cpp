// The table classes over sections built by the fixture kit, and over broken copies of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "si/tables.h"
#include "si_bytes.h"
#include "ts_kit/descriptors.h"
#include "ts_kit/sections.h"

namespace {

using namespace std::chrono_literals;
using namespace kiru_test;
using kiru::si::Eit;
using kiru::si::Nit;
using kiru::si::Pat;
using kiru::si::Pmt;
using kiru::si::Sdt;
using kiru::si::Tdt;

const ts_kit::UtcTime kStart = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 18h;

Bytes sample_pmt() {
    ts_kit::Pmt pmt{1025, 3, 0x101, {ts_kit::ca_descriptor(0x0B00, 0x1FF0)}, {}};
    pmt.streams.push_back({ts_kit::StreamType::mpeg2_video, 0x101, {ts_kit::stream_identifier_descriptor(1)}});
    pmt.streams.push_back({ts_kit::StreamType::mpeg2_audio, 0x102, {ts_kit::iso639_language_descriptor({{"fin", 0}})}});
    return ts_kit::build_pmt(pmt);
}

Bytes sample_eit(std::chrono::seconds duration, ts_kit::UtcTime start = kStart) {
    return ts_kit::build_eit(service_eit(
        7, {{42, start, duration, ts_kit::RunningStatus::running, false,
             {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}}}));
}

TEST(Tables, PatListsProgramsWithoutTheNetworkEntry) {
    const Bytes section = ts_kit::build_pat({0x0001, 5, {{0, 0x10}, {1025, 0x100}, {1026, 0x200}, {1027, 0x300}}});
    Pat pat;
    ASSERT_TRUE(pat.parse(view(section)));
    EXPECT_EQ(pat.transport_stream_id(), 1);
    EXPECT_EQ(pat.header.version, 5);
    ASSERT_EQ(pat.programs.size(), 3u);
    EXPECT_EQ(pat.programs[2].number, 1027);
    EXPECT_EQ(pat.programs[2].pid, 0x300);
}

TEST(Tables, PmtStreamsStartAfterTheProgramInfoLoop) {
    const Bytes section = sample_pmt();
    Pmt pmt;
    ASSERT_TRUE(pmt.parse(view(section)));
    EXPECT_EQ(pmt.program_number(), 1025);
    EXPECT_EQ(pmt.header.version, 3);
    EXPECT_EQ(pmt.pcr_pid, 0x101);
    EXPECT_EQ(pmt.program_descriptors.size(), 6u);
    ASSERT_EQ(pmt.streams.size(), 2u);
    EXPECT_EQ(pmt.streams[0].type, 0x02);
    EXPECT_EQ(pmt.streams[1].pid, 0x102);
    EXPECT_EQ(pmt.streams[1].descriptors.size(), 6u);
}

TEST(Tables, SdtAndNitLoops) {
    ts_kit::Sdt sdt{1, 0x20F6, 2, {}};
    sdt.services.push_back({1025, false, true, ts_kit::RunningStatus::running, true,
                            {ts_kit::service_descriptor({ts_kit::ServiceType::digital_television, "P", "One"})}});
    const Bytes sdt_bytes = ts_kit::build_sdt(sdt);
    Sdt parsed_sdt;
    ASSERT_TRUE(parsed_sdt.parse(view(sdt_bytes)));
    EXPECT_EQ(parsed_sdt.original_network_id, 0x20F6);
    ASSERT_EQ(parsed_sdt.services.size(), 1u);
    EXPECT_TRUE(parsed_sdt.services[0].free_ca);
    EXPECT_EQ(parsed_sdt.services[0].running_status, 4);

    ts_kit::Nit nit{0x3001, 1, {ts_kit::network_name_descriptor("Net")}, {}};
    nit.transport_streams.push_back({1, 0x20F6, {ts_kit::logical_channel_descriptor({{1025, 7}})}});
    nit.transport_streams.push_back({2, 0x20F6, {}});
    const Bytes nit_bytes = ts_kit::build_nit(nit);
    Nit parsed_nit;
    ASSERT_TRUE(parsed_nit.parse(view(nit_bytes)));
    EXPECT_EQ(parsed_nit.network_id(), 0x3001);
    EXPECT_EQ(parsed_nit.network_descriptors.size(), 5u);
    ASSERT_EQ(parsed_nit.transport_streams.size(), 2u);
    EXPECT_EQ(parsed_nit.transport_streams[1].transport_stream_id, 2);
}

TEST(Tables, EventTimesAreSixtyFourBitAndDurationsRunPastADay) {
    struct Row {
        const char *name;
        ts_kit::UtcTime start;
        std::chrono::seconds duration;
    };
    const Row rows[] = {
        {"ordinary", kStart, 30min},
        {"25 hours", kStart, 25h + 30s},
        {"after the MJD wrap of 2038", std::chrono::sys_days{std::chrono::year{2040} / 1 / 1} + 1h, 1h},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes section = sample_eit(row.duration, row.start);
        Eit eit;
        ASSERT_TRUE(eit.parse(view(section)));
        ASSERT_EQ(eit.events.size(), 1u);
        EXPECT_EQ(eit.events[0].start, row.start.time_since_epoch().count());
        EXPECT_EQ(eit.events[0].duration, row.duration);
        EXPECT_EQ(eit.events[0].running_status, 4);
        EXPECT_TRUE(eit.actual());
    }
}

TEST(Tables, TimeAndDateTableIsEightBytes) {
    Bytes section = ts_kit::build_tdt(kStart);
    Tdt tdt;
    ASSERT_TRUE(tdt.parse(view(section)));
    EXPECT_EQ(tdt.utc, kStart.time_since_epoch().count());
    section.push_back(0);
    EXPECT_FALSE(tdt.parse(view(section)));
}

// Each row breaks a valid section; the parse must refuse it without reading past its end.
TEST(Tables, BrokenSectionsAreRefused) {
    struct Row {
        const char *name;
        std::function<Bytes()> make;
        std::function<bool(const Bytes &)> parse;
    };
    auto pmt = [](const Bytes &b) { return Pmt().parse(view(b)); };
    auto eit = [](const Bytes &b) { return Eit().parse(view(b)); };
    auto pat = [](const Bytes &b) { return Pat().parse(view(b)); };
    const Row rows[] = {
        {"section length past the end", [] { Bytes b = sample_pmt(); b.pop_back(); return b; }, pmt},
        {"bad CRC", [] { Bytes b = sample_pmt(); b[12] ^= 1; return b; }, pmt},
        {"program info loop past the section", [] { return with_length_field(sample_pmt(), 10, 0x300); }, pmt},
        {"ES info loop past the section", [] { return with_length_field(sample_pmt(), 12 + 6 + 3, 0x200); }, pmt},
        {"event loop past the section", [] { return with_length_field(sample_eit(1h), 14 + 10, 0x100); }, eit},
        {"event start with a BCD digit above 9", [] {
             Bytes b = sample_eit(1h);
             b[14 + 4] = 0x1A;
             refresh_crc(b);
             return b;
         }, eit},
        {"PAT with half an entry", [] {
             Bytes b = ts_kit::build_pat({1, 0, {{1025, 0x100}}});
             b.insert(b.end() - 4, {0x00, 0x01});
             b[2] = static_cast<std::uint8_t>(b[2] + 2);
             refresh_crc(b);
             return b;
         }, pat},
        {"not a long section", [] { return bytes({0x00, 0x30, 0x05, 0, 1, 0xC1, 0, 0}); }, pat},
        {"another table id", [] { return sample_pmt(); }, pat},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes section = row.make();
        // An exact-size heap copy, so that a read past the end shows under the sanitizer.
        const Bytes exact(section.begin(), section.end());
        EXPECT_FALSE(row.parse(exact));
    }
}

// A section from the demultiplexer had its CRC checked there and is not checked again; any
// other is.
TEST(Tables, CrcIsCheckedUnlessAlreadyChecked) {
    Bytes b = sample_pmt();
    b[b.size() - 1] ^= 0xFF;
    EXPECT_FALSE(Pmt().parse(view(b)));
    EXPECT_TRUE(Pmt().parse(view(b), kiru::si::Crc::checked));
}

TEST(Tables, SectionVersionsKnowRepeatsOfTheVersionTaken) {
    kiru::si::SectionVersions versions;
    auto eit = [](std::uint8_t version, std::uint16_t ts, std::uint8_t section = 0) {
        ts_kit::Eit e = service_eit(version);
        e.section_number = section;
        e.last_section_number = 1;
        e.transport_stream_id = ts;
        return ts_kit::build_eit(e);
    };
    const Bytes pat = ts_kit::build_pat({1, 3, {{1025, 0x100}}});
    versions.remember(view(pat));
    versions.remember(view(eit(2, 1)));
    struct Row {
        const char *name;
        Bytes section;
        bool known;
    };
    Bytes next = pat;
    next[5] &= 0xFE; // current_next 0: a version announced, not in force
    const Row rows[] = {
        {"the PAT again", pat, true},
        {"the PAT's next version", ts_kit::build_pat({1, 4, {{1025, 0x100}}}), false},
        {"a PAT not yet in force", next, false},
        {"the EIT section again", eit(2, 1), true},
        {"its other section", eit(2, 1, 1), false},
        {"the same sub-table of another transport stream", eit(2, 2), false},
        {"a new version of the EIT section", eit(3, 1), false},
        {"too short for a header", bytes({0x00, 0xB0}), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(versions.known(view(row.section)), row.known);
    }
    versions.forget_multiplex();
    EXPECT_FALSE(versions.known(view(pat)));
    EXPECT_TRUE(versions.known(view(eit(2, 1))));
    versions.forget_all();
    EXPECT_FALSE(versions.known(view(eit(2, 1))));
}

// A stream of EIT sections under ever-new ids fills the versions up to their bound and no
// further. A section the carousel keeps repeating stays known through it; one that stopped
// coming is forgotten, and is parsed again when it comes back. Past the bound the slot to take is
// looked for from a random one on, so the stream runs long enough (twenty turns of a small bound)
// that a section nobody looks up is left with no real chance.
TEST(Tables, SectionVersionsRememberABoundedNumberOfEitSections) {
    using kiru::si::SectionVersions;
    constexpr std::size_t bound = 1024;
    SectionVersions versions(bound);
    auto section = [](std::uint8_t number) {
        ts_kit::Eit e = service_eit(4);
        e.section_number = number;
        e.last_section_number = 1;
        return ts_kit::build_eit(e);
    };
    const Bytes repeated = section(0), gone = section(1);
    versions.remember(view(repeated));
    versions.remember(view(gone));
    std::size_t most = 0;
    for (std::uint32_t i = 0; i < 20 * bound; ++i) {
        // Transport stream 2: not the repeated section's.
        versions.remember_eit({2, 0x20F6, static_cast<std::uint16_t>(i), 0x4E, 0, 1});
        most = std::max(most, versions.eit_sections());
        ASSERT_TRUE(versions.known(view(repeated))) << i;
    }
    EXPECT_EQ(most, bound);
    EXPECT_FALSE(versions.known(view(gone)));
}

// A carousel that repeats no more sections than the bound is parsed once: after its first turn
// every section is known, up to the last one of the bound.
TEST(Tables, SectionVersionsKeepACarouselOfUpToTheBound) {
    using kiru::si::SectionVersions;
    struct Row {
        std::size_t bound;
        std::size_t carousel;
    };
    constexpr std::size_t kBound = SectionVersions::kEitSections;
    const Row rows[] = {
        {kBound, kBound / 2 + 1},
        {kBound, 40000},
        {kBound, 50000},
        {kBound, kBound - 1},
        {kBound, kBound},
        {1, 1},
        {3, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.carousel << " sections, bound " << row.bound);
        SectionVersions versions(row.bound);
        // Many services of one schedule table, eight sections each, as a network's guide has.
        auto up_to_date = [&](std::size_t i) {
            return versions.eit_up_to_date(1, 0x20F6, static_cast<std::uint16_t>(i / 8), 0x50,
                                           static_cast<std::uint8_t>(i % 8), 3);
        };
        for (std::size_t i = 0; i < row.carousel; ++i)
            ASSERT_FALSE(up_to_date(i)) << i;
        for (int turn = 1; turn <= 2; ++turn) {
            std::size_t misses = 0;
            for (std::size_t i = 0; i < row.carousel; ++i)
                misses += up_to_date(i) ? 0 : 1;
            EXPECT_EQ(misses, 0u) << "turn " << turn;
        }
        EXPECT_EQ(versions.eit_sections(), row.carousel);
    }
}

// A carousel longer than the bound keeps as much of itself remembered as the bound holds, turn
// after turn: one section past the bound is parsed again in a few sections a turn, not whole,
// and one of twice the bound in well under all of it.
TEST(Tables, SectionVersionsKeepMostOfACarouselPastTheBound) {
    using kiru::si::SectionVersions;
    constexpr std::size_t kBound = SectionVersions::kEitSections;
    const struct {
        std::size_t carousel;
        double most_parsed_again; // a share of the carousel, each turn
    } rows[] = {
        {kBound + 1, 0.01},
        {2 * kBound, 0.9},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.carousel << " sections");
        SectionVersions versions;
        auto up_to_date = [&](std::size_t i) {
            return versions.eit_up_to_date(1, 0x20F6, static_cast<std::uint16_t>(i / 8), 0x50,
                                           static_cast<std::uint8_t>(i % 8), 3);
        };
        for (std::size_t i = 0; i < row.carousel; ++i)
            up_to_date(i);
        for (int turn = 2; turn <= 4; ++turn) {
            std::size_t misses = 0;
            for (std::size_t i = 0; i < row.carousel; ++i)
                misses += up_to_date(i) ? 0 : 1;
            const double share = double(misses) / double(row.carousel);
            std::printf("%zu sections, turn %d: %zu parsed again (%.4f %%)\n", row.carousel, turn, misses, 100 * share);
            EXPECT_LE(share, row.most_parsed_again) << "turn " << turn;
        }
        EXPECT_EQ(versions.eit_sections(), kBound);
    }
}

} // namespace
