// Events and memory of the library's API.
#include <new>

#include "event.h"
#include "smsctrl/smsctrl.h"

namespace {

// Null for a null handle and for one whose event was deleted or failed to create; the calls below
// answer both with 2.
smsctrl::Event *event_of(OSW_Event *event) {
    return event ? static_cast<smsctrl::Event *>(event->impl) : nullptr;
}

} // namespace

extern "C" {

int OSW_EventCreate(OSW_Event *event) {
    if (!event)
        return 2;
    auto *created = new (std::nothrow) smsctrl::Event;
    // Covers a failed allocation too, as deleting null does nothing.
    if (!created || !created->valid()) {
        delete created;
        event->impl = nullptr;
        return 1;
    }
    event->impl = created;
    return 0;
}

int OSW_EventDelete(OSW_Event *event) {
    smsctrl::Event *e = event_of(event);
    if (!e)
        return 2;
    delete e;
    // Makes a second delete, or a later set or wait, return 2 instead of touching freed memory.
    event->impl = nullptr;
    return 0;
}

int OSW_EventSet(OSW_Event *event) {
    smsctrl::Event *e = event_of(event);
    if (!e)
        return 2;
    e->set();
    return 0;
}

int OSW_EventClear(OSW_Event *event) {
    smsctrl::Event *e = event_of(event);
    if (!e)
        return 2;
    e->clear();
    return 0;
}

int OSW_EventWait(OSW_Event *event, uint32_t ms) {
    smsctrl::Event *e = event_of(event);
    if (!e)
        return 2;
    // 1 means the wait ended without the event.
    return e->wait(ms) ? 0 : 1;
}

void *OSW_MemAlloc(size_t size) {
    return mibu_mem_calloc(size);
}

void OSW_MemFree(void *block) {
    mibu_mem_free(block);
}

} // extern "C"
