// The MP4A-LATM and MPEG-2 payload formats: hand-made packets, and their plug-ins between the
// RTP parser and the decoder-session inputs.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "latm.h"
#include "mpeg2.h"
#include "payload_stream.h"

namespace latm_mpeg2_test {
namespace {

using namespace paltic_test;
using Bytes = std::vector<uint8_t>;
namespace latm = paltic::latm;
namespace mpeg2 = paltic::mpeg2;

auto no_keys = [](const uint8_t *, uint32_t, uint8_t (&)[16]) { return false; };

TEST(LatmConfig, FromTheFmtpHexadecimalText) {
    EXPECT_EQ(latm::config("97 profile-level-id=41;cpresent=0;config=400024203fc0"),
              (Bytes{0x40, 0x00, 0x24, 0x20, 0x3f, 0xc0}));
    EXPECT_EQ(latm::config("97 config=400024203fc"), (Bytes{0x40, 0x00, 0x24, 0x20, 0x3f}))
        << "odd: the last digit goes";
    EXPECT_EQ(latm::config("97 cpresent=0"), Bytes{});
    EXPECT_EQ(latm::config("97 config=40002x"), std::nullopt);
}

TEST(LatmPayload, ProtectedPayloadsAreDecryptedOrDropped) {
    Bytes clear{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(latm::payload(nullptr, clear, no_keys)->size(), clear.size()) << "in the clear: whole";
    paltic::isma::Params protection;
    protection.iv_length = 1;
    const uint8_t key[16] = {7};
    Bytes encrypted = clear;
    paltic::isma::decrypt(encrypted.data(), encrypted.size(), key, protection.salt, 0x30);
    Bytes sent{0x30};
    sent.insert(sent.end(), encrypted.begin(), encrypted.end());
    const auto any_key = [&](const uint8_t *, uint32_t, uint8_t(&out)[16]) {
        std::copy(std::begin(key), std::end(key), out);
        return true;
    };
    Bytes packet = sent;
    const auto got = latm::payload(&protection, packet, any_key);
    ASSERT_TRUE(got);
    EXPECT_EQ(Bytes(got->begin(), got->end()), clear);
    packet = sent;
    EXPECT_EQ(latm::payload(&protection, packet, no_keys), std::nullopt);
    Bytes header_only{0x30};
    EXPECT_EQ(latm::payload(&protection, header_only, any_key), std::nullopt);
}

struct Mpeg2Case {
    const char *name;
    int32_t type;
    Bytes payload;
    int32_t out_type; // 0: dropped
    size_t offset = 0;
};

void PrintTo(const Mpeg2Case &c, std::ostream *os) { *os << c.name; }

Bytes of(size_t n, uint8_t first = 0) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), first);
    return b;
}

const Mpeg2Case kMpeg2[] = {
    {"TransportStreamWhole", MH_TYPE_MP2T, of(188 * 7), MH_TYPE_TS, 0},
    {"VideoAfterItsHeader", MH_TYPE_MPV, of(100, 0x10), MH_TYPE_ES_MPEG2_VIDEO, 4},
    {"VideoWithTheMpeg2Extension", MH_TYPE_MPV, of(100, 0x04), MH_TYPE_ES_MPEG2_VIDEO, 8},
    {"AudioAfterItsHeader", MH_TYPE_MPA, of(100), MH_TYPE_ES_MPEG_AUDIO, 4},
    {"VideoOfItsHeaderAlone", MH_TYPE_MPV, of(4, 0x10), 0},
    {"VideoShorterThanItsExtension", MH_TYPE_MPV, of(7, 0x04), 0},
    {"AudioShorterThanItsHeader", MH_TYPE_MPA, of(3), 0},
    {"AnEmptyTransportStreamPayload", MH_TYPE_MP2T, {}, 0},
    {"AnotherType", MH_TYPE_H264, of(100), 0},
};

class Mpeg2Classify : public ::testing::TestWithParam<Mpeg2Case> {};

TEST_P(Mpeg2Classify, TakesOffThePayloadHeader) {
    const Mpeg2Case &c = GetParam();
    const auto out = mpeg2::classify(c.type, c.payload);
    ASSERT_EQ(out.has_value(), c.out_type != 0);
    if (out) {
        EXPECT_EQ(out->type, c.out_type);
        EXPECT_EQ(out->offset, c.offset);
    }
}

INSTANTIATE_TEST_SUITE_P(Payloads, Mpeg2Classify, ::testing::ValuesIn(kMpeg2),
                         [](const auto &info) { return std::string(info.param.name); });

// The plug-ins between the RTP parser and the decoder-session inputs.
class LatmStream : public PayloadStream {};

TEST_F(LatmStream, TheConfigurationGoesFirstThenEachPayloadUnchanged) {
    ASSERT_TRUE(
        open("audio", 97,
             "a=rtpmap:97 MP4A-LATM/48000/2\r\na=fmtp:97 profile-level-id=15;cpresent=0;config=400024203fc0\r\n"));
    const Bytes first{0x11, 0x22}, second = of(300, 5);
    ASSERT_TRUE(start(Rtp().type(97).carrying(first)));
    send(Rtp().type(97).at(96000).carrying(second));
    std::vector<Got> units;
    ASSERT_TRUE(vemo_test::eventually([&] {
        units = log().of('U');
        return !units.empty() && units.back().payload == second;
    }));
    EXPECT_EQ(units[0].type, MH_TYPE_ES_LATM_CONFIG);
    EXPECT_EQ(units[0].payload, (Bytes{0x40, 0x00, 0x24, 0x20, 0x3f, 0xc0}));
    EXPECT_DOUBLE_EQ(units[0].pts, -666.0);
    for (size_t i = 1; i + 1 < units.size(); ++i) {
        EXPECT_EQ(units[i].type, MH_TYPE_ES_LATM);
        EXPECT_EQ(units[i].payload, first) << "the probes, whole";
    }
    EXPECT_EQ(units.back().type, MH_TYPE_ES_LATM);
    EXPECT_DOUBLE_EQ(units.back().pts, kNtpSeconds + 2.0);
}

class Mpeg2Stream : public PayloadStream {};

TEST_F(Mpeg2Stream, StaticPayloadTypesGoOnAsTransportStreamOrElementaryStreams) {
    struct Case {
        const char *kind;
        int payload_type;
        int32_t type;
        int32_t plugin;
        size_t cut;
    };
    for (const Case c : {Case{"video", 33, MH_TYPE_TS, 'S', 0}, Case{"video", 32, MH_TYPE_ES_MPEG2_VIDEO, 'U', 4},
                         Case{"audio", 14, MH_TYPE_ES_MPEG_AUDIO, 'U', 4}}) {
        SCOPED_TRACE(c.payload_type);
        reset();
        use({es_sink_capabilities, sink_capabilities});
        sequence = 1;
        ASSERT_TRUE(open(c.kind, c.payload_type, ""));
        const auto type = static_cast<uint8_t>(c.payload_type);
        ASSERT_TRUE(start(Rtp().type(type).carrying({})));
        const Bytes payload = of(188, 0x20);
        send(Rtp().type(type).at(90000).carrying(payload));
        std::vector<Got> units;
        ASSERT_TRUE(vemo_test::eventually([&] {
            units = log().of(c.plugin);
            return !units.empty();
        }));
        EXPECT_EQ(units[0].type, c.type);
        EXPECT_EQ(units[0].payload, Bytes(payload.begin() + static_cast<long>(c.cut), payload.end()));
        EXPECT_DOUBLE_EQ(units[0].pts, kNtpSeconds + 1.0);
        EXPECT_GE(stats(control.get()).dropped, 1u) << "the probes hold no more than a header";
        control.reset();
        port = vemo_test::free_udp_port_pair();
    }
}

} // namespace
} // namespace latm_mpeg2_test
