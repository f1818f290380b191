#include "vemo/mibu_string.h"

#include "vemo/mibu_os.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> make_decode_table() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kDecode = make_decode_table();

// Lower case of a code point of the two-byte UTF-8 range (U+0080 to U+07FF).
uint32_t lower_two_byte(uint32_t cp) {
    if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x391 && cp <= 0x3A9) || (cp >= 0x410 && cp <= 0x42F))
        return cp + 0x20;
    if (cp >= 0x400 && cp <= 0x40F)
        return cp + 0x50;
    if (cp == 0x130)
        return 'i';
    if (cp == 0x178)
        return 0xFF;
    // Latin Extended-A pairs its capitals with the next code point; the parity of the
    // capitals flips after U+0138 and again after U+0149.
    const bool even_capitals = (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
    const bool odd_capitals = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    if ((even_capitals && cp % 2 == 0) || (odd_capitals && cp % 2 == 1))
        return cp + 1;
    return cp;
}

// Converters to UTF-8 kept open per character set and thread: opening one costs far more than
// converting a broadcast text with it, and texts come in long runs of the same few sets. A
// descriptor carries conversion state, so it never leaves its thread.
class Converters {
public:
    Converters() = default;
    Converters(const Converters &) = delete;
    Converters &operator=(const Converters &) = delete;
    ~Converters() {
        for (auto &kept : open_)
            iconv_close(kept.cd);
    }

    // An open converter in its initial state, or (iconv_t)-1.
    iconv_t get(const char *charset) {
        for (auto &kept : open_)
            if (kept.charset == charset) {
                iconv(kept.cd, nullptr, nullptr, nullptr, nullptr);
                return kept.cd;
            }
        iconv_t cd = iconv_open("UTF-8", charset);
        if (cd == kNone)
            return cd;
        if (open_.size() == kKept) {
            iconv_close(open_.front().cd);
            open_.erase(open_.begin());
        }
        open_.push_back({charset, cd});
        return cd;
    }

    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

private:
    static constexpr size_t kKept = 8;
    struct Kept {
        std::string charset;
        iconv_t cd;
    };
    std::vector<Kept> open_;
};

int utc_calendar(int64_t seconds, std::tm &out) {
    const time_t t = static_cast<time_t>(seconds);
    if (!gmtime_r(&t, &out))
        return MIBU_ERROR;
    return (out.tm_year + 1900 < 0 || out.tm_year + 1900 > 9999) ? MIBU_ERROR : MIBU_OK;
}

// Two BCD digits of `byte` as a number, or -1 when a digit is above 9.
int bcd(uint32_t byte) {
    const uint32_t high = (byte >> 4) & 0xF, low = byte & 0xF;
    return (high > 9 || low > 9) ? -1 : static_cast<int>(high * 10 + low);
}

} // namespace

extern "C" {

int mibu_base64_encode(const void *data, size_t length, char *out, size_t capacity, size_t *out_length) {
    if ((!data && length) || !out)
        return MIBU_BAD_ARGUMENT;
    if (length > (SIZE_MAX - 1) / 4 * 3 - 2 || capacity < MIBU_BASE64_ENCODED_SIZE(length))
        return MIBU_ERROR;
    const auto *in = static_cast<const unsigned char *>(data);
    size_t o = 0;
    for (size_t i = 0; i < length; i += 3) {
        const size_t left = length - i;
        const uint32_t v = (uint32_t(in[i]) << 16) | (left > 1 ? uint32_t(in[i + 1]) << 8 : 0) | (left > 2 ? in[i + 2] : 0);
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = left > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out[o++] = left > 2 ? kAlphabet[v & 63] : '=';
    }
    out[o] = '\0';
    if (out_length)
        *out_length = o;
    return MIBU_OK;
}

int mibu_base64_decode(const char *text, size_t length, void *out, size_t capacity, size_t *out_length) {
    if ((!text && length) || (!out && capacity))
        return MIBU_BAD_ARGUMENT;
    if (length % 4 != 0)
        return MIBU_ERROR;
    auto *dst = static_cast<unsigned char *>(out);
    size_t o = 0;
    for (size_t i = 0; i < length; i += 4) {
        const bool last = i + 4 == length;
        int pad = 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            const int d = kDecode[c];
            if (d < 0 || pad) // outside the alphabet, or data after filling
                return MIBU_ERROR;
            v = (v << 6) | uint32_t(d);
        }
        const size_t n = 3 - size_t(pad);
        if (o + n > capacity)
            return MIBU_ERROR;
        for (size_t k = 0; k < n; ++k)
            dst[o++] = static_cast<unsigned char>(v >> (16 - 8 * k));
    }
    if (out_length)
        *out_length = o;
    return MIBU_OK;
}

char *mibu_string_duplicate(const char *text) {
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text);
    auto *copy = static_cast<char *>(mibu_mem_calloc(n + 1));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

size_t mibu_utf8_char_length(const char *text, size_t length) {
    if (text == nullptr || length == 0)
        return 0;
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    size_t bytes;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        bytes = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        bytes = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        bytes = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (length < bytes || s[1] < low || s[1] > high)
        return 0;
    for (size_t i = 2; i < bytes; ++i)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    return bytes;
}

int mibu_utf8_valid(const char *text, size_t length) {
    if (text == nullptr)
        return length == 0;
    for (size_t i = 0; i < length;) {
        const size_t bytes = mibu_utf8_char_length(text + i, length - i);
        if (bytes == 0 || text[i] == '\0')
            return 0;
        i += bytes;
    }
    return 1;
}

int mibu_utf8_to_lower(char *text) {
    if (!text)
        return MIBU_BAD_ARGUMENT;
    auto *s = reinterpret_cast<unsigned char *>(text);
    size_t r = 0, w = 0;
    while (s[r]) {
        const unsigned char c = s[r];
        if (c >= 'A' && c <= 'Z') {
            s[w++] = c + 0x20;
            ++r;
        } else if (c >= 0xC2 && c <= 0xDF && (s[r + 1] & 0xC0) == 0x80) {
            const uint32_t cp = lower_two_byte((uint32_t(c & 0x1F) << 6) | (s[r + 1] & 0x3F));
            if (cp < 0x80) {
                s[w++] = static_cast<unsigned char>(cp);
            } else {
                s[w++] = static_cast<unsigned char>(0xC0 | (cp >> 6));
                s[w++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            }
            r += 2;
        } else {
            s[w++] = s[r++];
        }
    }
    s[w] = '\0';
    return MIBU_OK;
}

int mibu_string_to_utf8(const char *charset, const char *text, size_t length, char **out_text) {
    if (!out_text)
        return MIBU_BAD_ARGUMENT;
    *out_text = nullptr;
    if (!charset || (!text && length))
        return MIBU_BAD_ARGUMENT;
    thread_local Converters converters;
    iconv_t cd = converters.get(charset);
    if (cd == Converters::kNone) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "no conversion from character set '%s'", charset);
        return MIBU_ERROR;
    }
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string result;
    std::array<char, 512> chunk;
    auto *in = const_cast<char *>(text);
    size_t in_left = length;
    bool input_done = false;
    for (;;) {
        char *o = chunk.data();
        size_t o_left = chunk.size();
        // Once the input is used up, a last call with no input lets a stateful set reset.
        const size_t rc = input_done ? iconv(cd, nullptr, nullptr, &o, &o_left) : iconv(cd, &in, &in_left, &o, &o_left);
        const int err = errno;
        result.append(chunk.data(), chunk.size() - o_left);
        if (rc != static_cast<size_t>(-1)) {
            if (input_done)
                break;
            input_done = in_left == 0;
            continue;
        }
        if (err == E2BIG)
            continue;
        if (input_done) // the final reset failed: there is nothing left to write
            break;
        result.append(kReplacement);
        if (err == EILSEQ && in_left > 0) {
            ++in;
            --in_left;
        } else { // a sequence cut off by the end of the input, or a failure iconv cannot explain
            in_left = 0;
            input_done = true;
        }
    }
    auto *copy = static_cast<char *>(mibu_mem_calloc(result.size() + 1));
    if (!copy)
        return MIBU_NO_MEMORY;
    std::memcpy(copy, result.data(), result.size());
    *out_text = copy;
    return MIBU_OK;
}

int mibu_time_to_date_time_str(int64_t seconds, char *buffer) {
    if (!buffer)
        return MIBU_BAD_ARGUMENT;
    std::tm tm{};
    if (utc_calendar(seconds, tm) != MIBU_OK)
        return MIBU_ERROR;
    // The fields are in range after utc_calendar; the casts tell the compiler so.
    std::snprintf(buffer, MIBU_DATE_TIME_STR_SIZE, "%04u-%02u-%02uT%02u:%02u:%02u", unsigned(tm.tm_year + 1900) % 10000u,
                  unsigned(tm.tm_mon + 1) % 100u, unsigned(tm.tm_mday) % 100u, unsigned(tm.tm_hour) % 100u,
                  unsigned(tm.tm_min) % 100u, unsigned(tm.tm_sec) % 100u);
    return MIBU_OK;
}

int mibu_utc_time_to_mibu_time(uint32_t mjd, uint32_t bcd_time, int64_t *out_seconds) {
    if (!out_seconds || mjd > 0xFFFF || bcd_time > 0xFFFFFF)
        return MIBU_BAD_ARGUMENT;
    const int h = bcd(bcd_time >> 16), m = bcd(bcd_time >> 8), s = bcd(bcd_time);
    if (h < 0 || m < 0 || s < 0 || h > 23 || m > 59 || s > 59)
        return MIBU_ERROR;
    constexpr int64_t kMjdOf1970 = 40587;
    *out_seconds = (int64_t(mjd) - kMjdOf1970) * 86400 + h * 3600 + m * 60 + s;
    return MIBU_OK;
}

} // extern "C"
