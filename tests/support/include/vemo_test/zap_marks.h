// Times of one zap for the zapping benchmarks, taken on the receiver's data thread and the
// decoder's thread: the service's first video packet, its first random-access point (a sequence
// header for MPEG-2, a sequence parameter set or IDR picture for H.264), the end of that key
// picture's transmission (the start of the next picture) and the first picture out. And the
// feeds of a service by name; and the receiver's tunes as they happen. Header only.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"
#include "vemo/modules/receiver.h"
#include "vemo/vemo_surface.h"

namespace vemo_test {

inline int64_t zapNowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct ZapMarks {
    std::atomic<int64_t> first_packet{0}, first_rap{0}, rap_received{0}, first_picture{0};
    uint16_t video_pid = 0;
    bool h264 = false;

    void reset(uint16_t pid, bool is_h264) {
        first_packet = first_rap = rap_received = first_picture = 0;
        video_pid = pid;
        h264 = is_h264;
    }
    static void mark(std::atomic<int64_t> &at) {
        int64_t none = 0;
        at.compare_exchange_strong(none, zapNowUs());
    }
    bool random_access(const uint8_t *p, size_t n) const {
        for (size_t i = 0; i + 3 < n; ++i)
            if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
                const uint8_t code = p[i + 3];
                if (h264 ? ((code & 0x1F) == 7 || (code & 0x1F) == 5) : code == 0xB3)
                    return true;
            }
        return false;
    }
    // A push-source callback (context: the marks).
    static void packet(const uint8_t *p, uint32_t length, void *context) {
        auto *self = static_cast<ZapMarks *>(context);
        if (length != 188 || ((p[1] & 0x1F) << 8 | p[2]) != self->video_pid)
            return;
        mark(self->first_packet);
        // The next unit start after the random-access point ends the key picture's PES.
        if (self->first_rap && (p[1] & 0x40))
            mark(self->rap_received);
        size_t offset = 4;
        if (p[3] & 0x20)
            offset += 1 + p[4];
        if (offset < 188 && !self->first_rap && self->random_access(p + offset, 188 - offset))
            mark(self->first_rap);
    }
    // A surface function (user: the marks).
    static void picture(const vemo_video_frame *, void *user) { mark(static_cast<ZapMarks *>(user)->first_picture); }

    // From `start` (microseconds of zapNowUs) to the service's first video packet, and from there
    // to its first random-access point; the key picture's transmission time. 0 when not seen.
    double first_packet_ms(int64_t start) const { return first_packet ? (first_packet - start) / 1000.0 : 0; }
    double rap_wait_ms() const { return first_rap && first_packet ? (first_rap - first_packet) / 1000.0 : 0; }
    double key_picture_ms() const { return rap_received && first_rap ? (rap_received - first_rap) / 1000.0 : 0; }
};

// The receiver's tunes as they happen: stands in for the front end's tune, which returns once
// the receiver had the stick's lock report (or gave up waiting), and keeps when the last one
// began and ended. One at a time in a process.
class TuneWatch {
public:
    TuneWatch() {
        void **tables = nullptr;
        uint32_t count = 0;
        if (mibu_manager_get_interfaces(VEMO_INTERFACE_FRONTEND, &tables, &count) == 0 && count) {
            table_ = static_cast<vemo_frontend_interface *>(tables[0]);
            original_ = table_->tune_to_frequency;
            __atomic_store_n(&table_->tune_to_frequency, &TuneWatch::tune, __ATOMIC_RELEASE);
        }
        mibu_mem_free(tables);
    }
    ~TuneWatch() {
        if (table_)
            __atomic_store_n(&table_->tune_to_frequency, original_, __ATOMIC_RELEASE);
    }
    TuneWatch(const TuneWatch &) = delete;
    TuneWatch &operator=(const TuneWatch &) = delete;
    bool ok() const { return table_ != nullptr; }

    // From the request to the lock of the last tune begun at or after `since` (microseconds of
    // zapNowUs); 0 when there was none.
    static double lock_ms(int64_t since) {
        const int64_t began = began_.load(), ended = ended_.load();
        return began >= since && ended >= began ? (ended - began) / 1000.0 : 0;
    }

private:
    using Tune = int32_t (*)(int32_t, void *, const vemo_tune_parameters *);
    static int32_t tune(int32_t source, void *context, const vemo_tune_parameters *params) {
        ended_ = 0;
        began_ = zapNowUs();
        const int32_t rc = original_(source, context, params);
        ended_ = zapNowUs();
        return rc;
    }

    vemo_frontend_interface *table_ = nullptr;
    static inline Tune original_ = nullptr;
    static inline std::atomic<int64_t> began_{0}, ended_{0};
};

// The service's video and first audio feed and the video PID; false when it has no video.
struct ZapService {
    const char *name;
    vemo_esg_object video{}, audio{};
    int32_t pid = 0;
    bool h264 = false;
};

inline bool findZapService(const vemo_provider &provider, ZapService &s) {
    vemo_esg_object *services = nullptr;
    uint32_t count = 0;
    if (vemo_services_get(&provider, &services, &count) != 0)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        char *name = nullptr;
        if (vemo_attribute_get_str(&services[i], VEMO_ATTRIBUTE_NAME, &name) == 0 && name &&
            std::string(name) == s.name) {
            vemo_esg_object *feeds = nullptr;
            uint32_t n = 0;
            if (vemo_esg_object_feeds_get(&services[i], &feeds, &n) == 0)
                for (uint32_t k = 0; k < n; ++k) {
                    int64_t type = 0, pid = 0;
                    vemo_attribute_get_int(&feeds[k], VEMO_ATTRIBUTE_FEED_TYPE, &type);
                    if (type == VEMO_FEED_VIDEO && !s.video.id) {
                        s.video = feeds[k];
                        vemo_attribute_get_int(&feeds[k], VEMO_ATTRIBUTE_PID, &pid);
                        s.pid = static_cast<int32_t>(pid);
                    } else if (type == VEMO_FEED_AUDIO && !s.audio.id) {
                        s.audio = feeds[k];
                    }
                }
            mibu_mem_free(feeds);
        }
        mibu_mem_free(name);
    }
    std::free(services);
    return s.video.id != 0;
}

} // namespace vemo_test
