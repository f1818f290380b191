// Decoding speed of the fixture streams: a decoder session playing the file as fast as it
// decodes, against the ffmpeg program decoding the same streams into its null output. The
// counter vs_ffmpeg is the program's time over ours (above 1: we are faster). gop_frames is the
// fixture's distance between random-access points, in pictures.
extern "C" {
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "garvo/umc_session.h"

namespace {

struct Fixture {
    const char *file;
    int32_t video, audio;
};

const Fixture kFixtures[] = {{"474000000.ts", 0x101, 0x102}, {"482000000.ts", 0x401, 0x402}};

std::string path_of(const Fixture &f) { return std::string(VEMO_TS_FIXTURE_DIR) + "/" + f.file; }

void on_status(int32_t status, void *context) {
    if (status != UMC_STATUS_PLAYING)
        static_cast<std::atomic<int32_t> *>(context)->store(status);
}

double decode_seconds(const Fixture &f, uint64_t &frames) {
    std::atomic<int32_t> status{-1};
    umc_session *s = nullptr;
    umc_session_create(&s);
    const std::string path = path_of(f);
    s->source_kind = UMC_SOURCE_FILE;
    s->file_path = path.c_str();
    s->realtime = 0;
    s->video_id = f.video;
    s->audio_id = f.audio;
    s->status_callback = on_status;
    s->status_context = &status;
    const auto begin = std::chrono::steady_clock::now();
    umc_session_start(s);
    while (status < 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    umc_session_stats stats{};
    umc_session_get_stats(s, &stats);
    frames = stats.video_frames;
    umc_session_delete(s);
    return seconds;
}

double ffmpeg_seconds(const Fixture &f) {
    char video[64], audio[64];
    std::snprintf(video, sizeof video, "0:i:0x%x", static_cast<unsigned>(f.video));
    std::snprintf(audio, sizeof audio, "0:i:0x%x", static_cast<unsigned>(f.audio));
    const std::string command = std::string(VEMO_FFMPEG) + " -nostdin -v error -i " + path_of(f) + " -map " + video +
                                " -map " + audio + " -f null -";
    const auto begin = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Pictures from one random-access point to the next, as the demultiplexer marks them.
double gop_frames(const Fixture &f) {
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, path_of(f).c_str(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(format, nullptr);
    AVPacket *packet = av_packet_alloc();
    int keys = 0, since = 0, total = 0;
    while (av_read_frame(format, packet) >= 0) {
        if (format->streams[packet->stream_index]->id == f.video) {
            if (packet->flags & AV_PKT_FLAG_KEY) {
                if (keys++ > 0)
                    total += since;
                since = 0;
            }
            ++since;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return keys > 1 ? static_cast<double>(total) / (keys - 1) : 0;
}

void BM_DecodeAgainstFfmpeg(benchmark::State &state) {
    const Fixture &f = kFixtures[state.range(0)];
    umc_audio_set_output("null");
    double ours = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const double seconds = decode_seconds(f, frames);
        state.SetIterationTime(seconds);
        ours += seconds;
    }
    const double mean = ours / static_cast<double>(state.iterations());
    double theirs = 0;
    for (int i = 0; i < 3; ++i)
        theirs += ffmpeg_seconds(f) / 3;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = mean > 0 ? static_cast<double>(frames) / mean : 0;
    state.counters["ffmpeg_s"] = theirs;
    state.counters["vs_ffmpeg"] = mean > 0 ? theirs / mean : 0;
    state.counters["gop_frames"] = gop_frames(f);
    state.SetLabel(f.file);
}

BENCHMARK(BM_DecodeAgainstFfmpeg)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
