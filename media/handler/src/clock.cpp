// The media clock.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "internal.h"
#include "paltic/mhclock.h"
#include "vemo/mibu_lock_rank.h"

using paltic::Locked;

struct mibu_mh_clock_state {
    mibu_mutex_t mutex{};
    // Under the mutex.
    double time = 0; // seconds, as of `tick`
    uint64_t tick = 0;
    double last_hint[MH_CLOCK_HINT_TYPES];
    struct Listener {
        mibu_mh_clock_listener_fn function;
        void *context;
    };
    std::vector<Listener> listeners;
};

namespace {

using State = mibu_mh_clock_state;

constexpr double kNoHint = -999.0;
// How far a hint of each type may be off before it sets the clock; negative: never.
constexpr double kThreshold[MH_CLOCK_HINT_TYPES] = {5.0, 20.0, 3.0, -1.0, 0.0};

State *state_of(mibu_mh_clock *clock) { return clock ? clock->state : nullptr; }

// The clock's time now; it becomes the time as of the current tick.
double advance(State &s) {
    const uint64_t now = mibu_time_get_tick();
    s.time += static_cast<double>(now - s.tick) / 1000.0;
    s.tick = now;
    return s.time;
}

// Sets the clock and tells the listeners; the caller holds the mutex.
void _clock_move_clock(State &s, int32_t type, double time) {
    const double previous = s.time;
    s.time = time;
    for (const State::Listener &l : s.listeners)
        l.function(l.context, time, previous - time, type);
}

int register_listener(mibu_mh_clock *clock, mibu_mh_clock_listener_fn listener, void *context) {
    State *s = state_of(clock);
    if (!s || !listener)
        return MIBU_BAD_ARGUMENT;
    Locked lock(s->mutex);
    for (const State::Listener &l : s->listeners)
        if (l.function == listener && l.context == context)
            return MIBU_ERROR;
    s->listeners.push_back({listener, context});
    return MIBU_OK;
}

int delete_listener(mibu_mh_clock *clock, mibu_mh_clock_listener_fn listener, void *context) {
    State *s = state_of(clock);
    if (!s)
        return MIBU_BAD_ARGUMENT;
    Locked lock(s->mutex);
    const auto it = std::find_if(s->listeners.begin(), s->listeners.end(), [&](const State::Listener &l) {
        return l.function == listener && l.context == context;
    });
    if (it == s->listeners.end())
        return MIBU_NOT_FOUND;
    s->listeners.erase(it);
    return MIBU_OK;
}

int hint(mibu_mh_clock *clock, double time, int32_t type) {
    State *s = state_of(clock);
    if (!s || type < 1 || type > MH_CLOCK_HINT_TYPES)
        return MIBU_BAD_ARGUMENT;
    Locked lock(s->mutex);
    const double now = advance(*s);
    s->last_hint[type - 1] = time;
    const double threshold = kThreshold[type - 1];
    if (threshold >= 0 && (type == MH_CLOCK_HINT_TYPES || std::fabs(time - now) > threshold))
        _clock_move_clock(*s, type, time);
    return MIBU_OK;
}

double get_last_time(mibu_mh_clock *clock, int32_t type) {
    State *s = state_of(clock);
    if (!s || type < 1 || type > MH_CLOCK_HINT_TYPES)
        return -1;
    Locked lock(s->mutex);
    return s->last_hint[type - 1];
}

double get_time(mibu_mh_clock *clock) {
    State *s = state_of(clock);
    if (!s)
        return -1;
    Locked lock(s->mutex);
    return advance(*s);
}

const mibu_mh_clock_ops kOps = {
    .register_listener = register_listener,
    .delete_listener = delete_listener,
    .hint = hint,
    .get_last_time = get_last_time,
    .get_time = get_time,
};

} // namespace

extern "C" {

int mibu_mh_create_clock(mibu_mh_clock **out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto *clock = new (std::nothrow) mibu_mh_clock{};
    auto *s = new (std::nothrow) State;
    if (!clock || !s || mibu_mutex_init_ranked(&s->mutex, "paltic media clock", MIBU_LOCK_RANK_MH_CLOCK) != 0) {
        delete s;
        delete clock;
        return MIBU_ERROR;
    }
    s->tick = mibu_time_get_tick();
    s->time = static_cast<double>(s->tick) / 1000.0;
    std::fill(std::begin(s->last_hint), std::end(s->last_hint), kNoHint);
    clock->ops = &kOps;
    clock->state = s;
    *out = clock;
    return MIBU_OK;
}

int mibu_mh_delete_clock(mibu_mh_clock *clock) {
    if (!clock || !clock->state)
        return MIBU_ERROR;
    mibu_mutex_destroy(&clock->state->mutex);
    delete clock->state;
    delete clock;
    return MIBU_OK;
}

} // extern "C"
