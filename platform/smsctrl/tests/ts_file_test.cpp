#include "sim/ts_file.h"

#include <gtest/gtest.h>

#include <map>

#include "ts_packets.h"
#include "vemo_test/temp_dir.h"

namespace smsctrl::sim {
namespace {

using smsctrl_test::packet;
using vemo_test::write_file;

class TsFileTest : public vemo_test::TempDirTest {};

TEST_F(TsFileTest, FindsPacketsAfterGarbageAndLoops) {
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    for (uint8_t i = 0; i < 3; ++i) {
        const auto p = packet(0x100 + i, i);
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    bytes.insert(bytes.end(), {0x47, 0, 0}); // a cut packet at the end
    write_file(dir.file("a.ts"), bytes);

    TsFile file;
    ASSERT_TRUE(file.open(dir.file("a.ts")));
    std::vector<uint8_t> out;
    EXPECT_EQ(file.read(out, 2), 5 + 2 * 188u);
    // The third packet, then the end of the file: the read stops at the end of the pass.
    EXPECT_EQ(file.read(out, 10), 188 + 3u);
    EXPECT_EQ(file.passes(), 1u);
    file.read(out, 1);
    ASSERT_EQ(out.size(), 4 * 188u);
    const uint32_t expected[] = {0x100, 0x101, 0x102, 0x100};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(packet_pid(&out[i * 188]), expected[i]) << i;
}

// A cut packet at the end whose first bytes close the file's first 64 KiB read: the few bytes
// of the next read do not make it whole.
TEST_F(TsFileTest, CutPacketAcrossAReadBlockIsNotHandedOut) {
    constexpr size_t kWhole = 65536 / 188; // 348 packets; a packet's first 112 bytes follow
    for (const size_t cut : {113u, 122u, 187u}) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < kWhole; ++i) {
            const auto p = packet(0x100, static_cast<uint8_t>(i));
            bytes.insert(bytes.end(), p.begin(), p.end());
        }
        const auto last = packet(0x101, 0);
        bytes.insert(bytes.end(), last.begin(), last.begin() + static_cast<std::ptrdiff_t>(cut));
        write_file(dir.file("cut.ts"), bytes);

        TsFile file;
        ASSERT_TRUE(file.open(dir.file("cut.ts")));
        std::vector<uint8_t> out;
        EXPECT_EQ(file.read(out, 1000), bytes.size());
        EXPECT_EQ(file.passes(), 1u);
        ASSERT_EQ(out.size(), kWhole * 188);
        for (size_t at = 0; at < out.size(); at += 188)
            ASSERT_EQ(packet_pid(&out[at]), 0x100u) << at / 188;
    }
}

TEST_F(TsFileTest, FileWithoutPacketsReadsNothing) {
    write_file(dir.file("junk.ts"), std::vector<uint8_t>(1000, 0x11));
    TsFile file;
    ASSERT_TRUE(file.open(dir.file("junk.ts")));
    std::vector<uint8_t> out;
    EXPECT_EQ(file.read(out, 10), 0u);
    EXPECT_TRUE(out.empty());
}

TEST_F(TsFileTest, BitrateFromTheFirstPcrPid) {
    // 100 packets; PID 0x30 carries PCRs 0.1 s apart every 10 packets; PID 0x31's PCRs are
    // wild and must not count.
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < 100; ++i) {
        std::optional<uint64_t> pcr;
        uint32_t pid = 0x40;
        if (i % 10 == 0) {
            pid = 0x30;
            pcr = 1000 + i / 10 * 2700000ull;
        } else if (i % 10 == 5) {
            pid = 0x31;
            pcr = i * 99999999ull;
        }
        const auto p = packet(pid, static_cast<uint8_t>(i), pcr);
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    write_file(dir.file("pcr.ts"), bytes);
    // 10 packets of 188 bytes per 0.1 s.
    EXPECT_EQ(pcr_bitrate(dir.file("pcr.ts")), 10u * 188 * 8 * 10);
    // Behind more garbage than one read goes through, the same.
    bytes.insert(bytes.begin(), 200 * 1024, 0x11);
    write_file(dir.file("late.ts"), bytes);
    EXPECT_EQ(pcr_bitrate(dir.file("late.ts")), 10u * 188 * 8 * 10);

    write_file(dir.file("none.ts"), smsctrl_test::stream({0x100}, 20));
    EXPECT_EQ(pcr_bitrate(dir.file("none.ts")), 0u);
}

TEST_F(TsFileTest, LoopCarriesTheContinuityCountersOn) {
    // One pass: PID 0x100 opens with an adaptation-only packet (no payload, its counter does not
    // advance) and carries three more, its counters wrapping; PID 0x14 has a single packet at
    // counter 0, as a table sent once per file; PID 0x101 has a single packet whose adaptation
    // field is empty.
    auto adaptation_only = packet(0x100, 13, 27000);
    adaptation_only[3] = 0x20 | 13;
    adaptation_only[4] = 183;
    auto empty_adaptation = packet(0x101, 0);
    empty_adaptation[3] = 0x30;
    empty_adaptation[4] = 0;
    const std::vector<std::vector<uint8_t>> pass = {
        adaptation_only, packet(0x14, 0), packet(0x100, 14), empty_adaptation,
        packet(0x100, 15, 54000), packet(0x100, 0)};
    std::vector<uint8_t> bytes;
    for (const auto &p : pass)
        bytes.insert(bytes.end(), p.begin(), p.end());
    write_file(dir.file("loop.ts"), bytes);

    TsFile file;
    ASSERT_TRUE(file.open(dir.file("loop.ts")));
    std::vector<uint8_t> out;
    while (file.passes() < 3)
        ASSERT_GT(file.read(out, 100), 0u);
    ASSERT_EQ(out.size(), 3 * pass.size() * kPacketSize);

    std::map<uint32_t, std::vector<int>> counters;
    for (size_t i = 0; i < 3 * pass.size(); ++i) {
        SCOPED_TRACE(i);
        const auto at = out.begin() + static_cast<std::ptrdiff_t>(i * kPacketSize);
        std::vector<uint8_t> got(at, at + kPacketSize);
        const auto &sent = pass[i % pass.size()];
        counters[packet_pid(got.data())].push_back(got[3] & 0x0F);
        // Only the first packet of 0x100 after each loop has a flags byte to mark.
        const bool marked = i == pass.size() || i == 2 * pass.size();
        if (sent[3] & 0x20 && sent[4] > 0) {
            EXPECT_EQ((got[5] & 0x80) != 0, marked);
            got[5] &= 0x7F;
        }
        // Nothing else of the packet changes.
        got[3] = static_cast<uint8_t>((got[3] & 0xF0) | (sent[3] & 0x0F));
        EXPECT_EQ(got, sent);
    }
    EXPECT_EQ(counters[0x100], (std::vector<int>{13, 14, 15, 0, 0, 1, 2, 3, 3, 4, 5, 6}));
    EXPECT_EQ(counters[0x14], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(counters[0x101], (std::vector<int>{0, 1, 2}));
}

} // namespace
} // namespace smsctrl::sim
