// garvo-snapshot run as a person runs it: it writes pictures, and when it writes none it says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "garvo_fixture.h"
#include "ts_kit/process.h"
#include "vemo_test/clock.h"
#include "vemo_test/command.h"
#include "vemo_test/rtp_relay.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

enum class Input {
    Missing,
    Multiplex,
    MultiplexWithoutVideoPackets
};

struct SnapshotCase {
    const char *name;
    Input input;
    const char *video_pid;
    int exit;
    const char *output; // a part of what it prints on stdout and stderr
};

void PrintTo(const SnapshotCase &c, std::ostream *os) { *os << c.name; }

class SnapshotTest : public vemo_test::TempDirTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(SnapshotTest, WritesPicturesOrSaysWhyNot) {
    const SnapshotCase &c = GetParam();
    const fs::path multiplex = fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts";
    fs::path file = dir.path() / "input.ts";
    if (c.input == Input::Multiplex)
        file = multiplex;
    else if (c.input == Input::MultiplexWithoutVideoPackets)
        // The PMT still names the video stream 0x101.
        vemo_test::write_file(file, garvo_test::only_pids(garvo_test::read_file(multiplex), {0, 0x100, 0x102}));
    const fs::path out = dir.path() / "pictures";

    const std::string run = std::string(GARVO_SNAPSHOT) + " '" + file.string() + "' " + c.video_pid + " 0x102 '" +
                            out.string() + "' 1 1 2>&1; echo \"exit $?\"";
    const std::string printed = vemo_test::command_output(run);

    EXPECT_NE(printed.find(c.output), std::string::npos) << printed;
    EXPECT_NE(printed.find("exit " + std::to_string(c.exit) + "\n"), std::string::npos) << printed;
    const bool wrote = fs::exists(out / "picture-0000.png");
    EXPECT_EQ(wrote, c.exit == 0) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SnapshotTest,
    ::testing::Values(SnapshotCase{"VideoPid", Input::Multiplex, "0x101", 0, "1 pictures written to"},
                      SnapshotCase{"FileMissing", Input::Missing, "0x101", 1, "nothing written: there is no file"},
                      SnapshotCase{"NoSuchPid", Input::Multiplex, "0x999", 1,
                                   "has no video stream with PID 0x0999; its video PIDs: 0x0101 0x0201\n"},
                      SnapshotCase{"AudioPidAsVideo", Input::Multiplex, "258", 1,
                                   "has no video stream with PID 0x0102"},
                      SnapshotCase{"NoPictureDecoded", Input::MultiplexWithoutVideoPackets, "0x101", 1,
                                   "nothing written: no picture decoded from PID 0x0101"}),
    [](const auto &info) { return std::string(info.param.name); });

class SnapshotSession : public vemo_test::TempDirTest {
protected:
    std::string run(const fs::path &sdp) {
        return vemo_test::command_output(std::string(GARVO_SNAPSHOT) + " '" + sdp.string() + "' '" +
                                         (dir.path() / "pictures").string() + "' 1 1 2>&1; echo \"exit $?\"");
    }
};

// The ffmpeg program sends an H.264 stream, through a relay, to where the description says.
TEST_F(SnapshotSession, WritesPicturesOfTheStreamsADescriptionNames) {
    const std::string fixture = dir.file("h264.mp4");
    ts_kit::run_program({GARVO_FFMPEG, "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                         "testsrc=size=320x240:rate=25", "-t", "12", "-c:v", "libx264", "-preset", "ultrafast", "-g",
                         "25", "-pix_fmt", "yuv420p", fixture});
    const uint16_t port = vemo_test::free_udp_port_pair();
    vemo_test::RtpRelay relay(port);
    const std::string written = dir.file("sent.sdp");
    std::thread sender([&] {
        ts_kit::run_program({GARVO_FFMPEG, "-hide_banner", "-loglevel", "error", "-re", "-i", fixture, "-c", "copy",
                             "-f", "rtp", "rtp://127.0.0.1:" + std::to_string(relay.port()), "-sdp_file", written});
    });
    ASSERT_TRUE(vemo_test::eventually([&] { return !relay.received().empty(); }));
    std::stringstream text;
    text << std::ifstream(written).rdbuf();
    std::string sdp = text.str();
    const std::string from = " " + std::to_string(relay.port()) + " ";
    ASSERT_NE(sdp.find(from), std::string::npos);
    sdp.replace(sdp.find(from), from.size(), " " + std::to_string(port) + " ");
    vemo_test::write_file(dir.path() / "stream.sdp", sdp);
    const std::string printed = run(dir.path() / "stream.sdp");
    sender.join();
    EXPECT_NE(printed.find("1 pictures written to"), std::string::npos) << printed;
    EXPECT_NE(printed.find("exit 0\n"), std::string::npos) << printed;
    EXPECT_TRUE(fs::exists(dir.path() / "pictures" / "picture-0000.png"));
}

TEST_F(SnapshotSession, SaysWhyItWroteNothing) {
    vemo_test::write_file(dir.path() / "empty.sdp", "v=0\r\ns=nothing\r\n");
    std::string printed = run(dir.path() / "empty.sdp");
    EXPECT_NE(printed.find("nothing written: " + (dir.path() / "empty.sdp").string() +
                           " names no audio or video stream that could be received"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("exit 1\n"), std::string::npos) << printed;
    printed = run(dir.path() / "missing.sdp");
    EXPECT_NE(printed.find("nothing written: there is no file"), std::string::npos) << printed;
}

} // namespace
