/* The guide operations table (interface class 2): what a service-information module registers
 * so that the core answers the guide queries of its providers. The core picks the table whose
 * provider type is the provider's and calls its operations by word (the layout is checked
 * below); words not named here are empty, and an empty word is an operation not offered.
 *
 * Every operation takes the provider's database first and returns 0 on success, 1 when the
 * row is missing (2 for a null output where a line says so). Arrays and texts handed out are
 * blocks of mibu_mem_calloc that the caller frees; a text may be null with result 0 when the
 * row has none. Operations run on the caller's thread, concurrently with the module's task.
 * The module owns the table and keeps it registered for the life of the process. */
#ifndef VEMO_MODULES_GUIDE_TABLE_H
#define VEMO_MODULES_GUIDE_TABLE_H

#include <stdint.h>

#include "vemo/mibu_db.h"
#include "vemo/modules/table_words.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VEMO_INTERFACE_GUIDE 2
#define VEMO_GUIDE_TABLE_WORDS 362

/* A list handed out by the service type: one entry, 1 TV, 2 radio, 0 other. */
typedef struct vemo_guide_list {
    int32_t *items;
    uint32_t count;
} vemo_guide_list;

/* Shapes of the operations, by the kind of result. */
typedef int32_t (*vemo_guide_create_fn)(mibu_database *db);
typedef int32_t (*vemo_guide_languages_fn)(mibu_database *db, char **codes, uint32_t *count); /* 3 bytes each */
typedef int32_t (*vemo_guide_services_fn)(mibu_database *db, int32_t **ids, uint32_t *count);
typedef int32_t (*vemo_guide_events_fn)(mibu_database *db, int32_t service, int32_t **ids, uint32_t *count);
typedef int32_t (*vemo_guide_feeds_fn)(mibu_database *db, intptr_t unused, int32_t service, int32_t **ids,
                                       uint32_t *count);
typedef int32_t (*vemo_guide_conflicts_fn)(mibu_database *db, int32_t a, int32_t b, int32_t *conflict);
typedef int32_t (*vemo_guide_int_fn)(mibu_database *db, int32_t id, int32_t *out);
typedef int32_t (*vemo_guide_time_fn)(mibu_database *db, int32_t id, int64_t *out);
typedef int32_t (*vemo_guide_text_fn)(mibu_database *db, int32_t id, char **out);
typedef int32_t (*vemo_guide_list_fn)(mibu_database *db, int32_t id, vemo_guide_list *out);

typedef struct vemo_guide_table {
    const char *name;                           /* 0: "DVB" */
    uintptr_t task_id;                          /* 1: the module's task, 8 */
    uintptr_t provider_type;                    /* 2: the type of the providers it answers */
    vemo_guide_create_fn create_db;             /* 3: creates the provider's tables */
    vemo_guide_languages_fn esg_languages;      /* 4 */
    vemo_guide_languages_fn audio_languages;    /* 5 */
    vemo_guide_languages_fn subtitle_languages; /* 6 */
    vemo_guide_services_fn services;            /* 7 */
    vemo_guide_events_fn program_events;        /* 8: of a service */
    vemo_guide_int_fn event_service;            /* 9: the service id of a programme event */
    void *reserved10[5];                        /* 10 to 14: empty */
    vemo_guide_feeds_fn feeds;                  /* 15: of a service */
    vemo_guide_conflicts_fn conflicts;          /* 16: 1 when two services lie on different frequencies */
    void *reserved17[11];                       /* 17 to 27: empty */
    vemo_guide_text_fn service_logo;            /* 28 */
    void *reserved29[10];                       /* 29 to 38: empty */
    vemo_guide_int_fn service_free;             /* 39 */
    vemo_guide_int_fn service_protected;        /* 40 */
    vemo_guide_text_fn service_name;            /* 41: in the preferred language */
    vemo_guide_text_fn service_rating;          /* 42: minimum age as text; no text when unrated */
    void *reserved43;                           /* 43: empty */
    vemo_guide_list_fn service_type;            /* 44 */
    void *reserved45[10];                       /* 45 to 54: empty */
    vemo_guide_int_fn service_source;           /* 55: the service's multiplex */
    void *reserved56[4];                        /* 56 to 59: empty */
    vemo_guide_int_fn service_channel_number;   /* 60 */
    void *reserved61;                           /* 61: empty */
    vemo_guide_int_fn service_quality;          /* 62: of the service's multiplex */
    void *reserved63[4];                        /* 63 to 66: empty */
    vemo_guide_int_fn service_network;          /* 67: original network id */
    void *reserved68;                           /* 68: empty */
    vemo_guide_time_fn event_end;               /* 69 */
    vemo_guide_time_fn event_start;             /* 70 */
    vemo_guide_text_fn event_end_text;          /* 71 */
    vemo_guide_text_fn event_start_text;        /* 72 */
    void *reserved73[11];                       /* 73 to 83: empty */
    vemo_guide_text_fn event_description;       /* 84 */
    void *reserved85[5];                        /* 85 to 89: empty */
    vemo_guide_text_fn event_name;              /* 90 */
    vemo_guide_text_fn event_rating;            /* 91: minimum age as text; no text when unrated */
    void *reserved92[4];                        /* 92 to 95: empty */
    vemo_guide_text_fn event_description_again; /* 96 */
    void *reserved97[226];                      /* 97 to 322: empty */
    vemo_guide_text_fn feed_language;           /* 323 */
    void *reserved324[15];                      /* 324 to 338: empty */
    vemo_guide_int_fn feed_type;                /* 339: 1 audio, 2 video, 3 subtitles, 0 other */
    void *reserved340[13];                      /* 340 to 352: empty */
    vemo_guide_int_fn feed_pid;                 /* 353 */
    vemo_guide_int_fn feed_multiplex;           /* 354 */
    void *reserved355[7];                       /* 355 to 361: empty */
} vemo_guide_table;

VEMO_TABLE_LENGTH(vemo_guide_table, VEMO_GUIDE_TABLE_WORDS);
VEMO_TABLE_WORD(vemo_guide_table, name, 0);
VEMO_TABLE_WORD(vemo_guide_table, task_id, 1);
VEMO_TABLE_WORD(vemo_guide_table, provider_type, 2);
VEMO_TABLE_WORD(vemo_guide_table, create_db, 3);
VEMO_TABLE_WORD(vemo_guide_table, esg_languages, 4);
VEMO_TABLE_WORD(vemo_guide_table, audio_languages, 5);
VEMO_TABLE_WORD(vemo_guide_table, subtitle_languages, 6);
VEMO_TABLE_WORD(vemo_guide_table, services, 7);
VEMO_TABLE_WORD(vemo_guide_table, program_events, 8);
VEMO_TABLE_WORD(vemo_guide_table, event_service, 9);
VEMO_TABLE_WORD(vemo_guide_table, feeds, 15);
VEMO_TABLE_WORD(vemo_guide_table, conflicts, 16);
VEMO_TABLE_WORD(vemo_guide_table, service_logo, 28);
VEMO_TABLE_WORD(vemo_guide_table, service_free, 39);
VEMO_TABLE_WORD(vemo_guide_table, service_protected, 40);
VEMO_TABLE_WORD(vemo_guide_table, service_name, 41);
VEMO_TABLE_WORD(vemo_guide_table, service_rating, 42);
VEMO_TABLE_WORD(vemo_guide_table, service_type, 44);
VEMO_TABLE_WORD(vemo_guide_table, service_source, 55);
VEMO_TABLE_WORD(vemo_guide_table, service_channel_number, 60);
VEMO_TABLE_WORD(vemo_guide_table, service_quality, 62);
VEMO_TABLE_WORD(vemo_guide_table, service_network, 67);
VEMO_TABLE_WORD(vemo_guide_table, event_end, 69);
VEMO_TABLE_WORD(vemo_guide_table, event_start, 70);
VEMO_TABLE_WORD(vemo_guide_table, event_end_text, 71);
VEMO_TABLE_WORD(vemo_guide_table, event_start_text, 72);
VEMO_TABLE_WORD(vemo_guide_table, event_description, 84);
VEMO_TABLE_WORD(vemo_guide_table, event_name, 90);
VEMO_TABLE_WORD(vemo_guide_table, event_rating, 91);
VEMO_TABLE_WORD(vemo_guide_table, event_description_again, 96);
VEMO_TABLE_WORD(vemo_guide_table, feed_language, 323);
VEMO_TABLE_WORD(vemo_guide_table, feed_type, 339);
VEMO_TABLE_WORD(vemo_guide_table, feed_pid, 353);
VEMO_TABLE_WORD(vemo_guide_table, feed_multiplex, 354);

#ifdef __cplusplus
}
#endif

#endif
