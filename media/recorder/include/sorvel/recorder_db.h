/* "recorder.dat": the recorder's timers and recordings, and the reads the core makes of them.
 * Strings handed out are blocks of mibu_mem_calloc that the caller frees with mibu_mem_free;
 * an empty text counts as not found. Reads give 0 when a value was stored, otherwise the
 * database's error or 1. */
#ifndef SORVEL_RECORDER_DB_H
#define SORVEL_RECORDER_DB_H

#include <stdint.h>

#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

VEMO_EXPORT extern const char *const recorder_schema[];
VEMO_EXPORT extern const int32_t recorder_schema_num_tables;

/* Opens "recorder.dat" in `folder`, creating the file and its tables when missing. 1 when it
 * cannot be opened or created. */
VEMO_EXPORT int mibu_recorder_db_open(const char *folder, mibu_database **db);

/* Lists of handles. Timers: no row leaves the outputs untouched (result 0). Recordings: the
 * rows that recorded; when there is none, the rows that are no longer timers; no row gives
 * count 0 and a null array. */
VEMO_EXPORT int mibu_recorder_timers_get(mibu_database *db, uint32_t **handles, uint32_t *count);
VEMO_EXPORT int mibu_recorder_recordings_get(mibu_database *db, uint32_t **handles, uint32_t *count);

VEMO_EXPORT int mibu_recorder_timer_start_time_get(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_timer_end_time_get(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_timer_alarm_time_get(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_timer_protocol_get(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_timer_name_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_timer_id_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_char_encoding_get(mibu_database *db, uint32_t handle, char **out);
/* 1 in *out while the row is a timer that records (or a time-shift timer), else 0. */
VEMO_EXPORT int mibu_recorder_timer_is_active(mibu_database *db, uint32_t handle, int32_t *out);

#ifdef __cplusplus
}
#endif

#endif
