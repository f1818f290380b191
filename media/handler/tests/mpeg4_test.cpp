// The MPEG-4 generic payload format: format parameters, hand-made packets split by their AU
// headers, protected AUs, and the plug-in with its configuration buffer.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "bits.h"
#include "mpeg4.h"
#include "payload_stream.h"

namespace mpeg4_test {
namespace {

namespace mpeg4 = paltic::mpeg4;
using namespace paltic_test;
using Bytes = std::vector<uint8_t>;

struct FmtpCase {
    const char *name;
    const char *fmtp;
    bool taken;
    Bytes config = {};
    int32_t mode = 0;
    uint32_t size_length = 0, index_length = 0, index_delta_length = 0, constant_size = 0;
};

void PrintTo(const FmtpCase &c, std::ostream *os) { *os << c.name; }

const FmtpCase kFmtps[] = {
    {"WhatTheFfmpegProgramWrites",
     "97 profile-level-id=1;mode=AAC-hbr;sizelength=13;indexlength=3;indexdeltalength=3; config=118856E500",
     true,
     {0x11, 0x88, 0x56, 0xE5, 0x00},
     mpeg4::kModeAacHbr,
     13,
     3,
     3},
    {"ConstantSize",
     "97 mode=CELP-cbr; constantSize=100; config=1190",
     true,
     {0x11, 0x90},
     mpeg4::kModeCelpCbr,
     0,
     0,
     0,
     100},
    {"AnOddConfigDropsItsLastDigit", "97 config=11905", true, {0x11, 0x90}},
    {"TheFirstModeThatHoldsTheValue", "97 mode=AAC", true, {}, mpeg4::kModeAacLbr},
    {"AConfigThatIsNoHexadecimal", "97 config=11G0", false},
    {"AFieldOfThirtyThreeBits", "97 sizeLength=33", false},
    {"ALengthThatIsNoNumber", "97 indexLength=three", false},
};

class Mpeg4Fmtp : public ::testing::TestWithParam<FmtpCase> {};

TEST_P(Mpeg4Fmtp, ReadsTheParametersOrRefusesTheStream) {
    const FmtpCase &c = GetParam();
    mpeg4::Params p;
    ASSERT_EQ(mpeg4::parse_fmtp(c.fmtp, p), c.taken);
    if (!c.taken)
        return;
    EXPECT_EQ(p.config, c.config);
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_EQ(p.size_length, c.size_length);
    EXPECT_EQ(p.index_length, c.index_length);
    EXPECT_EQ(p.index_delta_length, c.index_delta_length);
    EXPECT_EQ(p.constant_size, c.constant_size);
}

INSTANTIATE_TEST_SUITE_P(Parameters, Mpeg4Fmtp, ::testing::ValuesIn(kFmtps),
                         [](const auto &info) { return std::string(info.param.name); });

mpeg4::Params hbr() {
    mpeg4::Params p;
    p.size_length = 13;
    p.index_length = 3;
    p.index_delta_length = 3;
    return p;
}

Bytes numbered(size_t n, uint8_t first) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), first);
    return b;
}

// A packet: the AU-headers-length, the headers written by `headers`, then `data`.
Bytes packet(const BitWriter &headers, const Bytes &data, int length_bits = -1) {
    const size_t bits = length_bits < 0 ? headers.bits() : static_cast<size_t>(length_bits);
    Bytes b{static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
    b.insert(b.end(), headers.done().begin(), headers.done().end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

struct SplitCase {
    const char *name;
    mpeg4::Params params;
    Bytes packet;
    std::vector<Bytes> aus; // none: dropped
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

mpeg4::Params with(mpeg4::Params p, void (*change)(mpeg4::Params &)) {
    change(p);
    return p;
}

Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kA = numbered(5, 0x10), kB = numbered(3, 0x20), kLong = numbered(30, 0x40);

const SplitCase kSplits[] = {
    {"AacHbrTwoAusFromTheirSixteenBitHeaders",
     hbr(),
     packet(BitWriter().put(5, 13).put(0, 3).put(3, 13).put(0, 3), kA + kB),
     {kA, kB}},
    {"HeadersLongerInBitsThanThePacketInBytes",
     hbr(),
     packet(BitWriter().put(5, 13).put(0, 3).put(3, 13).put(1, 3).put(1, 13).put(1, 3), kA + kB + Bytes{9}),
     {kA, kB, {9}}},
    {"AnAuOfSizeZeroReachesTheEnd", hbr(), packet(BitWriter().put(0, 13).put(0, 3), kLong), {kLong}},
    {"ConstantSizeWithoutHeaders",
     with(mpeg4::Params{}, [](auto &p) { p.constant_size = 10; }),
     packet(BitWriter(), kLong),
     {}},
    {"AnAuThatDoesNotFitDropsThePacket",
     hbr(),
     packet(BitWriter().put(5, 13).put(0, 3).put(4, 13).put(0, 3), kA + kB),
     {}},
    {"HeadersPastTheEnd", hbr(), packet(BitWriter().put(5, 13).put(0, 3), kA, 0xFFFF), {}},
    {"HeadersThatReadPastTheirLength", hbr(), packet(BitWriter().put(5, 13).put(0, 3), kA + kA, 12), {}},
    {"ShorterThanNineBytes", hbr(), Bytes{0, 16, 0, 0x28, 1, 2, 3, 4}, {}},
    {"ZeroBitHeadersWithAConstantSizeFillTheData",
     with(mpeg4::Params{}, [](auto &p) { p.constant_size = 10; }),
     packet(BitWriter().put(0, 16), kLong, 16),
     {Bytes(kLong.begin(), kLong.begin() + 10), Bytes(kLong.begin() + 10, kLong.begin() + 20),
      Bytes(kLong.begin() + 20, kLong.end())}},
    {"AZeroBitHeaderWithoutASizeTakesTheRest", mpeg4::Params{}, packet(BitWriter().put(0, 8), kLong, 8), {kLong}},
    {"OptionalFieldsArePassedOver",
     with(hbr(),
          [](auto &p) {
              p.cts_delta_length = 4;
              p.dts_delta_length = 4;
              p.random_access = true;
              p.stream_state_length = 2;
          }),
     packet(BitWriter()
                .put(5, 13)
                .put(0, 3)
                .put(0, 1)
                .put(1, 1)
                .put(9, 4)
                .put(1, 1)
                .put(2, 2)
                .put(3, 13)
                .put(1, 3)
                .put(1, 1)
                .put(7, 4)
                .put(0, 1)
                .put(0, 1)
                .put(0, 2),
            kA + kB),
     {kA, kB}},
    {"TheAuxiliarySectionIsPassedOver",
     with(hbr(), [](auto &p) { p.auxiliary_size_length = 8; }),
     packet(BitWriter().put(5, 13).put(0, 3), Bytes{16, 0xAA, 0xBB} + kA),
     {kA}},
    {"MoreAusThanAPacketMayHold",
     with(mpeg4::Params{}, [](auto &p) { p.size_length = 1; }),
     packet(BitWriter().put(0, 64).put(0, 64).put(0, 64).put(0, 64).put(0, 1), kLong),
     {}},
};

class Mpeg4Split : public ::testing::TestWithParam<SplitCase> {};

auto no_keys = [](const uint8_t *, uint32_t, uint8_t (&)[16]) { return false; };

TEST_P(Mpeg4Split, CutsThePacketIntoItsAus) {
    const SplitCase &c = GetParam();
    Bytes payload = c.packet;
    std::vector<mpeg4::Au> aus;
    const mpeg4::Split split = mpeg4::split(c.params, nullptr, payload.data(), payload.size(), no_keys, aus);
    EXPECT_EQ(split.taken, !c.aus.empty());
    std::vector<Bytes> got;
    for (const mpeg4::Au &au : aus)
        got.emplace_back(payload.begin() + static_cast<long>(au.offset),
                         payload.begin() + static_cast<long>(au.offset + au.size));
    EXPECT_EQ(got, split.taken ? c.aus : std::vector<Bytes>{});
}

INSTANTIATE_TEST_SUITE_P(Packets, Mpeg4Split, ::testing::ValuesIn(kSplits),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Mpeg4Protected, EachAuIsDecryptedAtItsOffsetOrGoesOnAsItIs) {
    paltic::isma::Params protection;
    protection.iv_length = 2;
    protection.key_indicator_length = 1;
    protection.salt[0] = 0x5A;
    const uint8_t key[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    const uint64_t offset = 1000;
    Bytes a = kA, b = kB;
    paltic::isma::decrypt(a.data(), a.size(), key, protection.salt, offset);
    paltic::isma::decrypt(b.data(), b.size(), key, protection.salt, offset + kA.size());
    const Bytes sent = packet(BitWriter().put(offset, 16).put(3, 8).put(5, 13).put(0, 3).put(3, 13).put(0, 3), a + b);
    const auto key3 = [&](const uint8_t *indicator, uint32_t length, uint8_t(&out)[16]) {
        if (length != 1 || indicator[0] != 3)
            return false;
        std::copy(std::begin(key), std::end(key), out);
        return true;
    };
    std::vector<mpeg4::Au> aus;
    Bytes payload = sent;
    mpeg4::Split split = mpeg4::split(hbr(), &protection, payload.data(), payload.size(), key3, aus);
    ASSERT_TRUE(split.taken);
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(split.undecrypted, 0u);
    EXPECT_EQ(Bytes(payload.begin() + static_cast<long>(aus[0].offset),
                    payload.begin() + static_cast<long>(aus[0].offset + 5)),
              kA);
    EXPECT_EQ(Bytes(payload.begin() + static_cast<long>(aus[1].offset), payload.end()), kB);
    payload = sent;
    split = mpeg4::split(hbr(), &protection, payload.data(), payload.size(), no_keys, aus);
    ASSERT_TRUE(split.taken);
    EXPECT_EQ(split.undecrypted, 2u);
    EXPECT_EQ(payload, sent) << "without the key the AUs go on encrypted";
}

// The plug-in between the RTP parser and the elementary-stream input.
class Mpeg4Stream : public PayloadStream {};

TEST_F(Mpeg4Stream, TheConfigurationGoesFirstWithTheFirstPacketsTime) {
    ASSERT_TRUE(open("audio", 97,
                     "a=rtpmap:97 mpeg4-generic/48000/2\r\na=fmtp:97 streamtype=5; profile-level-id=15; mode=AAC-hbr; "
                     "config=1190; sizeLength=13; indexLength=3; indexDeltaLength=3\r\n"));
    ASSERT_TRUE(start(Rtp().type(97).carrying({0, 0})));
    send(Rtp().type(97).at(48000).carrying(packet(BitWriter().put(5, 13).put(0, 3).put(3, 13).put(0, 3), kA + kB)));
    const std::vector<Got> units = got(3);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].payload, (Bytes{0x11, 0x90}));
    EXPECT_DOUBLE_EQ(units[0].pts, kNtpSeconds);
    EXPECT_EQ(units[1].payload, kA);
    EXPECT_EQ(units[2].payload, kB);
    for (const Got &u : units)
        EXPECT_EQ(u.type, MH_TYPE_ES_AAC);
    EXPECT_DOUBLE_EQ(units[2].pts, kNtpSeconds + 1.0);
}

TEST_F(Mpeg4Stream, AStreamWhoseParametersCannotBeReadIsRefused) {
    ASSERT_TRUE(
        open("audio", 97, "a=rtpmap:97 mpeg4-generic/48000/2\r\na=fmtp:97 mode=AAC-hbr; config=zz; sizeLength=13\r\n"));
    Rtp probe = Rtp().type(97).from(kSsrc).carrying(Bytes(20, 0));
    ASSERT_TRUE(vemo_test::eventually([&] {
        vemo_test::send_udp(port, probe.seq(sequence++).bytes());
        vemo_test::send_udp(port + 1, sender_report(kSsrc, kNtpSeconds, 0, 0));
        return stats(control.get()).no_consumer > 0;
    }));
    EXPECT_EQ(stats(control.get()).stages, 4u) << "no payload plug-in";
}

} // namespace
} // namespace mpeg4_test
