// Scoped holding of core mutexes, several taken in the order given.
#ifndef MPEG2_SRC_LOCK_H
#define MPEG2_SRC_LOCK_H

#include <vemo/mibu_os.h>

namespace mpeg2 {

// A core mutex created on first use and kept for the life of the process: the module has no
// load-time work, and nothing can run into a destroyed lock.
class Mutex {
public:
    Mutex() { mibu_mutex_init(&mutex_); }
    Mutex(const Mutex &) = delete;
    Mutex &operator=(const Mutex &) = delete;
    void lock() { mibu_mutex_lock(&mutex_); }
    void unlock() { mibu_mutex_unlock(&mutex_); }

private:
    mibu_mutex_t mutex_;
};

template <int N>
class Locked {
public:
    template <typename... M>
    explicit Locked(M &...mutexes) : mutexes_{&mutexes...} {
        for (Mutex *m : mutexes_)
            m->lock();
    }
    ~Locked() {
        for (int i = N - 1; i >= 0; --i)
            mutexes_[i]->unlock();
    }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    Mutex *mutexes_[N];
};

template <typename... M>
Locked(M &...) -> Locked<sizeof...(M)>;

} // namespace mpeg2

#endif
