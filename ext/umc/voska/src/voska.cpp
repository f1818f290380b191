// libvoska: the decoder-session inputs of the media handler, a module of the middleware core.
// Its entry registers two sink plug-ins with the media handler's registry: the transport-stream
// input, which writes transport-stream bytes into a decoder session, and the elementary-stream
// input, which pushes elementary-stream units with their times into another. Each is one stage
// per control, shared by the control's streams, with a decoder session of its own.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "garvo/umc_session.h"
#include "paltic/mediahandler.h"
#include "paltic/mhcontrol.h"
#include "vemo/mibu_lock_rank.h"
#include "vemo/mibu_manager.h"
#include "vemo/vemo_api.h"

namespace {

constexpr int32_t kBufferSize = 1925120; // 10240 transport-stream packets

int32_t decoder_option() {
    char *text = nullptr;
    int32_t option = 0;
    if (mibu_manager_get_property(VEMO_PROPERTY_DECODER_OPTION, &text) == 0 && text)
        option = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    mibu_mem_free(text);
    return option;
}

// A decoder session with the control's playback settings; null when none could be made.
umc_session *make_session(mediahandler_stage *stage, int32_t source_kind, int32_t ts_input) {
    mediahandler_settings settings{};
    mediahandler_get_settings(stage, &settings);
    umc_session *s = nullptr;
    umc_session_create(&s);
    if (!s)
        return nullptr;
    s->render_target = settings.surface;
    s->source_kind = source_kind;
    s->buffer_size = kBufferSize;
    s->ts_input = ts_input;
    s->decoder_option = decoder_option();
    s->x = settings.x;
    s->y = settings.y;
    s->width = settings.width;
    s->height = settings.height;
    s->volume = settings.volume;
    s->audio_only = settings.audio_only;
    s->video_only = settings.video_only;
    s->status_callback = settings.status;
    s->status_context = settings.status_context;
    return s;
}

// What both inputs share: the stage, the session, and the volume and size they hear of when
// theirs were the control's first listeners.
struct Input {
    mediahandler_stage *stage = nullptr;
    umc_session *session = nullptr;
    std::atomic<bool> started{false};
};

void on_volume(void *context, int32_t volume, int32_t) {
    umc_session_setvolume(static_cast<Input *>(context)->session, volume);
}

void on_size(void *context, int32_t width, int32_t height) {
    auto *in = static_cast<Input *>(context);
    mediahandler_settings settings{};
    mediahandler_get_settings(in->stage, &settings);
    umc_session_resize_display(in->session, settings.x, settings.y, width, height);
}

// Makes the stage and the session of an input; false when either cannot be made.
bool set_up(Input &in, mediahandler_capability_fn capability, const mediahandler_plugin_ops *ops,
            const mediahandler_openparams *params, mediahandler_callbacks *callbacks, int32_t source_kind,
            int32_t ts_input) {
    mediahandler_initparams *init = mediahandler_new_initparams();
    if (!init)
        return false;
    capability(&init->capability);
    init->ops = ops;
    init->instance = static_cast<void *>(&in);
    const int rc = mediahandler_create(&in.stage, init, params, callbacks);
    mediahandler_delete_initparams(init);
    if (rc != MIBU_OK)
        return false;
    in.session = make_session(in.stage, source_kind, ts_input);
    if (!in.session) {
        mediahandler_delete(in.stage);
        in.stage = nullptr;
        return false;
    }
    mediahandler_listen(in.stage, MH_LISTEN_VOLUME, on_volume, &in);
    mediahandler_listen(in.stage, MH_LISTEN_SIZE, on_size, &in);
    return true;
}

// The instance of a stage is its Input.
Input *input_of(void *instance) { return static_cast<Input *>(instance); }

int start_session(void *instance, mediahandler_stage *) {
    Input *in = input_of(instance);
    if (!in->started.exchange(true))
        umc_session_start(in->session);
    return MIBU_OK;
}

// Producers have stopped when a stage closes: nothing pushes into the session any more.
void tear_down(Input &in) {
    mediahandler_unlisten(in.stage, MH_LISTEN_VOLUME, &in);
    mediahandler_unlisten(in.stage, MH_LISTEN_SIZE, &in);
    umc_session_delete(in.session);
}

// ---- The transport-stream input: raw bytes of a file, or transport-stream payloads, written
// into the session on the pushing thread.

int ts_data_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    Input *in = input_of(stage->instance);
    mediahandler_buffer *b = nullptr;
    if (stage->ops->pop_data(stream, &b, 0) != MIBU_OK)
        return MIBU_OK;
    umc_session_push_write(in->session, b->payload, b->payload_length);
    mediahandler_buffer_release(b);
    return MIBU_OK;
}

int ts_close(void *instance, mediahandler_stage *) {
    Input *in = input_of(instance);
    tear_down(*in);
    delete in;
    return MIBU_OK;
}

const mediahandler_plugin_ops kTsOps = {
    .start = start_session,
    .stop = nullptr,
    .close = ts_close,
    .data_pushed = ts_data_pushed,
    .add_stream = nullptr,
};

int ts_capabilities(mediahandler_capability *out);

// A file (raw bytes) is read as fast as it goes: its pushes wait for room rather than drop.
int ts_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    auto *in = new (std::nothrow) Input;
    if (!out || !params || !in ||
        !set_up(*in, ts_capabilities, &kTsOps, params, callbacks, UMC_SOURCE_TS_PUSH,
                params->subtype == MH_TYPE_RAW ? 1 : 0)) {
        delete in;
        return MIBU_ERROR;
    }
    *out = in->stage;
    return MIBU_OK;
}

const int32_t kTsInputs[] = {MH_TYPE_TS, MH_TYPE_RAW};

int ts_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_DECODER_INPUT,
            .inputs = kTsInputs,
            .input_count = 2,
            .outputs = nullptr,
            .output_count = 0,
            .single_instance = 1,
            .init = ts_init};
    return MIBU_OK;
}

// ---- The elementary-stream input: a receiver thread per input stream pushes each unit into
// the session as video or audio by its data type's stream code.

struct StreamCode {
    int32_t type;
    int32_t code;
};

const StreamCode kCodes[] = {
    {MH_TYPE_ES_MPEG2_VIDEO, UMC_ES_MPEG2_VIDEO},
    {MH_TYPE_ES_H264, UMC_ES_H264_VIDEO},
    {MH_TYPE_ES_MPEG4_VIDEO, UMC_ES_MPEG4_VIDEO},
    {MH_TYPE_ES_MPEG_AUDIO, UMC_ES_MPEG_AUDIO},
    {MH_TYPE_ES_AAC, UMC_ES_AAC},
    {MH_TYPE_ES_LATM, UMC_ES_LATM},
    {MH_TYPE_ES_LATM_CONFIG, UMC_ES_LATM_CONFIG},
    {MH_TYPE_RAW, 0xfff0000},
};
constexpr int32_t kOtherCode = 0xfffffff;
constexpr int32_t kVideoBits = 0xffff;

int32_t code_of(int32_t type) {
    for (const StreamCode &c : kCodes)
        if (c.type == type)
            return c.code;
    return kOtherCode;
}

struct EsInput;

struct Receiver {
    EsInput *input = nullptr;
    mediahandler_inputstream *stream = nullptr;
    mibu_thread_t thread = 0;
};

struct EsInput : Input {
    mibu_mutex_t mutex{}; // the receivers
    std::vector<std::unique_ptr<Receiver>> receivers;
};

EsInput *es_input_of(void *instance) { return static_cast<EsInput *>(input_of(instance)); }

// Until its stream closes or the stage stops (either ends a waiting pop).
void receive(void *parameter) {
    auto *r = static_cast<Receiver *>(parameter);
    mediahandler_stage *stage = r->input->stage;
    mediahandler_buffer *b = nullptr;
    while (stage->ops->pop_data(r->stream, &b, 1) == MIBU_OK) {
        const int32_t code = code_of(b->type);
        if (code & kVideoBits)
            umc_session_push_videodata(r->input->session, code, b->payload, b->payload_length, b->pts);
        else
            umc_session_push_audiodata(r->input->session, code, b->payload, b->payload_length, b->pts);
        mediahandler_buffer_release(b);
    }
}

// Runs under the stage's lock, which the receivers never take.
int es_add_stream(mediahandler_stage *stage, mediahandler_inputstream *stream, int32_t) {
    EsInput *in = es_input_of(stage->instance);
    auto r = std::make_unique<Receiver>();
    r->input = in;
    r->stream = stream;
    mibu_mutex_lock(&in->mutex);
    r->thread = mibu_thread_create(receive, r.get());
    if (r->thread)
        in->receivers.push_back(std::move(r));
    mibu_mutex_unlock(&in->mutex);
    return MIBU_OK;
}

int es_stop(void *instance, mediahandler_stage *) {
    EsInput *in = es_input_of(instance);
    mibu_mutex_lock(&in->mutex);
    for (auto &r : in->receivers)
        if (r->thread)
            mibu_thread_join(r->thread, nullptr);
    in->receivers.clear();
    mibu_mutex_unlock(&in->mutex);
    return MIBU_OK;
}

int es_close(void *instance, mediahandler_stage *stage) {
    es_stop(instance, stage);
    EsInput *in = es_input_of(instance);
    tear_down(*in);
    mibu_mutex_destroy(&in->mutex);
    delete in;
    return MIBU_OK;
}

const mediahandler_plugin_ops kEsOps = {
    .start = start_session,
    .stop = es_stop,
    .close = es_close,
    .data_pushed = nullptr,
    .add_stream = es_add_stream,
};

int es_capabilities(mediahandler_capability *out);

int es_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    auto *in = new (std::nothrow) EsInput;
    if (!out || !params || !in) {
        delete in;
        return MIBU_ERROR;
    }
    if (mibu_mutex_init_ranked(&in->mutex, "voska receivers", MIBU_LOCK_RANK_MH_RECEIVERS) != 0) {
        delete in;
        return MIBU_ERROR;
    }
    if (!set_up(*in, es_capabilities, &kEsOps, params, callbacks, UMC_SOURCE_ELEMENTARY, 0)) {
        mibu_mutex_destroy(&in->mutex);
        delete in;
        return MIBU_ERROR;
    }
    *out = in->stage;
    return MIBU_OK;
}

const int32_t kEsInputs[] = {
    MH_TYPE_ES_H264, MH_TYPE_ES_MPEG2_VIDEO, MH_TYPE_ES_MPEG_AUDIO, MH_CATEGORY_DECODER_INPUT,
    MH_TYPE_ES_AAC,  MH_TYPE_ES_MPEG4_VIDEO, MH_TYPE_ES_LATM,       MH_TYPE_ES_LATM_CONFIG,
    MH_TYPE_ES_ANY,  MH_TYPE_DYNAMIC,
};

int es_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_DECODER_INPUT,
            .inputs = kEsInputs,
            .input_count = sizeof kEsInputs / sizeof kEsInputs[0],
            .outputs = nullptr,
            .output_count = 0,
            .single_instance = 1,
            .init = es_init};
    return MIBU_OK;
}

} // namespace

extern "C" {

VEMO_EXPORT int mibu_umc_push_input_get_capabilities(mediahandler_capability *out) { return ts_capabilities(out); }

VEMO_EXPORT int mibu_umc_stream_input_get_capabilities(mediahandler_capability *out) { return es_capabilities(out); }

// The module's entry: registers the two inputs with the media handler.
VEMO_EXPORT int mibu_init(void) {
    const int ts = mibu_mhcontrol_register_plugin(mibu_umc_push_input_get_capabilities);
    const int es = mibu_mhcontrol_register_plugin(mibu_umc_stream_input_get_capabilities);
    return ts == 0 && es == 0 ? 0 : 1;
}

} // extern "C"
