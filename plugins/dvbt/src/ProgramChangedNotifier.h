// Follows the programme running on each service and tells the plug-in's listeners when it
// started, when it ended, and which one runs once the service's guide was read. Every report is
// made on the notifier's timer thread, with no lock of the notifier held.
#pragma once

#include <cstdint>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/CeTimer.h"

class BroadcastPlugin;

namespace tessar {

class ProgramImpl;
class ServiceImpl;

class ProgramChangedNotifier : public TimerListener {
public:
    ~ProgramChangedNotifier() override;

    // Watches the service afresh: its current programme is reported within a second and its end
    // awaited; without one, the start of the next is awaited. Nothing while the service's
    // plug-in is not ready.
    void update(ServiceImpl *service);
    // Stops watching the service.
    void removeTimer(ServiceImpl *service);
    // Stops watching every service; once it returns, no report is being made.
    void clear();
    // Ends the timer's thread and watches nothing.
    void stop();

    void timerExpired(CeTimer *timer, void *data) override;

private:
    enum Phase { reportCurrent = 1, awaitEnd = 111, awaitStart = 999 };
    struct ProgramChangedInfo {
        ServiceImpl *service;
        ProgramImpl *program;
        Phase phase;
        uintptr_t key; // of its one pending time-out; older ones are ignored
    };
    struct Report {
        Phase phase; // reportCurrent, or what was awaited
        ServiceImpl *service;
        ProgramImpl *program;
    };

    // With lock_ held: moves the watch on through everything due by `now`, then arms it for its
    // next moment (none when its service has no further programme).
    void advance(ProgramChangedInfo &watch, int64_t now, std::vector<Report> &reports);
    void arm(ProgramChangedInfo &watch, int64_t when);

    // Guards the watches and the key count.
    CeMutex lock_{"ProgramChangedNotifier::lock_", CE_LOCK_BROADCAST_NOTIFIER};
    std::vector<ProgramChangedInfo> watches_;
    uintptr_t lastKey_ = 0;
    // Held while reports are made.
    CeMutex sendLock_{"ProgramChangedNotifier::sendLock_", CE_LOCK_BROADCAST_NOTIFIER_SEND};
    CeTimer timer_;
};

} // namespace tessar
