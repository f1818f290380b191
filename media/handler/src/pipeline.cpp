// The pipeline: data buffers, stages and the input streams between them.
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "internal.h"
#include "vemo/mibu_lock_rank.h"

using paltic::Locked;

namespace {

// The input streams whose sleeping popper the thread's hand-off batch is to wake at its end.
struct HeldWakes {
    int depth = 0;
    std::vector<mediahandler_inputstream *> streams;
};
thread_local HeldWakes t_held;

void wake(mediahandler_inputstream *s) {
    if (t_held.depth == 0)
        mibu_cond_signal(&s->queued);
    else if (std::find(t_held.streams.begin(), t_held.streams.end(), s) == t_held.streams.end())
        t_held.streams.push_back(s);
}

void wake_held() {
    for (mediahandler_inputstream *s : t_held.streams)
        mibu_cond_signal(&s->queued);
    t_held.streams.clear();
}

void add_reference(mediahandler_buffer *b) { __atomic_add_fetch(&b->references, 1, __ATOMIC_ACQ_REL); }

// Gives back a reference taken for a consumer that did not get the buffer after all; never frees.
void drop_reference(mediahandler_buffer *b) { __atomic_sub_fetch(&b->references, 1, __ATOMIC_ACQ_REL); }

void free_inputstream(mediahandler_inputstream *s) {
    for (mediahandler_buffer *b : s->queue)
        mediahandler_buffer_release(b);
    mibu_cond_destroy(&s->queued);
    mibu_mutex_destroy(&s->pop_mutex);
    mibu_mutex_destroy(&s->queue_mutex);
    delete s;
}

// Closes a stream: pushes fail from now on, a waiting pop ends, and what was queued goes back.
void close_inputstream(mediahandler_inputstream *s) {
    std::deque<mediahandler_buffer *> queued;
    {
        Locked lock(s->queue_mutex);
        s->closed = true;
        queued.swap(s->queue);
    }
    mibu_cond_signal(&s->queued);
    for (mediahandler_buffer *b : queued)
        mediahandler_buffer_release(b);
}

int get_capabilities(mediahandler_stage *stage, const mediahandler_capability **out) {
    if (!stage || !out)
        return MIBU_ERROR;
    *out = &stage->priv->capability;
    return MIBU_OK;
}

int get_inputdatatypes(mediahandler_stage *stage, const int32_t **out, uint32_t *count) {
    if (!stage || !out || !count)
        return MIBU_ERROR;
    *out = stage->priv->capability.inputs;
    *count = stage->priv->capability.input_count;
    return MIBU_OK;
}

int get_outputdatatypes(mediahandler_stage *stage, const int32_t **out, uint32_t *count) {
    if (!stage || !out || !count)
        return MIBU_ERROR;
    *out = stage->priv->capability.outputs;
    *count = stage->priv->capability.output_count;
    return MIBU_OK;
}

int create_inputstream(mediahandler_stage *stage, mediahandler_inputstream **out, int32_t type) {
    if (!stage || !out)
        return MIBU_BAD_ARGUMENT;
    auto *s = new (std::nothrow) mediahandler_inputstream;
    if (!s)
        return MIBU_ERROR;
    if (mibu_cond_init(&s->queued) != 0) {
        delete s;
        return MIBU_ERROR;
    }
    if (mibu_mutex_init_ranked(&s->pop_mutex, "paltic input stream pop", MIBU_LOCK_RANK_MH_POP) != 0) {
        mibu_cond_destroy(&s->queued);
        delete s;
        return MIBU_ERROR;
    }
    if (mibu_mutex_init_ranked(&s->queue_mutex, "paltic input stream queue", MIBU_LOCK_RANK_MH_QUEUE) != 0) {
        mibu_mutex_destroy(&s->pop_mutex);
        mibu_cond_destroy(&s->queued);
        delete s;
        return MIBU_ERROR;
    }
    s->type = type;
    s->owner = stage;
    mediahandler_stage_private *p = stage->priv;
    Locked lock(p->mutex);
    s->number = p->counter++;
    p->made.push_back(s);
    if (p->plugin->add_stream)
        p->plugin->add_stream(stage, s, type);
    *out = s;
    return MIBU_OK;
}

int push_data(mediahandler_inputstream *stream, mediahandler_buffer *buffer) {
    if (!stream || !buffer)
        return MIBU_BAD_ARGUMENT;
    bool sleeper = false;
    {
        Locked lock(stream->queue_mutex);
        if (stream->closed)
            return MIBU_ERROR;
        stream->queue.push_back(buffer);
        sleeper = std::exchange(stream->waiting, false);
    }
    // A popper that is busy finds the buffer on its own: only one that sleeps is woken.
    if (sleeper)
        wake(stream);
    mediahandler_stage *owner = stream->owner;
    if (owner->priv->plugin->data_pushed)
        owner->priv->plugin->data_pushed(owner, stream);
    return MIBU_OK;
}

// Takes from the queue with `take` under its lock, once something is queued; waits for that
// when asked to.
template <class Take> int pop_with(mediahandler_inputstream *stream, bool wait, Take take) {
    Locked pop(stream->pop_mutex);
    for (;;) {
        {
            Locked lock(stream->queue_mutex);
            if (!stream->queue.empty()) {
                take(stream->queue);
                return MIBU_OK;
            }
            if (stream->closed || !wait || stream->owner->priv->stopping)
                return MIBU_ERROR;
            stream->waiting = true;
        }
        // The push that finds the flag, the close and the owner's stop signal (a signal given
        // before the wait begins is kept): the time-out only bounds a wait that missed nothing.
        mibu_cond_wait(&stream->queued, 10);
    }
}

int pop_data(mediahandler_inputstream *stream, mediahandler_buffer **out, int32_t wait) {
    if (!stream || !out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    return pop_with(stream, wait != 0, [out](std::deque<mediahandler_buffer *> &queue) {
        *out = queue.front();
        queue.pop_front();
    });
}

int add_outputstream(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    if (!stage || !stream)
        return MIBU_BAD_ARGUMENT;
    Locked lock(stage->priv->mutex);
    stage->priv->consumers.push_back(stream);
    return MIBU_OK;
}

int remove_outputstream(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    if (!stage || !stream)
        return MIBU_BAD_ARGUMENT;
    Locked lock(stage->priv->mutex);
    auto &c = stage->priv->consumers;
    const auto it = std::find(c.begin(), c.end(), stream);
    if (it == c.end())
        return MIBU_NOT_FOUND;
    c.erase(it);
    return MIBU_OK;
}

int output_to_next(mediahandler_stage *stage, mediahandler_buffer *buffer) {
    if (!stage || !buffer || stage->priv->stopping)
        return MIBU_ERROR;
    mediahandler_stage_private *p = stage->priv;
    std::vector<mediahandler_inputstream *> takers;
    {
        Locked lock(p->mutex);
        for (mediahandler_inputstream *s : p->consumers)
            if (s->type == buffer->type)
                takers.push_back(s);
        if (takers.empty()) {
            if (p->no_consumer.count(buffer->type)) {
                ++p->dropped;
                paltic::note_no_consumer(p->callbacks);
                return MH_NO_CONSUMER;
            }
            if (p->requesting)
                return MIBU_ERROR;
            p->requesting = true;
        }
    }
    if (takers.empty()) {
        // Looked for outside the stage's lock: the new consumer's init may start threads that
        // hand data back through this stage.
        const int rc = paltic::grow(p->callbacks, stage, buffer->type);
        Locked lock(p->mutex);
        p->requesting = false;
        if (rc != MH_NO_CONSUMER)
            return MIBU_ERROR;
        p->no_consumer.insert(buffer->type);
        ++p->dropped;
        paltic::note_no_consumer(p->callbacks);
        return MH_NO_CONSUMER;
    }
    // With one taker the caller's reference goes over: a consumer that pops at once holds the
    // buffer alone and may keep its block instead of copying it (take_over).
    if (takers.size() == 1)
        return push_data(takers.front(), buffer) == MIBU_OK ? MIBU_OK : MIBU_ERROR;
    // The producer's own reference keeps the buffer alive while it goes round: a consumer
    // that is done with it before the last push must not free it.
    add_reference(buffer);
    bool taken = false;
    for (mediahandler_inputstream *s : takers) {
        add_reference(buffer);
        if (push_data(s, buffer) == MIBU_OK)
            taken = true;
        else
            drop_reference(buffer);
    }
    if (!taken) {
        drop_reference(buffer);
        return MIBU_ERROR;
    }
    mediahandler_buffer_release(buffer);
    return MIBU_OK;
}

int start(mediahandler_stage *stage) {
    if (!stage || !stage->priv->plugin->start)
        return MIBU_ERROR;
    return stage->priv->plugin->start(stage->instance, stage);
}

int stop(mediahandler_stage *stage) {
    if (!stage)
        return MIBU_BAD_ARGUMENT;
    mediahandler_stage_private *p = stage->priv;
    p->stopping = true;
    std::vector<mediahandler_inputstream *> own, consumers;
    {
        Locked lock(p->mutex);
        own = p->made;
    }
    // Wakes the plug-in's threads waiting in a pop, so that its stop can end them.
    for (mediahandler_inputstream *s : own)
        mibu_cond_signal(&s->queued);
    if (p->plugin->stop)
        p->plugin->stop(stage->instance, stage);
    {
        Locked lock(p->mutex);
        consumers.swap(p->consumers);
    }
    for (mediahandler_inputstream *s : consumers)
        close_inputstream(s);
    return MIBU_OK;
}

const mediahandler_stage_ops kStageOps = {
    .get_capabilities = get_capabilities,
    .get_inputdatatypes = get_inputdatatypes,
    .get_outputdatatypes = get_outputdatatypes,
    .create_inputstream = create_inputstream,
    .push_data = push_data,
    .pop_data = pop_data,
    .output_to_next = output_to_next,
    .add_outputstream = add_outputstream,
    .remove_outputstream = remove_outputstream,
    .start = start,
    .stop = stop,
};

} // namespace

namespace paltic {

int make_stage(mediahandler_capability_fn capability, const mediahandler_plugin_ops *ops, void *instance,
               const mediahandler_openparams *params, mediahandler_callbacks *callbacks, mediahandler_stage **out) {
    mediahandler_initparams *init = mediahandler_new_initparams();
    if (!init)
        return MIBU_ERROR;
    capability(&init->capability);
    init->ops = ops;
    init->instance = instance;
    const int rc = mediahandler_create(out, init, params, callbacks);
    mediahandler_delete_initparams(init);
    return rc;
}

HandOffBatch::HandOffBatch() { ++t_held.depth; }

HandOffBatch::~HandOffBatch() {
    if (--t_held.depth == 0)
        wake_held();
}

Handed hand_on(mediahandler_stage *stage, mediahandler_buffer *buffer, StopSignal &signal) {
    constexpr uint32_t kRetryMs = 50;
    for (;;) {
        const int rc = stage->ops->output_to_next(stage, buffer);
        if (rc == MIBU_OK)
            return Handed::taken;
        if (rc == MH_NO_CONSUMER || signal.stop) {
            mediahandler_buffer_release(buffer);
            return rc == MH_NO_CONSUMER ? Handed::no_consumer : Handed::stopped;
        }
        wake_held();
        mibu_cond_wait(&signal.wake, kRetryMs);
    }
}

void hand_on_now(mediahandler_stage *stage, mediahandler_buffer *buffer) {
    int rc = stage->ops->output_to_next(stage, buffer);
    if (rc == MIBU_ERROR)
        rc = stage->ops->output_to_next(stage, buffer);
    if (rc != MIBU_OK)
        mediahandler_buffer_release(buffer);
}

int pop_all(mediahandler_inputstream *stream, std::deque<mediahandler_buffer *> &out) {
    return pop_with(stream, true, [&out](std::deque<mediahandler_buffer *> &queue) { out.swap(queue); });
}

mediahandler_buffer *take_over(mediahandler_buffer *in) {
    auto *out = static_cast<mediahandler_buffer *>(mibu_mem_calloc(sizeof(mediahandler_buffer)));
    if (!out)
        return nullptr;
    // Field by field: whoever else holds `in` may be giving its reference back meanwhile, so
    // its count is read only atomically.
    out->type = in->type;
    out->source_address = in->source_address;
    out->source_port = in->source_port;
    out->rtp = in->rtp;
    out->payload = in->payload;
    out->payload_length = in->payload_length;
    out->data = in->data;
    out->data_size = in->data_size;
    out->pts = in->pts;
    if (__atomic_load_n(&in->references, __ATOMIC_ACQUIRE) <= 1) {
        in->data = nullptr;
        return out;
    }
    out->data = static_cast<uint8_t *>(mibu_mem_calloc(in->data_size ? in->data_size : 1));
    if (!out->data) {
        mibu_mem_free(out);
        return nullptr;
    }
    std::memcpy(out->data, in->data, in->data_size);
    out->payload = out->data + (in->payload - in->data);
    if (in->rtp.extension_data)
        out->rtp.extension_data = out->data + (in->rtp.extension_data - in->data);
    return out;
}

void PacketThread::attach(mediahandler_inputstream *stream) {
    mediahandler_inputstream *none = nullptr;
    stream_.compare_exchange_strong(none, stream);
    mibu_cond_signal(&signal_.wake);
}

int PacketThread::start(mediahandler_stage *stage, Handler handler, void *owner) {
    if (thread_)
        return MIBU_ERROR;
    stage_ = stage;
    handler_ = handler;
    owner_ = owner;
    thread_ = mibu_thread_create(run, this);
    return thread_ ? MIBU_OK : MIBU_ERROR;
}

void PacketThread::stop() {
    signal_.request();
    if (thread_)
        mibu_thread_join(thread_, nullptr);
    thread_ = 0;
}

void PacketThread::run(void *self) {
    constexpr uint32_t kNoStreamMs = 100;
    auto *t = static_cast<PacketThread *>(self);
    std::deque<mediahandler_buffer *> packets;
    while (!t->signal_.stop) {
        mediahandler_inputstream *stream = t->stream_.load();
        if (!stream) {
            mibu_cond_wait(&t->signal_.wake, kNoStreamMs);
            continue;
        }
        if (pop_all(stream, packets) != MIBU_OK)
            return; // the stream closed or the stage stops
        const HandOffBatch batch;
        for (; !packets.empty(); packets.pop_front()) {
            if (t->signal_.stop)
                mediahandler_buffer_release(packets.front());
            else
                t->handler_(t->owner_, packets.front());
        }
    }
}

} // namespace paltic

extern "C" {

mediahandler_buffer *mediahandler_buffer_new(int32_t type, uint32_t size) {
    auto *b = static_cast<mediahandler_buffer *>(mibu_mem_calloc(sizeof(mediahandler_buffer)));
    if (!b)
        return nullptr;
    b->data = static_cast<uint8_t *>(mibu_mem_calloc(size ? size : 1));
    if (!b->data) {
        mibu_mem_free(b);
        return nullptr;
    }
    b->type = type;
    b->data_size = size;
    b->payload = b->data;
    b->payload_length = size;
    return b;
}

void mediahandler_buffer_release(mediahandler_buffer *buffer) {
    if (!buffer)
        return;
    int32_t now = __atomic_load_n(&buffer->references, __ATOMIC_ACQUIRE);
    if (now > 0)
        now = __atomic_sub_fetch(&buffer->references, 1, __ATOMIC_ACQ_REL);
    if (now > 0)
        return;
    mibu_mem_free(buffer->data);
    mibu_mem_free(buffer);
}

mediahandler_initparams *mediahandler_new_initparams(void) {
    return static_cast<mediahandler_initparams *>(mibu_mem_calloc(sizeof(mediahandler_initparams)));
}

void mediahandler_delete_initparams(mediahandler_initparams *params) { mibu_mem_free(params); }

int mediahandler_create(mediahandler_stage **out, const mediahandler_initparams *init,
                        const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out || !init || !init->ops)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto *stage = new (std::nothrow) mediahandler_stage{};
    auto *p = new (std::nothrow) mediahandler_stage_private;
    if (!stage || !p || mibu_mutex_init_ranked(&p->mutex, "paltic stage", MIBU_LOCK_RANK_MH_STAGE) != 0) {
        delete p;
        delete stage;
        return MIBU_ERROR;
    }
    p->capability = init->capability;
    if (init->capability.input_count)
        p->inputs.assign(init->capability.inputs, init->capability.inputs + init->capability.input_count);
    if (init->capability.output_count)
        p->outputs.assign(init->capability.outputs, init->capability.outputs + init->capability.output_count);
    p->capability.inputs = p->inputs.data();
    p->capability.outputs = p->outputs.data();
    p->plugin = init->ops;
    p->callbacks = callbacks;
    stage->ops = &kStageOps;
    stage->params = params;
    stage->instance = init->instance;
    stage->priv = p;
    *out = stage;
    return MIBU_OK;
}

int mediahandler_delete(mediahandler_stage *stage) {
    if (!stage)
        return MIBU_ERROR;
    mediahandler_stage_private *p = stage->priv;
    p->stopping = true;
    if (p->plugin->close)
        p->plugin->close(stage->instance, stage);
    for (mediahandler_inputstream *s : p->made)
        free_inputstream(s);
    mibu_mutex_destroy(&p->mutex);
    delete p;
    delete stage;
    return MIBU_OK;
}

int mediahandler_inform_new_stream(mediahandler_stage *stage, int32_t type) {
    if (!stage || !stage->priv->callbacks)
        return MIBU_ERROR;
    return paltic::grow(stage->priv->callbacks, stage, type);
}

int mediahandler_request_new_stream(mediahandler_stage *stage, int32_t open_type, const char *text, int32_t type,
                                    const mediahandler_media *media) {
    if (!stage || !stage->priv->callbacks || !text)
        return MIBU_ERROR;
    return paltic::open_requested_stream(stage->priv->callbacks, stage, open_type, text, type, media);
}

int mediahandler_request_inputstream(mediahandler_stage *stage, int32_t open_type, const char *text) {
    if (!stage || !stage->priv->callbacks || !text)
        return MIBU_ERROR;
    return paltic::add_requested_input(stage->priv->callbacks, stage, open_type, text);
}

int mediahandler_get_settings(const mediahandler_stage *stage, mediahandler_settings *out) {
    if (!stage || !out)
        return MIBU_BAD_ARGUMENT;
    paltic::settings_of(stage->priv->callbacks, *out);
    return MIBU_OK;
}

int mediahandler_set_media_only(mediahandler_stage *stage, int32_t audio_only, int32_t video_only) {
    if (!stage)
        return MIBU_BAD_ARGUMENT;
    return paltic::set_media_only(stage->priv->callbacks, audio_only, video_only);
}

int mediahandler_listen(mediahandler_stage *stage, int32_t kind, mediahandler_listener_fn listener, void *context) {
    if (!stage || !listener || (kind != MH_LISTEN_VOLUME && kind != MH_LISTEN_SIZE))
        return MIBU_BAD_ARGUMENT;
    return paltic::listen(stage->priv->callbacks, kind, listener, context);
}

int mediahandler_unlisten(mediahandler_stage *stage, int32_t kind, void *context) {
    if (!stage || (kind != MH_LISTEN_VOLUME && kind != MH_LISTEN_SIZE))
        return MIBU_BAD_ARGUMENT;
    return paltic::unlisten(stage->priv->callbacks, kind, context);
}

} // extern "C"
