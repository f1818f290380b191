// Decoder sessions: a thread per started session reads its source (the push queue, a file, or
// pushed elementary streams), decodes the chosen streams and hands the results to the surface
// and the sound output.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "audio_output.h"
#include "byte_queue.h"
#include "garvo/umc_session.h"
#include "pat_fill.h"
#include "vemo/mibu_bits.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_surface.h"

namespace garvo {

namespace {

constexpr std::size_t kPacketSize = 188;
constexpr int kIoBufferSize = 64 * 1024;
// Live input: the demultiplexer adds streams as their PMT arrives, so it needs no long probe.
// It still reads some kilobytes to learn the packet size and probe before it returns; null
// packets in front of the stream answer that at once instead of the first fraction of a second
// of the service.
constexpr int64_t kLiveProbeSize = 188 * 32;
constexpr std::size_t kLivePreamblePackets = 64;
// A source that gave this much data or time without anything to decode holds nothing playable
// (no PMT, only unknown stream types, no stream of the chosen PIDs).
constexpr uint64_t kNothingBytes = 4u << 20;
constexpr uint64_t kNothingMs = 5000;
constexpr uint32_t kIdleWaitMs = 20;
constexpr uint64_t kFileCheckMs = 1000;
constexpr std::size_t kEsQueueBytes = 8u << 20;
// Pictures kept while a video waits for its PMT: more than a GOP.
constexpr std::size_t kEarlyPictures = 64;
// A file still being recorded is probed over what it holds, but at least this much.
constexpr int64_t kGrowingProbeSize = 64 * 1024;
// Where the duration of a growing file is read from: the time stamps of its last bytes.
constexpr std::size_t kTailBytes = 256 * 1024;

// The largest 90 kHz presentation time of the audio and video packets in `tail` (transport
// stream, first packet boundary found by its sync bytes), measured from `start` and across a
// wrap of the times; -1 when none.
int64_t last_time_after(const std::vector<uint8_t> &tail, int64_t start) {
    std::size_t at = 0;
    while (at < kPacketSize && !(at + 2 * kPacketSize < tail.size() && tail[at] == 0x47 &&
                                 tail[at + kPacketSize] == 0x47 && tail[at + 2 * kPacketSize] == 0x47))
        ++at;
    int64_t last = -1;
    for (; at + kPacketSize <= tail.size(); at += kPacketSize) {
        const uint8_t *p = &tail[at];
        if (p[0] != 0x47 || !(p[1] & 0x40) || !(p[3] & 0x10))
            continue;
        std::size_t payload = 4 + ((p[3] & 0x20) ? 1u + p[4] : 0u);
        if (payload + 14 > kPacketSize)
            continue;
        const uint8_t *pes = p + payload;
        const bool media = pes[3] >= 0xC0 && pes[3] <= 0xEF;
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !media || !(pes[7] & 0x80))
            continue;
        const int64_t pts = (int64_t{pes[9] & 0x0E} << 29) | (int64_t{pes[10]} << 22) |
                            (int64_t{pes[11] & 0xFE} << 14) | (int64_t{pes[12]} << 7) | (pes[13] >> 1);
        // The times run on a ring of 2^33: a time more than half the ring ahead of the start
        // lies before it (a break in the times, as where a looping source starts over), and is
        // no end of the file.
        constexpr int64_t kRing = int64_t{1} << 33;
        const int64_t after = (pts - start) & (kRing - 1);
        if (after < kRing / 2)
            last = std::max(last, after);
    }
    return last;
}

struct EsPacket {
    bool video = false;
    int32_t code = 0;
    std::vector<uint8_t> padded;   // the unit, then the zeroed bytes a parser may read past its end
    std::span<const uint8_t> data; // the unit
    double pts = 0;
};

AVCodecID codec_of_es(int32_t code) {
    switch (code) {
    case UMC_ES_MPEG2_VIDEO: return AV_CODEC_ID_MPEG2VIDEO;
    case UMC_ES_MPEG4_VIDEO: return AV_CODEC_ID_MPEG4;
    case UMC_ES_H264_VIDEO: return AV_CODEC_ID_H264;
    case UMC_ES_AAC: return AV_CODEC_ID_AAC;
    case UMC_ES_LATM: return AV_CODEC_ID_AAC_LATM;
    case UMC_ES_MPEG_AUDIO: return AV_CODEC_ID_MP2;
    default: return AV_CODEC_ID_NONE;
    }
}

struct CodecDeleter {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
using Codec = std::unique_ptr<AVCodecContext, CodecDeleter>;

struct PacketDeleter {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

Codec open_decoder(const AVCodecParameters *parameters, AVCodecID id, const std::vector<uint8_t> &config = {}) {
    const AVCodec *codec = avcodec_find_decoder(parameters ? parameters->codec_id : id);
    if (!codec)
        return nullptr;
    Codec ctx(avcodec_alloc_context3(codec));
    if (!ctx || (parameters && avcodec_parameters_to_context(ctx.get(), parameters) < 0))
        return nullptr;
    if (!config.empty()) {
        ctx->extradata = static_cast<uint8_t *>(av_mallocz(config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!ctx->extradata)
            return nullptr;
        std::memcpy(ctx->extradata, config.data(), config.size());
        ctx->extradata_size = static_cast<int>(config.size());
    }
    // The session's thread decodes by itself: broadcast pictures need no more, and frame
    // threads would hold back the first picture.
    ctx->thread_count = 1;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return nullptr;
    return ctx;
}

// Elementary streams whose access units come bare, after their decoder configuration (RTP
// payloads), rather than framed (ADTS, LOAS) for a parser to split: an AAC stream whose first unit
// has no ADTS header (that unit is the configuration; an ADTS stream may then come in any
// pieces), and a LATM stream once its configuration came.
bool adts(std::span<const uint8_t> unit) { return unit.size() >= 2 && unit[0] == 0xFF && (unit[1] & 0xF0) == 0xF0; }

// The AudioSpecificConfig inside a LATM StreamMuxConfig: the bits after the header of its one
// program with one layer, as the AAC decoder reads its configuration. Empty for another form.
std::vector<uint8_t> latm_audio_config(std::span<const uint8_t> mux) {
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, mux.data(), mux.size());
    const uint32_t version = mibu_bitreader_get(&r, 1);
    const uint32_t same_time_framing = mibu_bitreader_get(&r, 1);
    mibu_bitreader_skip(&r, 6); // sub-frames
    const uint32_t programs = mibu_bitreader_get(&r, 4);
    const uint32_t layers = mibu_bitreader_get(&r, 3);
    std::vector<uint8_t> config;
    if (!mibu_bitreader_ok(&r) || version != 0 || !same_time_framing || programs != 0 || layers != 0)
        return config;
    while (mibu_bitreader_bits_left(&r) >= 8)
        config.push_back(static_cast<uint8_t>(mibu_bitreader_get(&r, 8)));
    return config;
}

// Where the access unit of a LATM payload lies: after its length, bytes of 255 added up to the
// first smaller one. False when the length runs past the payload.
bool latm_access_unit(std::span<const uint8_t> payload, std::size_t &offset, std::size_t &length) {
    std::size_t at = 0, sum = 0;
    for (;;) {
        if (at >= payload.size())
            return false;
        const uint8_t b = payload[at++];
        sum += b;
        if (b != 255)
            break;
    }
    if (sum > payload.size() - at)
        return false;
    offset = at;
    length = sum;
    return true;
}

// Stream types of a PMT whose streams we decode. A stream the demultiplexer found otherwise (no
// PMT, or a type nobody knows, which it would guess from the content) is left alone.
bool known_stream_type(const AVCodecParameters *p) {
    switch (p->codec_tag) {
    case 0x01: case 0x02: case 0x10: case 0x1B: case 0x24:  // MPEG-1/2, MPEG-4, H.264, HEVC video
    case 0x03: case 0x04: case 0x0F: case 0x11: case 0x81:  // MPEG, AAC, LATM, AC-3 audio
        return true;
    case 0x06:  // private data: audio when a descriptor named its codec
        return p->codec_type == AVMEDIA_TYPE_AUDIO;
    default:
        return false;
    }
}

} // namespace

} // namespace garvo

using namespace garvo;

struct umc_session_impl {
    umc_session *owner = nullptr;
    mibu_cond_t wake{};
    mibu_thread_t thread = 0;
    std::atomic<bool> started{false};
    std::atomic<bool> accepting{false};  // the source is set up: pushes may come
    std::atomic<bool> stopping{false};
    std::atomic<bool> paused{false};
    std::atomic<int32_t> video_id{0}, audio_id{0}, subtitle_id{0};
    std::atomic<int32_t> volume{100};
    std::atomic<int32_t> width{0}, height{0};
    std::atomic<int32_t> seek_to{-1};
    // Set when the video is chosen again: its packets may have stopped and restarted since.
    std::atomic<bool> rekey{false};
    std::atomic<int32_t> position{-1};
    std::atomic<int32_t> duration{-1};

    // Source.
    int32_t source = UMC_SOURCE_TS_PUSH;
    std::string path;
    std::unique_ptr<ByteQueue> queue;
    garvo::PatFill pat_fill;
    std::vector<uint8_t> popped, staged;
    std::size_t staged_at = 0;
    std::mutex es_mutex;
    std::deque<EsPacket> es;
    std::size_t es_bytes = 0;

    // Counters the push calls touch.
    std::atomic<uint64_t> pushed_bytes{0}, dropped_packets{0}, first_data_tick{0};

    // A pusher of a reader that may wait (ts_input) waits for room while the thread reads.
    bool wait_for_room = false;
    std::atomic<bool> reading{true}; // cleared once the thread reads its source no more
    std::mutex room_mutex;
    std::condition_variable room;
    void room_made() {
        { std::lock_guard lock(room_mutex); }
        room.notify_all();
    }

    std::mutex stats_mutex;
    umc_session_stats stats{};

    // Only the session's thread touches what follows.
    umc_status_fn status_callback = nullptr;
    void *status_context = nullptr;
    bool realtime = true;
    uintptr_t surface = 0;
    bool running_reported = false;
    bool failed = false;
    bool key_seen = false;
    // Pictures of the video asked for, from a key picture on, that came before the PMT named the
    // stream's type: decoded once it has. A tune's first packets may overtake the PMT, and
    // waiting for the next key picture would lose their whole GOP.
    std::vector<Packet> early;
    std::FILE *file = nullptr;
    int probe = -1;       // the file again, to ask whether it is still being recorded
    bool growing = false; // it was when it opened: its end is waited at and its duration followed
    bool opened = false;  // the source is open and the reading loop makes the seeks
    uint64_t last_growth_check = 0;
    bool file_vanished = false;
    uint64_t last_file_check = 0;
    uint64_t consumed = 0;
    AVFormatContext *format = nullptr;
    AVIOContext *io = nullptr;
    struct Decoder {
        int stream = -1;
        int32_t pid = 0;
        int32_t code = 0;
        bool bare = false; // elementary streams: access units after their configuration
        garvo::Codec codec;
        AVCodecParserContext *parser = nullptr;
        ~Decoder() { av_parser_close(parser); }
    } video, audio;
    SwsContext *scaler = nullptr;
    std::vector<uint8_t> picture;
    SwrContext *resampler = nullptr;
    AVChannelLayout resampler_layout{};
    int resampler_rate = 0;
    int resampler_format = -1;
    std::vector<int16_t> sound;
    std::unique_ptr<AudioOutput> output;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    // Pacing of file playback: the tick at which the stream time `base_ms` was shown.
    bool based = false;
    uint64_t base_tick = 0;
    int64_t base_ms = 0;

    void report(int32_t status) {
        if (status_callback)
            status_callback(status, status_context);
    }
    void fail() {
        if (!failed) {
            failed = true;
            report(UMC_STATUS_ERROR);
        }
    }
    void running() {
        if (!running_reported) {
            running_reported = true;
            report(UMC_STATUS_PLAYING);
        }
    }
    bool decoded_anything() {
        std::lock_guard lock(stats_mutex);
        return stats.video_frames + stats.audio_frames > 0;
    }
    // Waits for a push, a control call or `ms` of the core clock.
    void idle(uint32_t ms) { mibu_cond_wait(&wake, ms); }

    bool nothing_to_play() {
        if (decoded_anything())
            return false;
        const uint64_t first = first_data_tick.load();
        return consumed >= kNothingBytes || (first && mibu_time_get_tick() - first >= kNothingMs);
    }

    bool file_gone() {
        const uint64_t now = mibu_time_get_tick();
        if (source == UMC_SOURCE_FILE && now - last_file_check >= kFileCheckMs) {
            last_file_check = now;
            if (mibu_file_exists(path.c_str()) != 0)
                file_vanished = true;
        }
        return file_vanished;
    }

    // A recording marks its file with a write lock on its own open of it while it records (the
    // recorder's file sink does); the lock goes when the recording ends or its process dies.
    bool still_recording() const {
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        return probe >= 0 && ::fcntl(probe, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    }

    // The duration of a growing file follows its end, at most once a second.
    void follow_duration() {
        const uint64_t now = mibu_time_get_tick();
        // Until the stream's first time is known (while it is probed) there is nothing to measure from.
        if (!growing || !format || format->start_time == AV_NOPTS_VALUE || now - last_growth_check < kFileCheckMs)
            return;
        last_growth_check = now;
        struct stat st {};
        if (::fstat(probe, &st) != 0)
            return;
        const auto size = static_cast<std::size_t>(st.st_size);
        std::vector<uint8_t> tail(std::min(size, kTailBytes));
        const ssize_t n = ::pread(probe, tail.data(), tail.size(), static_cast<off_t>(size - tail.size()));
        if (n <= 0)
            return;
        tail.resize(static_cast<std::size_t>(n));
        const int64_t last = last_time_after(tail, av_rescale(start_us(), 90000, AV_TIME_BASE));
        if (last >= 0)
            duration = std::max(duration.load(), static_cast<int32_t>((last + 45000) / 90000));
    }

    // ---- Reading.
    static int read_queue(void *opaque, uint8_t *buffer, int size) {
        auto *self = static_cast<umc_session_impl *>(opaque);
        for (;;) {
            if (self->stopping)
                return AVERROR_EXIT;
            if (self->staged_at < self->staged.size()) {
                const std::size_t n = std::min(self->staged.size() - self->staged_at, static_cast<std::size_t>(size));
                std::memcpy(buffer, self->staged.data() + self->staged_at, n);
                self->staged_at += n;
                return static_cast<int>(n);
            }
            self->popped.resize(kIoBufferSize);
            if (const std::size_t n = self->queue->pop(self->popped.data(), self->popped.size(), kPacketSize)) {
                if (self->wait_for_room)
                    self->room_made();
                self->consumed += n;
                self->staged.clear();
                self->staged_at = 0;
                self->pat_fill.pass(self->popped.data(), n, self->staged);
                continue;
            }
            if (self->nothing_to_play())
                return AVERROR_INVALIDDATA;
            self->idle(kIdleWaitMs);
        }
    }
    static int read_file(void *opaque, uint8_t *buffer, int size) {
        auto *self = static_cast<umc_session_impl *>(opaque);
        for (;;) {
            if (self->stopping)
                return AVERROR_EXIT;
            const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(size), self->file);
            if (n > 0) {
                self->consumed += n;
                return static_cast<int>(n);
            }
            // A file deleted while it plays is an error, not its end.
            if (mibu_file_exists(self->path.c_str()) != 0)
                self->file_vanished = true;
            if (self->file_vanished || std::ferror(self->file))
                return AVERROR(EIO);
            // The end of a file still being recorded is only where the recording has got to.
            if (!self->growing || !self->still_recording())
                return AVERROR_EOF;
            // A seek asked for meanwhile is made by the reading loop. While the source is still
            // being opened, that loop cannot make it yet: the opening waits for more data, since
            // a read given up leaves the I/O context at its end for good and the opening would
            // retry it without end.
            if (self->seek_to >= 0 && self->opened)
                return AVERROR(EAGAIN);
            std::clearerr(self->file);
            self->follow_duration();
            self->idle(kIdleWaitMs);
        }
    }
    static int64_t seek_file(void *opaque, int64_t offset, int whence) {
        auto *self = static_cast<umc_session_impl *>(opaque);
        if (whence & AVSEEK_SIZE) {
            struct stat st {};
            return fstat(fileno(self->file), &st) == 0 ? st.st_size : -1;
        }
        if (fseeko(self->file, offset, whence & ~AVSEEK_FORCE) != 0)
            return -1;
        return ftello(self->file);
    }
    static int interrupted(void *opaque) { return static_cast<umc_session_impl *>(opaque)->stopping ? 1 : 0; }

    bool open_source() {
        format = avformat_alloc_context();
        if (!format)
            return false;
        format->interrupt_callback = {interrupted, this};
        const bool from_file = source == UMC_SOURCE_FILE;
        if (from_file) {
            file = std::fopen(path.c_str(), "rbe");
            if (!file)
                return false;
            probe = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            growing = still_recording();
        }
        auto *buffer = static_cast<uint8_t *>(av_malloc(kIoBufferSize));
        io = buffer ? avio_alloc_context(buffer, kIoBufferSize, 0, this, from_file ? read_file : read_queue, nullptr,
                                         from_file ? seek_file : nullptr)
                    : nullptr;
        if (!io) {
            av_free(buffer);
            return false;
        }
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (growing) {
            // Probed over what is there, without reading its end for a duration: that end moves.
            struct stat st {};
            const int64_t size = ::fstat(probe, &st) == 0 ? st.st_size : 0;
            format->probesize = std::clamp(size, kGrowingProbeSize, std::max(format->probesize, kGrowingProbeSize));
            io->seekable = 0;
        }
        if (!from_file) {
            format->probesize = kLiveProbeSize;
            staged.clear();
            staged_at = 0;
            for (std::size_t i = 0; i < kLivePreamblePackets; ++i) {
                const uint8_t null_packet[4] = {0x47, 0x1F, 0xFF, 0x10};
                staged.insert(staged.end(), null_packet, null_packet + 4);
                staged.insert(staged.end(), kPacketSize - 4, 0xFF);
            }
        }
        const AVInputFormat *ts = av_find_input_format("mpegts");
        if (avformat_open_input(&format, nullptr, ts, nullptr) < 0) {
            format = nullptr;  // freed by the failed open
            return false;
        }
        if (from_file) {
            if (avformat_find_stream_info(format, nullptr) < 0)
                return false;
            io->seekable = AVIO_SEEKABLE_NORMAL;
            if (growing)
                follow_duration();
            else if (format->duration != AV_NOPTS_VALUE)
                duration = static_cast<int32_t>((format->duration + AV_TIME_BASE / 2) / AV_TIME_BASE);
        }
        return true;
    }

    int64_t start_us() const {
        return format && format->start_time != AV_NOPTS_VALUE ? format->start_time : 0;
    }

    void seek(int32_t seconds) {
        if (source != UMC_SOURCE_FILE || !format)
            return;
        const int64_t target = start_us() + int64_t{seconds} * AV_TIME_BASE;
        if (avformat_seek_file(format, -1, INT64_MIN, target, target, 0) < 0)
            av_seek_frame(format, -1, target, AVSEEK_FLAG_BACKWARD);
        // A read given up for this seek at the end of a growing file left its mark.
        format->pb->error = 0;
        for (Decoder *d : {&video, &audio})
            if (d->codec)
                avcodec_flush_buffers(d->codec.get());
        key_seen = false;
        early.clear();
        based = false;
        position = seconds;
    }

    // ---- Pacing of file playback against the core clock. False when stopping.
    bool pace(int64_t stream_ms) {
        if (!realtime || source != UMC_SOURCE_FILE)
            return true;
        const uint64_t now = mibu_time_get_tick();
        if (!based || stream_ms < base_ms) {
            based = true;
            base_tick = now;
            base_ms = stream_ms;
            return true;
        }
        const uint64_t due = base_tick + static_cast<uint64_t>(stream_ms - base_ms);
        while (!stopping && seek_to < 0 && !paused) {
            const uint64_t t = mibu_time_get_tick();
            if (t >= due)
                break;
            idle(static_cast<uint32_t>(std::min<uint64_t>(due - t, 100)));
        }
        return !stopping;
    }

    // ---- Output.
    int64_t stream_ms(const AVFrame *f, AVRational time_base) const {
        const int64_t ts = f->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            return -1;
        return av_rescale_q(ts, time_base, AVRational{1, 1000}) - start_us() / 1000;
    }

    void note_position(int64_t ms) {
        if (ms >= 0)
            position = static_cast<int32_t>(ms / 1000);
    }

    void show(AVFrame *f, int64_t ms) {
        {
            std::lock_guard lock(stats_mutex);
            if (++stats.video_frames == 1)
                stats.first_frame_tick = mibu_time_get_tick();
        }
        running();
        if (ms >= 0 && !pace(ms))
            return;
        note_position(ms);
        const int w = width > 0 ? width.load() : f->width;
        const int h = height > 0 ? height.load() : f->height;
        bool delivered = false;
        if (surface) {
            scaler = sws_getCachedContext(scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h,
                                          AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (scaler) {
                picture.resize(static_cast<std::size_t>(w) * h * 4);
                uint8_t *planes[4] = {picture.data(), nullptr, nullptr, nullptr};
                int strides[4] = {w * 4, 0, 0, 0};
                sws_scale(scaler, f->data, f->linesize, 0, f->height, planes, strides);
                const vemo_video_frame out{w, h, w * 4, VEMO_FRAME_FORMAT_BGRX, picture.data(), std::max<int64_t>(ms, 0)};
                delivered = vemo_surface_deliver(surface, &out) == 0;
            }
        }
        std::lock_guard lock(stats_mutex);
        ++(delivered ? stats.frames_delivered : stats.frames_dropped);
        stats.frame_width = w;
        stats.frame_height = h;
    }

    void play(AVFrame *f, int64_t ms) {
        {
            std::lock_guard lock(stats_mutex);
            ++stats.audio_frames;
        }
        running();
        if (video.stream < 0 && !video.codec && ms >= 0 && !pace(ms))
            return;
        if (video.stream < 0 && !video.codec)
            note_position(ms);
        if (!output)
            output = open_audio_output();
        if (!resampler || resampler_rate != f->sample_rate || resampler_format != f->format ||
            av_channel_layout_compare(&resampler_layout, &f->ch_layout) != 0) {
            swr_free(&resampler);
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kOutputRate, &f->ch_layout,
                                    static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr) < 0 ||
                swr_init(resampler) < 0) {
                swr_free(&resampler);
                return;
            }
            av_channel_layout_uninit(&resampler_layout);
            av_channel_layout_copy(&resampler_layout, &f->ch_layout);
            resampler_rate = f->sample_rate;
            resampler_format = f->format;
        }
        const int room = swr_get_out_samples(resampler, f->nb_samples);
        if (room <= 0)
            return;
        sound.resize(static_cast<std::size_t>(room) * kOutputChannels);
        auto *out = reinterpret_cast<uint8_t *>(sound.data());
        const int frames = swr_convert(resampler, &out, room, const_cast<const uint8_t **>(f->extended_data), f->nb_samples);
        if (frames <= 0)
            return;
        const int gain = std::clamp(volume.load(), 0, 100);
        int peak = 0;
        for (int i = 0; i < frames * kOutputChannels; ++i) {
            const int v = sound[i] * gain / 100;
            sound[i] = static_cast<int16_t>(v);
            peak = std::max(peak, std::abs(v));
        }
        output->write(sound.data(), frames);
        std::lock_guard lock(stats_mutex);
        stats.audio_samples += static_cast<uint64_t>(frames);
        stats.audio_peak = peak;
        stats.null_audio = output->is_null() ? 1 : 0;
    }

    // Sends one packet (null: drain) to a decoder and outputs what comes out.
    void decode(Decoder &d, const AVPacket *p, AVRational time_base) {
        if (avcodec_send_packet(d.codec.get(), p) < 0 && p)
            return;  // damaged data: the decoder resumes with the next packet
        while (!stopping && avcodec_receive_frame(d.codec.get(), frame) == 0) {
            const int64_t ms = stream_ms(frame, time_base);
            if (&d == &video)
                show(frame, ms);
            else
                play(frame, ms);
            av_frame_unref(frame);
        }
    }

    // The decoder of `kind` for stream `index`, opened on first use or when the chosen PID
    // changed; null when the stream is not the chosen one or cannot be decoded.
    Decoder *decoder_for(int index) {
        const AVStream *st = format->streams[index];
        const bool is_video = st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
        if ((!is_video && st->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) || !known_stream_type(st->codecpar))
            return nullptr;
        Decoder &d = is_video ? video : audio;
        const int32_t wanted = is_video ? video_id.load() : audio_id.load();
        if (wanted ? st->id != wanted : (d.stream >= 0 && d.stream != index))
            return nullptr;
        if (d.stream == index && d.codec)
            return &d;
        d.codec = open_decoder(st->codecpar, AV_CODEC_ID_NONE);
        d.stream = d.codec ? index : -1;
        d.pid = st->id;
        if (is_video)
            key_seen = false;
        return d.codec ? &d : nullptr;
    }

    void note_key_seen() {
        key_seen = true;
        std::lock_guard lock(stats_mutex);
        if (!stats.first_keyframe_tick)
            stats.first_keyframe_tick = mibu_time_get_tick();
    }

    // Keeps a picture of the video asked for whose stream the PMT has not named yet.
    void hold_early(const AVPacket &p) {
        const AVStream *st = format->streams[p.stream_index];
        if (key_seen || !video_id || st->id != video_id || st->codecpar->codec_type != AVMEDIA_TYPE_VIDEO ||
            st->codecpar->codec_tag != 0)
            return;
        const bool key = p.flags & AV_PKT_FLAG_KEY;
        if (key || early.size() >= kEarlyPictures)
            early.clear();
        if (!key && early.empty())
            return;
        if (AVPacket *copy = av_packet_clone(&p))
            early.emplace_back(copy);
    }

    // Reads and decodes the demultiplexed source until it ends, fails or the session stops.
    void run_demuxed() {
        if (!open_source()) {
            fail();
            return;
        }
        opened = true;
        if (source == UMC_SOURCE_FILE && seek_to < 0 && owner->start_position > 0)
            seek(owner->start_position);
        while (!stopping) {
            if (paused) {
                based = false;
                idle(100);
                continue;
            }
            if (const int32_t target = seek_to.exchange(-1); target >= 0)
                seek(target);
            if (file_gone()) {
                fail();
                return;
            }
            follow_duration();
            const int rc = av_read_frame(format, packet);
            if (rc == AVERROR(EAGAIN) || (rc < 0 && seek_to >= 0))
                continue;
            if (rc < 0) {
                if (stopping)
                    return;
                if (rc == AVERROR_EOF && !file_vanished && decoded_anything()) {
                    for (Decoder *d : {&video, &audio})
                        if (d->codec)
                            decode(*d, nullptr, format->streams[d->stream]->time_base);
                    report(UMC_STATUS_ENDED);
                } else {
                    fail();
                }
                return;
            }
            if (rekey.exchange(false)) {
                key_seen = false;
                early.clear();
                if (video.codec)
                    avcodec_flush_buffers(video.codec.get());
            }
            const int index = packet->stream_index;
            const bool listed = index < static_cast<int>(format->nb_streams);
            Decoder *d = listed ? decoder_for(index) : nullptr;
            if (!d && listed)
                hold_early(*packet);
            if (d == &video && !early.empty()) {
                if (!key_seen && early.front()->stream_index == index) {
                    note_key_seen();
                    for (const Packet &p : early)
                        decode(*d, p.get(), format->streams[index]->time_base);
                }
                early.clear();
            }
            if (d == &video && !key_seen) {
                // Pictures before the first random-access point cannot be decoded whole.
                if (packet->flags & AV_PKT_FLAG_KEY)
                    note_key_seen();
                else
                    d = nullptr;
            }
            if (d)
                decode(*d, packet, format->streams[index]->time_base);
            av_packet_unref(packet);
            if (!d && nothing_to_play()) {
                fail();
                return;
            }
        }
    }

    // ---- Elementary streams.
    bool next_es(EsPacket &out) {
        std::lock_guard lock(es_mutex);
        if (es.empty())
            return false;
        out = std::move(es.front());
        es.pop_front();
        es_bytes -= out.data.size();
        return true;
    }

    void run_elementary() {
        EsPacket p;
        while (!stopping) {
            if (paused || !next_es(p)) {
                idle(paused ? 100 : kIdleWaitMs);
                continue;
            }
            Decoder &d = p.video ? video : audio;
            if (p.code == UMC_ES_LATM_CONFIG ||
                (p.code == UMC_ES_AAC && !adts(p.data) && !(d.codec && d.code == UMC_ES_AAC))) {
                d.codec = open_decoder(nullptr, AV_CODEC_ID_AAC,
                                       p.code == UMC_ES_AAC ? std::vector<uint8_t>(p.data.begin(), p.data.end())
                                                            : latm_audio_config(p.data));
                av_parser_close(d.parser);
                d.parser = nullptr;
                d.code = p.code == UMC_ES_AAC ? UMC_ES_AAC : UMC_ES_LATM;
                d.bare = d.codec != nullptr;
                continue;
            }
            if (!d.codec || d.code != p.code) {
                d.codec = open_decoder(nullptr, codec_of_es(p.code));
                av_parser_close(d.parser);
                d.parser = d.codec ? av_parser_init(d.codec->codec_id) : nullptr;
                d.code = p.code;
                d.bare = false;
            }
            if (!d.codec)
                continue;
            const AVRational ms_base{1, 1000};
            const int64_t pts = static_cast<int64_t>(std::llround(p.pts * 1000));
            const uint8_t *data = p.data.data();
            int left = static_cast<int>(p.data.size());
            std::size_t offset = 0, length = 0;
            if (d.bare && d.code == UMC_ES_LATM) {
                if (!latm_access_unit(p.data, offset, length))
                    continue;
                data += offset;
                left = static_cast<int>(length);
            }
            while (left > 0 && !stopping) {
                uint8_t *unit = nullptr;
                int unit_size = 0;
                int used = left;
                if (d.parser) {
                    used = av_parser_parse2(d.parser, d.codec.get(), &unit, &unit_size, data, left, pts, pts, 0);
                    if (used < 0)
                        break;
                } else {
                    unit = const_cast<uint8_t *>(data);
                    unit_size = left;
                }
                data += used;
                left -= used;
                if (unit_size > 0) {
                    packet->data = unit;
                    packet->size = unit_size;
                    // A parser hands out a unit once the next one begins, often in a later push:
                    // the unit's time is that of the push it began in.
                    packet->pts = packet->dts = d.parser && d.parser->pts != AV_NOPTS_VALUE ? d.parser->pts : pts;
                    decode(d, packet, ms_base);
                    packet->data = nullptr;
                    packet->size = 0;
                }
            }
        }
    }

    static void thread_entry(void *parameter) {
        auto *self = static_cast<umc_session_impl *>(parameter);
        self->frame = av_frame_alloc();
        self->packet = av_packet_alloc();
        if (!self->frame || !self->packet)
            self->fail();
        else if (self->source == UMC_SOURCE_ELEMENTARY)
            self->run_elementary();
        else
            self->run_demuxed();
        self->reading = false;
        self->room_made();
        // A session that failed or ended stays stoppable: it waits here for its deletion.
        while (!self->stopping)
            self->idle(100);
        self->release();
    }

    void release() {
        if (format)
            avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (file)
            std::fclose(file);
        file = nullptr;
        if (probe >= 0)
            ::close(probe);
        probe = -1;
        early.clear();
        video.codec.reset();
        audio.codec.reset();
        sws_freeContext(scaler);
        scaler = nullptr;
        swr_free(&resampler);
        av_channel_layout_uninit(&resampler_layout);
        av_frame_free(&frame);
        av_packet_free(&packet);
        output.reset();
    }
};

namespace {

bool ready(umc_session *s) { return s && s->impl; }

} // namespace

extern "C" {

void umc_session_create(umc_session **out) {
    if (!out)
        return;
    // The decoders' complaints about damaged input are expected here; errors still show.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    *out = nullptr;
    auto *s = new (std::nothrow) umc_session{};
    if (!s)
        return;
    s->impl = new (std::nothrow) umc_session_impl{};
    if (!s->impl || mibu_cond_init(&s->impl->wake) != 0) {
        delete s->impl;
        delete s;
        return;
    }
    s->impl->owner = s;
    s->source_kind = UMC_SOURCE_TS_PUSH;
    s->volume = 100;
    s->realtime = 1;
    *out = s;
}

void umc_session_delete(umc_session *session) {
    if (!ready(session))
        return;
    umc_session_impl *impl = session->impl;
    impl->stopping = true;
    mibu_cond_signal(&impl->wake);
    impl->room_made();
    if (impl->thread)
        mibu_thread_join(impl->thread, nullptr);
    mibu_cond_destroy(&impl->wake);
    delete impl;
    delete session;
}

int umc_session_start(umc_session *session) {
    if (!ready(session) || session->impl->started.exchange(true))
        return 0;
    umc_session_impl *impl = session->impl;
    impl->source = session->source_kind;
    impl->path = session->file_path ? session->file_path : "";
    const std::size_t capacity = session->buffer_size > 0 ? static_cast<std::size_t>(session->buffer_size)
                                                          : UMC_DEFAULT_BUFFER_SIZE;
    impl->queue = std::make_unique<ByteQueue>(std::max(capacity, kPacketSize));
    impl->surface = session->render_target;
    impl->status_callback = session->status_callback;
    impl->status_context = session->status_context;
    impl->realtime = session->realtime != 0;
    impl->wait_for_room = session->ts_input != 0;
    impl->video_id = session->video_id;
    impl->audio_id = session->audio_id;
    impl->subtitle_id = session->subtitle_id;
    impl->volume = session->volume;
    impl->paused = session->paused != 0;
    impl->width = session->width;
    impl->height = session->height;
    {
        std::lock_guard lock(impl->stats_mutex);
        impl->stats.start_tick = mibu_time_get_tick();
    }
    impl->accepting = true;
    impl->thread = mibu_thread_create(umc_session_impl::thread_entry, impl);
    return impl->thread ? 1 : 0;
}

int umc_session_set_ids(umc_session *session, int32_t video, int32_t audio, int32_t subtitle) {
    if (!ready(session))
        return 0;
    umc_session_impl *impl = session->impl;
    if (video >= 0) {
        impl->video_id = session->video_id = video;
        impl->rekey = true;
    }
    if (audio >= 0)
        impl->audio_id = session->audio_id = audio;
    if (subtitle >= 0)
        impl->subtitle_id = session->subtitle_id = subtitle;
    return 1;
}

// Keeps the tick of the first data pushed. It runs for every push, so the clock is read only
// until that tick is set.
static void note_first_data(umc_session_impl *impl) {
    if (impl->first_data_tick.load(std::memory_order_relaxed) != 0)
        return;
    uint64_t expected = 0;
    impl->first_data_tick.compare_exchange_strong(expected, mibu_time_get_tick());
}

// Waits, for a session whose pushes may wait, until the data fits; false when the session stops
// or its thread reads no more first.
static bool wait_for_room(umc_session_impl *impl, const uint8_t *data, uint32_t length) {
    if (!impl->wait_for_room || length > impl->queue->capacity())
        return false;
    bool pushed = false;
    std::unique_lock lock(impl->room_mutex);
    impl->room.wait(lock, [&] {
        pushed = !impl->stopping && impl->reading && impl->queue->push(data, length);
        return pushed || impl->stopping || !impl->reading;
    });
    return pushed;
}

int umc_session_push_write(umc_session *session, const uint8_t *data, uint32_t length) {
    if (!ready(session) || !data || length == 0 || !session->impl->accepting)
        return 0;
    umc_session_impl *impl = session->impl;
    if (impl->source != UMC_SOURCE_TS_PUSH)
        return 0;
    note_first_data(impl);
    if (!impl->queue->push(data, length) && !wait_for_room(impl, data, length)) {
        impl->dropped_packets += (length + kPacketSize - 1) / kPacketSize;
        return 0;
    }
    impl->pushed_bytes += length;
    mibu_cond_signal(&impl->wake);
    return 1;
}

static int push_es(umc_session *session, bool video, int32_t code, const uint8_t *data, uint32_t length, double pts) {
    if (!ready(session) || !data || length == 0 || !session->impl->accepting)
        return 0;
    umc_session_impl *impl = session->impl;
    if (impl->source != UMC_SOURCE_ELEMENTARY)
        return 0;
    if (code != UMC_ES_LATM_CONFIG && codec_of_es(code) == AV_CODEC_ID_NONE) {
        ++impl->dropped_packets;
        return 0;
    }
    {
        std::lock_guard lock(impl->es_mutex);
        if (impl->es_bytes + length > kEsQueueBytes) {
            ++impl->dropped_packets;
            return 0;
        }
        std::vector<uint8_t> padded(length + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        std::memcpy(padded.data(), data, length);
        const std::span<const uint8_t> unit(padded.data(), length);
        impl->es.push_back({video, code, std::move(padded), unit, pts});
        impl->es_bytes += length;
    }
    note_first_data(impl);
    impl->pushed_bytes += length;
    mibu_cond_signal(&impl->wake);
    return 1;
}

int umc_session_push_videodata(umc_session *session, int32_t code, const uint8_t *data, uint32_t length, double pts) {
    return push_es(session, true, code, data, length, pts);
}

int umc_session_push_audiodata(umc_session *session, int32_t code, const uint8_t *data, uint32_t length, double pts) {
    return push_es(session, false, code, data, length, pts);
}

int umc_session_pause(umc_session *session) {
    if (!ready(session))
        return 0;
    session->impl->paused = true;
    session->paused = 1;
    mibu_cond_signal(&session->impl->wake);
    return 1;
}

int umc_session_resume(umc_session *session) {
    if (!ready(session))
        return 0;
    session->impl->paused = false;
    session->paused = 0;
    mibu_cond_signal(&session->impl->wake);
    return 1;
}

int umc_session_setposition(umc_session *session, int32_t seconds) {
    if (!ready(session) || seconds < 0)
        return 0;
    session->impl->seek_to = seconds;
    mibu_cond_signal(&session->impl->wake);
    return 1;
}

int umc_session_getduration(umc_session *session, int32_t *seconds) {
    if (!ready(session) || !seconds || session->impl->duration < 0)
        return 0;
    *seconds = session->impl->duration;
    return 1;
}

int umc_session_getposition(umc_session *session, int32_t *seconds) {
    if (!ready(session) || !seconds || session->impl->position < 0)
        return 0;
    *seconds = session->impl->position;
    return 1;
}

int umc_session_setvolume(umc_session *session, int32_t volume) {
    if (!ready(session))
        return 0;
    session->impl->volume = session->volume = std::clamp(volume, 0, 255);
    return 1;
}

int umc_session_resize_display(umc_session *session, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!ready(session) || width < 0 || height < 0)
        return 0;
    session->x = x;
    session->y = y;
    session->impl->width = session->width = width;
    session->impl->height = session->height = height;
    return 1;
}

int umc_session_set_fullscreen(umc_session *session, int32_t) {
    // The surface belongs to the user interface, which decides how large it is shown.
    return ready(session) ? 1 : 0;
}

int umc_session_get_stats(umc_session *session, umc_session_stats *out) {
    if (!ready(session) || !out)
        return 0;
    umc_session_impl *impl = session->impl;
    {
        std::lock_guard lock(impl->stats_mutex);
        *out = impl->stats;
    }
    out->pushed_bytes = impl->pushed_bytes;
    out->dropped_packets = impl->dropped_packets;
    out->first_data_tick = impl->first_data_tick;
    return 1;
}

void umc_audio_set_output(const char *device) { garvo::set_audio_output_name(device); }

uint64_t umc_audio_null_samples(void) { return garvo::null_samples(); }

} // extern "C"
