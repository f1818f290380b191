// Mailboxes and the message operations.
#include <algorithm>
#include <map>
#include <vector>

#include "internal/clock.h"
#include "manager/core.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/receiver.h"

namespace vemo::core {
namespace {

// Carries messages between tasks through numbered mailboxes, and slows or drops section data when
// a mailbox falls behind. A post finds the box under the registry lock, lets that go, then queues
// under the box's own lock and wakes the receivers. Shared ownership keeps a box usable for
// whoever found it before it was closed, so its closed flag is checked after locking. The bytes of
// queued sections feed a process-wide backlog count that sources can ask about; its lock is taken
// inside a box's lock and never the other way round.
struct Registry {
    std::mutex mutex;
    std::map<int32_t, std::shared_ptr<Mailbox>> boxes;
};

Registry &registry() {
    static Registry r;
    return r;
}

std::shared_ptr<Mailbox> find(int32_t id) {
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.boxes.find(id);
    return it == r.boxes.end() ? nullptr : it->second;
}

// Section data repeats in the broadcast: what a mailbox cannot hold of it is dropped, like
// packets a receiver cannot take. Above half the bound the mailbox holds up the sources that
// can wait (mibu_msg_section_backlog).
constexpr std::size_t kSectionBytesHigh = MIBU_MSG_SECTION_BYTES_MAX / 2;

bool is_section(const mibu_msg_header_t *msg) { return msg->id == VEMO_MSG_SECTION; }

// The mailboxes above half their bound, and the sources waiting for none to be.
struct Backlog {
    std::mutex mutex;
    int backlogged = 0;
    // Not owned: a source must cancel its entry before it destroys the condition.
    std::vector<mibu_cond_t *> waiting;
};

Backlog &backlog() {
    static Backlog b;
    return b;
}

// Under the box's lock: the mailbox now queues `bytes` of section data. Above half the bound it
// counts in mibu_msg_section_backlog; the waiting sources are woken once none does.
void set_section_bytes(Mailbox &box, std::size_t bytes) {
    // Only a crossing changes the count. If half the bound were 100, going from 90 to 110 adds
    // one, 110 to 120 changes nothing, and 120 to 100 takes one off, since exactly half is not
    // above.
    const bool was = box.section_bytes > kSectionBytesHigh, is = bytes > kSectionBytesHigh;
    box.section_bytes = bytes;
    if (was == is)
        return;
    auto &b = backlog();
    std::lock_guard lock(b.mutex);
    b.backlogged += is ? 1 : -1;
    if (b.backlogged != 0)
        return;
    for (auto *wake : b.waiting)
        mibu_cond_signal(wake);
    // Each wake-up is given once; a source that finds a new backlog has to ask again to be listed.
    b.waiting.clear();
}

// Under the box's lock: `msg` left the queue.
void taken(Mailbox &box, const mibu_msg_header_t *msg) {
    if (!is_section(msg))
        return;
    // Takes off the same size the post added, header included, so a message's size must not change
    // while it is queued.
    set_section_bytes(box, box.section_bytes - msg->size);
    // Ends the run of drops, so the next overflow is logged again. The flag governs the log alone;
    // a section that fits is queued even while it is set.
    if (box.section_bytes <= kSectionBytesHigh)
        box.dropping = false;
}

void close(Mailbox &box) {
    std::deque<mibu_msg_header_t *> dropped;
    {
        std::lock_guard lock(box.mutex);
        // Set under the same lock a post takes, so nothing can be queued after the swap and leak.
        box.closed = true;
        dropped.swap(box.queue);
        // A closed box must stop counting as backlogged, or the sources would wait for it forever.
        set_section_bytes(box, 0);
        box.dropping = false;
    }
    box.cv.notify_all();
    for (auto *msg : dropped)
        mibu_mem_free(msg);
}

// Threads that are not tasks share the API mailbox.
int32_t own_mailbox() {
    const int32_t id = mibu_task_current_info();
    return id > 0 ? id : MIBU_TASK_ID_API;
}

} // namespace

std::shared_ptr<Mailbox> mailbox_open(int32_t id) {
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    auto &slot = r.boxes[id];
    // An id has one open mailbox at a time; the caller gets null for one already in use.
    if (slot)
        return nullptr;
    slot = std::make_shared<Mailbox>();
    return slot;
}

void mailbox_close(int32_t id, const std::shared_ptr<Mailbox> &box) {
    {
        auto &r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.boxes.find(id);
        // The id may have been opened again since, and the newer mailbox must stay.
        if (it != r.boxes.end() && it->second == box)
            r.boxes.erase(it);
    }
    close(*box);
}

// Waits for the oldest message, which then belongs to the caller. Null means the mailbox was
// closed, the sign for its task to end.
mibu_msg_header_t *mailbox_take(Mailbox &box) {
    std::unique_lock lock(box.mutex);
    clock::wait_for(box.cv, lock, -1, [&] { return box.closed || !box.queue.empty(); });
    if (box.closed)
        return nullptr;
    auto *msg = box.queue.front();
    box.queue.pop_front();
    taken(box, msg);
    return msg;
}

void mailboxes_close_all() {
    std::map<int32_t, std::shared_ptr<Mailbox>> boxes;
    {
        auto &r = registry();
        std::lock_guard lock(r.mutex);
        // The map is emptied first, so posts find no mailbox and the boxes are closed without the
        // registry lock held.
        boxes.swap(r.boxes);
    }
    for (auto &[id, box] : boxes)
        close(*box);
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

mibu_msg_header_t *mibu_msg_alloc(int32_t id, size_t payload_size) {
    // Compared this way round, a huge payload size cannot overflow the sum below.
    if (payload_size > MIBU_MSG_MAX_SIZE - MIBU_MSG_HEADER_SIZE)
        return nullptr;
    auto *msg = static_cast<mibu_msg_header_t *>(mibu_mem_calloc(MIBU_MSG_HEADER_SIZE + payload_size));
    if (!msg)
        return nullptr;
    msg->id = id;
    msg->size = static_cast<uint32_t>(MIBU_MSG_HEADER_SIZE + payload_size);
    return msg;
}

void *mibu_msg_payload(mibu_msg_header_t *msg) {
    return msg ? reinterpret_cast<uint8_t *>(msg) + MIBU_MSG_HEADER_SIZE : nullptr;
}

// Takes over the message whatever the result: it is either queued or freed, so the caller must not
// use it after the call.
int mibu_msg_post_with_task_id(int32_t task_id, mibu_msg_header_t *msg, int32_t sender) {
    if (!msg)
        return MIBU_BAD_ARGUMENT;
    if (msg->size > MIBU_MSG_MAX_SIZE) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "message %d of %u bytes refused", msg->id, msg->size);
        mibu_mem_free(msg);
        return MIBU_ERROR;
    }
    auto box = find(task_id);
    bool open = false;
    std::uint64_t dropped = 0; // set when this post starts a run of drops
    if (box) {
        std::lock_guard lock(box->mutex);
        open = !box->closed;
        const bool section = is_section(msg);
        // Only sections are bounded; other messages are queued however full the mailbox is.
        if (open && section && box->section_bytes + msg->size > MIBU_MSG_SECTION_BYTES_MAX) {
            ++box->sections_dropped;
            if (!box->dropping)
                dropped = box->sections_dropped;
            box->dropping = true;
        } else if (open) {
            msg->sender = sender;
            box->queue.push_back(msg);
            if (section)
                set_section_bytes(*box, box->section_bytes + msg->size);
            // Wakes every waiter, since several may wait on this box for different message ids and
            // a single wake-up could reach the wrong one.
            box->cv.notify_all();
            return MIBU_OK;
        }
    }
    if (!open)
        mibu_debug_log(MIBU_LOG_DEBUG, MIBU_HERE, "message %d to unknown task %d dropped", msg->id, task_id);
    else if (dropped != 0)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                       "task %d takes sections slower than they come: its mailbox is full, sections are dropped "
                       "until it has drained (%llu so far)",
                       task_id, static_cast<unsigned long long>(dropped));
    mibu_mem_free(msg);
    return MIBU_ERROR;
}

uint64_t mibu_msg_sections_dropped(int32_t task_id) {
    auto box = find(task_id);
    if (!box)
        return 0;
    std::lock_guard lock(box->mutex);
    return box->sections_dropped;
}

// Gives 1 while any mailbox is above half its bound. The count is read and the condition listed
// under one lock, so a drain in between cannot be missed. With a null condition it only asks.
int mibu_msg_section_backlog(mibu_cond_t *wake) {
    auto &b = backlog();
    std::lock_guard lock(b.mutex);
    if (b.backlogged == 0)
        return 0;
    if (wake && std::find(b.waiting.begin(), b.waiting.end(), wake) == b.waiting.end())
        b.waiting.push_back(wake);
    return 1;
}

void mibu_msg_section_backlog_cancel(mibu_cond_t *wake) {
    auto &b = backlog();
    // The signals are sent under this lock too, so once this returns the condition is no longer
    // used here and may be destroyed.
    std::lock_guard lock(b.mutex);
    b.waiting.erase(std::remove(b.waiting.begin(), b.waiting.end(), wake), b.waiting.end());
}

int mibu_msg_post(int32_t task_id, mibu_msg_header_t *msg) {
    return mibu_msg_post_with_task_id(task_id, msg, own_mailbox());
}

// Takes the oldest message with this id and leaves the others queued in their order. The message
// then belongs to the caller.
int mibu_msg_recv_specific_with_task_id(mibu_msg_header_t **out, int32_t msg_id, uint32_t ms,
                                        int32_t mailbox) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto box = find(mailbox);
    if (!box)
        return MIBU_ERROR;
    std::unique_lock lock(box->mutex);
    auto match = [&] {
        return std::find_if(box->queue.begin(), box->queue.end(),
                            [&](const mibu_msg_header_t *m) { return m->id == msg_id; });
    };
    // Zero milliseconds stands for no time limit, not for a poll.
    const bool ready = vemo::clock::wait_for(box->cv, lock, ms == 0 ? -1 : int64_t(ms),
                                             [&] { return box->closed || match() != box->queue.end(); });
    // Tested before the timeout because a close also ends the wait, with no message to take.
    if (box->closed)
        return MIBU_ERROR;
    if (!ready)
        return MIBU_WAIT_TIMEOUT;
    auto it = match();
    *out = *it;
    box->queue.erase(it);
    taken(*box, *out);
    return MIBU_OK;
}

int mibu_msg_recv_specific(mibu_msg_header_t **out, int32_t msg_id, uint32_t ms) {
    return mibu_msg_recv_specific_with_task_id(out, msg_id, ms, own_mailbox());
}

} // extern "C"
