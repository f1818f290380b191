#include "fmtp.h"

#include <algorithm>
#include <cctype>

namespace paltic::fmtp {

namespace {

bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

std::vector<std::optional<std::string_view>> read(std::string_view text,
                                                  std::initializer_list<std::string_view> names) {
    std::vector<std::optional<std::string_view>> values(names.size());
    text = text.substr(0, std::min(text.size(), kTextMax));
    const auto separator = [](char c) { return blank(c) || c == '=' || c == ';'; };
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && separator(text[at]))
            ++at;
        const size_t start = at;
        while (at < text.size() && !separator(text[at]))
            ++at;
        const std::string_view word = text.substr(start, at - start);
        const auto name = std::find_if(names.begin(), names.end(), [&](std::string_view n) { return same(n, word); });
        if (word.empty() || name == names.end())
            continue;
        while (at < text.size() && (blank(text[at]) || text[at] == '='))
            ++at;
        const size_t value_start = at;
        while (at < text.size() && !blank(text[at]) && text[at] != ';')
            ++at;
        auto &slot = values[static_cast<size_t>(name - names.begin())];
        if (!slot)
            slot = text.substr(value_start, at - value_start);
    }
    return values;
}

std::optional<uint32_t> number(std::string_view value, uint32_t max) {
    if (value.empty())
        return std::nullopt;
    uint64_t n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
        if (n > max)
            return std::nullopt;
    }
    return static_cast<uint32_t>(n);
}

std::optional<std::vector<uint8_t>> hex(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    if (text.size() % 2 && digit(text.back()) < 0)
        return std::nullopt;
    return bytes;
}

} // namespace paltic::fmtp
