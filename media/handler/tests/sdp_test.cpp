// Session descriptions: what the SDP parser asks for, and SDP opens through a control.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "datagrams.h"
#include "fakes.h"
#include "paltic/mhcontrol.h"
#include "sdp_plan.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"
#include "vemo_test/temp_dir.h"

namespace sdp_test {
namespace {

using namespace paltic_test;
using paltic::sdp::Plan;
using vemo_test::eventually;

// One requested stream: "<kind> <address> <port> <type> <clock>".
std::string describe(const paltic::sdp::Medium &m) {
    return std::string(m.kind == MIBU_SDP_AUDIO ? "audio " : "video ") + m.address + " " + m.port + " " +
           std::to_string(m.type) + " " + std::to_string(m.clock_rate);
}

struct PlanCase {
    const char *name;
    std::string sdp;
    std::vector<std::string> media; // as describe() gives them; empty: nothing to receive
    std::string audio_fmtp, video_fmtp;
    bool audio_only, video_only;
};

void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

// The session descriptions the ffmpeg program writes with "-f rtp ... -sdp_file".
const char kFfmpegH264Aac[] =
    "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=No Name\nt=0 0\na=tool:libavformat LIBAVFORMAT_VERSION\n"
    "m=video 40000 RTP/AVP 96\nc=IN IP4 127.0.0.1\nb=AS:57\na=rtpmap:96 H264/90000\n"
    "a=fmtp:96 packetization-mode=1; sprop-parameter-sets=Z/QADZGbKCg/YCIAAAMAAgAAAwBkHihTLA==,aOvjxEhE; "
    "profile-level-id=F4000D\n"
    "m=audio 40002 RTP/AVP 97\nc=IN IP4 127.0.0.1\nb=AS:69\na=rtpmap:97 MPEG4-GENERIC/48000/1\n"
    "a=fmtp:97 profile-level-id=1;mode=AAC-hbr;sizelength=13;indexlength=3;indexdeltalength=3; config=118856E500\n";
const char kFfmpegLatm[] =
    "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=No Name\nc=IN IP4 127.0.0.1\nt=0 0\n"
    "a=tool:libavformat LIBAVFORMAT_VERSION\nm=audio 40004 RTP/AVP 97\nb=AS:69\n"
    "a=rtpmap:97 MP4A-LATM/48000/1\na=fmtp:97 profile-level-id=41;cpresent=0;config=400023103fc0\n";
const char kFfmpegMpeg2Video[] = "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=No Name\nc=IN IP4 127.0.0.1\nt=0 0\n"
                                 "a=tool:libavformat LIBAVFORMAT_VERSION\nm=video 40006 RTP/AVP 32\nb=AS:200\n";

// A medium of `kind` on port 5000 with an rtpmap and an fmtp.
std::string medium(const std::string &kind, const std::string &encoding, const std::string &fmtp = "") {
    return "m=" + kind + " 5000 RTP/AVP 96\r\na=rtpmap:96 " + encoding + "/90000\r\n" +
           (fmtp.empty() ? "" : "a=fmtp:96 " + fmtp + "\r\n");
}
const std::string kSession = "v=0\r\nc=IN IP4 10.1.2.3/64\r\n";
const std::string kProtected = kSession + "a=stkmstream:0 key-stream-id\r\n";

const PlanCase kPlans[] = {
    {"FfmpegH264WithAac",
     kFfmpegH264Aac,
     {"audio 127.0.0.1 40002 4147 48000", "video 127.0.0.1 40000 4132 90000"},
     "97 profile-level-id=1;mode=AAC-hbr;sizelength=13;indexlength=3;indexdeltalength=3; config=118856E500",
     "96 packetization-mode=1; sprop-parameter-sets=Z/QADZGbKCg/YCIAAAMAAgAAAwBkHihTLA==,aOvjxEhE; "
     "profile-level-id=F4000D",
     false,
     false},
    {"FfmpegLatm",
     kFfmpegLatm,
     {"audio 127.0.0.1 40004 4149 48000"},
     "97 profile-level-id=41;cpresent=0;config=400023103fc0",
     "",
     true,
     false},
    {"FfmpegMpeg2VideoWithoutRtpmap", kFfmpegMpeg2Video, {"video 127.0.0.1 40006 4145 90000"}, "", "", false, true},
    {"StaticMpegAudioWithoutRtpmap",
     kSession + "m=audio 5000 RTP/AVP 14\r\n",
     {"audio 10.1.2.3 5000 4146 90000"},
     "",
     "",
     true,
     false},
    {"StaticTransportStreamWithoutRtpmap",
     kSession + "m=video 5000 RTP/AVP 33\r\n",
     {"video 10.1.2.3 5000 4144 90000"},
     "",
     "",
     false,
     true},
    {"ProtectedSessionH264",
     kProtected + medium("video", "H264"),
     {"video 10.1.2.3 5000 4388 90000"},
     "",
     "",
     false,
     true},
    {"EncryptedAudioModeAtTheEndOfTheLine",
     kSession + medium("audio", "enc-mpeg4-generic", "config=1190;mode=AAC-hbr"),
     {"audio 10.1.2.3 5000 4403 90000"},
     "96 config=1190;mode=AAC-hbr",
     "",
     true,
     false},
    {"EncryptedVideoMode",
     kSession + medium("video", "enc-mpeg4-generic", "mode=avc-video; ISMACrypIVLength=4"),
     {"video 10.1.2.3 5000 4404 90000"},
     "",
     "96 mode=avc-video; ISMACrypIVLength=4",
     false,
     true},
    {"EncryptedModeDecidesOverTheMedium",
     kSession + medium("video", "enc-mpeg4-generic", "mode=CELP-cbr"),
     {"video 10.1.2.3 5000 4403 90000"},
     "",
     "96 mode=CELP-cbr",
     false,
     true},
    {"EncryptedUnknownModeFollowsTheMedium",
     kSession + medium("audio", "enc-mpeg4-generic", "mode=generic") + medium("video", "enc-mpeg4-generic"),
     {"audio 10.1.2.3 5000 4403 90000", "video 10.1.2.3 5000 4404 90000"},
     "96 mode=generic",
     "",
     false,
     false},
    {"PacketizationModeIsNotTheMode",
     kSession + medium("audio", "enc-mpeg4-generic", "packetization-mode=avc-video;mode=AAC-lbr"),
     {"audio 10.1.2.3 5000 4403 90000"},
     "96 packetization-mode=avc-video;mode=AAC-lbr",
     "",
     true,
     false},
    {"Mpeg4GenericVideo",
     kSession + medium("video", "mpeg4-generic"),
     {"video 10.1.2.3 5000 4148 90000"},
     "",
     "",
     false,
     true},
    {"EncodingNamesIgnoreCase",
     kSession + medium("video", "h264") + medium("audio", "mp4a-latm"),
     {"audio 10.1.2.3 5000 4149 90000", "video 10.1.2.3 5000 4132 90000"},
     "",
     "",
     false,
     false},
    {"UnknownEncodingIsStillAsked",
     kSession + medium("video", "VP8"),
     {"video 10.1.2.3 5000 61440 90000"},
     "",
     "",
     false,
     true},
    {"DynamicTypeWithoutRtpmap", kSession + "m=video 5000 RTP/AVP 96\r\n", {}, "", "", false, false},
    {"NoAddress", "v=0\r\n" + medium("video", "H264"), {}, "", "", false, false},
    {"DisabledMedium", kSession + "m=audio 0 RTP/AVP 14\r\n", {}, "", "", false, false},
    {"NoMedia", kSession + "s=nothing\r\n", {}, "", "", false, false},
};

class SdpPlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(SdpPlanTable, AsksForAStreamPerMedium) {
    const PlanCase &c = GetParam();
    mibu_sdp_t *doc = nullptr;
    ASSERT_EQ(mibu_sdp_load_text(&doc, c.sdp.data(), c.sdp.size()), MIBU_OK);
    Plan plan;
    EXPECT_EQ(paltic::sdp::plan(doc, plan), c.media.empty() ? 1 : 0);
    mibu_sdp_release(doc);
    std::vector<std::string> media;
    for (const auto &m : plan.media)
        media.push_back(describe(m));
    EXPECT_EQ(media, c.media);
    if (c.media.empty())
        return;
    EXPECT_EQ(plan.audio_fmtp, c.audio_fmtp);
    EXPECT_EQ(plan.video_fmtp, c.video_fmtp);
    EXPECT_EQ(plan.audio_only, c.audio_only);
    EXPECT_EQ(plan.video_only, c.video_only);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, SdpPlanTable, ::testing::ValuesIn(kPlans),
                         [](const auto &info) { return std::string(info.param.name); });

class SdpOpenTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        reset();
        use({payload_capabilities});
    }
    void TearDown() override { reset(); }
};

TEST_F(SdpOpenTest, AnAudioOnlyFileOpensItsStreamWithTheSdpsTypeClockAndFlags) {
    const uint16_t port = vemo_test::free_udp_port_pair();
    const std::string sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=audio " + std::to_string(port) +
                            " RTP/AVP 97\r\na=rtpmap:97 MP4A-LATM/48000/2\r\na=fmtp:97 config=400023103fc0\r\n";
    vemo_test::write_file(dir.path() / "latm.sdp", sdp);
    Control c = make_control();
    ASSERT_EQ(mibu_mhcontrol_open_sdpfile(c.get(), dir.file("latm.sdp").c_str()), 0);
    EXPECT_EQ(stats(c.get()).streams, 2u) << "the SDP's and its audio stream";
    const uint32_t ssrc = 77;
    vemo_test::send_udp(port, Rtp().type(97).from(ssrc).bytes());
    ASSERT_TRUE(eventually([&] { return stats(c.get()).stages == 4; }));
    vemo_test::send_udp(port + 1, sender_report(ssrc, 1000, 0, 0));
    uint16_t seq = 1;
    ASSERT_TRUE(eventually([&] {
        vemo_test::send_udp(port, Rtp().type(97).seq(++seq).at(48000).from(ssrc).bytes());
        return log().count('P') > 0;
    }));
    const Got got = log().of('P').front();
    EXPECT_EQ(got.type, MH_TYPE_LATM);
    EXPECT_DOUBLE_EQ(got.pts, 1001.0) << "48000 ticks of the SDP's 48 kHz clock";
    std::lock_guard lock(log().mutex);
    EXPECT_EQ(log().payload_settings.audio_only, 1);
    EXPECT_EQ(log().payload_settings.video_only, 0);
}

// A UDP socket bound to a port of 127.0.0.1; -1 when the port is taken.
int bind_loopback(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

TEST_F(SdpOpenTest, APortInUseFailsTheOpenAndLeavesNothingBound) {
    const uint16_t audio = vemo_test::free_udp_port_pair();
    const uint16_t video = vemo_test::free_udp_port_pair();
    const int taken = bind_loopback(video);
    ASSERT_GE(taken, 0);
    const std::string sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=audio " + std::to_string(audio) +
                            " RTP/AVP 14\r\nm=video " + std::to_string(video) + " RTP/AVP 32\r\n";
    Control c = make_control();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(mibu_mhcontrol_open_sdpstring(c.get(), sdp.c_str()), 1);
        EXPECT_EQ(stats(c.get()).streams, 0u) << "attempt " << attempt << ": no stream left, none piling up";
        EXPECT_EQ(stats(c.get()).stages, 0u);
    }
    const int audio_again = bind_loopback(audio);
    EXPECT_GE(audio_again, 0) << "the audio stream's receiver let its port go";
    if (audio_again >= 0)
        close(audio_again);
    close(taken);
    ASSERT_EQ(mibu_mhcontrol_open_sdpstring(c.get(), sdp.c_str()), 0) << "the same session opens once its port is free";
    EXPECT_EQ(stats(c.get()).streams, 3u) << "the SDP's and one per medium";
}

TEST_F(SdpOpenTest, OverlongAndEmptyDescriptionsFail) {
    Control c = make_control();
    const std::string overlong = kSession + medium("video", "H264") + "a=x:" + std::string(MIBU_SDP_MAX_TEXT, 'y');
    EXPECT_EQ(mibu_mhcontrol_open_sdpstring(c.get(), overlong.c_str()), 1);
    EXPECT_EQ(mibu_mhcontrol_open_sdpstring(c.get(), ""), 1);
    EXPECT_EQ(stats(c.get()).streams, 0u);
}

} // namespace
} // namespace sdp_test
