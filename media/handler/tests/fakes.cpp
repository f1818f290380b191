#include "fakes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <gtest/gtest.h>

namespace paltic_test {

namespace {

std::vector<mediahandler_capability_fn> &registered() {
    static std::vector<mediahandler_capability_fn> r;
    return r;
}

constexpr size_t kKept = 20000;

void record(int32_t plugin, const mediahandler_buffer *b) {
    {
        std::lock_guard lock(log().mutex);
        if (++log().received > kKept)
            return;
    }
    Got g;
    g.plugin = plugin;
    g.type = b->type;
    g.payload.assign(b->payload, b->payload + b->payload_length);
    if (b->source_address && b->source_port)
        g.source = std::string(b->source_address) + " " + b->source_port;
    g.rtp = b->rtp;
    g.pts = b->pts;
    g.when = std::chrono::steady_clock::now();
    std::lock_guard lock(log().mutex);
    log().got.push_back(std::move(g));
}

// Pops what was pushed and records it as `plugin`'s.
int recording(int32_t plugin, mediahandler_stage *stage, mediahandler_inputstream *stream) {
    mediahandler_buffer *b = nullptr;
    while (stage->ops->pop_data(stream, &b, 0) == MIBU_OK) {
        record(plugin, b);
        mediahandler_buffer_release(b);
    }
    return MIBU_OK;
}

void on_volume(void *, int32_t volume, int32_t) {
    std::lock_guard lock(log().mutex);
    log().volume_calls.push_back({volume, 0});
}

void on_size(void *, int32_t width, int32_t height) {
    std::lock_guard lock(log().mutex);
    log().size_calls.push_back({width, height});
}

// Records, and hands a copy on as log().forward_to.
int sink_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    mediahandler_buffer *in = nullptr;
    while (stage->ops->pop_data(stream, &in, 0) == MIBU_OK) {
        record('S', in);
        int32_t to = 0;
        {
            std::lock_guard lock(log().mutex);
            to = log().forward_to;
        }
        mediahandler_buffer *out = to ? mediahandler_buffer_new(to, in->payload_length) : nullptr;
        mediahandler_buffer_release(in);
        if (out && stage->ops->output_to_next(stage, out) != MIBU_OK)
            mediahandler_buffer_release(out);
    }
    return MIBU_OK;
}
int second_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) { return recording('2', stage, stream); }
int payload_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    return recording('P', stage, stream);
}
int es_sink_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    return recording('U', stage, stream);
}

int es_payload_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    mediahandler_buffer *in = nullptr;
    while (stage->ops->pop_data(stream, &in, 0) == MIBU_OK) {
        record('E', in);
        mediahandler_buffer *out =
            mediahandler_buffer_new(in->type == MH_TYPE_H264 ? MH_TYPE_ES_H264 : MH_TYPE_ES_AAC, in->payload_length);
        std::memcpy(out->data, in->payload, in->payload_length);
        out->pts = in->pts;
        mediahandler_buffer_release(in);
        if (stage->ops->output_to_next(stage, out) != MIBU_OK && stage->ops->output_to_next(stage, out) != MIBU_OK)
            mediahandler_buffer_release(out);
    }
    return MIBU_OK;
}

// The listeners' context: nothing of theirs is needed, but their removal names it.
int g_listener_context;

int unlisten_close(void *, mediahandler_stage *stage) {
    mediahandler_unlisten(stage, MH_LISTEN_VOLUME, &g_listener_context);
    mediahandler_unlisten(stage, MH_LISTEN_SIZE, &g_listener_context);
    return MIBU_OK;
}

const mediahandler_plugin_ops kSinkOps = {
    .start = nullptr, .stop = nullptr, .close = unlisten_close, .data_pushed = sink_pushed, .add_stream = nullptr};
const mediahandler_plugin_ops kSecondOps = {
    .start = nullptr, .stop = nullptr, .close = unlisten_close, .data_pushed = second_pushed, .add_stream = nullptr};
const mediahandler_plugin_ops kEsPayloadOps = {
    .start = nullptr, .stop = nullptr, .close = nullptr, .data_pushed = es_payload_pushed, .add_stream = nullptr};
const mediahandler_plugin_ops kEsSinkOps = {
    .start = nullptr, .stop = nullptr, .close = nullptr, .data_pushed = es_sink_pushed, .add_stream = nullptr};
const mediahandler_plugin_ops kPayloadOps = {
    .start = nullptr, .stop = nullptr, .close = nullptr, .data_pushed = payload_pushed, .add_stream = nullptr};

int make(mediahandler_capability_fn caps, const mediahandler_plugin_ops *ops, mediahandler_stage **out,
         const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    mediahandler_initparams *init = mediahandler_new_initparams();
    caps(&init->capability);
    init->ops = ops;
    const int rc = mediahandler_create(out, init, params, callbacks);
    mediahandler_delete_initparams(init);
    return rc;
}

int sink_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (make(sink_capabilities, &kSinkOps, out, params, callbacks) != 0)
        return 1;
    const bool volume = mediahandler_listen(*out, MH_LISTEN_VOLUME, on_volume, &g_listener_context) == 0;
    const bool size = mediahandler_listen(*out, MH_LISTEN_SIZE, on_size, &g_listener_context) == 0;
    mediahandler_settings settings{};
    mediahandler_get_settings(*out, &settings);
    std::lock_guard lock(log().mutex);
    ++log().sink_inits;
    log().sink_listens = volume && size;
    log().sink_settings = settings;
    return 0;
}

int second_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (make(second_sink_capabilities, &kSecondOps, out, params, callbacks) != 0)
        return 1;
    const bool volume = mediahandler_listen(*out, MH_LISTEN_VOLUME, on_volume, &g_listener_context) == 0;
    std::lock_guard lock(log().mutex);
    ++log().second_inits;
    log().second_listens = volume;
    return 0;
}

int failing_init(mediahandler_stage **, const mediahandler_openparams *, mediahandler_callbacks *) {
    std::lock_guard lock(log().mutex);
    ++log().failing_inits;
    return 1;
}

int payload_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (make(payload_capabilities, &kPayloadOps, out, params, callbacks) != 0)
        return 1;
    mediahandler_settings settings{};
    mediahandler_get_settings(*out, &settings);
    std::lock_guard lock(log().mutex);
    ++log().payload_inits;
    log().payload_settings = settings;
    return 0;
}

int es_sink_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    return make(es_sink_capabilities, &kEsSinkOps, out, params, callbacks);
}

int es_payload_init(mediahandler_stage **out, const mediahandler_openparams *params,
                    mediahandler_callbacks *callbacks) {
    return make(es_payload_capabilities, &kEsPayloadOps, out, params, callbacks);
}

constexpr int32_t kSinkCategory = 0x70000;
const int32_t kEsPayloadInputs[] = {MH_TYPE_H264, MH_TYPE_MPEG4_AUDIO};
const int32_t kSinkInputs[] = {MH_TYPE_RAW, MH_TYPE_TS};
const int32_t kEsSinkInputs[] = {MH_TYPE_ES_H264,        MH_TYPE_ES_AAC,         MH_TYPE_ES_LATM,
                                 MH_TYPE_ES_LATM_CONFIG, MH_TYPE_ES_MPEG2_VIDEO, MH_TYPE_ES_MPEG_AUDIO,
                                 MH_TYPE_ES_MPEG4_VIDEO};
const int32_t kSecondInputs[] = {kSecond};
const int32_t kRefusedInputs[] = {kRefused};
const int32_t kPayloadInputs[] = {MH_TYPE_MP2T,
                                  MH_TYPE_MPV,
                                  MH_TYPE_MPA,
                                  MH_TYPE_H264,
                                  MH_TYPE_MPEG4_AUDIO,
                                  MH_TYPE_MPEG4_VIDEO,
                                  MH_TYPE_LATM,
                                  MH_TYPE_H264 | MH_TYPE_ENCRYPTED,
                                  MH_TYPE_MPEG4_AUDIO | MH_TYPE_ENCRYPTED,
                                  MH_TYPE_MPEG4_VIDEO | MH_TYPE_ENCRYPTED,
                                  MH_TYPE_LATM | MH_TYPE_ENCRYPTED,
                                  MH_TYPE_DYNAMIC};

template <size_t N>
mediahandler_capability capability(int32_t category, const int32_t (&inputs)[N], bool single,
                                   mediahandler_init_fn init) {
    return {.category = category,
            .inputs = inputs,
            .input_count = N,
            .outputs = nullptr,
            .output_count = 0,
            .single_instance = single ? 1 : 0,
            .init = init};
}

} // namespace

std::vector<Got> Log::of(int32_t plugin) {
    std::lock_guard lock(mutex);
    std::vector<Got> out;
    std::copy_if(got.begin(), got.end(), std::back_inserter(out), [&](const Got &g) { return g.plugin == plugin; });
    return out;
}

Log &log() {
    static Log *l = new Log;
    return *l;
}

void reset() {
    for (mediahandler_capability_fn f : registered())
        mibu_mhcontrol_unregister_plugin(f);
    registered().clear();
    Log &l = log();
    std::lock_guard lock(l.mutex);
    l.got.clear();
    l.received = 0;
    l.sink_inits = l.second_inits = l.failing_inits = l.payload_inits = 0;
    l.sink_listens = l.second_listens = false;
    l.sink_settings = l.payload_settings = {};
    l.volume_calls.clear();
    l.size_calls.clear();
    l.forward_to = 0;
}

int sink_capabilities(mediahandler_capability *out) {
    *out = capability(kSinkCategory, kSinkInputs, true, sink_init);
    return 0;
}

int second_sink_capabilities(mediahandler_capability *out) {
    *out = capability(kSinkCategory, kSecondInputs, true, second_init);
    return 0;
}

int failing_capabilities(mediahandler_capability *out) {
    *out = capability(0x7000000, kRefusedInputs, false, failing_init);
    return 0;
}

// The payload stand-ins are sinks by category: sinks are looked for first, so they take the
// payload types before the built-in payload plug-ins.
int payload_capabilities(mediahandler_capability *out) {
    *out = capability(kSinkCategory, kPayloadInputs, false, payload_init);
    return 0;
}

int es_payload_capabilities(mediahandler_capability *out) {
    *out = capability(kSinkCategory, kEsPayloadInputs, false, es_payload_init);
    return 0;
}

int es_sink_capabilities(mediahandler_capability *out) {
    *out = capability(kSinkCategory, kEsSinkInputs, true, es_sink_init);
    return 0;
}

void use(std::initializer_list<mediahandler_capability_fn> fakes) {
    for (mediahandler_capability_fn f : fakes) {
        ASSERT_EQ(mibu_mhcontrol_register_plugin(f), 0);
        registered().push_back(f);
    }
}

Control make_control() {
    mibu_mhcontrol *c = nullptr;
    EXPECT_EQ(mibu_mhcontrol_create(&c), 0);
    return Control(c);
}

mibu_mh_stats stats(mibu_mhcontrol *c) {
    mibu_mh_stats s{};
    mibu_mhcontrol_get_stats(c, &s);
    return s;
}

} // namespace paltic_test
