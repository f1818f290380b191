// Time-outs: one core thread posts each requested message when the core clock reaches its time.
#include <limits>
#include <map>
#include <thread>
#include <utility>

#include "internal/clock.h"
#include "manager/core.h"
#include "vemo/mibu_os.h"

namespace vemo::core {
namespace {

struct Pending {
    int32_t task_id;
    mibu_msg_header_t *msg;
};

struct Timers {
    std::mutex mutex;
    std::condition_variable cv;
    // By due time (epoch ms), then by id: time-outs of the same moment fire in request order.
    std::map<std::pair<int64_t, uint32_t>, Pending> pending;
    uint32_t last_id = 0;
    CoreWorker worker;
};

// Never destroyed, like the task registry: its thread may still run when exit() begins.
Timers &timers() {
    static auto *t = new Timers;
    return *t;
}

void run() {
    auto &t = timers();
    std::unique_lock lock(t.mutex);
    while (!t.worker.stop) {
        if (t.pending.empty()) {
            clock::wait_for(t.cv, lock, -1, [&] { return t.worker.stop || !t.pending.empty(); });
            continue;
        }
        auto first = t.pending.begin();
        if (first->first.first > clock::epoch_ms()) {
            const auto key = first->first;
            clock::wait_until(t.cv, lock, clock::epoch_ms, key.first,
                              [&] { return t.worker.stop || t.pending.empty() || t.pending.begin()->first < key; });
            continue;
        }
        const Pending due = first->second;
        t.pending.erase(first);
        lock.unlock();
        mibu_msg_post_with_task_id(due.task_id, due.msg, due.task_id);
        lock.lock();
    }
}

int64_t to_ms(int64_t seconds) {
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 1000;
    return seconds > limit ? std::numeric_limits<int64_t>::max() : seconds < -limit ? -limit * 1000 : seconds * 1000;
}

} // namespace

void timers_start() {
    auto &t = timers();
    t.worker.start(t.mutex, run);
}

void timers_stop() {
    auto &t = timers();
    if (!t.worker.stop_and_join(t.mutex, t.cv))
        return;
    std::lock_guard lock(t.mutex);
    for (auto &[key, p] : t.pending)
        mibu_mem_free(p.msg);
    t.pending.clear();
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

int mibu_timeout_req(mibu_task_t *task, int64_t at_seconds, mibu_msg_header_t *msg, uint32_t *out_id) {
    if (!msg)
        return MIBU_BAD_ARGUMENT;
    if (!task || !out_id) {
        mibu_mem_free(msg);
        return MIBU_BAD_ARGUMENT;
    }
    auto &t = timers();
    {
        std::lock_guard lock(t.mutex);
        if (!t.worker.running()) {
            mibu_mem_free(msg);
            return MIBU_ERROR;
        }
        if (++t.last_id == 0)
            ++t.last_id;
        t.pending.emplace(std::make_pair(to_ms(at_seconds), t.last_id), Pending{task->task_id, msg});
        *out_id = t.last_id;
    }
    t.cv.notify_all();
    return MIBU_OK;
}

int mibu_timeout_cancel(mibu_task_t *task, uint32_t id) {
    if (!task)
        return MIBU_BAD_ARGUMENT;
    auto &t = timers();
    mibu_msg_header_t *msg = nullptr;
    {
        std::lock_guard lock(t.mutex);
        for (auto it = t.pending.begin(); it != t.pending.end(); ++it) {
            if (it->first.second == id && it->second.task_id == task->task_id) {
                msg = it->second.msg;
                t.pending.erase(it);
                break;
            }
        }
    }
    if (!msg)
        return MIBU_ERROR;
    mibu_mem_free(msg);
    return MIBU_OK;
}

} // extern "C"
