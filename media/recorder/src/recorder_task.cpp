/*
 * Runs the recorder as a task with one state: requests, time-outs and notices arrive as messages
 * in _run_action, which works on one shared RecorderTask with its timer list, provider, push
 * interface and database. A timer passes through schedule, which requests its alarm and start
 * time-outs or starts it at once; start_recording then joins feeds, delivery and sink. The end
 * message, a remove request or a sink error takes it out again through remove_timer. The feed and
 * sink callbacks post messages instead of touching the list. Activation must come before timers
 * are added, since it sets the provider and the push interface.
 */
#include "recorder_task.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "guide.h"
#include "metadata.h"
#include "rows.h"
#include "rules.h"
#include "sorvel/recorder_db.h"
#include "sorvel/recorder_messages.h"
#include "text.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace sorvel {

namespace {

// _run_action returns this number to stay in the state; the close request makes it return 0
// instead.
constexpr int32_t kStateRun = 1;
// A timer whose name, once cut to kNameBytes, equals this word is treated as a time shift: it is
// checked for conflicts as if it had no end, and its row is not marked as a recording.
constexpr const char *kTimeshift = "timeshift";
// Event 30 for a recording that could not start: its feeds could not be opened.
constexpr int32_t kStartFailed = 1;

// Counted in seconds, as the timers' starts, ends and alarms are, so that they can be added and
// compared directly.
int64_t now() { return mibu_time_get_system_time(); }

// The cast holds as long as `core` sits at the very start of RecorderTask, so that both share one
// address. A member placed ahead of it would break every state function.
RecorderTask *task_of(mibu_task_t *core) { return reinterpret_cast<RecorderTask *>(core); }

// The list owns its records through pointers, so a result stays valid when the list grows or is
// reordered, but not once that timer is erased. Code that may have removed timers has to look the
// handle up again.
TimerRecord *find(RecorderTask &t, uint32_t handle) {
    for (auto &timer : t.timers)
        if (timer->handle == handle)
            return timer.get();
    return nullptr;
}

// The reply takes the request's id plus one, so that number must be kept for it when message ids
// are assigned. The payload is copied byte by byte and must be a plain structure. Without memory
// for the message the sender gets no reply.
template <typename Payload>
void reply(const mibu_msg_header_t *request, const Payload &payload) {
    mibu_msg_header_t *msg = mibu_msg_alloc(request->id + 1, sizeof payload);
    if (msg == nullptr)
        return;
    std::memcpy(mibu_msg_payload(msg), &payload, sizeof payload);
    mibu_msg_post_with_task_id(request->sender, msg, MIBU_TASK_ID_RECORDER);
}

// The message size counts the header too: for a 16-byte payload, a non-zero size below
// MIBU_MSG_HEADER_SIZE + 16 is refused and `out` stays as the caller set it.
template <typename Payload>
bool read_payload(mibu_msg_header_t *msg, Payload &out) {
    if (msg->size != 0 && msg->size < MIBU_MSG_HEADER_SIZE + sizeof out)
        return false;
    std::memcpy(&out, mibu_msg_payload(msg), sizeof out);
    return true;
}

// Reads a request, lets `serve` fill in the reply when the payload is whole, and sends the
// reply with the request's sequence number, so the caller can match it.
template <typename Request, typename Reply, typename Serve>
void answer(mibu_msg_header_t *msg, Reply out, Serve serve) {
    // Zeroed first, so that a payload that is too short gives a reply with sequence 0 and the
    // result the caller preset in `out`.
    Request request{};
    if (read_payload(msg, request))
        serve(request, out);
    out.sequence = request.sequence;
    reply(msg, out);
}

// The reply to start from for requests that can fail: its result of 1 stands when the payload is
// too short and `serve` never runs.
template <typename Reply>
Reply refused() {
    Reply out{};
    out.result = 1;
    return out;
}

// Copies the handles into a block from the core's allocator, which goes out with a reply or an
// event and is not freed here afterwards. The result is null for an empty list, and also when
// there is no memory.
int32_t *handles_block(const std::vector<uint32_t> &handles) {
    if (handles.empty())
        return nullptr;
    auto *block = static_cast<int32_t *>(mibu_mem_calloc(handles.size() * sizeof(int32_t)));
    if (block != nullptr)
        for (std::size_t i = 0; i < handles.size(); ++i)
            block[i] = static_cast<int32_t>(handles[i]);
    return block;
}

void send_event(vemo_event_data &event) { mibu_manager_dispatch_client_event(&event, sizeof event); }

// Serves events that carry nothing but a handle, the full device included. The alarm, count and
// handles of the event stay zero.
void send_handle_event(int32_t type, uint32_t handle) {
    vemo_event_data event{};
    event.timer.type = type;
    event.timer.handle = static_cast<int32_t>(handle);
    send_event(event);
}

void send_error_event(int32_t code, uint32_t handle) {
    vemo_event_data event{};
    event.recorder_error.type = VEMO_EVENT_RECORDER_ERROR;
    event.recorder_error.code = code;
    event.recorder_error.handle = static_cast<int32_t>(handle);
    send_event(event);
}

std::string recordings_folder() { return property_text(VEMO_PROPERTY_RECORDINGS_FOLDER); }

// Builds the row from the timer as it is now, so fields such as is_timer must be changed before
// the call. Protocol and character encoding are not set here; add_timer fills them in for a new
// row.
RecordingRow row_of(const TimerRecord &timer, bool recorded) {
    RecordingRow row;
    row.handle = timer.handle;
    row.service_name = timer.service_name;
    row.activation_alarm_sec = timer.alarm;
    row.start_time = static_cast<int32_t>(timer.start);
    row.end_time = static_cast<int32_t>(timer.end);
    row.name = timer.name;
    row.filename = timer.file_name;
    row.is_timer = timer.is_timer ? 1 : 0;
    // The condition covers the whole `recorded && !timer.timeshift`: a time shift gives 0 even
    // while it records.
    row.is_recording = recorded && !timer.timeshift ? 1 : 0;
    return row;
}

void export_xml(RecorderTask &t, uint32_t handle) {
    mibu_recorder_export_recording_to_xml(t.db, handle);
}

// Copies the three values the task needs into a message, so that the timer list is changed by the
// task and not by whichever thread raised the event.
void _handle_feeds_changed(vemo_event_data *event, void *) {
    mibu_msg_header_t *msg = mibu_msg_alloc(SORVEL_MSG_FEEDS_CHANGED, sizeof(sorvel_feeds_changed_msg));
    if (msg == nullptr)
        return;
    const sorvel_feeds_changed_msg payload{event->feeds_changed.provider_id, event->feeds_changed.kind,
                                           event->feeds_changed.service_id};
    std::memcpy(mibu_msg_payload(msg), &payload, sizeof payload);
    mibu_msg_post(MIBU_TASK_ID_RECORDER, msg);
}

// Registered at creation: the core tells a callback added late of the front ends present
// already, so that those that came before the recorder count too.
void _handle_frontend_found(vemo_event_data *, void *user) { ++static_cast<RecorderTask *>(user)->frontends; }

// Takes one off the count without letting it fall below 0. If another thread changes the count
// from 2 to 3 in between, the exchange fails, `present` becomes 3 and the next round tries 3 to 2.
void _handle_frontend_lost(vemo_event_data *, void *user) {
    std::atomic<int32_t> &count = static_cast<RecorderTask *>(user)->frontends;
    int32_t present = count.load();
    while (present > 0 && !count.compare_exchange_weak(present, present - 1)) {
    }
}

// Once this returns no callback of the recorder runs, nor starts.
void remove_callbacks() {
    vemo_callback_remove(nullptr, VEMO_EVENT_FEEDS_CHANGED, _handle_feeds_changed);
    vemo_callback_remove(nullptr, VEMO_EVENT_FRONTEND_FOUND, _handle_frontend_found);
    vemo_callback_remove(nullptr, VEMO_EVENT_FRONTEND_LOST, _handle_frontend_lost);
}

// ---- Guide reads through the core, for the conflict rules.

Conflicts validate(RecorderTask &t, int32_t service_id, int64_t start, int64_t end) {
    // An unknown service gives result 1 and one without a source MIBU_NOT_FOUND, both with no
    // handles. Callers must therefore look at the result before they take an empty handle list to
    // mean that there is no conflict.
    Conflicts out;
    vemo_esg_object service{};
    uint32_t source = 0;
    if (service_by_id(t.provider, service_id, service) != 0) {
        out.result = 1;
        return out;
    }
    if (source_of(service, source) != 0) {
        out.result = MIBU_NOT_FOUND;
        return out;
    }
    // The rules get copies of the times and names, and reach the guide through the lambda, so they
    // never hold a pointer into the timer list.
    std::vector<TimerSpan> spans;
    for (const auto &timer : t.timers)
        spans.push_back({timer->handle, timer->start, timer->end, timer->timeshift, timer->service_name});
    return check_conflicts(spans, source, start, end, now(), t.frontends.load(),
                           [&](const std::string &name, uint32_t &s) { return source_by_name(t.provider, name, s); });
}

// ---- Feeds and the push callback.

void _data_push_callback(const uint8_t *packet, uint32_t length, void *context) {
    // The context is the address of the timer's record, as given on attaching. The record must
    // therefore stay alive and in place until its feeds are detached.
    auto *timer = static_cast<TimerRecord *>(context);
    if (timer != nullptr)
        timer->delivery.push(packet, length);
}

std::vector<uint32_t> feed_ids(const TimerRecord &timer) {
    std::vector<uint32_t> ids;
    for (const auto &feed : timer.feeds)
        ids.push_back(static_cast<uint32_t>(feed.id));
    return ids;
}

// The push callbacks are detached without the timer's lock: the receiver's thread holds its
// delivery lock while it calls them, and detaching takes that lock.
void detach_feeds(RecorderTask &t, TimerRecord &timer) {
    // A paused timer was detached by pause already, so it is not detached a second time.
    if (t.push == nullptr || timer.paused || timer.feeds.empty())
        return;
    const auto ids = feed_ids(timer);
    t.push->detach_push_callback(ids.data(), static_cast<uint32_t>(ids.size()), _data_push_callback, &timer);
}

bool attach_feeds(RecorderTask &t, TimerRecord &timer) {
    if (t.push == nullptr)
        return false;
    const auto ids = feed_ids(timer);
    return t.push->attach_push_callback(ids.data(), static_cast<uint32_t>(ids.size()), _data_push_callback, &timer) ==
           0;
}

bool activate_feeds(RecorderTask &t, TimerRecord &timer) {
    vemo_esg_object service{};
    if (service_by_name(t.provider, timer.service_name, service) != 0)
        return false;
    // Kept for feeds_changed, which matches a change to its timers by this id. Until a timer's
    // feeds were first activated, modify_timer has to find the service by name.
    timer.service_id = service.id;
    std::vector<vemo_esg_object> all;
    if (feeds_of(service, all) != 0)
        return false;
    timer.feeds = choose_feeds(all, property_text(VEMO_PROPERTY_RECORD_ALL_AUDIO),
                               property_text(VEMO_PROPERTY_AUDIO_LANGUAGE));
    if (timer.feeds.empty())
        return false;
    // Attached before the feeds are opened, so that the first packets already have somewhere to
    // go. If opening fails, the attachment is undone here; clearing the list of feeds is left to
    // the caller.
    if (!attach_feeds(t, timer))
        return false;
    if (vemo_feeds_open(timer.feeds.data(), static_cast<uint32_t>(timer.feeds.size()), 0) != 0) {
        detach_feeds(t, timer);
        return false;
    }
    return true;
}

// Runs `writes` as one transaction: all of them are stored, or none. 0, or the first failure.
template <typename Writes> int in_transaction(mibu_database *db, Writes writes) {
    // When no transaction could be begun, `writes` does not run at all and the result is 1.
    if (mibu_db_begin(db) != 0)
        return 1;
    const int rc = writes();
    if (rc != 0) {
        mibu_db_rollback(db);
        return rc;
    }
    return mibu_db_commit(db);
}

// Ends the flow of packets and the sink; the file keeps what was queued.
void stop_recording(RecorderTask &t, TimerRecord &timer) {
    // The order matters: first no new packets, then no more input to the queue, then the sink,
    // which reads from `delivery` and must be gone before that is released. The feed list and the
    // paused flag are reset last, because detaching and closing still need them. A start that
    // failed half way is cleaned up by the same steps.
    detach_feeds(t, timer);
    timer.delivery.stop_input();
    timer.sink.destroy_output_sink();
    if (!timer.feeds.empty())
        vemo_feeds_close(timer.feeds.data(), static_cast<uint32_t>(timer.feeds.size()), 0);
    timer.delivery.release();
    timer.feeds.clear();
    timer.paused = false;
    timer.active = false;
}

// One field, active_timeout, holds the start time-out of a waiting timer and later the end
// time-out of a recording one. 0 means none; the message handlers set it to 0 when a time-out
// fires, so that a spent id is not cancelled.
void cancel_timeouts(RecorderTask &t, TimerRecord &timer) {
    if (timer.activating_timeout != 0)
        mibu_timeout_cancel(&t.core, timer.activating_timeout);
    if (timer.active_timeout != 0)
        mibu_timeout_cancel(&t.core, timer.active_timeout);
    timer.activating_timeout = timer.active_timeout = 0;
}

// Destroys the record. A recording must be stopped before this, because the push callback and the
// sink hold pointers into it.
void erase(RecorderTask &t, uint32_t handle) {
    t.timers.erase(std::remove_if(t.timers.begin(), t.timers.end(),
                                  [&](const auto &timer) { return timer->handle == handle; }),
                   t.timers.end());
}

// A recording that ends stays as a recording with its metadata file.
void finish_recording(RecorderTask &t, TimerRecord &timer) {
    // Remembered here because stop_recording clears the flag, and it decides below whether the end
    // time is written.
    const bool active = timer.active;
    stop_recording(t, timer);
    // Changed before row_of reads it, so that the stored row no longer counts as a timer.
    timer.is_timer = false;
    in_transaction(t.db, [&] {
        const int rc = update_recording(t.db, row_of(timer, true));
        // The end becomes the present time if the timer was recording until now. One that had
        // recorded earlier but was not active keeps the end time already stored.
        return rc != 0 || !active ? rc : update_end_time(t.db, timer.handle, static_cast<int32_t>(now()));
    });
    export_xml(t, timer.handle);
}

// Removes a timer of the list as a remove request does: a recording one stays as a recording,
// a waiting one loses its rows. 0, or 1 when its rows could not be deleted.
int remove_timer(RecorderTask &t, uint32_t handle) {
    TimerRecord *timer = find(t, handle);
    if (timer == nullptr)
        return 1;
    cancel_timeouts(t, *timer);
    int rc = 0;
    // What recorded stays a recording, also when it could not record on after a restart.
    if (timer->active || timer->recorded)
        finish_recording(t, *timer);
    else
        rc = delete_recording(t.db, handle);
    // The record is gone after this line, so callers must not use a pointer or reference to it any
    // more, only the handle.
    erase(t, handle);
    return rc == 0 ? 0 : 1;
}

// Returns 0 when the time-out could not be requested, the same value the timer fields use for
// none, so that cancel_timeouts skips it.
template <typename Payload>
uint32_t request_timeout(RecorderTask &t, int64_t at, int32_t id, const Payload &payload) {
    mibu_msg_header_t *msg = mibu_msg_alloc(id, sizeof payload);
    if (msg == nullptr)
        return 0;
    std::memcpy(mibu_msg_payload(msg), &payload, sizeof payload);
    uint32_t timeout = 0;
    return mibu_timeout_req(&t.core, at, msg, &timeout) == 0 ? timeout : 0;
}

// ---- Time-outs: the alarm, the start and the end.

void announce(RecorderTask &t, uint32_t handle, int32_t alarm) {
    // The handles in the event tell the listener how things stand: none means that a front end is
    // left, other timers' handles are those in the way, and the timer's own handle alone means
    // that a source could not be found out.
    vemo_event_data event{};
    event.timer.type = VEMO_EVENT_TIMER_ACTIVATING;
    event.timer.handle = static_cast<int32_t>(handle);
    event.timer.alarm = alarm;
    std::vector<uint32_t> conflicts;
    TimerRecord *timer = find(t, handle);
    uint32_t source = 0;
    bool unknown = timer == nullptr || source_by_name(t.provider, timer->service_name, source) != 0;
    if (!unknown) {
        // The moment at which a front end is needed. With now at 940 and a start of 1000 it is
        // 1000; with a start already past, now at 1000 and an alarm of 60 it is 1060. A recording
        // that ends by then is left out, while an end of 0 means open and always counts.
        const int64_t r = timer->start > now() ? timer->start : now() + alarm;
        std::vector<uint32_t> sources;
        for (const auto &q : t.timers) {
            if (q.get() == timer || !q->active || (q->end != 0 && q->end <= r))
                continue;
            uint32_t other = 0;
            if (source_by_name(t.provider, q->service_name, other) != 0) {
                unknown = true;
                break;
            }
            // Recordings from the same source share its front end, so they are never in the way.
            if (other == source)
                continue;
            conflicts.push_back(q->handle);
            if (std::find(sources.begin(), sources.end(), other) == sources.end())
                sources.push_back(other);
        }
        // Sources are counted, not recordings. Three recordings on two sources with three front
        // ends give 2 < 3, so one is left and the list is cleared; with two front ends all three
        // handles are reported.
        if (!unknown && static_cast<int64_t>(sources.size()) < t.frontends.load())
            conflicts.clear();
    }
    if (unknown)
        conflicts = {handle};
    event.timer.count = static_cast<int32_t>(conflicts.size());
    event.timer.handles = handles_block(conflicts);
    send_event(event);
}

// Ends the timers on other sources whose time is up when another starts.
void stop_due_timers(RecorderTask &t, const TimerRecord &starting) {
    uint32_t source = 0;
    if (source_by_name(t.provider, starting.service_name, source) != 0)
        return;
    // A timer that starts late is measured against the present time. An end equal to the reference
    // is due: a recording that ends at 1000 gives way to one that starts at 1000. Time shifts and
    // open ends are passed over.
    const int64_t reference = starting.start != 0 && starting.start >= now() ? starting.start : now();
    // Collected first and removed afterwards, since remove_timer erases from the list that this
    // loop walks.
    std::vector<uint32_t> due;
    for (const auto &q : t.timers) {
        if (q.get() == &starting || q->timeshift || q->end <= 0 || q->end > reference)
            continue;
        uint32_t other = 0;
        if (source_by_name(t.provider, q->service_name, other) != 0)
            break;
        if (other != source)
            due.push_back(q->handle);
    }
    for (const uint32_t handle : due) {
        remove_timer(t, handle);
        send_handle_event(VEMO_EVENT_TIMER_DEACTIVE, handle);
    }
}

// Only posts a message: the sink is torn down later by the task, not from within its own callback.
// The message carries the handle instead of a pointer, so a late one for a timer already removed
// finds nothing.
void on_sink_error(uint32_t handle, SinkError error) {
    mibu_msg_header_t *msg = mibu_msg_alloc(SORVEL_MSG_SINK_ERROR, sizeof(sorvel_sink_msg));
    if (msg == nullptr)
        return;
    const sorvel_sink_msg payload{error, handle};
    std::memcpy(mibu_msg_payload(msg), &payload, sizeof payload);
    mibu_msg_post(MIBU_TASK_ID_RECORDER, msg);
}

// Starts the recording of a timer; false when it could not start (the caller reports it).
bool start_recording(RecorderTask &t, uint32_t handle) {
    TimerRecord *timer = find(t, handle);
    // A timer that records already counts as started; an unknown handle counts as a failure.
    if (timer == nullptr || timer->active)
        return timer != nullptr;
    stop_due_timers(t, *timer);
    // Looked up again, because the call above may have erased timers from the list.
    timer = find(t, handle);
    if (timer == nullptr || !timer->delivery.open(handle))
        return false;
    // activate_feeds takes back its own attachment when it fails, so only the queue and the feed
    // list are left to undo here.
    if (!activate_feeds(t, *timer)) {
        timer->delivery.release();
        timer->feeds.clear();
        return false;
    }
    // Takes the field over from the start time-out, which has fired or was never requested by now.
    // An end of 0 or one already past gets no end message.
    if (timer->end != 0 && timer->end > now())
        timer->active_timeout = request_timeout(t, timer->end, SORVEL_MSG_END, sorvel_timer_msg{handle});
    const std::string folder = recordings_folder();
    const std::string path = folder.empty() ? timer->file_name : recording_path(folder, timer->file_name);
    // A late start is stored with the time it really began: a start of 1000 reached at 1007 gives
    // 1007, and a start of 0 gives the present time. If no later end is known, the extra
    // information gets an end equal to this start.
    const int64_t started = std::max(now(), timer->start);
    ExtraInfoRow extra = extra_info_at(t.provider, timer->service_name, started);
    extra.start_time = static_cast<int32_t>(started);
    extra.end_time = static_cast<int32_t>(timer->end > started ? timer->end : started);
    // A recording resumed after a restart has its feed rows and extra information already.
    const auto store_start = [&] {
        if (!has_feed_rows(t.db, handle))
            for (const auto &feed : timer->feeds)
                if (const int rc = insert_feed(t.db, handle, feed_row(feed)); rc != 0)
                    return rc;
        if (const int rc = update_recording(t.db, row_of(*timer, true)); rc != 0)
            return rc;
        if (const int rc = insert_extra_info(t.db, handle, extra); rc != 0)
            return rc;
        // With an open end nothing is written now; finish_recording stores the time when the
        // recording stops.
        return timer->end > 0 ? update_end_time(t.db, handle, static_cast<int32_t>(timer->end)) : 0;
    };
    // Tested from left to right: without a path no sink is created, and the rows are written only
    // once the sink exists. Whichever step fails, stop_recording undoes the feeds, the queue and
    // the sink.
    if (path.empty() ||
        !timer->sink.create_output_sink(path, &timer->delivery, [handle](SinkError e) { on_sink_error(handle, e); }) ||
        in_transaction(t.db, store_start) != 0) {
        stop_recording(t, *timer);
        return false;
    }
    timer->active = true;
    // Stays set after the recording stops, unlike `active`. It makes remove_timer keep the rows as
    // a recording instead of deleting them.
    timer->recorded = true;
    export_xml(t, handle);
    // Announced once its times are stored: a listener reads the recording at once.
    send_handle_event(VEMO_EVENT_TIMER_ACTIVE, handle);
    return true;
}

// A recording that could not start is reported and its timer ends, instead of waiting in the
// list without recording.
void start_or_report(RecorderTask &t, uint32_t handle) {
    if (start_recording(t, handle))
        return;
    // Without a timer of this handle there is nothing to end, so no events are sent either.
    if (find(t, handle) == nullptr)
        return;
    remove_timer(t, handle);
    send_handle_event(VEMO_EVENT_TIMER_DEACTIVE, handle);
    send_error_event(kStartFailed, handle);
}

// Requests the alarm and start time-outs, or starts at once. False when an immediate start failed.
bool schedule(RecorderTask &t, TimerRecord &timer) {
    // A start of 0 means at once, and so does one already past. A start equal to the present time
    // still goes through the time-outs.
    if (timer.start != 0 && timer.start >= now()) {
        // The alarm comes `alarm` seconds ahead: a start of 1000 with an alarm of 60 is announced
        // at 940.
        timer.activating_timeout = request_timeout(t, timer.start - timer.alarm, SORVEL_MSG_ACTIVATING,
                                                   sorvel_activating_msg{timer.handle, timer.alarm});
        timer.active_timeout = request_timeout(t, timer.start, SORVEL_MSG_START, sorvel_timer_msg{timer.handle});
        return true;
    }
    // No time is left for an alarm, but listeners still get the activating event, with alarm 0,
    // before the active one.
    announce(t, timer.handle, 0);
    return start_recording(t, timer.handle);
}

// ---- Requests.

int activate(RecorderTask &t, const vemo_provider *provider) {
    if (provider == nullptr)
        return 1;
    t.provider = *provider;
    t.has_provider = true;
    void **tables = nullptr;
    uint32_t count = 0;
    t.push = nullptr;
    if (mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &count) == 0) {
        // Takes the first interface that can attach callbacks. The array of pointers is freed
        // afterwards, while the table it named stays in use through t.push.
        for (uint32_t i = 0; i < count && t.push == nullptr; ++i) {
            auto *table = static_cast<vemo_push_source_interface *>(tables[i]);
            if (table != nullptr && table->attach_push_callback != nullptr)
                t.push = table;
        }
        mibu_mem_free(tables);
    }
    if (t.push == nullptr)
        return 1;
    std::vector<LoadedTimer> loaded;
    if (load_or_rebuild(t.db, t.provider.id, recordings_folder(), now(), loaded) != 0)
        return 1;
    for (const LoadedTimer &row : loaded) {
        auto timer = std::make_unique<TimerRecord>();
        timer->handle = row.handle;
        timer->alarm = row.alarm;
        timer->start = row.start;
        timer->end = row.end;
        timer->name = row.name;
        timer->file_name = row.file_name;
        timer->service_name = row.service_name;
        // Carried over from the database so that a recording cut short by a restart is kept as a
        // recording when its timer is removed, even if it never gets going again.
        timer->recorded = row.recorded;
        t.timers.push_back(std::move(timer));
    }
    // The handles are copied because scheduling one timer can end and erase others. Each is looked
    // up again in the loop below, and those gone by then are skipped.
    std::vector<uint32_t> handles;
    for (const auto &timer : t.timers)
        handles.push_back(timer->handle);
    // When an immediate start fails, start_or_report tries once more; a second failure removes the
    // timer and tells the clients.
    for (const uint32_t handle : handles)
        if (TimerRecord *timer = find(t, handle); timer != nullptr && !schedule(t, *timer))
            start_or_report(t, handle);
    // The flag keeps a second activation from registering the callback twice. close_task clears
    // it.
    if (!t.feeds_callback)
        t.feeds_callback = vemo_callback_add(nullptr, VEMO_EVENT_FEEDS_CHANGED, _handle_feeds_changed, &t) == 0;
    return 0;
}

// Refuses a provider other than the one in use, compared by id.
int deactivate(RecorderTask &t, const vemo_provider *provider) {
    if (!t.has_provider || provider == nullptr || provider->id != t.provider.id)
        return 1;
    // Recordings are stopped without finish_recording, so their rows are not turned into finished
    // recordings, and waiting timers keep theirs too.
    for (auto &timer : t.timers) {
        cancel_timeouts(t, *timer);
        if (timer->active)
            stop_recording(t, *timer);
    }
    // Done after the loop, since feeds and sinks point into the records until they are stopped.
    t.timers.clear();
    mibu_db_save(t.db);
    return 0;
}

// Answers a timer with conflicts: the reply names the conflicting handles. False when there are none.
template <typename Reply>
bool refused_for_conflicts(const Conflicts &conflicts, Reply &out) {
    if (conflicts.handles.empty())
        return false;
    out.result = SORVEL_RESULT_CONFLICT;
    out.count = static_cast<int32_t>(conflicts.handles.size());
    out.handles = handles_block(conflicts.handles);
    return true;
}

void add_timer(RecorderTask &t, const sorvel_add_timer_request &request, sorvel_add_timer_reply &out) {
    // Preset, so that each early return below is a refusal; 0 is set only once the timer is stored
    // and scheduled.
    out.result = 1;
    // The name may fill its whole field without an ending zero, so strnlen stops at the size of
    // the field. The cut then keeps it within kNameBytes.
    const std::string name = cut_utf8(std::string(request.name, strnlen(request.name, sizeof request.name)), kNameBytes);
    const bool timeshift = name == kTimeshift;
    // An end of 0 makes the check treat a time shift as open, whatever end was requested.
    Conflicts conflicts = validate(t, request.service_id, request.start, timeshift ? 0 : request.end);
    if (conflicts.result != 0)
        return;
    if (refused_for_conflicts(conflicts, out))
        return;
    auto timer = std::make_unique<TimerRecord>();
    if (service_name_by_id(t.provider, request.service_id, timer->service_name) != 0)
        return;
    timer->alarm = request.alarm;
    timer->start = request.start;
    timer->end = request.end;
    timer->name = name;
    timer->timeshift = timeshift;
    timer->file_name = recording_file_name(timer->start, now(), timer->service_name, timer->name);
    if (timer->file_name.empty())
        return;
    RecordingRow row = row_of(*timer, false);
    row.protocol = request.protocol;
    row.char_encoding = provider_encoding(t.provider.id);
    // The programme row is there before a recording that starts at once writes its metadata.
    const EventRow event = event_at(t.provider, timer->service_name, timer->start, timer->name);
    if (in_transaction(t.db, [&] {
            const int rc = insert_recording(t.db, row);
            return rc != 0 ? rc : write_event(t.db, row.handle, event);
        }) != 0)
        return;
    // insert_recording gives the row its handle, which write_event uses within the same
    // transaction. The timer takes it over before it joins the list, where it is found by it.
    timer->handle = row.handle;
    TimerRecord &added = *timer;
    t.timers.push_back(std::move(timer));
    // Kept apart from the record, which remove_timer destroys below.
    const uint32_t handle = added.handle;
    if (!schedule(t, added)) {
        // A timer that cannot record now would wait in the list without ever recording.
        remove_timer(t, handle);
        return;
    }
    out.handle = handle;
    out.result = 0;
}

void modify_timer(RecorderTask &t, const sorvel_modify_timer_request &request, sorvel_conflicts_reply &out) {
    out.result = 1;
    TimerRecord *timer = find(t, request.handle);
    if (timer == nullptr)
        return;
    const std::string name = cut_utf8(std::string(request.name, strnlen(request.name, sizeof request.name)), kNameBytes);
    const bool timeshift = name == kTimeshift;
    // 0 as long as the timer's feeds have never been activated, which is the usual case for a
    // waiting timer.
    int32_t service_id = timer->service_id;
    vemo_esg_object service{};
    if (service_id == 0 && service_by_name(t.provider, timer->service_name, service) == 0)
        service_id = service.id;
    // The timer itself is left out of its own check.
    std::vector<std::unique_ptr<TimerRecord>> mine;
    auto it = std::find_if(t.timers.begin(), t.timers.end(), [&](const auto &p) { return p.get() == timer; });
    // `mine` owns the record during the check, so its address does not change and `timer` stays
    // valid. It goes back into the list before any return below, at the end instead of its old
    // place.
    mine.push_back(std::move(*it));
    t.timers.erase(it);
    Conflicts conflicts = validate(t, service_id, request.start, timeshift ? 0 : request.end);
    t.timers.push_back(std::move(mine.front()));
    if (conflicts.result != 0)
        return;
    if (refused_for_conflicts(conflicts, out))
        return;
    if (timeshift)
        timer->timeshift = true;
    // The old time-outs carry the old times, so they go before new ones are requested.
    cancel_timeouts(t, *timer);
    // A running recording takes just the new end and name. Its start, alarm and file name stay,
    // since the file is already being written. A new end of 0 or in the past requests no end
    // message.
    if (timer->active) {
        timer->end = request.end;
        timer->name = name;
        if (timer->end != 0 && timer->end > now())
            timer->active_timeout = request_timeout(t, timer->end, SORVEL_MSG_END, sorvel_timer_msg{timer->handle});
    } else {
        timer->alarm = request.alarm;
        timer->start = request.start;
        timer->end = request.end;
        timer->name = name;
        timer->file_name = recording_file_name(timer->start, now(), timer->service_name, timer->name);
        if (timer->file_name.empty())
            return;
    }
    // Stored before a waiting timer is scheduled again: it may start at once and describe itself.
    const EventRow event = event_at(t.provider, timer->service_name, timer->start, timer->name);
    // A running recording keeps its recording mark in the row through the `active` flag passed to
    // row_of.
    if (in_transaction(t.db, [&] {
            const int rc = update_recording(t.db, row_of(*timer, timer->active));
            return rc != 0 ? rc : write_event(t.db, timer->handle, event);
        }) != 0)
        return;
    if (!timer->active && !schedule(t, *timer))
        return;
    out.result = 0;
}

int remove_recording(RecorderTask &t, uint32_t handle) {
    // Stops the recording without finish_recording: its files and rows are about to be deleted, so
    // there is no point in storing it as finished.
    if (TimerRecord *timer = find(t, handle); timer != nullptr) {
        cancel_timeouts(t, *timer);
        if (timer->active)
            stop_recording(t, *timer);
        erase(t, handle);
    }
    if (remove_recording_files(t.db, recordings_folder(), handle) != 0)
        return 0;
    return delete_recording(t.db, handle) == 0 ? 0 : 1;
}

int pause(RecorderTask &t, uint32_t handle) {
    TimerRecord *timer = find(t, handle);
    if (timer == nullptr || timer->paused || !timer->active)
        return 1;
    // Detached before the flag is set, because detach_feeds does nothing for a paused timer. The
    // feeds, the sink and the end time-out stay, so a paused recording still ends on time.
    detach_feeds(t, *timer);
    timer->paused = true;
    return 0;
}

int resume(RecorderTask &t, uint32_t handle) {
    TimerRecord *timer = find(t, handle);
    if (timer == nullptr || !timer->paused)
        return 1;
    // The flag is cleared only after attaching has worked, so that a failed resume leaves the
    // timer paused and can be tried again.
    if (!attach_feeds(t, *timer))
        return 1;
    timer->paused = false;
    return 0;
}

void report_consistency(RecorderTask &t) {
    std::vector<uint32_t> handles;
    std::vector<std::string> names;
    missing_recordings(t.db, recordings_folder(), property_text(VEMO_PROPERTY_LANGUAGE), handles, names);
    vemo_event_data event{};
    event.consistency.type = VEMO_EVENT_RECORDINGS_CONSISTENCY;
    event.consistency.count = static_cast<int32_t>(handles.size());
    event.consistency.handles = handles_block(handles);
    if (!names.empty()) {
        event.consistency.names = static_cast<char **>(mibu_mem_calloc(names.size() * sizeof(char *)));
        for (std::size_t i = 0; event.consistency.names != nullptr && i < names.size(); ++i) {
            // The extra byte is for the ending zero, which the copy below does not write: it
            // relies on the block being zeroed.
            event.consistency.names[i] = static_cast<char *>(mibu_mem_calloc(names[i].size() + 1));
            if (event.consistency.names[i] != nullptr)
                std::memcpy(event.consistency.names[i], names[i].data(), names[i].size());
        }
    }
    send_event(event);
}

// The sink of a recording failed: the timer ends and the clients learn why.
void sink_failed(RecorderTask &t, const sorvel_sink_msg &report, bool device_full) {
    TimerRecord *timer = find(t, report.handle);
    // Ignores a late report about a recording that has ended in the meantime, so the clients do
    // not hear of its end twice.
    if (timer == nullptr || !timer->active)
        return;
    remove_timer(t, report.handle);
    send_handle_event(VEMO_EVENT_TIMER_DEACTIVE, report.handle);
    // A device-full message sends the end and the full device. A sink error with kSinkWriteFailed
    // sends the end, the full device and the error code; another code sends the end and the error
    // code.
    if (device_full || report.code == kSinkWriteFailed)
        send_handle_event(VEMO_EVENT_DEVICE_FULL, report.handle);
    if (!device_full)
        send_error_event(report.code, report.handle);
}

void feeds_changed(RecorderTask &t, const sorvel_feeds_changed_msg &change) {
    for (auto &timer : t.timers) {
        // The service id was set when the timer's feeds were activated, so it is known for a timer
        // that records.
        if (!timer->active || timer->service_id != change.service_id)
            continue;
        vemo_esg_object service{};
        std::vector<vemo_esg_object> all;
        if (service_by_name(t.provider, timer->service_name, service) != 0 || feeds_of(service, all) != 0)
            return;
        std::vector<vemo_esg_object> added;
        for (const auto &feed : all)
            if (is_new_feed(feed, timer->feeds))
                added.push_back(feed);
        if (added.empty())
            continue;
        std::vector<uint32_t> ids;
        for (const auto &feed : added)
            ids.push_back(static_cast<uint32_t>(feed.id));
        // A paused timer is not attached now. The new feeds still join its list, and resume
        // attaches the whole list.
        if (!timer->paused && t.push->attach_push_callback(ids.data(), static_cast<uint32_t>(ids.size()),
                                                           _data_push_callback, timer.get()) != 0)
            continue;
        // Added before they are opened, so that stop_recording detaches and closes these feeds
        // along with the others.
        timer->feeds.insert(timer->feeds.end(), added.begin(), added.end());
        if (vemo_feeds_open(added.data(), static_cast<uint32_t>(added.size()), 0) != 0)
            return;
        // The metadata file is written again only when all new feed rows were stored.
        if (in_transaction(t.db, [&] {
                for (const auto &feed : added)
                    if (const int rc = insert_feed(t.db, timer->handle, feed_row(feed)); rc != 0)
                        return rc;
                return 0;
            }) == 0)
            export_xml(t, timer->handle);
    }
}

void close_task(RecorderTask &t) {
    // The callbacks go first, so that none reaches the task while it is taken apart. The provider
    // follows while the database is still open, because deactivate saves to it.
    remove_callbacks();
    t.feeds_callback = false;
    if (t.has_provider)
        deactivate(t, &t.provider);
    mibu_db_close(t.db);
    // Tells mibu_recorder_close that all this was done already.
    t.db = nullptr;
}

// ---- The state "RUN".

void _run_entry(mibu_task_t *core) {
    RecorderTask &t = *task_of(core);
    mibu_recorder_build_database(t.db);
}

// Handles one message and returns the next state. The message is freed at the end, after the
// switch, so the cases must not return early, and the handlers may read it until then.
int32_t _run_action(mibu_task_t *core, mibu_msg_header_t *msg) {
    RecorderTask &t = *task_of(core);
    int32_t next = kStateRun;
    switch (msg->id) {
    case SORVEL_MSG_CLOSE:
        // Closed before the answer goes out, so that the requester can count on the database being
        // closed once it gets the reply.
        close_task(t);
        answer<sorvel_handle_request>(msg, sorvel_result_reply{}, [](auto &, auto &) {});
        next = 0;
        break;
    case SORVEL_MSG_ACTIVATE:
    case SORVEL_MSG_DEACTIVATE:
        answer<sorvel_provider_request>(msg, refused<sorvel_result_reply>(), [&](auto &request, auto &out) {
            out.result = msg->id == SORVEL_MSG_ACTIVATE ? activate(t, request.provider) : deactivate(t, request.provider);
        });
        break;
    case SORVEL_MSG_ADD_TIMER:
        answer<sorvel_add_timer_request>(msg, refused<sorvel_add_timer_reply>(),
                                         [&](auto &request, auto &out) { add_timer(t, request, out); });
        break;
    case SORVEL_MSG_MODIFY_TIMER:
        answer<sorvel_modify_timer_request>(msg, refused<sorvel_conflicts_reply>(),
                                            [&](auto &request, auto &out) { modify_timer(t, request, out); });
        break;
    case SORVEL_MSG_REMOVE_TIMER:
    case SORVEL_MSG_REMOVE_RECORDING:
    case SORVEL_MSG_PAUSE:
    case SORVEL_MSG_RESUME:
        answer<sorvel_handle_request>(msg, refused<sorvel_result_reply>(), [&](auto &request, auto &out) {
            switch (msg->id) {
            case SORVEL_MSG_REMOVE_TIMER: out.result = remove_timer(t, request.handle); break;
            case SORVEL_MSG_REMOVE_RECORDING: out.result = remove_recording(t, request.handle); break;
            case SORVEL_MSG_PAUSE: out.result = pause(t, request.handle); break;
            default: out.result = resume(t, request.handle);
            }
        });
        break;
    case SORVEL_MSG_CHECK_CONFLICTS:
        answer<sorvel_conflicts_request>(msg, refused<sorvel_conflicts_reply>(), [&](auto &request, auto &out) {
            Conflicts conflicts = validate(t, request.service_id, request.start, request.end);
            // Conflicts do not show in the result here, which tells only whether the service and
            // its source were found; the caller has to look at the count.
            out.result = conflicts.result;
            out.count = static_cast<int32_t>(conflicts.handles.size());
            out.handles = handles_block(conflicts.handles);
        });
        break;
    case SORVEL_MSG_NOOP:
        answer<sorvel_handle_request>(msg, sorvel_add_timer_reply{}, [](auto &, auto &) {});
        break;
    case SORVEL_MSG_CONSISTENCY: {
        sorvel_consistency_request request{};
        const bool ok = read_payload(msg, request);
        // Answered before the work is done: the findings follow as an event, after a rebuild of
        // the database if one was asked for.
        reply(msg, sorvel_result_reply{0, request.sequence});
        if (ok && request.rebuild == 1)
            mibu_recorder_build_database(t.db);
        report_consistency(t);
        break;
    }
    case SORVEL_MSG_ACTIVATING: {
        sorvel_activating_msg m{};
        if (read_payload(msg, m)) {
            // The time-out has fired, so its id must not be cancelled later.
            if (TimerRecord *timer = find(t, m.handle))
                timer->activating_timeout = 0;
            announce(t, m.handle, m.alarm);
        }
        break;
    }
    case SORVEL_MSG_START: {
        sorvel_timer_msg m{};
        if (read_payload(msg, m)) {
            if (TimerRecord *timer = find(t, m.handle))
                timer->active_timeout = 0;
            start_or_report(t, m.handle);
        }
        break;
    }
    case SORVEL_MSG_END: {
        sorvel_timer_msg m{};
        if (read_payload(msg, m)) {
            // A timer removed before its end message was handled gets no second event.
            if (TimerRecord *timer = find(t, m.handle); timer != nullptr) {
                timer->active_timeout = 0;
                remove_timer(t, m.handle);
                send_handle_event(VEMO_EVENT_TIMER_DEACTIVE, m.handle);
            }
        }
        break;
    }
    case SORVEL_MSG_DEVICE_FULL:
    case SORVEL_MSG_SINK_ERROR: {
        sorvel_sink_msg m{};
        if (read_payload(msg, m))
            sink_failed(t, m, msg->id == SORVEL_MSG_DEVICE_FULL);
        break;
    }
    case SORVEL_MSG_FEEDS_CHANGED: {
        sorvel_feeds_changed_msg m{};
        if (read_payload(msg, m))
            feeds_changed(t, m);
        break;
    }
    default:
        break;
    }
    mibu_mem_free(msg);
    return next;
}

} // namespace

RecorderTask *mibu_recorder_create() {
    // A core that keeps nothing has no place for recordings or their bookkeeping: no recorder.
    char *data = nullptr;
    if (mibu_manager_get_data_dir(&data) != 0)
        return nullptr;
    // Copied so that the core's block can be freed right away.
    const std::string data_dir = data;
    mibu_mem_free(data);
    // The data directory becomes the recordings folder only when none is set; a folder chosen
    // before is kept.
    if (recordings_folder().empty() && mibu_manager_set_property(VEMO_PROPERTY_RECORDINGS_FOLDER, data_dir.c_str()) != 0)
        return nullptr;

    auto *t = new (std::nothrow) RecorderTask;
    if (t == nullptr)
        return nullptr;
    if (mibu_recorder_db_open(data_dir.c_str(), &t->db) != 0) {
        delete t;
        return nullptr;
    }
    std::strncpy(t->core.name, "RECORDER", sizeof t->core.name - 1);
    t->core.active = 1;
    t->core.task_id = MIBU_TASK_ID_RECORDER;
    vemo_callback_add(nullptr, VEMO_EVENT_FRONTEND_FOUND, _handle_frontend_found, t);
    vemo_callback_add(nullptr, VEMO_EVENT_FRONTEND_LOST, _handle_frontend_lost, t);
    if (mibu_task_add_state(&t->core, kStateRun, "RUN", _run_entry, _run_action, 0) != 0 ||
        mibu_task_req_create(&t->core) != 0) {
        // The callbacks hold the address of the task, so they must be gone before it is deleted.
        remove_callbacks();
        mibu_db_close(t->db);
        delete t;
        return nullptr;
    }
    return t;
}

void mibu_recorder_close(RecorderTask *t) {
    if (t == nullptr)
        return;
    // Stopped first, because close_task works on the same timers and database from the caller's
    // thread.
    mibu_task_stop(&t->core);
    // A task that never got its close request still holds its callbacks, timers and database.
    if (t->db != nullptr) {
        close_task(*t);
    }
    delete t;
}

} // namespace sorvel
