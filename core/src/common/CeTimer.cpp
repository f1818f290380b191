#include "morvane/CeTimer.h"

#include "vemo/mibu_os.h"

#include <algorithm>

namespace {

// Beyond this many seconds the wait in milliseconds no longer fits in 32 bits.
constexpr int64_t kLongestTimeout = 4294968;

} // namespace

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

bool CeTimer::addTimerListener(TimerListener *listener) {
    if (!listener)
        return false;
    lock_.acquire();
    listeners_.push_back(listener);
    lock_.release();
    return true;
}

int CeTimer::addTimeout(int64_t when, void *data) {
    lock_.acquire();
    const int64_t ahead = when - mibu_time_get_system_time();
    if (ahead <= 0 || ahead >= kLongestTimeout) {
        lock_.release();
        return 1;
    }
    const auto later = [](int64_t t, const TimerData &entry) { return t < entry.time; };
    pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), when, later), TimerData{when, data});
    lock_.release();
    wakeUp_.signal();
    return 0;
}

int CeTimer::addTimeout(int64_t when, TimerListener *listener, void *data) {
    addTimerListener(listener);
    return addTimeout(when, data);
}

void CeTimer::removeIf(bool (*match)(const TimerData &, int64_t, void *), int64_t when, void *data) {
    lock_.acquire();
    std::erase_if(pending_, [&](const TimerData &entry) { return match(entry, when, data); });
    lock_.release();
    wakeUp_.signal();
}

bool CeTimer::removeTimeout(void *data) {
    removeIf([](const TimerData &entry, int64_t, void *d) { return entry.data == d; }, 0, data);
    return true;
}

bool CeTimer::removeTimeout(int64_t when, void *data) {
    removeIf([](const TimerData &entry, int64_t w, void *d) { return entry.time == w && entry.data == d; }, when,
             data);
    return true;
}

bool CeTimer::clear() {
    removeIf([](const TimerData &, int64_t, void *) { return true; }, 0, nullptr);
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
    // A listener may register further listeners while this runs, so walk a copy.
    lock_.acquire();
    const std::vector<TimerListener *> listeners = listeners_;
    lock_.release();
    for (TimerListener *listener : listeners)
        listener->timerExpired(this, data);
}

void CeTimer::run(void *) {
    while (!stopFlag_) {
        lock_.acquire();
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
        const std::vector<TimerData> due(pending_.begin(), firstLater);
        pending_.erase(pending_.begin(), firstLater);
        lock_.release();

        for (const TimerData &entry : due)
            expired(entry.data);
    }
}
