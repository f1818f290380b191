/*
 * Checks the C text and time functions through their public calls: base64 both ways, copying,
 * UTF-8 checks and lowering, charset conversion, date formatting and the debug log. Most tests run
 * a table of inputs and expected outputs, with SCOPED_TRACE naming the row that fails. Results the
 * core allocates are released through mibu_mem_free, in the conversion and copy tests by way of a
 * smart pointer. The log tests change the process-wide debug level and capture stderr, so they
 * save the level first and put it back at the end.
 */
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

#include <atomic>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Lets unique_ptr release core memory with mibu_mem_free instead of delete, which must not be used
// on memory that did not come from new.
struct MibuFree {
    void operator()(char *p) const { mibu_mem_free(p); }
};
using MibuText = std::unique_ptr<char, MibuFree>;

// Encodes a short text for the vector table. The 64-byte buffer holds 45 input bytes at most: they
// give 60 characters and a zero, while 46 bytes would need 64 characters and a zero. It returns a
// value, so it uses EXPECT; gtest's ASSERT macros work only in functions returning void.
std::string encode(const std::string &data) {
    char out[64];
    size_t n = 0;
    EXPECT_EQ(mibu_base64_encode(data.data(), data.size(), out, sizeof out, &n), MIBU_OK);
    // The reported length leaves out the closing zero, as strlen does.
    EXPECT_EQ(std::strlen(out), n);
    return out;
}

} // namespace

TEST(Base64, Rfc4648VectorsEncodeAndDecode) {
    const std::pair<std::string, std::string> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto &[plain, coded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(encode(plain), coded);
        char out[16];
        // Starts at a length that no vector has, so the empty text passes only if the decoder
        // really writes 0.
        size_t n = 99;
        ASSERT_EQ(mibu_base64_decode(coded.data(), coded.size(), out, sizeof out, &n), MIBU_OK);
        // The text is built from the reported length, so the test does not rely on a closing zero
        // after decoded bytes.
        EXPECT_EQ(std::string(out, n), plain);
    }
}

TEST(Base64, EveryByteValueSurvivesARoundTrip) {
    unsigned char all[256];
    // Counts down from 255, which puts the zero byte last. As 256 leaves a remainder of 1 when
    // divided by 3, the last group is padded too.
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<unsigned char>(255 - i);
    char text[MIBU_BASE64_ENCODED_SIZE(256)];
    size_t len = 0;
    ASSERT_EQ(mibu_base64_encode(all, sizeof all, text, sizeof text, &len), MIBU_OK);
    // 256 bytes make 86 groups of four, 344 characters; the size macro adds one more for the
    // closing zero.
    EXPECT_EQ(len, sizeof text - 1);
    unsigned char back[256];
    size_t n = 0;
    ASSERT_EQ(mibu_base64_decode(text, len, back, sizeof back, &n), MIBU_OK);
    ASSERT_EQ(n, sizeof all);
    EXPECT_EQ(std::memcmp(all, back, n), 0);
}

TEST(Base64, RefusesBadInputAndSmallBuffers) {
    char out[16];
    // In turn: a length that is no multiple of four, a character outside the alphabet, a lone
    // character carrying only six bits, data after the padding, padding inside a group, and a line
    // end, which is not skipped.
    for (const char *bad : {"Zg=", "Zm9v!A==", "Z===", "Zg==Zg==", "Zm=v", "Zm9\n"}) {
        SCOPED_TRACE(bad);
        // The null length pointer is no bad argument, or the result would be MIBU_BAD_ARGUMENT;
        // callers may leave the count out.
        EXPECT_EQ(mibu_base64_decode(bad, std::strlen(bad), out, sizeof out, nullptr), MIBU_ERROR);
    }
    EXPECT_EQ(mibu_base64_decode("Zm9vYmFy", 8, out, 5, nullptr), MIBU_ERROR) << "6 bytes do not fit 5";
    EXPECT_EQ(mibu_base64_encode("foo", 3, out, 4, nullptr), MIBU_ERROR) << "4 characters need 5 bytes";
    EXPECT_EQ(mibu_base64_encode(nullptr, 3, out, sizeof out, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_base64_encode("foo", 3, nullptr, 8, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_base64_decode(nullptr, 4, out, sizeof out, nullptr), MIBU_BAD_ARGUMENT);
}

TEST(StringDuplicate, CopiesIntoCoreMemory) {
    MibuText copy(mibu_string_duplicate("NOT_IMPLEMENTED"));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy.get(), "NOT_IMPLEMENTED");
    // Null in gives null out, so a caller cannot tell a missing text from a failed copy by the
    // result alone.
    EXPECT_EQ(mibu_string_duplicate(nullptr), nullptr);
}

// Where well-formed UTF-8 ends: at each first and last byte a range allows, a text that a
// reader of zero-terminated UTF-8 would step past, and a zero byte.
TEST(Utf8Valid, AcceptsEachCharacterRangeAndNothingBeyond) {
    // Two rows part the functions. The empty text has no first character, so its length is 0, yet
    // it is valid; "a\0b" starts with a good one-byte character but is invalid as a whole. In the
    // other rows a length of 0 goes with invalid.
    const struct {
        // A std::string rather than a char pointer, because rows with a zero byte need their
        // length given explicitly.
        std::string text;
        size_t first; // bytes of its first character
        bool valid;
    } cases[] = {
        {"a", 1, true},
        {"\xC2\x80", 2, true},
        {"\xDF\xBF", 2, true},
        {"\xE0\xA0\x80", 3, true},
        {"\xED\x9F\xBF", 3, true},
        {"\xEF\xBF\xBF", 3, true},
        {"\xF0\x90\x80\x80", 4, true},
        {"\xF4\x8F\xBF\xBF", 4, true},
        {"\xC0\xBC", 0, false},         // overlong
        {"\xE0\x9F\xBF", 0, false},     // overlong
        {"\xED\xA0\x80", 0, false},     // surrogate
        {"\xF0\x8F\xBF\xBF", 0, false}, // overlong
        {"\xF4\x90\x80\x80", 0, false}, // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, false},
        {"\xFF", 0, false},
        {"\x80", 0, false},
        {"\xE2\x98", 0, false}, // cut off by the end
        {"\xCC a", 0, false},   // cut off by what follows
        {std::string("\xCC\0\x80", 3), 0, false},
        {std::string("a\0b", 3), 1, false},
        {"", 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mibu_utf8_char_length(c.text.data(), c.text.size()), c.first);
        EXPECT_EQ(mibu_utf8_valid(c.text.data(), c.text.size()), c.valid ? 1 : 0);
    }
    // Characters of one, two, three and four bytes in one text, so the check has to step on by the
    // right length each time to reach the end.
    const char *mixed = "x\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(mibu_utf8_valid(mixed, std::strlen(mixed)), 1);
}

TEST(Utf8ToLower, LowersLatinGreekAndCyrillicAndKeepsEverythingElse) {
    // Some capitals have neighbours that must stay: × is U+00D7, and the shift of 0x20 that turns
    // À into à would make it ÷. The last row splits its literals because a hex escape takes in
    // each hex digit that follows, so "\xFFB" would be read as one escape.
    const std::pair<std::string, std::string> cases[] = {
        {"ABC xyz 123", "abc xyz 123"},
        {"ÀÉÎÕÜ ÆØÅ ß ×", "àéîõü æøå ß ×"},
        {"ĀĂĄĆČĎĘĞĲĹĽŁŃŇŊŐŒŘŚŠŢŤŦŨŮŰŲŴŶŸŹŻŽ", "āăąćčďęğĳĺľłńňŋőœřśšţťŧũůűųŵŷÿźżž"},
        {"ĸŉſı", "ĸŉſı"},
        {"İ", "i"},
        {"ΑΒΓΩ МОСКВА ЁЂЏ", "αβγω москва ёђџ"},
        {"€ 日本 😀", "€ 日本 😀"},
        {"A\xC3", "a\xC3"},         // cut-off sequence at the end is kept
        {"\xFF" "B\xC3(", "\xFF" "b\xC3("}, // stray bytes are kept, the letter after them lowered
    };
    for (const auto &[in, out] : cases) {
        SCOPED_TRACE(in);
        // Lowering writes in place, so each row works on its own copy. The text can shrink, as İ
        // takes two bytes and i one; the string's size would then be stale, which is why the
        // result is compared up to its zero.
        std::string buffer = in;
        ASSERT_EQ(mibu_utf8_to_lower(buffer.data()), MIBU_OK);
        EXPECT_STREQ(buffer.c_str(), out.c_str());
    }
    EXPECT_EQ(mibu_utf8_to_lower(nullptr), MIBU_BAD_ARGUMENT);
}

TEST(StringToUtf8, ConvertsThroughIconvAndReplacesBadSequences) {
    // The first row tells ISO-8859-15 from ISO-8859-1, where byte A4 is another sign than the
    // euro. A cut sequence of two bytes, E2 82, gives one replacement character, not two, and an
    // empty input gives an empty text rather than null.
    const struct {
        const char *charset;
        std::string in;
        std::string out;
    } cases[] = {
        {"ISO-8859-15", "\xA4 10", "€ 10"},
        {"ISO-8859-1", "Caf\xE9", "Café"},
        {"ISO-8859-5", "\xBC\xDE\xE1\xDA\xD2\xD0", "Москва"},
        {"UTF-8", "ok \xFF ok", "ok \xEF\xBF\xBD ok"},
        {"UTF-8", "cut \xE2\x82", "cut \xEF\xBF\xBD"},
        {"ISO-8859-15", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.charset) + ": " + c.in);
        char *raw = nullptr;
        ASSERT_EQ(mibu_string_to_utf8(c.charset, c.in.data(), c.in.size(), &raw), MIBU_OK);
        // Takes ownership at once, so a failing assertion below still frees the text.
        MibuText out(raw);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(out.get()), c.out);
    }
}

// Converters are kept per thread: conversions of several sets from several threads at once,
// a cut sequence among them, each give what a lone conversion gives.
TEST(StringToUtf8, ThreadsConvertAtOnce) {
    // The UCS-2BE row carries a zero byte, so its length of 4 is given: 00 61 is a and 01 31 is ı.
    const struct {
        const char *charset;
        std::string in;
        std::string out;
    } cases[] = {
        {"ISO-8859-9", "\xDDstanbul", "İstanbul"},
        {"UCS-2BE", std::string("\0a\x01\x31", 4), "aı"},
        {"UTF-8", "cut \xE2\x82", "cut \xEF\xBF\xBD"},
        {"ISO-8859-5", "\xBC\xDE", "Мо"},
    };
    // The threads only count mismatches; the one assertion follows after they are joined.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // The index t is captured by value because the loop changes it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // The offset t puts the four threads on four different charsets for the same round
                // number, and makes each thread change charset every round: thread 1 in round 3
                // takes row 0.
                const auto &c = cases[(t + round) % std::size(cases)];
                char *raw = nullptr;
                // The null test has to come before the comparison, which reads raw as a
                // zero-terminated text.
                if (mibu_string_to_utf8(c.charset, c.in.data(), c.in.size(), &raw) != MIBU_OK || !raw || raw != c.out)
                    ++wrong;
                mibu_mem_free(raw);
            }
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(StringToUtf8, RefusesUnknownCharsetsAndBadArguments) {
    // A non-null start value shows that the failing call itself sets the pointer to null. It
    // points to nothing and must not be read or freed.
    char *out = reinterpret_cast<char *>(1);
    EXPECT_EQ(mibu_string_to_utf8("NO-SUCH-CHARSET-42", "a", 1, &out), MIBU_ERROR);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(mibu_string_to_utf8(nullptr, "a", 1, &out), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_string_to_utf8("UTF-8", nullptr, 1, &out), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_string_to_utf8("UTF-8", "a", 1, nullptr), MIBU_BAD_ARGUMENT);
}

TEST(DateTimeStr, FormatsUtc) {
    const std::pair<int64_t, const char *> cases[] = {
        {0, "1970-01-01T00:00:00"}, {750516300, "1993-10-13T12:45:00"}, {1767225599, "2025-12-31T23:59:59"}};
    for (const auto &[seconds, text] : cases) {
        SCOPED_TRACE(text);
        char buffer[MIBU_DATE_TIME_STR_SIZE];
        ASSERT_EQ(mibu_time_to_date_time_str(seconds, buffer), MIBU_OK);
        EXPECT_STREQ(buffer, text);
    }
    char buffer[MIBU_DATE_TIME_STR_SIZE];
    // The last second of year 9999 is 253402300799. A five-digit year would need one character
    // more than the 19 of the texts above.
    EXPECT_EQ(mibu_time_to_date_time_str(INT64_C(400000000000), buffer), MIBU_ERROR) << "beyond year 9999";
    EXPECT_EQ(mibu_time_to_date_time_str(0, nullptr), MIBU_BAD_ARGUMENT);
}

TEST(UtcTimeToMibuTime, ConvertsMjdAndBcd) {
    int64_t seconds = 0;
    // The worked example of the DVB service-information standard: 93/10/13 12:45:00.
    ASSERT_EQ(mibu_utc_time_to_mibu_time(0xC079, 0x124500, &seconds), MIBU_OK);
    EXPECT_EQ(seconds, 750516300);
    ASSERT_EQ(mibu_utc_time_to_mibu_time(40587, 0x235959, &seconds), MIBU_OK);
    EXPECT_EQ(seconds, 86399);

    // The first three have a digit above 9, in the hours, minutes and seconds; the last three have
    // proper digits but a value out of range: hour 24, minute 60, second 60.
    for (const uint32_t bad : {0x1A4500u, 0x12F500u, 0x12450Au, 0x244500u, 0x126000u, 0x124560u}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(mibu_utc_time_to_mibu_time(0xC079, bad, &seconds), MIBU_ERROR);
    }
    // One more than 16 bits hold, and below one more than 24 bits hold: a field that is too wide
    // is a bad argument, while wrong digits within it are an error.
    EXPECT_EQ(mibu_utc_time_to_mibu_time(0x10000, 0, &seconds), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_utc_time_to_mibu_time(0xC079, 0x1000000, &seconds), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_utc_time_to_mibu_time(0xC079, 0, nullptr), MIBU_BAD_ARGUMENT);
}

// A client's line carries the source and line it names and shows only when the level enables
// one of its bits.
TEST(DebugLog, ClientLinesNameTheirSourceAndFollowTheLevel) {
    const int before = mibu_debug_get_level();
    const int category = mibu_debug_category | MIBU_LOG_DEBUG;
    // Both calls log the same category with the debug bit. This level lacks that bit, so the first
    // line must vanish.
    mibu_debug_set_level(MIBU_LOG_ERROR | MIBU_LOG_WARNING);
    testing::internal::CaptureStderr();
    mibu_debug_log(category, "plugins/dvbt/src/BroadcastPluginImpl", 1090, "MIBU_ASSERT failed! %s", "hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    mibu_debug_set_level(MIBU_LOG_DEBUG);
    testing::internal::CaptureStderr();
    mibu_debug_log(category, "plugins/dvbt/src/BroadcastPluginImpl", 1090, "MIBU_ASSERT failed! %s", "shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vemo debug: plugins/dvbt/src/BroadcastPluginImpl:1090: MIBU_ASSERT failed! shown\n");
    mibu_debug_set_level(before);
}

// A line written where the core's clients write it names the source as the project names it,
// not as the machine that built it does.
TEST(DebugLog, LinesNameTheirSourceWithinTheProject) {
    const int before = mibu_debug_get_level();
    mibu_debug_set_level(MIBU_LOG_WARNING);
    testing::internal::CaptureStderr();
    // Must stay directly above the log call: a line put between the two would make the expected
    // number wrong.
    const int line = __LINE__ + 1;
    mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "here");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vemo warning: platform/vemo/tests/os/string_test.cpp:" + std::to_string(line) + ": here\n");
    mibu_debug_set_level(before);
}
