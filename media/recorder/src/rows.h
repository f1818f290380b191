// The recorder task's writes to "recorder.dat".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vemo/mibu_db.h"

namespace sorvel {

struct RecordingRow {
    uint32_t handle = 0;
    int32_t protocol = 0;
    std::string char_encoding;
    std::string service_name;
    int32_t activation_alarm_sec = 0;
    int32_t start_time = 0;
    int32_t end_time = 0;
    std::string name;
    std::string filename;
    uint32_t is_timer = 1;
    uint32_t is_recording = 0;
};

// Inserts a new timer row; its handle is the id the table assigned, stored in row.handle.
int insert_recording(mibu_database *db, RecordingRow &row);
// Rewrites the row of row.handle.
int update_recording(mibu_database *db, const RecordingRow &row);
struct ExtraInfoRow {
    int32_t start_time = 0;
    int32_t end_time = 0;
    uint32_t is_free = 1;
    uint32_t is_protected = 0;
    std::string parental_rating = "0";
    uint32_t logical_channel_number = 1;
};

struct EventRow {
    std::string language_code = "eng";
    std::string name;
    std::string description = "N/A";
};

struct FeedRow {
    uint32_t stream_type = 0; // 1 video, 2 audio, 3 subtitles
    uint32_t stream_id = 0;   // the PID
    std::string language_code = "eng";
};

// The extra information of a recording, written once: a handle that has it keeps it (0).
int insert_extra_info(mibu_database *db, uint32_t handle, const ExtraInfoRow &row);
int update_end_time(mibu_database *db, uint32_t handle, int32_t end_time);
// Writes the programme texts of a recording: a new row, or the existing rows rewritten.
int write_event(mibu_database *db, uint32_t handle, const EventRow &row);
int insert_feed(mibu_database *db, uint32_t handle, const FeedRow &row);
// Removes every row of the handle in all four tables; nothing is removed when one fails.
int delete_recording(mibu_database *db, uint32_t handle);

// Creates the tables of "recorder.dat" that are missing.
int create_tables(mibu_database *db);
bool has_feed_rows(mibu_database *db, uint32_t handle);

// A timer row of the provider that is due to record again.
struct LoadedTimer {
    uint32_t handle = 0;
    int32_t alarm = 0;
    int64_t start = 0;
    int64_t end = 0;
    std::string name;
    std::string file_name;
    std::string service_name;
    bool recorded = false; // it recorded before it was interrupted
};

// The timers of provider `protocol` whose end lies after `now`. Timers that are over become
// recordings; what never recorded (an ended time-shift, a row without recording) loses its
// rows and files. 1 when the rows cannot be read.
int load_timers(mibu_database *db, int32_t protocol, const std::string &recordings_folder, int64_t now,
                std::vector<LoadedTimer> &out);
// As load_timers; when the rows cannot be read because the file is damaged, the file is set
// aside, a new one is rebuilt from the metadata files, and the timers are loaded from it.
int load_or_rebuild(mibu_database *db, int32_t protocol, const std::string &recordings_folder, int64_t now,
                    std::vector<LoadedTimer> &out);

// The event row of a recording that `wanted` (when given) takes and whose `column` can be read:
// the first in `language` (its first three characters), else the first. False when there is
// none.
bool choose_event_row(mibu_database *db, uint32_t handle, const std::string &language, const char *column,
                      const std::function<bool(const EventRow &)> &wanted, EventRow &out);
// The programme name of a recording, from the row choose_event_row takes.
bool recording_name(mibu_database *db, uint32_t handle, const std::string &language, std::string &out);

// The recordings whose file is gone, with their names.
void missing_recordings(mibu_database *db, const std::string &recordings_folder, const std::string &language,
                        std::vector<uint32_t> &handles, std::vector<std::string> &names);

} // namespace sorvel
