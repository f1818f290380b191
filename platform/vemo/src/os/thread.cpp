#include "vemo/mibu_os.h"

#include <new>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

struct Thread {
    std::thread t;
};

mibu_thread_t create(mibu_thread_entry_fn entry, void *parameter, bool low) {
    if (!entry)
        return 0;
    auto *th = new (std::nothrow) Thread;
    if (!th)
        return 0;
    try {
        th->t = std::thread([entry, parameter, low] {
            if (low)
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
            entry(parameter);
        });
    } catch (...) {
        delete th;
        return 0;
    }
    return reinterpret_cast<mibu_thread_t>(th);
}

} // namespace

extern "C" {

mibu_thread_t mibu_thread_create(mibu_thread_entry_fn entry, void *parameter) {
    return create(entry, parameter, false);
}

mibu_thread_t mibu_thread_create_lowprio(mibu_thread_entry_fn entry, void *parameter) {
    return create(entry, parameter, true);
}

int mibu_thread_join(mibu_thread_t thread, void ** /*exit_value*/) {
    if (!thread)
        return MIBU_BAD_ARGUMENT;
    auto *th = reinterpret_cast<Thread *>(thread);
    if (th->t.get_id() == std::this_thread::get_id())
        return MIBU_ERROR; // a thread cannot wait for itself
    if (th->t.joinable())
        th->t.join();
    delete th;
    return MIBU_OK;
}

int mibu_thread_destroy(mibu_thread_t thread) {
    return mibu_thread_join(thread, nullptr);
}

} // extern "C"
