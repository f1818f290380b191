// Broadcast texts (EN 300 468 Annex A) to UTF-8.
//
// The leading selector bytes choose the character table and are taken off first; control
// codes are then removed in the units of that table (so a UTF-8 or two-byte text never loses
// a byte of a character), and the rest is converted. Texts without a selector use the default
// table of Figure A.1: ISO/IEC 6937 with the euro sign at 0xA4, its diacritical marks written
// before the letter they go with.
#pragma once

#include <cstdint>
#include <string>

#include "si/bit_reader.h"

namespace kiru::si {

enum class TextEncoding {
    default_table,  // ISO/IEC 6937 with the euro sign
    single_byte,    // an ISO/IEC 8859 part, converted by iconv
    two_byte,       // UCS-2 or UTF-16, big-endian
    multi_byte,     // EUC-KR, GB2312
    utf8,
    unknown,        // a reserved selector: decoded with the default table
};

struct TextTable {
    TextEncoding encoding = TextEncoding::default_table;
    const char *iconv_name = nullptr;  // for the tables iconv converts
    std::size_t selector_length = 0;
};

// The table a text selects and how many bytes the selector takes.
TextTable mibu_mpeg2_detect_char_encoding(Bytes text);

// Decodes `text` and appends it to `out`. False when the selector names no known table (the
// text is then decoded with the default table) or iconv refused the table.
bool decode_text(Bytes text, std::string &out);
inline std::string decode_text(Bytes text) {
    std::string out;
    decode_text(text, out);
    return out;
}

} // namespace kiru::si
