// The service-information task (id 8): front ends, the channel scan (DISCOVER) and the
// monitoring of the tuned multiplex with the feeds of players and recorders (RUN).
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "db/store.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/receiver.h"
#include "vemo/vemo_types.h"

namespace kiru {

// One frequency of a scan plan: the record of a scan configuration's entries.
using dvb_scan_entry = vemo_scan_entry;

enum class TaskState : std::int32_t {
    idle = 0,      // no scan, no database: attach, detach and requests to start
    discover = 1,  // scanning the plan's frequencies on one front end
    run = 2,       // monitoring the tuned multiplex into the provider's database, feeds open
};

// A feed node of this module: the receiver's record first.
struct FeedNode {
    vemo_feed_node node{};
    std::int32_t source = 0;
    std::int32_t state = 2;
    bool main = false;  // the requested feed; PAT and PMT nodes go with it
};

struct dvb_front_end {
    vemo_frontend_interface *iface = nullptr;
    std::int32_t source = 0;
    std::int32_t receiver_type = 0;
    mpeg2_tuning_context ctx;
    std::vector<dvb_scan_entry> plan; // entries not yet done, the current one first
    std::int32_t plan_count = 0;
    std::int32_t plan_done = 0;
    std::list<std::unique_ptr<SectionRequest>> pending;
    std::list<std::unique_ptr<SectionRequest>> active;
    std::vector<std::unique_ptr<FeedNode>> feeds;
    std::uint32_t tune_timer = 0;
    std::uint32_t section_timer = 0;
    bool monitor = false;

    bool has_open_feed() const;
};

struct dvb_task_state {
    mibu_task_t header{};  // first: the core hands the record to the state functions
    mibu_database *db = nullptr;
    std::list<dvb_front_end> front_ends;
    std::vector<std::int32_t> services_changed;
    std::vector<std::int32_t> events_changed;
    std::uint32_t tick_timer = 0;
    std::int32_t tick_interval = 10;
    std::int32_t provider = -1;
    std::int32_t reply_word = 3;
    std::int32_t frequency_offset = 0;
    std::int32_t tune_timeout = 3;
    std::int32_t section_timeout = 30;
    vemo_frontend_interface *iface = nullptr;
    SectionStore store;
};

// Adds the three states to a fresh record.
int add_states(dvb_task_state &task);
// Runs one message (taken) through the state it is in, as the core's task thread does, on the
// caller's thread: for driving the task without one (fuzzing). The record starts in IDLE.
void handle_message(dvb_task_state &task, mibu_msg_header_t *msg);
// Back to the values of a fresh task; cancels the tick.
void reset_task_state(dvb_task_state &task);

// Work on the task's section store for another thread, and its result.
using StoreWork = std::function<std::int32_t(SectionStore &)>;
// Runs `work` on the running task's thread and gives its result; `fallback` when no task
// answers in time (none runs, or the core stops first). Not for the task's own thread. `work`
// owns what it uses: a caller that stopped waiting leaves it to the task.
std::int32_t call_task_store(StoreWork work, std::int32_t fallback);

// The scan plan a scan configuration gives: the built-in plans for count 0 and for a single
// entry with frequency 0, the entries themselves otherwise.
std::vector<dvb_scan_entry> build_scan_plan(const vemo_scan_configuration &configuration);

} // namespace kiru
