/* The receiver contracts of the middleware core: the front end (interface class 9) and the TS
 * push source (class 12) that a receiver module registers with the manager, and the records and
 * messages that pass through them. The receiver module implements both tables; the
 * service-information task attaches, tunes and sets filters through the front end, and the
 * recorder and the player-session modules take the packets of feeds from the push source.
 *
 * Both tables are arrays of pointer-sized words; callers use them by position (checked below).
 * Results are 0 done, 1 failed unless said otherwise. Front-end operations run on the calling
 * task's thread; their replies go to the task that attached the receiver, section data to task
 * 8, signal reports and presence to task 1. Push callbacks run on the receiver's data thread:
 * they copy what they keep and never block. */
#ifndef VEMO_MODULES_RECEIVER_H
#define VEMO_MODULES_RECEIVER_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/modules/table_words.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    VEMO_INTERFACE_FRONTEND = 9,
    VEMO_INTERFACE_TS_PUSH_SOURCE = 12,
};

/* Records the caller owns and passes by address; the address comes back in the replies.
 * A caller keeping more fields of its own puts the record first in its own. */
typedef struct vemo_section_filter_request {
    uint32_t pid;
    int32_t count;      /* negative: every matching section; n > 0: the next n; 0: none */
    uint8_t value[16];  /* table_id, then section bytes 3 to 17 */
    uint8_t mask[16];
    uint8_t mode[16];   /* 0: equal under the mask; non-zero: different */
} vemo_section_filter_request;

typedef struct vemo_feed_node {
    struct vemo_feed_node *next;
    uint32_t pid;
    uint32_t feed_id;
} vemo_feed_node;

typedef struct vemo_tune_parameters {
    uint32_t frequency; /* Hz */
    uint32_t bandwidth; /* Hz */
} vemo_tune_parameters;

typedef void (*vemo_push_callback)(const uint8_t *packet, uint32_t length, void *context);

typedef struct vemo_frontend_interface {
    const char *name;                                                                    /* 0 */
    void *context;                                                                       /* 1 */
    int32_t (*attach)(void *context);                                                    /* 2 */
    int32_t (*detach)(void *context);                                                    /* 3 */
    int32_t (*tune_to_frequency)(int32_t source, void *context, const vemo_tune_parameters *params); /* 4 */
    int32_t (*add_section_filter)(int32_t source, void *context, vemo_section_filter_request *request); /* 5 */
    int32_t (*remove_section_filter)(int32_t source, void *context, vemo_section_filter_request *request); /* 6 */
    int32_t (*add_pes_filter)(int32_t source, void *context, vemo_feed_node *first, uintptr_t value); /* 7 */
    int32_t (*remove_pes_filter)(int32_t source, void *context, vemo_feed_node *node);  /* 8 */
    void *reserved9;
    int32_t (*get_statistics)(void *context);                                            /* 10 */
    void *reserved11;
    int32_t (*get_data_feed_uri)(void *unused1, void *unused2, char **out);              /* 12 */
    int32_t (*get_data_feed_handle)(void *unused1, void *unused2, int32_t *out);         /* 13 */
    void *reserved14[3];
    /* 17: driver-event handler (context, message 5898); empty in this receiver. */
    void (*driver_event)(void *context, mibu_msg_header_t *msg);
} vemo_frontend_interface;

typedef struct vemo_push_source_interface {
    const char *name;        /* 0 */
    uintptr_t capabilities;  /* 1: 0 */
    uintptr_t kind;          /* 2: 2 */
    void *reserved3;
    int32_t (*attach_push_callback)(const uint32_t *feed_ids, uint32_t count, vemo_push_callback callback,
                                    void *context); /* 4 */
    void (*detach_push_callback)(const uint32_t *feed_ids, uint32_t count, vemo_push_callback callback,
                                 void *context);    /* 5 */
    void *reserved6[4];
} vemo_push_source_interface;

VEMO_TABLE_LENGTH(vemo_frontend_interface, 18);
VEMO_TABLE_WORD(vemo_frontend_interface, name, 0);
VEMO_TABLE_WORD(vemo_frontend_interface, context, 1);
VEMO_TABLE_WORD(vemo_frontend_interface, attach, 2);
VEMO_TABLE_WORD(vemo_frontend_interface, detach, 3);
VEMO_TABLE_WORD(vemo_frontend_interface, tune_to_frequency, 4);
VEMO_TABLE_WORD(vemo_frontend_interface, add_section_filter, 5);
VEMO_TABLE_WORD(vemo_frontend_interface, remove_section_filter, 6);
VEMO_TABLE_WORD(vemo_frontend_interface, add_pes_filter, 7);
VEMO_TABLE_WORD(vemo_frontend_interface, remove_pes_filter, 8);
VEMO_TABLE_WORD(vemo_frontend_interface, get_statistics, 10);
VEMO_TABLE_WORD(vemo_frontend_interface, get_data_feed_uri, 12);
VEMO_TABLE_WORD(vemo_frontend_interface, get_data_feed_handle, 13);
VEMO_TABLE_WORD(vemo_frontend_interface, driver_event, 17);

VEMO_TABLE_LENGTH(vemo_push_source_interface, 10);
VEMO_TABLE_WORD(vemo_push_source_interface, name, 0);
VEMO_TABLE_WORD(vemo_push_source_interface, capabilities, 1);
VEMO_TABLE_WORD(vemo_push_source_interface, kind, 2);
VEMO_TABLE_WORD(vemo_push_source_interface, attach_push_callback, 4);
VEMO_TABLE_WORD(vemo_push_source_interface, detach_push_callback, 5);

/* ---- Messages (payload behind the 56-byte header). */
enum {
    VEMO_MSG_SIGNAL_REPORT = 536,    /* to task 1 */
    VEMO_MSG_STATISTICS = 2049,      /* vemo_event_data */
    VEMO_MSG_RECEIVER_PRESENCE = 2050,
    VEMO_MSG_TUNE_RESULT = 5888,
    VEMO_MSG_SECTION = 5889,         /* to task 8 */
    VEMO_MSG_PES_FILTER_ADDED = 5891,
    VEMO_MSG_PES_FILTER_REMOVED = 5893,
    VEMO_MSG_SECTION_FILTER_ADDED = 5894,
    VEMO_MSG_SECTION_FILTER_REMOVED = 5895,
    VEMO_MSG_DRIVER_EVENT = 5898,
};

typedef struct vemo_msg_signal_report {
    int32_t low; /* 1 signal low, 0 good again */
} vemo_msg_signal_report;

typedef struct vemo_msg_receiver_presence {
    int32_t present;
    int32_t source;
    int32_t type;
    uint8_t reserved[256];
} vemo_msg_receiver_presence;

typedef struct vemo_msg_tune_result {
    int32_t locked;
    int32_t locked_again;
    int32_t source;
    uint32_t frequency;
} vemo_msg_tune_result;

#define VEMO_SECTION_MAX 4096

typedef struct vemo_msg_section {
    uint32_t length;
    uint8_t section[VEMO_SECTION_MAX];
    vemo_section_filter_request *request;
    uint16_t pid;
} vemo_msg_section;

typedef struct vemo_msg_pes_filter_added {
    vemo_feed_node *node;
    int32_t status;
    uintptr_t value;
} vemo_msg_pes_filter_added;

/* 5893 (node null when failed), 5894 and 5895. */
typedef struct vemo_msg_filter_status {
    void *filter;
    int32_t status;
} vemo_msg_filter_status;

typedef struct vemo_msg_driver_event {
    uint32_t code;       /* 0, 1, 1003, 2000, 14009 or 14010 */
    /* For 1003 only: */
    int32_t locked;      /* 0/1 */
    int32_t status;      /* 0/1 */
    int32_t snr;
    int32_t in_band_power;
    uint32_t frequency;  /* Hz */
    uint32_t bandwidth;  /* Hz */
} vemo_msg_driver_event;

#ifdef __cplusplus
}
#endif

#endif
