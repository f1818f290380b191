/* Tasks, messages and time-outs of the middleware core.
 *
 * A task is a thread with a mailbox and numbered states. Each state has an entry action, run
 * when the task enters it, and a message action, run for every message taken in that state,
 * whose result is the next state. A task starts in the first state added to it (its entry
 * runs before the first message). When a message action returns a state number that was never
 * added, the task ends: its thread returns and its mailbox goes away; from that moment the
 * core no longer touches the record (the module may free it; mibu_task_stop releases the rest).
 *
 * Message ownership: whoever holds a message frees it with mibu_mem_free. A successful post
 * hands the message to the receiver; the message action owns the message it is given (it
 * frees it, or forwards it with another post). A post that fails also takes the message: the
 * core frees it, so the sender never touches a message again after posting it.
 *
 * Callers outside any task post and receive as mailbox MIBU_TASK_ID_API (13), which exists
 * while the core runs (mibu_manager_init).
 *
 * Results: 0 success, 1 error (no such task or mailbox, core not running), 2 bad argument,
 * MIBU_WAIT_TIMEOUT (37) when a receive ran out. Every wait runs on the core clock. */
#ifndef VEMO_MIBU_TASK_H
#define VEMO_MIBU_TASK_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_types.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

struct mibu_task;
struct mibu_cond;

/* Entry action of a state. */
typedef void (*mibu_task_entry_fn)(struct mibu_task *task);
/* Message action of a state: handles (and frees or forwards) `msg`, returns the next state. */
typedef int32_t (*mibu_task_action_fn)(struct mibu_task *task, mibu_msg_header_t *msg);

#define MIBU_TASK_NAME_SIZE 16

/* The core's part of a task record. A module's task record begins with it; the module fills
 * name, active and task_id, the core the rest. */
typedef struct mibu_task {
    char name[MIBU_TASK_NAME_SIZE];
    int32_t active;
    int32_t task_id;
    int32_t state;            /* current state, kept by the core */
    int32_t reserved;
    mibu_msg_header_t *msg;   /* message being handled, kept by the core */
    void *core;               /* the core's bookkeeping */
} mibu_task_t;

/* Adds state `number` (before the task is started). A state number may be added once.
 * `entry` may be null; `action` may not. `flags` is reserved (0). */
VEMO_EXPORT int mibu_task_add_state(mibu_task_t *task, int32_t number, const char *name,
                        mibu_task_entry_fn entry, mibu_task_action_fn action, uint32_t flags);
/* Starts the task's thread and mailbox under `task->task_id` (1 or above). 1 when a task or
 * mailbox of that id exists, the task has no state, or the core is not running. */
VEMO_EXPORT int mibu_task_req_create(mibu_task_t *task);
/* Stops the task: its thread ends after the action running now, messages still queued are
 * freed, the thread is joined and the record is the caller's again (it may be freed, or
 * given states and started anew). Also releases a task that ended by itself. 1 when called on
 * the task's own thread or for a task never started. */
VEMO_EXPORT int mibu_task_stop(mibu_task_t *task);
/* Id of the task whose thread calls, -1 outside any task. */
VEMO_EXPORT int32_t mibu_task_current_info(void);

/* ---- Messages. */
/* A zero-filled message of MIBU_MSG_HEADER_SIZE + payload_size bytes with its id and size set;
 * null when larger than MIBU_MSG_MAX_SIZE or out of memory. */
VEMO_EXPORT mibu_msg_header_t *mibu_msg_alloc(int32_t id, size_t payload_size);
/* The payload behind the header. */
VEMO_EXPORT void *mibu_msg_payload(mibu_msg_header_t *msg);

/* Posts to mailbox `task_id`; the sender is the calling task (13 outside tasks). A message
 * whose header gives a size above MIBU_MSG_MAX_SIZE is refused (1). A null message gives 2. */
VEMO_EXPORT int mibu_msg_post(int32_t task_id, mibu_msg_header_t *msg);
VEMO_EXPORT int mibu_msg_post_with_task_id(int32_t task_id, mibu_msg_header_t *msg, int32_t sender);

/* Section data (VEMO_MSG_SECTION) comes from the broadcast, which repeats it, at the rate the
 * broadcast or a file sends it. A mailbox holds at most MIBU_MSG_SECTION_BYTES_MAX bytes of such
 * messages (header included): a section posted beyond that is dropped and freed (the post gives
 * 1), counted, and logged once until the mailbox has drained to half the bound. Other messages
 * are never dropped for want of room. */
#define MIBU_MSG_SECTION_BYTES_MAX (4u << 20)

/* Sections mailbox `task_id` dropped for want of room since it opened; 0 without the mailbox. */
VEMO_EXPORT uint64_t mibu_msg_sections_dropped(int32_t task_id);

/* For a source that can wait for its reader (a file played as fast as it is taken): 1 while any
 * mailbox holds more than half its bound of section data, and then `wake` (unless null) is
 * signalled once, when none does any more or the core stops; 0 when every mailbox has room.
 * A source stops delivering while this is 1. */
VEMO_EXPORT int mibu_msg_section_backlog(struct mibu_cond *wake);
/* Withdraws `wake`: once this returns, the core does not signal it. */
VEMO_EXPORT void mibu_msg_section_backlog_cancel(struct mibu_cond *wake);

/* Takes the first message with id `msg_id` from the calling task's mailbox (13 outside
 * tasks), waiting up to `ms` milliseconds (0: without limit). Other messages stay queued in
 * their order. *out is the message (the caller frees it), null on failure. */
VEMO_EXPORT int mibu_msg_recv_specific(mibu_msg_header_t **out, int32_t msg_id, uint32_t ms);
/* The same on mailbox `mailbox`. */
VEMO_EXPORT int mibu_msg_recv_specific_with_task_id(mibu_msg_header_t **out, int32_t msg_id, uint32_t ms,
                                        int32_t mailbox);

/* ---- Time-outs. */
/* Posts `msg` to the task when the core clock reaches `at_seconds` (seconds since 1970; a
 * time already past posts at once). The core owns `msg` from the call on, also on failure.
 * *out_id receives the time-out's id, never 0 and never reused. */
VEMO_EXPORT int mibu_timeout_req(mibu_task_t *task, int64_t at_seconds, mibu_msg_header_t *msg,
                     uint32_t *out_id);
/* Withdraws a pending time-out of the task and frees its message; 1 when it is not pending
 * (already fired or cancelled). */
VEMO_EXPORT int mibu_timeout_cancel(mibu_task_t *task, uint32_t id);

#ifdef __cplusplus
}
#endif

#endif
