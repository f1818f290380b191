#include "ProgramUpdateQueue.h"

#include <algorithm>
#include <mutex>

#include "vemo/mibu_os.h"

namespace tessar {

ProgramUpdateQueue::ProgramUpdateQueue(Send send, TimerListener *ticks) : send_(std::move(send)) {
    timer_.addTimerListener(ticks);
}

ProgramUpdateQueue::~ProgramUpdateQueue() { stop(); }

bool ProgramUpdateQueue::push(Service *service, const std::vector<Program *> &programs, int intervalSeconds) {
    std::lock_guard guard(lock_);
    if (std::any_of(queue_.begin(), queue_.end(), [&](const UpdateData &r) { return r.service == service; }))
        return false;
    // After a quiet spell the next tick would lie in the past, where the timer refuses it.
    const int64_t now = mibu_time_get_system_time();
    next_ = std::max(next_, now) + std::max(intervalSeconds, 1);
    queue_.push_back({service, programs});
    timer_.addTimeout(next_, this);
    return true;
}

void ProgramUpdateQueue::release() {
    std::lock_guard sending(sendLock_);
    UpdateData record;
    {
        std::lock_guard guard(lock_);
        if (queue_.empty())
            return;
        record = std::move(queue_.front());
        queue_.pop_front();
    }
    // Listeners take locks of their own (the recorder's list among them): none of the queue's
    // is held while they run.
    send_(record.service, &record.programs);
}

void ProgramUpdateQueue::clear() {
    {
        std::lock_guard guard(lock_);
        queue_.clear();
    }
    timer_.clear();
    std::lock_guard sending(sendLock_);
}

void ProgramUpdateQueue::stop() {
    timer_.stop();
    std::lock_guard guard(lock_);
    queue_.clear();
}

size_t ProgramUpdateQueue::size() {
    std::lock_guard guard(lock_);
    return queue_.size();
}

} // namespace tessar
