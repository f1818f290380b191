// The recorder task (id 17): the timers of the active provider, their time-outs, the
// recordings they make and the client events that report them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "file_sink.h"
#include "sorvel/vemo_recorder.h"
#include "vemo/mibu_db.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/receiver.h"

namespace sorvel {

struct TimerRecord {
    uint32_t handle = 0;
    int32_t alarm = 0;
    int64_t start = 0; // 0: at once
    int64_t end = 0;   // 0: open-ended
    std::string name;
    std::string file_name;
    std::string service_name;
    int32_t service_id = 0;
    std::vector<vemo_esg_object> feeds;
    uint32_t activating_timeout = 0;
    uint32_t active_timeout = 0;
    bool is_timer = true;
    bool active = false;
    bool paused = false;
    bool timeshift = false;
    bool recorded = false; // it has recorded: removed, it stays a recording
    // Guarded by its own lock against the push callback, which runs on the receiver's thread.
    DeliveryQueue delivery;
    FileSink sink;
};

struct RecorderTask {
    mibu_task_t core{}; // first: the core sees the task record
    mibu_database *db = nullptr;
    std::vector<std::unique_ptr<TimerRecord>> timers;
    vemo_push_source_interface *push = nullptr;
    vemo_provider provider{};
    bool has_provider = false;
    bool feeds_callback = false;
    // Front ends present, for the conflict rules: changed by the callbacks of client events 1
    // and 2 on the core's event thread while the task reads it.
    std::atomic<int32_t> frontends{0};
};

// Creates the task and its database in the core's data folder; null on failure.
RecorderTask *mibu_recorder_create();
// Stops the task's thread (after its close request, or without one) and frees it.
void mibu_recorder_close(RecorderTask *task);

// The recorder's attribute reads, as the core calls them.
const vemo_recorder_operations *recorder_operations();

} // namespace sorvel
