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
    // Starts the timer's thread at once (if the core can create no thread, the error goes to its
    // debug log and no time-out ever fires).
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

    // Registers a listener (not owned) once: registering it again changes nothing. False for null.
    bool addTimerListener(TimerListener *listener);
    // Once it returns, the timer calls the listener no more. When the listener's callback runs on
    // another thread, this waits until it ended, so the caller must not hold a lock that the
    // callback takes; from inside a callback it returns at once. False when not registered.
    bool removeTimerListener(TimerListener *listener);
    // 0 when added; 1 when nothing was added: `when` is not after the current second, or it is
    // 4294968 s or more ahead (its wait would not fit in 32 bits of milliseconds).
    int addTimeout(int64_t when, void *data);
    // Registers `listener` (as addTimerListener), then adds the time-out; same result.
    int addTimeout(int64_t when, TimerListener *listener, void *data);
    // The removals drop every matching time-out, also one that fell due and whose listeners are
    // being called: once they return, no listener is called for it. They wait like
    // removeTimerListener for a callback of it running on another thread. Always true.
    bool removeTimeout(void *data);
    bool removeTimeout(int64_t when, void *data);
    bool clear();
    // Calls timerExpired(this, data) on every listener in registration order, on the calling
    // thread.
    void expired(void *data);

protected:
    struct DeferredStart {};
    static constexpr DeferredStart deferredStart{};
    // Builds the timer without starting its thread.
    explicit CeTimer(DeferredStart);
    // True once stop() was called; a replacement loop ends when it sees it.
    bool stopRequested() const;

private:
    struct Expiry;
    using Match = bool (*)(const TimerData &entry, int64_t when, void *data);

    void removeIf(Match match, int64_t when, void *data);
    void callListeners(Expiry &expiry);
    // With lock_ held once: waits until no call matching `busy` runs on another thread.
    template <typename Busy> void awaitCalls(Busy busy);

    std::vector<TimerData> pending_; // ascending by time
    std::vector<TimerData> due_;     // taken from pending_ by the loop, not yet fired
    std::vector<TimerListener *> listeners_;
    std::vector<Expiry *> expiries_;  // expiries whose listeners are being called
    std::vector<CeCondition *> waiters_; // removals waiting for a call to end
    CeCondition wakeUp_;
    CeMutex lock_{"CeTimer::lock_", CE_LOCK_TIMER}; // guards every list above
    std::atomic<bool> stopFlag_{false};
};
