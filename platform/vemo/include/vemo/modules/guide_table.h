/* The guide operations table of the service-information module (interface class 2): an array
 * of pointer-sized words that the core calls by position. Every operation takes the provider's
 * database first and returns 0 on success, 1 when the row is missing. Arrays and texts handed
 * out are blocks of mibu_mem_calloc that the caller frees. Operations run on the caller's
 * thread, concurrently with the service-information task. */
#ifndef KIRU_KIRU_GUIDE_H
#define KIRU_KIRU_GUIDE_H

#include <stdint.h>

#include "vemo/mibu_db.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KIRU_GUIDE_TABLE_WORDS 362

enum kiru_guide_word {
    KIRU_GUIDE_NAME = 0,              /* "DVB" */
    KIRU_GUIDE_TASK_ID = 1,           /* 8 */
    KIRU_GUIDE_PROVIDER_TYPE = 2,     /* 3 */
    KIRU_GUIDE_CREATE_DB = 3,
    KIRU_GUIDE_ESG_LANGUAGES = 4,
    KIRU_GUIDE_AUDIO_LANGUAGES = 5,
    KIRU_GUIDE_SUBTITLE_LANGUAGES = 6,
    KIRU_GUIDE_SERVICES = 7,
    KIRU_GUIDE_PROGRAM_EVENTS = 8,
    KIRU_GUIDE_EVENT_SERVICE = 9,     /* the service id of a programme event */
    KIRU_GUIDE_FEEDS = 15,
    KIRU_GUIDE_CONFLICTS = 16,
    KIRU_GUIDE_SERVICE_LOGO = 28,
    KIRU_GUIDE_SERVICE_FREE = 39,
    KIRU_GUIDE_SERVICE_PROTECTED = 40,
    KIRU_GUIDE_SERVICE_NAME = 41,
    KIRU_GUIDE_SERVICE_RATING = 42,   /* minimum age as text; no text when unrated */
    KIRU_GUIDE_SERVICE_TYPE = 44,
    KIRU_GUIDE_SERVICE_SOURCE = 55,
    KIRU_GUIDE_SERVICE_CHANNEL_NUMBER = 60,
    KIRU_GUIDE_SERVICE_QUALITY = 62,
    KIRU_GUIDE_SERVICE_NETWORK = 67,
    KIRU_GUIDE_EVENT_END = 69,
    KIRU_GUIDE_EVENT_START = 70,
    KIRU_GUIDE_EVENT_END_TEXT = 71,
    KIRU_GUIDE_EVENT_START_TEXT = 72,
    KIRU_GUIDE_EVENT_DESCRIPTION = 84,
    KIRU_GUIDE_EVENT_NAME = 90,
    KIRU_GUIDE_EVENT_RATING = 91,     /* minimum age as text; no text when unrated */
    KIRU_GUIDE_EVENT_DESCRIPTION_AGAIN = 96,
    KIRU_GUIDE_FEED_LANGUAGE = 323,
    KIRU_GUIDE_FEED_TYPE = 339,
    KIRU_GUIDE_FEED_PID = 353,
    KIRU_GUIDE_FEED_MULTIPLEX = 354,
};

/* A list handed out by word 44: one entry, 1 TV, 2 radio, 0 other. */
typedef struct kiru_guide_list {
    int32_t *items;
    uint32_t count;
} kiru_guide_list;

/* Shapes of the operations, by the kind of result. */
typedef int32_t (*kiru_guide_create_fn)(mibu_database *db);
typedef int32_t (*kiru_guide_languages_fn)(mibu_database *db, char **codes, uint32_t *count); /* 3 bytes each */
typedef int32_t (*kiru_guide_services_fn)(mibu_database *db, int32_t **ids, uint32_t *count);
typedef int32_t (*kiru_guide_events_fn)(mibu_database *db, int32_t service, int32_t **ids, uint32_t *count);
typedef int32_t (*kiru_guide_feeds_fn)(mibu_database *db, intptr_t unused, int32_t service, int32_t **ids,
                                       uint32_t *count);
typedef int32_t (*kiru_guide_conflicts_fn)(mibu_database *db, int32_t a, int32_t b, int32_t *conflict);
typedef int32_t (*kiru_guide_int_fn)(mibu_database *db, int32_t id, int32_t *out);
typedef int32_t (*kiru_guide_time_fn)(mibu_database *db, int32_t id, int64_t *out);
typedef int32_t (*kiru_guide_text_fn)(mibu_database *db, int32_t id, char **out);
typedef int32_t (*kiru_guide_list_fn)(mibu_database *db, int32_t id, kiru_guide_list *out);

#ifdef __cplusplus
}
#endif

#endif
