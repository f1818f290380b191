#include "internal/clock.h"

#include "vemo/mibu_os.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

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

// What settling knows of a thread that waited in the core while the clock stood still. The
// thread writes its own; `cv` and `wake` change under the registry's mutex.
struct Watcher {
    Watcher();
    ~Watcher();
    // The round it last looked in, twice, plus one while it sleeps; else the round it went on in.
    std::atomic<int64_t> state{-2};
    std::atomic<int64_t> wakes{0}; // how often it went on from a wait
    void *cv = nullptr;            // what it sleeps on, and how to wake it
    void (*wake)(void *) = nullptr;
};

struct Watchers {
    std::mutex mutex;
    std::vector<Watcher *> all;
    std::atomic<int64_t> rounds{0};
    std::atomic<int64_t> moved_in{0}; // the round of the clock's last move
};

// Never destroyed: threads may end after the program's statics.
Watchers &watchers() {
    static auto *w = new Watchers;
    return *w;
}

Watcher::Watcher() {
    std::lock_guard lock(watchers().mutex);
    watchers().all.push_back(this);
}

Watcher::~Watcher() {
    std::lock_guard lock(watchers().mutex);
    auto &all = watchers().all;
    all.erase(std::find(all.begin(), all.end(), this));
}

Watcher &watcher() {
    thread_local Watcher w;
    return w;
}

void moved() {
    auto &w = watchers();
    w.moved_in = ++w.rounds;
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

int64_t Waiting::round() { return watchers().rounds; }

void Waiting::sleeps(int64_t round) {
    if (!manual())
        return;
    Watcher &w = watcher();
    if (!watched_) {
        std::lock_guard lock(watchers().mutex);
        w.cv = cv_;
        w.wake = wake_;
        watched_ = true;
    }
    w.state = round * 2 + 1;
}

Waiting::~Waiting() {
    if (!watched_)
        return;
    Watcher &w = watcher();
    std::lock_guard lock(watchers().mutex);
    w.cv = nullptr;
    w.state = watchers().rounds * 2;
    ++w.wakes;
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
    moved();
}

void mibu_clock_advance(int64_t ms) {
    auto &s = state();
    if (!s.on || ms <= 0)
        return;
    // The tick first: a waiter that sees the new epoch must not see an old tick; the new round
    // last: a waiter that looks in it sees the new time.
    s.tick_ms += ms;
    s.epoch_ms += ms;
    moved();
}

int mibu_clock_settle(uint32_t waiters, uint32_t limit_ms) {
    if (!state().on)
        return MIBU_ERROR;
    const auto end = steady::now() + std::chrono::milliseconds(limit_ms);
    auto &all = watchers();
    const Watcher *self = &watcher(); // runs: it asks
    // Rounds of looking until one passes in which nobody went on.
    for (;;) {
        int64_t wakes_before = 0;
        {
            std::lock_guard lock(all.mutex);
            for (const Watcher *w : all.all)
                wakes_before += w == self ? 0 : w->wakes.load();
        }
        const int64_t round = ++all.rounds;
        for (;;) {
            bool looked = true;
            uint32_t sleeping = 0;
            int64_t wakes = 0;
            {
                std::lock_guard lock(all.mutex);
                for (const Watcher *w : all.all) {
                    if (w == self)
                        continue;
                    wakes += w->wakes;
                    const int64_t s = w->state;
                    if (s % 2 == 0) {
                        // Went on after the clock's last move: busy with what it found.
                        looked = looked && s / 2 < all.moved_in;
                    } else if (s / 2 >= round) {
                        ++sleeping;
                    } else {
                        looked = false;
                        if (w->cv) // a wake may come before the sleep: it is given again until seen
                            w->wake(w->cv);
                    }
                }
            }
            if (looked && wakes == wakes_before && sleeping >= waiters)
                return MIBU_OK;
            if (steady::now() >= end)
                return MIBU_WAIT_TIMEOUT;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (looked)
                break; // somebody went on, or too few sleep yet: another round
        }
    }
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
