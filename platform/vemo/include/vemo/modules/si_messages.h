/* Messages of the service-information module (task 8) and its operation tables, as the core
 * and the module exchange them. Payloads follow the 56-byte core message header; the receiver
 * module's messages (tune results, sections, presence, statistics) are in
 * siano/receiver_interfaces.h. */
#ifndef KIRU_KIRU_MESSAGES_H
#define KIRU_KIRU_MESSAGES_H

#include <stdint.h>

#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KIRU_INTERFACE_GUIDE = 2,   /* the guide operations table */
    KIRU_INTERFACE_PLAIN = 1,
    KIRU_INTERFACE_NAME = 11,
    KIRU_PROVIDER_TYPE_DVB = 3,
};

#define KIRU_PROVIDER_NAME "DVB"

/* Requests to task 8, and what it answers. */
enum {
    KIRU_MSG_ATTACH = 256,             /* -> 257 {0 attached / 1 no front end} */
    KIRU_MSG_ATTACHED = 257,
    KIRU_MSG_DETACH = 258,             /* -> 259 */
    KIRU_MSG_DETACHED = 259,
    KIRU_MSG_SCAN = 260,               /* vemo_scan_configuration -> 261 */
    KIRU_MSG_SCAN_ANSWER = 261,
    KIRU_MSG_SCAN_PROGRESS = 262,      /* to task 1 */
    KIRU_MSG_SCAN_FINISHED = 263,      /* to task 1 */
    KIRU_MSG_SCAN_CANCEL = 264,
    KIRU_MSG_SCAN_CANCELLED = 265,     /* to task 1 */
    KIRU_MSG_GUIDE_ATTACH = 512,       /* -> 513 {0} */
    KIRU_MSG_GUIDE_ATTACHED = 513,
    KIRU_MSG_GUIDE_DETACH = 514,       /* -> 515 */
    KIRU_MSG_GUIDE_DETACHED = 515,
    KIRU_MSG_DATABASE = 516,           /* {provider, database} -> 517 and 530 to task 1 */
    KIRU_MSG_DATABASE_TAKEN = 517,
    KIRU_MSG_DATABASE_RETURN = 518,    /* -> 519 to task 1 */
    KIRU_MSG_DATABASE_RETURNED = 519,
    KIRU_MSG_FEEDS_OPEN = 522,         /* -> 523 to task 1 */
    KIRU_MSG_FEEDS_OPENED = 523,
    KIRU_MSG_FEEDS_CLOSE = 528,        /* -> 529 to task 1 */
    KIRU_MSG_FEEDS_CLOSED = 529,
    KIRU_MSG_GUIDE_READY = 530,        /* to task 1 */
    KIRU_MSG_PMT_STORED = 535,         /* to task 8, forwarded to task 1 */
    KIRU_MSG_EVENTS_CHANGED = 538,     /* to task 1 */
    KIRU_MSG_STATISTICS_REQUEST = 2048,
    KIRU_MSG_TUNE_TIMEOUT = 5899,
    KIRU_MSG_SECTION_TIMEOUT = 5900,
    KIRU_MSG_TICK = 5901,
};

typedef struct kiru_msg_status {         /* 257, 513 */
    int32_t status;
} kiru_msg_status;

typedef struct kiru_msg_scan_answer {    /* 261 */
    int32_t word;                        /* 3 */
    int32_t status;                      /* 0 started, 1 refused */
} kiru_msg_scan_answer;

#define KIRU_SCAN_PROGRESS_NAMES 64
typedef struct kiru_msg_scan_progress {  /* 262 */
    uint8_t progress;                    /* whole percent */
    uint8_t reserved[3];
    int32_t frequency;
    int32_t flag;                        /* 1 */
    int32_t count;                       /* TV and radio services of the frequency */
    char names[KIRU_SCAN_PROGRESS_NAMES][32];
} kiru_msg_scan_progress;

typedef struct kiru_msg_database {       /* 516 */
    int32_t provider;
    int32_t reserved;
    struct mibu_database *database;
} kiru_msg_database;

typedef struct kiru_msg_provider {       /* 517, 519 */
    int32_t provider;
} kiru_msg_provider;

typedef struct kiru_msg_guide_ready {    /* 530 */
    int32_t provider;
    uint8_t percent;                     /* 100 */
} kiru_msg_guide_ready;

#define KIRU_FEEDS_MAX 16
typedef struct kiru_msg_feeds {          /* 522, 528 */
    int32_t reserved[2];
    int32_t feeds[KIRU_FEEDS_MAX];
    int32_t count;
    int32_t reserved2;
    int32_t request;
} kiru_msg_feeds;

typedef struct kiru_msg_feeds_answer {   /* 523, 529 */
    int32_t status;                      /* 0 done, 1 failed */
    int32_t request;
} kiru_msg_feeds_answer;

typedef struct kiru_msg_pmt_stored {     /* 535 */
    int32_t provider;
    int32_t kind;                        /* 1 */
    int32_t service;
} kiru_msg_pmt_stored;

#define KIRU_EVENTS_CHANGED_MAX 32
typedef struct kiru_msg_events_changed { /* 538 */
    int32_t provider;
    int32_t count;                       /* 0 when more than 32 services changed */
    int32_t services[KIRU_EVENTS_CHANGED_MAX];
} kiru_msg_events_changed;

typedef struct kiru_msg_source {         /* 5899, 5900: a front end's source id, -1 the first free */
    int32_t source;
} kiru_msg_source;

#ifdef __cplusplus
}
#endif

#endif
