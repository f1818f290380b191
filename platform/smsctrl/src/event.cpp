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
    return mibu_cond_wait_until_tick(&cond_, tick) == MIBU_OK;
}

} // namespace smsctrl
