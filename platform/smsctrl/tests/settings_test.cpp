#include "sim/settings.h"

#include <gtest/gtest.h>

namespace smsctrl::sim {
namespace {

TEST(SimStickSettings, ReadsValuesAndSkipsLinesThatDoNotParse) {
    const std::vector<int> expected_rejected = {3, 5, 6, 7, 9};
    std::vector<int> rejected;
    const Settings s = parse_settings("# a simulated stick\n"
                                      "snr = 21   # dB\n"
                                      "no equals sign\n"
                                      "signal_level=-30\r\n"
                                      "colour = 3\n"
                                      "lock_delay_ms = soon\n"
                                      "present = 2\n"
                                      "  product_id = 0x5520  \n"
                                      "errors = 0x\n"
                                      "\n"
                                      "paced = 0",
                                      &rejected);
    EXPECT_EQ(rejected, expected_rejected);
    EXPECT_EQ(s.snr, 21);
    EXPECT_EQ(s.signal_level, -30);
    EXPECT_EQ(s.product_id, 0x5520);
    EXPECT_FALSE(s.paced);
    // Rejected lines leave the defaults.
    const Settings defaults;
    EXPECT_EQ(s.lock_delay_ms, defaults.lock_delay_ms);
    EXPECT_EQ(s.present, defaults.present);
    EXPECT_EQ(s.errors, defaults.errors);
}

TEST(SimStickSettings, SnrOfOneFrequency) {
    std::vector<int> rejected;
    const Settings s = parse_settings("snr_482000000 = 12\n"
                                      "snr = 30\n"
                                      "snr_ = 5\n"
                                      "snr_0 = 5\n"
                                      "snr_abc = 5\n"
                                      "snr_490000000 = 101\n",
                                      &rejected);
    EXPECT_EQ(rejected, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(snr_at(s, 482000000), 12);
    EXPECT_EQ(snr_at(s, 474000000), 30);
    EXPECT_EQ(snr_at(s, 490000000), 30);
    EXPECT_EQ(snr_at(s, 0), 30);
}

TEST(SimStickSettings, MissingFileGivesDefaults) {
    const Settings s = load_settings("/nonexistent/stick.conf");
    EXPECT_TRUE(s.present);
    EXPECT_TRUE(s.paced);
    EXPECT_EQ(s.vendor_id, 0x187F);
}

} // namespace
} // namespace smsctrl::sim
