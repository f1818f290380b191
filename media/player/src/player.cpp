// The player library: players with their feeds, opened and closed through the core, played by
// the player-session module chosen for their first feed.
#include <cstring>
#include <mutex>
#include <set>

#include "brelan/vemo_player.h"
#include "vemo/mibu_lock_rank.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/player_session.h"
#include "vemo/vemo_api.h"

namespace {

constexpr int32_t kDefaultWidth = 720;
constexpr int32_t kDefaultHeight = 576;
constexpr uint8_t kDefaultVolume = 50;

using Interface = vemo_player_session_interface;

// The module mutex lives as long as the process: a feed answer may still arrive after deinit.
mibu_mutex_t &module_mutex() {
    static mibu_mutex_t mutex = [] {
        mibu_mutex_t m{};
        mibu_mutex_init_ranked(&m, "brelan module_mutex", MIBU_LOCK_RANK_PLAYER);
        return m;
    }();
    return mutex;
}

class Lock {
public:
    Lock() { mibu_mutex_lock(&module_mutex()); }
    ~Lock() { mibu_mutex_unlock(&module_mutex()); }
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
};

// Records that may still get feed answers. Other clients (the recorder) open feeds too, and
// their answers reach our callbacks with contexts that are not ours. Under the module mutex.
std::set<const vemo_player_record *> &live_records() {
    static std::set<const vemo_player_record *> records;
    return records;
}

bool g_callbacks = false;  // under the module mutex

struct PlayerTask {
    mibu_task_t task;
};
PlayerTask *g_task = nullptr;

vemo_player_record *record_of(vemo_player player) { return player ? player->record : nullptr; }

bool feed_type(const vemo_esg_object *feed, int32_t &type) {
    int64_t value = 0;
    const bool ok = vemo_attribute_get_int(feed, VEMO_ATTRIBUTE_FEED_TYPE, &value) == 0;
    type = ok ? static_cast<int32_t>(value) : 0;
    return ok;
}

bool playable(int32_t type) {
    return (type >= VEMO_FEED_AUDIO && type <= VEMO_FEED_SUBTITLES) ||
           (type >= VEMO_FEED_RECORDED_VIDEO && type <= VEMO_FEED_RECORDED_SUBTITLES);
}

bool recorded(int32_t type) { return type >= VEMO_FEED_RECORDED_VIDEO && type <= VEMO_FEED_RECORDED_SUBTITLES; }

void send(int32_t type, const vemo_player_record *record) {
    vemo_event_data event{};
    event.player.type = type;
    event.player.user = record->user;
    event.player.player = record->handle;
    mibu_manager_dispatch_client_event(&event, sizeof(event));
}

void free_player(vemo_player_record *record) {
    live_records().erase(record);
    mibu_mem_free(record->handle);
    mibu_mem_free(record);
}

// Asks the core to open or close feeds; counts the request as pending when the core took it.
int request_feeds(bool open, vemo_player_record *record, const vemo_esg_object *feeds, int32_t count) {
    const auto context = reinterpret_cast<uintptr_t>(record);
    const int rc = open ? vemo_feeds_open(feeds, static_cast<uint32_t>(count), context)
                        : vemo_feeds_close(feeds, static_cast<uint32_t>(count), context);
    if (rc == 0)
        ++record->pending;
    return rc;
}

// Takes the record of a feed answer: ours and still alive, else null.
vemo_player_record *answered(const vemo_event_data *event) {
    auto *record = reinterpret_cast<vemo_player_record *>(event->feeds.context);
    if (!record || !live_records().count(record))
        return nullptr;
    if (record->pending > 0)
        --record->pending;
    return record;
}

void feeds_opened(vemo_event_data *event, void *) {
    Lock lock;
    vemo_player_record *record = answered(event);
    if (!record)
        return;
    if (event->feeds.result != 0)
        send(VEMO_EVENT_PLAYER_ERROR, record);
    if (record->state == VEMO_PLAYER_RECORD_DESTROYED && record->pending == 0)
        free_player(record);
}

void feeds_closed(vemo_event_data *event, void *) {
    Lock lock;
    vemo_player_record *record = answered(event);
    if (!record)
        return;
    if (record->state == VEMO_PLAYER_RECORD_DESTROYED && record->pending == 0) {
        send(VEMO_EVENT_PLAYER_DESTROYED, record);
        free_player(record);
    }
}

// The registered class-14 tables, in registration order.
struct Interfaces {
    void **tables = nullptr;
    uint32_t count = 0;
    Interfaces() { mibu_manager_get_interfaces(VEMO_INTERFACE_PLAYER_SESSION, &tables, &count); }
    ~Interfaces() { mibu_mem_free(tables); }
    Interfaces(const Interfaces &) = delete;
    Interfaces &operator=(const Interfaces &) = delete;
    const Interface *at(uint32_t i) const { return static_cast<const Interface *>(tables[i]); }
};

int32_t task_action(mibu_task_t *, mibu_msg_header_t *msg) {
    mibu_mem_free(msg);
    return 0;
}

} // namespace

extern "C" {

int vemo_player_init(void) {
    module_mutex();
    const Interfaces interfaces;
    if (interfaces.count == 0)
        return VEMO_PLAYER_FAILED;
    for (uint32_t i = 0; i < interfaces.count; ++i)
        if (interfaces.at(i)->init)
            interfaces.at(i)->init();
    Lock lock;
    // A second init must not count every answer twice.
    if (!g_callbacks) {
        vemo_callback_add(nullptr, VEMO_EVENT_FEEDS_OPENED, feeds_opened, nullptr);
        vemo_callback_add(nullptr, VEMO_EVENT_FEEDS_CLOSED, feeds_closed, nullptr);
        g_callbacks = true;
    }
    return VEMO_PLAYER_OK;
}

int vemo_player_deinit(void) {
    bool registered = false;
    {
        Lock lock;
        registered = g_callbacks;
        g_callbacks = false;
    }
    // Not under the module mutex: a removal waits for a running callback, which takes it.
    if (registered) {
        vemo_callback_remove(nullptr, VEMO_EVENT_FEEDS_OPENED, feeds_opened);
        vemo_callback_remove(nullptr, VEMO_EVENT_FEEDS_CLOSED, feeds_closed);
    }
    const Interfaces interfaces;
    if (interfaces.count == 0)
        return VEMO_PLAYER_FAILED;
    for (uint32_t i = 0; i < interfaces.count; ++i)
        if (interfaces.at(i)->deinit)
            interfaces.at(i)->deinit();
    return VEMO_PLAYER_OK;
}

int vemo_player_create(vemo_player *out, const vemo_render_data *render, uintptr_t user) {
    if (!out)
        return VEMO_PLAYER_BAD_ARGUMENT;
    auto *record = static_cast<vemo_player_record *>(mibu_mem_calloc(sizeof(vemo_player_record)));
    auto *handle = static_cast<vemo_player_handle *>(mibu_mem_calloc(sizeof(vemo_player_handle)));
    if (!record || !handle) {
        mibu_mem_free(record);
        mibu_mem_free(handle);
        *out = nullptr;
        return VEMO_PLAYER_FAILED;
    }
    record->state = VEMO_PLAYER_RECORD_NEW;
    record->width = kDefaultWidth;
    record->height = kDefaultHeight;
    record->volume = kDefaultVolume;
    record->user = user;
    if (render)
        record->render = *render;
    record->handle = handle;
    handle->state = VEMO_PLAYER_HANDLE_CREATED;
    handle->record = record;
    {
        Lock lock;
        live_records().insert(record);
    }
    *out = handle;
    return VEMO_PLAYER_OK;
}

int vemo_player_feed_add(vemo_player player, const vemo_esg_object *feed) {
    vemo_player_record *record = record_of(player);
    if (!record || !feed)
        return VEMO_PLAYER_BAD_ARGUMENT;
    int32_t type = 0;
    feed_type(feed, type);
    if (!playable(type))
        return VEMO_PLAYER_FAILED;
    if (!record->session_interface) {
        const Interfaces interfaces;
        if (interfaces.count == 0)
            return VEMO_PLAYER_FAILED;
        const uintptr_t wanted = recorded(type) ? VEMO_PLAYER_CAPABILITY_FILE_FEEDS : VEMO_PLAYER_CAPABILITY_TS_FEEDS;
        const Interface *chosen = interfaces.at(0);
        for (uint32_t i = 0; i < interfaces.count; ++i)
            if (interfaces.at(i)->capabilities & wanted) {
                chosen = interfaces.at(i);
                break;
            }
        record->session_interface = chosen;
        if (!chosen->create || chosen->create(&record->session, record) != 0)
            return VEMO_PLAYER_FAILED;
    }
    Lock lock;
    // Start, stop and destroy pass the feeds to the core as one array of this many.
    if (record->feed_count >= VEMO_PLAYER_FEEDS_MAX)
        return VEMO_PLAYER_FAILED;
    vemo_esg_object &stored = record->feeds[record->feed_count++];
    stored = *feed;
    record->session_interface->feed_add(record->session, record, &stored);
    if (player->state == VEMO_PLAYER_HANDLE_RUNNING)
        request_feeds(true, record, &stored, 1);
    else
        player->state = VEMO_PLAYER_HANDLE_CREATED;
    return VEMO_PLAYER_OK;
}

int vemo_player_feed_remove(vemo_player player, const vemo_esg_object *feed) {
    vemo_player_record *record = record_of(player);
    if (!record || !feed)
        return VEMO_PLAYER_BAD_ARGUMENT;
    Lock lock;
    int32_t at = 0;
    while (at < record->feed_count && record->feeds[at].id != feed->id)
        ++at;
    if (at == record->feed_count)
        return VEMO_PLAYER_FAILED;
    const vemo_esg_object listed = record->feeds[at];
    request_feeds(false, record, &listed, 1);
    const int32_t rc = record->session_interface ? record->session_interface->feed_remove(record->session, record, &listed) : 0;
    std::memmove(&record->feeds[at], &record->feeds[at + 1],
                 static_cast<size_t>(record->feed_count - at - 1) * sizeof(vemo_esg_object));
    record->feeds[--record->feed_count] = vemo_esg_object{};
    return rc != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
}

int vemo_player_start(vemo_player player, int32_t paused) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    Lock lock;
    record->state = VEMO_PLAYER_RECORD_START_REQUESTED;
    record->paused = paused;
    if (record->feed_count == 0 || !record->session_interface)
        return VEMO_PLAYER_FAILED;
    // A request the core refuses at once gets no answer and is not counted as pending.
    request_feeds(true, record, record->feeds, record->feed_count);
    const int32_t rc = record->session_interface->start(record->session, record);
    if (rc == 0) {
        player->state = VEMO_PLAYER_HANDLE_RUNNING;
        return VEMO_PLAYER_OK;
    }
    return rc == VEMO_PLAYER_SESSION_FILE_MISSING ? VEMO_PLAYER_MEDIA_MISSING : VEMO_PLAYER_FAILED;
}

int vemo_player_stop(vemo_player player) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    Lock lock;
    if (player->state != VEMO_PLAYER_HANDLE_RUNNING)
        return player->state == VEMO_PLAYER_HANDLE_CREATED ? VEMO_PLAYER_OK : VEMO_PLAYER_FAILED;
    if (record->feed_count > 0)
        request_feeds(false, record, record->feeds, record->feed_count);
    const int32_t rc = record->session_interface->stop(record->session, record);
    record->feed_count = 0;
    player->state = VEMO_PLAYER_HANDLE_CREATED;
    return rc != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
}

int vemo_player_pause(vemo_player player, int32_t paused) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    if (record->paused == paused)
        return VEMO_PLAYER_OK;
    record->paused = paused;
    const Interface *session = record->session_interface;
    if (!session)
        return VEMO_PLAYER_OK;
    if (!session->pause)
        return VEMO_PLAYER_NOT_OFFERED;
    for (int32_t i = 0; i < record->feed_count; ++i) {
        int32_t type = 0;
        if (!feed_type(&record->feeds[i], type))
            continue;
        if (recorded(type))
            return session->pause(record->session, record) != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
        // Live pictures pause by leaving the session; the core keeps the feed open.
        if (type == VEMO_FEED_VIDEO) {
            const int32_t rc = paused ? session->feed_remove(record->session, record, &record->feeds[i])
                                      : session->feed_add(record->session, record, &record->feeds[i]);
            if (rc != 0)
                return VEMO_PLAYER_FAILED;
        }
    }
    return VEMO_PLAYER_OK;
}

int vemo_player_destroy(vemo_player player) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    Lock lock;
    record->state = VEMO_PLAYER_RECORD_DESTROYED;
    if (record->session_interface)
        record->session_interface->destroy(record->session, record);
    record->session = nullptr;
    if (record->feed_count > 0) {
        request_feeds(false, record, record->feeds, record->feed_count);
        record->feed_count = 0;
    }
    // Freed now unless answers are still to come (a refused close leaves nothing pending).
    if (record->pending == 0) {
        send(VEMO_EVENT_PLAYER_DESTROYED, record);
        free_player(record);
    }
    return VEMO_PLAYER_OK;
}

int vemo_player_volume_set(vemo_player player, int32_t volume) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    record->volume = static_cast<uint8_t>(volume & 0xFF);
    if (!record->session_interface)
        return VEMO_PLAYER_OK;
    return record->session_interface->volume_set(record->session, record) != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
}

int vemo_player_size_set(vemo_player player, int32_t width, int32_t height) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    record->width = width;
    record->height = height;
    if (!record->session_interface)
        return VEMO_PLAYER_OK;
    return record->session_interface->size_set(record->session, record) != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
}

int vemo_player_seek(vemo_player player, int32_t position) {
    vemo_player_record *record = record_of(player);
    if (!record)
        return VEMO_PLAYER_BAD_ARGUMENT;
    record->seek_position = position;
    if (!record->session_interface)
        return VEMO_PLAYER_OK;
    if (!record->session_interface->seek)
        return VEMO_PLAYER_NOT_OFFERED;
    return record->session_interface->seek(record->session, record) != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
}

static int get_seconds(vemo_player player, int32_t *out, bool duration) {
    vemo_player_record *record = record_of(player);
    if (!record || !out)
        return VEMO_PLAYER_BAD_ARGUMENT;
    const Interface *session = record->session_interface;
    if (!session)
        return VEMO_PLAYER_OK;
    const auto get = duration ? session->get_duration : session->get_position;
    if (!get)
        return VEMO_PLAYER_NOT_OFFERED;
    return get(record->session, record, out) != 0 ? VEMO_PLAYER_FAILED : VEMO_PLAYER_OK;
}

int vemo_player_get_duration(vemo_player player, int32_t *seconds) { return get_seconds(player, seconds, true); }

int vemo_player_get_position(vemo_player player, int32_t *seconds) { return get_seconds(player, seconds, false); }

int vemo_player_render_data_set(vemo_player player, const vemo_render_data *render) {
    vemo_player_record *record = record_of(player);
    if (!record || !render)
        return VEMO_PLAYER_BAD_ARGUMENT;
    record->render = *render;
    if (record->session_interface && record->session_interface->render_data_set)
        record->session_interface->render_data_set(&record->session, record);
    return VEMO_PLAYER_OK;
}

int vemo_player_location_set(vemo_player, int32_t, int32_t) { return VEMO_PLAYER_FAILED; }
int vemo_player_order_set(vemo_player, int32_t) { return VEMO_PLAYER_FAILED; }
int vemo_player_layer_set(vemo_player, int32_t) { return VEMO_PLAYER_FAILED; }
int vemo_player_layer_fill(vemo_player, uint32_t) { return VEMO_PLAYER_FAILED; }
int vemo_player_layer_clear(vemo_player) { return VEMO_PLAYER_FAILED; }

int mibu_player_init(void) {
    if (!g_task) {
        g_task = static_cast<PlayerTask *>(mibu_mem_calloc(sizeof(PlayerTask)));
        if (!g_task)
            return 1;
        std::strncpy(g_task->task.name, "PLAYER", MIBU_TASK_NAME_SIZE - 1);
        g_task->task.task_id = MIBU_TASK_ID_PLAYER;
        g_task->task.active = 1;
    }
    // The core refuses the state while the task it made of this record runs; after the core
    // stopped it (a deinit), the record takes its state again and starts anew.
    if (mibu_task_add_state(&g_task->task, 0, "RUNNING", nullptr, task_action, 0) != 0)
        return 0;
    return mibu_task_req_create(&g_task->task) == 0 ? 0 : 1;
}

int mibu_player_deinit(void) { return 0; }

} // extern "C"
