// What the pipeline and the control of libpaltic share: the private parts of stages and input
// streams, and the control's side of a stream.
#pragma once

#include <atomic>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "paltic/mediahandler.h"
#include "vemo/mibu_os.h"

struct mediahandler_inputstream {
    mibu_cond_t queued{};     // signalled when a buffer comes for a sleeping pop, and on close
    mibu_mutex_t pop_mutex{}; // one popper at a time
    mibu_mutex_t queue_mutex{};
    int32_t number = 0;
    int32_t type = 0;
    mediahandler_stage *owner = nullptr;
    bool closed = false;                     // under queue_mutex
    bool waiting = false;                    // under queue_mutex: a pop found nothing and sleeps
    std::deque<mediahandler_buffer *> queue; // under queue_mutex; each holds one reference
};

struct mediahandler_stage_private {
    mediahandler_capability capability{};
    std::vector<int32_t> inputs, outputs; // the capability's arrays point here
    const mediahandler_plugin_ops *plugin = nullptr;
    mediahandler_callbacks *callbacks = nullptr;
    mibu_mutex_t mutex{};
    std::atomic<bool> stopping{false};
    // Under the mutex.
    std::vector<mediahandler_inputstream *> consumers; // input streams of the stages after it
    std::vector<mediahandler_inputstream *> made;      // its own input streams, freed with it
    int32_t counter = 0;
    bool requesting = false;       // a consumer of a new type is being looked for
    std::set<int32_t> no_consumer; // types no plug-in takes
    uint64_t dropped = 0;
};

namespace paltic {

// Opened with a text: the texts of mediahandler_openparams, owned.
struct OpenParams {
    std::string path, address, port, sdp, audio_fmtp, video_fmtp;
    mediahandler_openparams view{};

    OpenParams() = default;
    OpenParams(const OpenParams &) = delete;
    // Points the view at the texts; after every change of them.
    const mediahandler_openparams *refresh() {
        view.path = path.c_str();
        view.address = address.c_str();
        view.port = port.c_str();
        view.sdp_text = sdp.c_str();
        view.sdp_length = static_cast<uint32_t>(sdp.size());
        view.audio_fmtp = audio_fmtp.c_str();
        view.video_fmtp = video_fmtp.c_str();
        return &view;
    }
};

// Fills `out` from an open text by open type; false when the text does not suit the type.
bool params_from_text(int32_t open_type, const char *text, int32_t subtype, OpenParams &out);

// The control's answers to its stages (control.cpp). `callbacks` may be null: a stage of no
// control gets "not now" and default settings.
int grow(mediahandler_callbacks *callbacks, mediahandler_stage *stage, int32_t type);
void note_no_consumer(mediahandler_callbacks *callbacks);
// Packets or units a payload plug-in of the stage dropped (malformed, lost, without a key).
void note_dropped(mediahandler_stage *stage, uint64_t count);
int open_requested_stream(mediahandler_callbacks *callbacks, mediahandler_stage *stage, int32_t open_type,
                          const char *text, int32_t type, const mediahandler_media *media);
int add_requested_input(mediahandler_callbacks *callbacks, mediahandler_stage *stage, int32_t open_type,
                        const char *text);
void settings_of(const mediahandler_callbacks *callbacks, mediahandler_settings &out);
int set_media_only(mediahandler_callbacks *callbacks, int32_t audio_only, int32_t video_only);
int listen(mediahandler_callbacks *callbacks, int32_t kind, mediahandler_listener_fn listener, void *context);
int unlisten(mediahandler_callbacks *callbacks, int32_t kind, void *context);

// A stage for a plug-in of libpaltic: its capability, operations and instance; 0 or 1.
int make_stage(mediahandler_capability_fn capability, const mediahandler_plugin_ops *ops, void *instance,
               const mediahandler_openparams *params, mediahandler_callbacks *callbacks, mediahandler_stage **out);

// The stop request of a source's thread: a flag, and an event that ends its waits at once.
struct StopSignal {
    std::atomic<bool> stop{false};
    mibu_cond_t wake{};

    StopSignal() { mibu_cond_init(&wake); }
    ~StopSignal() { mibu_cond_destroy(&wake); }
    StopSignal(const StopSignal &) = delete;
    StopSignal &operator=(const StopSignal &) = delete;
    void request() {
        stop = true;
        mibu_cond_signal(&wake);
    }
};

// While one lives on a thread, the buffers the thread hands on wake their sleeping consumers
// only when it ends (or before hand_on waits to retry): a thread that hands on what one
// wake-up brought it wakes each consumer once for all of it. One made inside another makes no
// difference.
class HandOffBatch {
public:
    HandOffBatch();
    ~HandOffBatch();
    HandOffBatch(const HandOffBatch &) = delete;
    HandOffBatch &operator=(const HandOffBatch &) = delete;
};

// How a source's buffer fared.
enum class Handed {
    taken,
    no_consumer,
    stopped
};
// Hands a buffer on, and again every 50 ms while its consumer is being added, until it is
// taken, nobody takes its type, or a stop is requested; a buffer not taken is released.
Handed hand_on(mediahandler_stage *stage, mediahandler_buffer *buffer, StopSignal &signal);

// Takes every buffer queued in `stream` into `out` (which the caller has emptied), waiting
// while none is: 0, or 1 when the stream is closed or its owner is stopping.
int pop_all(mediahandler_inputstream *stream, std::deque<mediahandler_buffer *> &out);

// Hands a buffer on from a plug-in without a thread: a second time when the first try added its
// consumer; a buffer not taken is released.
void hand_on_now(mediahandler_stage *stage, mediahandler_buffer *buffer);

// A new buffer with `in`'s fields that holds `in`'s data: `in`'s own block when nobody else
// holds `in` (`in` is left without one), else a copy. Its payload and RTP extension point into
// that block. Null when there is no memory; `in` stays the caller's to release.
mediahandler_buffer *take_over(mediahandler_buffer *in);

// The thread of a payload plug-in: takes the packets of the stage's input stream, all that are
// queued at each wake-up, and hands each to the handler, which owns it from then on, until the
// stage stops or the stream closes.
class PacketThread {
public:
    using Handler = void (*)(void *owner, mediahandler_buffer *packet);

    PacketThread() = default;
    PacketThread(const PacketThread &) = delete;
    PacketThread &operator=(const PacketThread &) = delete;

    // The stream read is the first one made on the stage (the plug-in's add_stream).
    void attach(mediahandler_inputstream *stream);
    // 0, or 1 when it runs already or cannot start.
    int start(mediahandler_stage *stage, Handler handler, void *owner);
    // Ends the thread and waits for it; again, it does nothing.
    void stop();
    // What the handler hands on with, so that a stop ends its retries.
    StopSignal &signal() { return signal_; }

private:
    static void run(void *self);

    std::atomic<mediahandler_inputstream *> stream_{nullptr};
    mediahandler_stage *stage_ = nullptr;
    Handler handler_ = nullptr;
    void *owner_ = nullptr;
    mibu_thread_t thread_ = 0;
    StopSignal signal_;
};

// Holds a mutex for a scope.
class Locked {
public:
    explicit Locked(mibu_mutex_t &m) : m_(m) { mibu_mutex_lock(&m_); }
    ~Locked() { mibu_mutex_unlock(&m_); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    mibu_mutex_t &m_;
};

} // namespace paltic
