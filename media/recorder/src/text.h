// Byte limits of the recorder's fixed text fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sorvel {

constexpr std::size_t kServiceNameBytes = 127; // a 128-byte field with its zero
constexpr std::size_t kNameBytes = 255;        // a 256-byte field with its zero

// At most `limit` bytes of `text`, never ending inside a UTF-8 character.
inline std::string cut_utf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

} // namespace sorvel
