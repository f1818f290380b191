// garvo-snapshot run as a person runs it: it writes pictures, and when it writes none it says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "garvo_fixture.h"
#include "vemo_test/command.h"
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

} // namespace
