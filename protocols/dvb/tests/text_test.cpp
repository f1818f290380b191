// Broadcast texts: the table each selector picks, and the UTF-8 that comes out, control codes
// removed in the units of the table.
#include <gtest/gtest.h>

#include <string>

#include "si/text.h"

namespace {

using kiru::si::decode_text;
using kiru::si::mibu_mpeg2_detect_char_encoding;
using kiru::si::TextEncoding;

// The length comes from s.size(), so NUL bytes inside a row count as input. The row's string
// outlives the call, so the bytes stay valid even if the result only points at them.
kiru::si::Bytes view(const std::string &s) { return {reinterpret_cast<const std::byte *>(s.data()), s.size()}; }

// Checks detection alone, without decoding. The first row has no selector: it starts with the
// letter 0x61, which must leave the default table in force.
TEST(Text, SelectorsPickTheirTable) {
    struct Row {
        // Rows holding a NUL give their length: std::string("\x10\x00\x02", 3) has three bytes,
        // but without the 3 it would end after 0x10.
        std::string text;
        TextEncoding encoding;
        // Null where no converter name is expected: the default table, UTF-8 and the unknown
        // selectors.
        const char *iconv_name;
    };
    // A one-byte selector n up to 0x0B stands for part n + 4, so 0x05 gives ISO-8859-9, with a
    // hole at 0x08. After 0x10 the part number itself follows in two bytes: 00 0E is part 14,
    // while 01 02 must be unknown. The letter is added separately because "\x01a" would be read as
    // the single byte 0x1A.
    const Row rows[] = {
        {"abc", TextEncoding::default_table, nullptr},
        {std::string("\x01") + "a", TextEncoding::single_byte, "ISO-8859-5"},
        {std::string("\x02") + "a", TextEncoding::single_byte, "ISO-8859-6"},
        {std::string("\x03") + "a", TextEncoding::single_byte, "ISO-8859-7"},
        {std::string("\x04") + "a", TextEncoding::single_byte, "ISO-8859-8"},
        {std::string("\x05") + "a", TextEncoding::single_byte, "ISO-8859-9"},
        {std::string("\x06") + "a", TextEncoding::single_byte, "ISO-8859-10"},
        {std::string("\x07") + "a", TextEncoding::single_byte, "ISO-8859-11"},
        {std::string("\x08") + "a", TextEncoding::unknown, nullptr},
        {std::string("\x09") + "a", TextEncoding::single_byte, "ISO-8859-13"},
        {std::string("\x0A") + "a", TextEncoding::single_byte, "ISO-8859-14"},
        {std::string("\x0B") + "a", TextEncoding::single_byte, "ISO-8859-15"},
        {std::string("\x10\x00\x02", 3) + "a", TextEncoding::single_byte, "ISO-8859-2"},
        {std::string("\x10\x00\x0E", 3) + "a", TextEncoding::single_byte, "ISO-8859-14"},
        {std::string("\x10\x01\x02", 3) + "a", TextEncoding::unknown, nullptr},
        {std::string("\x11") + "a", TextEncoding::two_byte, "UCS-2BE"},
        {std::string("\x12") + "a", TextEncoding::multi_byte, "EUC-KR"},
        {std::string("\x13") + "a", TextEncoding::multi_byte, "GB2312"},
        {std::string("\x14") + "a", TextEncoding::two_byte, "UTF-16BE"},
        {std::string("\x15") + "a", TextEncoding::utf8, nullptr},
        {std::string("\x1F") + "a", TextEncoding::unknown, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        const auto table = mibu_mpeg2_detect_char_encoding(view(row.text));
        EXPECT_EQ(table.encoding, row.encoding);
        // Compares the characters, not the pointers; two nulls count as equal, a null and a name
        // do not.
        EXPECT_STREQ(table.iconv_name, row.iconv_name);
    }
}

// Checks both results of decode_text, the text and the return value.
TEST(Text, DecodesToUtf8) {
    struct Row {
        const char *name;
        // Literals are split after a hex escape when the next letter is also a hex digit: "\x86B"
        // would be taken as one number.
        std::string raw;
        std::string utf8;
        // False only for the two selectors without a table, 0x1F and 0x08, whose text must still
        // come out as "abc".
        bool known;
    };
    // What counts as a control code depends on the unit. In UTF-8, C5 86 is one letter and must
    // survive, while C2 86 is U+0086 and goes; in the two-byte tables the same code is the unit
    // E086. An escape loses only its 0x1B, so "[2J" stays as text. Damage gives one U+FFFD per
    // broken piece: FF gives one, the cut-off E2 82 gives two. The surrogates D83D DE00 make
    // 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    const Row rows[] = {
        {"default table, diacritic before its letter",
         "Caf\xC2"
         "e \xC8"
         "a",
         "Caf\u00E9 \u00E4", true},
        {"default table, euro sign", "5 \xA4", "5 \u20AC", true},
        {"default table, emphasis and framing removed",
         "\x0E"
         "A\x86"
         "B\x87"
         "C\x0F",
         "ABC", true},
        {"ISO 8859-9", "\x05\xDD", "\u0130", true},
        {"ISO 8859-2 by three-byte selector", std::string("\x10\x00\x02\xB9", 4), "\u0161", true},
        {"ISO 8859-14 keeps its selector out of the clean-up", "\x0A\xA1", "\u1E02", true},
        {"UTF-8 keeps continuation bytes 0x86", "\x15Lie\xC5\x86", "Lie\u0146", true},
        {"UTF-8 drops emphasis characters",
         "\x15\xC2\x86"
         "A\xC2\x87",
         "A", true},
        {"UTF-8 replaces broken sequences",
         "\x15\xFF"
         "a\xE2\x82",
         "\uFFFD"
         "a\uFFFD\uFFFD",
         true},
        {"UCS-2 in two-byte units",
         std::string("\x11\x00"
                     "A\xE0\x86\x00"
                     "B",
                     7),
         "AB", true},
        {"UTF-16 line break",
         std::string("\x14\x00"
                     "A\xE0\x8A\x00"
                     "B",
                     7),
         "A\nB", true},
        {"UTF-16 surrogate pair", std::string("\x14\xD8\x3D\xDE\x00", 5), "\U0001F600", true},
        {"UCS-2 lone surrogate and a unit cut by the end",
         std::string("\x11\xD8\x3D\x00"
                     "a\x00",
                     6),
         "\uFFFDa\uFFFD", true},
        {"EUC-KR", "\x12\xB0\xA1", "\uAC00", true},
        // Control codes go in every table, and a NUL among them cuts nothing.
        {"ISO 8859 text after a NUL",
         std::string("\x05"
                     "ab\0cd",
                     6),
         "abcd", true},
        {"ISO 8859 escape and C1 codes",
         "\x05"
         "a\x1B[2Jb\x9B"
         "c\x7F",
         "a[2Jbc", true},
        {"UCS-2 text after a NUL",
         std::string("\x11\x00"
                     "a\x00\x00\x00"
                     "b",
                     7),
         "ab", true},
        {"UCS-2 escape and C1 codes",
         std::string("\x11\x00"
                     "a\x00\x1B\x00\x9B\x00"
                     "b",
                     9),
         "ab", true},
        {"UTF-8 escape, NUL and C1 codes",
         std::string("\x15"
                     "a\x1B"
                     "b\0c\xC2\x9B"
                     "d",
                     9),
         "abcd", true},
        {"EUC-KR escape",
         "\x12"
         "a\x1B"
         "b",
         "ab", true},
        {"default table escape and NUL",
         std::string("a\x1B"
                     "b\0c",
                     5),
         "abc", true},
        {"reserved selector decodes with the default table",
         "\x1F"
         "abc",
         "abc", false},
        {"ISO 8859-12 does not exist",
         "\x08"
         "abc",
         "abc", false},
        {"empty", "", "", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new string for each row, so no text from an earlier row can reach the comparison.
        std::string out;
        // EXPECT rather than ASSERT, so the text is still compared when the return value is wrong.
        EXPECT_EQ(decode_text(view(row.raw), out), row.known);
        EXPECT_EQ(out, row.utf8);
    }
}

} // namespace
