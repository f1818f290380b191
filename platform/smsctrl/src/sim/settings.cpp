#include "settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "vemo/mibu_os.h"

namespace smsctrl::sim {
namespace {

struct Key {
    std::string_view name;
    int64_t min;
    int64_t max;
    void (*apply)(Settings &, int64_t);
};

constexpr Key kKeys[] = {
    {"present", 0, 1, [](Settings &s, int64_t v) { s.present = v != 0; }},
    {"vendor_id", 0, 0xFFFF, [](Settings &s, int64_t v) { s.vendor_id = static_cast<uint16_t>(v); }},
    {"product_id", 0, 0xFFFF, [](Settings &s, int64_t v) { s.product_id = static_cast<uint16_t>(v); }},
    {"lock_delay_ms", 0, 600000, [](Settings &s, int64_t v) { s.lock_delay_ms = static_cast<uint32_t>(v); }},
    {"snr", -100, 100, [](Settings &s, int64_t v) { s.snr = static_cast<int32_t>(v); }},
    {"errors", 0, UINT32_MAX, [](Settings &s, int64_t v) { s.errors = static_cast<uint32_t>(v); }},
    {"signal_level", -1000, 1000, [](Settings &s, int64_t v) { s.signal_level = static_cast<int32_t>(v); }},
    {"in_band_power", -1000, 1000, [](Settings &s, int64_t v) { s.in_band_power = static_cast<int32_t>(v); }},
    {"bitrate", 0, 1000000000, [](Settings &s, int64_t v) { s.bitrate = static_cast<uint32_t>(v); }},
    {"paced", 0, 1, [](Settings &s, int64_t v) { s.paced = v != 0; }},
};

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Decimal with an optional sign, or hexadecimal after "0x".
bool parse_number(std::string_view text, int64_t &out) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || value > INT64_MAX)
        return false;
    out = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return true;
}

constexpr std::string_view kSnrAt = "snr_";

bool apply_line(Settings &settings, std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view name = trim(line.substr(0, equals));
    int64_t value = 0;
    if (!parse_number(trim(line.substr(equals + 1)), value))
        return false;
    if (name.substr(0, kSnrAt.size()) == kSnrAt) {
        int64_t frequency = 0;
        if (!parse_number(name.substr(kSnrAt.size()), frequency) || frequency <= 0 || frequency > UINT32_MAX ||
            value < -100 || value > 100)
            return false;
        settings.snr_at[static_cast<uint32_t>(frequency)] = static_cast<int32_t>(value);
        return true;
    }
    for (const Key &key : kKeys) {
        if (key.name != name)
            continue;
        if (value < key.min || value > key.max)
            return false;
        key.apply(settings, value);
        return true;
    }
    return false;
}

} // namespace

Settings parse_settings(std::string_view text, std::vector<int> *rejected) {
    Settings settings;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trim(line);
        if (line.empty() || apply_line(settings, line))
            continue;
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick settings: line %d ignored", number);
        if (rejected)
            rejected->push_back(number);
    }
    return settings;
}

int32_t snr_at(const Settings &settings, uint32_t frequency_hz) {
    const auto found = settings.snr_at.find(frequency_hz);
    return found == settings.snr_at.end() ? settings.snr : found->second;
}

Settings load_settings(const std::string &path) {
    std::ifstream in(path);
    if (!in)
        return Settings{};
    std::ostringstream text;
    text << in.rdbuf();
    return parse_settings(text.str());
}

} // namespace smsctrl::sim
