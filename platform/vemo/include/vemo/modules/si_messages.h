/* Messages of the service-information task (task 8) that cross module boundaries: the core's
 * requests and what the task answers and reports. Payloads follow the 56-byte core message
 * header; whoever takes a message frees it (mibu_task.h). Answers go to the sender of the
 * request unless a line says otherwise; the receiver's messages (tune results, sections,
 * presence, statistics) are in vemo/modules/receiver.h. The task's own time-outs are its own. */
#ifndef VEMO_MODULES_SI_MESSAGES_H
#define VEMO_MODULES_SI_MESSAGES_H

#include <stdint.h>

#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Requests to task 8, and what it answers. */
enum {
    VEMO_SI_MSG_ATTACH = 256,             /* -> 257 {0 attached / 1 no front end} */
    VEMO_SI_MSG_ATTACHED = 257,
    VEMO_SI_MSG_DETACH = 258,             /* -> 259 */
    VEMO_SI_MSG_DETACHED = 259,
    VEMO_SI_MSG_SCAN = 260,               /* vemo_scan_configuration -> 261 */
    VEMO_SI_MSG_SCAN_ANSWER = 261,
    VEMO_SI_MSG_SCAN_PROGRESS = 262,      /* to task 1 */
    VEMO_SI_MSG_SCAN_FINISHED = 263,      /* to task 1 */
    VEMO_SI_MSG_SCAN_CANCEL = 264,
    VEMO_SI_MSG_SCAN_CANCELLED = 265,     /* to task 1 */
    VEMO_SI_MSG_GUIDE_ATTACH = 512,       /* -> 513 {0} */
    VEMO_SI_MSG_GUIDE_ATTACHED = 513,
    VEMO_SI_MSG_GUIDE_DETACH = 514,       /* -> 515 */
    VEMO_SI_MSG_GUIDE_DETACHED = 515,
    VEMO_SI_MSG_DATABASE = 516,           /* {provider, database} -> 517 and 530 to task 1 */
    VEMO_SI_MSG_DATABASE_TAKEN = 517,
    VEMO_SI_MSG_DATABASE_RETURN = 518,    /* -> 519 to task 1 */
    VEMO_SI_MSG_DATABASE_RETURNED = 519,
    VEMO_SI_MSG_FEEDS_OPEN = 522,         /* -> 523 to task 1 */
    VEMO_SI_MSG_FEEDS_OPENED = 523,
    VEMO_SI_MSG_FEEDS_CLOSE = 528,        /* -> 529 to task 1 */
    VEMO_SI_MSG_FEEDS_CLOSED = 529,
    VEMO_SI_MSG_GUIDE_READY = 530,        /* to task 1 */
    VEMO_SI_MSG_PMT_STORED = 535,         /* to task 8, forwarded to task 1 */
    VEMO_SI_MSG_EVENTS_CHANGED = 538,     /* to task 1 */
    VEMO_SI_MSG_STATISTICS_REQUEST = 2048, /* from task 1 while a provider is monitored */
};

typedef struct vemo_si_msg_status {         /* 257, 513 */
    int32_t status;
} vemo_si_msg_status;

typedef struct vemo_si_msg_scan_answer {    /* 261 */
    int32_t word;                           /* 3 */
    int32_t status;                         /* 0 started, 1 refused */
} vemo_si_msg_scan_answer;

#define VEMO_SI_SCAN_PROGRESS_NAMES 64
typedef struct vemo_si_msg_scan_progress {  /* 262 */
    uint8_t progress;                       /* whole percent */
    uint8_t reserved[3];
    int32_t frequency;
    int32_t flag;                           /* 1 */
    int32_t count;                          /* TV and radio services of the frequency */
    char names[VEMO_SI_SCAN_PROGRESS_NAMES][32];
} vemo_si_msg_scan_progress;

typedef struct vemo_si_msg_database {       /* 516 */
    int32_t provider;
    int32_t reserved;
    struct mibu_database *database;
} vemo_si_msg_database;

typedef struct vemo_si_msg_provider {       /* 517, 519 */
    int32_t provider;
} vemo_si_msg_provider;

typedef struct vemo_si_msg_guide_ready {    /* 530 */
    int32_t provider;
    uint8_t percent;                        /* 100 */
} vemo_si_msg_guide_ready;

#define VEMO_SI_FEEDS_MAX 16
typedef struct vemo_si_msg_feeds {          /* 522, 528 */
    int32_t reserved[2];
    int32_t feeds[VEMO_SI_FEEDS_MAX];
    int32_t count;
    int32_t reserved2;
    int32_t request;
} vemo_si_msg_feeds;

typedef struct vemo_si_msg_feeds_answer {   /* 523, 529 */
    int32_t status;                         /* 0 done, 1 failed */
    int32_t request;
} vemo_si_msg_feeds_answer;

typedef struct vemo_si_msg_pmt_stored {     /* 535 */
    int32_t provider;
    int32_t kind;                           /* 1 */
    int32_t service;
} vemo_si_msg_pmt_stored;

#define VEMO_SI_EVENTS_CHANGED_MAX 32
typedef struct vemo_si_msg_events_changed { /* 538 */
    int32_t provider;
    int32_t count;                          /* 0 when more than 32 services changed */
    int32_t services[VEMO_SI_EVENTS_CHANGED_MAX];
} vemo_si_msg_events_changed;

#ifdef __cplusplus
}
#endif

#endif
