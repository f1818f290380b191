// Seeds for the media handler's fuzz targets, recorded from the ffmpeg program: the RTP and
// RTCP datagrams it sends for H.264 with AAC, AAC in LATM and MPEG-2 video, caught by the
// loopback relay, and the session descriptions it writes for them.
//   paltic_fuzz_seeds <ffmpeg> <folder> datagrams|sdp
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ts_kit/process.h"
#include "vemo_test/rtp_relay.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    const char *name;
    std::vector<std::vector<std::string>> outputs; // each an RTP output's options
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <ffmpeg> <folder> datagrams|sdp\n", argv[0]);
        return 2;
    }
    const std::string ffmpeg = argv[1];
    const fs::path folder = argv[2];
    const bool datagrams = std::string(argv[3]) == "datagrams";
    fs::create_directories(folder);
    // Two seconds of each: enough of every kind of packet, with the reports at the start.
    const std::vector<std::string> video = {"-f", "lavfi", "-t", "2", "-i", "testsrc=size=160x120:rate=25"};
    const std::vector<std::string> audio = {"-f", "lavfi", "-t", "2", "-i", "sine=sample_rate=48000"};
    const Run runs[] = {
        {"h264-aac", {{"-map", "0:v", "-c:v", "libx264", "-preset", "ultrafast"}, {"-map", "1:a", "-c:a", "aac"}}},
        {"latm", {{"-map", "1:a", "-c:a", "aac", "-rtpflags", "latm"}}},
        {"mpeg2-video", {{"-map", "0:v", "-c:v", "mpeg2video"}}},
    };
    try {
        for (const Run &run : runs) {
            std::vector<std::unique_ptr<vemo_test::RtpRelay>> relays;
            std::vector<std::string> args = {ffmpeg, "-hide_banner", "-loglevel", "error"};
            args.insert(args.end(), video.begin(), video.end());
            args.insert(args.end(), audio.begin(), audio.end());
            for (const auto &output : run.outputs) {
                relays.push_back(std::make_unique<vemo_test::RtpRelay>(vemo_test::free_udp_port_pair()));
                args.insert(args.end(), output.begin(), output.end());
                args.insert(args.end(), {"-f", "rtp", "rtp://127.0.0.1:" + std::to_string(relays.back()->port())});
            }
            const fs::path sdp = folder / (std::string(run.name) + ".sdp");
            args.insert(args.end(), {"-sdp_file", sdp.string()});
            ts_kit::run_program(args);
            if (datagrams) {
                fs::remove(sdp);
                for (size_t i = 0; i < relays.size(); ++i)
                    relays[i]->save(folder, std::string(run.name) + "-" + std::to_string(i) + "-");
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
