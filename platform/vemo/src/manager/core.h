// Pieces of the manager that its parts share.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "vemo/mibu_db.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/recorder_table.h"

namespace vemo::core {

// 1 while mibu_manager_init has run and deinit has not.
bool running();
// Whether the data folder was set as none: the providers then live in memory.
bool keeps_nothing();

// Set on the threads the core runs (tasks, time-outs, client events): those cannot stop the
// core, which joins them.
inline thread_local bool core_thread = false;

// One of the core's service threads, with its stop flag; its owner's mutex guards both.
struct CoreWorker {
    std::thread thread;
    bool started = false;
    bool stop = false;

    // Starts `body` on a core thread unless one runs already.
    template <class Body>
    void start(std::mutex &mutex, Body body) {
        std::lock_guard lock(mutex);
        if (started)
            return;
        stop = false;
        thread = std::thread([body] {
            core_thread = true;
            body();
        });
        started = true;
    }

    // Sets the stop flag, wakes the thread and joins it; false when none was running.
    bool stop_and_join(std::mutex &mutex, std::condition_variable &wake) {
        {
            std::lock_guard lock(mutex);
            if (!started)
                return false;
            stop = true;
        }
        wake.notify_all();
        thread.join();
        std::lock_guard lock(mutex);
        started = false;
        return true;
    }

    bool running() const { return started && !stop; }
};

// A queue of messages. Closing frees what is queued and ends every wait on it.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<mibu_msg_header_t *> queue;
    bool closed = false;
    // Section data queued, in message bytes (bounded by MIBU_MSG_SECTION_BYTES_MAX); above half
    // the bound the mailbox counts in mibu_msg_section_backlog.
    std::size_t section_bytes = 0;
    // Sections dropped since the mailbox was last under half its bound (logged once), and in all.
    bool dropping = false;
    std::uint64_t sections_dropped = 0;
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
// The key-stream service (task 10): started with the core; stopped while mailboxes still carry
// messages, after it closed every key stream.
void keystreams_start();
void keystreams_stop();
// The data folder changed: the next use reads the new folder's providers. The records and
// databases of the old one stay valid until providers_close().
void providers_retire();
// Deinit: closes every provider database and frees every record.
void providers_close();
// A state word of provider `id`'s record (`source_attached`, `monitoring`), also of a record
// kept from an earlier data folder; false when no record has that id.
bool provider_state_set(std::int32_t id, std::int32_t vemo_provider_state::*word, std::int32_t value);
bool provider_state_get(std::int32_t id, std::int32_t vemo_provider_state::*word, std::int32_t &value);

// The recorder's registered operation table and database.
struct RecorderTable {
    const vemo_recorder_operations *operations = nullptr;
    mibu_database *db = nullptr;
};
// Runs `read` with the registered table, which stays registered until `read` returns; false
// (and `read` not run) when no recorder is registered.
bool recorder_read(const std::function<void(const RecorderTable &)> &read);
// Deinit: forgets the registration once no read uses it.
void recorder_forget();

} // namespace vemo::core
