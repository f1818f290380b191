#include <mpeg2/mibu_mpeg2.h>

#include <gtest/gtest.h>

TEST(Crc32Mpeg2, CheckValue)
{
    const char *text = "123456789";
    EXPECT_EQ(mibu_mpeg2_crc32(reinterpret_cast<const uint8_t *>(text), 9), 0x0376E6E7u);
    EXPECT_EQ(mibu_mpeg2_crc32(nullptr, 0), 0xFFFFFFFFu);
}
