#include "personalities.h"

#include <string>

#include <gtest/gtest.h>

#include "vemo/mibu_manager.h"

namespace {

const std::string kFolder = "/opt/vemo/lib";

class PersonalitiesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mibu_manager_set_lib_dir(kFolder.c_str()), 0); }
};

TEST_F(PersonalitiesTest, SticksAreFoundByBothIds) {
    const struct {
        uint16_t vendor, product;
        int row;
    } cases[] = {{0x187F, 0x0202, 0}, {0x187F, 0x0201, 1}, {0x1D19, 0x3101, 2}, {0x3275, 0x0080, 3},
                 {0x187F, 0x0600, 4}, {0x2040, 0x5500, 5}, {0x2040, 0x5520, 6}, {0x187F, 0x0203, -1},
                 {0x2040, 0x3101, -1}, {0, 0, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ":" << c.product);
        EXPECT_EQ(sms_adr_find_device(c.vendor, c.product), c.row);
        EXPECT_EQ(sms_adr_is_device_supported(c.vendor, c.product), c.row >= 0 ? 1 : 0);
    }
}

TEST_F(PersonalitiesTest, EnumeratesEveryRow) {
    ASSERT_EQ(sms_adr_get_num_personalities(), 7);
    for (int i = 0; i < 7; ++i) {
        uint16_t vendor = 0, product = 0;
        sms_adr_enumerate_personalities(i, &vendor, &product);
        EXPECT_EQ(sms_adr_find_device(vendor, product), i);
    }
}

TEST_F(PersonalitiesTest, FirmwarePath) {
    const struct {
        uint16_t vendor, product;
        int mode;
        const char *file; // null: no path
    } cases[] = {
        {0x187F, 0x0600, 0, "dvb_rio.inp"},
        {0x187F, 0x0600, 5, "isdbt_rio.inp"},
        {0x3275, 0x0080, 0, "dvb_rio.inp"},
        {0x187F, 0x0201, 1, "dvb_nova_12mhz_b0.inp"},
        {0x2040, 0x5520, 5, "isdbt_nova_12mhz_b0.inp"},
        // The ids are judged separately: no row has this pair, the chip is still known.
        {0x2040, 0x3101, 0, "dvb_nova_12mhz_b0.inp"},
        // No file for the stick or the mode: no path, not "<folder>/".
        {0x187F, 0x0600, 1, nullptr},
        {0x187F, 0x0201, 2, nullptr},
        {0x187F, 0x0201, 11, nullptr},
        {0x187F, 0x0201, -1, nullptr},
        {0x1234, 0x0201, 0, nullptr},
        {0x187F, 0x9999, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ":" << c.product << " mode " << c.mode);
        char buffer[512] = "untouched";
        const int result = sms_adr_get_firmware_path(c.vendor, c.product, c.mode, buffer, sizeof buffer);
        if (c.file) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(std::string(buffer), kFolder + "/" + c.file);
        } else {
            EXPECT_EQ(result, 0);
        }
    }
}

TEST_F(PersonalitiesTest, FirmwarePathMustFitTheBuffer) {
    const std::string expected = kFolder + "/dvb_rio.inp";
    const int exact = static_cast<int>(expected.size()) + 1;
    const struct {
        int size;
        int result;
    } cases[] = {{exact, 1}, {exact - 1, 0}, {1, 0}, {0, 0}, {-5, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        std::string buffer(64, '\0');
        EXPECT_EQ(sms_adr_get_firmware_path(0x187F, 0x0600, 0, buffer.data(), c.size), c.result);
        if (c.result) {
            EXPECT_EQ(std::string(buffer.c_str()), expected);
        }
    }
}

} // namespace
