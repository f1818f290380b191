// What the public API and the core's task 1 share.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "vemo/mibu_task.h"
#include "vemo/vemo_api.h"

namespace vemo::api {

// Contexts of feed requests until their answer comes.
class FeedRequests {
public:
    std::int32_t add(std::uintptr_t context);
    // The context of `request`, forgotten from then on; 0 when unknown.
    std::uintptr_t take(std::int32_t request);
    void clear();

private:
    std::mutex mutex_;
    std::int32_t next_ = 1;
    std::unordered_map<std::int32_t, std::uintptr_t> contexts_;
};

FeedRequests &feed_requests();

// Task 1: turns the modules' reports into client events and passes the answers that API
// calls wait for to the API mailbox. From its start it holds back the reports of new guide
// data (event 32) until the client allows updates; one that came meanwhile follows then.
int core_task_start();
void core_task_stop();

// To task 1: the client allows the guide's update reports.
constexpr std::int32_t kMsgAllowUpdates = 4096;

} // namespace vemo::api
