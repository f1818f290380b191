/* The recorder's operation table: the attribute reads of its objects (timers, recordings and
 * the feeds of recordings), which the recorder registers with the core
 * (mibu_manager_register_recorder) and the core calls when a client reads such an object. The
 * recorder owns the table and keeps it valid while it is registered; the layout is checked below,
 * and an empty word is an attribute not offered.
 *
 * Every read takes the recorder's database first, then the handle (or the feed id) and the
 * address of the result; it gives 0 when a value was stored, otherwise the database's error or
 * 1. Texts and arrays handed out are blocks of mibu_mem_calloc that the caller frees; an empty
 * text counts as not found. Reads run on the thread of the core's caller. */
#ifndef VEMO_MODULES_RECORDER_TABLE_H
#define VEMO_MODULES_RECORDER_TABLE_H

#include <stdint.h>

#include "vemo/mibu_db.h"
#include "vemo/modules/table_words.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VEMO_RECORDER_TABLE_WORDS 148

/* Shapes of the reads: integers and texts by handle or feed id, and the feed ids of a
 * recording (the second argument is not read). */
typedef int (*mibu_recorder_int_fn)(mibu_database *db, uint32_t id, int32_t *out);
typedef int (*mibu_recorder_text_fn)(mibu_database *db, uint32_t id, char **out);
typedef int (*mibu_recorder_feeds_fn)(mibu_database *db, uint32_t ignored, uint32_t handle, uint32_t **ids,
                                      uint32_t *count);

typedef struct vemo_recorder_operations {
    mibu_recorder_feeds_fn recording_feeds;            /* 0 */
    void *reserved1;                                   /* 1: empty */
    mibu_recorder_int_fn timer_end_time;               /* 2 */
    mibu_recorder_int_fn timer_start_time;             /* 3 */
    mibu_recorder_text_fn timer_end_time_text;         /* 4 */
    mibu_recorder_text_fn timer_start_time_text;       /* 5 */
    void *reserved6[11];                               /* 6 to 16: empty */
    mibu_recorder_text_fn timer_description;           /* 17 */
    void *reserved18;                                  /* 18: empty */
    mibu_recorder_text_fn timer_service_name;          /* 19: also a recording's */
    void *reserved20[3];                               /* 20 to 22: empty */
    mibu_recorder_text_fn timer_name;                  /* 23 */
    void *reserved24[12];                              /* 24 to 35: empty */
    mibu_recorder_text_fn timer_file_location;         /* 36 */
    void *reserved37[3];                               /* 37 to 39: empty */
    mibu_recorder_int_fn timer_protocol;               /* 40: the provider id */
    void *reserved41[4];                               /* 41 to 44: empty */
    mibu_recorder_int_fn timer_alarm_time;             /* 45 */
    mibu_recorder_text_fn timer_char_encoding;         /* 46 */
    mibu_recorder_int_fn timer_is_active;              /* 47: 1 while the timer records */
    void *reserved48[3];                               /* 48 to 50: empty */
    mibu_recorder_int_fn recording_end_time;           /* 51 */
    mibu_recorder_int_fn recording_start_time;         /* 52 */
    mibu_recorder_text_fn recording_end_time_text;     /* 53 */
    mibu_recorder_text_fn recording_start_time_text;   /* 54 */
    void *reserved55[11];                              /* 55 to 65: empty */
    mibu_recorder_text_fn recording_description;       /* 66 */
    void *reserved67;                                  /* 67: empty */
    mibu_recorder_feeds_fn recording_feeds_again;      /* 68 */
    void *reserved69;                                  /* 69: empty */
    mibu_recorder_int_fn recording_free;               /* 70 */
    mibu_recorder_int_fn recording_protected;          /* 71 */
    mibu_recorder_text_fn recording_name;              /* 72 */
    mibu_recorder_text_fn recording_parental_rating;   /* 73 */
    void *reserved74[4];                               /* 74 to 77: empty */
    mibu_recorder_text_fn recording_description_again; /* 78 */
    void *reserved79[6];                               /* 79 to 84: empty */
    mibu_recorder_text_fn recording_file_location;     /* 85 */
    void *reserved86[5];                               /* 86 to 90: empty */
    mibu_recorder_int_fn recording_channel_number;     /* 91 */
    void *reserved92[3];                               /* 92 to 94: empty */
    mibu_recorder_text_fn recording_char_encoding;     /* 95 */
    mibu_recorder_int_fn recording_is_active;          /* 96 */
    void *reserved97[3];                               /* 97 to 99: empty */
    mibu_recorder_int_fn feed_end_time;                /* 100 */
    mibu_recorder_int_fn feed_start_time;              /* 101 */
    void *reserved102[7];                              /* 102 to 108: empty */
    mibu_recorder_text_fn feed_language;               /* 109 */
    void *reserved110[15];                             /* 110 to 124: empty */
    mibu_recorder_int_fn feed_type;                    /* 125: 6 video, 7 audio, 8 subtitles, 0 other */
    void *reserved126[8];                              /* 126 to 133: empty */
    mibu_recorder_text_fn feed_location;               /* 134 */
    void *reserved135[4];                              /* 135 to 138: empty */
    mibu_recorder_int_fn feed_pid;                     /* 139 */
    void *reserved140[8];                              /* 140 to 147: empty */
} vemo_recorder_operations;

VEMO_TABLE_LENGTH(vemo_recorder_operations, VEMO_RECORDER_TABLE_WORDS);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_feeds, 0);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_end_time, 2);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_start_time, 3);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_end_time_text, 4);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_start_time_text, 5);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_description, 17);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_service_name, 19);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_name, 23);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_file_location, 36);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_protocol, 40);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_alarm_time, 45);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_char_encoding, 46);
VEMO_TABLE_WORD(vemo_recorder_operations, timer_is_active, 47);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_end_time, 51);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_start_time, 52);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_end_time_text, 53);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_start_time_text, 54);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_description, 66);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_feeds_again, 68);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_free, 70);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_protected, 71);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_name, 72);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_parental_rating, 73);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_description_again, 78);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_file_location, 85);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_channel_number, 91);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_char_encoding, 95);
VEMO_TABLE_WORD(vemo_recorder_operations, recording_is_active, 96);
VEMO_TABLE_WORD(vemo_recorder_operations, feed_end_time, 100);
VEMO_TABLE_WORD(vemo_recorder_operations, feed_start_time, 101);
VEMO_TABLE_WORD(vemo_recorder_operations, feed_language, 109);
VEMO_TABLE_WORD(vemo_recorder_operations, feed_type, 125);
VEMO_TABLE_WORD(vemo_recorder_operations, feed_location, 134);
VEMO_TABLE_WORD(vemo_recorder_operations, feed_pid, 139);

#ifdef __cplusplus
}
#endif

#endif
