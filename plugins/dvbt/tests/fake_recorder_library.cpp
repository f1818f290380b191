/*
 * Simulates a recorder in memory: timers and recordings are maps from id to Item, and the C entry
 * points change or list them under the library's mutex. Adding a timer needs an earlier successful
 * activation, and its result comes from a queue that a test fills. What it stores is then visible
 * to the list calls and to the two attribute reads at the end, which look the object up by type
 * and id. Objects, lists and strings handed out are fresh allocations from the core's allocator,
 * separate from the maps.
 */
#include "fake_recorder_library.h"

#include <cstring>
#include <utility>

#include "sorvel/vemo_recorder.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace fake_recorder {
namespace {

// Uses up one scripted result per call, and succeeds once the queue is empty. The caller must hold
// the library's lock.
int next(std::deque<int> &results) {
    if (results.empty())
        return VEMO_RC_OK;
    const int result = results.front();
    results.pop_front();
    return result;
}

vemo_esg_object *object(int32_t type, int32_t id) {
    auto *out = static_cast<vemo_esg_object *>(mibu_mem_calloc(sizeof(vemo_esg_object)));
    *out = {type, id, 17};
    return out;
}

// Takes no lock: the pointer leads into the map, so the caller must hold the lock for as long as
// it uses the item. An object that is neither timer nor recording gives null, even if its id
// matches a recording.
const Item *find(const vemo_esg_object *o) {
    Library &l = library();
    const auto &items = o->type == VEMO_ESG_OBJECT_TIMER ? l.timers : l.recordings;
    const auto found = items.find(o->id);
    return o->type != VEMO_ESG_OBJECT_TIMER && o->type != VEMO_ESG_OBJECT_RECORDING ? nullptr
           : found == items.end()                                                 ? nullptr
                                                                                   : &found->second;
}

// An empty map gives VEMO_RC_EMPTY_LIST with a null array and count 0, not VEMO_RC_OK. Otherwise
// the objects come in ascending id order, as the map keeps them.
int list(std::map<int32_t, Item> &items, int32_t type, vemo_esg_object **out, uint32_t *count) {
    *out = nullptr;
    *count = 0;
    if (items.empty())
        return VEMO_RC_EMPTY_LIST;
    *out = static_cast<vemo_esg_object *>(mibu_mem_calloc(sizeof(vemo_esg_object) * items.size()));
    for (const auto &[id, item] : items)
        (*out)[(*count)++] = {type, id, 17};
    return VEMO_RC_OK;
}

} // namespace

Library &library() {
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static Library *l = new Library;
    return *l;
}

void reset() {
    Library &l = library();
    std::lock_guard guard(l.mutex);
    l.created = l.active = false;
    l.createResult = l.activateResult = 0;
    l.addResults.clear();
    l.removeTimerResults.clear();
    l.removeRecordingResults.clear();
    // Ids start over, so the first object of a case is 100 and logged texts such as "remove_timer
    // 100" can be predicted.
    l.nextId = 100;
    l.timers.clear();
    l.recordings.clear();
    l.serviceNames.clear();
    l.calls.clear();
}

int32_t Library::addTimer(Item item, bool recorded) {
    // The mutex is recursive because vemo_recorder_add_timer already holds it when it calls this
    // or addRecording.
    std::lock_guard guard(mutex);
    const int32_t id = nextId++;
    // A recorded timer shares its id with its recording, which is how vemo_recorder_get_recording
    // gets from one to the other. The copy must come before the item is moved into the timers.
    if (recorded)
        recordings[id] = item;
    timers[id] = std::move(item);
    return id;
}

int32_t Library::addRecording(Item item) {
    std::lock_guard guard(mutex);
    const int32_t id = nextId++;
    recordings[id] = std::move(item);
    return id;
}

std::vector<std::string> Library::takeCalls() {
    std::lock_guard guard(mutex);
    // Empties the log as it returns it, so each call yields just what was logged since the one
    // before.
    return std::exchange(calls, {});
}

} // namespace fake_recorder

using fake_recorder::library;

extern "C" {

int vemo_recorder_create(vemo_recorder_handle **handle) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    // A scripted failure returns before anything is allocated and leaves *handle untouched.
    if (l.createResult != VEMO_RC_OK)
        return l.createResult;
    l.created = true;
    *handle = static_cast<vemo_recorder_handle *>(mibu_mem_calloc(sizeof(vemo_recorder_handle)));
    (*handle)->state = VEMO_RECORDER_CREATED;
    return VEMO_RC_OK;
}

int vemo_recorder_close(vemo_recorder_handle *handle) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    l.calls.push_back("close");
    // Timers and recordings stay, so a recorder created afterwards still lists them.
    l.created = l.active = false;
    mibu_mem_free(handle);
    return VEMO_RC_OK;
}

int vemo_recorder_activate(vemo_recorder_handle *, const vemo_provider *) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    // Logged before the result is known, so failed attempts show up in the log too.
    l.calls.push_back("activate");
    if (l.activateResult == VEMO_RC_OK)
        l.active = true;
    return l.activateResult;
}

int vemo_recorder_deactivate(vemo_recorder_handle *, const vemo_provider *) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    l.calls.push_back("deactivate");
    if (!l.active)
        return VEMO_RC_FAILED;
    l.active = false;
    return VEMO_RC_OK;
}

int vemo_recorder_add_timer(vemo_recorder_handle *, int32_t, const vemo_esg_object *service, int32_t type,
                            int32_t start, int32_t end, int32_t, const char *name, vemo_esg_object **out) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    *out = nullptr;
    l.calls.push_back(std::string(type == VEMO_TIMER_TIMESHIFT ? "timeshift " : "add ") + name);
    // An inactive recorder refuses before next() runs, so the queued result is kept for a later
    // request.
    if (!l.active)
        return VEMO_RC_FAILED;
    if (const int result = fake_recorder::next(l.addResults); result != VEMO_RC_OK)
        return result;
    // Indexing serviceNames gives an empty service name for an id the test did not register.
    fake_recorder::Item item{start, end, name, l.serviceNames[service->id], type == VEMO_TIMER_TIMESHIFT};
    // A timeshift makes no timer: it is stored as a recording at once and the caller gets a
    // recording object. Other types become a timer without a recording, so
    // vemo_recorder_get_recording fails for them.
    if (type == VEMO_TIMER_TIMESHIFT) {
        const int32_t id = l.addRecording(item);
        *out = fake_recorder::object(VEMO_ESG_OBJECT_RECORDING, id);
    } else {
        const int32_t id = l.addTimer(item);
        *out = fake_recorder::object(VEMO_ESG_OBJECT_TIMER, id);
    }
    return VEMO_RC_OK;
}

int vemo_recorder_remove_timer(vemo_recorder_handle *, const vemo_esg_object *timer) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    l.calls.push_back("remove_timer " + std::to_string(timer->id));
    // The entry is erased only on success; with a scripted failure the timer stays listed. An id
    // that is not there still succeeds, and a recording with the same id is left in place.
    const int result = fake_recorder::next(l.removeTimerResults);
    if (result == VEMO_RC_OK)
        l.timers.erase(timer->id);
    return result;
}

int vemo_recorder_remove_recording(vemo_recorder_handle *, const vemo_esg_object *recording) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    l.calls.push_back("remove_recording " + std::to_string(recording->id));
    const int result = fake_recorder::next(l.removeRecordingResults);
    if (result == VEMO_RC_OK)
        l.recordings.erase(recording->id);
    return result;
}

int vemo_recorder_get_recording(vemo_recorder_handle *, const vemo_esg_object *timer, vemo_esg_object **out) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    *out = nullptr;
    // The timer's own id is looked up among the recordings; the timer itself need not exist any
    // more.
    if (!l.recordings.count(timer->id))
        return VEMO_RC_FAILED;
    *out = fake_recorder::object(VEMO_ESG_OBJECT_RECORDING, timer->id);
    return VEMO_RC_OK;
}

int vemo_recorder_list_timers(vemo_recorder_handle *, vemo_esg_object **out, uint32_t *count) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    return fake_recorder::list(l.timers, VEMO_ESG_OBJECT_TIMER, out, count);
}

int vemo_recorder_list_recordings(vemo_recorder_handle *, vemo_esg_object **out, uint32_t *count) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    return fake_recorder::list(l.recordings, VEMO_ESG_OBJECT_RECORDING, out, count);
}

// The core's reads of the recorder's objects; nothing else answers in these tests.
int vemo_attribute_get_int(const vemo_esg_object *o, int32_t attribute, int64_t *out) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    const fake_recorder::Item *item = fake_recorder::find(o);
    // Only the two times can be read as integers; anything else returns 1 and leaves *out
    // unchanged.
    if (!item || (attribute != VEMO_ATTRIBUTE_START_TIME && attribute != VEMO_ATTRIBUTE_END_TIME))
        return 1;
    *out = attribute == VEMO_ATTRIBUTE_START_TIME ? item->start : item->end;
    return 0;
}

int vemo_attribute_get_str(const vemo_esg_object *o, int32_t attribute, char **out) {
    auto &l = library();
    std::lock_guard guard(l.mutex);
    const fake_recorder::Item *item = fake_recorder::find(o);
    if (!item)
        return 1;
    std::string text;
    switch (attribute) {
    case VEMO_ATTRIBUTE_NAME:
        text = item->name;
        break;
    case VEMO_ATTRIBUTE_SERVICE_NAME:
        text = item->service;
        break;
    case VEMO_ATTRIBUTE_START_TIME_TEXT:
    case VEMO_ATTRIBUTE_END_TIME_TEXT:
        // The time text is the plain decimal number, not a formatted date: a start of 600 reads as
        // "600".
        text = std::to_string(attribute == VEMO_ATTRIBUTE_START_TIME_TEXT ? item->start : item->end);
        break;
    default:
        return 1;
    }
    *out = static_cast<char *>(mibu_mem_calloc(text.size() + 1));
    // The terminator is not copied; it comes from the zeroed extra byte. "News" takes 5 bytes, of
    // which 4 are copied.
    std::memcpy(*out, text.c_str(), text.size());
    return 0;
}

} // extern "C"
