// The RTP receiving path of the media handler next to FFmpeg's. One recording of the ffmpeg
// program's H.264 and AAC packets, caught by the loopback relays, is sent again over loopback
// in every iteration: to a control opened on its session description, whose payload plug-ins
// hand their units to a counting sink, and to libavformat's SDP demuxer, read with
// av_read_frame (nothing decoded). Both get the same datagrams at the same pace. Each benchmark
// reports the CPU time its receiver spent per packet: the process's CPU time less that of the
// thread that sends; and how often per packet a receiving thread went to sleep to wait, which
// is where most of that time goes. BM_Ratios reports FFmpeg's time over ours (above 1: ours is
// faster).
#include <benchmark/benchmark.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "paltic/mhcontrol.h"
#include "ts_kit/process.h"
#include "vemo_test/rtp_relay.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

struct Datagram {
    size_t medium = 0; // 0 video, 1 audio
    int channel = vemo_test::kRtp;
    Bytes bytes;
};

struct Recording {
    fs::path folder;
    std::string sdp; // its media on ports @VIDEO@ and @AUDIO@
    std::vector<Datagram> rtp;
    Bytes reports[2]; // each medium's first sender report
};

std::string read_text(const fs::path &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A port as the session description's media lines write it, between blanks.
std::string blanked(uint16_t port) {
    std::string text(1, ' ');
    text += std::to_string(port);
    text += ' ';
    return text;
}

void replace(std::string &text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no " + from + " in the session description");
    text.replace(at, from.size(), to);
}

// Made once: 20 seconds of 640x480 H.264 at 2 Mbit/s with AAC, sent at four times real time.
const Recording &recording() {
    static const Recording r = [] {
        Recording made;
        made.folder = fs::temp_directory_path() / ("paltic_bench_" + std::to_string(getpid()));
        fs::create_directories(made.folder);
        const std::string file = (made.folder / "av.mp4").string();
        ts_kit::run_program({VEMO_FFMPEG, "-hide_banner", "-loglevel", "error",
                             "-f",        "lavfi",        "-i",        "testsrc=size=640x480:rate=25",
                             "-f",        "lavfi",        "-i",        "sine=frequency=1000:sample_rate=48000",
                             "-t",        "20",           "-c:v",      "libx264",
                             "-preset",   "ultrafast",    "-b:v",      "2M",
                             "-g",        "25",           "-bf",       "0",
                             "-pix_fmt",  "yuv420p",      "-c:a",      "aac",
                             file});
        vemo_test::RtpRelay video(vemo_test::free_udp_port_pair()), audio(vemo_test::free_udp_port_pair());
        const std::string sdp = (made.folder / "av.sdp").string();
        ts_kit::run_program({VEMO_FFMPEG,
                             "-hide_banner",
                             "-loglevel",
                             "error",
                             "-readrate",
                             "4",
                             "-i",
                             file,
                             "-map",
                             "0:v",
                             "-c",
                             "copy",
                             "-f",
                             "rtp",
                             "rtp://127.0.0.1:" + std::to_string(video.port()),
                             "-map",
                             "0:a",
                             "-c",
                             "copy",
                             "-f",
                             "rtp",
                             "rtp://127.0.0.1:" + std::to_string(audio.port()),
                             "-sdp_file",
                             sdp});
        std::this_thread::sleep_for(200ms);
        made.sdp = read_text(sdp);
        replace(made.sdp, blanked(video.port()), " @VIDEO@ ");
        replace(made.sdp, blanked(audio.port()), " @AUDIO@ ");
        std::vector<std::pair<std::chrono::steady_clock::time_point, Datagram>> all;
        size_t medium = 0;
        for (const vemo_test::RtpRelay *relay : {&video, &audio}) {
            for (const auto &d : relay->received()) {
                if (d.channel == vemo_test::kRtcp && d.bytes.size() >= 28 && d.bytes[1] == 200 &&
                    made.reports[medium].empty())
                    made.reports[medium] = d.bytes;
                if (d.channel == vemo_test::kRtp)
                    all.push_back({d.when, {medium, d.channel, d.bytes}});
            }
            ++medium;
        }
        std::stable_sort(all.begin(), all.end(), [](auto &a, auto &b) { return a.first < b.first; });
        for (auto &[when, d] : all)
            made.rtp.push_back(std::move(d));
        if (made.reports[0].empty() || made.reports[1].empty())
            throw std::runtime_error("no sender reports recorded");
        return made;
    }();
    return r;
}

double cpu_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The times a thread of `who` gave up the processor to wait.
long waits(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_nvcsw;
}

// Sends datagrams to a port pair of 127.0.0.1 per medium, a few at a time. Each pass goes on
// from the one before, as one long stream: its sequence numbers and timestamps follow on.
class Sender {
public:
    Sender() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        const Recording &r = recording();
        for (size_t m = 0; m < 2; ++m) {
            uint32_t first = 0, last = 0;
            bool seen = false;
            for (const Datagram &d : r.rtp)
                if (d.medium == m) {
                    last = word(d.bytes, 4);
                    first = seen ? first : last;
                    seen = true;
                    ++packets_[m];
                }
            // One frame's time more than the recording spans: the next pass starts after it.
            span_[m] = last - first + (m == 0 ? 3600 : 1024);
        }
    }
    ~Sender() { close(fd_); }
    void send(uint16_t port, const Bytes &bytes) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    }
    // The recording's first reports (on the first pass), then its RTP datagrams, paced so that
    // no receive buffer fills.
    void pass(const uint16_t (&ports)[2]) {
        const Recording &r = recording();
        if (passes_ == 0)
            for (size_t m = 0; m < 2; ++m)
                send(static_cast<uint16_t>(ports[m] + 1), r.reports[m]);
        size_t n = 0;
        Bytes packet;
        for (const Datagram &d : r.rtp) {
            packet = d.bytes;
            const uint32_t on = static_cast<uint32_t>(passes_);
            const uint16_t sequence = static_cast<uint16_t>((packet[2] << 8 | packet[3]) + on * packets_[d.medium]);
            packet[2] = static_cast<uint8_t>(sequence >> 8);
            packet[3] = static_cast<uint8_t>(sequence);
            put_word(packet, 4, word(packet, 4) + on * span_[d.medium]);
            send(ports[d.medium], packet);
            if (++n % 8 == 0)
                std::this_thread::sleep_for(100us);
        }
        ++passes_;
    }

private:
    static uint32_t word(const Bytes &b, size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    }
    static void put_word(Bytes &b, size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }

    int fd_;
    size_t passes_ = 0;
    uint32_t packets_[2] = {};
    uint32_t span_[2] = {};
};

struct Result {
    double cpu_per_packet = 0;
};
std::map<std::string, Result> &results() {
    static std::map<std::string, Result> r;
    return r;
}

// Runs passes while the state asks; reports CPU time per packet of everything but the sending
// thread.
template <class Count>
void measure(benchmark::State &state, const std::string &name, const uint16_t (&ports)[2], const Count &outputs) {
    Sender sender;
    const size_t packets = recording().rtp.size();
    const auto wait_for = [&](uint64_t target) {
        uint64_t seen = outputs();
        auto still = std::chrono::steady_clock::now();
        while (outputs() < target && std::chrono::steady_clock::now() - still < 300ms) {
            std::this_thread::sleep_for(1ms);
            if (outputs() != seen) {
                seen = outputs();
                still = std::chrono::steady_clock::now();
            }
        }
    };
    // Two passes first, not counted: the first also makes the plug-ins and sends what goes out
    // once (parameter sets, configurations); the second says what a pass hands out.
    sender.pass(ports);
    wait_for(UINT64_MAX);
    uint64_t before = outputs();
    sender.pass(ports);
    wait_for(UINT64_MAX);
    const uint64_t per_pass = outputs() - before;
    double receiving = 0;
    long receiving_waits = 0;
    for (auto _ : state) {
        before = outputs();
        const double process = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID), own = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
        const long process_waits = waits(RUSAGE_SELF), own_waits = waits(RUSAGE_THREAD);
        sender.pass(ports);
        wait_for(before + per_pass);
        receiving += (cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - process) - (cpu_seconds(CLOCK_THREAD_CPUTIME_ID) - own);
        receiving_waits += (waits(RUSAGE_SELF) - process_waits) - (waits(RUSAGE_THREAD) - own_waits);
    }
    const double sent = static_cast<double>(state.iterations() * packets);
    const double per_packet = receiving / sent;
    results()[name].cpu_per_packet = per_packet;
    state.counters["cpu_us_per_packet"] = per_packet * 1e6;
    state.counters["waits_per_packet"] = static_cast<double>(receiving_waits) / sent;
    state.counters["packets_per_pass"] = static_cast<double>(packets);
    state.counters["outputs_per_pass"] = static_cast<double>(per_pass);
}

// ---- ours: a control with the built-in payload plug-ins and a counting sink ---------------------

std::atomic<uint64_t> g_units{0};

int count_units(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    mediahandler_buffer *b = nullptr;
    while (stage->ops->pop_data(stream, &b, 0) == MIBU_OK) {
        ++g_units;
        mediahandler_buffer_release(b);
    }
    return MIBU_OK;
}

const mediahandler_plugin_ops kSinkOps = {
    .start = nullptr, .stop = nullptr, .close = nullptr, .data_pushed = count_units, .add_stream = nullptr};
const int32_t kSinkInputs[] = {MH_TYPE_ES_H264, MH_TYPE_ES_AAC};

int sink_capabilities(mediahandler_capability *out);

int sink_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    mediahandler_initparams *init = mediahandler_new_initparams();
    sink_capabilities(&init->capability);
    init->ops = &kSinkOps;
    const int rc = mediahandler_create(out, init, params, callbacks);
    mediahandler_delete_initparams(init);
    return rc;
}

int sink_capabilities(mediahandler_capability *out) {
    *out = {.category = MH_CATEGORY_DECODER_INPUT,
            .inputs = kSinkInputs,
            .input_count = 2,
            .outputs = nullptr,
            .output_count = 0,
            .single_instance = 1,
            .init = sink_init};
    return 0;
}

uint16_t free_pair() { return vemo_test::free_udp_port_pair(); }

std::string sdp_on(const uint16_t (&ports)[2]) {
    std::string sdp = recording().sdp;
    replace(sdp, "@VIDEO@", std::to_string(ports[0]));
    replace(sdp, "@AUDIO@", std::to_string(ports[1]));
    return sdp;
}

void BM_Paltic(benchmark::State &state) {
    mibu_mhcontrol_register_plugin(sink_capabilities);
    const uint16_t ports[2] = {free_pair(), free_pair()};
    mibu_mhcontrol *control = nullptr;
    mibu_mhcontrol_create(&control);
    if (mibu_mhcontrol_open_sdpstring(control, sdp_on(ports).c_str()) != 0) {
        state.SkipWithError("the control did not open the session description");
        return;
    }
    // The first packets ask for the RTCP ports, which must listen before the reports come.
    const Sender sender;
    for (int i = 0; i < 500; ++i) {
        mibu_mh_stats s{};
        mibu_mhcontrol_get_stats(control, &s);
        if (s.stages >= 7)
            break;
        sender.send(ports[0], recording().rtp.front().bytes);
        for (const Datagram &d : recording().rtp)
            if (d.medium == 1) {
                sender.send(ports[1], d.bytes);
                break;
            }
        std::this_thread::sleep_for(2ms);
    }
    measure(state, "paltic", ports, [] { return g_units.load(); });
    mibu_mhcontrol_delete(control);
    mibu_mhcontrol_unregister_plugin(sink_capabilities);
}

// ---- FFmpeg: the SDP demuxer -------------------------------------------------------------------

void BM_Ffmpeg(benchmark::State &state) {
    av_log_set_level(AV_LOG_QUIET);
    const uint16_t ports[2] = {free_pair(), free_pair()};
    const fs::path sdp = recording().folder / "ffmpeg.sdp";
    std::ofstream(sdp) << sdp_on(ports);
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file,udp,rtp", 0);
    // Packets go out as they come, as ours do: nothing held back to reorder.
    av_dict_set(&options, "reorder_queue_size", "0", 0);
    AVFormatContext *format = nullptr;
    const int opened = avformat_open_input(&format, sdp.c_str(), av_find_input_format("sdp"), &options);
    av_dict_free(&options);
    if (opened < 0) {
        state.SkipWithError("libavformat did not open the session description");
        return;
    }
    std::atomic<uint64_t> packets{0};
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        AVPacket *packet = av_packet_alloc();
        while (!stop) {
            if (av_read_frame(format, packet) >= 0) {
                ++packets;
                av_packet_unref(packet);
            }
        }
        av_packet_free(&packet);
    });
    measure(state, "ffmpeg", ports, [&] { return packets.load(); });
    stop = true;
    // A datagram ends the reader's wait.
    const Sender sender;
    for (int i = 0; i < 10 && reader.joinable(); ++i) {
        sender.send(ports[0], recording().rtp.front().bytes);
        std::this_thread::sleep_for(20ms);
    }
    reader.join();
    avformat_close_input(&format);
}

void BM_Ratios(benchmark::State &state) {
    for (auto _ : state) {
    }
    const double ours = results()["paltic"].cpu_per_packet, theirs = results()["ffmpeg"].cpu_per_packet;
    if (ours > 0 && theirs > 0)
        state.counters["ffmpeg_over_paltic"] = theirs / ours;
    state.counters["paltic_cpu_us_per_packet"] = ours * 1e6;
    state.counters["ffmpeg_cpu_us_per_packet"] = theirs * 1e6;
    std::error_code ec;
    fs::remove_all(recording().folder, ec);
}

BENCHMARK(BM_Paltic)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ffmpeg)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Iterations(1);

} // namespace
