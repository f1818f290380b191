/* For C++ callers: an owning handle of a core message, so that a message is freed on every path
 * that drops it. Ownership follows mibu_task.h: the holder of a message frees it, and a post
 * (also one that fails) takes it over, so post() takes the handle. A task's message action
 * wraps the message it is given in a Msg and moves it on when it forwards it. */
#ifndef VEMO_MIBU_MSG_H
#define VEMO_MIBU_MSG_H

#ifndef __cplusplus
#error "vemo/mibu_msg.h is for C++ callers; C uses vemo/mibu_task.h"
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"

namespace vemo {

struct MsgFree {
    void operator()(mibu_msg_header_t *msg) const { mibu_mem_free(msg); }
};

// One owner's message; null when there is none.
using Msg = std::unique_ptr<mibu_msg_header_t, MsgFree>;

// A zero-filled message `id` with `payload_size` bytes of payload; null when it cannot be made.
inline Msg alloc_msg(std::int32_t id, std::size_t payload_size = 0) { return Msg(mibu_msg_alloc(id, payload_size)); }

// A message `id` that carries a copy of `value`; null when it cannot be made.
template <class Payload> Msg msg_of(std::int32_t id, const Payload &value) {
    static_assert(std::is_trivially_copyable_v<Payload>, "a payload travels as bytes");
    Msg msg = alloc_msg(id, sizeof(Payload));
    if (msg)
        std::memcpy(mibu_msg_payload(msg.get()), &value, sizeof(Payload));
    return msg;
}

// Posts to mailbox `task` (mibu_msg_post, sender the calling task); the core owns the message
// from here on, also when the post fails. 2 for a null message.
inline int post(std::int32_t task, Msg msg) { return mibu_msg_post(task, msg.release()); }
// The same with `sender` as the sender's task id.
inline int post_as(std::int32_t task, Msg msg, std::int32_t sender) {
    return mibu_msg_post_with_task_id(task, msg.release(), sender);
}
// Posts a message `id` that carries a copy of `value`; 2 when it could not be made.
template <class Payload> int post(std::int32_t task, std::int32_t id, const Payload &value) {
    return post(task, msg_of(id, value));
}

// The first message `id` of the calling task's mailbox (13 outside tasks), waiting up to `ms`
// of core time (0: without limit); null when none came.
inline Msg receive(std::int32_t id, std::uint32_t ms) {
    mibu_msg_header_t *msg = nullptr;
    mibu_msg_recv_specific(&msg, id, ms);
    return Msg(msg);
}

// The first message `id` of mailbox `mailbox` that `wanted` takes, waiting up to `ms` of core
// time in all; null when none came in time. A caller awaiting its own answer to a call meets the
// late answers of calls whose callers stopped waiting first: `wanted` passes over them (and frees
// what they hold), and they are freed.
template <class Wanted> Msg receive_wanted(std::int32_t id, std::int32_t mailbox, std::uint32_t ms, Wanted wanted) {
    const std::uint64_t deadline = mibu_time_get_tick() + ms;
    for (;;) {
        const std::uint64_t now = mibu_time_get_tick();
        if (now >= deadline)
            return nullptr;
        mibu_msg_header_t *taken = nullptr;
        if (mibu_msg_recv_specific_with_task_id(&taken, id, static_cast<std::uint32_t>(deadline - now), mailbox) != 0 ||
            taken == nullptr)
            return nullptr;
        Msg msg(taken);
        if (wanted(msg))
            return msg;
    }
}

// Whether `msg` holds at least a `Payload` behind its header (its size says how much it holds).
template <class Payload> bool carries(const mibu_msg_header_t *msg) {
    return msg && msg->size >= MIBU_MSG_HEADER_SIZE + sizeof(Payload);
}
template <class Payload> bool carries(const Msg &msg) { return carries<Payload>(msg.get()); }

// The payload of a message that carries a `Payload`.
template <class Payload> const Payload &payload(const mibu_msg_header_t *msg) {
    return *static_cast<const Payload *>(mibu_msg_payload(const_cast<mibu_msg_header_t *>(msg)));
}
template <class Payload> const Payload &payload(const Msg &msg) { return payload<Payload>(msg.get()); }

} // namespace vemo

#endif
