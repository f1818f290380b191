// The core mutex as a C++ lockable, for std::lock_guard.
#ifndef MPEG2_SRC_LOCK_H
#define MPEG2_SRC_LOCK_H

#include <vemo/mibu_lock_rank.h>
#include <vemo/mibu_os.h>

namespace mpeg2 {

// A core mutex created on first use and kept for the life of the process: the module has no
// load-time work, and nothing can run into a destroyed lock.
class Mutex {
public:
    Mutex(const char *name, int rank) { mibu_mutex_init_ranked(&mutex_, name, rank); }
    Mutex(const Mutex &) = delete;
    Mutex &operator=(const Mutex &) = delete;
    void lock() { mibu_mutex_lock(&mutex_); }
    void unlock() { mibu_mutex_unlock(&mutex_); }

private:
    mibu_mutex_t mutex_;
};

} // namespace mpeg2

#endif
