// ISMACryp: the stream parameters of the fmtp value, the headers of access units, decryption
// against the openssl program's AES-128-CTR, and the key store fed by the core's key streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "isma.h"
#include "paltic/mhisma.h"
#include "vemo/mibu_keystream.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"
#include "vemo_test/command.h"
#include "vemo_test/temp_dir.h"

namespace isma_test {
namespace {

namespace isma = paltic::isma;
using vemo_test::eventually;

struct FmtpCase {
    const char *name;
    const char *fmtp;
    bool taken;
    uint32_t iv_length = 4, key_indicator_length = 0;
    bool selective = false, per_au = false;
    std::vector<uint8_t> salt = std::vector<uint8_t>(8, 0);
};

void PrintTo(const FmtpCase &c, std::ostream *os) { *os << c.name; }

const FmtpCase kFmtps[] = {
    {"Defaults", "96 mode=AAC-hbr", true},
    {"EveryKey",
     "96 mode=AAC-hbr; ISMACrypIVLength=8; ISMACrypKeyIndicatorLength=4; ISMACrypSelectiveEncryption=1; "
     "ISMACrypKeyIndicatorPerAU=1; ISMACrypSalt=AAECAwQFBgc=",
     true,
     8,
     4,
     true,
     true,
     {0, 1, 2, 3, 4, 5, 6, 7}},
    {"NamesWithoutRegardToCaseAndTheSaltLast",
     "96 ismacrypivlength=0;ISMACRYPSALT=AQID",
     true,
     0,
     0,
     false,
     false,
     {1, 2, 3, 0, 0, 0, 0, 0}},
    {"NoIv", "96 ISMACrypIVLength=0; ISMACrypKeyIndicatorLength=256", true, 0, 256},
    {"IvOfNineBytes", "96 ISMACrypIVLength=9", false},
    {"KeyIndicatorOf257Bytes", "96 ISMACrypKeyIndicatorLength=257", false},
    {"SaltOfNineBytes", "96 ISMACrypSalt=AAECAwQFBgcI", false},
    {"SaltThatIsNoBase64", "96 ISMACrypSalt=AA*C", false},
    {"LengthThatIsNoNumber", "96 ISMACrypIVLength=four", false},
    {"NegativeLength", "96 ISMACrypIVLength=-1", false},
    {"APrefixOfANameIsAnotherParameter", "96 ISMACrypIV=8; ISMACryp=1", true},
};

class IsmaFmtp : public ::testing::TestWithParam<FmtpCase> {};

TEST_P(IsmaFmtp, ReadsTheParametersOrRefusesTheStream) {
    const FmtpCase &c = GetParam();
    isma::Params p;
    ASSERT_EQ(isma::parse_fmtp(c.fmtp, p), c.taken);
    if (!c.taken)
        return;
    EXPECT_EQ(p.iv_length, c.iv_length);
    EXPECT_EQ(p.key_indicator_length, c.key_indicator_length);
    EXPECT_EQ(p.selective, c.selective);
    EXPECT_EQ(p.indicator_per_au, c.per_au);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(p.salt), std::end(p.salt)), c.salt);
    EXPECT_EQ(p.delta_iv_length, 0u);
}

INSTANTIATE_TEST_SUITE_P(Parameters, IsmaFmtp, ::testing::ValuesIn(kFmtps),
                         [](const auto &info) { return std::string(info.param.name); });

// Headers of three access units read one after another, as a packet holds them.
struct HeaderCase {
    const char *name;
    isma::Params params;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> sizes; // of the units before each
    std::vector<bool> encrypted;
    std::vector<uint64_t> ivs;
    std::vector<std::vector<uint8_t>> indicators;
    std::vector<size_t> bits;
};

void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }

isma::Params params(uint32_t iv, uint32_t indicator, bool selective, bool per_au) {
    isma::Params p;
    p.iv_length = iv;
    p.key_indicator_length = indicator;
    p.selective = selective;
    p.indicator_per_au = per_au;
    return p;
}

const HeaderCase kHeaders[] = {
    {"IvOfFourBytesThenSummedSizes",
     params(4, 0, false, false),
     {0x00, 0x01, 0x02, 0x03},
     {0, 100, 7},
     {1, 1, 1},
     {0x010203, 0x010203 + 100, 0x010203 + 107},
     {{}, {}, {}},
     {32, 0, 0}},
    {"IvAtTheLowEndOfEightBytes",
     params(2, 0, false, false),
     {0xAB, 0xCD},
     {0, 1, 1},
     {1, 1, 1},
     {0xABCD, 0xABCE, 0xABCF},
     {{}, {}, {}},
     {16, 0, 0}},
    {"IndicatorOfTheFirstUnitCarriesOn",
     params(1, 2, false, false),
     {0x05, 0xAA, 0xBB},
     {0, 10, 10},
     {1, 1, 1},
     {5, 15, 25},
     {{0xAA, 0xBB}, {0xAA, 0xBB}, {0xAA, 0xBB}},
     {24, 0, 0}},
    {"IndicatorPerUnit",
     params(1, 1, false, true),
     {0x05, 0x01, 0x02, 0x03},
     {0, 3, 4},
     {1, 1, 1},
     {5, 8, 12},
     {{0x01}, {0x02}, {0x03}},
     {16, 8, 8}},
    {"SelectiveEncryption",
     params(1, 0, true, false),
     {0x80, 0x09, 0x7F, 0xFF},
     {0, 2, 2},
     {1, 0, 1},
     {9, 11, 13},
     {{}, {}, {}},
     {16, 8, 8}},
    {"NoIvStartsAtZero", params(0, 0, false, false), {}, {0, 50, 50}, {1, 1, 1}, {0, 50, 100}, {{}, {}, {}}, {0, 0, 0}},
    {"EightByteIvAddsAsSixtyFourBits",
     params(8, 0, false, false),
     {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF},
     {0, 1, 1},
     {1, 1, 1},
     {0x1FFFFFFFFull, 0x200000000ull, 0x200000001ull},
     {{}, {}, {}},
     {64, 0, 0}},
};

class IsmaHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(IsmaHeaders, ReadInOrder) {
    const HeaderCase &c = GetParam();
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, c.bytes.data(), c.bytes.size());
    isma::Header previous;
    for (uint32_t i = 0; i < 3; ++i) {
        isma::Header h;
        size_t bits = 99;
        ASSERT_TRUE(isma::parse_header(c.params, r, i, previous, c.sizes[i], h, bits)) << i;
        EXPECT_EQ(h.encrypted, c.encrypted[i]) << i;
        EXPECT_EQ(h.iv, c.ivs[i]) << i;
        EXPECT_EQ(std::vector<uint8_t>(h.key_indicator, h.key_indicator + h.key_indicator_length), c.indicators[i])
            << i;
        EXPECT_EQ(bits, c.bits[i]) << i;
        previous = h;
    }
}

INSTANTIATE_TEST_SUITE_P(Units, IsmaHeaders, ::testing::ValuesIn(kHeaders),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(IsmaHeader, AHeaderCutOffIsNotRead) {
    const uint8_t bytes[] = {0x00, 0x01, 0x02};
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, bytes, sizeof bytes);
    isma::Header h;
    size_t bits = 0;
    EXPECT_FALSE(isma::parse_header(params(4, 0, false, false), r, 0, isma::Header{}, 0, h, bits));
}

std::string hex_of(const uint8_t *bytes, size_t n) {
    std::string out;
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        out += two;
    }
    return out;
}

class IsmaDecrypt : public vemo_test::TempDirTest {
protected:
    // What the openssl program makes of `data` at byte-stream offset `offset`: AES-128-CTR from
    // the counter salt || offset / 16, the first offset % 16 bytes of key stream passed over.
    std::vector<uint8_t> openssl(const std::vector<uint8_t> &data, uint64_t offset) {
        std::vector<uint8_t> in(offset % 16, 0);
        in.insert(in.end(), data.begin(), data.end());
        vemo_test::write_file(dir.path() / "in", in);
        uint8_t counter[16];
        std::copy(std::begin(salt), std::end(salt), counter);
        for (int i = 0; i < 8; ++i)
            counter[8 + i] = static_cast<uint8_t>((offset / 16) >> (56 - 8 * i));
        const std::string command = std::string(PALTIC_OPENSSL) + " enc -aes-128-ctr -K " + hex_of(key, 16) + " -iv " +
                                    hex_of(counter, 16) + " -in " + dir.file("in") + " -out " + dir.file("out") +
                                    " && echo done";
        EXPECT_EQ(vemo_test::command_output(command), "done\n");
        std::ifstream out(dir.file("out"), std::ios::binary);
        std::vector<uint8_t> all{std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>()};
        return {all.begin() + static_cast<long>(std::min(all.size(), size_t(offset % 16))), all.end()};
    }

    uint8_t key[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    uint8_t salt[8] = {0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7};
};

TEST_F(IsmaDecrypt, EqualsTheOpensslProgramsCounterMode) {
    std::vector<uint8_t> data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 3);
    struct Case {
        uint64_t offset;
        size_t length;
    };
    // From a block's start; from byte 4 of the block of offset 16; across a block edge; far on.
    for (const Case c : {Case{0, 100}, Case{20, 60}, Case{30, 5}, Case{0x123456789ull, 77}}) {
        std::vector<uint8_t> part(data.begin(), data.begin() + static_cast<long>(c.length));
        const std::vector<uint8_t> expected = openssl(part, c.offset);
        isma::decrypt(part.data(), part.size(), key, salt, c.offset);
        EXPECT_EQ(part, expected) << "offset " << c.offset;
    }
}

TEST_F(IsmaDecrypt, FromOffsetTwentyTheKeyStreamStartsAtByteFourOfTheBlockOfSixteen) {
    std::vector<uint8_t> whole(40, 0), tail(20, 0);
    isma::decrypt(whole.data(), whole.size(), key, salt, 0);
    isma::decrypt(tail.data(), tail.size(), key, salt, 20);
    EXPECT_EQ(tail, std::vector<uint8_t>(whole.begin() + 20, whole.end()));
}

// The exported face of the same: a packet of two access units read and decrypted as a plug-in
// outside the library would, its headers kept in a list that is freed at the end.
TEST_F(IsmaDecrypt, ThePlugInsReadAndDecryptThroughTheExportedFunctions) {
    mibu_isma_params params{};
    ASSERT_EQ(mibu_isma_parse_fmtp(&params, "96 ISMACrypIVLength=2; ISMACrypKeyIndicatorLength=1; "
                                            "ISMACrypSalt=8PHy8/T19vc="),
              0);
    EXPECT_EQ(params.iv_length, 2u);
    EXPECT_EQ(params.key_indicator_length, 1u);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(params.salt), std::end(params.salt)),
              std::vector<uint8_t>(std::begin(salt), std::end(salt)));
    EXPECT_EQ(mibu_isma_parse_fmtp(&params, "96 ISMACrypIVLength=9"), 1);

    // IV 0x0102 and key indicator 7 before the first unit; the second unit carries on from it.
    const uint8_t bytes[] = {0x01, 0x02, 0x07};
    mibu_bitreader_t reader;
    mibu_bitreader_init(&reader, bytes, sizeof bytes);
    mibu_list_t headers{};
    uint32_t bits = 0;
    auto *first = static_cast<mibu_isma_header *>(mibu_mem_calloc(sizeof(mibu_isma_header)));
    ASSERT_EQ(mibu_isma_parse_header(&params, &reader, 0, first, &bits), 0);
    EXPECT_EQ(bits, 24u);
    EXPECT_EQ(first->iv, 0x0102u);
    ASSERT_EQ(first->key_indicator_length, 1u);
    EXPECT_EQ(first->key_indicator[0], 7);
    ASSERT_EQ(mibu_list_add(&headers, first), 0);
    auto *second = static_cast<mibu_isma_header *>(mibu_mem_calloc(sizeof(mibu_isma_header)));
    *second = *first;
    second->link = {};
    second->previous_size = 30;
    ASSERT_EQ(mibu_isma_parse_header(&params, &reader, 1, second, &bits), 0);
    EXPECT_EQ(bits, 0u);
    EXPECT_EQ(second->iv, 0x0102u + 30);
    EXPECT_EQ(second->key_indicator[0], 7);
    ASSERT_EQ(mibu_list_add(&headers, second), 0);
    mibu_isma_header spare{};
    EXPECT_EQ(mibu_isma_parse_header(&params, &reader, 0, &spare, &bits), 1) << "the packet has no more bytes";

    std::vector<uint8_t> unit(25, 0x5A);
    const std::vector<uint8_t> expected = openssl(unit, second->iv);
    ASSERT_EQ(mibu_isma_decrypt(unit.data(), unit.size(), key, params.salt, second->iv), 0);
    EXPECT_EQ(unit, expected);

    EXPECT_EQ(mibu_isma_free_header_list(&headers), 0);
    EXPECT_EQ(mibu_list_count(&headers), 0u);
    EXPECT_EQ(mibu_isma_free_header_list(nullptr), 1);
}

// The key store, fed through the core's key streams as a key server would.
class KeyStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mibu_manager_init(), 0);
        mibu_isma_init();
        for (const int32_t type :
             {int32_t{VEMO_EVENT_CONTENT_KEY_MISSING}, int32_t{VEMO_EVENT_CONTENT_KEYS_AVAILABLE}, kMarker})
            vemo_callback_add(this, type, on_event, this);
    }
    void TearDown() override { mibu_manager_deinit(); }

    static mibu_key_message key_of(uint8_t fill, std::vector<uint8_t> indicator, uint32_t length = 16) {
        mibu_key_message m{};
        m.key_length = length;
        std::fill(m.key, m.key + 16, fill);
        m.indicator_length = static_cast<uint32_t>(indicator.size());
        std::copy(indicator.begin(), indicator.end(), m.indicator);
        return m;
    }
    std::optional<uint8_t> find(std::vector<uint8_t> indicator) {
        uint8_t key[16] = {};
        if (mibu_isma_get_key(indicator.data(), static_cast<uint32_t>(indicator.size()), key) != 0)
            return std::nullopt;
        return key[0];
    }
    // The events dispatched so far, once one dispatched after them has arrived.
    std::vector<int32_t> events() {
        vemo_event_data marker{};
        marker.type = kMarker;
        const size_t before = marks();
        mibu_manager_dispatch_client_event(&marker, sizeof marker);
        EXPECT_TRUE(eventually([&] { return marks() > before; }));
        std::lock_guard lock(mutex_);
        std::vector<int32_t> out;
        for (const int32_t e : seen_)
            if (e != kMarker)
                out.push_back(e);
        return out;
    }

private:
    static constexpr int32_t kMarker = 9999;
    static void on_event(vemo_event_data *event, void *user) {
        auto *self = static_cast<KeyStore *>(user);
        std::lock_guard lock(self->mutex_);
        self->seen_.push_back(event->type);
    }
    size_t marks() {
        std::lock_guard lock(mutex_);
        return static_cast<size_t>(std::count(seen_.begin(), seen_.end(), kMarker));
    }
    std::mutex mutex_;
    std::vector<int32_t> seen_;
};

TEST_F(KeyStore, AStreamKeepsItsLastFiveKeys) {
    int32_t stream = 0;
    ASSERT_EQ(mibu_keystream_inject_open("programme", &stream), 0);
    for (uint8_t k = 1; k <= 6; ++k) {
        const mibu_key_message m = key_of(k, {k});
        ASSERT_EQ(mibu_keystream_inject_key(stream, &m), 0);
    }
    EXPECT_EQ(find({1}), std::nullopt) << "the sixth key dropped the first";
    for (uint8_t k = 2; k <= 6; ++k)
        EXPECT_EQ(find({k}), k);
}

TEST_F(KeyStore, KeysAreFoundByTheirIndicatorAndGoWithTheirStream) {
    int32_t a = 0, b = 0;
    ASSERT_EQ(mibu_keystream_inject_open("a", &a), 0);
    ASSERT_EQ(mibu_keystream_inject_open("b", &b), 0);
    const mibu_key_message ka = key_of(0xA1, {0x10, 0x20}), kb = key_of(0xB1, {0x10}), none = key_of(0xC1, {}),
                           newer = key_of(0xA2, {0x10, 0x20});
    for (const auto &[stream, m] :
         std::vector<std::pair<int32_t, const mibu_key_message *>>{{a, &ka}, {b, &kb}, {b, &none}, {a, &newer}})
        ASSERT_EQ(mibu_keystream_inject_key(stream, m), 0);
    EXPECT_EQ(find({0x10, 0x20}), 0xA2) << "the newest key of an indicator";
    EXPECT_EQ(find({0x10}), 0xB1) << "the length counts";
    EXPECT_EQ(find({}), 0xC1) << "no indicator at all";
    EXPECT_EQ(find({0x20}), std::nullopt);
    const mibu_key_message short_key = key_of(0xD1, {0x30}, 15), long_key = key_of(0xD2, {0x31}, 32);
    mibu_keystream_inject_key(a, &short_key);
    mibu_keystream_inject_key(a, &long_key);
    EXPECT_EQ(find({0x30}), std::nullopt) << "an AES-128 key has 16 bytes";
    EXPECT_EQ(find({0x31}), std::nullopt);
    ASSERT_EQ(mibu_keystream_inject_close(b), 0);
    EXPECT_EQ(find({0x10}), std::nullopt) << "closed with its stream";
    EXPECT_EQ(find({0x10, 0x20}), 0xA2);
    EXPECT_NE(mibu_keystream_inject_close(b), 0);
}

TEST_F(KeyStore, EveryTwoHundredthFailureReportsTheKeyMissingAndTheNextSuccessItsReturn) {
    int32_t stream = 0;
    ASSERT_EQ(mibu_keystream_inject_open("programme", &stream), 0);
    for (int i = 0; i < 199; ++i)
        ASSERT_EQ(find({7}), std::nullopt);
    EXPECT_EQ(events(), std::vector<int32_t>{});
    EXPECT_EQ(find({7}), std::nullopt);
    EXPECT_EQ(events(), std::vector<int32_t>{VEMO_EVENT_CONTENT_KEY_MISSING});
    const mibu_key_message m = key_of(0x77, {7});
    ASSERT_EQ(mibu_keystream_inject_key(stream, &m), 0);
    EXPECT_EQ(find({7}), 0x77);
    EXPECT_EQ(find({7}), 0x77);
    EXPECT_EQ(events(), (std::vector<int32_t>{VEMO_EVENT_CONTENT_KEY_MISSING, VEMO_EVENT_CONTENT_KEYS_AVAILABLE}))
        << "once";
    for (int i = 0; i < 400; ++i)
        find({8});
    EXPECT_EQ(events(), (std::vector<int32_t>{VEMO_EVENT_CONTENT_KEY_MISSING, VEMO_EVENT_CONTENT_KEYS_AVAILABLE,
                                              VEMO_EVENT_CONTENT_KEY_MISSING, VEMO_EVENT_CONTENT_KEY_MISSING}));
}

TEST_F(KeyStore, TheCoresStopClosesEveryKeyStream) {
    int32_t stream = 0;
    ASSERT_EQ(mibu_keystream_inject_open("programme", &stream), 0);
    const mibu_key_message m = key_of(0x55, {5});
    ASSERT_EQ(mibu_keystream_inject_key(stream, &m), 0);
    ASSERT_EQ(find({5}), 0x55);
    mibu_manager_deinit();
    EXPECT_EQ(find({5}), std::nullopt);
    ASSERT_EQ(mibu_manager_init(), 0);
}

} // namespace
} // namespace isma_test
