// Client events: registrations by type and one dispatcher thread that delivers them in order.
#include <algorithm>
#include <cstring>
#include <vector>

#include "internal/clock.h"
#include "manager/core.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"

namespace vemo::core {
namespace {

struct Registration {
    void *handle;
    int32_t type;
    vemo_callback_fn callback;
    void *user;
    bool removed = false;
};
using RegistrationPtr = std::shared_ptr<Registration>;

struct Queued {
    std::unique_ptr<vemo_event_data> event;
    // Set for the events 1 a callback added late is owed: `times` calls of that one alone.
    RegistrationPtr only;
    int32_t times = 1;
};

struct Events {
    std::mutex mutex;
    std::condition_variable cv;       // a queued event or the stop
    std::condition_variable finished; // a callback call ended
    std::vector<RegistrationPtr> registrations;
    std::deque<Queued> queue;
    RegistrationPtr calling;          // the registration whose callback runs now
    // The front ends that the events 1 and 2 delivered so far left present. Counted as they are
    // delivered, under the lock a registration takes, so that a callback added for event 1 is
    // owed exactly those it will not hear of.
    int32_t frontends = 0;
    CoreWorker worker;
};

// Never destroyed, like the task registry: its thread may still run when exit() begins.
Events &events() {
    static auto *e = new Events;
    return *e;
}

// Set on the dispatcher thread, which must never wait for its own callback to end.
thread_local bool dispatching = false;

// Arrays that travel with some events belong to the core once dispatched.
void release_attachments(vemo_event_data &event) {
    switch (event.type) {
    case VEMO_EVENT_TIMER_ACTIVATING:
        mibu_mem_free(event.timer.handles);
        break;
    case VEMO_EVENT_RECORDINGS_CONSISTENCY:
        if (event.consistency.names)
            for (int32_t i = 0; i < event.consistency.count; ++i)
                mibu_mem_free(event.consistency.names[i]);
        mibu_mem_free(event.consistency.names);
        mibu_mem_free(event.consistency.handles);
        break;
    default:
        break;
    }
}

void deliver(Events &e, std::unique_lock<std::mutex> &lock, Queued &queued) {
    vemo_event_data &event = *queued.event;
    std::vector<RegistrationPtr> targets;
    if (queued.only) {
        targets.assign(static_cast<std::size_t>(queued.times), queued.only);
    } else {
        if (event.type == VEMO_EVENT_FRONTEND_FOUND)
            ++e.frontends;
        else if (event.type == VEMO_EVENT_FRONTEND_LOST)
            e.frontends = std::max(e.frontends - 1, 0);
        for (auto &r : e.registrations)
            if (r->type == event.type)
                targets.push_back(r);
    }
    for (auto &r : targets) {
        if (r->removed)
            continue;
        e.calling = r;
        lock.unlock();
        r->callback(&event, r->user);
        lock.lock();
        e.calling.reset();
        e.finished.notify_all();
    }
}

void run() {
    auto &e = events();
    dispatching = true;
    std::unique_lock lock(e.mutex);
    for (;;) {
        clock::wait_for(e.cv, lock, -1, [&] { return e.worker.stop || !e.queue.empty(); });
        if (e.worker.stop)
            return;
        Queued queued = std::move(e.queue.front());
        e.queue.pop_front();
        deliver(e, lock, queued);
        lock.unlock();
        release_attachments(*queued.event);
        lock.lock();
    }
}

} // namespace

void events_start() {
    auto &e = events();
    e.worker.start(e.mutex, run);
}

void events_stop() {
    auto &e = events();
    if (!e.worker.stop_and_join(e.mutex, e.cv))
        return;
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(e.mutex);
        dropped.swap(e.queue);
        e.registrations.clear();
        e.frontends = 0;
    }
    for (auto &queued : dropped)
        release_attachments(*queued.event);
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

int vemo_callback_add(void *handle, int32_t event_type, vemo_callback_fn callback, void *user) {
    if (!callback)
        return MIBU_BAD_ARGUMENT;
    auto &e = events();
    std::lock_guard lock(e.mutex);
    auto added = std::make_shared<Registration>(Registration{handle, event_type, callback, user});
    e.registrations.push_back(added);
    // Presence is state: a callback added for event 1 hears first of the front ends present, one
    // event 1 each, before the events still queued.
    if (event_type == VEMO_EVENT_FRONTEND_FOUND && e.frontends > 0 && e.worker.running()) {
        auto found = std::make_unique<vemo_event_data>();
        found->type = VEMO_EVENT_FRONTEND_FOUND;
        e.queue.push_front({std::move(found), std::move(added), e.frontends});
        e.cv.notify_one();
    }
    return MIBU_OK;
}

int vemo_callback_remove(void *handle, int32_t event_type, vemo_callback_fn callback) {
    if (!callback)
        return MIBU_BAD_ARGUMENT;
    auto &e = events();
    std::unique_lock lock(e.mutex);
    bool found = false;
    std::erase_if(e.registrations, [&](const RegistrationPtr &r) {
        if (r->handle != handle || r->type != event_type || r->callback != callback)
            return false;
        r->removed = true;
        found = true;
        return true;
    });
    if (found && !dispatching)
        vemo::clock::wait_for(e.finished, lock, -1, [&] { return !e.calling || !e.calling->removed; });
    return found ? MIBU_OK : MIBU_ERROR;
}

int mibu_manager_dispatch_client_event(const vemo_event_data *record, size_t size) {
    if (!record || size < VEMO_EVENT_DATA_SIZE)
        return MIBU_BAD_ARGUMENT;
    auto copy = std::make_unique<vemo_event_data>();
    std::memcpy(copy.get(), record, std::min(size, sizeof(vemo_event_data)));
    auto &e = events();
    {
        std::lock_guard lock(e.mutex);
        if (e.worker.running()) {
            e.queue.push_back({std::move(copy), nullptr});
            e.cv.notify_one();
            return MIBU_OK;
        }
    }
    release_attachments(*copy);
    return MIBU_ERROR;
}

} // extern "C"
