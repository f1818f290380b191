#include "internal/clock.h"

#include "vemo/mibu_os.h"

#include <atomic>
#include <condition_variable>
#include <ctime>

namespace {

using steady = std::chrono::steady_clock;
using system = std::chrono::system_clock;

// A stopped clock keeps its own epoch and tick; both move together on advance. The tick
// never goes back: time moved forward by a test stays added once the real clock resumes.
struct ManualState {
    std::atomic<bool> on{false};
    std::atomic<int64_t> epoch_ms{0};
    std::atomic<int64_t> tick_ms{0};
    std::atomic<int64_t> tick_offset_ms{0};
};

ManualState &state() {
    static ManualState s;
    return s;
}

int64_t real_tick() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(steady::now().time_since_epoch()).count() +
           state().tick_offset_ms.load();
}

int64_t real_epoch() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(system::now().time_since_epoch()).count();
}

} // namespace

namespace vemo::clock {

int64_t tick_ms() {
    return state().on ? state().tick_ms.load() : real_tick();
}

int64_t epoch_ms() {
    return state().on ? state().epoch_ms.load() : real_epoch();
}

bool manual() {
    return state().on;
}

} // namespace vemo::clock

extern "C" {

int64_t mibu_time_get_system_time(void) {
    const int64_t ms = vemo::clock::epoch_ms();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t mibu_time_get_system_time_ms(void) {
    return vemo::clock::epoch_ms();
}

uint64_t mibu_time_get_tick(void) {
    return static_cast<uint64_t>(vemo::clock::tick_ms());
}

void mibu_time_sleep(uint32_t ms) {
    std::mutex m;
    std::condition_variable cv;
    std::unique_lock lock(m);
    vemo::clock::wait_for(cv, lock, ms, [] { return false; });
}

int mibu_localtime_s(int64_t seconds, struct tm *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    const time_t t = static_cast<time_t>(seconds);
    return localtime_r(&t, out) ? MIBU_OK : MIBU_ERROR;
}

int64_t mibu_mktime(struct tm *local) {
    if (!local)
        return -1;
    return static_cast<int64_t>(mktime(local));
}

void mibu_clock_set_manual(int64_t epoch_ms) {
    auto &s = state();
    s.epoch_ms = epoch_ms ? epoch_ms : real_epoch();
    s.tick_ms = s.on ? s.tick_ms.load() : real_tick();
    s.on = true;
}

void mibu_clock_advance(int64_t ms) {
    auto &s = state();
    if (!s.on || ms <= 0)
        return;
    // The tick first: a waiter that sees the new epoch must not see an old tick.
    s.tick_ms += ms;
    s.epoch_ms += ms;
}

void mibu_clock_set_real(void) {
    auto &s = state();
    if (!s.on)
        return;
    const int64_t ahead = s.tick_ms - real_tick();
    if (ahead > 0)
        s.tick_offset_ms += ahead;
    s.on = false;
}

int mibu_clock_is_manual(void) {
    return state().on ? 1 : 0;
}

} // extern "C"
