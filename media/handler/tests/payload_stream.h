// A control opened on a one-medium session description on loopback, with the stand-in sinks
// after the real payload plug-ins: RTP packets sent to it come out as what the plug-in made of
// them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagrams.h"
#include "fakes.h"
#include "paltic/mhcontrol.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"

namespace paltic_test {

class PayloadStream : public ::testing::Test {
protected:
    static constexpr uint32_t kSsrc = 0x5EED;
    static constexpr uint32_t kNtpSeconds = 3900000000u;

    void SetUp() override {
        reset();
        use({es_sink_capabilities, sink_capabilities});
        port = vemo_test::free_udp_port_pair();
    }
    void TearDown() override {
        control.reset();
        reset();
    }

    // Opens the medium "<kind> <port> RTP/AVP <payload type>" with the given attribute lines.
    ::testing::AssertionResult open(const std::string &kind, int payload_type, const std::string &attributes) {
        control = make_control();
        const std::string sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=" + kind + " " + std::to_string(port) + " RTP/AVP " +
                                std::to_string(payload_type) + "\r\n" + attributes;
        if (mibu_mhcontrol_open_sdpstring(control.get(), sdp.c_str()) != 0)
            return ::testing::AssertionFailure() << "not opened";
        return ::testing::AssertionSuccess();
    }

    // Sends `probe` until the payload plug-in exists: the RTP parser then has the sender's
    // report, and every packet sent after that reaches the plug-in. The probe's timestamp is 0,
    // which the report sets at kNtpSeconds.
    ::testing::AssertionResult start(Rtp probe) {
        probe.from(kSsrc).at(0);
        const bool rtcp = vemo_test::eventually([&] {
            vemo_test::send_udp(port, probe.seq(sequence++).bytes());
            return stats(control.get()).stages >= 4;
        });
        if (!rtcp)
            return ::testing::AssertionFailure() << "no RTCP receiver";
        const bool plugin = vemo_test::eventually([&] {
            vemo_test::send_udp(port + 1, sender_report(kSsrc, kNtpSeconds, 0, 0));
            vemo_test::send_udp(port, probe.seq(sequence++).bytes());
            return stats(control.get()).stages >= 5;
        });
        if (!plugin)
            return ::testing::AssertionFailure() << "no payload plug-in";
        return ::testing::AssertionSuccess();
    }

    // Sends a packet of the stream's sender, the next sequence number unless it has one.
    void send(Rtp packet, bool own_sequence = false) {
        packet.from(kSsrc);
        if (!own_sequence)
            packet.seq(sequence++);
        vemo_test::send_udp(port, packet.bytes());
    }

    // What the sink `plugin` got, once it holds `count` buffers.
    std::vector<Got> got(size_t count, int32_t plugin = 'U') {
        std::vector<Got> out;
        EXPECT_TRUE(vemo_test::eventually([&] {
            out = log().of(plugin);
            return out.size() >= count;
        })) << "got "
            << out.size() << " of " << count;
        return out;
    }

    uint16_t port = 0;
    uint16_t sequence = 1;
    Control control;
};

} // namespace paltic_test
