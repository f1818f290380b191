#include "event.h"

namespace smsctrl {

Event::Event() {
    if (mibu_cond_init(&cond_) != MIBU_OK)
        cond_.impl = nullptr;
}

Event::~Event() {
    if (cond_.impl)
        mibu_cond_destroy(&cond_);
}

void Event::set() {
    set_.store(true);
    mibu_cond_signal(&cond_);
}

bool Event::wait(uint32_t ms) {
    if (ms == kForever) {
        // The core's event may carry a signal from before a clear(): the flag decides.
        while (!set_.exchange(false))
            mibu_cond_wait(&cond_, 0);
        return true;
    }
    return wait_until(mibu_time_get_tick() + ms);
}

bool Event::wait_until(uint64_t tick) {
    for (;;) {
        if (set_.exchange(false))
            return true;
        const uint64_t now = mibu_time_get_tick();
        if (now >= tick)
            return false;
        const uint64_t remaining = tick - now;
        mibu_cond_wait(&cond_, remaining > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<uint32_t>(remaining));
    }
}

} // namespace smsctrl
