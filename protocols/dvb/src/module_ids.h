// What this module keeps to itself: its provider, its two tables without operations, the
// time-outs its task sends itself and the calls its exported operations hand to the task.
#pragma once

#include <cstdint>

enum {
    KIRU_INTERFACE_PLAIN = 1,
    KIRU_INTERFACE_NAME = 11,
    KIRU_PROVIDER_TYPE_DVB = 3,
};

#define KIRU_PROVIDER_NAME "DVB"

enum {
    KIRU_MSG_TUNE_TIMEOUT = 5899,
    KIRU_MSG_SECTION_TIMEOUT = 5900,
    KIRU_MSG_TICK = 5901,
    // Posted to itself when a batch of sections opens: every section queued before it has been
    // stored when it arrives, so the batch commits.
    KIRU_MSG_COMMIT_BATCH = 5902,
    // The module's exported operations hand work on the section store to the task, which
    // answers the sender with the work's result.
    KIRU_MSG_STORE_CALL = 5903,
    KIRU_MSG_STORE_ANSWER = 5904,
    // The exported filter update, which the task does when it comes to it.
    KIRU_MSG_UPDATE_FILTERS = 5905,
};

// 5899, 5900: a front end's source id, -1 the first free.
struct kiru_msg_source {
    std::int32_t source;
};

// 5903: the call waiting for the task; 5904: its result.
struct kiru_msg_store_call {
    std::uint32_t sequence;
};
struct kiru_msg_store_answer {
    std::uint32_t sequence;
    std::int32_t result;
};

// 5905: the receiver by its source id, the PID and the flag of the update.
struct kiru_msg_update_filters {
    std::int32_t source;
    std::int32_t pid;
    std::int32_t flag;
};
