// What the decoder-session tests share: a surface that counts the pictures it is given, and the
// packets of one service of a fixture multiplex.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <vector>

#include "vemo/vemo_surface.h"

namespace garvo_test {

class CountingSurface {
public:
    CountingSurface() : handle_(vemo_surface_register(deliver, this)) {}
    ~CountingSurface() { vemo_surface_unregister(handle_); }
    CountingSurface(const CountingSurface &) = delete;
    CountingSurface &operator=(const CountingSurface &) = delete;

    uintptr_t handle() const { return handle_; }
    int frames() const { return frames_; }
    // Size of the last picture and whether it showed more than one colour.
    void last(int &width, int &height, bool &varied) {
        std::lock_guard lock(mutex_);
        width = width_;
        height = height_;
        varied = varied_;
    }

private:
    static void deliver(const vemo_video_frame *frame, void *user) {
        auto *self = static_cast<CountingSurface *>(user);
        bool varied = false;
        const auto *first = reinterpret_cast<const uint32_t *>(frame->data);
        for (int y = 0; y < frame->height && !varied; y += 7) {
            const auto *line = reinterpret_cast<const uint32_t *>(frame->data + static_cast<size_t>(y) * frame->stride);
            for (int x = 0; x < frame->width && !varied; x += 5)
                varied = (line[x] & 0xFFFFFFu) != (first[0] & 0xFFFFFFu);
        }
        std::lock_guard lock(self->mutex_);
        self->width_ = frame->width;
        self->height_ = frame->height;
        self->varied_ = varied;
        ++self->frames_;
    }

    uintptr_t handle_;
    std::mutex mutex_;
    std::atomic<int> frames_{0};
    int width_ = 0, height_ = 0;
    bool varied_ = false;
};

inline std::vector<uint8_t> read_file(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint16_t pid_of(const uint8_t *packet) { return static_cast<uint16_t>((packet[1] & 0x1F) << 8 | packet[2]); }

// The packets of `pids`, in stream order.
inline std::vector<uint8_t> only_pids(const std::vector<uint8_t> &stream, std::initializer_list<uint16_t> pids) {
    std::vector<uint8_t> out;
    for (size_t at = 0; at + 188 <= stream.size(); at += 188)
        if (std::find(pids.begin(), pids.end(), pid_of(&stream[at])) != pids.end())
            out.insert(out.end(), stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + 188));
    return out;
}

// Where in `stream` the PES packets of `pid` that carry a key picture begin (byte offsets of
// their first packets): those holding a sequence header (MPEG-2 video) or a sequence parameter
// set (H.264).
inline std::vector<size_t> key_picture_starts(const std::vector<uint8_t> &stream, uint16_t pid, bool h264) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 188 <= stream.size(); at += 188) {
        const uint8_t *p = &stream[at];
        if (pid_of(p) != pid || !(p[1] & 0x40))
            continue;
        const size_t payload = 4 + ((p[3] & 0x20) ? 1 + size_t(p[4]) : 0);
        for (size_t i = payload; i + 3 < 188; ++i)
            if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1 && (h264 ? (p[i + 3] & 0x1F) == 7 : p[i + 3] == 0xB3)) {
                starts.push_back(at);
                break;
            }
    }
    return starts;
}

// The PES payloads of `pid`, headers left out: its elementary stream.
inline std::vector<uint8_t> elementary_stream(const std::vector<uint8_t> &stream, uint16_t pid) {
    std::vector<uint8_t> es;
    for (size_t at = 0; at + 188 <= stream.size(); at += 188) {
        const uint8_t *p = &stream[at];
        size_t offset = 4;
        if (pid_of(p) != pid || !(p[3] & 0x10))
            continue;
        if (p[3] & 0x20)
            offset += 1 + p[4];
        if (offset < 188 && (p[1] & 0x40))
            offset += 9 + (offset + 8 < 188 ? p[offset + 8] : 188);
        if (offset < 188)
            es.insert(es.end(), p + offset, p + 188);
    }
    return es;
}

} // namespace garvo_test
