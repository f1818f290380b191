// Auto-reset event on the core clock, behind OSW_Event and the library's own threads.
#pragma once

#include <cstdint>

#include "vemo/mibu_os.h"

namespace smsctrl {

class Event {
public:
    Event();
    ~Event();
    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    bool valid() const { return cond_.impl != nullptr; }
    void set() { mibu_cond_signal(&cond_); }
    void clear() { mibu_cond_try_wait(&cond_); }
    // True when set within `ms` of core time (consuming the set); kForever waits without limit.
    bool wait(uint32_t ms);
    // The same up to an absolute tick of the core clock.
    bool wait_until(uint64_t tick);
    // For the core to set (mibu_msg_section_backlog).
    mibu_cond_t *cond() { return &cond_; }

    static constexpr uint32_t kForever = 0xFFFFFFFFu;

private:
    mibu_cond_t cond_{};
};

} // namespace smsctrl
