// A real RTP sender: the ffmpeg program streams a 20-second H.264 file in real time through the
// loopback relay into a control opened on the session description the program writes. The two
// cases run as tests of their own, so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes.h"
#include "paltic/mhcontrol.h"
#include "ts_kit/process.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"
#include "vemo_test/temp_dir.h"

namespace {

using namespace paltic_test;
using namespace std::chrono_literals;
using vemo_test::eventually;

constexpr double kNtpEpoch = 2208988800.0; // 1900 to 1970, seconds

uint16_t sequence_of(const std::vector<uint8_t> &rtp) { return static_cast<uint16_t>(rtp[2] << 8 | rtp[3]); }

std::string read_text(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PeerCase {
    const char *name;
    vemo_test::RelayFaults faults;
};

void PrintTo(const PeerCase &c, std::ostream *os) { *os << c.name; }

class RealPeer : public vemo_test::TempDirTest, public ::testing::WithParamInterface<PeerCase> {
protected:
    void SetUp() override {
        reset();
        use({payload_capabilities});
    }
    void TearDown() override { reset(); }
};

TEST_P(RealPeer, EveryPacketAfterTheFirstReportArrivesTimedByTheSender) {
    const std::string fixture = dir.file("h264.mp4");
    ts_kit::run_program({PALTIC_FFMPEG, "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=size=320x240:rate=25", "-t", "20", "-c:v", "libx264", "-preset", "ultrafast", "-g",
                         "25", "-pix_fmt", "yuv420p", fixture});
    const uint16_t port = vemo_test::free_udp_port_pair();
    vemo_test::RtpRelay relay(port, GetParam().faults);
    const std::string sdp_file = dir.file("stream.sdp");
    std::thread sender([&] {
        ts_kit::run_program({PALTIC_FFMPEG, "-hide_banner", "-loglevel", "error", "-re", "-i", fixture, "-c", "copy",
                             "-f", "rtp", "-sdp_file", sdp_file, "rtp://127.0.0.1:" + std::to_string(relay.port())});
    });
    std::string sdp;
    ASSERT_TRUE(eventually([&] {
        sdp = read_text(sdp_file);
        return sdp.find("a=rtpmap") != std::string::npos;
    }));
    // The program names the relay's port; the control listens where the relay sends on.
    const std::string relay_port = " " + std::to_string(relay.port()) + " ";
    sdp.replace(sdp.find(relay_port), relay_port.size(), " " + std::to_string(port) + " ");
    Control c = make_control();
    ASSERT_EQ(mibu_mhcontrol_open_sdpstring(c.get(), sdp.c_str()), 0);
    sender.join();
    std::vector<uint16_t> sent;
    for (const auto &d : relay.sent())
        if (d.channel == vemo_test::kRtp)
            sent.push_back(sequence_of(d.bytes));
    std::vector<Got> got;
    ASSERT_TRUE(eventually([&] {
        got = log().of('P');
        return !got.empty() &&
               got.size() >= sent.size() - (std::find(sent.begin(), sent.end(), got[0].rtp.sequence) - sent.begin());
    })) << "the stand-in got "
        << got.size() << " of the " << sent.size() << " packets sent on";

    // From the first packet the stand-in got on, every one the relay sent on, in its order.
    const auto first = std::find(sent.begin(), sent.end(), got[0].rtp.sequence);
    ASSERT_NE(first, sent.end());
    std::vector<uint16_t> expected(first, sent.end()), delivered;
    for (const Got &g : got)
        delivered.push_back(g.rtp.sequence);
    EXPECT_EQ(delivered, expected);
    for (const Got &g : got)
        EXPECT_EQ(g.type, MH_TYPE_H264);

    // Timed by the sender's reports: the times follow the RTP timestamps, and lie at the
    // sender's clock, which is ours.
    const Got &g0 = got.front();
    const double receipt_ntp =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + kNtpEpoch -
        std::chrono::duration<double>(std::chrono::steady_clock::now() - g0.when).count();
    EXPECT_NEAR(g0.pts, receipt_ntp, 1.0);
    double worst = 0;
    for (const Got &g : got) {
        const double by_timestamp = static_cast<int32_t>(g.rtp.timestamp - g0.rtp.timestamp) / 90000.0;
        worst = std::max(worst, std::fabs((g.pts - g0.pts) - by_timestamp));
    }
    EXPECT_LT(worst, 0.05) << "seconds between a packet's time and its timestamp's";

    // The program sends its first report with its first packet, before the RTCP port opens on
    // that packet: media start with the next report.
    const auto received = relay.received();
    const auto start =
        std::find_if(received.begin(), received.end(), [](auto &d) { return d.channel == vemo_test::kRtp; });
    ASSERT_NE(start, received.end());
    const double media_start = std::chrono::duration<double>(g0.when - start->when).count();
    RecordProperty("media_start_ms", static_cast<int>(media_start * 1000));
    std::printf("media start %.2f s after the first packet; %zu of %zu packets sent on delivered\n", media_start,
                got.size(), sent.size());
    EXPECT_GT(media_start, 3.0);
    EXPECT_LT(media_start, 8.0);
}

INSTANTIATE_TEST_SUITE_P(Ffmpeg, RealPeer,
                         ::testing::Values(PeerCase{"Clean", {}},
                                           PeerCase{"LossReorderingDuplication", {0.05, 0.05, 0.02, 47}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
