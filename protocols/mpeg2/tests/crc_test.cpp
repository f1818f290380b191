#include <mpeg2/mibu_mpeg2.h>

#include <gtest/gtest.h>

TEST(Crc32Mpeg2, CheckValue) {
    const char *text = "123456789";
    EXPECT_EQ(mibu_mpeg2_crc32(reinterpret_cast<const uint8_t *>(text), 9), 0x0376E6E7u);
    EXPECT_EQ(mibu_mpeg2_crc32(nullptr, 0), 0xFFFFFFFFu);
}

// Bit by bit, to check the table-driven code on every length and alignment it handles apart.
static uint32_t bitwise_crc(const uint8_t *data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint32_t(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(Crc32Mpeg2, MatchesBitwiseOnEveryLengthAndOffset) {
    uint8_t data[80];
    for (size_t i = 0; i < sizeof data; ++i)
        data[i] = uint8_t(i * 37 + 11);
    for (size_t offset = 0; offset < 8; ++offset)
        for (size_t length = 0; offset + length <= sizeof data; ++length) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " length " << length);
            ASSERT_EQ(mibu_mpeg2_crc32(data + offset, length), bitwise_crc(data + offset, length));
        }
}

// The exported table holds the register after each single byte, shifted in from zero.
TEST(Crc32Mpeg2, TheTableHoldsTheCrcOfEachByte) {
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t crc = b << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        EXPECT_EQ(crc_table[b], crc) << b;
    }
}

TEST(Crc32Mpeg2, SectionWithItsCrcGivesZero) {
    uint8_t section[203];
    for (size_t i = 0; i + 4 < sizeof section; ++i)
        section[i] = uint8_t(i * 101 + 7);
    const uint32_t crc = mibu_mpeg2_crc32(section, sizeof section - 4);
    for (int i = 0; i < 4; ++i)
        section[sizeof section - 4 + i] = uint8_t(crc >> (24 - 8 * i));
    EXPECT_EQ(mibu_mpeg2_crc32(section, sizeof section), 0u);
}
