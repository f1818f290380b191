// Programme-update notifications, spaced out: each service's new programmes wait in the queue,
// and one record leaves per tick of the queue's timer, `interval` seconds after the one before.
// A service already waiting is not queued again. Listeners are called on the timer's thread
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

class ProgramUpdateQueue : public TimerListener {
public:
    using Send = std::function<void(Service *, std::vector<Program *> *)>;

    explicit ProgramUpdateQueue(Send send);
    ~ProgramUpdateQueue() override;

    // False when the service waits already (its new list is dropped).
    bool push(Service *service, const std::vector<Program *> &programs, int intervalSeconds);
    // Drops every waiting record; once it returns, no record is being sent.
    void clear();
    // Ends the timer's thread and drops every record.
    void stop();
    size_t size();

    void timerExpired(CeTimer *timer, void *data) override;

private:
    struct Record {
        Service *service;
        std::vector<Program *> programs;
    };

    Send send_;
    CeMutex lock_{"ProgramUpdateQueue::lock_", CE_LOCK_BROADCAST_QUEUE}; // guards the queue and the next time
    std::list<Record> queue_;
    int64_t next_ = -1;
    // Held while a record is being sent.
    CeMutex sendLock_{"ProgramUpdateQueue::sendLock_", CE_LOCK_BROADCAST_QUEUE_SEND};
    CeTimer timer_;
};

} // namespace tessar
