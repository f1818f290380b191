// Seeds for the media handler's fuzz targets, recorded from the ffmpeg program: the RTP and
// RTCP datagrams it sends for H.264 with AAC, AAC in LATM and MPEG-2 video, caught by the
// loopback relay, and the session descriptions it writes for them; or the payloads of those
// datagrams in the forms of the payload targets (records.h).
//   paltic_fuzz_seeds <ffmpeg> <folder> datagrams|sdp|h264|mpeg4|latm|mpeg2|isma
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "records.h"
#include "ts_kit/process.h"
#include "vemo_test/rtp_relay.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    const char *name;
    std::vector<std::vector<std::string>> outputs; // each an RTP output's options
};

using Bytes = std::vector<uint8_t>;

void write(const fs::path &path, const Bytes &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The payloads of the RTP datagrams a relay sent on (the program sends no CSRCs or extensions).
std::vector<Bytes> payloads(const vemo_test::RtpRelay &relay) {
    std::vector<Bytes> out;
    for (const auto &d : relay.sent())
        if (d.channel == vemo_test::kRtp && d.bytes.size() > 12 && (d.bytes[0] & 0x1F) == 0)
            out.emplace_back(d.bytes.begin() + 12, d.bytes.end());
    return out;
}

// Seeds of the payload target `kind` from the run `run`, whose outputs went through `relays`.
void payload_seeds(const std::string &kind, const std::string &run,
                   const std::vector<std::unique_ptr<vemo_test::RtpRelay>> &relays, const fs::path &sdp,
                   const fs::path &folder) {
    const auto seed = [&](size_t n, const Bytes &bytes) { write(folder / (run + "-" + std::to_string(n)), bytes); };
    if (kind == "h264" && run == "h264-aac") {
        // Windows of 24 packets in a row, overlapping, every fourth with one lost.
        const std::vector<Bytes> all = payloads(*relays[0]);
        for (size_t start = 0, n = 0; start + 24 <= all.size(); start += 6, ++n) {
            Bytes records;
            for (size_t i = start; i < start + 24; ++i)
                if (!(n % 4 == 3 && i == start + 5))
                    paltic_fuzz::append_record(records, i == start + 6 && n % 4 == 3 ? 2 : 1, all[i]);
            seed(n, records);
        }
    } else if (kind == "mpeg4" && run == "h264-aac") {
        // AAC-hbr: sizeLength 13, indexLength 3, indexDeltaLength 3.
        size_t n = 0;
        for (const Bytes &p : payloads(*relays[1])) {
            Bytes input = {13, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0};
            input.insert(input.end(), p.begin(), p.end());
            seed(n++, input);
        }
    } else if (kind == "latm" && run == "latm") {
        size_t n = 0;
        for (const Bytes &p : payloads(*relays[0])) {
            Bytes input = {0};
            input.insert(input.end(), p.begin(), p.end());
            seed(n++, input);
        }
    } else if (kind == "mpeg2" && run == "mpeg2-video") {
        size_t n = 0;
        for (const Bytes &p : payloads(*relays[0])) {
            Bytes input = {1};
            input.insert(input.end(), p.begin(), p.end());
            seed(n++, input);
        }
    } else if (kind == "isma") {
        // Each fmtp value of the description, and protected AAC headers made of the payloads.
        std::ifstream in(sdp);
        size_t n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("a=fmtp:", 0) == 0) {
                Bytes input = {0};
                input.insert(input.end(), line.begin() + 7, line.end());
                seed(n++, input);
            }
        if (run == "h264-aac")
            for (const Bytes &p : payloads(*relays[1])) {
                Bytes input = {0x80, 0x0C};
                input.insert(input.end(), p.begin(), p.end());
                seed(n++, input);
            }
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <ffmpeg> <folder> datagrams|sdp|h264|mpeg4|latm|mpeg2|isma\n", argv[0]);
        return 2;
    }
    const std::string ffmpeg = argv[1];
    const fs::path folder = argv[2];
    const std::string kind = argv[3];
    const bool datagrams = kind == "datagrams";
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
                for (size_t i = 0; i < relays.size(); ++i)
                    relays[i]->save(folder, std::string(run.name) + "-" + std::to_string(i) + "-");
            } else if (kind != "sdp") {
                payload_seeds(kind, run.name, relays, sdp, folder);
            }
            if (kind != "sdp")
                fs::remove(sdp);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
