#include "morvane/CeTimer.h"

#include "vemo/mibu_os.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace {

// Beyond this many seconds the wait in milliseconds no longer fits in 32 bits.
constexpr int64_t kLongestTimeout = 4294968;

bool sameData(const TimerData &entry, int64_t, void *data) {
    return entry.data == data;
}

bool sameTimeAndData(const TimerData &entry, int64_t when, void *data) {
    return entry.time == when && entry.data == data;
}

bool any(const TimerData &, int64_t, void *) {
    return true;
}

// The pending list's order: earlier times first.
bool timeoutSorter(const TimerData &a, const TimerData &b) { return a.time < b.time; }

} // namespace

// One expiry whose listeners are being called, on the stack of the calling thread.
struct CeTimer::Expiry {
    std::thread::id thread;
    TimerData entry;
    bool timed;                         // a time-out of the list, not a direct expired() call
    bool cancelled = false;             // removed: call no further listener
    TimerListener *calling = nullptr;   // the listener being called now
};

TimerListener::~TimerListener() = default;

void TimerListener::timerExpired(CeTimer *, void *) {}

CeTimer::CeTimer() {
    // Qualified call: no virtual dispatch while derived constructors may still be running.
    startBody([](CeThread *self, void *argument) { static_cast<CeTimer *>(self)->CeTimer::run(argument); }, false);
}

CeTimer::CeTimer(DeferredStart) {}

CeTimer::~CeTimer() {
    CeTimer::stop();
}

bool CeTimer::stopRequested() const {
    return stopFlag_;
}

template <typename Busy> void CeTimer::awaitCalls(Busy busy) {
    const std::thread::id self = std::this_thread::get_id();
    const auto running = [&] {
        return std::any_of(expiries_.begin(), expiries_.end(), [&](const Expiry *expiry) {
            return expiry->thread != self && expiry->calling && busy(*expiry);
        });
    };
    std::optional<CeCondition> ended;
    while (running()) {
        if (!ended)
            ended.emplace();
        waiters_.push_back(&*ended);
        lock_.release();
        ended->wait(0); // a signal given before this wait is kept
        lock_.acquire();
        std::erase(waiters_, &*ended);
    }
}

bool CeTimer::addTimerListener(TimerListener *listener) {
    if (!listener)
        return false;
    lock_.acquire();
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
    lock_.release();
    return true;
}

bool CeTimer::removeTimerListener(TimerListener *listener) {
    lock_.acquire();
    const bool found = std::erase(listeners_, listener) > 0;
    awaitCalls([listener](const Expiry &expiry) { return expiry.calling == listener; });
    lock_.release();
    return found;
}

int CeTimer::addTimeout(int64_t when, void *data) {
    lock_.acquire();
    const int64_t ahead = when - mibu_time_get_system_time();
    if (ahead <= 0 || ahead >= kLongestTimeout) {
        lock_.release();
        return 1;
    }
    const TimerData entry{when, data};
    pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), entry, timeoutSorter), entry);
    lock_.release();
    wakeUp_.signal();
    return 0;
}

int CeTimer::addTimeout(int64_t when, TimerListener *listener, void *data) {
    addTimerListener(listener);
    return addTimeout(when, data);
}

void CeTimer::removeIf(Match match, int64_t when, void *data) {
    const auto matches = [&](const TimerData &entry) { return match(entry, when, data); };
    const auto firing = [&](const Expiry &expiry) { return expiry.timed && matches(expiry.entry); };
    lock_.acquire();
    std::erase_if(pending_, matches);
    std::erase_if(due_, matches);
    for (Expiry *expiry : expiries_)
        if (firing(*expiry))
            expiry->cancelled = true;
    awaitCalls(firing);
    lock_.release();
    wakeUp_.signal();
}

bool CeTimer::removeTimeout(void *data) {
    removeIf(sameData, 0, data);
    return true;
}

bool CeTimer::removeTimeout(int64_t when, void *data) {
    removeIf(sameTimeAndData, when, data);
    return true;
}

bool CeTimer::clear() {
    removeIf(any, 0, nullptr);
    return true;
}

bool CeTimer::stop() {
    stopFlag_ = true;
    wakeUp_.signal();
    join();
    clear();
    return true;
}

void CeTimer::expired(void *data) {
    Expiry expiry{std::this_thread::get_id(), TimerData{0, data}, false};
    lock_.acquire();
    expiries_.push_back(&expiry);
    lock_.release();
    callListeners(expiry);
}

// The expiry is listed in expiries_ already. Each listener is checked just before its call, so
// that a removal made meanwhile (also by an earlier listener) holds.
void CeTimer::callListeners(Expiry &expiry) {
    lock_.acquire();
    const std::vector<TimerListener *> listeners = listeners_; // a listener may register others
    lock_.release();
    for (TimerListener *listener : listeners) {
        lock_.acquire();
        const bool call = !expiry.cancelled &&
                          std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
        if (call)
            expiry.calling = listener;
        lock_.release();
        if (!call)
            continue;
        listener->timerExpired(this, expiry.entry.data);
        lock_.acquire();
        expiry.calling = nullptr;
        for (CeCondition *waiter : waiters_)
            waiter->signal();
        lock_.release();
    }
    lock_.acquire();
    std::erase(expiries_, &expiry);
    lock_.release();
}

void CeTimer::run(void *) {
    const std::thread::id self = std::this_thread::get_id();
    while (!stopFlag_) {
        lock_.acquire();
        if (!due_.empty()) {
            // Taken from due_ and listed under one hold of the lock, so a removal sees it in one
            // place or the other.
            Expiry expiry{self, due_.front(), true};
            due_.erase(due_.begin());
            expiries_.push_back(&expiry);
            lock_.release();
            callListeners(expiry);
            continue;
        }
        if (pending_.empty()) {
            lock_.release();
            wakeUp_.wait(0); // a new time-out and stop() both signal; a signal is never lost
            continue;
        }
        const int64_t firstDue = pending_.front().time;
        lock_.release();

        if (!wakeUp_.waitUntil(firstDue * 1000))
            continue; // the list changed, or stop() was called
        if (stopFlag_)
            return;

        lock_.acquire();
        const int64_t now = mibu_time_get_system_time();
        const auto firstLater =
            std::find_if(pending_.begin(), pending_.end(), [now](const TimerData &entry) { return entry.time > now; });
        due_.assign(pending_.begin(), firstLater);
        pending_.erase(pending_.begin(), firstLater);
        lock_.release();
    }
}
