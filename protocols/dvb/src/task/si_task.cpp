/*
 * Runs the task that collects service information as a state machine: idle, discovering during a
 * scan, and running with a monitor and open feeds. Each message goes to the action of the current
 * state, and the number that action returns is the next state. Section requests wait in a front
 * end's pending list until the receiver accepts them, and the sections that come back are stored
 * in batches; a completed table decides which filters follow. Time-outs reach the task as messages
 * too. Calls into the receiver go through call_out, which lends the section store to other threads
 * meanwhile, so that the two sides do not wait for each other.
 */
#include "task/si_task.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "db/rows.h"
#include "db/schema.h"
#include "db/sql.h"
#include "guide/queries.h"
#include "module_ids.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo/modules/si_messages.h"

namespace kiru {

namespace {

constexpr std::uint16_t kPidPat = 0x00, kPidNit = 0x10, kPidSdt = 0x11, kPidEit = 0x12;
constexpr std::uint8_t kTablePat = 0x00, kTablePmt = 0x02, kTableNit = 0x40, kTableSdt = 0x42, kTableEitPf = 0x4E;
// The version's five bits in its section byte; the bits on either side are left out.
constexpr std::uint8_t kVersionMask = 0x3E;
// The header up to the last section number, byte 7, which completion_test reads.
constexpr std::size_t kMinimumSection = 8;
constexpr std::size_t kProgressNames = VEMO_SI_SCAN_PROGRESS_NAMES;
constexpr std::size_t kNameSlot = 32;
constexpr std::int32_t kStreamTypeMpeg2Video = 2, kStreamTypeH264Video = 27;

// The core hands over just the task's header, so the header must stay the first member of
// dvb_task_state for this cast to hold.
dvb_task_state &task_of(mibu_task_t *header) { return *reinterpret_cast<dvb_task_state *>(header); }

std::int32_t next(TaskState s) { return static_cast<std::int32_t>(s); }

using vemo::carries;
using vemo::Msg;
using vemo::payload;
using vemo::post;

void post_empty(std::int32_t to, std::int32_t id, std::size_t payload_size = 0) {
    post(to, vemo::alloc_msg(id, payload_size));
}

// Starts the timer anew, so that at most one runs per timer field. Zero in the field means none is
// running, which is also the outcome when no message could be made. The message goes to the timer
// and comes back to the task when the time is up.
void arm(dvb_task_state &task, std::uint32_t &timer, std::int32_t seconds, std::int32_t id, std::int32_t source) {
    if (timer)
        mibu_timeout_cancel(&task.header, timer);
    timer = 0;
    if (Msg msg = vemo::msg_of(id, kiru_msg_source{source}))
        mibu_timeout_req(&task.header, mibu_time_get_system_time() + seconds, msg.release(), &timer);
}

// The field is set to zero, so cancelling twice does nothing the second time.
void cancel(dvb_task_state &task, std::uint32_t &timer) {
    if (timer)
        mibu_timeout_cancel(&task.header, timer);
    timer = 0;
}

// ---- Store calls of other threads, and the task's calls into other modules.

// The store call that waits for the task: one at a time, so that each caller takes its own
// answer from the API mailbox.
struct PendingStoreCall {
    // Taken before `lock`, never after it, and held until the answer has come or the caller has
    // given up.
    std::mutex callers;
    std::mutex lock; // the fields below; held while a call's work runs, by the task or a caller
    // Raised for each call, so that a message or answer left over from an earlier call is told
    // apart and ignored.
    std::uint32_t sequence = 0;
    StoreWork work; // the call waiting, until it is done (or its caller stopped waiting)
    // The task's store while the task waits in another module's operation.
    SectionStore *lent = nullptr;
};

PendingStoreCall &pending_store_call() {
    static PendingStoreCall pending;
    return pending;
}

// Twenty seconds; after that the caller takes its fallback value and withdraws the work.
constexpr std::uint32_t kStoreAnswerMs = 20000;

// Does the work of the call waiting for the task, when it is call `sequence`, and answers it.
void answer_waiting_call(SectionStore &store, std::uint32_t sequence) {
    PendingStoreCall &pending = pending_store_call();
    std::int32_t result = 0;
    {
        std::lock_guard guard(pending.lock);
        // Otherwise the caller stopped waiting, or the work was done already.
        if (!pending.work || pending.sequence != sequence)
            return;
        // Runs with the lock held, so a caller that gives up cannot return while its work is still
        // using what it refers to. The lock is not recursive: the work must not make another store
        // call or go through call_out.
        result = pending.work(store);
        pending.work = nullptr;
    }
    // Posted after the lock is given back, so that the woken caller can take it at once.
    post(MIBU_TASK_ID_API, KIRU_MSG_STORE_ANSWER, kiru_msg_store_answer{sequence, result});
}

// Runs `call`, an operation of another module (a receiver's), which may wait for a thread of
// that module, and that thread may be waiting in a store call for the task: the call waiting is
// done first, and one made meanwhile runs at once on its caller's thread, on the store lent.
template <class Call> auto call_out(dvb_task_state &task, Call &&call) {
    PendingStoreCall &pending = pending_store_call();
    std::uint32_t waiting = 0;
    SectionStore *before = nullptr;
    {
        // The number is read and the store lent under one lock. A call made before this is
        // answered just below, and a later one finds the store lent, so none is left waiting in
        // between.
        std::lock_guard guard(pending.lock);
        waiting = pending.sequence;
        // Calls can be nested; the inner one puts back what the outer one had lent.
        before = pending.lent;
        pending.lent = &task.store;
    }
    answer_waiting_call(task.store, waiting);
    // Takes the store back however the operation ends, also by an exception. Taking the lock waits
    // for a caller that is still working on the lent store.
    struct Back {
        PendingStoreCall &pending;
        SectionStore *before;
        ~Back() {
            std::lock_guard guard(pending.lock);
            pending.lent = before;
        }
    } back{pending, before};
    return call();
}

// True when `id` is an id (not -1) that the list of changed services does not hold yet.
bool mibu_mpeg2_service_changed(const std::vector<std::int32_t> &list, std::int64_t id) {
    return id != -1 && std::find(list.begin(), list.end(), id) == list.end();
}

// The same test for the list of services whose programme events changed.
constexpr auto mibu_mpeg2_program_event_changed = mibu_mpeg2_service_changed;

// ---- Section filters of a front end.

SectionRequest &add_filter(dvb_front_end &fe, std::uint16_t pid, std::uint8_t table, std::uint8_t table_mask,
                           std::int32_t count) {
    // Only queues the request; refresh hands it to the receiver. Each request has its own heap
    // block because the receiver is given the filter's address and sections are matched by it, so
    // moving between lists must not move the filter.
    auto request = std::make_unique<SectionRequest>();
    request->filter.pid = pid;
    request->filter.count = count;
    request->filter.value[0] = table;
    request->filter.mask[0] = table_mask;
    request->source = fe.source;
    fe.pending.push_back(std::move(request));
    return *fe.pending.back();
}

// Waits for a version other than the stored one.
void wait_for_new_version(SectionRequest &request, std::int64_t version) {
    // Filter byte 0 is the table id and bytes 1 and 2 the id behind the section length, so byte 3
    // is the version byte. Stored version 5 gives 5 << 1 = 0x0A: sections of version 5 are passed
    // over, and version 6, 0x0C, comes through.
    request.filter.value[3] = static_cast<std::uint8_t>((version << 1) & kVersionMask);
    request.filter.mask[3] = kVersionMask;
    request.filter.mode[3] = 1;
}

// Offers the waiting requests to the receiver. A refused one stays in the pending list and is
// offered again at the next refresh, which is why callers refresh after a filter was removed.
void refresh(dvb_task_state &task, dvb_front_end &fe) {
    for (bool accepted = true; accepted;) {
        accepted = false;
        for (auto it = fe.pending.begin(); it != fe.pending.end(); ++it) {
            SectionRequest &r = **it;
            auto add = [&] { return fe.iface->add_section_filter(fe.source, fe.iface->context, &r.filter); };
            if (r.state != SectionRequest::fresh || call_out(task, add) != 0)
                continue;
            r.state = SectionRequest::accepted;
            // The splice carries the iterator's node into the active list, so going on from it
            // would walk the wrong list. The search starts again instead, and ends with a round in
            // which nothing was accepted.
            fe.active.splice(fe.active.end(), fe.pending, it);
            accepted = true;
            break;
        }
    }
}

void remove_all_filters(dvb_task_state &task, dvb_front_end &fe) {
    if (!fe.pending.empty() || !fe.active.empty())
        cancel(task, fe.section_timer);
    // Only active requests are known to the receiver. They are taken back there before the lists
    // are cleared, since it holds the addresses of their filters.
    for (auto &r : fe.active)
        call_out(task, [&] { return fe.iface->remove_section_filter(fe.source, fe.iface->context, &r->filter); });
    fe.active.clear();
    fe.pending.clear();
}

// Sets one PMT filter per stored service of the tuned frequency. The monitor passes true and skips
// versions it has; a negative version means none is stored, and then any PMT is taken.
void add_pmt_filters(dvb_task_state &task, dvb_front_end &fe, bool by_version) {
    for (const auto &p : guide::mibu_mpeg2_get_pmt_pids(task.db, fe.ctx.tuned_frequency())) {
        // Program number 0 stands for the network table and not for a service; PID 0 is the PAT's
        // and 0x1FFF carries null packets.
        if (p.program_number == 0 || p.pmt_pid <= 0 || p.pmt_pid >= 0x1FFF)
            continue;
        SectionRequest &r = add_filter(fe, static_cast<std::uint16_t>(p.pmt_pid), kTablePmt, 0xFF, 1);
        if (by_version && p.pmt_version >= 0)
            wait_for_new_version(r, p.pmt_version);
    }
}

// Tells whether the scan still needs this frequency. Requests the receiver has refused so far
// count as well. The event filter does not: its mask is not 0xFF, and its table never counts as
// complete.
bool waits_for_psi(const dvb_front_end &fe) {
    auto psi = [](const std::unique_ptr<SectionRequest> &r) {
        const auto t = r->filter.value[0];
        return r->filter.mask[0] == 0xFF && (t == kTablePat || t == kTablePmt || t == kTableNit || t == kTableSdt);
    };
    return std::any_of(fe.pending.begin(), fe.pending.end(), psi) || std::any_of(fe.active.begin(), fe.active.end(), psi);
}

// A batch left open when the task's thread ends (the core stopping its tasks) is committed:
// it holds the database's lock, which only this thread can give back.
struct BatchGuard {
    SectionStore *store = nullptr;
    ~BatchGuard() {
        if (store)
            store->commit_batch();
    }
};
// Its destructor runs at the end of the thread that opened the batch. The pointer is not cleared
// after a commit, so commit_batch is also called when no batch is open.
thread_local BatchGuard t_batch_guard;

// Sections are stored in batches that end when the sections queued at the batch's start are
// done (the commit message queued behind them), at kBatchSections, and before any other
// message, so that everything else the task does sees its sections committed.
void open_batch(dvb_task_state &task) {
    // Sections that follow in an open batch join it and post no second commit message. Without a
    // database there is nothing to open.
    if (task.store.in_batch() || !task.db)
        return;
    task.store.begin_batch(task.db);
    t_batch_guard.store = &task.store;
    post_empty(MIBU_TASK_ID_SI, KIRU_MSG_COMMIT_BATCH);
}

void close_batch(dvb_task_state &task) { task.store.commit_batch(); }

// Stores a section and tells whether its table is complete. The receiver's demultiplexer
// checked the CRC.
bool completion_test(dvb_task_state &task, dvb_front_end &fe, SectionRequest &request,
                     const vemo_msg_section &section) {
    open_batch(task);
    // What the result names depends on the table: a multiplex for the NIT and a service for
    // events, with -1 for none.
    const std::int64_t r = task.store.mibu_dvb_store_section(task.db, fe.ctx, section.section, section.length,
                                                             fe.receiver_type, &request, si::Crc::checked);
    if (request.filter.pid == kPidNit) {
        if (r == -1)
            return false;
        // A stored network table can touch each service of its multiplex, so all of them are
        // noted; on_tick reports them together.
        db::Rows rows = db::query(task.db, "SELECT id FROM program WHERE program.fk_multiplex_id = ?;", {r});
        while (rows.next())
            if (const std::int64_t id = rows.integer("id"); mibu_mpeg2_service_changed(task.services_changed, id))
                task.services_changed.push_back(static_cast<std::int32_t>(id));
    }
    if (request.filter.pid == kPidEit) {
        if (mibu_mpeg2_program_event_changed(task.events_changed, r))
            task.events_changed.push_back(static_cast<std::int32_t>(r));
        // Events keep changing, so their table is never called complete and the filter stays in
        // place.
        return false;
    }
    // Section number and last section number, with which the request keeps count of what it has
    // received. usable_section has made sure that both bytes are there.
    return request.receive(section.section[6], section.section[7]);
}

// The front end whose active list holds the section's request, with the request.
bool find_request(dvb_task_state &task, const vemo_msg_section &section, dvb_front_end *&fe, SectionRequest *&request) {
    // The address in the message is only compared, never followed: a section that was queued
    // before its filter went finds no request and is dropped. The PID must agree too, as a newer
    // request may lie at an address freed earlier.
    for (auto &f : task.front_ends)
        for (auto &r : f.active)
            if (&r->filter == section.request && r->filter.pid == section.pid) {
                fe = &f;
                request = r.get();
                return true;
            }
    return false;
}

// Checks the payload's size first and then the stated length, before any byte of the section is
// read.
bool usable_section(const Msg &msg) {
    if (!carries<vemo_msg_section>(msg))
        return false;
    const auto &s = payload<vemo_msg_section>(msg);
    return s.length >= kMinimumSection && s.length <= VEMO_SECTION_MAX;
}

// Source -1 asks for any front end without an open feed, which is what a scan needs. Null when
// there is none.
dvb_front_end *front_end_by_source(dvb_task_state &task, std::int32_t source) {
    for (auto &fe : task.front_ends)
        if (source == -1 ? !fe.has_open_feed() : fe.source == source)
            return &fe;
    return nullptr;
}

// ---- Tuning and the scan.

void reset_tuning(dvb_task_state &task, dvb_front_end &fe) {
    // The reset comes first; the provider and the owner are then set again, so that each front
    // end's context has them before it is tuned.
    fe.ctx.reset(task.frequency_offset);
    fe.ctx.provider = task.provider;
    fe.ctx.owner_task = MIBU_TASK_ID_SI;
}

// True only means that the receiver took the request. Whether it locked comes later in a tune
// result message.
bool tune(dvb_task_state &task, dvb_front_end &fe) {
    vemo_tune_parameters params{static_cast<std::uint32_t>(fe.ctx.tuned_frequency()), static_cast<std::uint32_t>(fe.ctx.bandwidth)};
    return call_out(task, [&] { return fe.iface->tune_to_frequency(fe.source, fe.iface->context, &params); }) == 0;
}

// Declared ahead because the two functions call each other when tunes are refused. Each round
// takes one entry off the plan, so this ends at the latest with an empty plan.
std::int32_t next_frequency(dvb_task_state &task, dvb_front_end &fe);

// Tunes to the plan's current entry. A refused tune counts as no lock: the scan moves on.
std::int32_t tune_plan_entry(dvb_task_state &task, dvb_front_end &fe) {
    // A reference into the plan: next_frequency erases this entry, so its values are copied into
    // the context first and not read after that call.
    const dvb_scan_entry &entry = fe.plan.front();
    fe.ctx.frequency = entry.frequency;
    fe.ctx.bandwidth = entry.bandwidth;
    fe.ctx.modulation = entry.modulation;
    fe.ctx.symbol_rate = entry.symbol_rate;
    fe.ctx.locked = 0;
    // Started before the tune, so that a receiver that accepts and then reports nothing cannot
    // hold up the scan.
    arm(task, fe.tune_timer, task.tune_timeout, KIRU_MSG_TUNE_TIMEOUT, fe.source);
    if (!tune(task, fe)) {
        cancel(task, fe.tune_timer);
        return next_frequency(task, fe);
    }
    return next(TaskState::discover);
}

void set_utf8_encoding(dvb_task_state &task) {
    mibu_manager_set_provider_attribute(task.provider, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, "UTF-8", 0);
}

// The scan's configuration stays with the provider until the scan ends, so that a scan the
// process did not live to finish is found and run again at the next start.
void mark_scan_unfinished(dvb_task_state &task, const vemo_scan_configuration &configuration) {
    char text[MIBU_BASE64_ENCODED_SIZE(sizeof(vemo_scan_configuration))];
    // A configuration that cannot be encoded does not stop the scan; it is then just not found
    // again after a restart.
    if (mibu_base64_encode(&configuration, sizeof configuration, text, sizeof text, nullptr) == 0)
        mibu_manager_set_provider_attribute(task.provider, VEMO_PROVIDER_ATTRIBUTE_UNFINISHED_SCAN, text, 0);
}

void mark_scan_ended(dvb_task_state &task) {
    mibu_manager_set_provider_attribute(task.provider, VEMO_PROVIDER_ATTRIBUTE_UNFINISHED_SCAN, "", 0);
}

void post_progress(dvb_task_state &task, dvb_front_end &fe, std::int32_t frequency) {
    vemo_si_msg_scan_progress progress{};
    // Whole per cent, rounded down: 3 of 49 frequencies give 300 / 49 = 6. A plan without entries
    // counts as finished.
    progress.progress = static_cast<std::uint8_t>(fe.plan_count ? fe.plan_done * 100 / fe.plan_count : 100);
    progress.frequency = frequency;
    progress.flag = 1;
    // Services are listed only if this frequency led to a multiplex; otherwise the message carries
    // the percentage and the frequency alone.
    if (fe.ctx.multiplex_id != -1 && task.db) {
        db::Rows rows = db::query(task.db, "SELECT id FROM program WHERE fk_multiplex_id = ? AND present = 1 ORDER BY id;",
                                  {fe.ctx.multiplex_id});
        std::size_t slot = 0;
        while (rows.next()) {
            const std::int64_t id = rows.integer("id");
            if (!guide::mibu_mpeg2_service_is_tv_or_radio(task.db, id))
                continue;
            // Each present TV or radio service is counted, also beyond the slots for names. A
            // service without a stored name leaves its slot empty, so that slots keep the order of
            // the services.
            ++progress.count;
            db::Rows name = db::query(task.db, "SELECT name FROM program_text WHERE fk_program_id = ? ORDER BY id LIMIT 1;", {id});
            if (slot < kProgressNames && name.next()) {
                const std::string text = name.text("name");
                // Copies at most 31 bytes. The message starts out zeroed, so the last byte of the
                // slot ends the string.
                std::strncpy(progress.names[slot], text.c_str(), kNameSlot - 1);
            }
            ++slot;
        }
    }
    post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_SCAN_PROGRESS, progress);
}

std::int32_t next_frequency(dvb_task_state &task, dvb_front_end &fe) {
    // This can run while a section is being handled, with a batch still open; the stored sections
    // are committed before the database is put in order.
    close_batch(task);
    // Kept for the progress message, because reset_tuning clears the context further down.
    const std::int32_t frequency = fe.ctx.frequency;
    if (fe.ctx.multiplex_id != -1 && task.db)
        db::mibu_mpeg2_fix_database(task.db, fe.ctx.multiplex_id);
    remove_all_filters(task, fe);
    cancel(task, fe.tune_timer);
    cancel(task, fe.section_timer);
    if (!fe.plan.empty())
        fe.plan.erase(fe.plan.begin());
    ++fe.plan_done;
    // Has to come before the reset, as it reads the multiplex id from the context, and after the
    // count, so that the finished frequency is included.
    post_progress(task, fe, frequency);
    reset_tuning(task, fe);
    // The plan is done: the unfinished mark is taken off and the database let go before the core
    // hears that the scan has finished.
    if (fe.plan.empty()) {
        set_utf8_encoding(task);
        mark_scan_ended(task);
        task.db = nullptr;
        post_empty(MIBU_TASK_ID_CORE, VEMO_SI_MSG_SCAN_FINISHED, sizeof(std::int32_t));
        return next(TaskState::idle);
    }
    return tune_plan_entry(task, fe);
}

// Both ends belong to the band: 474 to 858 MHz in steps of 8 gives 49 entries. The sum is kept in
// 64 bits, and the frequencies must fit into 32.
void append_band(std::vector<dvb_scan_entry> &plan, std::int64_t first_hz, std::int64_t last_hz, std::int64_t step_hz,
                 std::int32_t bandwidth) {
    for (std::int64_t f = first_hz; f <= last_hz; f += step_hz)
        plan.push_back({static_cast<std::int32_t>(f), bandwidth, 0, 0});
}

// Looks for the provider by name and makes it if it is missing or cannot be opened. True only with
// a database at hand, which task.db then holds.
bool open_provider(dvb_task_state &task) {
    vemo_provider *providers = nullptr;
    std::uint32_t count = 0;
    bool found = false;
    if (mibu_manager_get_providers(&providers, &count) == 0) {
        for (std::uint32_t i = 0; i < count && !found; ++i)
            if (std::strncmp(providers[i].name, KIRU_PROVIDER_NAME, VEMO_PROVIDER_NAME_SIZE) == 0) {
                task.provider = providers[i].id;
                found = mibu_manager_get_provider(task.provider, &task.db) == 0;
            }
        mibu_mem_free(providers);
    }
    // Taken both when no provider has the name and when the one found did not open.
    if (!found) {
        std::int32_t id = -1;
        found = mibu_manager_add_provider(KIRU_PROVIDER_TYPE_DVB, KIRU_PROVIDER_NAME, &id, &task.db) == 0;
        task.provider = id;
    }
    // Also for a provider that exists: its database may have been made anew (a damaged one is).
    if (found && task.db)
        db::mibu_dvb_create_db(task.db);
    return found && task.db;
}

std::int32_t on_scan(dvb_task_state &task, const Msg &msg) {
    const std::int32_t sender = msg->sender;
    dvb_front_end *fe = front_end_by_source(task, -1);
    // Starts zeroed and takes no more than the message holds. A message without a payload
    // therefore leaves a count of 0, which build_scan_plan reads as all bands.
    vemo_scan_configuration configuration{};
    std::memcpy(&configuration, mibu_msg_payload(msg.get()),
                std::min<std::size_t>(sizeof(configuration),
                                      msg->size > MIBU_MSG_HEADER_SIZE ? msg->size - MIBU_MSG_HEADER_SIZE : 0));
    // Status 1 tells the sender that no scan runs, and the task stays idle.
    auto refuse = [&] {
        post(sender, VEMO_SI_MSG_SCAN_ANSWER, vemo_si_msg_scan_answer{task.reply_word, 1});
        return next(TaskState::idle);
    };
    if (!fe)
        return refuse();
    fe->plan = build_scan_plan(configuration);
    fe->plan_count = static_cast<std::int32_t>(fe->plan.size());
    fe->plan_done = 0;
    // The plan is tested first, so that a request that gives no frequencies does not create a
    // provider.
    if (fe->plan.empty() || !open_provider(task))
        return refuse();
    db::mibu_mpeg2_cleanup_database(task.db);
    task.store.forget_versions();
    mark_scan_unfinished(task, configuration);
    // Sent before the first tune: if the receiver refuses each frequency, tune_plan_entry runs
    // through the whole plan, and the progress and finished messages would otherwise come ahead of
    // this answer.
    post(sender, VEMO_SI_MSG_SCAN_ANSWER, vemo_si_msg_scan_answer{task.reply_word, 0});
    reset_tuning(task, *fe);
    return tune_plan_entry(task, *fe);
}

// Takes down the filters and timers of the first front end with a plan, then ends the scan as
// next_frequency does, with the unfinished mark removed so that the next start does not repeat it.
std::int32_t on_cancel_scan(dvb_task_state &task) {
    for (auto &fe : task.front_ends) {
        if (fe.plan.empty())
            continue;
        remove_all_filters(task, fe);
        reset_tuning(task, fe);
        cancel(task, fe.tune_timer);
        cancel(task, fe.section_timer);
        break;
    }
    set_utf8_encoding(task);
    mark_scan_ended(task);
    // Both messages are sent, the finished one first.
    post_empty(MIBU_TASK_ID_CORE, VEMO_SI_MSG_SCAN_FINISHED, sizeof(std::int32_t));
    post_empty(MIBU_TASK_ID_CORE, VEMO_SI_MSG_SCAN_CANCELLED, sizeof(std::int32_t));
    return next(TaskState::idle);
}

std::int32_t on_discover_tune_result(dvb_task_state &task, const vemo_msg_tune_result &result) {
    dvb_front_end *fe = front_end_by_source(task, result.source);
    // A result for a frequency the scan has already left does not match the tuned one and changes
    // nothing.
    if (!fe || fe->plan.empty() || static_cast<std::int64_t>(result.frequency) != fe->ctx.tuned_frequency())
        return next(TaskState::discover);
    fe->ctx.locked = result.locked;
    // With filters in place the lock has been acted on; a repeated result just updates the flag
    // and does not ask for the PAT again.
    if (!fe->active.empty())
        return next(TaskState::discover);
    // The PAT comes first because it names the transport stream and the services whose PMTs are
    // read next.
    if (result.locked == 1) {
        cancel(task, fe->tune_timer);
        call_out(task, [&] { return fe->iface->get_statistics(fe->iface->context); });
        add_filter(*fe, kPidPat, kTablePat, 0xFF, 1);
        refresh(task, *fe);
        // Started once per frequency, so this time covers all its tables together and not each one
        // separately.
        arm(task, fe->section_timer, task.section_timeout, KIRU_MSG_SECTION_TIMEOUT, fe->source);
        return next(TaskState::discover);
    }
    // With the flag at 0 the scan moves on at once. Otherwise it waits for another result or for
    // the tune timer, which is still running.
    if (result.locked_again == 0) {
        cancel(task, fe->tune_timer);
        return next_frequency(task, *fe);
    }
    return next(TaskState::discover);
}

std::int32_t on_discover_section(dvb_task_state &task, const vemo_msg_section &section) {
    dvb_front_end *fe = nullptr;
    SectionRequest *request = nullptr;
    if (!find_request(task, section, fe, request) || !completion_test(task, *fe, *request, section))
        return next(TaskState::discover);
    // Read now, because the request is destroyed two steps further on.
    const bool was_pat = request->filter.pid == kPidPat;
    // The receiver gives the filter up before the request that holds it is freed.
    call_out(task, [&] { return fe->iface->remove_section_filter(fe->source, fe->iface->context, &request->filter); });
    fe->active.remove_if([request](const auto &r) { return r.get() == request; });
    // The receiver passes a few PIDs only: a request it refused for want of room takes the room
    // the finished one left.
    refresh(task, *fe);
    if (was_pat) {
        // The filter also compares the transport stream id, so that only the table of this stream
        // passes: id 0x1234 puts 0x12 into byte 1 and 0x34 into byte 2.
        SectionRequest &sdt = add_filter(*fe, kPidSdt, kTableSdt, 0xFF, -1);
        sdt.filter.value[1] = static_cast<std::uint8_t>(fe->ctx.transport_stream_id >> 8);
        sdt.filter.value[2] = static_cast<std::uint8_t>(fe->ctx.transport_stream_id);
        sdt.filter.mask[1] = sdt.filter.mask[2] = 0xFF;
        add_filter(*fe, kPidNit, kTableNit, 0xFF, -1);
        // The mask compares the upper four bits only, so 0x4E and 0x4F both pass: present and
        // following events of this stream and of others.
        add_filter(*fe, kPidEit, kTableEitPf, 0xF0, -1);
        // A scan reads every PMT, also of services stored before: waiting for another version
        // would hold the frequency until its time-out.
        add_pmt_filters(task, *fe, false);
        refresh(task, *fe);
    }
    // Events still being received do not hold the scan; next_frequency removes their filter with
    // the rest.
    if (waits_for_psi(*fe))
        return next(TaskState::discover);
    return next_frequency(task, *fe);
}

std::int32_t on_discover_timeout(dvb_task_state &task, const Msg &msg, bool section_timeout) {
    if (!carries<kiru_msg_source>(msg))
        return next(TaskState::discover);
    dvb_front_end *fe = front_end_by_source(task, payload<kiru_msg_source>(msg).source);
    // The front end may have gone while the message was queued, or have no plan left; the time-out
    // then means nothing.
    if (!fe || fe->plan.empty())
        return next(TaskState::discover);
    (section_timeout ? fe->section_timer : fe->tune_timer) = 0;
    // The timer that ran out has been set to zero above, so that it is not cancelled later by a
    // number that is no longer its own.
    fe->ctx.locked = 0;
    if (section_timeout)
        remove_all_filters(task, *fe);
    return next_frequency(task, *fe);
}

// ---- RUN: the monitor and the feeds.

bool guide_update_on() {
    // The guide update is on unless the property reads exactly "false"; a property that is missing
    // or cannot be read counts as on.
    char *value = nullptr;
    if (mibu_manager_get_property(VEMO_PROPERTY_GUIDE_UPDATE, &value) != 0 || !value)
        return true;
    const bool on = std::strcmp(value, "false") != 0;
    mibu_mem_free(value);
    return on;
}

// The NIT or SDT filter of the monitor, waiting for a version other than the multiplex's stored one.
void add_monitor_filter(dvb_task_state &task, dvb_front_end &fe, std::uint16_t pid) {
    const bool nit = pid == kPidNit;
    SectionRequest &r = add_filter(fe, pid, nit ? kTableNit : kTableSdt, 0xFF, -1);
    const std::int64_t multiplex = fe.ctx.multiplex_id;
    // Without a known multiplex or stored version the filter gets no version condition, so the
    // first table that arrives is read.
    const std::int64_t version =
        multiplex != -1 ? db::multiplex_value(task.db, multiplex, nit ? "nit_version" : "sdt_version") : -1;
    if (version >= 0)
        wait_for_new_version(r, version);
}

void start_monitor(dvb_task_state &task, dvb_front_end &fe, bool guide_update) {
    // Marks the front end as one whose filters on_property and the filter update may set anew.
    fe.monitor = true;
    add_pmt_filters(task, fe, true);
    add_monitor_filter(task, fe, kPidNit);
    add_monitor_filter(task, fe, kPidSdt);
    // A mask of 0 lets each table on the event PID pass, the schedule included. With the guide
    // update off, only present and following events are read.
    if (guide_update)
        add_filter(fe, kPidEit, 0x00, 0x00, -1);
    else
        add_filter(fe, kPidEit, kTableEitPf, 0xF0, -1);
    refresh(task, fe);
}

// The exported filter update (module_exports.h): the SDT or NIT filter set anew in place of the
// one on its PID, or with flag 2 every filter dropped and the PSI ones set anew.
void update_filters(dvb_task_state &task, dvb_front_end &fe, std::int32_t pid, std::int32_t flag) {
    constexpr std::int32_t kEveryTable = 2;
    if (pid == kPidSdt || pid == kPidNit) {
        // erase gives the next position, so the iterator moves on only when nothing was erased.
        for (auto it = fe.active.begin(); it != fe.active.end();)
            if ((*it)->filter.pid == static_cast<std::uint32_t>(pid)) {
                call_out(task,
                         [&] { return fe.iface->remove_section_filter(fe.source, fe.iface->context, &(*it)->filter); });
                it = fe.active.erase(it);
            } else {
                ++it;
            }
        // A request still waiting for the receiver goes too; otherwise the PID would get two
        // filters once there is room.
        fe.pending.remove_if([pid](const auto &r) { return r->filter.pid == static_cast<std::uint32_t>(pid); });
        add_monitor_filter(task, fe, static_cast<std::uint16_t>(pid));
    } else if (flag == kEveryTable) {
        remove_all_filters(task, fe);
        add_pmt_filters(task, fe, true);
        add_monitor_filter(task, fe, kPidNit);
        add_monitor_filter(task, fe, kPidSdt);
    }
    refresh(task, fe);
}

// The version now stored for the request's table, or -1 when there is none to wait on, as for
// events or an unknown multiplex.
std::int64_t stored_version(dvb_task_state &task, dvb_front_end &fe, const SectionRequest &request) {
    const std::int64_t multiplex = fe.ctx.multiplex_id;
    if (multiplex == -1)
        return -1;
    switch (request.filter.pid) {
    case kPidPat:
        return db::multiplex_value(task.db, multiplex, "pat_version");
    case kPidSdt:
        return db::multiplex_value(task.db, multiplex, "sdt_version");
    case kPidNit:
        return db::multiplex_value(task.db, multiplex, "nit_version");
    default:
        break;
    }
    // What is left is told apart by table id, since a PMT can be on any PID. Services that share a
    // PMT PID are answered by the one with the lowest id.
    if (request.filter.value[0] != kTablePmt)
        return -1;
    db::Rows rows = db::query(task.db, "SELECT pmt_version FROM program WHERE fk_multiplex_id = ? AND pmt_pid = ? ORDER BY id LIMIT 1;",
                              {multiplex, static_cast<std::int64_t>(request.filter.pid)});
    return rows.next() ? rows.integer("pmt_version") : -1;
}

void on_run_section(dvb_task_state &task, const vemo_msg_section &section) {
    dvb_front_end *fe = nullptr;
    SectionRequest *request = nullptr;
    // The lock is tested before the section is stored, so that sections arriving between a retune
    // and its result are not put down to the new multiplex.
    if (!find_request(task, section, fe, request) || fe->ctx.locked != 1 || !completion_test(task, *fe, *request, section))
        return;
    const std::int64_t version = stored_version(task, *fe, *request);
    // Without a version the next filter could not exclude the table just read, so the old one is
    // left in place.
    if (version < 0)
        return;
    // Once a table is complete, a new request takes over that waits for the next version. It
    // copies the old filter, ids included, before the old request is destroyed.
    auto copy = std::make_unique<SectionRequest>();
    copy->filter = request->filter;
    // A PMT filter is set for one section, while the NIT and SDT ones run on.
    copy->filter.count = request->filter.value[0] == kTablePmt ? 1 : -1;
    copy->source = request->source;
    wait_for_new_version(*copy, version);
    call_out(task, [&] { return fe->iface->remove_section_filter(fe->source, fe->iface->context, &request->filter); });
    fe->active.remove_if([request](const auto &r) { return r.get() == request; });
    fe->pending.push_back(std::move(copy));
    refresh(task, *fe);
}

void answer_feeds(std::int32_t id, std::int32_t status, std::int32_t request) {
    post(MIBU_TASK_ID_CORE, id, vemo_si_msg_feeds_answer{status, request});
}

void on_open_feeds(dvb_task_state &task, const vemo_si_msg_feeds &request) {
    // The count is checked against the array's limit before any feed is read, and each refusal is
    // answered, so that the core is not left waiting.
    if (request.count < 1 || request.count > VEMO_SI_FEEDS_MAX || task.front_ends.empty() || !task.db) {
        answer_feeds(VEMO_SI_MSG_FEEDS_OPENED, 1, request.request);
        return;
    }
    // The nodes belong to this list until the receiver has accepted them; each early return frees
    // them without touching the front end's feeds.
    std::vector<std::unique_ptr<FeedNode>> nodes;
    dvb_front_end *fe = nullptr;
    guide::FeedInfo info;
    // Looks at the open feeds and at the nodes of this request, so a PID asked for through here is
    // added once per front end.
    auto has_pid = [&](std::uint32_t pid) {
        auto carries_pid = [pid](const std::unique_ptr<FeedNode> &n) { return n->node.pid == pid; };
        return std::any_of(fe->feeds.begin(), fe->feeds.end(), carries_pid) || std::any_of(nodes.begin(), nodes.end(), carries_pid);
    };
    auto add_node = [&](std::uint32_t pid, std::int32_t feed, bool main) {
        auto node = std::make_unique<FeedNode>();
        node->node.pid = pid;
        node->node.feed_id = static_cast<std::uint32_t>(feed);
        node->source = fe->source;
        node->main = main;
        nodes.push_back(std::move(node));
    };
    for (std::int32_t i = 0; i < request.count; ++i) {
        const std::int32_t feed = request.feeds[i];
        if (!guide::mibu_mpeg2_get_feed_info(task.db, feed, info)) {
            answer_feeds(VEMO_SI_MSG_FEEDS_OPENED, 1, request.request);
            return;
        }
        // Chosen once, for the first feed: a front end already on its frequency, else one without
        // open feeds, else the first. The second choice keeps running feeds from being tuned away
        // while another front end is free.
        if (!fe) {
            for (auto &f : task.front_ends)
                if (!fe && f.ctx.frequency == info.multiplex.frequency)
                    fe = &f;
            for (auto &f : task.front_ends)
                if (!fe && !f.has_open_feed())
                    fe = &f;
            if (!fe)
                fe = &task.front_ends.front();
        }
        add_node(static_cast<std::uint32_t>(info.pid), feed, true);
        // Video and radio feeds also bring the PAT and their PMT along, as nodes that are not main
        // ones. The PAT is shared by all feeds of the front end.
        if (info.stream_type == kStreamTypeMpeg2Video || info.stream_type == kStreamTypeH264Video || info.radio) {
            if (!has_pid(kPidPat))
                add_node(kPidPat, feed, false);
            add_node(static_cast<std::uint32_t>(info.pmt_pid), feed, false);
        }
    }
    if (fe->ctx.frequency != info.multiplex.frequency) {
        mpeg2_tuning_context ctx = info.multiplex;
        ctx.provider = task.provider;
        ctx.owner_task = fe->ctx.owner_task;
        // The filters go while the old context still stands; they belong to the multiplex being
        // left.
        remove_all_filters(task, *fe);
        fe->ctx = ctx;
        fe->monitor = false;
        // Until a tune result reports the lock, on_run_section ignores sections.
        fe->ctx.locked = 0;
        if (!tune(task, *fe)) {
            // Tuned to nothing: the next request for this multiplex tunes again.
            reset_tuning(task, *fe);
            answer_feeds(VEMO_SI_MSG_FEEDS_OPENED, 1, request.request);
            return;
        }
        // Only after an accepted tune, so that the monitor's filters are made from the new context
        // and its stored versions.
        start_monitor(task, *fe, guide_update_on());
    }
    // The nodes are chained just for this call. The count was at least 1, so there is a first
    // node.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
        nodes[i]->node.next = &nodes[i + 1]->node;
    if (call_out(task, [&] {
            return fe->iface->add_pes_filter(fe->source, task.front_ends.front().iface->context, &nodes.front()->node,
                                             static_cast<std::uintptr_t>(request.request));
        }) != 0) {
        answer_feeds(VEMO_SI_MSG_FEEDS_OPENED, 1, request.request);
        return;
    }
    // The chain is undone, since from here on each node is removed by itself and a link could
    // point to a freed one.
    for (auto &n : nodes) {
        n->node.next = nullptr;
        fe->feeds.push_back(std::move(n));
    }
    answer_feeds(VEMO_SI_MSG_FEEDS_OPENED, 0, request.request);
}

// Hands the receiver a copy without a successor, so that just this node is removed. If the
// receiver refuses, the node stays in the list. Success makes the iterator invalid, and callers do
// not use it again.
bool remove_feed_node(dvb_task_state &task, dvb_front_end &fe, std::vector<std::unique_ptr<FeedNode>>::iterator it) {
    vemo_feed_node only{nullptr, (*it)->node.pid, (*it)->node.feed_id};
    if (call_out(task, [&] { return fe.iface->remove_pes_filter((*it)->source, fe.iface->context, &only); }) != 0)
        return false;
    fe.feeds.erase(it);
    return true;
}

void on_close_feeds(dvb_task_state &task, const vemo_si_msg_feeds &request) {
    // The count comes from the message and is limited to the array before the feeds are searched.
    const std::int32_t count = std::clamp<std::int32_t>(request.count, 0, VEMO_SI_FEEDS_MAX);
    auto in_request = [&](std::uint32_t feed) {
        return std::find(request.feeds, request.feeds + count, static_cast<std::int32_t>(feed)) != request.feeds + count;
    };
    auto fe = task.front_ends.begin();
    for (std::int32_t i = 0; i < count && fe != task.front_ends.end(); ++i) {
        for (; fe != task.front_ends.end(); ++fe) {
            auto it = std::find_if(fe->feeds.begin(), fe->feeds.end(), [&](const std::unique_ptr<FeedNode> &n) {
                return n->node.feed_id == static_cast<std::uint32_t>(request.feeds[i]) && n->node.pid != 0 && n->main;
            });
            if (it != fe->feeds.end()) {
                remove_feed_node(task, *fe, it);
                break;
            }
        }
    }
    if (fe == task.front_ends.end() && !task.front_ends.empty())
        fe = std::prev(task.front_ends.end());
    if (fe != task.front_ends.end()) {
        // Removes a PMT node that came with one of the closed feeds; PID 0 is left out because
        // other feeds may still need the PAT.
        for (auto it = fe->feeds.begin(); it != fe->feeds.end(); ++it)
            if (!(*it)->main && (*it)->node.pid != 0 && in_request((*it)->node.feed_id)) {
                remove_feed_node(task, *fe, it);
                break;
            }
        // A single node left that is not a main one, such as the shared PAT, has no feed to serve
        // any more.
        if (fe->feeds.size() == 1 && !fe->feeds.front()->main)
            remove_feed_node(task, *fe, fe->feeds.begin());
    }
    answer_feeds(VEMO_SI_MSG_FEEDS_CLOSED, 0, request.request);
}

void on_tick(dvb_task_state &task) {
    if (!task.events_changed.empty()) {
        vemo_si_msg_events_changed changed{};
        changed.provider = task.provider;
        // With more services than the message can hold, the count stays 0 and no service is named.
        if (task.events_changed.size() <= VEMO_SI_EVENTS_CHANGED_MAX) {
            changed.count = static_cast<std::int32_t>(task.events_changed.size());
            std::copy(task.events_changed.begin(), task.events_changed.end(), changed.services);
        }
        post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_EVENTS_CHANGED, changed);
        task.events_changed.clear();
    }
    if (!task.services_changed.empty()) {
        vemo_event_data event{};
        event.service_list.type = VEMO_EVENT_SERVICE_LIST_CHANGED;
        event.service_list.provider_id = task.provider;
        mibu_manager_dispatch_client_event(&event, sizeof(event));
        task.services_changed.clear();
    }
    // This timer has just run out; clearing it first keeps arm from cancelling a number that has
    // already been used.
    task.tick_timer = 0;
    arm(task, task.tick_timer, task.tick_interval, KIRU_MSG_TICK, -1);
}

// ---- Messages of every state.

void give_back_pmt_versions(dvb_task_state &task) {
    if (task.db)
        db::forget_pmt_versions(task.db);
    task.store.forget_versions();
}

// 2050: a receiver came or went. True when none is left.
bool on_presence(dvb_task_state &task, Msg msg) {
    if (carries<vemo_msg_receiver_presence>(msg)) {
        const auto &p = payload<vemo_msg_receiver_presence>(msg);
        void **tables = nullptr;
        std::uint32_t count = 0;
        if (mibu_manager_get_interfaces(VEMO_INTERFACE_FRONTEND, &tables, &count) == 0 && count > 0) {
            // Any value other than 1 counts as the receiver having gone.
            if (p.present == 1) {
                dvb_front_end &fe = task.front_ends.emplace_back();
                fe.iface = static_cast<vemo_frontend_interface *>(tables[0]);
                fe.source = p.source;
                fe.receiver_type = p.type;
                reset_tuning(task, fe);
            } else {
                task.front_ends.remove_if([&](dvb_front_end &fe) {
                    if (fe.source != p.source)
                        return false;
                    // The timers go with the front end, because their numbers are kept in it and
                    // could not be cancelled afterwards.
                    cancel(task, fe.tune_timer);
                    cancel(task, fe.section_timer);
                    return true;
                });
            }
        }
        mibu_mem_free(tables);
    }
    // The core gets the message whether or not it was usable here. Nothing reads the payload after
    // this, as the message has been given away.
    post(MIBU_TASK_ID_CORE, std::move(msg));
    return task.front_ends.empty();
}

void on_statistics(dvb_task_state &task, Msg msg) {
    if (task.db && carries<vemo_event_statistics>(msg)) {
        const auto &s = payload<vemo_event_statistics>(msg);
        // The quality is stored with each multiplex of the reported frequency.
        db::exec(task.db, "UPDATE multiplex SET quality = ? WHERE multiplex.frequency = ?;",
                 {static_cast<std::int64_t>(s.quality), static_cast<std::int64_t>(s.frequency)});
    }
    post(MIBU_TASK_ID_CORE, std::move(msg));
}

void on_property(dvb_task_state &task, const Msg &msg) {
    if (!carries<std::int32_t>(msg))
        return;
    const std::int32_t property = payload<std::int32_t>(msg);
    switch (property) {
    case VEMO_PROPERTY_LANGUAGE:
        guide::mibu_mpeg2_reset_event_cache();
        break;
    case VEMO_PROPERTY_HIDE_MPEG2_VIDEO:
    case VEMO_PROPERTY_HIDE_H264_VIDEO:
    case VEMO_PROPERTY_HIDE_SCRAMBLED:
    case VEMO_PROPERTY_HIDE_RADIO: {
        char *value = nullptr;
        // Only the value "true" hides these services; a property that is missing or cannot be read
        // shows them.
        const bool hide = mibu_manager_get_property(property, &value) == 0 && value && std::strcmp(value, "true") == 0;
        mibu_mem_free(value);
        guide::mibu_mpeg2_metadata_update_service_filter(property, hide);
        break;
    }
    case VEMO_PROPERTY_GUIDE_UPDATE: {
        const bool on = guide_update_on();
        // The event filter depends on this property, so each running monitor is taken down and
        // started again. Front ends without a monitor are left alone.
        for (auto &fe : task.front_ends)
            if (fe.monitor) {
                remove_all_filters(task, fe);
                fe.monitor = false;
                start_monitor(task, fe, on);
            }
        break;
    }
    default:
        break;
    }
}

void on_driver_event(dvb_task_state &task, const Msg &msg) {
    // The message is only lent for the call; the task still owns it and frees it afterwards.
    if (task.iface && task.iface->driver_event)
        call_out(task, [&] { task.iface->driver_event(task.iface->context, msg.get()); });
}

// Stops the monitors as well, but leaves feeds and tuning as they are.
void remove_every_filter(dvb_task_state &task) {
    for (auto &fe : task.front_ends) {
        remove_all_filters(task, fe);
        fe.monitor = false;
    }
}

void on_store_call(dvb_task_state &task, const Msg &msg) {
    if (carries<kiru_msg_store_call>(msg))
        answer_waiting_call(task.store, payload<kiru_msg_store_call>(msg).sequence);
}

// Messages every state takes; false when `msg` is not one of them. A message it forwards
// leaves `msg` empty.
bool common_message(dvb_task_state &task, Msg &msg, std::int32_t &next_state) {
    if (msg->id != VEMO_MSG_SECTION)
        close_batch(task);
    switch (msg->id) {
    // The commit has just been made above, as for any message that is not a section, so nothing is
    // left to do.
    case KIRU_MSG_COMMIT_BATCH:
        return true;
    case KIRU_MSG_STORE_CALL:
        on_store_call(task, msg);
        return true;
    case VEMO_SI_MSG_GUIDE_DETACH: {
        const std::int32_t sender = msg->sender;
        remove_every_filter(task);
        give_back_pmt_versions(task);
        reset_task_state(task);
        post_empty(sender, VEMO_SI_MSG_GUIDE_DETACHED);
        next_state = next(TaskState::idle);
        return true;
    }
    case VEMO_MSG_RECEIVER_PRESENCE:
        // on_presence runs in each state and always comes first; only the loss of the last
        // receiver outside idle leads on to the clean-up. The message is empty afterwards.
        if (on_presence(task, std::move(msg)) && next_state != next(TaskState::idle)) {
            remove_every_filter(task);
            give_back_pmt_versions(task);
            reset_task_state(task);
            next_state = next(TaskState::idle);
        }
        return true;
    case MIBU_MSG_PROPERTY_CHANGED:
        on_property(task, msg);
        return true;
    case VEMO_MSG_DRIVER_EVENT:
        on_driver_event(task, msg);
        return true;
    default:
        return false;
    }
}

// 2048 and 2049, in DISCOVER and RUN.
bool statistics_message(dvb_task_state &task, Msg &msg) {
    if (msg->id == VEMO_SI_MSG_STATISTICS_REQUEST) {
        if (!task.front_ends.empty())
            call_out(task, [&] {
                return task.front_ends.front().iface->get_statistics(task.front_ends.front().iface->context);
            });
        return true;
    }
    if (msg->id == VEMO_MSG_STATISTICS) {
        on_statistics(task, std::move(msg));
        return true;
    }
    return false;
}

// ---- The states.

void idle_entry(mibu_task_t *header) { reset_task_state(task_of(header)); }

std::int32_t idle_action(mibu_task_t *header, mibu_msg_header_t *taken) {
    dvb_task_state &task = task_of(header);
    // Owns the message from here on, so each return frees it unless it was forwarded.
    Msg msg(taken);
    std::int32_t state = next(TaskState::idle);
    if (common_message(task, msg, state))
        return state;
    const std::int32_t sender = msg->sender;
    switch (msg->id) {
    case VEMO_SI_MSG_ATTACH: {
        void **tables = nullptr;
        std::uint32_t count = 0;
        std::int32_t status = 1;
        if (mibu_manager_get_interfaces(VEMO_INTERFACE_FRONTEND, &tables, &count) == 0 && count > 0) {
            // Kept beyond this message, because driver events and the later detach need the same
            // interface.
            task.iface = static_cast<vemo_frontend_interface *>(tables[0]);
            call_out(task, [&] { return task.iface->attach(task.iface->context); });
            status = 0;
        }
        mibu_mem_free(tables);
        post(sender, VEMO_SI_MSG_ATTACHED, vemo_si_msg_status{status});
        return state;
    }
    case VEMO_SI_MSG_DETACH:
        // Old events are removed and the database saved before the receiver is detached.
        if (task.db) {
            db::mibu_mpeg2_remove_old_events(task.db);
            db::mibu_mpeg2_cleanup_database(task.db);
            mibu_db_save(task.db);
        }
        // Whether or not a receiver reported: attach started the receiver's library and its
        // attach thread, and only detach ends them.
        if (task.iface && task.iface->detach)
            call_out(task, [&] { return task.iface->detach(task.iface->context); });
        // From here on driver events are ignored, as no interface is set.
        task.iface = nullptr;
        task.front_ends.clear();
        post_empty(sender, VEMO_SI_MSG_DETACHED);
        task.header.active = 0;
        return state;
    case VEMO_SI_MSG_SCAN:
        return on_scan(task, msg);
    case VEMO_SI_MSG_GUIDE_ATTACH:
        post(sender, VEMO_SI_MSG_GUIDE_ATTACHED, vemo_si_msg_status{0});
        return state;
    case VEMO_SI_MSG_DATABASE: {
        if (!carries<vemo_si_msg_database>(msg))
            return state;
        // Copied out of the message, whose payload ends with this call, while the database and
        // provider stay with the task.
        const vemo_si_msg_database handed = payload<vemo_si_msg_database>(msg);
        task.db = handed.database;
        task.provider = handed.provider;
        // Sent before the clean-up; the guide is reported ready only after the database has been
        // tidied and saved.
        post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_DATABASE_TAKEN, vemo_si_msg_provider{task.provider});
        db::mibu_mpeg2_remove_old_events(task.db);
        db::mibu_mpeg2_cleanup_database(task.db);
        mibu_db_save(task.db);
        post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_GUIDE_READY, vemo_si_msg_guide_ready{task.provider, 100});
        // Front ends that reported before the database came still have the old provider in their
        // contexts.
        for (auto &fe : task.front_ends)
            fe.ctx.provider = task.provider;
        return next(TaskState::run);
    }
    default:
        return state;
    }
}

std::int32_t discover_action(mibu_task_t *header, mibu_msg_header_t *taken) {
    dvb_task_state &task = task_of(header);
    Msg msg(taken);
    std::int32_t state = next(TaskState::discover);
    // The second test runs only if the first did not take the message. Once either has, the
    // message may have been forwarded and be empty, so it must not be read below.
    if (common_message(task, msg, state) || statistics_message(task, msg))
        return state;
    switch (msg->id) {
    case VEMO_SI_MSG_SCAN_CANCEL:
        return on_cancel_scan(task);
    case VEMO_MSG_TUNE_RESULT:
        if (carries<vemo_msg_tune_result>(msg))
            state = on_discover_tune_result(task, payload<vemo_msg_tune_result>(msg));
        break;
    case VEMO_MSG_SECTION:
        if (usable_section(msg))
            state = on_discover_section(task, payload<vemo_msg_section>(msg));
        break;
    case KIRU_MSG_TUNE_TIMEOUT:
    case KIRU_MSG_SECTION_TIMEOUT:
        state = on_discover_timeout(task, msg, msg->id == KIRU_MSG_SECTION_TIMEOUT);
        break;
    default:
        break;
    }
    return state;
}

void run_entry(mibu_task_t *header) {
    dvb_task_state &task = task_of(header);
    // Source -1, because the tick belongs to no front end. A tick timer that is still running is
    // replaced.
    arm(task, task.tick_timer, task.tick_interval, KIRU_MSG_TICK, -1);
    task.store.mibu_mpeg2_events_reset_state(task.db);
}

std::int32_t run_action(mibu_task_t *header, mibu_msg_header_t *taken) {
    dvb_task_state &task = task_of(header);
    Msg msg(taken);
    std::int32_t state = next(TaskState::run);
    if (common_message(task, msg, state) || statistics_message(task, msg))
        return state;
    switch (msg->id) {
    case VEMO_SI_MSG_SCAN_CANCEL:
        return on_cancel_scan(task);
    case VEMO_SI_MSG_DATABASE_RETURN:
        // Everything that needs the database comes before the answer: common_message has committed
        // the batch, the filters go, then the PMT versions. The provider is cleared only after the
        // answer has been filled with it.
        remove_every_filter(task);
        give_back_pmt_versions(task);
        reset_task_state(task);
        post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_DATABASE_RETURNED, vemo_si_msg_provider{task.provider});
        task.provider = -1;
        task.db = nullptr;
        return next(TaskState::idle);
    case VEMO_SI_MSG_FEEDS_OPEN:
        if (carries<vemo_si_msg_feeds>(msg))
            on_open_feeds(task, payload<vemo_si_msg_feeds>(msg));
        break;
    case VEMO_SI_MSG_FEEDS_CLOSE:
        if (carries<vemo_si_msg_feeds>(msg))
            on_close_feeds(task, payload<vemo_si_msg_feeds>(msg));
        break;
    case VEMO_SI_MSG_PMT_STORED:
        post(MIBU_TASK_ID_CORE, std::move(msg));
        return state;
    case VEMO_MSG_TUNE_RESULT:
        if (carries<vemo_msg_tune_result>(msg)) {
            const auto &r = payload<vemo_msg_tune_result>(msg);
            // Source and frequency must both agree, so that a late result for the previous
            // multiplex does not mark the new one as locked.
            for (auto &fe : task.front_ends)
                if (fe.source == r.source && fe.ctx.tuned_frequency() == static_cast<std::int64_t>(r.frequency))
                    fe.ctx.locked = r.locked;
        }
        break;
    case VEMO_MSG_SECTION:
        if (usable_section(msg))
            on_run_section(task, payload<vemo_msg_section>(msg));
        break;
    case KIRU_MSG_TICK:
        on_tick(task);
        break;
    case KIRU_MSG_UPDATE_FILTERS:
        if (carries<kiru_msg_update_filters>(msg)) {
            const auto &update = payload<kiru_msg_update_filters>(msg);
            // Only a front end with a running monitor has its filters set anew; others are passed
            // over.
            for (auto &fe : task.front_ends)
                if (fe.source == update.source && fe.monitor) {
                    update_filters(task, fe, update.pid, update.flag);
                    break;
                }
        }
        break;
    default:
        break;
    }
    return state;
}

} // namespace

bool dvb_front_end::has_open_feed() const {
    return std::any_of(feeds.begin(), feeds.end(), [this](const std::unique_ptr<FeedNode> &n) { return n->source == source; });
}

namespace {

struct StateFunctions {
    // An entry may be null, as DISCOVER has none, and handle_message tests for it. Each state
    // needs an action.
    const char *name;
    mibu_task_entry_fn entry;
    mibu_task_action_fn action;
};
// By state number.
constexpr StateFunctions kStates[] = {
    {"IDLE", idle_entry, idle_action},
    {"DISCOVER", nullptr, discover_action},
    {"RUN", run_entry, run_action},
};

} // namespace

int add_states(dvb_task_state &task) {
    // The index is the state number, so kStates must follow the order of TaskState. The first
    // refused state ends the registration with 1.
    for (std::int32_t state = 0; state < static_cast<std::int32_t>(std::size(kStates)); ++state)
        if (mibu_task_add_state(&task.header, state, kStates[state].name, kStates[state].entry, kStates[state].action,
                                0) != 0)
            return 1;
    return 0;
}

// The action takes over the message. The state changes only to another number within kStates;
// staying in the same state does not run its entry again, so run_entry resets the store's event
// state once per change to RUN.
void handle_message(dvb_task_state &task, mibu_msg_header_t *msg) {
    const std::int32_t now = task.header.state;
    const std::int32_t after = kStates[now].action(&task.header, msg);
    if (after == now || after < 0 || after >= static_cast<std::int32_t>(std::size(kStates)))
        return;
    // Set before the entry runs, so that the entry already sees the new state.
    task.header.state = after;
    if (kStates[after].entry)
        kStates[after].entry(&task.header);
}

// Puts back the default times, in seconds: a tick each 10, 3 for a tune and 30 for the tables of a
// frequency. Changes noted but not yet reported are dropped. The database, provider and front ends
// are kept; callers that give them up do so themselves.
void reset_task_state(dvb_task_state &task) {
    task.tick_interval = 10;
    task.reply_word = 3;
    task.frequency_offset = 0;
    task.tune_timeout = 3;
    task.section_timeout = 30;
    cancel(task, task.tick_timer);
    task.services_changed.clear();
    task.events_changed.clear();
}

// Makes the list of frequencies to try, in this order. No entries, or a negative count, means all
// bands: 49 + 55 + 65 + 8 + 6 = 183 tunes. One entry with frequency 0 picks the bands of its
// bandwidth, so 8 MHz gives 8 + 6 + 49 = 63. Anything else is taken over as given.
std::vector<dvb_scan_entry> build_scan_plan(const vemo_scan_configuration &configuration) {
    constexpr std::int32_t k8 = 8000000, k7 = 7000000, k6 = 6000000;
    std::vector<dvb_scan_entry> plan;
    const std::int32_t count = std::clamp<std::int32_t>(configuration.count, 0, VEMO_SCAN_MAX_ENTRIES);
    auto uhf8 = [&] { append_band(plan, 474000000, 858000000, k8, k8); };
    auto uhf7 = [&] { append_band(plan, 473500000, 851500000, k7, k7); };
    auto vhf7 = [&] { append_band(plan, 177500000, 226500000, k7, k7); };
    auto vhf8 = [&] { append_band(plan, 178750000, 218750000, k8, k8); };
    if (count == 0) {
        uhf8();
        uhf7();
        append_band(plan, 473000000, 857000000, k6, k6);
        vhf7();
        vhf8();
    } else if (count == 1 && configuration.entries[0].frequency == 0) {
        switch (configuration.entries[0].bandwidth) {
        case k8:
            vhf7();
            vhf8();
            uhf8();
            break;
        case k7:
            vhf7();
            uhf7();
            break;
        case k6:
            append_band(plan, 177000000, 225000000, k6, k6);
            append_band(plan, 473000000, 857000000, k6, k6);
            break;
        // An unknown bandwidth leaves the plan empty, and on_scan then refuses the request.
        default:
            break;
        }
    } else {
        plan.assign(configuration.entries, configuration.entries + count);
    }
    return plan;
}

std::int32_t call_task_store(StoreWork work, std::int32_t fallback) {
    PendingStoreCall &pending = pending_store_call();
    // While the task waits in another module, perhaps for this very thread, the work runs here.
    std::optional<std::int32_t> lent;
    // Must be called with pending.lock held, which keeps the task from taking its store back while
    // the work runs.
    auto run_on_lent_store = [&] {
        if (pending.lent)
            lent = work(*pending.lent);
        return lent.has_value();
    };
    {
        // Tested before the thread check, so that the task's own thread, calling back out of a
        // receiver's operation, is served as well.
        std::lock_guard guard(pending.lock);
        if (run_on_lent_store())
            return *lent;
    }
    // Outside another module's operation the task's own thread never calls: it would wait for itself.
    if (mibu_task_current_info() == MIBU_TASK_ID_SI)
        return fallback;
    // Other callers queue here, so only one call at a time waits in the API mailbox.
    std::lock_guard caller(pending.callers);
    std::uint32_t sequence = 0;
    {
        // Tested again, since the task may have lent its store while this thread waited for other
        // callers. Storing the work under the same lock means that call_out sees either this call
        // or none.
        std::lock_guard guard(pending.lock);
        if (run_on_lent_store())
            return *lent;
        sequence = ++pending.sequence;
        pending.work = std::move(work);
    }
    std::int32_t result = fallback;
    // If the message cannot be posted nobody will answer, so the wait is skipped and the fallback
    // returned.
    if (vemo::post_as(MIBU_TASK_ID_SI, vemo::msg_of(KIRU_MSG_STORE_CALL, kiru_msg_store_call{sequence}),
                      MIBU_TASK_ID_API) == 0) {
        // An answer with another number belongs to a call whose caller has stopped waiting, and is
        // not taken for this one.
        const Msg answer =
            vemo::receive_wanted(KIRU_MSG_STORE_ANSWER, MIBU_TASK_ID_API, kStoreAnswerMs, [sequence](const Msg &msg) {
                return carries<kiru_msg_store_answer>(msg) && payload<kiru_msg_store_answer>(msg).sequence == sequence;
            });
        if (answer)
            result = payload<kiru_msg_store_answer>(answer).result;
    }
    // Waits for work that is running at this moment and withdraws work that has not begun, so
    // nothing touches the caller's data after the return.
    std::lock_guard guard(pending.lock);
    pending.work = nullptr;
    return result;
}

} // namespace kiru
