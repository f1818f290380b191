// garvo-snapshot: plays one service of a transport-stream file into a surface that writes every
// n-th picture to a PNG file, so that a person can look at what the decoder made of it.
//
//   garvo-snapshot <file.ts> <video PID> <audio PID> <output folder> [pictures] [every]
//
// PIDs may be given in hexadecimal (0x101). The fixture multiplexes list theirs in fixtures.txt.
extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

int32_t pid(const char *text) { return static_cast<int32_t>(std::strtol(text, nullptr, 0)); }

void on_status(int32_t status, void *context) { static_cast<std::atomic<int32_t> *>(context)->store(status); }

} // namespace

int main(int argc, char **argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <file.ts> <video PID> <audio PID> <output folder> [pictures] [every]\n", argv[0]);
        return 2;
    }
    Writer writer;
    writer.folder = argv[4];
    if (argc > 5)
        writer.wanted = std::max(1, std::atoi(argv[5]));
    if (argc > 6)
        writer.every = std::max(1, std::atoi(argv[6]));
    std::error_code ec;
    std::filesystem::create_directories(writer.folder, ec);

    umc_audio_set_output("null");
    const uintptr_t surface = vemo_surface_register(deliver, &writer);
    std::atomic<int32_t> status{-1};
    umc_session *session = nullptr;
    umc_session_create(&session);
    if (!session)
        return 1;
    session->source_kind = UMC_SOURCE_FILE;
    session->file_path = argv[1];
    session->realtime = 0;
    session->render_target = surface;
    session->video_id = pid(argv[2]);
    session->audio_id = pid(argv[3]);
    session->status_callback = on_status;
    session->status_context = &status;
    umc_session_start(session);
    while (writer.written < writer.wanted && status != UMC_STATUS_ENDED && status != UMC_STATUS_ERROR)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    umc_session_delete(session);
    vemo_surface_unregister(surface);
    std::printf("%d pictures written to %s\n", writer.written.load(), writer.folder.c_str());
    return status == UMC_STATUS_ERROR || writer.written == 0 ? 1 : 0;
}
