// The recorder task's writes to "recorder.dat".
#pragma once

#include <cstdint>
#include <string>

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
// Removes every row of the handle in all four tables; nothing is removed when one fails.
int delete_recording(mibu_database *db, uint32_t handle);

} // namespace sorvel
