// The decoder-session inputs under media-handler controls: a media file through the
// transport-stream input, RTP payloads through the elementary-stream input, one session per
// control, and controls deleted while they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "datagrams.h"
#include "fakes.h"
#include "garvo/umc_session.h"
#include "garvo_fixture.h"
#include "paltic/mhcontrol.h"
#include "vemo/vemo_surface.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"
#include "vemo_test/temp_dir.h"
#include "voska_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace paltic_test;
using namespace std::chrono_literals;
using garvo_test::only_pids;
using garvo_test::read_file;
using vemo_test::eventually;
using voska_test::load_module;
using voska_test::Surface;

struct Statuses {
    std::mutex mutex;
    std::vector<std::pair<int32_t, void *>> seen;
    static void callback(int32_t status, void *context) {
        auto *self = *static_cast<Statuses **>(context);
        std::lock_guard lock(self->mutex);
        self->seen.push_back({status, context});
    }
};

// The pictures of a PID: PES packets that begin in it.
size_t pictures(const std::vector<uint8_t> &ts, uint16_t pid) {
    size_t n = 0;
    for (size_t at = 0; at + 188 <= ts.size(); at += 188)
        n += garvo_test::pid_of(&ts[at]) == pid && (ts[at + 1] & 0x40) ? 1 : 0;
    return n;
}

class VoskaTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        load_module();
        reset();
        umc_audio_set_output("null");
    }
    void TearDown() override { reset(); }

    // Service "Vemo One" of the 474 MHz fixture alone, as a file.
    std::string one_service_file(const std::string &name) {
        service = only_pids(read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts"), {0, 0x100, 0x101, 0x102});
        vemo_test::write_file(dir.path() / name, service);
        return dir.file(name);
    }
    void show_on(mibu_mhcontrol *c, Surface &surface) {
        const mibu_mh_output output{surface.handle(), 0, 0, 0, 0, Statuses::callback, &statuses_context};
        ASSERT_EQ(mibu_mhcontrol_set_output(c, &output), 0);
    }

    std::vector<uint8_t> service;
    Statuses statuses;
    Statuses *statuses_context = &statuses;
};

TEST_F(VoskaTest, AMediaFileDecodesEveryPictureAndGoesOnPastItsEnd) {
    const std::string path = one_service_file("one.ts");
    const size_t per_pass = pictures(service, 0x101);
    ASSERT_GT(per_pass, 100u);
    Surface surface(2ms); // slower than the reader
    Control c = make_control();
    show_on(c.get(), surface);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 0);
    // The session's queue holds some three passes of this file: more than that must go through.
    constexpr size_t kPasses = 6;
    ASSERT_TRUE(eventually([&] { return surface.frames() >= (kPasses + 1) * per_pass; }, 60s));
    // Pass by pass (the times start again with each): every picture, 40 ms apart. The reader
    // goes faster than the pictures are shown: only waiting for room keeps them all.
    std::vector<std::vector<int64_t>> passes(1);
    for (const int64_t p : surface.positions()) {
        if (!passes.back().empty() && p < passes.back().back())
            passes.emplace_back();
        passes.back().push_back(p);
    }
    ASSERT_GT(passes.size(), kPasses);
    for (size_t pass = 0; pass < kPasses; ++pass) {
        EXPECT_EQ(passes[pass].size(), per_pass) << "pass " << pass;
        for (size_t i = 1; i < passes[pass].size(); ++i)
            ASSERT_EQ(passes[pass][i] - passes[pass][i - 1], 40) << "pass " << pass << ", picture " << i;
    }
    std::lock_guard lock(statuses.mutex);
    ASSERT_FALSE(statuses.seen.empty());
    EXPECT_EQ(statuses.seen.front(),
              std::make_pair(int32_t{UMC_STATUS_PLAYING}, static_cast<void *>(&statuses_context)))
        << "the status comes with the context given to the control";
}

TEST_F(VoskaTest, TwoControlsHaveASessionEach) {
    const std::string path = one_service_file("one.ts");
    Surface first, second;
    Control a = make_control(), b = make_control();
    show_on(a.get(), first);
    show_on(b.get(), second);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(a.get(), path.c_str()), 0);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(b.get(), path.c_str()), 0);
    EXPECT_TRUE(eventually([&] { return first.frames() > 50 && second.frames() > 50; }));
}

TEST_F(VoskaTest, TheDisplaySizeReachesTheSession) {
    const std::string path = one_service_file("one.ts");
    Surface surface;
    Control c = make_control();
    show_on(c.get(), surface);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 0);
    ASSERT_TRUE(eventually([&] { return surface.frames() > 0; }));
    EXPECT_EQ(surface.size(), std::make_pair(320, 240)) << "the picture's own size";
    ASSERT_EQ(mibu_mhcontrol_size_set(c.get(), 160, 120), 0);
    EXPECT_TRUE(eventually([&] { return surface.size() == std::make_pair(160, 120); }));
}

// The H.264 video and the AAC audio of the 482 MHz fixture as RTP streams of one session
// description, whose payloads a stand-in hands on as elementary-stream units.
class RtpSessionTest : public VoskaTest {
protected:
    void SetUp() override {
        VoskaTest::SetUp();
        use({es_payload_capabilities});
        const auto ts = read_file(fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts");
        video = garvo_test::elementary_stream(ts, 0x401);
        audio = garvo_test::elementary_stream(ts, 0x402);
        video_port = vemo_test::free_udp_port_pair();
        audio_port = vemo_test::free_udp_port_pair();
        sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=video " + std::to_string(video_port) +
              " RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\nm=audio " + std::to_string(audio_port) +
              " RTP/AVP 97\r\na=rtpmap:97 mpeg4-generic/48000/2\r\n";
    }

    // Opens the session and starts the senders' reports once the RTCP ports are there; returns
    // once packets of both media pass. Those before carry nothing, so that nothing is lost.
    void open(mibu_mhcontrol *c) {
        ASSERT_EQ(mibu_mhcontrol_open_sdpstring(c, sdp.c_str()), 0);
        const auto nothing = [&] {
            vemo_test::send_udp(video_port, Rtp().from(kVideo).carrying({}).bytes());
            vemo_test::send_udp(audio_port, Rtp().type(97).from(kAudio).carrying({}).bytes());
        };
        ASSERT_TRUE(eventually([&] {
            nothing();
            return stats(c).stages >= 7;
        })) << "the SDP's stage, and RTP receiver, parser and RTCP receiver of each medium";
        vemo_test::send_udp(video_port + 1, sender_report(kVideo, 1000, 0, 0));
        vemo_test::send_udp(audio_port + 1, sender_report(kAudio, 1000, 0, 0));
        ASSERT_TRUE(eventually([&] {
            nothing();
            const auto passed = log().of('E');
            const auto of = [&](int32_t type) {
                return std::any_of(passed.begin(), passed.end(), [&](const Got &g) { return g.type == type; });
            };
            return of(MH_TYPE_H264) && of(MH_TYPE_MPEG4_AUDIO);
        }));
    }
    // Sends both streams in pieces, each once the receiver has taken all but a few of those sent
    // before: loopback drops what a full socket buffer cannot take, and a slowed receiver must
    // not lose pictures to that. Ends early when `stop` says so.
    void send(const std::function<bool()> &stop = [] { return false; }) {
        constexpr size_t kPiece = 1200;
        constexpr size_t kAhead = 32; // datagrams on their way: far below a socket buffer's room
        const auto received = [] {
            std::lock_guard lock(log().mutex);
            return log().received;
        };
        const size_t before = received();
        size_t sent = 0;
        const size_t pieces = std::max(video.size(), audio.size()) / kPiece + 1;
        for (size_t i = 0; i < pieces && !stop(); ++i) {
            if (!eventually([&] { return stop() || received() - before + kAhead >= sent; }, 60s)) {
                ADD_FAILURE() << "the receiver took " << received() - before << " of " << sent << " datagrams";
                return;
            }
            const auto seq = static_cast<uint16_t>(i + 2);
            sent += (i * kPiece < video.size()) + (i * kPiece < audio.size());
            if (i * kPiece < video.size())
                vemo_test::send_udp(video_port,
                                    Rtp()
                                        .seq(seq)
                                        .at(static_cast<uint32_t>(i * 900))
                                        .from(kVideo)
                                        .carrying({video.begin() + i * kPiece,
                                                   video.begin() + std::min(video.size(), (i + 1) * kPiece)})
                                        .bytes());
            if (i * kPiece < audio.size())
                vemo_test::send_udp(audio_port,
                                    Rtp()
                                        .type(97)
                                        .seq(seq)
                                        .at(static_cast<uint32_t>(i * 480))
                                        .from(kAudio)
                                        .carrying({audio.begin() + i * kPiece,
                                                   audio.begin() + std::min(audio.size(), (i + 1) * kPiece)})
                                        .bytes());
        }
    }

    static constexpr uint32_t kVideo = 0x1D, kAudio = 0xA0;
    std::vector<uint8_t> video, audio;
    uint16_t video_port = 0, audio_port = 0;
    std::string sdp;
};

TEST_F(RtpSessionTest, VideoAndAudioShareOneElementaryStreamInput) {
    Surface surface;
    Control c = make_control();
    show_on(c.get(), surface);
    open(c.get());
    const uint64_t samples = umc_audio_null_samples();
    send();
    EXPECT_TRUE(eventually([&] { return surface.frames() >= 100; }, 60s)) << "H.264 decoded: pushed with code 32";
    EXPECT_TRUE(eventually([&] { return umc_audio_null_samples() - samples >= 48000; }, 60s))
        << "AAC decoded: pushed with code 589824";
    EXPECT_EQ(stats(c.get()).stages, 10u) << "the SDP's; four per medium; one elementary-stream input for both";
}

TEST_F(RtpSessionTest, ControlsDeletedWhilePlaying) {
    for (int round = 0; round < 3; ++round) {
        Surface surface;
        Control c = make_control();
        show_on(c.get(), surface);
        open(c.get());
        const std::string path = one_service_file("one.ts");
        ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 0);
        std::atomic<bool> deleted{false};
        std::thread sender([&] { send([&] { return deleted.load(); }); });
        ASSERT_TRUE(eventually([&] { return surface.frames() >= 10; }));
        c.reset();
        deleted = true;
        sender.join();
    }
}

} // namespace
