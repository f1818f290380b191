// The core's task 1.
#include <algorithm>
#include <cstring>
#include <utility>

#include "api/api_state.h"
#include "manager/core.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/receiver.h"
#include "vemo/modules/si_messages.h"

namespace vemo::api {

namespace {

mibu_task_t g_task{};
bool g_started = false;

// While a provider is monitored the receiver is asked for its statistics at this interval;
// they come back as event 3 (and, with a weak signal, events 4 and 5).
constexpr int64_t kStatisticsSeconds = 2;
// The pending request's time-out, 0 when none is armed. Task 1's thread alone uses it.
uint32_t g_statistics_timer = 0;
// The client has allowed the guide's update reports; one held back meanwhile. Task 1's alone.
bool g_updates_allowed = false;
bool g_update_held = false;

void arm_statistics() {
    Msg msg = vemo::alloc_msg(VEMO_SI_MSG_STATISTICS_REQUEST);
    if (!msg || mibu_timeout_req(&g_task, mibu_time_get_system_time() + kStatisticsSeconds, msg.release(),
                                 &g_statistics_timer) != 0)
        g_statistics_timer = 0;
}

void stop_statistics() {
    if (g_statistics_timer)
        mibu_timeout_cancel(&g_task, g_statistics_timer);
    g_statistics_timer = 0;
}

// 517 and 519: the module took a provider's database or gave it back.
void monitoring(const Msg &msg, bool on) {
    if (carries<vemo_si_msg_provider>(msg))
        vemo::core::provider_state_set(payload<vemo_si_msg_provider>(msg).provider, &vemo_provider_state::monitoring,
                                       on);
    if (on && !g_statistics_timer)
        arm_statistics();
    else if (!on)
        stop_statistics();
}

void dispatch(vemo_event_data &event) { mibu_manager_dispatch_client_event(&event, sizeof(event)); }

void scan_event(const Msg &msg, int32_t type) {
    vemo_event_data event{};
    event.scan.type = type;
    if (type == VEMO_EVENT_SCAN_PROGRESS && carries<vemo_si_msg_scan_progress>(msg)) {
        const auto &p = payload<vemo_si_msg_scan_progress>(msg);
        event.scan.progress = p.progress;
        event.scan.frequency = p.frequency;
        event.scan.flag = p.flag;
        // The event holds fewer names than the report.
        event.scan.count = std::clamp<int32_t>(p.count, 0, VEMO_SCAN_EVENT_NAMES);
        for (int32_t i = 0; i < event.scan.count; ++i)
            std::memcpy(event.scan.names[i], p.names[i], sizeof(event.scan.names[i]) - 1);
    }
    dispatch(event);
}

void feeds_event(const Msg &msg, int32_t type) {
    if (!carries<vemo_si_msg_feeds_answer>(msg))
        return;
    const auto &answer = payload<vemo_si_msg_feeds_answer>(msg);
    vemo_event_data event{};
    event.feeds.type = type;
    event.feeds.result = answer.status;
    event.feeds.context = feed_requests().take(answer.request);
    dispatch(event);
}

int32_t action(mibu_task_t *, mibu_msg_header_t *taken) {
    Msg msg(taken);
    vemo_event_data event{};
    switch (msg->id) {
    case VEMO_MSG_RECEIVER_PRESENCE:
        if (carries<vemo_msg_receiver_presence>(msg)) {
            event.type = payload<vemo_msg_receiver_presence>(msg).present == 1 ? VEMO_EVENT_FRONTEND_FOUND
                                                                               : VEMO_EVENT_FRONTEND_LOST;
            dispatch(event);
        }
        break;
    case VEMO_MSG_STATISTICS:
        // The receiver fills the record and leaves its type word to the core.
        if (carries<vemo_event_statistics>(msg)) {
            std::memcpy(&event.statistics, mibu_msg_payload(msg.get()), sizeof(event.statistics));
            event.statistics.type = VEMO_EVENT_STATISTICS;
            dispatch(event);
        }
        break;
    case VEMO_MSG_SIGNAL_REPORT:
        if (carries<vemo_msg_signal_report>(msg)) {
            event.type = payload<vemo_msg_signal_report>(msg).low ? VEMO_EVENT_SIGNAL_LOW : VEMO_EVENT_SIGNAL_GOOD;
            dispatch(event);
        }
        break;
    case VEMO_SI_MSG_SCAN_PROGRESS:
        scan_event(msg, VEMO_EVENT_SCAN_PROGRESS);
        break;
    case VEMO_SI_MSG_SCAN_FINISHED:
        scan_event(msg, VEMO_EVENT_SCAN_FINISHED);
        break;
    case VEMO_SI_MSG_FEEDS_OPENED:
        feeds_event(msg, VEMO_EVENT_FEEDS_OPENED);
        break;
    case VEMO_SI_MSG_FEEDS_CLOSED:
        feeds_event(msg, VEMO_EVENT_FEEDS_CLOSED);
        break;
    case VEMO_SI_MSG_PMT_STORED:
        if (carries<vemo_si_msg_pmt_stored>(msg)) {
            const auto &p = payload<vemo_si_msg_pmt_stored>(msg);
            event.feeds_changed = {VEMO_EVENT_FEEDS_CHANGED, p.provider, p.kind, p.service};
            dispatch(event);
        }
        break;
    case VEMO_SI_MSG_EVENTS_CHANGED:
        if (!g_updates_allowed) {
            g_update_held = true;
            break;
        }
        event.type = VEMO_EVENT_PROGRAM_DATA_UPDATED;
        dispatch(event);
        break;
    case kMsgAllowUpdates:
        g_updates_allowed = true;
        if (std::exchange(g_update_held, false)) {
            event.type = VEMO_EVENT_PROGRAM_DATA_UPDATED;
            dispatch(event);
        }
        break;
    case VEMO_SI_MSG_GUIDE_READY:
        if (carries<vemo_si_msg_guide_ready>(msg)) {
            event.service_list = {VEMO_EVENT_GUIDE_READY, payload<vemo_si_msg_guide_ready>(msg).provider};
            dispatch(event);
        }
        break;
    case VEMO_SI_MSG_STATISTICS_REQUEST:
        // A request that fired after monitoring ended is dropped.
        if (g_statistics_timer) {
            vemo::post(MIBU_TASK_ID_SI, std::move(msg));
            arm_statistics();
        }
        break;
    case VEMO_SI_MSG_DATABASE_TAKEN:
    case VEMO_SI_MSG_DATABASE_RETURNED:
        monitoring(msg, msg->id == VEMO_SI_MSG_DATABASE_TAKEN);
        // Answers an API call waits for.
        vemo::post(MIBU_TASK_ID_API, std::move(msg));
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

int core_task_start() {
    if (g_started)
        return 0;
    g_task = mibu_task_t{};
    g_updates_allowed = false;
    g_update_held = false;
    std::strncpy(g_task.name, "core", MIBU_TASK_NAME_SIZE - 1);
    g_task.task_id = MIBU_TASK_ID_CORE;
    g_task.active = 1;
    if (mibu_task_add_state(&g_task, 0, "RUN", nullptr, action, 0) != 0 || mibu_task_req_create(&g_task) != 0)
        return 1;
    g_started = true;
    return 0;
}

void core_task_stop() {
    if (g_started) {
        mibu_task_stop(&g_task);
        stop_statistics();
    }
    g_started = false;
}

} // namespace vemo::api
