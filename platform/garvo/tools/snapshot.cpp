// garvo-snapshot: plays one service of a transport-stream file into a surface that writes every
// n-th picture to a PNG file, so that a person can look at what the decoder made of it.
//
//   garvo-snapshot <file.ts> <video PID> <audio PID> <output folder> [pictures] [every]
//
// PIDs may be given in hexadecimal (0x101); 0 takes the first stream of its kind. The fixture
// multiplexes list theirs in fixtures.txt. When it writes no picture it says why on stderr.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "garvo/umc_session.h"
#include "vemo/vemo_surface.h"

namespace {

struct Writer {
    std::filesystem::path folder;
    int wanted = 5;
    int every = 25;
    std::atomic<int> seen{0};
    std::atomic<int> written{0};
};

bool write_png(const vemo_video_frame &frame, const std::filesystem::path &path) {
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    AVCodecContext *ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame *picture = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    bool ok = false;
    if (ctx && picture && packet) {
        ctx->width = frame.width;
        ctx->height = frame.height;
        ctx->pix_fmt = AV_PIX_FMT_RGB24;
        ctx->time_base = AVRational{1, 25};
        picture->format = AV_PIX_FMT_RGB24;
        picture->width = frame.width;
        picture->height = frame.height;
        if (avcodec_open2(ctx, codec, nullptr) == 0 && av_frame_get_buffer(picture, 0) == 0) {
            for (int y = 0; y < frame.height; ++y) {
                const uint8_t *in = frame.data + static_cast<size_t>(y) * frame.stride;
                uint8_t *out = picture->data[0] + static_cast<size_t>(y) * picture->linesize[0];
                for (int x = 0; x < frame.width; ++x) {
                    out[3 * x] = in[4 * x + 2];
                    out[3 * x + 1] = in[4 * x + 1];
                    out[3 * x + 2] = in[4 * x];
                }
            }
            if (avcodec_send_frame(ctx, picture) == 0 && avcodec_receive_packet(ctx, packet) == 0) {
                std::ofstream file(path, std::ios::binary);
                file.write(reinterpret_cast<const char *>(packet->data), packet->size);
                ok = static_cast<bool>(file);
            }
        }
    }
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&ctx);
    return ok;
}

void deliver(const vemo_video_frame *frame, void *user) {
    auto *w = static_cast<Writer *>(user);
    const int index = w->seen++;
    if (index % w->every != 0 || w->written >= w->wanted)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "picture-%04d.png", index);
    if (write_png(*frame, w->folder / name))
        ++w->written;
}

// A PID from 0 to 0x1FFF, decimal or hexadecimal; -1 for anything else.
int32_t pid(const char *text) {
    char *end = nullptr;
    const long value = std::strtol(text, &end, 0);
    return end != text && *end == '\0' && value >= 0 && value <= 0x1FFF ? static_cast<int32_t>(value) : -1;
}

// The PIDs of the video streams that the file's programme tables name anywhere in it; nothing
// when the file is no transport stream that libavformat reads.
std::optional<std::vector<int>> video_pids(const char *path) {
    AVFormatContext *format = nullptr;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "scan_all_pmts", "1", 0);
    const int opened = avformat_open_input(&format, path, nullptr, &options);
    av_dict_free(&options);
    if (opened != 0)
        return std::nullopt;
    // A programme may start late in the file: every packet is read (none decoded), which adds
    // the streams of the tables found on the way.
    AVPacket *packet = av_packet_alloc();
    while (packet && av_read_frame(format, packet) >= 0)
        av_packet_unref(packet);
    av_packet_free(&packet);
    std::vector<int> pids;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            pids.push_back(format->streams[i]->id);
    }
    avformat_close_input(&format);
    return pids;
}

__attribute__((format(printf, 1, 2))) int nothing_written(const char *format, ...) {
    std::fputs("garvo-snapshot: nothing written: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return 1;
}

int usage(const char *program) {
    std::fprintf(stderr,
                 "usage: %s <file.ts> <video PID> <audio PID> <output folder> [pictures] [every]\n"
                 "  writes every <every>-th decoded picture (25) until <pictures> (5) are written;\n"
                 "  PIDs from 0 to 0x1FFF, 0 for the first stream of its kind\n",
                 program);
    return 2;
}

void on_status(int32_t status, void *context) { static_cast<std::atomic<int32_t> *>(context)->store(status); }

} // namespace

int main(int argc, char **argv) {
    if (argc < 5)
        return usage(argv[0]);
    const char *file = argv[1];
    const int32_t video_pid = pid(argv[2]);
    const int32_t audio_pid = pid(argv[3]);
    if (video_pid < 0 || audio_pid < 0)
        return usage(argv[0]);
    Writer writer;
    writer.folder = argv[4];
    if (argc > 5)
        writer.wanted = std::max(1, std::atoi(argv[5]));
    if (argc > 6)
        writer.every = std::max(1, std::atoi(argv[6]));

    char video[32] = "the first video stream";
    if (video_pid)
        std::snprintf(video, sizeof video, "PID 0x%04X", video_pid);

    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return nothing_written("there is no file %s", file);
    std::filesystem::create_directories(writer.folder, ec);
    if (ec)
        return nothing_written("cannot make the folder %s: %s", writer.folder.c_str(), ec.message().c_str());

    umc_audio_set_output("null");
    const uintptr_t surface = vemo_surface_register(deliver, &writer);
    std::atomic<int32_t> status{-1};
    umc_session *session = nullptr;
    umc_session_create(&session);
    if (!session)
        return nothing_written("no decoder session could be made");
    session->source_kind = UMC_SOURCE_FILE;
    session->file_path = file;
    session->realtime = 0;
    session->render_target = surface;
    session->video_id = video_pid;
    session->audio_id = audio_pid;
    session->status_callback = on_status;
    session->status_context = &status;
    umc_session_start(session);
    while (writer.written < writer.wanted && status != UMC_STATUS_ENDED && status != UMC_STATUS_ERROR)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    umc_session_delete(session);
    vemo_surface_unregister(surface);
    if (writer.seen == 0) {
        const auto videos = video_pids(file);
        if (!videos)
            return nothing_written("%s is no transport stream that could be read", file);
        if (videos->empty())
            return nothing_written("%s has no video stream", file);
        if (video_pid && std::find(videos->begin(), videos->end(), video_pid) == videos->end()) {
            std::string found;
            for (int v : *videos) {
                char text[16];
                std::snprintf(text, sizeof text, " 0x%04X", v);
                found += text;
            }
            return nothing_written("%s has no video stream with %s; its video PIDs:%s", file, video, found.c_str());
        }
        return nothing_written("no picture decoded from %s of %s%s", video, file,
                               status == UMC_STATUS_ERROR ? " (the decoder session failed)" : "");
    }
    if (writer.written == 0)
        return nothing_written("%d pictures decoded, none could be written to %s", writer.seen.load(),
                               writer.folder.c_str());
    std::printf("%d pictures written to %s\n", writer.written.load(), writer.folder.c_str());
    if (status == UMC_STATUS_ERROR) {
        std::fprintf(stderr, "garvo-snapshot: the decoder session failed before %d pictures\n", writer.wanted);
        return 1;
    }
    return 0;
}
