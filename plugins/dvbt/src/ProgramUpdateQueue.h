// Programme-update notifications, spaced out: each service's new programmes wait in the queue,
// and one record leaves per tick of the queue's timer, `interval` seconds after the one before.
// A service already waiting is not queued again. The timer's listener (the plug-in) is handed
// the queue as each tick's data and calls release(); the records go out on the timer's thread
// with no lock of the queue held.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/CeTimer.h"

class Program;
class Service;

namespace tessar {

// One queued programme-update notification.
struct UpdateData {
    Service *service;
    std::vector<Program *> programs;
};

class ProgramUpdateQueue {
public:
    using Send = std::function<void(Service *, std::vector<Program *> *)>;

    // `ticks` (not owned) is told of each tick and must outlive the queue.
    ProgramUpdateQueue(Send send, TimerListener *ticks);
    ~ProgramUpdateQueue();

    // False when the service waits already (its new list is dropped).
    bool push(Service *service, const std::vector<Program *> &programs, int intervalSeconds);
    // Drops every waiting record; once it returns, no record is being sent.
    void clear();
    // Ends the timer's thread and drops every record.
    void stop();
    size_t size();

    // Sends the oldest record, if any.
    void release();

private:
    Send send_;
    CeMutex lock_{"ProgramUpdateQueue::lock_", CE_LOCK_BROADCAST_QUEUE}; // guards the queue and the next time
    std::list<UpdateData> queue_;
    int64_t next_ = -1;
    // Held while a record is being sent.
    CeMutex sendLock_{"ProgramUpdateQueue::sendLock_", CE_LOCK_BROADCAST_QUEUE_SEND};
    CeTimer timer_;
};

} // namespace tessar
