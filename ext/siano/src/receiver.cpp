// The DVB-T receiver: drives the stick through the stick library, feeds its transport stream
// into the demultiplexer and reports to the task that attached it.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "mpeg2/mibu_mpeg2.h"
#include "personalities.h"
#include "signal.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_lock_rank.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/receiver.h"

namespace dunmere {
namespace {

constexpr int32_t kNoReply = -1;
constexpr uint32_t kEmptySlot = 0xFFFF;
constexpr uint32_t kMaxStickPids = 15;
constexpr uint32_t kReplyWaitMs = 5000;
constexpr uint32_t kLockWaitMs = 3000;
constexpr uint32_t kRetryMs = 1000;
constexpr char kName[] = "SMS LITE DVB-T";

struct Receiver {
    // Made with the receiver and kept as long as it: the control callback sets them and the
    // calling task waits on them at any time, also while the library is restarted or not up.
    OSW_Event reply_event{};
    OSW_Event lock_event{};

    // Guards what the control callback (a library thread) shares with the calling task: the
    // pending reply and its status, the lock flag and the statistics copy. Nothing reads a
    // reply's data except the statistics, kept on their own.
    mibu_mutex_t mutex{};
    int32_t pending = kNoReply;
    uint32_t reply_status = 0;
    int32_t lock_flag = 0;
    SmsLiteStatistics statistics{};

    std::atomic<int32_t> delivery{0};

    // Only the calling task touches these.
    bool signal_low = false; // the last signal report sent: true for "low"
    bool tuned = false;
    // The PIDs of section filters, which the stick passes (at most 15); a PID only PES filters
    // use is not listed. A listed PID leaves the list when the stick stops passing it.
    uint32_t pids[kMaxStickPids];
    uint32_t pid_count = 0;

    // The attach thread; `thread` stays set from attach to detach, also after the thread ended.
    std::atomic<bool> thread_stop{false};
    mibu_thread_t thread = 0;
    mibu_cond_t stop_event{};
};

Receiver *g_dvbt = nullptr;
// Registered with the manager for the life of the process.
vemo_frontend_interface g_frontend_table;
vemo_push_source_interface g_push_table;
std::atomic<int32_t> _master_task_id{-1};

class Guard {
public:
    explicit Guard(Receiver &r) : mutex_(&r.mutex) { mibu_mutex_lock(mutex_); }
    ~Guard() { mibu_mutex_unlock(mutex_); }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    mibu_mutex_t *mutex_;
};

using vemo::post;

void post_presence(int32_t present) {
    vemo_msg_receiver_presence presence{};
    presence.present = present;
    post(_master_task_id.load(), VEMO_MSG_RECEIVER_PRESENCE, presence);
}

void post_driver_event(const vemo_msg_driver_event &event) {
    post(_master_task_id.load(), VEMO_MSG_DRIVER_EVENT, event);
}

void post_filter_status(int32_t id, void *filter, int32_t status) {
    post(_master_task_id.load(), id, vemo_msg_filter_status{filter, status});
}

void _sms_ctrl_callback(uint32_t code, uint32_t status, uint8_t *data, uint32_t length);
void _sms_data_callback(uint32_t, uint8_t *buffer, uint32_t length);

const SmsLiteInitParams kInitParams = {sizeof(SmsLiteInitParams), _sms_ctrl_callback, _sms_data_callback, 0, 12000000};
const SmsAdrPersonalities prs_arr = {sms_adr_is_device_supported, sms_adr_get_firmware_path,
                                     sms_adr_get_num_personalities, sms_adr_enumerate_personalities};

// ---- Callbacks of the stick library (library threads).

void _sms_ctrl_callback(uint32_t code, uint32_t status, uint8_t *data, uint32_t length) {
    Receiver &r = *g_dvbt;
    switch (code) {
    case 0:
    case 1:
    case SMSLITE_MSG_TUNE_RES:
        post_driver_event({code, 0, 0, 0, 0, 0, 0});
        break;
    case SMSLITE_MSG_STATISTICS_RES: {
        SmsLiteStatistics s{};
        if (data)
            std::memcpy(&s, data, std::min<uint32_t>(length, sizeof s));
        {
            Guard guard(r);
            r.statistics = s;
        }
        post_driver_event({code, s.locked != 0, s.status != 0, s.snr, s.in_band_power, s.frequency,
                           s.bandwidth * 1000000u});
        break;
    }
    case SMSLITE_MSG_DEVICE_REMOVED:
    case SMSLITE_MSG_DEVICE_ARRIVED:
        post_presence(code == SMSLITE_MSG_DEVICE_ARRIVED);
        break;
    case SMSLITE_MSG_SIGNAL_LOST:
    case SMSLITE_MSG_SIGNAL_LOCKED: {
        Guard guard(r);
        r.lock_flag = code == SMSLITE_MSG_SIGNAL_LOCKED;
        OSW_EventSet(&r.lock_event);
        post_driver_event({code, 0, 0, 0, 0, 0, 0});
        break;
    }
    default:
        break;
    }

    Guard guard(r);
    if (r.pending != static_cast<int32_t>(code))
        return;
    r.pending = kNoReply;
    r.reply_status = status;
    OSW_EventSet(&r.reply_event);
}

void _sms_data_callback(uint32_t, uint8_t *buffer, uint32_t length) {
    if (g_dvbt->delivery.load() == 1)
        mibu_mpeg2_ts_handle_buffer(0, buffer, length);
}

// ---- Callbacks of the demultiplexer (the library's data thread).

// The demultiplexer delivers no longer section than the message holds.
static_assert(VEMO_SECTION_MAX == MIBU_MPEG2_SECTION_MAX);

void _tsdemux_section_callback(uint32_t, uint16_t pid, const uint8_t *section, uint32_t length, void *client) {
    if (!section || length == 0) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "receiver: section of %u bytes on PID %u dropped", length, pid);
        return;
    }
    mibu_msg_header_t *msg = mibu_msg_alloc(VEMO_MSG_SECTION, sizeof(vemo_msg_section));
    if (!msg)
        return;
    auto *payload = static_cast<vemo_msg_section *>(mibu_msg_payload(msg));
    payload->length = length;
    std::memcpy(payload->section, section, length);
    payload->request = static_cast<vemo_section_filter_request *>(client);
    payload->pid = pid;
    mibu_msg_post(MIBU_TASK_ID_SI, msg);
}

void _tsdemux_pes_callback(uint32_t, uint16_t pid, const uint8_t *packet, uint32_t length, void *) {
    mibu_mpeg2_stream_dispatch_packet(0, pid, packet, length);
}

// ---- Requests to the stick library: one at a time, answered on the control thread.

// Issues a request and waits for its reply; the reply's status, 0 when it never came.
template <class Call>
uint32_t request(Receiver &r, int32_t code, Call call) {
    {
        Guard guard(r);
        r.reply_status = 0;
        r.pending = code;
        // A set left by an earlier reply must not end this wait.
        OSW_EventClear(&r.reply_event);
    }
    if (call() != 0) {
        Guard guard(r);
        r.pending = kNoReply;
        return 1;
    }
    if (OSW_EventWait(&r.reply_event, kReplyWaitMs) == 1) {
        {
            Guard guard(r);
            r.pending = kNoReply;
        }
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "receiver: no reply %d from the stick, restarting its library", code);
        if (SmsLiteMsLibTerminate() != 0) {
            r.delivery.store(0);
            post_presence(0);
        } else {
            SmsLiteMsLibInit(&kInitParams);
        }
    }
    Guard guard(r);
    return r.reply_status;
}

uint32_t request_add_pid(Receiver &r, uint32_t pid) {
    return request(r, SMSLITE_MSG_ADD_PID_RES, [pid] { return SmsLiteDvbtAddPidFilter_Req(pid); });
}

uint32_t request_remove_pid(Receiver &r, uint32_t pid) {
    return request(r, SMSLITE_MSG_REMOVE_PID_RES, [pid] { return SmsLiteDvbtRemovePidFilter_Req(pid); });
}

Receiver *receiver_of(void *context) {
    return context == g_dvbt ? g_dvbt : nullptr;
}

bool listed(const Receiver &r, uint32_t pid) {
    return std::find(r.pids, r.pids + r.pid_count, pid) != r.pids + r.pid_count;
}

void unlist(Receiver &r, uint32_t pid) {
    uint32_t *const end = r.pids + r.pid_count;
    uint32_t *const at = std::find(r.pids, end, pid);
    if (at == end)
        return;
    std::copy(at + 1, end, at);
    r.pids[--r.pid_count] = kEmptySlot;
}

// ---- Attach thread.

// One attempt at starting the stick library, with a restart if it does not start at once.
bool bring_up() {
    SmsAdr_RegisterUSBPersonalitiesAPI(&prs_arr);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (SmsLiteMsLibInit(&kInitParams) == 0)
            return true;
        SmsLiteMsLibTerminate();
    }
    return false;
}

void _attach_thread(void *context) {
    Receiver &r = *static_cast<Receiver *>(context);
    while (!r.thread_stop.load() && !bring_up())
        mibu_cond_wait(&r.stop_event, kRetryMs);
}

// ---- Front-end operations (the attaching task's thread).

int32_t _attach(void *context) {
    Receiver *r = receiver_of(context);
    if (!r)
        return 2;
    _master_task_id.store(mibu_task_current_info());
    r->delivery.store(0);
    // Here and not once the library is up: a report the task made in between would be undone.
    r->signal_low = false;
    mibu_mpeg2_ts_init(_tsdemux_section_callback, _tsdemux_pes_callback);
    if (r->thread)
        return 0;
    r->thread_stop.store(false);
    r->thread = mibu_thread_create(_attach_thread, r);
    return r->thread ? 0 : 1;
}

int32_t _detach(void *context) {
    Receiver *r = receiver_of(context);
    if (!r)
        return 2;
    r->delivery.store(0);
    // The thread first, then the library: no callback runs once it is terminated.
    if (r->thread) {
        r->thread_stop.store(true);
        mibu_cond_signal(&r->stop_event);
        mibu_thread_join(r->thread, nullptr);
        r->thread = 0;
        // The thread may have ended before the signal; left pending, it would cut the next
        // attach's first retry wait short.
        mibu_cond_try_wait(&r->stop_event);
    }
    const int terminated = SmsLiteMsLibTerminate();
    Guard guard(*r);
    r->pending = kNoReply;
    OSW_EventClear(&r->reply_event);
    OSW_EventClear(&r->lock_event);
    return terminated == 0 ? 0 : 1;
}

uint32_t bandwidth_code(uint32_t hz) {
    switch (hz) {
    case 1500000: return 15;
    case 5000000: return 3;
    case 6000000: return 2;
    case 7000000: return 1;
    default: return 0;
    }
}

int32_t _tune_to_frequency(int32_t, void *context, const vemo_tune_parameters *params) {
    Receiver *r = receiver_of(context);
    if (!r || !params)
        return 2;
    const uint32_t frequency = params->frequency;
    const uint32_t code = bandwidth_code(params->bandwidth);

    r->delivery.store(0);
    mibu_mpeg2_ts_remove_all();
    r->pid_count = 0;
    mibu_mpeg2_clear_feeds();
    OSW_EventClear(&r->lock_event);
    request(*r, SMSLITE_MSG_TUNE_RES, [frequency, code] { return SmsLiteDvbtTune_Req(frequency, code); });
    // Without an indication in time the flag keeps the last one's value.
    OSW_EventWait(&r->lock_event, kLockWaitMs);
    int32_t locked;
    {
        Guard guard(*r);
        locked = r->lock_flag != 0;
    }
    r->delivery.store(locked);
    r->tuned = true;
    post(_master_task_id.load(), VEMO_MSG_TUNE_RESULT, vemo_msg_tune_result{locked, locked, 0, frequency});
    return 0;
}

int32_t _add_section_filter(int32_t source, void *context, vemo_section_filter_request *request_record) {
    Receiver *r = receiver_of(context);
    if (!r || !request_record)
        return 2;
    const uint32_t pid = request_record->pid;
    const bool was_listed = listed(*r, pid);
    if (!was_listed && r->pid_count >= kMaxStickPids)
        return 1;
    const int users = mibu_mpeg2_ts_add_section_filter(static_cast<uint32_t>(source), pid, request_record->value,
                                                       request_record->mask, request_record->mode,
                                                       request_record->count, request_record);
    // Listed also when a PES filter already had the stick pass the PID: the removal of the last
    // section filter must then still find it.
    if (users > 0 && !was_listed) {
        if (users == 1)
            request_add_pid(*r, pid);
        r->pids[r->pid_count++] = pid;
    }
    const int32_t result = users == -1 ? 1 : 0;
    post_filter_status(VEMO_MSG_SECTION_FILTER_ADDED, request_record, result);
    return result;
}

int32_t _remove_section_filter(int32_t source, void *context, vemo_section_filter_request *request_record) {
    Receiver *r = receiver_of(context);
    if (!r || !request_record)
        return 2;
    const uint32_t pid = request_record->pid;
    const int users = mibu_mpeg2_ts_remove_section_filter(static_cast<uint32_t>(source), pid, request_record->value,
                                                          request_record->mask, request_record->mode);
    if (users == 0 && listed(*r, pid)) {
        if (request_remove_pid(*r, pid) != 0) {
            post_filter_status(VEMO_MSG_SECTION_FILTER_REMOVED, request_record, 1);
            return 1;
        }
        unlist(*r, pid);
    }
    post_filter_status(VEMO_MSG_SECTION_FILTER_REMOVED, request_record, 0);
    return 0;
}

int32_t _add_pes_filter(int32_t source, void *context, vemo_feed_node *first, uintptr_t value) {
    Receiver *r = receiver_of(context);
    if (!r)
        return 2;
    const auto src = static_cast<uint32_t>(source);
    for (vemo_feed_node *node = first; node; node = node->next) {
        // A node is taken whole (PES filter and feed) or not at all: a refused node is never
        // removed, so nothing of it may stay behind.
        int32_t status = 1;
        const int users = mibu_mpeg2_ts_add_pes_filter(src, node->pid, context);
        if (users != -1) {
            if (mibu_mpeg2_stream_feed_add(src, node->feed_id, static_cast<uint16_t>(node->pid)) != 0) {
                mibu_mpeg2_ts_remove_pes_filter(src, node->pid, nullptr);
            } else {
                status = 0;
                if (users == 1)
                    request_add_pid(*r, node->pid);
            }
        }
        post(_master_task_id.load(), VEMO_MSG_PES_FILTER_ADDED, vemo_msg_pes_filter_added{node, status, value});
    }
    return 0;
}

int32_t _remove_pes_filter(int32_t source, void *context, vemo_feed_node *node) {
    Receiver *r = receiver_of(context);
    if (!r)
        return 2;
    if (!node) {
        post_filter_status(VEMO_MSG_PES_FILTER_REMOVED, nullptr, 1);
        return 1;
    }
    int32_t remaining = -1;
    const int result = mibu_mpeg2_ts_remove_pes_filter(static_cast<uint32_t>(source), node->pid, &remaining);
    mibu_mpeg2_stream_feed_remove(static_cast<uint32_t>(source), node->feed_id, static_cast<uint16_t>(node->pid));
    // The PID may have been listed for a section filter that went while this PES filter stayed.
    if (remaining == 0 && request_remove_pid(*r, node->pid) == 0)
        unlist(*r, node->pid);
    if (result == 0)
        post_filter_status(VEMO_MSG_PES_FILTER_REMOVED, node, 0);
    else
        post_filter_status(VEMO_MSG_PES_FILTER_REMOVED, nullptr, 1);
    return 0;
}

int32_t _get_statistics(void *context) {
    Receiver *r = receiver_of(context);
    if (!r)
        return 2;
    request(*r, SMSLITE_MSG_STATISTICS_RES, [] { return SmsLiteMsGetStatistics_Req(); });
    SmsLiteStatistics s;
    {
        Guard guard(*r);
        s = r->statistics;
    }
    vemo_event_data event{};
    event.statistics.frequency = s.frequency;
    event.statistics.bandwidth = s.bandwidth;
    event.statistics.status = static_cast<int32_t>(s.status);
    event.statistics.lock = static_cast<int32_t>(s.locked);
    event.statistics.quality = reception_quality(s.snr, s.errors);
    event.statistics.strength = signal_strength(s.locked, s.signal_level);
    post(_master_task_id.load(), VEMO_MSG_STATISTICS, event);

    if (r->delivery.load() == 1) {
        if (r->signal_low && s.snr >= 18) {
            r->signal_low = false;
            post(MIBU_TASK_ID_CORE, VEMO_MSG_SIGNAL_REPORT, vemo_msg_signal_report{0});
        } else if (!r->signal_low && s.snr <= 17) {
            r->signal_low = true;
            post(MIBU_TASK_ID_CORE, VEMO_MSG_SIGNAL_REPORT, vemo_msg_signal_report{1});
        }
    }
    if (r->tuned)
        r->delivery.store(s.locked != 0);
    return 0;
}

int32_t _get_data_feed_uri(void *, void *, char **out) {
    if (!out)
        return 2;
    *out = mibu_string_duplicate("NOT_IMPLEMENTED");
    return 0;
}

int32_t _get_data_feed_handle(void *, void *, int32_t *out) {
    if (!out)
        return 2;
    *out = -1;
    return 0;
}

// ---- TS push source.

void _detach_push_callback(const uint32_t *feed_ids, uint32_t count, vemo_push_callback callback, void *context) {
    for (uint32_t i = 0; feed_ids && i < count; ++i)
        mibu_mpeg2_stream_listener_remove(feed_ids[i], callback, context);
}

// All or nothing: a consumer that could not be attached to every feed is told so, and none
// of its listeners stays behind.
int32_t _attach_push_callback(const uint32_t *feed_ids, uint32_t count, vemo_push_callback callback, void *context) {
    if ((!feed_ids && count) || !callback)
        return 2;
    for (uint32_t i = 0; i < count; ++i) {
        if (mibu_mpeg2_stream_listener_add(feed_ids[i], callback, context) != 0) {
            _detach_push_callback(feed_ids, i, callback, context);
            return 1;
        }
    }
    return 0;
}

} // namespace
} // namespace dunmere

// Creates the receiver once; registers the tables at every entry, since a core started again
// (with the module still loaded) has forgotten them.
extern "C" VEMO_EXPORT int mibu_init(void) {
    using namespace dunmere;
    if (!g_dvbt) {
        auto *r = new (std::nothrow) Receiver;
        if (!r || mibu_mutex_init_ranked(&r->mutex, "dunmere Receiver::mutex", MIBU_LOCK_RANK_RECEIVER) != MIBU_OK ||
            mibu_cond_init(&r->stop_event) != MIBU_OK || OSW_EventCreate(&r->reply_event) != 0 ||
            OSW_EventCreate(&r->lock_event) != 0) {
            if (r) {
                OSW_EventDelete(&r->reply_event);
                OSW_EventDelete(&r->lock_event);
            }
            delete r;
            return 1;
        }
        std::fill(std::begin(r->pids), std::end(r->pids), kEmptySlot);
        g_dvbt = r;
    }

    vemo_frontend_interface *frontend = &g_frontend_table;
    frontend->name = kName;
    frontend->context = g_dvbt;
    frontend->attach = _attach;
    frontend->detach = _detach;
    frontend->tune_to_frequency = _tune_to_frequency;
    frontend->add_section_filter = _add_section_filter;
    frontend->remove_section_filter = _remove_section_filter;
    frontend->add_pes_filter = _add_pes_filter;
    frontend->remove_pes_filter = _remove_pes_filter;
    frontend->get_statistics = _get_statistics;
    frontend->get_data_feed_uri = _get_data_feed_uri;
    frontend->get_data_feed_handle = _get_data_feed_handle;
    mibu_manager_register_interface(VEMO_INTERFACE_FRONTEND, frontend);

    vemo_push_source_interface *push = &g_push_table;
    push->name = kName;
    push->kind = 2;
    push->attach_push_callback = _attach_push_callback;
    push->detach_push_callback = _detach_push_callback;
    mibu_manager_register_interface(VEMO_INTERFACE_TS_PUSH_SOURCE, push);
    return 0;
}
