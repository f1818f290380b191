/* The recorder task's messages (task 17): the requests of the recorder API, whose replies
 * carry the request's id + 1, and the task's own time-outs and notices. Every request carries a
 * sequence number that its reply repeats, so that a reply is taken only by the call that asked
 * for it. */
#ifndef SORVEL_RECORDER_MESSAGES_H
#define SORVEL_RECORDER_MESSAGES_H

#include <stdint.h>

#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SORVEL_MSG_CLOSE = 6144,
    SORVEL_MSG_ACTIVATE = 6146,
    SORVEL_MSG_DEACTIVATE = 6148,
    SORVEL_MSG_ADD_TIMER = 6150,
    SORVEL_MSG_REMOVE_TIMER = 6152,
    SORVEL_MSG_MODIFY_TIMER = 6154,
    SORVEL_MSG_REMOVE_RECORDING = 6156,
    SORVEL_MSG_PAUSE = 6158,
    SORVEL_MSG_RESUME = 6160,
    SORVEL_MSG_ACTIVATING = 6162,   /* time-out: the alarm before a start */
    SORVEL_MSG_START = 6163,        /* time-out: the start */
    SORVEL_MSG_END = 6164,          /* time-out: the end */
    SORVEL_MSG_DEVICE_FULL = 6165,
    SORVEL_MSG_SINK_ERROR = 6166,
    SORVEL_MSG_FEEDS_CHANGED = 6167,
    SORVEL_MSG_CHECK_CONFLICTS = 6168,
    SORVEL_MSG_NOOP = 6170,
    SORVEL_MSG_CONSISTENCY = 6172,
};

#define SORVEL_NAME_SIZE 256

/* 6144 close: no payload besides the sequence. 6146, 6148. */
typedef struct sorvel_provider_request {
    const vemo_provider *provider;
    uint32_t sequence;
} sorvel_provider_request;

typedef struct sorvel_add_timer_request {
    int32_t protocol;    /* the provider id */
    int32_t service_id;
    int32_t start;
    int32_t end;
    char name[SORVEL_NAME_SIZE];
    int32_t alarm;
    uint32_t sequence;
} sorvel_add_timer_request;

/* 6152, 6156, 6158, 6160. */
typedef struct sorvel_handle_request {
    uint32_t handle;
    uint32_t sequence;
} sorvel_handle_request;

typedef struct sorvel_modify_timer_request {
    uint32_t handle;
    int32_t start;
    int32_t end;
    char name[SORVEL_NAME_SIZE];
    int32_t alarm;
    uint32_t sequence;
} sorvel_modify_timer_request;

typedef struct sorvel_conflicts_request {
    const vemo_provider *provider; /* not used by the task */
    int32_t service_id;
    int32_t start;
    int32_t end;
    uint32_t sequence;
} sorvel_conflicts_request;

typedef struct sorvel_consistency_request {
    int32_t rebuild;     /* 1: rebuild the database from the metadata files first */
    uint32_t sequence;
} sorvel_consistency_request;

/* Replies 6145, 6147, 6149, 6153, 6157, 6159, 6161, 6171, 6173. */
typedef struct sorvel_result_reply {
    int32_t result;
    uint32_t sequence;
} sorvel_result_reply;

/* 6151. `handles` is a block of mibu_mem_calloc the receiver frees. */
typedef struct sorvel_add_timer_reply {
    uint32_t handle;     /* 0 when none */
    int32_t count;
    int32_t *handles;
    int32_t result;      /* 0 done, 1 failed, 12 conflict */
    uint32_t sequence;
} sorvel_add_timer_reply;

/* 6155, 6169. */
typedef struct sorvel_conflicts_reply {
    int32_t count;
    int32_t *handles;
    int32_t result;
    uint32_t sequence;
} sorvel_conflicts_reply;

enum { SORVEL_RESULT_CONFLICT = 12 };

/* 6162. */
typedef struct sorvel_activating_msg {
    uint32_t handle;
    int32_t alarm;       /* 0 when sent at once */
} sorvel_activating_msg;

/* 6163, 6164. */
typedef struct sorvel_timer_msg {
    uint32_t handle;
} sorvel_timer_msg;

/* 6165, 6166: the recording whose sink reports. */
typedef struct sorvel_sink_msg {
    int32_t code;
    uint32_t handle;
} sorvel_sink_msg;

/* 6167: words 1 to 3 of client event 24. */
typedef struct sorvel_feeds_changed_msg {
    int32_t provider_id;
    int32_t kind;
    int32_t service_id;
} sorvel_feeds_changed_msg;

#ifdef __cplusplus
}
#endif

#endif
