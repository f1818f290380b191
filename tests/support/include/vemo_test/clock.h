// Control of the core clock in tests: while a ManualClock lives the clock stands still and
// moves only through advance(), so no test sleeps through a long rule.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "vemo/mibu_os.h"

namespace vemo_test {

class ManualClock {
public:
    // 2026-01-01 00:00:00 UTC unless told otherwise.
    explicit ManualClock(int64_t epoch_seconds = 1767225600) { mibu_clock_set_manual(epoch_seconds * 1000); }
    ~ManualClock() { mibu_clock_set_real(); }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    void advance(std::chrono::milliseconds ms) { mibu_clock_advance(ms.count()); }
    int64_t now_seconds() const { return mibu_time_get_system_time(); }

    // Waits until the core is still (mibu_clock_settle): every thread waiting in the core has
    // seen the present state and time and sleeps, at least `waiters` of them. What has not
    // happened by then does not happen before the clock moves or the test does something. In
    // place of a pause that shows that nothing happens.
    bool settle(uint32_t waiters = 0, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        return mibu_clock_settle(waiters, static_cast<uint32_t>(limit.count())) == MIBU_OK;
    }

    // Waits in real time, at most `limit`, for `condition` while the clock moves on in `step`s,
    // for work whose short waits (replies, retries, pacing) run on the core clock. Each step
    // comes once the core is still (or after a second of real time at most, for work that never
    // rests), so that a time-out does not run out on work a loaded machine has not done yet.
    // True when the condition held. The default limit is for faults only, as eventually()'s.
    bool creep(const std::function<bool()> &condition,
               std::chrono::milliseconds limit = std::chrono::milliseconds(60000),
               std::chrono::milliseconds step = std::chrono::milliseconds(10));
};

// Waits in real time, at most `limit`, for `condition` to hold: for work that other threads
// finish after the clock was moved. True when it held. The default limit is for faults only: two
// busy cores under a sanitizer take many times as long as an idle machine.
inline bool eventually(const std::function<bool()> &condition,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline bool ManualClock::creep(const std::function<bool()> &condition, std::chrono::milliseconds limit,
                               std::chrono::milliseconds step) {
    const auto end = std::chrono::steady_clock::now() + limit;
    return eventually(
        [&] {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            settle(0, std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(1000)));
            advance(step);
            return condition();
        },
        limit);
}

} // namespace vemo_test
