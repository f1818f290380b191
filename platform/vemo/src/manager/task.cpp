// Tasks: a thread per task that takes its mailbox's messages and runs the state machine.
#include <algorithm>
#include <thread>
#include <vector>

#include "manager/core.h"
#include "vemo/mibu_os.h"

namespace vemo::core {
namespace {

struct State {
    int32_t number;
    mibu_task_entry_fn entry;
    mibu_task_action_fn action;
};

struct Task {
    mibu_task_t *record;
    int32_t id = 0;
    std::vector<State> states;
    std::shared_ptr<Mailbox> box;
    std::thread thread;
};

thread_local int32_t current_task = -1;

struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<Task>> tasks;
};

// Never destroyed: exit() may come while tasks run (a library ends the process), and destroying
// a running std::thread aborts the exit.
Registry &registry() {
    static auto *r = new Registry;
    return *r;
}

// The core's part of `record`, or null. The record's pointer is trusted only when it names
// a task of the registry made for this very record (a record may be reused after a stop).
Task *lookup(mibu_task_t *record) {
    for (auto &t : registry().tasks)
        if (t.get() == record->core && t->record == record)
            return t.get();
    return nullptr;
}

const State *state_of(const Task &task, int32_t number) {
    auto it = std::find_if(task.states.begin(), task.states.end(),
                           [&](const State &s) { return s.number == number; });
    return it == task.states.end() ? nullptr : &*it;
}

void run(Task *task) {
    mibu_task_t *record = task->record;
    current_task = task->id;
    core_thread = true;
    const State *state = state_of(*task, record->state);
    if (state->entry)
        state->entry(record);
    while (auto *msg = mailbox_take(*task->box)) {
        record->msg = msg;
        const int32_t next = state->action(record, msg);
        if (next != state->number) {
            const State *entered = state_of(*task, next);
            if (!entered)
                break; // the task ended: the record may be gone already
            state = entered;
            record->state = next;
            if (state->entry)
                state->entry(record);
        }
        record->msg = nullptr;
    }
    mailbox_close(task->id, task->box);
}

// Ends the thread of a started task and waits for it.
void finish(Task &task) {
    if (task.box)
        mailbox_close(task.id, task.box);
    if (task.thread.joinable())
        task.thread.join();
}

} // namespace

void tasks_stop_all() {
    std::vector<std::unique_ptr<Task>> tasks;
    {
        auto &r = registry();
        std::lock_guard lock(r.mutex);
        tasks.swap(r.tasks);
    }
    for (auto &t : tasks)
        finish(*t);
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

int mibu_task_add_state(mibu_task_t *task, int32_t number, const char *name, mibu_task_entry_fn entry,
                        mibu_task_action_fn action, uint32_t flags) {
    (void)name; // names only label states for their authors
    (void)flags;
    if (!task || !action)
        return MIBU_BAD_ARGUMENT;
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    Task *t = lookup(task);
    if (!t) {
        r.tasks.push_back(std::make_unique<Task>());
        t = r.tasks.back().get();
        t->record = task;
        task->core = t;
    }
    if (t->box || state_of(*t, number))
        return MIBU_ERROR;
    t->states.push_back({number, entry, action});
    return MIBU_OK;
}

int mibu_task_req_create(mibu_task_t *task) {
    if (!task || task->task_id <= 0)
        return MIBU_BAD_ARGUMENT;
    if (!running())
        return MIBU_ERROR;
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    Task *t = lookup(task);
    if (!t || t->states.empty() || t->box)
        return MIBU_ERROR;
    auto box = mailbox_open(task->task_id);
    if (!box)
        return MIBU_ERROR;
    t->id = task->task_id;
    t->box = box;
    task->state = t->states.front().number;
    task->msg = nullptr;
    task->active = 1;
    try {
        t->thread = std::thread(run, t);
    } catch (const std::system_error &) {
        mailbox_close(t->id, box);
        t->box.reset();
        return MIBU_ERROR;
    }
    return MIBU_OK;
}

int mibu_task_stop(mibu_task_t *task) {
    if (!task)
        return MIBU_BAD_ARGUMENT;
    std::unique_ptr<Task> owned;
    {
        auto &r = registry();
        std::lock_guard lock(r.mutex);
        Task *t = lookup(task);
        if (!t || !t->box || t->thread.get_id() == std::this_thread::get_id())
            return MIBU_ERROR;
        auto it = std::find_if(r.tasks.begin(), r.tasks.end(), [&](auto &p) { return p.get() == t; });
        owned = std::move(*it);
        r.tasks.erase(it);
    }
    finish(*owned);
    task->core = nullptr;
    task->active = 0;
    return MIBU_OK;
}

int32_t mibu_task_current_info(void) {
    return current_task;
}

} // extern "C"
