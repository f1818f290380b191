// garvo-snapshot: plays one service of a transport-stream file, or the RTP streams a session
// description names, into a surface that writes every n-th picture to a PNG file, so that a
// person can look at what the decoder made of it.
//
//   garvo-snapshot <file.ts> <video PID> <audio PID> <output folder> [pictures] [every]
//   garvo-snapshot <file.sdp> <output folder> [pictures] [every]
//
// PIDs may be given in hexadecimal (0x101); 0 takes the first stream of its kind. The fixture
// multiplexes list theirs in fixtures.txt. A session description is opened with the media
// handler, whose decoder-session inputs (the module libvoska.so of the library folder beside
// the program's) decode what it receives. When it writes no picture it says why on stderr.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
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
#include "paltic/mhcontrol.h"
#include "vemo/vemo_surface.h"

namespace {

// A session description's streams are waited for this long without a picture.
constexpr int kQuietSeconds = 30;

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
                 "       %s <file.sdp> <output folder> [pictures] [every]\n"
                 "  writes every <every>-th decoded picture (25) until <pictures> (5) are written;\n"
                 "  PIDs from 0 to 0x1FFF, 0 for the first stream of its kind; a session description's\n"
                 "  streams are received for up to %d seconds\n",
                 program, program, kQuietSeconds);
    return 2;
}

void on_status(int32_t status, void *context) { static_cast<std::atomic<int32_t> *>(context)->store(status); }

bool is_sdp(const std::string &path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == ".sdp";
}

// Registers the decoder-session inputs with the media handler as the core does when it loads
// their module from the library folder beside the program's folder.
bool load_inputs(std::string &why) {
    std::error_code ec;
    const auto module =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "lib" / "libvoska.so";
    void *handle = ec ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto *entry = handle ? reinterpret_cast<int (*)()>(dlsym(handle, "mibu_init")) : nullptr;
    if (entry && entry() == 0)
        return true;
    why = "the decoder-session inputs (" + module.string() + ") could not be loaded";
    return false;
}

// Receives the streams of a session description until enough pictures were written, or none
// came for `kQuietSeconds`.
int play_session(const char *file, Writer &writer) {
    std::string why;
    if (!load_inputs(why))
        return nothing_written("%s", why.c_str());
    umc_audio_set_output("null");
    const uintptr_t surface = vemo_surface_register(deliver, &writer);
    mibu_mhcontrol *control = nullptr;
    mibu_mhcontrol_create(&control);
    const mibu_mh_output output{surface, 0, 0, 0, 0, nullptr, nullptr};
    mibu_mhcontrol_set_output(control, &output);
    const bool opened = mibu_mhcontrol_open_sdpfile(control, file) == 0;
    auto last = std::chrono::steady_clock::now();
    int seen = 0;
    while (opened && writer.written < writer.wanted &&
           std::chrono::steady_clock::now() - last < std::chrono::seconds(kQuietSeconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (writer.seen != seen) {
            seen = writer.seen;
            last = std::chrono::steady_clock::now();
        }
    }
    mibu_mhcontrol_delete(control);
    vemo_surface_unregister(surface);
    if (!opened)
        return nothing_written("%s names no audio or video stream that could be received", file);
    if (writer.seen == 0)
        return nothing_written("no picture decoded from the streams of %s within %d seconds", file, kQuietSeconds);
    if (writer.written == 0)
        return nothing_written("%d pictures decoded, none could be written to %s", writer.seen.load(),
                               writer.folder.c_str());
    std::printf("%d pictures written to %s\n", writer.written.load(), writer.folder.c_str());
    return writer.written < writer.wanted ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && is_sdp(argv[1])) {
        Writer writer;
        writer.folder = argv[2];
        if (argc > 3)
            writer.wanted = std::max(1, std::atoi(argv[3]));
        if (argc > 4)
            writer.every = std::max(1, std::atoi(argv[4]));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(argv[1], ec))
            return nothing_written("there is no file %s", argv[1]);
        std::filesystem::create_directories(writer.folder, ec);
        if (ec)
            return nothing_written("cannot make the folder %s: %s", writer.folder.c_str(), ec.message().c_str());
        return play_session(argv[1], writer);
    }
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
