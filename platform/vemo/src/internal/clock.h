// The core clock as seen from inside libvemo: every timed wait of the core goes through
// wait_for, so that a stopped (test) clock governs it as well as the real one.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vemo::clock {

int64_t tick_ms();
int64_t epoch_ms();
bool manual();

// Real time to wait in one slice: a stopped clock is polled, so that a wait notices
// mibu_clock_advance soon; the real clock is re-read now and then so that switching
// between the two never strands a waiter.
inline std::chrono::milliseconds slice(int64_t remaining_ms) {
    const int64_t cap = manual() ? 2 : 100;
    return std::chrono::milliseconds(std::max<int64_t>(1, std::min(remaining_ms, cap)));
}

// While the clock stands still, each wait of the core tells it in which round of looking it
// last looked at its condition and the time before it went to sleep, and when it went on:
// mibu_clock_settle tells a test when everything that waits has seen the present state and
// sleeps. A new round begins with every move of the clock and with every round of settling,
// which wakes the sleepers to look again.
class Waiting {
public:
    template <class Cv>
    explicit Waiting(Cv &cv) : cv_(&cv),
                               wake_([](void *c) { static_cast<Cv *>(c)->notify_all(); }) {}
    ~Waiting();
    Waiting(const Waiting &) = delete;
    Waiting &operator=(const Waiting &) = delete;

    // The round in force; read before looking at the condition and the time.
    static int64_t round();
    // Looked in `round` and found nothing to do: goes to sleep.
    void sleeps(int64_t round);

private:
    void *cv_;
    void (*wake_)(void *);
    bool watched_ = false;
};

// Waits on `cv` until `ready()` holds or `now()` (tick_ms or epoch_ms) reaches `deadline`.
// `now` is re-read after every slice, so a deadline read off the clock is never overshot when
// the clock moves before the wait begins, and a wall-clock jump is noticed. Returns the last
// value of ready().
template <class Lock, class Cv, class Now, class Pred>
bool wait_until(Cv &cv, Lock &lock, Now now, int64_t deadline, Pred ready) {
    Waiting waiting(cv);
    for (;;) {
        const int64_t round = Waiting::round();
        if (ready())
            return true;
        const int64_t remaining = deadline - now();
        if (remaining <= 0)
            return ready();
        waiting.sleeps(round);
        cv.wait_for(lock, slice(remaining));
    }
}

// Waits until `ready()` holds or `timeout_ms` of core time have passed; a negative time-out
// waits without limit.
template <class Lock, class Cv, class Pred>
bool wait_for(Cv &cv, Lock &lock, int64_t timeout_ms, Pred ready) {
    if (timeout_ms >= 0)
        return wait_until(cv, lock, tick_ms, tick_ms() + timeout_ms, ready);
    Waiting waiting(cv);
    for (;;) {
        const int64_t round = Waiting::round();
        if (ready())
            return true;
        waiting.sleeps(round);
        cv.wait(lock);
    }
}

} // namespace vemo::clock
