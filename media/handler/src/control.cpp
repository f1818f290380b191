// The control: the plug-in registry, opens, the growth of streams, stop and delete, and the
// playback settings shared by the decoder-session inputs.
#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <string_view>

#include "internal.h"
#include "paltic/mhcontrol.h"
#include "paltic/mhisma.h"
#include "paltic/mhplugins.h"
#include "vemo/mibu_lock_rank.h"

using paltic::Locked;
using paltic::OpenParams;

namespace {

// The built-in plug-ins, which every control holds before the registered ones.
const mediahandler_capability_fn kBuiltIn[] = {
    mibu_mh_udpsockethandler_get_capabilities, mibu_mh_rtpparser_get_capabilities,
    mibu_mh_rtpp_mpeg2_get_capabilities,       mibu_mh_rtpp_h264_get_capabilities,
    mibu_mh_sdpparser_get_capabilities,        mibu_mh_filereader_get_capabilities,
    mibu_mh_rtpp_mpeg4_get_capabilities,       mibu_mh_rtpp_mp4latm_get_capabilities,
};
constexpr size_t kRegisteredPlaces = 12;
constexpr size_t kUdpTextMax = 255;
constexpr int32_t kDefaultVolume = 255;

struct Registry {
    mibu_mutex_t mutex{};
    mediahandler_capability_fn places[kRegisteredPlaces] = {};
};

// Made on first use and kept for the life of the process: the library does nothing when it is
// merely loaded.
Registry &registry() {
    static Registry *r = [] {
        auto *made = new Registry;
        mibu_mutex_init_ranked(&made->mutex, "paltic registry", MIBU_LOCK_RANK_MH_REGISTRY);
        return made;
    }();
    return *r;
}

struct Plugin {
    mediahandler_capability capability{};
    mediahandler_stage *shared = nullptr; // the one stage of a single-instance plug-in
};

struct Listener {
    mediahandler_listener_fn function = nullptr;
    void *context = nullptr;
};

bool takes(const mediahandler_capability &c, int32_t type) {
    return c.inputs && std::find(c.inputs, c.inputs + c.input_count, type) != c.inputs + c.input_count;
}

} // namespace

namespace paltic {
struct Stream;
}

struct mediahandler_callbacks {
    paltic::Stream *stream;
};

namespace paltic {

struct Stream {
    mediahandler_callbacks callbacks{this};
    mibu_mutex_t mutex{};
    int32_t number = 0;
    mibu_mhcontrol *control = nullptr;
    Stream *parent = nullptr;                        // the stream whose stage asked for this one
    std::vector<mediahandler_stage *> stages;        // in order made, the source first
    std::vector<std::unique_ptr<OpenParams>> params; // the stream's own first, then added inputs'
};

} // namespace paltic

struct mibu_mhcontrol {
    mibu_mutex_t mutex{};
    std::atomic<bool> closing{false};
    // Under the mutex.
    int32_t counter = -1;
    std::vector<Plugin> sources, sinks, parsers;
    std::vector<std::unique_ptr<paltic::Stream>> streams;

    mibu_mutex_t settings_mutex{};
    mediahandler_settings settings{}; // under settings_mutex
    Listener listeners[2];            // under settings_mutex, held while one runs
    std::atomic<uint64_t> no_consumer{0};
    std::atomic<uint64_t> dropped{0};
};

namespace {

using paltic::Stream;

Plugin *source_for(mibu_mhcontrol *c, int32_t open_type) {
    for (Plugin &p : c->sources)
        if (p.capability.category == open_type)
            return &p;
    return nullptr;
}

Plugin *consumer_for(mibu_mhcontrol *c, int32_t type) {
    for (auto *list : {&c->sinks, &c->parsers})
        for (Plugin &p : *list)
            if (takes(p.capability, type))
                return &p;
    return nullptr;
}

// The stages of `streams`, stopped producers first: every source, then the rest of each stream
// from its last stage back. Runs without the control's lock, since stopping joins threads that
// may be waiting for it.
void stop_stages(const std::vector<std::vector<mediahandler_stage *>> &streams) {
    for (const auto &stages : streams)
        if (!stages.empty())
            stages.front()->ops->stop(stages.front());
    for (const auto &stages : streams)
        for (size_t i = stages.size(); i-- > 1;)
            stages[i]->ops->stop(stages[i]);
}

std::vector<mediahandler_stage *> stages_of(Stream *s) {
    Locked lock(s->mutex);
    return s->stages;
}

bool in_tree(const Stream *s, const Stream *root) {
    for (; s; s = s->parent)
        if (s == root)
            return true;
    return false;
}

bool shared_stage(mibu_mhcontrol *c, const mediahandler_stage *stage) {
    for (auto *list : {&c->sinks, &c->parsers})
        for (const Plugin &p : *list)
            if (p.shared == stage)
                return true;
    return false;
}

// Takes a stream that failed to open out of the control, with the streams its stages asked for:
// their stages are stopped and deleted, which frees their ports. A single-instance plug-in's
// stage made meanwhile serves the whole control: it stays, running, with the stream that made it.
void discard_tree(mibu_mhcontrol *c, Stream *root) {
    // Stopping ends the threads that grow the streams; a stage one of them added before it ended
    // is stopped in the next round.
    for (size_t stopped = 0;;) {
        std::vector<std::vector<mediahandler_stage *>> stages;
        size_t count = 0;
        {
            Locked lock(c->mutex);
            for (auto &s : c->streams) {
                if (!in_tree(s.get(), root))
                    continue;
                std::vector<mediahandler_stage *> own = stages_of(s.get());
                std::erase_if(own, [c](const mediahandler_stage *stage) { return shared_stage(c, stage); });
                count += own.size();
                stages.push_back(std::move(own));
            }
        }
        if (count == stopped)
            break;
        stop_stages(stages);
        stopped = count;
    }
    std::vector<std::unique_ptr<Stream>> gone;
    std::vector<mediahandler_stage *> deleted;
    {
        Locked lock(c->mutex);
        std::vector<std::unique_ptr<Stream>> kept;
        for (auto &s : c->streams) {
            if (!in_tree(s.get(), root)) {
                kept.push_back(std::move(s));
                continue;
            }
            Locked stream(s->mutex);
            std::vector<mediahandler_stage *> shared;
            for (size_t i = s->stages.size(); i-- > 0;)
                (shared_stage(c, s->stages[i]) ? shared : deleted).push_back(s->stages[i]);
            s->stages.assign(shared.rbegin(), shared.rend());
            (shared.empty() ? gone : kept).push_back(std::move(s));
        }
        c->streams = std::move(kept);
        // A kept stream's parent may be gone; parents come before their children.
        for (size_t i = 0; i < c->streams.size(); ++i)
            if (c->streams[i]->parent && !std::any_of(c->streams.begin(), c->streams.begin() + i,
                                                      [&](auto &p) { return p.get() == c->streams[i]->parent; }))
                c->streams[i]->parent = nullptr;
    }
    // Their threads have ended: nothing reaches them any more but through the streams deleted here.
    for (mediahandler_stage *stage : deleted)
        mediahandler_delete(stage);
    for (auto &s : gone)
        mibu_mutex_destroy(&s->mutex);
}

int open(mibu_mhcontrol *c, int32_t open_type, std::unique_ptr<OpenParams> params, Stream *parent) {
    Stream *opened = nullptr;
    int rc = MIBU_ERROR;
    {
        Locked lock(c->mutex);
        Plugin *source = source_for(c, open_type);
        if (c->closing || !source)
            return MIBU_ERROR;
        auto stream = std::make_unique<Stream>();
        if (mibu_mutex_init_ranked(&stream->mutex, "paltic stream", MIBU_LOCK_RANK_MH_STREAM) != 0)
            return MIBU_ERROR;
        stream->control = c;
        stream->parent = parent;
        stream->params.push_back(std::move(params));
        mediahandler_stage *stage = nullptr;
        if (source->capability.init(&stage, stream->params[0]->refresh(), &stream->callbacks) != 0 || !stage) {
            mibu_mutex_destroy(&stream->mutex);
            return MIBU_ERROR;
        }
        stream->number = ++c->counter;
        stream->stages.push_back(stage);
        opened = stream.get();
        c->streams.push_back(std::move(stream));
        rc = stage->ops->start(stage);
    }
    if (rc != MIBU_OK) {
        discard_tree(c, opened);
        return MIBU_ERROR;
    }
    return MIBU_OK;
}

} // namespace

namespace paltic {

bool params_from_text(int32_t open_type, const char *text, int32_t subtype, OpenParams &out) {
    if (!text)
        return false;
    const std::string_view t(text);
    if (open_type == MH_TYPE_UDP) {
        if (t.size() > kUdpTextMax)
            return false;
        std::vector<std::string_view> words;
        for (size_t at = 0; at < t.size() && words.size() < 2;) {
            const size_t start = t.find_first_not_of(' ', at);
            if (start == std::string_view::npos)
                break;
            const size_t end = std::min(t.find(' ', start), t.size());
            words.push_back(t.substr(start, end - start));
            at = end;
        }
        if (words.size() < 2)
            return false;
        out.address = words[0];
        out.port = words[1];
        out.path = t;
    } else if (open_type == MH_TYPE_RTP && subtype == MH_TYPE_RAW) {
        out.sdp = t;
    } else if ((open_type == MH_TYPE_RTP && subtype == MH_TYPE_FILE) || open_type == MH_TYPE_RAW) {
        out.path = t;
    } else {
        return false;
    }
    out.view.subtype = subtype;
    return true;
}

int grow(mediahandler_callbacks *callbacks, mediahandler_stage *stage, int32_t type) {
    if (!callbacks)
        return MH_NO_CONSUMER;
    Stream &s = *callbacks->stream;
    mibu_mhcontrol *c = s.control;
    Locked control(c->mutex);
    if (c->closing)
        return MIBU_ERROR;
    Locked stream(s.mutex);
    Plugin *plugin = consumer_for(c, type);
    if (!plugin)
        return MH_NO_CONSUMER;
    mediahandler_inputstream *input = nullptr;
    if (plugin->shared) {
        if (plugin->shared->ops->create_inputstream(plugin->shared, &input, type) != MIBU_OK)
            return MIBU_ERROR;
        stage->ops->add_outputstream(stage, input);
        return MIBU_OK;
    }
    mediahandler_stage *made = nullptr;
    if (plugin->capability.init(&made, s.params[0]->refresh(), callbacks) != 0 || !made)
        return MH_NO_CONSUMER;
    if (plugin->capability.single_instance)
        plugin->shared = made;
    s.stages.push_back(made);
    if (made->ops->create_inputstream(made, &input, type) != MIBU_OK)
        return MIBU_ERROR;
    stage->ops->add_outputstream(stage, input);
    made->ops->start(made);
    return MIBU_OK;
}

void note_no_consumer(mediahandler_callbacks *callbacks) {
    if (callbacks)
        ++callbacks->stream->control->no_consumer;
}

void note_dropped(mediahandler_stage *stage, uint64_t count) {
    if (count && stage->priv->callbacks)
        stage->priv->callbacks->stream->control->dropped += count;
}

int open_requested_stream(mediahandler_callbacks *callbacks, mediahandler_stage *stage, int32_t open_type,
                          const char *text, int32_t type, const mediahandler_media *media) {
    auto params = std::make_unique<OpenParams>();
    if (!params_from_text(open_type, text, type, *params))
        return MIBU_ERROR;
    const mediahandler_openparams *own = stage->params;
    params->audio_fmtp = media ? media->audio_fmtp : own->audio_fmtp;
    params->video_fmtp = media ? media->video_fmtp : own->video_fmtp;
    params->view.clock_rate = media ? media->clock_rate : own->clock_rate;
    return open(callbacks->stream->control, open_type, std::move(params), callbacks->stream);
}

int add_requested_input(mediahandler_callbacks *callbacks, mediahandler_stage *stage, int32_t open_type,
                        const char *text) {
    Stream &s = *callbacks->stream;
    mibu_mhcontrol *c = s.control;
    Locked control(c->mutex);
    Plugin *source = source_for(c, open_type);
    if (c->closing || !source || source->capability.output_count == 0)
        return MIBU_ERROR;
    Locked stream(s.mutex);
    auto params = std::make_unique<OpenParams>();
    if (!params_from_text(open_type, text, stage->params->subtype, *params))
        return MIBU_ERROR;
    params->view.clock_rate = stage->params->clock_rate;
    mediahandler_stage *made = nullptr;
    if (source->capability.init(&made, params->refresh(), callbacks) != 0 || !made)
        return MIBU_ERROR;
    s.params.push_back(std::move(params));
    s.stages.push_back(made);
    mediahandler_inputstream *input = nullptr;
    if (stage->ops->create_inputstream(stage, &input, source->capability.outputs[0]) != MIBU_OK)
        return MIBU_ERROR;
    made->ops->add_outputstream(made, input);
    return made->ops->start(made) == MIBU_OK ? MIBU_OK : MIBU_ERROR;
}

void settings_of(const mediahandler_callbacks *callbacks, mediahandler_settings &out) {
    if (!callbacks) {
        out = {};
        out.volume = kDefaultVolume;
        return;
    }
    mibu_mhcontrol *c = callbacks->stream->control;
    Locked lock(c->settings_mutex);
    out = c->settings;
}

int set_media_only(mediahandler_callbacks *callbacks, int32_t audio_only, int32_t video_only) {
    if (!callbacks)
        return MIBU_ERROR;
    mibu_mhcontrol *c = callbacks->stream->control;
    Locked lock(c->settings_mutex);
    c->settings.audio_only = audio_only;
    c->settings.video_only = video_only;
    return MIBU_OK;
}

int listen(mediahandler_callbacks *callbacks, int32_t kind, mediahandler_listener_fn listener, void *context) {
    if (!callbacks)
        return MIBU_ERROR;
    mibu_mhcontrol *c = callbacks->stream->control;
    Locked lock(c->settings_mutex);
    Listener &l = c->listeners[kind];
    if (l.function)
        return MIBU_ERROR;
    l = {listener, context};
    return MIBU_OK;
}

int unlisten(mediahandler_callbacks *callbacks, int32_t kind, void *context) {
    if (!callbacks)
        return MIBU_ERROR;
    mibu_mhcontrol *c = callbacks->stream->control;
    Locked lock(c->settings_mutex);
    Listener &l = c->listeners[kind];
    if (!l.function || l.context != context)
        return MIBU_NOT_FOUND;
    l = {};
    return MIBU_OK;
}

} // namespace paltic

extern "C" {

int mibu_mhcontrol_register_plugin(mediahandler_capability_fn capability) {
    if (!capability)
        return MIBU_BAD_ARGUMENT;
    Registry &r = registry();
    Locked lock(r.mutex);
    if (std::find(std::begin(r.places), std::end(r.places), capability) != std::end(r.places))
        return MIBU_OK;
    const auto free_place = std::find(std::begin(r.places), std::end(r.places), nullptr);
    if (free_place == std::end(r.places))
        return MIBU_ERROR;
    *free_place = capability;
    return MIBU_OK;
}

int mibu_mhcontrol_unregister_plugin(mediahandler_capability_fn capability) {
    Registry &r = registry();
    Locked lock(r.mutex);
    const auto place = std::find(std::begin(r.places), std::end(r.places), capability);
    if (!capability || place == std::end(r.places))
        return MIBU_NOT_FOUND;
    // Later registrations keep their order.
    std::move(place + 1, std::end(r.places), place);
    r.places[kRegisteredPlaces - 1] = nullptr;
    return MIBU_OK;
}

int mibu_mhcontrol_create(mibu_mhcontrol **out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto *c = new (std::nothrow) mibu_mhcontrol;
    if (!c)
        return MIBU_ERROR;
    if (mibu_mutex_init_ranked(&c->mutex, "paltic control", MIBU_LOCK_RANK_MH_CONTROL) != 0) {
        delete c;
        return MIBU_ERROR;
    }
    if (mibu_mutex_init_ranked(&c->settings_mutex, "paltic settings", MIBU_LOCK_RANK_MH_SETTINGS) != 0) {
        mibu_mutex_destroy(&c->mutex);
        delete c;
        return MIBU_ERROR;
    }
    c->settings.volume = kDefaultVolume;
    // Keys of protected streams reach the store through the core, once it knows of it.
    mibu_isma_init();
    std::vector<mediahandler_capability_fn> plugins(std::begin(kBuiltIn), std::end(kBuiltIn));
    {
        Registry &r = registry();
        Locked lock(r.mutex);
        for (const mediahandler_capability_fn f : r.places)
            if (f)
                plugins.push_back(f);
    }
    for (const mediahandler_capability_fn f : plugins) {
        Plugin p;
        if (f(&p.capability) != 0 || !p.capability.init)
            continue;
        const int32_t category = p.capability.category;
        if (category & MH_CATEGORY_SOURCES)
            c->sources.push_back(p);
        else if (category & MH_CATEGORY_SINKS)
            c->sinks.push_back(p);
        else if (category & MH_CATEGORY_PARSERS)
            c->parsers.push_back(p);
    }
    *out = c;
    return MIBU_OK;
}

int mibu_mhcontrol_stop(mibu_mhcontrol *control) {
    if (!control)
        return MIBU_ERROR;
    std::vector<std::vector<mediahandler_stage *>> stages;
    {
        Locked lock(control->mutex);
        control->closing = true;
        for (auto &s : control->streams)
            stages.push_back(stages_of(s.get()));
    }
    stop_stages(stages);
    return MIBU_OK;
}

int mibu_mhcontrol_delete(mibu_mhcontrol *control) {
    if (!control)
        return MIBU_ERROR;
    mibu_mhcontrol_stop(control);
    for (auto &s : control->streams) {
        for (size_t i = s->stages.size(); i-- > 0;)
            mediahandler_delete(s->stages[i]);
        mibu_mutex_destroy(&s->mutex);
    }
    control->streams.clear();
    mibu_mutex_destroy(&control->settings_mutex);
    mibu_mutex_destroy(&control->mutex);
    delete control;
    return MIBU_OK;
}

int mibu_mhcontrol_open(mibu_mhcontrol *control, int32_t open_type, const char *text, int32_t subtype) {
    if (!control || !text)
        return MIBU_BAD_ARGUMENT;
    auto params = std::make_unique<OpenParams>();
    if (!paltic::params_from_text(open_type, text, subtype, *params))
        return MIBU_ERROR;
    return open(control, open_type, std::move(params), nullptr);
}

int mibu_mhcontrol_open_mediafile(mibu_mhcontrol *control, const char *path) {
    return mibu_mhcontrol_open(control, MH_TYPE_RAW, path, MH_TYPE_RAW);
}

int mibu_mhcontrol_open_udp(mibu_mhcontrol *control, const char *address_and_port) {
    return mibu_mhcontrol_open(control, MH_TYPE_UDP, address_and_port, MH_TYPE_RAW);
}

int mibu_mhcontrol_open_sdpstring(mibu_mhcontrol *control, const char *sdp) {
    return mibu_mhcontrol_open(control, MH_TYPE_RTP, sdp, MH_TYPE_RAW);
}

int mibu_mhcontrol_open_sdpfile(mibu_mhcontrol *control, const char *path) {
    return mibu_mhcontrol_open(control, MH_TYPE_RTP, path, MH_TYPE_FILE);
}

int mibu_mhcontrol_set_output(mibu_mhcontrol *control, const mibu_mh_output *output) {
    if (!control || !output)
        return MIBU_BAD_ARGUMENT;
    Locked lock(control->settings_mutex);
    mediahandler_settings &s = control->settings;
    s.surface = output->surface;
    s.x = output->x;
    s.y = output->y;
    s.width = output->width;
    s.height = output->height;
    s.status = output->status;
    s.status_context = output->status_context;
    return MIBU_OK;
}

int mibu_mhcontrol_volume_set(mibu_mhcontrol *control, int32_t volume) {
    if (!control)
        return MIBU_ERROR;
    Locked lock(control->settings_mutex);
    control->settings.volume = volume & 0xff;
    const Listener &l = control->listeners[MH_LISTEN_VOLUME];
    if (l.function)
        l.function(l.context, control->settings.volume, 0);
    return MIBU_OK;
}

int mibu_mhcontrol_size_set(mibu_mhcontrol *control, int32_t width, int32_t height) {
    if (!control)
        return MIBU_ERROR;
    Locked lock(control->settings_mutex);
    control->settings.width = width;
    control->settings.height = height;
    const Listener &l = control->listeners[MH_LISTEN_SIZE];
    if (l.function)
        l.function(l.context, width, height);
    return MIBU_OK;
}

int mibu_mhcontrol_get_stats(mibu_mhcontrol *control, mibu_mh_stats *out) {
    if (!control || !out)
        return MIBU_BAD_ARGUMENT;
    *out = {};
    Locked lock(control->mutex);
    out->streams = static_cast<uint32_t>(control->streams.size());
    for (auto &s : control->streams)
        out->stages += static_cast<uint32_t>(stages_of(s.get()).size());
    out->no_consumer = control->no_consumer;
    out->dropped = control->dropped;
    return MIBU_OK;
}

} // extern "C"
