// Pieces of the manager that its parts share.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "vemo/mibu_task.h"

namespace vemo::core {

// 1 while mibu_manager_init has run and deinit has not.
bool running();

// Set on the threads the core runs (tasks, time-outs, client events): those cannot stop the
// core, which joins them.
inline thread_local bool core_thread = false;

// A queue of messages. Closing frees what is queued and ends every wait on it.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<mibu_msg_header_t *> queue;
    bool closed = false;
};

// Registers a mailbox under `id`; null when one exists.
std::shared_ptr<Mailbox> mailbox_open(int32_t id);
// Unregisters `box` (when it is still the one under `id`) and closes it.
void mailbox_close(int32_t id, const std::shared_ptr<Mailbox> &box);
// Takes the oldest message, waiting without limit; null once the box is closed.
mibu_msg_header_t *mailbox_take(Mailbox &box);
// Closes every mailbox.
void mailboxes_close_all();

void tasks_stop_all();
void timers_start();
void timers_stop();
void events_start();
void events_stop();
void providers_close();

} // namespace vemo::core
