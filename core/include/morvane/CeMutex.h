// The engine's lock: recursive, so a thread that holds it may take it again; other threads get
// it once the holder has released it as often as it acquired it.
#pragma once

#include <mutex>
#include <type_traits>
#include <utility>

#include "morvane/CeLockRank.h"
#include "vemo/vemo_export.h"

struct mibu_mutex;

class VEMO_EXPORT CeMutex {
public:
    // Unranked: outside the lock-order check.
    CeMutex();
    // A lock with its place in the lock order; `name` must outlive it.
    CeMutex(const char *name, CeLockRank rank);
    virtual ~CeMutex();
    CeMutex(const CeMutex &) = delete;
    CeMutex &operator=(const CeMutex &) = delete;

    // Both return true when the core reports success.
    bool acquire();
    bool release();
    // The same pair under the names std::lock_guard and std::scoped_lock expect.
    void lock() { acquire(); }
    void unlock() { release(); }

private:
    mibu_mutex *mutex_;
};

// A copy of a field that `lock` guards, and a new value for it, each under the lock.
template <typename Field> Field lockedCopy(CeMutex &lock, const Field &field) {
    std::lock_guard guard(lock);
    return field;
}

template <typename Field> void lockedStore(CeMutex &lock, Field &field, std::type_identity_t<Field> value) {
    std::lock_guard guard(lock);
    field = std::move(value);
}
