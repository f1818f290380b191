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
/* The text of the programme a timer was set for: its programme row's, only when that row is
 * the programme the timer's name names (its name, or the name cut to fit); else not found. */
VEMO_EXPORT int mibu_recorder_timer_description_get(mibu_database *db, uint32_t handle, char **out);
/* 1 in *out while the row is a timer that records (or a time-shift timer), else 0. */
VEMO_EXPORT int mibu_recorder_timer_is_active(mibu_database *db, uint32_t handle, int32_t *out);

/* Times as date-time texts of the core. */
VEMO_EXPORT int mibu_recorder_timer_start_time_string_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_timer_end_time_string_get(mibu_database *db, uint32_t handle, char **out);

/* Reads of a recording: its programme texts (in the language of core property 1 when a row
 * has it), its file below the recordings folder, and its extra information. */
VEMO_EXPORT int mibu_recorder_recording_name_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_description_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_filename_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_start_time_get(mibu_database *db, uint32_t handle, int32_t *out);
/* A time-shift recording still grows: its end is now. */
VEMO_EXPORT int mibu_recorder_recording_end_time_get(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_recording_start_time_string_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_end_time_string_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_is_free(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_recording_is_protected(mibu_database *db, uint32_t handle, int32_t *out);
VEMO_EXPORT int mibu_recorder_recording_parental_rating_get(mibu_database *db, uint32_t handle, char **out);
VEMO_EXPORT int mibu_recorder_recording_logical_channel_number_get(mibu_database *db, uint32_t handle, int32_t *out);
/* 0 when the recording has its extra information (its programme was looked up when it
 * started), 1 otherwise; nothing is stored. */
VEMO_EXPORT int mibu_recorder_recording_program_event_id_get(mibu_database *db, uint32_t handle);
/* The feed ids of a recording; a recording without feed rows has one feed whose id is its
 * handle. Always 0. */
VEMO_EXPORT int mibu_recorder_recording_feeds_get(mibu_database *db, uint32_t ignored, uint32_t handle,
                                                  uint32_t **ids, uint32_t *count);

/* Reads of a recorded feed by its id. */
VEMO_EXPORT int mibu_recorder_feed_pid_get(mibu_database *db, uint32_t feed, int32_t *out);
/* An empty language gives 0 with nothing stored. */
VEMO_EXPORT int mibu_recorder_feed_language_get(mibu_database *db, uint32_t feed, char **out);
/* The feed type of a recording's feed: 6 video, 7 audio, 8 subtitles, 0 other. Always 0. */
VEMO_EXPORT int mibu_recorder_feed_type_get(mibu_database *db, uint32_t feed, int32_t *out);
VEMO_EXPORT int mibu_recorder_feed_start_time_get(mibu_database *db, uint32_t feed, int32_t *out);
VEMO_EXPORT int mibu_recorder_feed_end_time_get(mibu_database *db, uint32_t feed, int32_t *out);
VEMO_EXPORT int mibu_recorder_feed_location_get(mibu_database *db, uint32_t feed, char **out);

/* The metadata file beside each recording (below the recordings folder, core property 11):
 * written from the rows of a handle, read back into rows, and every such file below the folder
 * read back. 0 when written / added or present already; 1 otherwise. */
VEMO_EXPORT int mibu_recorder_export_recording_to_xml(mibu_database *db, uint32_t handle);
VEMO_EXPORT int mibu_recorder_import_recording_from_xml(mibu_database *db, const char *path);
VEMO_EXPORT int mibu_recorder_build_database(mibu_database *db);

#ifdef __cplusplus
}
#endif

#endif
