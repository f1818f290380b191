// The key-stream service, task 10: registrations by message 775, key streams opened, fed and
// closed by the injection calls, every callback on the task's thread.
#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "internal/clock.h"
#include "manager/core.h"
#include "vemo/mibu_keystream.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"

namespace vemo::core {
namespace {

// The injection calls and the core's stop talk to the task with these; nobody else sends them.
constexpr int32_t kMsgOpen = 776;
constexpr int32_t kMsgKey = 778;
constexpr int32_t kMsgClose = 780;
constexpr int32_t kMsgStop = 782;

// One payload serves all four messages. The callers zero it first, so fields a message does not
// use stay zero.
struct Injected {
    uint32_t request;
    int32_t stream;
    char id[MIBU_KEYSTREAM_ID_MAX];
    mibu_key_message key;
};

// What a caller waits for.
struct Request {
    // Set by answer() under the service mutex; inject() waits on it.
    bool done = false;
    int result = MIBU_ERROR;
    int32_t stream = 0;
};

// The first half of each handle pair is an index into Service::registrations. It stays right
// because registrations are only appended, and are cleared only together with the streams.
struct Stream {
    int32_t number = 0;
    std::string id;
    std::vector<std::pair<size_t, void *>> handles; // registration, its handle
};

// Two sets of state share this struct: what callers and the task both touch goes under the mutex,
// while registrations and streams need no lock because the task's thread alone uses them.
struct Service {
    std::mutex mutex;
    std::condition_variable answered;
    bool accepting = false;              // under the mutex
    uint32_t next_request = 1;           // under the mutex
    std::map<uint32_t, Request *> waits; // under the mutex; each caller's own, while it waits
    mibu_task_t task{};                  // start and stop alone
    bool started = false;
    // The task's thread alone.
    std::vector<mibu_keystream_registration> registrations;
    std::vector<Stream> streams;
    // Not reset by a stop, so a stream number from before a restart does not match a later stream.
    int32_t next_stream = 1;
};

Service &service() {
    static Service s;
    return s;
}

void answer(uint32_t request, int result, int32_t stream = 0) {
    Service &s = service();
    {
        std::lock_guard lock(s.mutex);
        const auto it = s.waits.find(request);
        // No entry means nobody waits under this number, as after a failed post.
        if (it == s.waits.end())
            return;
        it->second->done = true;
        it->second->result = result;
        it->second->stream = stream;
        // The entry points into the waiting caller's stack frame, so it goes before the lock is
        // released; after that the caller may return.
        s.waits.erase(it);
    }
    s.answered.notify_all();
}

// A registration whose opened callback gives nonzero gets no handle, and so hears neither the keys
// nor the close of this stream.
void tell_opened(const Stream &stream, size_t registration, std::vector<std::pair<size_t, void *>> &handles) {
    void *handle = nullptr;
    if (service().registrations[registration].opened(stream.id.c_str(), &handle) == 0)
        handles.emplace_back(registration, handle);
}

void add_registration(const mibu_keystream_registration &r) {
    Service &s = service();
    // All three are later called without a check, so an incomplete registration is ignored here.
    if (!r.opened || !r.closed || !r.key)
        return;
    const auto same = [&](const mibu_keystream_registration &o) {
        return o.opened == r.opened && o.closed == r.closed && o.key == r.key;
    };
    // A repeated registration would hear everything twice; the same three callbacks count as one.
    if (std::any_of(s.registrations.begin(), s.registrations.end(), same))
        return;
    s.registrations.push_back(r);
    // It hears of the streams open now; keys sent before are not kept here.
    for (Stream &stream : s.streams)
        tell_opened(stream, s.registrations.size() - 1, stream.handles);
}

Stream *find_stream(int32_t number) {
    auto &streams = service().streams;
    const auto it = std::find_if(streams.begin(), streams.end(), [&](const Stream &st) { return st.number == number; });
    return it == streams.end() ? nullptr : &*it;
}

// Only tells the registrations; removing the stream from the list is left to the caller.
void close_stream(Stream &stream) {
    for (const auto &[registration, handle] : stream.handles)
        service().registrations[registration].closed(handle);
}

void handle(int32_t id, Injected &in) {
    Service &s = service();
    switch (id) {
    case kMsgOpen: {
        Stream stream;
        stream.number = s.next_stream++;
        stream.id.assign(in.id, strnlen(in.id, sizeof in.id));
        // The callbacks run before the answer, so by the time the caller learns the stream number,
        // every registration has been told of the stream.
        for (size_t r = 0; r < s.registrations.size(); ++r)
            tell_opened(stream, r, stream.handles);
        s.streams.push_back(std::move(stream));
        answer(in.request, MIBU_OK, s.streams.back().number);
        break;
    }
    case kMsgKey: {
        // The callbacks get a pointer into the message, which action() wipes once they return; one
        // that needs the key later has to copy it. A known stream answers MIBU_OK even when no
        // registration holds a handle for it.
        Stream *stream = find_stream(in.stream);
        if (stream)
            for (const auto &[registration, h] : stream->handles)
                s.registrations[registration].key(h, &in.key);
        answer(in.request, stream ? MIBU_OK : MIBU_ERROR);
        break;
    }
    case kMsgClose: {
        Stream *stream = find_stream(in.stream);
        if (stream) {
            close_stream(*stream);
            // The pointer's distance from the start of the array gives the position: the third
            // stream is data() + 2 and is erased at begin() + 2.
            s.streams.erase(s.streams.begin() + (stream - s.streams.data()));
        }
        answer(in.request, stream ? MIBU_OK : MIBU_ERROR);
        break;
    }
    case kMsgStop:
        for (Stream &stream : s.streams)
            close_stream(stream);
        s.streams.clear();
        // Must go along with the streams, whose handles index this list. Registrations do not
        // outlive a stop and have to be sent again.
        s.registrations.clear();
        answer(in.request, MIBU_OK);
        break;
    default:
        break;
    }
}

int32_t action(mibu_task_t *, mibu_msg_header_t *taken) {
    Msg msg(taken);
    if (msg->id == MIBU_MSG_KEYSTREAM_REGISTER && carries<mibu_keystream_registration>(msg))
        add_registration(payload<mibu_keystream_registration>(msg));
    else if (carries<Injected>(msg))
        handle(msg->id, *static_cast<Injected *>(mibu_msg_payload(msg.get())));
    // A key lives no longer than its message.
    if (msg->size > MIBU_MSG_HEADER_SIZE)
        OPENSSL_cleanse(mibu_msg_payload(msg.get()), msg->size - MIBU_MSG_HEADER_SIZE);
    return 0;
}

// Posts `in` as message `id` to the task and waits for its answer.
int inject(int32_t id, Injected &in, int32_t *out_stream = nullptr) {
    Service &s = service();
    // Lives on this stack frame while the map points to it, so each way out below must come after
    // its entry is gone. The task's own thread must not get here, for instance from a callback: it
    // would wait for an answer only it can give.
    Request request;
    {
        std::lock_guard lock(s.mutex);
        // The stop message passes although keystreams_stop() has already shut the door to the
        // others.
        if (!s.accepting && id != kMsgStop)
            return MIBU_ERROR;
        in.request = s.next_request++;
        // Entered before the post, since the task may answer before post() even returns.
        s.waits[in.request] = &request;
    }
    // Saved because the wipe below also clears in.request.
    const uint32_t number = in.request;
    Msg msg = vemo::msg_of(id, in);
    OPENSSL_cleanse(&in, sizeof in);
    const int posted = vemo::post(MIBU_TASK_ID_KEY_STREAMS, std::move(msg));
    std::unique_lock lock(s.mutex);
    if (posted != MIBU_OK) {
        // No answer will come to remove the entry, and it points to a local about to vanish.
        s.waits.erase(number);
        return MIBU_ERROR;
    }
    vemo::clock::wait_for(s.answered, lock, -1, [&] { return request.done; });
    if (out_stream)
        *out_stream = request.stream;
    return request.result;
}

} // namespace

void keystreams_start() {
    Service &s = service();
    if (s.started)
        return;
    s.task = mibu_task_t{};
    // The record was just zeroed and the last byte is left alone, so the name stays terminated.
    std::strncpy(s.task.name, "keystreams", MIBU_TASK_NAME_SIZE - 1);
    s.task.task_id = MIBU_TASK_ID_KEY_STREAMS;
    s.task.active = 1;
    if (mibu_task_add_state(&s.task, 0, "RUN", nullptr, action, 0) != MIBU_OK ||
        mibu_task_req_create(&s.task) != MIBU_OK) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "the key-stream service could not start");
        return;
    }
    s.started = true;
    std::lock_guard lock(s.mutex);
    // Last, so that no injection is accepted before the task exists; if the start failed, they
    // keep returning MIBU_ERROR.
    s.accepting = true;
}

// Must run while the task's mailbox is still open, because the stop travels through it as a
// message; the manager's deinit therefore calls this before it closes the mailboxes.
void keystreams_stop() {
    Service &s = service();
    if (!s.started)
        return;
    {
        std::lock_guard lock(s.mutex);
        s.accepting = false;
    }
    // Every message queued before it is handled first: no key waits unwiped in the mailbox.
    Injected stop{};
    inject(kMsgStop, stop);
    mibu_task_stop(&s.task);
    s.started = false;
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

int mibu_keystream_inject_open(const char *stream_id, int32_t *out_stream) {
    // A length equal to the maximum is refused too, leaving room for the terminator that the
    // strcpy below writes.
    if (!stream_id || !out_stream || std::strlen(stream_id) >= MIBU_KEYSTREAM_ID_MAX)
        return MIBU_BAD_ARGUMENT;
    Injected in{};
    std::strcpy(in.id, stream_id);
    return inject(kMsgOpen, in, out_stream);
}

int mibu_keystream_inject_key(int32_t stream, const mibu_key_message *key) {
    if (!key || key->key_length > MIBU_KEYSTREAM_KEY_MAX || key->indicator_length > MIBU_KEYSTREAM_INDICATOR_MAX)
        return MIBU_BAD_ARGUMENT;
    Injected in{};
    in.stream = stream;
    // inject() wipes this copy and action() the one in the message; the caller's own key stays for
    // the caller to clear.
    in.key = *key;
    return inject(kMsgKey, in);
}

int mibu_keystream_inject_close(int32_t stream) {
    Injected in{};
    in.stream = stream;
    return inject(kMsgClose, in);
}

} // extern "C"
