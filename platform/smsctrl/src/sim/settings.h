// Settings of a simulated stick, from the "stick.conf" of its folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace smsctrl::sim {

struct Settings {
    bool present = true;
    uint16_t vendor_id = 0x187F;
    uint16_t product_id = 0x0201;
    uint32_t lock_delay_ms = 100;
    int32_t snr = 25;
    // "snr_<Hz>": the SNR while tuned to that frequency, in place of `snr`.
    std::map<uint32_t, int32_t> snr_at;
    uint32_t errors = 0;
    int32_t signal_level = -40;
    int32_t in_band_power = 0;
    uint32_t bitrate = 0;
    bool paced = true;
};

// Reads "key = value" lines over the defaults. Lines that do not parse (no '=', an unknown
// key, a value that is no number or out of range) are skipped; their numbers (from 1) go to
// `rejected`.
Settings parse_settings(std::string_view text, std::vector<int> *rejected = nullptr);

// The SNR while tuned to `frequency_hz`.
int32_t snr_at(const Settings &settings, uint32_t frequency_hz);

// The defaults when the file is missing.
Settings load_settings(const std::string &path);

} // namespace smsctrl::sim
