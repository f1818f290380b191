// The public API: requests to the service-information module (task 8) and the guide
// operations of its class-2 table, found by object kind and attribute. The recorder's objects
// are read through the table the recorder registered.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "api/api_state.h"
#include "manager/core.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo/modules/guide_table.h"
#include "vemo/modules/si_messages.h"
#include "vemo/vemo_api.h"

struct vemo_handle {
    std::vector<vemo_event_handler> handlers;
    void *user = nullptr;
};

namespace vemo::api {

std::int32_t FeedRequests::add(std::uintptr_t context) {
    std::lock_guard lock(mutex_);
    const std::int32_t id = next_++;
    if (next_ <= 0)
        next_ = 1;
    contexts_[id] = context;
    return id;
}

std::uintptr_t FeedRequests::take(std::int32_t request) {
    std::lock_guard lock(mutex_);
    const auto it = contexts_.find(request);
    if (it == contexts_.end())
        return 0;
    const std::uintptr_t context = it->second;
    contexts_.erase(it);
    return context;
}

void FeedRequests::clear() {
    std::lock_guard lock(mutex_);
    contexts_.clear();
}

FeedRequests &feed_requests() {
    static FeedRequests requests;
    return requests;
}

namespace {

using vemo::Msg;

constexpr std::uint32_t kAnswerMs = 20000;

// Requests that wait for an answer in the API mailbox go one at a time, so that each caller
// takes its own answer.
std::mutex g_request_lock;

Msg request(std::int32_t id, const void *payload, std::size_t size, std::int32_t answer) {
    std::lock_guard lock(g_request_lock);
    Msg msg = vemo::alloc_msg(id, size);
    if (!msg)
        return nullptr;
    if (size)
        std::memcpy(mibu_msg_payload(msg.get()), payload, size);
    if (vemo::post(MIBU_TASK_ID_SI, std::move(msg)) != 0)
        return nullptr;
    return vemo::receive(answer, kAnswerMs);
}

std::int32_t first_word(const Msg &msg, std::size_t word = 0) {
    if (!msg || msg->size < MIBU_MSG_HEADER_SIZE + (word + 1) * sizeof(std::int32_t))
        return 1;
    return static_cast<const std::int32_t *>(mibu_msg_payload(msg.get()))[word];
}

// An attribute of a kind of object and the word of a table that answers it.
template <class Table, class Fn> struct AttributeWord {
    std::int32_t kind;
    std::int32_t attribute;
    Fn Table::*word;
};

// The word of `words` that answers `attribute` of a `kind` object; null when none does.
template <class Table, class Fn, std::size_t N>
Fn Table::*word_of(const AttributeWord<Table, Fn> (&words)[N], std::int32_t kind, std::int32_t attribute) {
    for (const auto &w : words)
        if (w.kind == kind && w.attribute == attribute)
            return w.word;
    return nullptr;
}

// ---- Objects of the service-information module, read through its guide table.

template <class Fn> using GuideWord = AttributeWord<vemo_guide_table, Fn>;

constexpr GuideWord<vemo_guide_int_fn> kGuideIntegers[] = {
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_FREE, &vemo_guide_table::service_free},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_PROTECTED, &vemo_guide_table::service_protected},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_SOURCE, &vemo_guide_table::service_source},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_CHANNEL_NUMBER, &vemo_guide_table::service_channel_number},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_QUALITY, &vemo_guide_table::service_quality},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_NETWORK, &vemo_guide_table::service_network},
    {VEMO_ESG_OBJECT_FEED, VEMO_ATTRIBUTE_FEED_TYPE, &vemo_guide_table::feed_type},
    {VEMO_ESG_OBJECT_FEED, VEMO_ATTRIBUTE_PID, &vemo_guide_table::feed_pid},
    {VEMO_ESG_OBJECT_FEED, VEMO_ATTRIBUTE_CHANNEL_NUMBER, &vemo_guide_table::feed_multiplex},
};

constexpr GuideWord<vemo_guide_time_fn> kGuideTimes[] = {
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_END_TIME, &vemo_guide_table::event_end},
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_START_TIME, &vemo_guide_table::event_start},
};

constexpr GuideWord<vemo_guide_text_fn> kGuideTexts[] = {
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_LOGO_FILE, &vemo_guide_table::service_logo},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_NAME, &vemo_guide_table::service_name},
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_PARENTAL_RATING, &vemo_guide_table::service_rating},
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_END_TIME_TEXT, &vemo_guide_table::event_end_text},
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_START_TIME_TEXT, &vemo_guide_table::event_start_text},
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_DESCRIPTION, &vemo_guide_table::event_description},
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_NAME, &vemo_guide_table::event_name},
    {VEMO_ESG_OBJECT_PROGRAM_EVENT, VEMO_ATTRIBUTE_PARENTAL_RATING, &vemo_guide_table::event_rating},
    {VEMO_ESG_OBJECT_FEED, VEMO_ATTRIBUTE_LANGUAGE, &vemo_guide_table::feed_language},
    {VEMO_ESG_OBJECT_FEED, VEMO_ATTRIBUTE_AUDIO_LANGUAGE, &vemo_guide_table::feed_language},
};

constexpr GuideWord<vemo_guide_list_fn> kGuideLists[] = {
    {VEMO_ESG_OBJECT_SERVICE, VEMO_ATTRIBUTE_STREAM_TYPES, &vemo_guide_table::service_type},
};

// The guide table of a provider's type and the provider's database.
struct Guide {
    const vemo_guide_table *table = nullptr;
    mibu_database *db = nullptr;

    // The operation of `words` that answers `attribute` of a `kind` object; null when none does.
    template <class Fn, std::size_t N>
    Fn read(const GuideWord<Fn> (&words)[N], std::int32_t kind, std::int32_t attribute) const {
        const auto word = word_of(words, kind, attribute);
        return word ? table->*word : nullptr;
    }
};

bool provider_type(std::int32_t provider, std::int32_t &type) {
    vemo_provider *providers = nullptr;
    std::uint32_t count = 0;
    bool found = false;
    if (mibu_manager_get_providers(&providers, &count) == 0)
        for (std::uint32_t i = 0; i < count && !found; ++i)
            if (providers[i].id == provider) {
                type = providers[i].type;
                found = true;
            }
    mibu_mem_free(providers);
    return found;
}

bool guide_of(std::int32_t provider, Guide &guide) {
    std::int32_t type = 0;
    if (!provider_type(provider, type) || mibu_manager_get_provider(provider, &guide.db) != 0)
        return false;
    void **tables = nullptr;
    std::uint32_t count = 0;
    if (mibu_manager_get_interfaces(VEMO_INTERFACE_GUIDE, &tables, &count) != 0)
        return false;
    for (std::uint32_t i = 0; i < count && !guide.table; ++i) {
        const auto *table = static_cast<const vemo_guide_table *>(tables[i]);
        if (static_cast<std::intptr_t>(table->provider_type) == type)
            guide.table = table;
    }
    mibu_mem_free(tables);
    return guide.table != nullptr;
}

// ---- Objects of the recorder, read through its registered table.

template <class Fn> using RecorderWord = AttributeWord<vemo_recorder_operations, Fn>;

constexpr RecorderWord<mibu_recorder_int_fn> kRecorderIntegers[] = {
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_END_TIME, &vemo_recorder_operations::timer_end_time},
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_START_TIME, &vemo_recorder_operations::timer_start_time},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_END_TIME, &vemo_recorder_operations::recording_end_time},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_START_TIME, &vemo_recorder_operations::recording_start_time},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_FREE, &vemo_recorder_operations::recording_free},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_PROTECTED, &vemo_recorder_operations::recording_protected},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_CHANNEL_NUMBER, &vemo_recorder_operations::recording_channel_number},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_END_TIME, &vemo_recorder_operations::feed_end_time},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_START_TIME, &vemo_recorder_operations::feed_start_time},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_FEED_TYPE, &vemo_recorder_operations::feed_type},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_PID, &vemo_recorder_operations::feed_pid},
};

constexpr RecorderWord<mibu_recorder_text_fn> kRecorderTexts[] = {
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_END_TIME_TEXT, &vemo_recorder_operations::timer_end_time_text},
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_START_TIME_TEXT, &vemo_recorder_operations::timer_start_time_text},
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_DESCRIPTION, &vemo_recorder_operations::timer_description},
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_SERVICE_NAME, &vemo_recorder_operations::timer_service_name},
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_NAME, &vemo_recorder_operations::timer_name},
    {VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_FILE_LOCATION, &vemo_recorder_operations::timer_file_location},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_END_TIME_TEXT, &vemo_recorder_operations::recording_end_time_text},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_START_TIME_TEXT, &vemo_recorder_operations::recording_start_time_text},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_DESCRIPTION, &vemo_recorder_operations::recording_description},
    // A recording's service name is its row's, read through the timer's word: the recording's
    // own word there lists its feeds.
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_SERVICE_NAME, &vemo_recorder_operations::timer_service_name},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_NAME, &vemo_recorder_operations::recording_name},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_PARENTAL_RATING, &vemo_recorder_operations::recording_parental_rating},
    {VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_FILE_LOCATION, &vemo_recorder_operations::recording_file_location},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_LANGUAGE, &vemo_recorder_operations::feed_language},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_AUDIO_LANGUAGE, &vemo_recorder_operations::feed_language},
    {VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_FILE_LOCATION, &vemo_recorder_operations::feed_location},
};

bool recorder_kind(std::int32_t kind) {
    return kind == VEMO_ESG_OBJECT_TIMER || kind == VEMO_ESG_OBJECT_RECORDING || kind == VEMO_ESG_OBJECT_RECORDED_FEED;
}

// Runs `read` with the operation of `words` that answers `object`'s attribute; the recorder's
// objects carry the recorder's owner word.
template <class Fn, std::size_t N, class Read>
int recorder_attribute(const vemo_esg_object *object, std::int32_t attribute, const RecorderWord<Fn> (&words)[N],
                       Read read) {
    const auto word = word_of(words, object->type, attribute);
    if (!word || object->owner != MIBU_TASK_ID_RECORDER)
        return MIBU_ERROR;
    int rc = MIBU_ERROR;
    vemo::core::recorder_read([&](const vemo::core::RecorderTable &table) {
        if (const Fn get = table.operations->*word)
            rc = read(get, table.db, static_cast<std::uint32_t>(object->id)) == 0 ? 0 : MIBU_ERROR;
    });
    return rc;
}

int objects_out(const std::int32_t *ids, std::uint32_t n, std::int32_t kind, std::int32_t owner, vemo_esg_object **out,
                std::uint32_t *count, bool c_heap) {
    *out = nullptr;
    *count = 0;
    if (n == 0)
        return 0;
    const std::size_t size = n * sizeof(vemo_esg_object);
    auto *objects = static_cast<vemo_esg_object *>(c_heap ? std::calloc(1, size) : mibu_mem_calloc(size));
    if (!objects)
        return MIBU_NO_MEMORY;
    for (std::uint32_t i = 0; i < n; ++i)
        objects[i] = {kind, ids[i], owner};
    *out = objects;
    *count = n;
    return 0;
}

int feed_request(std::int32_t id, const vemo_esg_object *feeds, std::uint32_t count, std::uintptr_t context) {
    if (!feeds || count == 0 || count > VEMO_SI_FEEDS_MAX)
        return MIBU_BAD_ARGUMENT;
    vemo_si_msg_feeds request{};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (feeds[i].type != VEMO_ESG_OBJECT_FEED)
            return MIBU_BAD_ARGUMENT;
        request.feeds[i] = feeds[i].id;
    }
    request.count = static_cast<std::int32_t>(count);
    request.request = feed_requests().add(context);
    Msg msg = vemo::msg_of(id, request);
    if (!msg)
        return MIBU_NO_MEMORY;
    if (vemo::post(MIBU_TASK_ID_SI, std::move(msg)) != 0) {
        feed_requests().take(request.request);
        return MIBU_ERROR;
    }
    return 0;
}

// The recorded feeds of a recording, from the recorder's feed list.
int recording_feeds(const vemo_esg_object &recording, vemo_esg_object **out, uint32_t *count) {
    if (recording.owner != MIBU_TASK_ID_RECORDER)
        return MIBU_ERROR;
    int rc = MIBU_ERROR;
    vemo::core::recorder_read([&](const vemo::core::RecorderTable &table) {
        const mibu_recorder_feeds_fn feeds = table.operations->recording_feeds;
        uint32_t *ids = nullptr;
        uint32_t n = 0;
        if (!feeds || feeds(table.db, 0, static_cast<uint32_t>(recording.id), &ids, &n) != 0) {
            mibu_mem_free(ids);
            return;
        }
        rc = objects_out(reinterpret_cast<const std::int32_t *>(ids), n, VEMO_ESG_OBJECT_RECORDED_FEED,
                         MIBU_TASK_ID_RECORDER, out, count, false);
        mibu_mem_free(ids);
    });
    return rc;
}

} // namespace
} // namespace vemo::api

using namespace vemo::api;

extern "C" {

int vemo_init(vemo_handle **out, int32_t, const char *data_dir, const char *lib_dir, const vemo_event_handler *handlers,
              uint32_t count, void *user) {
    if (!out || !data_dir || !lib_dir || (count && !handlers))
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    if (mibu_manager_init() != 0)
        return MIBU_ERROR;
    auto *handle = new vemo_handle{std::vector<vemo_event_handler>(handlers, handlers + count), user};
    if (mibu_manager_set_data_dir(data_dir) != 0 || mibu_manager_set_lib_dir(lib_dir) != 0 || core_task_start() != 0 ||
        mibu_manager_load_modules(nullptr) != 0) {
        core_task_stop();
        mibu_manager_deinit();
        delete handle;
        return MIBU_ERROR;
    }
    for (const auto &h : handle->handlers)
        vemo_callback_add(handle, h.type, h.handler, user);
    request(VEMO_SI_MSG_ATTACH, nullptr, 0, VEMO_SI_MSG_ATTACHED);
    request(VEMO_SI_MSG_GUIDE_ATTACH, nullptr, 0, VEMO_SI_MSG_GUIDE_ATTACHED);
    *out = handle;
    return 0;
}

int vemo_deinit(vemo_handle *handle) {
    if (!handle)
        return MIBU_BAD_ARGUMENT;
    request(VEMO_SI_MSG_GUIDE_DETACH, nullptr, 0, VEMO_SI_MSG_GUIDE_DETACHED);
    request(VEMO_SI_MSG_DETACH, nullptr, 0, VEMO_SI_MSG_DETACHED);
    for (const auto &h : handle->handlers)
        vemo_callback_remove(handle, h.type, h.handler);
    core_task_stop();
    feed_requests().clear();
    const int rc = mibu_manager_deinit();
    delete handle;
    return rc;
}

int vemo_allow_updates(vemo_handle *handle) {
    if (!handle)
        return MIBU_BAD_ARGUMENT;
    return vemo::post(MIBU_TASK_ID_CORE, vemo::alloc_msg(kMsgAllowUpdates)) == 0 ? 0 : MIBU_ERROR;
}

int vemo_providers_get(vemo_handle *handle, vemo_provider **out, uint32_t *count) {
    if (!handle || !out || !count)
        return MIBU_BAD_ARGUMENT;
    return mibu_manager_get_providers(out, count);
}

int vemo_provider_mount(const vemo_provider *provider) {
    Guide guide;
    if (!provider || !guide_of(provider->id, guide))
        return MIBU_ERROR;
    const vemo_guide_create_fn create = guide.table->create_db;
    if (!create || create(guide.db) != 0)
        return MIBU_ERROR;
    return vemo::core::provider_state_set(provider->id, &vemo_provider_state::source_attached, 1) ? 0 : MIBU_ERROR;
}

int vemo_provider_unmount(const vemo_provider *provider) {
    if (!provider)
        return MIBU_BAD_ARGUMENT;
    // A provider taken off its source is not monitored either.
    if (vemo_provider_deactivate(provider) != 0)
        return MIBU_ERROR;
    return vemo::core::provider_state_set(provider->id, &vemo_provider_state::source_attached, 0) ? 0 : MIBU_ERROR;
}

int vemo_provider_activate(const vemo_provider *provider) {
    Guide guide;
    if (!provider || !guide_of(provider->id, guide))
        return MIBU_ERROR;
    // The module takes a database only while it monitors none: a provider monitored already
    // (a receiver reported again) stays as it is.
    int32_t monitored = 0;
    if (vemo::core::provider_state_get(provider->id, &vemo_provider_state::monitoring, monitored) && monitored)
        return 0;
    const vemo_si_msg_database handed{provider->id, 0, guide.db};
    // Task 1 marks the provider monitored when the module's answer passes it.
    const Msg answer = request(VEMO_SI_MSG_DATABASE, &handed, sizeof(handed), VEMO_SI_MSG_DATABASE_TAKEN);
    return answer && first_word(answer) == provider->id ? 0 : MIBU_ERROR;
}

int vemo_provider_deactivate(const vemo_provider *provider) {
    if (!provider)
        return MIBU_BAD_ARGUMENT;
    int32_t monitored = 0;
    if (!vemo::core::provider_state_get(provider->id, &vemo_provider_state::monitoring, monitored))
        return MIBU_ERROR;
    // Only the monitored provider's database is with the module; asking for another would
    // take that one back.
    if (!monitored)
        return 0;
    const Msg answer = request(VEMO_SI_MSG_DATABASE_RETURN, nullptr, 0, VEMO_SI_MSG_DATABASE_RETURNED);
    return answer ? 0 : MIBU_ERROR;
}

int vemo_provider_unfinished_scan(const vemo_provider *provider, vemo_scan_configuration *configuration) {
    if (!provider || !configuration)
        return MIBU_BAD_ARGUMENT;
    char *text = nullptr;
    if (mibu_manager_get_provider_attribute(provider->id, VEMO_PROVIDER_ATTRIBUTE_UNFINISHED_SCAN, &text) != 0 || !text)
        return MIBU_ERROR;
    vemo_scan_configuration read{};
    size_t size = 0;
    const int rc = mibu_base64_decode(text, std::strlen(text), &read, sizeof read, &size);
    mibu_mem_free(text);
    // Written by the service-information module; anything else is no unfinished scan.
    if (rc != 0 || size != sizeof read || read.count < 0 || read.count > VEMO_SCAN_MAX_ENTRIES)
        return MIBU_ERROR;
    *configuration = read;
    return 0;
}

int vemo_services_get(const vemo_provider *provider, vemo_esg_object **out, uint32_t *count) {
    Guide guide;
    if (!provider || !out || !count)
        return MIBU_BAD_ARGUMENT;
    const auto services = guide_of(provider->id, guide) ? guide.table->services : nullptr;
    int32_t *ids = nullptr;
    uint32_t n = 0;
    if (!services || services(guide.db, &ids, &n) != 0)
        return MIBU_ERROR;
    const int rc = objects_out(ids, n, VEMO_ESG_OBJECT_SERVICE, provider->id, out, count, true);
    mibu_mem_free(ids);
    return rc;
}

int vemo_program_events_get(const vemo_esg_object *service, vemo_esg_object **out, uint32_t *count) {
    Guide guide;
    if (!service || !out || !count || service->type != VEMO_ESG_OBJECT_SERVICE)
        return MIBU_BAD_ARGUMENT;
    const auto events = guide_of(service->owner, guide) ? guide.table->program_events : nullptr;
    int32_t *ids = nullptr;
    uint32_t n = 0;
    if (!events || events(guide.db, service->id, &ids, &n) != 0)
        return MIBU_ERROR;
    const int rc = objects_out(ids, n, VEMO_ESG_OBJECT_PROGRAM_EVENT, service->owner, out, count, false);
    mibu_mem_free(ids);
    return rc == 0 && n == 0 ? VEMO_RC_EMPTY_LIST : rc;
}

int vemo_esg_object_feeds_get(const vemo_esg_object *object, vemo_esg_object **out, uint32_t *count) {
    if (!object || !out || !count)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    *count = 0;
    if (object->type == VEMO_ESG_OBJECT_RECORDING)
        return recording_feeds(*object, out, count);
    if (object->type != VEMO_ESG_OBJECT_SERVICE && object->type != VEMO_ESG_OBJECT_PROGRAM_EVENT)
        return MIBU_BAD_ARGUMENT;
    Guide guide;
    if (!guide_of(object->owner, guide))
        return MIBU_ERROR;
    int32_t service = object->id;
    if (object->type == VEMO_ESG_OBJECT_PROGRAM_EVENT) {
        const vemo_guide_int_fn service_of = guide.table->event_service;
        if (!service_of || service_of(guide.db, object->id, &service) != 0)
            return MIBU_ERROR;
    }
    const vemo_guide_feeds_fn feeds = guide.table->feeds;
    int32_t *ids = nullptr;
    uint32_t n = 0;
    if (!feeds || feeds(guide.db, 0, service, &ids, &n) != 0)
        return MIBU_ERROR;
    const int rc = objects_out(ids, n, VEMO_ESG_OBJECT_FEED, object->owner, out, count, false);
    mibu_mem_free(ids);
    return rc;
}

int vemo_attribute_get_int(const vemo_esg_object *object, int32_t attribute, int64_t *out) {
    Guide guide;
    if (!object || !out)
        return MIBU_BAD_ARGUMENT;
    if (recorder_kind(object->type))
        return recorder_attribute(object, attribute, kRecorderIntegers,
                                  [&](mibu_recorder_int_fn get, mibu_database *db, uint32_t id) {
                                      int32_t value = 0;
                                      const int rc = get(db, id, &value);
                                      if (rc == 0)
                                          *out = value;
                                      return rc;
                                  });
    if (!guide_of(object->owner, guide))
        return MIBU_ERROR;
    if (const vemo_guide_time_fn time = guide.read(kGuideTimes, object->type, attribute))
        return time(guide.db, object->id, out);
    const vemo_guide_int_fn get = guide.read(kGuideIntegers, object->type, attribute);
    int32_t value = 0;
    if (!get || get(guide.db, object->id, &value) != 0)
        return MIBU_ERROR;
    *out = value;
    return 0;
}

int vemo_attribute_get_bool(const vemo_esg_object *object, int32_t attribute, int32_t *out) {
    int64_t value = 0;
    if (!out)
        return MIBU_BAD_ARGUMENT;
    const int rc = vemo_attribute_get_int(object, attribute, &value);
    if (rc == 0)
        *out = value != 0;
    return rc;
}

int vemo_attribute_get_str(const vemo_esg_object *object, int32_t attribute, char **out) {
    Guide guide;
    if (!object || !out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    if (recorder_kind(object->type))
        return recorder_attribute(
            object, attribute, kRecorderTexts,
            [&](mibu_recorder_text_fn get, mibu_database *db, uint32_t id) { return get(db, id, out); });
    if (!guide_of(object->owner, guide))
        return MIBU_ERROR;
    const vemo_guide_text_fn get = guide.read(kGuideTexts, object->type, attribute);
    return get ? get(guide.db, object->id, out) : MIBU_ERROR;
}

int vemo_attribute_get_array_int(const vemo_esg_object *object, int32_t attribute, int32_t **out, uint32_t *count) {
    Guide guide;
    if (!object || !out || !count)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    *count = 0;
    if (attribute == VEMO_ATTRIBUTE_GENRES)
        return 0;
    if (!guide_of(object->owner, guide))
        return MIBU_ERROR;
    const vemo_guide_list_fn get = guide.read(kGuideLists, object->type, attribute);
    vemo_guide_list list{};
    if (!get || get(guide.db, object->id, &list) != 0)
        return MIBU_ERROR;
    *out = list.items;
    *count = list.count;
    return 0;
}

int vemo_services_check_for_conflicts(const vemo_esg_object *a, const vemo_esg_object *b, int32_t *result) {
    Guide guide;
    if (!a || !b || !result || a->owner != b->owner)
        return MIBU_BAD_ARGUMENT;
    const auto check = guide_of(a->owner, guide) ? guide.table->conflicts : nullptr;
    return check ? check(guide.db, a->id, b->id, result) : MIBU_ERROR;
}

int vemo_property_set(vemo_handle *handle, int32_t property, const char *value) {
    if (!handle || !value)
        return MIBU_BAD_ARGUMENT;
    return mibu_manager_set_property(property, value);
}

int vemo_property_get(vemo_handle *handle, int32_t property, char **out) {
    if (!handle || !out)
        return MIBU_BAD_ARGUMENT;
    return mibu_manager_get_property(property, out);
}

int vemo_discover_start(vemo_handle *handle, const vemo_scan_configuration *configuration, int32_t) {
    if (!handle)
        return MIBU_BAD_ARGUMENT;
    vemo_scan_configuration all{};
    const Msg answer = request(VEMO_SI_MSG_SCAN, configuration ? configuration : &all, sizeof(vemo_scan_configuration),
                               VEMO_SI_MSG_SCAN_ANSWER);
    return answer && first_word(answer, 1) == 0 ? 0 : MIBU_ERROR;
}

int vemo_discover_cancel(vemo_handle *handle) {
    if (!handle)
        return MIBU_BAD_ARGUMENT;
    return vemo::post(MIBU_TASK_ID_SI, vemo::alloc_msg(VEMO_SI_MSG_SCAN_CANCEL)) == 0 ? 0 : MIBU_ERROR;
}

int vemo_feeds_open(const vemo_esg_object *feeds, uint32_t count, uintptr_t context) {
    return feed_request(VEMO_SI_MSG_FEEDS_OPEN, feeds, count, context);
}

int vemo_feeds_close(const vemo_esg_object *feeds, uint32_t count, uintptr_t context) {
    return feed_request(VEMO_SI_MSG_FEEDS_CLOSE, feeds, count, context);
}

} // extern "C"
