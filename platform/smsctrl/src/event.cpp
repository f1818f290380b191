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

bool Event::wait(uint32_t ms) {
    if (ms == kForever)
        return mibu_cond_wait(&cond_, 0) == MIBU_OK;
    return wait_until(mibu_time_get_tick() + ms);
}

bool Event::wait_until(uint64_t tick) {
    // The core's wait takes 32-bit milliseconds, and 0 would mean no limit: long waits go in
    // parts, an expired one only looks.
    for (;;) {
        const uint64_t now = mibu_time_get_tick();
        if (now >= tick)
            return mibu_cond_try_wait(&cond_) == MIBU_OK;
        const uint64_t remaining = tick - now;
        if (mibu_cond_wait(&cond_, remaining > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<uint32_t>(remaining)) == MIBU_OK)
            return true;
    }
}

} // namespace smsctrl
