#include "internal/clock.h"

#include "vemo/mibu_os.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

struct Mutex {
    std::recursive_mutex m;
    const char *name;
    int rank;
};

#ifdef VEMO_LOCK_ORDER_CHECK
// The ranked mutexes this thread holds, in the order it took them, each with how often.
struct Held {
    const Mutex *mutex;
    unsigned depth;
};
constexpr size_t kMaxHeld = 32;
struct HeldMutexes {
    size_t count;
    Held entries[kMaxHeld];
};
thread_local HeldMutexes t_held;

// Checked before the mutex is taken, so that a wrong order is caught even when no other thread
// holds the mutex at the time. One pass suffices: every entry ranks above those before it, so
// a mutex held again is met before any entry that outranks it.
void note_lock(const Mutex &m) {
    if (m.rank == MIBU_LOCK_RANK_NONE)
        return;
    HeldMutexes &held = t_held;
    for (size_t i = 0; i < held.count; ++i) {
        Held &entry = held.entries[i];
        if (entry.mutex == &m) {
            ++entry.depth;
            return;
        }
        if (entry.mutex->rank >= m.rank) {
            std::fprintf(stderr, "lock order: \"%s\" (rank %d) taken while holding \"%s\" (rank %d)\n", m.name, m.rank,
                         entry.mutex->name, entry.mutex->rank);
            std::abort();
        }
    }
    if (held.count == kMaxHeld) {
        std::fprintf(stderr, "lock order: more than %zu ranked mutexes held at once\n", kMaxHeld);
        std::abort();
    }
    held.entries[held.count++] = {&m, 1};
}

// Mutexes may be released in any order.
void note_unlock(const Mutex &m) {
    if (m.rank == MIBU_LOCK_RANK_NONE)
        return;
    HeldMutexes &held = t_held;
    for (size_t i = held.count; i-- > 0;) {
        if (held.entries[i].mutex != &m)
            continue;
        if (--held.entries[i].depth == 0) {
            for (size_t j = i + 1; j < held.count; ++j)
                held.entries[j - 1] = held.entries[j];
            --held.count;
        }
        return;
    }
}
#else
void note_lock(const Mutex &) {}
void note_unlock(const Mutex &) {}
#endif

struct Event {
    std::mutex m;
    std::condition_variable cv;
    bool signalled = false;
};

// Runs `wait` (which returns whether the event was signalled) under the event's lock and
// takes the signal it found.
template <class Wait>
int wait_event(mibu_cond_t *cond, Wait wait) {
    if (!cond || !cond->impl)
        return MIBU_BAD_ARGUMENT;
    auto *e = static_cast<Event *>(cond->impl);
    std::unique_lock lock(e->m);
    if (!wait(*e, lock))
        return MIBU_WAIT_TIMEOUT;
    e->signalled = false;
    return MIBU_OK;
}

} // namespace

extern "C" {

void *mibu_mem_calloc(size_t size) {
    return std::calloc(1, size ? size : 1);
}

void *mibu_mem_realloc(void *block, size_t size) {
    return std::realloc(block, size ? size : 1);
}

void mibu_mem_free(void *block) {
    std::free(block);
}

int mibu_mutex_init(mibu_mutex_t *mutex) { return mibu_mutex_init_ranked(mutex, "unnamed", MIBU_LOCK_RANK_NONE); }

int mibu_mutex_init_ranked(mibu_mutex_t *mutex, const char *name, int rank) {
    if (!mutex || !name || rank < 0)
        return MIBU_BAD_ARGUMENT;
    mutex->impl = new (std::nothrow) Mutex{{}, name, rank};
    return mutex->impl ? MIBU_OK : MIBU_NO_MEMORY;
}

int mibu_mutex_lock(mibu_mutex_t *mutex) {
    if (!mutex || !mutex->impl)
        return MIBU_BAD_ARGUMENT;
    auto *m = static_cast<Mutex *>(mutex->impl);
    note_lock(*m);
    m->m.lock();
    return MIBU_OK;
}

int mibu_mutex_unlock(mibu_mutex_t *mutex) {
    if (!mutex || !mutex->impl)
        return MIBU_BAD_ARGUMENT;
    auto *m = static_cast<Mutex *>(mutex->impl);
    note_unlock(*m);
    m->m.unlock();
    return MIBU_OK;
}

int mibu_mutex_destroy(mibu_mutex_t *mutex) {
    if (!mutex || !mutex->impl)
        return MIBU_BAD_ARGUMENT;
    delete static_cast<Mutex *>(mutex->impl);
    mutex->impl = nullptr;
    return MIBU_OK;
}

int mibu_cond_init(mibu_cond_t *cond) {
    if (!cond)
        return MIBU_BAD_ARGUMENT;
    cond->impl = new (std::nothrow) Event;
    return cond->impl ? MIBU_OK : MIBU_NO_MEMORY;
}

int mibu_cond_wait(mibu_cond_t *cond, uint32_t ms) {
    return wait_event(cond, [ms](Event &e, std::unique_lock<std::mutex> &lock) {
        return vemo::clock::wait_for(e.cv, lock, ms ? int64_t(ms) : -1, [&e] { return e.signalled; });
    });
}

int mibu_cond_wait_until(mibu_cond_t *cond, int64_t epoch_ms) {
    return wait_event(cond, [epoch_ms](Event &e, std::unique_lock<std::mutex> &lock) {
        return vemo::clock::wait_until(e.cv, lock, vemo::clock::epoch_ms, epoch_ms, [&e] { return e.signalled; });
    });
}

int mibu_cond_wait_until_tick(mibu_cond_t *cond, uint64_t tick) {
    const int64_t deadline = tick > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(tick);
    return wait_event(cond, [deadline](Event &e, std::unique_lock<std::mutex> &lock) {
        return vemo::clock::wait_until(e.cv, lock, vemo::clock::tick_ms, deadline, [&e] { return e.signalled; });
    });
}

int mibu_cond_try_wait(mibu_cond_t *cond) {
    return wait_event(cond, [](Event &e, std::unique_lock<std::mutex> &) { return e.signalled; });
}

int mibu_cond_signal(mibu_cond_t *cond) {
    if (!cond || !cond->impl)
        return MIBU_BAD_ARGUMENT;
    auto *e = static_cast<Event *>(cond->impl);
    {
        std::lock_guard lock(e->m);
        e->signalled = true;
    }
    e->cv.notify_one();
    return MIBU_OK;
}

int mibu_cond_destroy(mibu_cond_t *cond) {
    if (!cond || !cond->impl)
        return MIBU_BAD_ARGUMENT;
    delete static_cast<Event *>(cond->impl);
    cond->impl = nullptr;
    return MIBU_OK;
}

} // extern "C"
