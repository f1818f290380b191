#include "vemo/mibu_bits.h"
#include "vemo/mibu_os.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// 1011 0011 | 0101 1100 | 1111 0000 | 0000 0001
const uint8_t kBytes[] = {0xB3, 0x5C, 0xF0, 0x01};

struct ReadCase {
    const char *name;
    std::vector<unsigned> widths;
    std::vector<uint32_t> values;
    bool ok;
    size_t read;
};

void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class BitReaderReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BitReaderReads, GivesTheBitsMostSignificantFirstAndCountsThem) {
    mibu_bitreader_t r;
    ASSERT_EQ(mibu_bitreader_init(&r, kBytes, sizeof kBytes), MIBU_OK);
    std::vector<uint32_t> got;
    for (const unsigned w : GetParam().widths)
        got.push_back(mibu_bitreader_get(&r, w));
    EXPECT_EQ(got, GetParam().values);
    EXPECT_EQ(mibu_bitreader_ok(&r), GetParam().ok ? 1 : 0);
    EXPECT_EQ(mibu_bitreader_bits_read(&r), GetParam().read);
}

const ReadCase kReads[] = {
    {"FixedRtpLikeHeader", {2, 1, 1, 4, 1, 7}, {2, 1, 1, 3, 0, 0x5C}, true, 16},
    {"FieldsAcrossByteBoundaries", {3, 10, 19}, {5, 0x26B, 0x4F001}, true, 32},
    {"OneWholeWord", {32}, {0xB35CF001}, true, 32},
    {"NoBitsAtAll", {0, 8}, {0, 0xB3}, true, 8},
    {"ReadPastTheEndFailsAndStaysFailed", {24, 9, 1}, {0xB35CF0, 0, 0}, false, 24},
    {"MoreThan32BitsAtOnceFail", {33, 1}, {0, 0}, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, BitReaderReads, ::testing::ValuesIn(kReads),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BitReader, SkipAndAlignMoveByBitsAndFailPastTheEnd) {
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, kBytes, sizeof kBytes);
    EXPECT_EQ(mibu_bitreader_get(&r, 3), 5u);
    EXPECT_EQ(mibu_bitreader_align(&r), MIBU_OK);
    EXPECT_EQ(mibu_bitreader_bits_read(&r), 8u);
    EXPECT_EQ(mibu_bitreader_align(&r), MIBU_OK) << "already on a boundary";
    EXPECT_EQ(mibu_bitreader_skip(&r, 12), MIBU_OK);
    EXPECT_EQ(mibu_bitreader_get(&r, 4), 0u);
    EXPECT_EQ(mibu_bitreader_bits_left(&r), 8u);
    EXPECT_EQ(mibu_bitreader_skip(&r, 9), MIBU_ERROR);
    EXPECT_EQ(mibu_bitreader_ok(&r), 0);
    EXPECT_EQ(mibu_bitreader_bits_left(&r), 0u);
    EXPECT_EQ(mibu_bitreader_get(&r, 1), 0u) << "a failed reader reads nothing, though a bit was left";
}

TEST(BitReader, EmptyInputReadsNothing) {
    mibu_bitreader_t r;
    ASSERT_EQ(mibu_bitreader_init(&r, nullptr, 0), MIBU_OK);
    EXPECT_EQ(mibu_bitreader_get(&r, 0), 0u);
    EXPECT_EQ(mibu_bitreader_ok(&r), 1);
    EXPECT_EQ(mibu_bitreader_get(&r, 1), 0u);
    EXPECT_EQ(mibu_bitreader_ok(&r), 0);
    EXPECT_EQ(mibu_bitreader_init(&r, nullptr, 4), MIBU_BAD_ARGUMENT);
}

} // namespace
