// One-shot timer service with a thread of its own. Time-outs are absolute times in whole
// seconds of the core clock (mibu_time_get_system_time); every registered listener receives
// every expiry, on the timer's thread, and tells its own time-outs apart by the data pointer.
#pragma once

#include "morvane/CeCondition.h"
#include "morvane/CeMutex.h"
#include "morvane/CeThread.h"
#include "vemo/vemo_export.h"

#include <atomic>
#include <cstdint>
#include <vector>

class CeTimer;

class VEMO_EXPORT TimerListener {
public:
    virtual ~TimerListener();
    // Called on the timer's thread without the timer's lock held: it may add or remove
    // time-outs of the same timer, but must not stop or destroy it.
    virtual void timerExpired(CeTimer *timer, void *data);
};

struct TimerData {
    int64_t time; // seconds since 1970
    void *data;
};

class VEMO_EXPORT CeTimer : public CeThread {
public:
    // Starts the timer's thread at once.
    CeTimer();
    // Stops the thread and drops pending time-outs; never call it from a listener. A subclass
    // whose parts the thread uses (its own loop, or itself as a listener) calls stop() first in
    // its own destructor.
    ~CeTimer() override;

    // The timer loop. A subclass that replaces it must construct the base with
    // CeTimer(deferredStart) and call start() as the last step of its own constructor; the
    // thread started by CeTimer() always runs this loop.
    void run(void *argument) override;
    // Ends the thread (joining it) and drops every pending time-out; once it returns no listener
    // is called any more. Never call it from a listener.
    bool stop() override;

    // A null listener is refused (false).
    bool addTimerListener(TimerListener *listener);
    // 0 when added; 1 when nothing was added: `when` is not after the current second, or it is
    // 4294968 s or more ahead (its wait would not fit in 32 bits of milliseconds).
    int addTimeout(int64_t when, void *data);
    // Registers `listener` (again, on every call), then adds the time-out; same result.
    int addTimeout(int64_t when, TimerListener *listener, void *data);
    bool removeTimeout(void *data);
    bool removeTimeout(int64_t when, void *data);
    bool clear();
    // Calls timerExpired(this, data) on every listener in registration order.
    void expired(void *data);

protected:
    struct DeferredStart {};
    static constexpr DeferredStart deferredStart{};
    // Builds the timer without starting its thread.
    explicit CeTimer(DeferredStart);
    // True once stop() was called; a replacement loop ends when it sees it.
    bool stopRequested() const;

private:
    void removeIf(bool (*match)(const TimerData &entry, int64_t when, void *data), int64_t when, void *data);

    std::vector<TimerData> pending_; // ascending by time
    std::vector<TimerListener *> listeners_;
    CeCondition wakeUp_;
    CeMutex lock_; // guards pending_ and listeners_
    std::atomic<bool> stopFlag_{false};
};
