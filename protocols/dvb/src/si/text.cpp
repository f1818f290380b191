/*
 * Turns broadcast text bytes into UTF-8 that is appended to the caller's string. The leading bytes
 * are first matched to a character table, and the number of selector bytes found there is cut off
 * before one decoder per kind of encoding takes the rest. The default table and the ISO/IEC 8859
 * parts are read from iconv once, on first use, and not changed afterwards, so later texts cost
 * one look-up per byte. UTF-8 and two-byte texts are decoded here by hand, while the other
 * multi-byte texts are stripped of control bytes and converted whole.
 */
#include "si/text.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <string>

#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace kiru::si {

namespace {

constexpr std::uint8_t kSelectorIso8859 = 0x10;
constexpr std::uint8_t kSelectorUtf8 = 0x15;
constexpr std::uint8_t kFirstControlByte = 0x20;
constexpr char32_t kEuro = 0x20AC;
constexpr char32_t kReplacement = 0xFFFD;

// Single-byte selectors 0x01 to 0x0B; 0x08 names a part of ISO/IEC 8859 that does not exist.
constexpr std::array<const char *, 12> kSingleByteTables = {
    nullptr,      "ISO-8859-5",  "ISO-8859-6",  "ISO-8859-7", "ISO-8859-8",  "ISO-8859-9",
    "ISO-8859-10", "ISO-8859-11", nullptr,      "ISO-8859-13", "ISO-8859-14", "ISO-8859-15"};
// The index is the part number as it stands in the third selector byte, so 0 and 12 are null and
// name no table. SingleByteTables keeps its tables under the same indexes.
constexpr std::array<const char *, 16> kIso8859Parts = {
    nullptr,      "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",  "ISO-8859-5",
    "ISO-8859-6", "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-8859-10", "ISO-8859-11",
    nullptr,      "ISO-8859-13", "ISO-8859-14", "ISO-8859-15"};

// C0 and C1 control codes and DEL: the broadcast's emphasis, line breaks and shifts, and codes
// no text shows. None of them reaches the database: a NUL would cut the text there, an escape
// would reach a terminal or a label.
constexpr bool is_control(char32_t c) { return c < kFirstControlByte || (c >= 0x7F && c <= 0x9F); }

// The control codes a multi-byte table shares with ASCII, and the broadcast's emphasis bytes.
constexpr bool is_multi_byte_control(std::uint8_t b) {
    // Of the range 0x80 to 0x9F just the three emphasis bytes are taken; the others stay for the
    // converter to judge.
    return b < kFirstControlByte || b == 0x7F || b == 0x86 || b == 0x87 || b == 0x8A;
}

// Writes one code point as one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 |
// 0x02 and 0x80 | 0x2C give E2 82 AC. Surrogates and values above 0x10FFFF are not checked here,
// so callers sort them out first.
void append_utf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The default table, read once from iconv's ISO/IEC 6937 and corrected where the broadcast
// table differs from it. 0 marks a byte or pair without a character.
class DefaultTable {
public:
    // The first call builds the table; C++ makes other threads wait for that to finish, and
    // afterwards it is only read.
    static const DefaultTable &get() {
        static const DefaultTable table;
        return table;
    }
    char32_t single(std::uint8_t b) const { return single_[b]; }
    bool is_diacritic(std::uint8_t b) const { return b >= kFirstDiacritic && b <= kLastDiacritic; }
    // The mark must have passed is_diacritic, since it is turned into a row by subtraction. A
    // second byte from 0x80 up would lie outside the row and gives 0, as do pairs iconv does not
    // know.
    char32_t combined(std::uint8_t diacritic, std::uint8_t letter) const {
        return letter < 0x80 ? pairs_[diacritic - kFirstDiacritic][letter] : 0;
    }

private:
    static constexpr std::uint8_t kFirstDiacritic = 0xC1, kLastDiacritic = 0xCF;

    DefaultTable() {
        iconv_t cd = iconv_open("UTF-32LE", "ISO_6937");
        // Gives the single character iconv makes of one or two bytes, or 0 when it makes none or
        // refuses them.
        auto convert = [cd](const char *in, std::size_t length) -> char32_t {
            if (cd == reinterpret_cast<iconv_t>(-1))
                return 0;
            // Puts the converter back into its first state, so that an input refused before cannot
            // affect this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char buffer[8]{};
            char *src = const_cast<char *>(in), *dst = buffer;
            std::size_t left = length, room = sizeof(buffer);
            // One UTF-32 character fills four of the eight bytes. Any other rest means none or two
            // characters came out, such as a mark and letter that do not combine.
            if (iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || room != 4)
                return 0;
            // The bytes are put together in little-endian order whatever the host's order; the
            // unsigned casts keep bytes from 0x80 up from being sign-extended.
            return static_cast<char32_t>(static_cast<unsigned char>(buffer[0]) |
                                         static_cast<unsigned char>(buffer[1]) << 8 |
                                         static_cast<unsigned char>(buffer[2]) << 16 |
                                         static_cast<unsigned char>(buffer[3]) << 24);
        };
        for (unsigned b = kFirstControlByte; b < 0x100; ++b) {
            // Control codes stay 0 and are dropped in decoding. A mark has no character alone
            // either; its pairs are read below.
            if (b == 0x7F || (b >= 0x80 && b < 0xA0) || is_diacritic(static_cast<std::uint8_t>(b)))
                continue;
            const char in = static_cast<char>(b);
            single_[b] = convert(&in, 1);
        }
        // Comes after the loop, so that it replaces whatever iconv gave for this byte.
        single_[0xA4] = kEuro;
        // The range also covers the six signs between Z and a; pairs that iconv refuses stay 0.
        for (unsigned d = kFirstDiacritic; d <= kLastDiacritic; ++d)
            for (unsigned letter = 'A'; letter <= 'z'; ++letter) {
                const char in[2] = {static_cast<char>(d), static_cast<char>(letter)};
                pairs_[d - kFirstDiacritic][letter] = convert(in, 2);
            }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }

    std::array<char32_t, 256> single_{};
    std::array<std::array<char32_t, 128>, kLastDiacritic - kFirstDiacritic + 1> pairs_{};
};

void decode_default_table(Bytes text, std::string &out) {
    const DefaultTable &table = DefaultTable::get();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = std::to_integer<std::uint8_t>(text[i]);
        // A mark takes the next byte with it: 0xC2 0x65 becomes U+00E9. Where the two do not
        // combine, the letter is kept and the mark is lost; a mark at the very end is dropped.
        if (table.is_diacritic(b)) {
            if (i + 1 < text.size()) {
                const auto letter = std::to_integer<std::uint8_t>(text[++i]);
                const char32_t c = table.combined(b, letter);
                const char32_t alone = table.single(letter);
                if (c != 0)
                    append_utf8(out, c);
                else if (alone != 0)
                    append_utf8(out, alone);
            }
            continue;
        }
        if (const char32_t c = table.single(b); c != 0)
            append_utf8(out, c);
    }
}

// Copies UTF-8, dropping the control codes (as characters) and replacing broken sequences.
void decode_utf8(Bytes text, std::string &out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto at = [&](std::size_t k) { return std::to_integer<std::uint8_t>(text[k]); };
    while (i < n) {
        const std::uint8_t b = at(i);
        if (b < 0x80) {
            if (!is_control(b))
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        // The length comes from the lead byte. 0xC0 and 0xC1 could only begin over-long forms and
        // bytes above 0xF4 only values past Unicode's end, so they get 0, as continuation bytes
        // do.
        const std::size_t length = b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        bool valid = length != 0 && i + length <= n;
        // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three and
        // 0x07 for four.
        char32_t c = valid ? (b & (0x7F >> length)) : 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            if ((at(i + k) & 0xC0) != 0x80)
                valid = false;
            else
                c = c << 6 | (at(i + k) & 0x3F);
        }
        // Refuses characters written longer than needed, such as E0 80 80 for zero, which would
        // otherwise be a second spelling of a control code, and also surrogates and values above
        // 0x10FFFF.
        if (valid && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                      (length == 4 && (c < 0x10000 || c > 0x10FFFF))))
            valid = false;
        if (!valid) {
            append_utf8(out, kReplacement);
            // Moves on by one byte only, so that a whole character behind a broken lead byte is
            // kept: E2 41 gives the replacement character and then A.
            ++i;
            continue;
        }
        // The test is on the character, not its bytes: C2 8A is U+008A and goes as a whole, while
        // a byte 8A inside another character stays.
        if (!is_control(c))
            out.append(reinterpret_cast<const char *>(text.data()) + i, length);
        i += length;
    }
}

// The parts of ISO/IEC 8859, read once from iconv into a table per part: broadcast texts come
// in long runs of one part, and a look-up per byte costs far less than a conversion call.
class SingleByteTables {
public:
    using Table = std::array<char32_t, 256>; // 0: no character

    // The table of `charset` (one of kIso8859Parts), null when iconv does not know it.
    static const Table *get(const char *charset) {
        // Built for all parts at the first request; the names are then compared once per text, not
        // once per byte.
        static const SingleByteTables tables;
        for (std::size_t part = 0; part < kIso8859Parts.size(); ++part)
            if (kIso8859Parts[part] && std::strcmp(kIso8859Parts[part], charset) == 0)
                return tables.known_[part] ? &tables.tables_[part] : nullptr;
        return nullptr;
    }

private:
    SingleByteTables() {
        for (std::size_t part = 0; part < kIso8859Parts.size(); ++part)
            known_[part] = kIso8859Parts[part] && fill(kIso8859Parts[part], tables_[part]);
    }

    // Fills one part's table. A byte that iconv refuses keeps 0, which decode_text shows as the
    // replacement character.
    static bool fill(const char *charset, Table &table) {
        iconv_t cd = iconv_open("UTF-32LE", charset);
        if (cd == reinterpret_cast<iconv_t>(-1))
            return false;
        for (unsigned b = 0; b < table.size(); ++b) {
            char in = static_cast<char>(b), out[8]{};
            char *src = &in, *dst = out;
            std::size_t left = 1, room = sizeof(out);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &left, &dst, &room) != static_cast<std::size_t>(-1) && room == 4)
                table[b] = static_cast<char32_t>(
                    static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                    static_cast<unsigned char>(out[2]) << 16 | static_cast<unsigned char>(out[3]) << 24);
        }
        iconv_close(cd);
        return true;
    }

    std::array<Table, kIso8859Parts.size()> tables_{};
    std::array<bool, kIso8859Parts.size()> known_{};
};

// UCS-2 and UTF-16, big-endian, after the clean-up of the two-byte emphasis codes. A surrogate
// without its other half and a unit cut by the end become the replacement character.
void decode_two_byte(Bytes text, bool utf16, std::string &out) {
    constexpr char32_t kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00, kSurrogateEnd = 0xE000;
    auto unit = [&](std::size_t i) {
        return static_cast<char32_t>(std::to_integer<std::uint8_t>(text[i]) << 8 |
                                     std::to_integer<std::uint8_t>(text[i + 1]));
    };
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    // Each round needs two bytes, so that unit stays within the text; an odd last byte is left for
    // the check after the loop.
    for (; i + 1 < text.size(); i += 2) {
        const char32_t c = unit(i);
        if (c == 0xE086 || c == 0xE087)
            continue;
        if (c == 0xE08A) {
            out += '\n';
            continue;
        }
        if (is_control(c))
            continue;
        if (c < kHighSurrogate || c >= kSurrogateEnd) {
            append_utf8(out, c);
            continue;
        }
        // Only UTF-16 joins surrogates, and only a high one followed by a complete low one. In
        // UCS-2 each surrogate becomes a replacement character.
        const bool pair = utf16 && c < kLowSurrogate && i + 3 < text.size() && unit(i + 2) >= kLowSurrogate &&
                          unit(i + 2) < kSurrogateEnd;
        if (!pair) {
            append_utf8(out, kReplacement);
            continue;
        }
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The step below skips the low
        // half, and the loop's own step the high one.
        append_utf8(out, 0x10000 + ((c - kHighSurrogate) << 10) + (unit(i + 2) - kLowSurrogate));
        i += 2;
    }
    if (i < text.size())
        append_utf8(out, kReplacement);
}

// The bytes of a multi-byte text without the control codes it shares with ASCII and the
// emphasis codes.
std::string mibu_mpeg2_remove_emphasis(Bytes text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (const std::byte b : text) {
        const auto u = std::to_integer<std::uint8_t>(b);
        if (!is_multi_byte_control(u))
            cleaned += static_cast<char>(u);
    }
    return cleaned;
}

// Leaves `out` untouched on failure. The result is appended up to its first NUL; the clean-up has
// already taken NUL bytes out of the input. The converted buffer is freed here.
bool convert_with_iconv(const char *charset, const std::string &cleaned, std::string &out) {
    char *converted = nullptr;
    if (mibu_string_to_utf8(charset, cleaned.data(), cleaned.size(), &converted) != 0 || !converted)
        return false;
    out += converted;
    mibu_mem_free(converted);
    return true;
}

} // namespace

// The selector length is never more than the text's size, which decode_text relies on when it cuts
// the selector off. 10 00 02 gives ISO-8859-2 with length 3; a first byte from 0x20 up is already
// text and gives length 0.
TextTable mibu_mpeg2_detect_char_encoding(Bytes text) {
    if (text.empty())
        return {};
    const auto first = std::to_integer<std::uint8_t>(text[0]);
    // Shift-out and shift-in frame a name; they are no selectors and go in the clean-up.
    if (first >= kFirstControlByte || first == 0x0E || first == 0x0F)
        return {};
    if (first < kSingleByteTables.size()) {
        const char *name = kSingleByteTables[first];
        return {name ? TextEncoding::single_byte : TextEncoding::unknown, name, 1};
    }
    switch (first) {
    case kSelectorIso8859: {
        // A selector cut short counts as a selector to its end, so no text remains to decode.
        if (text.size() < 3)
            return {TextEncoding::unknown, nullptr, text.size()};
        const auto high = std::to_integer<std::uint8_t>(text[1]);
        const auto part = std::to_integer<std::uint8_t>(text[2]);
        // The range is tested before the look-up, as the part number comes straight from the
        // broadcast.
        const char *name = high == 0 && part < kIso8859Parts.size() ? kIso8859Parts[part] : nullptr;
        return {name ? TextEncoding::single_byte : TextEncoding::unknown, name, 3};
    }
    case 0x11:
        return {TextEncoding::two_byte, "UCS-2BE", 1};
    case 0x12:
        return {TextEncoding::multi_byte, "EUC-KR", 1};
    case 0x13:
        return {TextEncoding::multi_byte, "GB2312", 1};
    case 0x14:
        return {TextEncoding::two_byte, "UTF-16BE", 1};
    case kSelectorUtf8:
        return {TextEncoding::utf8, nullptr, 1};
    // Reached by 0x0C, 0x0D and 0x16 to 0x1F; one byte is taken off and the rest is still decoded.
    default:
        return {TextEncoding::unknown, nullptr, 1};
    }
}

bool decode_text(Bytes text, std::string &out) {
    const TextTable table = mibu_mpeg2_detect_char_encoding(text);
    const Bytes body = text.subspan(table.selector_length);
    switch (table.encoding) {
    case TextEncoding::default_table:
        decode_default_table(body, out);
        return true;
    case TextEncoding::unknown:
        decode_default_table(body, out);
        return false;
    case TextEncoding::utf8:
        decode_utf8(body, out);
        return true;
    case TextEncoding::single_byte: {
        // Every part of ISO/IEC 8859 keeps C0 and C1 for control codes.
        const SingleByteTables::Table *characters = SingleByteTables::get(table.iconv_name);
        // A part known by name that iconv lacks adds nothing to `out`; there is no second try with
        // the default table.
        if (!characters)
            return false;
        out.reserve(out.size() + body.size());
        for (const std::byte b : body) {
            const auto u = std::to_integer<std::uint8_t>(b);
            if (is_control(u))
                continue;
            const char32_t c = (*characters)[u];
            append_utf8(out, c != 0 ? c : kReplacement);
        }
        return true;
    }
    case TextEncoding::multi_byte:
        return convert_with_iconv(table.iconv_name, mibu_mpeg2_remove_emphasis(body), out);
    case TextEncoding::two_byte:
        // Both two-byte tables share one encoding value, so the name tells whether surrogate pairs
        // are allowed.
        decode_two_byte(body, std::strcmp(table.iconv_name, "UTF-16BE") == 0, out);
        return true;
    }
    return false;
}

} // namespace kiru::si
