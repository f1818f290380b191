// What the payload plug-ins with a thread of their own (H.264, MPEG-4 generic, MP4A-LATM) share:
// their plug-in operations over a record that has a `stage`, a `thread` (PacketThread) and a
// `handle(packet)`, and the key store as their key look-up.
#pragma once

#include "internal.h"
#include "isma.h"
#include "paltic/mhisma.h"

namespace paltic {

template <class Plugin> struct ThreadedPayload {
    static int start(void *instance, mediahandler_stage *) {
        auto *p = static_cast<Plugin *>(instance);
        return p->thread.start(
            p->stage, [](void *owner, mediahandler_buffer *packet) { static_cast<Plugin *>(owner)->handle(packet); },
            p);
    }
    static int stop(void *instance, mediahandler_stage *) {
        static_cast<Plugin *>(instance)->thread.stop();
        return MIBU_OK;
    }
    static int close(void *instance, mediahandler_stage *) {
        auto *p = static_cast<Plugin *>(instance);
        p->thread.stop();
        delete p;
        return MIBU_OK;
    }
    static int add_stream(mediahandler_stage *stage, mediahandler_inputstream *stream, int32_t) {
        static_cast<Plugin *>(stage->instance)->thread.attach(stream);
        return MIBU_OK;
    }
    static constexpr mediahandler_plugin_ops ops = {
        .start = start,
        .stop = stop,
        .close = close,
        .data_pushed = nullptr,
        .add_stream = add_stream,
    };
};

// The key store as a payload parser's key look-up.
struct StoredKey {
    bool operator()(const uint8_t *indicator, uint32_t length, uint8_t (&key)[isma::kKeySize]) const {
        return mibu_isma_get_key(indicator, length, key) == MIBU_OK;
    }
};

} // namespace paltic
