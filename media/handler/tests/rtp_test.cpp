// RTP and RTCP datagrams, the sender a stream keeps to, and RTP through a control on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "datagrams.h"
#include "fakes.h"
#include "paltic/mhcontrol.h"
#include "rtp_packet.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"

namespace rtp_test {
namespace {

using namespace paltic_test;
using namespace std::chrono_literals;
namespace rtp = paltic::rtp;
using vemo_test::eventually;

struct ParseCase {
    const char *name;
    std::vector<uint8_t> datagram;
    rtp::Kind kind;
    uint32_t payload_offset = 0;
    uint32_t payload_length = 0;
};

void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t length) {
    b.resize(length);
    return b;
}

const ParseCase kParses[] = {
    {"PlainPacket", Rtp().bytes(), rtp::Kind::rtp, 12, 2},
    {"TwoCsrcsAndAnExtensionOfThreeWords", Rtp().contributors({1, 2}).extension(3).carrying({1, 2, 3}).bytes(),
     rtp::Kind::rtp, 12 + 8 + 4 + 4 * 3, 3},
    {"EmptyExtension", Rtp().extension(0).bytes(), rtp::Kind::rtp, 16, 2},
    {"PaddingIsNotPayload", Rtp().padded(3).bytes(), rtp::Kind::rtp, 12, 2},
    {"HeaderOnly", Rtp().carrying({}).bytes(), rtp::Kind::rtp, 12, 0},
    {"ThreeBytes", {0x80, 96, 0}, rtp::Kind::malformed},
    {"ShorterThanTheFixedHeader", cut(Rtp().bytes(), 11), rtp::Kind::malformed},
    {"ShorterThanItsCsrcs", cut(Rtp().contributors({1, 2, 3}).carrying({}).bytes(), 20), rtp::Kind::malformed},
    {"CsrcCountOf15OverAShortPacket", {0x8F, 96, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, rtp::Kind::malformed},
    {"ExtensionLongerThanThePacket", cut(Rtp().extension(5).carrying({}).bytes(), 30), rtp::Kind::malformed},
    {"ExtensionHeaderCutOff", cut(Rtp().extension(0).carrying({}).bytes(), 14), rtp::Kind::malformed},
    {"PaddingLongerThanThePayload",
     [] {
         auto b = Rtp().carrying({}).bytes();
         b.push_back(5);
         b[0] |= 0x20;
         return b;
     }(),
     rtp::Kind::malformed},
    {"SenderReport", sender_report(7, 1, 2, 3), rtp::Kind::sender_report},
    {"SenderReportOf27Bytes", cut(sender_report(7, 1, 2, 3), 27), rtp::Kind::malformed},
    {"SenderReportWhoseLengthSaysShort",
     [] {
         auto b = sender_report(7, 1, 2, 3);
         b[3] = 5;
         return b;
     }(),
     rtp::Kind::malformed},
    {"ApplicationDefinedRtcp", rtcp_app(7), rtp::Kind::other_rtcp},
    {"ReceiverReport", {0x80, 201, 0, 1, 0, 0, 0, 7}, rtp::Kind::other_rtcp},
};

class RtpParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RtpParse, ReadsOnlyWhatTheDatagramHolds) {
    const ParseCase &c = GetParam();
    const rtp::Packet p = rtp::parse(c.datagram.data(), c.datagram.size());
    EXPECT_EQ(p.kind, c.kind);
    if (c.kind == rtp::Kind::rtp) {
        EXPECT_EQ(p.payload_offset, c.payload_offset);
        EXPECT_EQ(p.payload_length, c.payload_length);
    }
}

INSTANTIATE_TEST_SUITE_P(Datagrams, RtpParse, ::testing::ValuesIn(kParses),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RtpPacket, HeaderFieldsAndExtensionAreRead) {
    const auto d =
        Rtp().type(33).seq(0xFFFE).at(0x89ABCDEF).from(0x01020304).contributors({10, 11}).marked().extension(1).bytes();
    const rtp::Packet p = rtp::parse(d.data(), d.size());
    ASSERT_EQ(p.kind, rtp::Kind::rtp);
    EXPECT_EQ(p.header.version, 2);
    EXPECT_EQ(p.header.marker, 1);
    EXPECT_EQ(p.header.payload_type, 33);
    EXPECT_EQ(p.header.sequence, 0xFFFE);
    EXPECT_EQ(p.header.timestamp, 0x89ABCDEFu);
    EXPECT_EQ(p.header.ssrc, 0x01020304u);
    EXPECT_EQ(p.header.csrc_count, 2);
    EXPECT_EQ(p.header.csrc[1], 11u);
    EXPECT_EQ(p.header.extension_profile, 0xBEDE);
    EXPECT_EQ(p.header.extension_length, 1);
    EXPECT_EQ(p.header.extension_data, d.data() + 24);
    const auto sr = sender_report(0xCAFE, 3900000000u, 0x80000000u, 1234, 77);
    const rtp::Packet r = rtp::parse(sr.data(), sr.size());
    ASSERT_EQ(r.kind, rtp::Kind::sender_report);
    EXPECT_EQ(r.report.ssrc, 0xCAFEu);
    EXPECT_EQ(r.report.ntp_seconds, 3900000000u);
    EXPECT_EQ(r.report.ntp_fraction, 0x80000000u);
    EXPECT_EQ(r.report.rtp_timestamp, 1234u);
    EXPECT_EQ(r.report.packet_count, 77u);
}

TEST(RtpPacket, PayloadTypesMapToDataTypes) {
    struct Case {
        uint8_t payload_type;
        int32_t configured, expected;
    };
    const Case cases[] = {
        {14, 0, MH_TYPE_MPA},
        {31, 0, MH_TYPE_H261},
        {32, 0, MH_TYPE_MPV},
        {33, 0, MH_TYPE_MP2T},
        {35, MH_TYPE_H264, MH_TYPE_H264},
        {37, 0, 0},
        {96, MH_TYPE_H264, MH_TYPE_H264},
        {96, 0, MH_TYPE_DYNAMIC},
        {127, MH_TYPE_LATM, MH_TYPE_LATM},
        {0, MH_TYPE_H264, MH_TYPE_UDP},
        {34, 0, MH_TYPE_UDP},
        {95, MH_TYPE_H264, MH_TYPE_UDP},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtp::data_type(c.payload_type, c.configured), c.expected) << int(c.payload_type);
}

TEST(RtpPacket, SenderTimeFollowsTheReportAcrossTheWrapAndBeforeIt) {
    const rtp::SenderReport r{.ssrc = 1, .ntp_seconds = 100, .ntp_fraction = 0x40000000, .rtp_timestamp = 0xFFFFFF00};
    EXPECT_DOUBLE_EQ(rtp::sender_time(r, 0xFFFFFF00, 90000), 100.25);
    EXPECT_DOUBLE_EQ(rtp::sender_time(r, 0x00000100, 90000), 100.25 + 512.0 / 90000) << "after the wrap";
    EXPECT_DOUBLE_EQ(rtp::sender_time(r, 0xFFFFFE00, 90000), 100.25 - 256.0 / 90000) << "before the report";
    EXPECT_DOUBLE_EQ(rtp::sender_time(r, 0xFFFFFF00 + 48000, 48000), 101.25);
}

TEST(RtpSender, KeepsToTheFirstSenderUntilItFallsSilent) {
    rtp::Sender s;
    const uint32_t first = 1, other = 2;
    EXPECT_TRUE(s.hear(first, 1000));
    EXPECT_FALSE(s.time_of(0, 90000)) << "no report yet";
    EXPECT_FALSE(s.report({.ssrc = other, .ntp_seconds = 50}));
    EXPECT_TRUE(s.report({.ssrc = first, .ntp_seconds = 100}));
    EXPECT_EQ(s.time_of(90000, 90000), 101.0);
    EXPECT_FALSE(s.hear(other, 1000 + rtp::Sender::kSilenceMs - 1));
    EXPECT_TRUE(s.hear(first, 1000 + rtp::Sender::kSilenceMs - 1));
    EXPECT_FALSE(s.hear(other, 1000 + 2 * rtp::Sender::kSilenceMs - 2)) << "the first was heard again meanwhile";
    EXPECT_TRUE(s.hear(other, 1000 + 2 * rtp::Sender::kSilenceMs - 1)) << "silent long enough: replaced";
    EXPECT_FALSE(s.time_of(0, 90000)) << "the new sender's reports are awaited";
    EXPECT_FALSE(s.report({.ssrc = first, .ntp_seconds = 100}));
    EXPECT_FALSE(s.hear(first, 1000 + 2 * rtp::Sender::kSilenceMs));
    EXPECT_TRUE(s.report({.ssrc = other, .ntp_seconds = 7}));
    EXPECT_EQ(s.time_of(0, 90000), 7.0);
}

// RTP into a control opened on an SDP, with the payload stand-in after the RTP parser.
class RtpStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        use({payload_capabilities});
        port = vemo_test::free_udp_port_pair();
        control = make_control();
        const std::string sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=video " + std::to_string(port) +
                                " RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n";
        ASSERT_EQ(mibu_mhcontrol_open_sdpstring(control.get(), sdp.c_str()), 0);
    }
    void TearDown() override {
        control.reset();
        reset();
    }
    // Sends packets of `f`, the sequence number one up each time, until the stand-in has one
    // of them: that one.
    Got deliver(Rtp f) {
        const uint16_t first = f.sequence;
        std::optional<Got> got;
        EXPECT_TRUE(eventually([&] {
            ++f.sequence;
            vemo_test::send_udp(port, f.bytes());
            for (const Got &g : log().of('P'))
                if (!got && g.rtp.sequence > first && g.rtp.sequence <= f.sequence)
                    got = g;
            return got.has_value();
        }));
        return got.value_or(Got{});
    }

    uint16_t port = 0;
    Control control;
};

TEST_F(RtpStreamTest, NothingBeforeTheSendersReportThenEveryPacketTimedByIt) {
    const uint32_t ssrc = 0x5EED;
    vemo_test::send_udp(port, Rtp().seq(1).from(ssrc).bytes());
    ASSERT_TRUE(eventually([&] { return stats(control.get()).stages == 4; }))
        << "SDP; RTP receiver, RTP parser and the RTCP receiver the first packet asked for";
    EXPECT_EQ(log().count('P'), 0u) << "no report yet";
    vemo_test::send_udp(port + 1, sender_report(0xF0F0, 100, 0, 0)); // another sender's
    vemo_test::send_udp(port + 1, sender_report(ssrc, 3900000000u, 0, 90000));
    const Got first = deliver(Rtp().seq(10).at(180000).from(ssrc));
    EXPECT_EQ(first.type, MH_TYPE_H264) << "payload type 96 as the SDP's H264";
    EXPECT_EQ(first.payload, (std::vector<uint8_t>{0xAB, 0xCD}));
    EXPECT_DOUBLE_EQ(first.pts, 3900000000.0 + 1.0);

    // A payload type nobody takes, an application-defined report on either port and another
    // sender's packets are dropped; play goes on.
    vemo_test::send_udp(port, Rtp().type(0).seq(200).from(ssrc).bytes());
    vemo_test::send_udp(port, rtcp_app(ssrc));
    vemo_test::send_udp(port + 1, rtcp_app(ssrc));
    vemo_test::send_udp(port, Rtp().seq(201).from(0xBAD).bytes());
    const Got later = deliver(Rtp().seq(300).at(270000).from(ssrc));
    EXPECT_GT(later.rtp.sequence, 300);
    EXPECT_EQ(stats(control.get()).no_consumer, 1u);
    for (const Got &g : log().of('P'))
        EXPECT_EQ(g.rtp.ssrc, ssrc);

    // A report just before the wrap times packets after it.
    vemo_test::send_udp(port + 1, sender_report(ssrc, 3900000010u, 0, 0xFFFFFF00));
    uint16_t after = 400; // each round looks at packets sent after those of the round before
    ASSERT_TRUE(eventually([&] {
        const Got g = deliver(Rtp().seq(after).at(0x100).from(ssrc));
        after = g.rtp.sequence;
        return std::fabs(g.pts - (3900000010.0 + 512.0 / 90000)) < 1e-9;
    }));
}

} // namespace
} // namespace rtp_test
