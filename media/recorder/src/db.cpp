#include "sorvel/recorder_db.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "metadata.h"
#include "rows.h"
#include "rules.h"
#include "text.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

const char *const recorder_schema[] = {
    "CREATE TABLE recording (id UNSIGNED INTEGER AUTOINCREMENT,handle UNSIGNED INTEGER,protocol INTEGER,char_encoding TEXT,service_name TEXT,activation_alarm_sec INTEGER,start_time INTEGER,end_time INTEGER,name TEXT,filename TEXT,is_timer UNSIGNED INTEGER,is_recording UNSIGNED INTEGER);",
    "CREATE TABLE extra_info (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER,start_time INTEGER,end_time INTEGER,is_free UNSIGNED INTEGER,is_protected UNSIGNED INTEGER,parental_rating TEXT,logical_channel_number UNSIGNED INTEGER);",
    "CREATE TABLE event (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER,language_code TEXT,name TEXT,description TEXT);",
    "CREATE TABLE feed (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER,stream_type UNSIGNED INTEGER,stream_id UNSIGNED INTEGER,language_code TEXT);",
};
const int32_t recorder_schema_num_tables = 4;

namespace {

mibu_db_value integer(int64_t v) { return {MIBU_DB_INT64, v, nullptr, nullptr, 0}; }
mibu_db_value text(const std::string &v) { return {MIBU_DB_TEXT, 0, v.c_str(), nullptr, 0}; }

bool table_exists(mibu_database *db, const char *table) {
    const mibu_db_value name{MIBU_DB_TEXT, 0, table, nullptr, 0};
    mibu_db_result *result = nullptr;
    const bool found = mibu_db_executep(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?;",
                                        &result, 1, &name) == 0 &&
                       mibu_db_result_get_row_count(result) > 0;
    mibu_db_result_free(result);
    return found;
}

// The recording row of a handle, positioned on its first row; null when there is none.
mibu_db_result *recording_row(mibu_database *db, uint32_t handle) {
    const mibu_db_value key = integer(handle);
    mibu_db_result *result = nullptr;
    if (mibu_db_executep(db, "SELECT * FROM recording WHERE recording.handle = ?;", &result, 1, &key) != 0 ||
        mibu_db_result_next_row(result) != 0) {
        mibu_db_result_free(result);
        return nullptr;
    }
    return result;
}

int read_int(mibu_database *db, uint32_t handle, const char *column, int32_t *out) {
    if (db == nullptr || out == nullptr)
        return 1;
    mibu_db_result *row = recording_row(db, handle);
    int64_t value = 0;
    const int rc = row != nullptr && mibu_db_result_get_int(row, column, &value) == 0 ? 0 : 1;
    if (rc == 0)
        *out = static_cast<int32_t>(value);
    mibu_db_result_free(row);
    return rc;
}

int read_text(mibu_database *db, uint32_t handle, const char *column, char **out) {
    if (db == nullptr || out == nullptr)
        return 1;
    mibu_db_result *row = recording_row(db, handle);
    const char *value = nullptr;
    int rc = 1;
    if (row != nullptr && mibu_db_result_get_text(row, column, &value) == 0 && value[0] != '\0') {
        *out = mibu_string_duplicate(value);
        rc = *out != nullptr ? 0 : 1;
    }
    mibu_db_result_free(row);
    return rc;
}

// Handles of the rows `sql` selects; false when the query fails.
bool handles_of(mibu_database *db, const char *sql, std::vector<uint32_t> &handles) {
    mibu_db_result *result = nullptr;
    if (mibu_db_execute(db, sql, &result) != 0) {
        mibu_db_result_free(result);
        return false;
    }
    while (mibu_db_result_next_row(result) == 0) {
        uint64_t handle = 0;
        if (mibu_db_result_get_uint(result, "handle", &handle) == 0)
            handles.push_back(static_cast<uint32_t>(handle));
    }
    mibu_db_result_free(result);
    return true;
}

int hand_out(const std::vector<uint32_t> &handles, uint32_t **out, uint32_t *count) {
    auto *array = static_cast<uint32_t *>(mibu_mem_calloc(handles.size() * sizeof(uint32_t)));
    if (array == nullptr)
        return 1;
    std::memcpy(array, handles.data(), handles.size() * sizeof(uint32_t));
    *out = array;
    *count = static_cast<uint32_t>(handles.size());
    return 0;
}

} // namespace

int mibu_recorder_db_open(const char *folder, mibu_database **db) {
    if (folder == nullptr || db == nullptr)
        return 1;
    char path[4096];
    if (mibu_file_path_join(path, sizeof path, folder, "recorder.dat", 0) != 0 ||
        mibu_db_open_checked(path, db, nullptr) != 0)
        return 1;
    if (sorvel::create_tables(*db) != 0) {
        mibu_db_close(*db);
        *db = nullptr;
        return 1;
    }
    return 0;
}

int mibu_recorder_timers_get(mibu_database *db, uint32_t **handles, uint32_t *count) {
    if (db == nullptr || handles == nullptr || count == nullptr)
        return 1;
    std::vector<uint32_t> found;
    if (!handles_of(db, "SELECT * FROM recording WHERE recording.is_timer = 1;", found))
        return 1;
    return found.empty() ? 0 : hand_out(found, handles, count);
}

int mibu_recorder_recordings_get(mibu_database *db, uint32_t **handles, uint32_t *count) {
    if (db == nullptr || handles == nullptr || count == nullptr)
        return 1;
    *handles = nullptr;
    *count = 0;
    std::vector<uint32_t> found;
    if (!handles_of(db, "SELECT * FROM recording WHERE recording.is_recording = 1;", found) || found.empty()) {
        found.clear();
        handles_of(db, "SELECT * FROM recording WHERE recording.is_timer = 0;", found);
    }
    return found.empty() ? 0 : hand_out(found, handles, count);
}

int mibu_recorder_timer_start_time_get(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_int(db, handle, "start_time", out);
}
int mibu_recorder_timer_end_time_get(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_int(db, handle, "end_time", out);
}
int mibu_recorder_timer_alarm_time_get(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_int(db, handle, "activation_alarm_sec", out);
}
int mibu_recorder_timer_protocol_get(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_int(db, handle, "protocol", out);
}
int mibu_recorder_timer_name_get(mibu_database *db, uint32_t handle, char **out) {
    return read_text(db, handle, "name", out);
}
int mibu_recorder_timer_id_get(mibu_database *db, uint32_t handle, char **out) {
    return read_text(db, handle, "service_name", out);
}
int mibu_recorder_recording_char_encoding_get(mibu_database *db, uint32_t handle, char **out) {
    return read_text(db, handle, "char_encoding", out);
}

int mibu_recorder_timer_is_active(mibu_database *db, uint32_t handle, int32_t *out) {
    if (db == nullptr || out == nullptr)
        return 1;
    mibu_db_result *row = recording_row(db, handle);
    if (row == nullptr)
        return 1;
    uint64_t is_timer = 0, is_recording = 0;
    const char *name = "";
    mibu_db_result_get_uint(row, "is_timer", &is_timer);
    mibu_db_result_get_uint(row, "is_recording", &is_recording);
    mibu_db_result_get_text(row, "name", &name);
    *out = is_timer == 1 && (std::strcmp(name, "timeshift") == 0 || is_recording == 1) ? 1 : 0;
    mibu_db_result_free(row);
    return 0;
}

namespace sorvel {

int insert_recording(mibu_database *db, RecordingRow &row) {
    if (db == nullptr || mibu_db_begin(db) != 0)
        return 1;
    const std::string encoding = row.char_encoding.empty() ? "N/A" : row.char_encoding;
    const std::string service = cut_utf8(row.service_name, kServiceNameBytes);
    const std::string name = cut_utf8(row.name, kNameBytes);
    const std::string filename = cut_utf8(row.filename, kNameBytes);
    const mibu_db_value values[] = {integer(row.protocol),   text(encoding),          text(service),
                                    integer(row.activation_alarm_sec), integer(row.start_time),
                                    integer(row.end_time),   text(name),              text(filename),
                                    integer(row.is_timer),   integer(row.is_recording)};
    int64_t id = 0;
    int rc = mibu_db_executep(db,
                              "INSERT INTO recording (protocol, char_encoding, service_name, activation_alarm_sec, "
                              "start_time, end_time, name, filename, is_timer, is_recording) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                              nullptr, std::size(values), values);
    // The row's id, read after its insert, is its handle everywhere.
    if (rc == 0)
        rc = mibu_db_get_autoincrement_value(db, "recording", &id);
    if (rc == 0) {
        const mibu_db_value keys[] = {integer(id), integer(id)};
        rc = mibu_db_executep(db, "UPDATE recording SET handle = ? WHERE recording.id = ?;", nullptr, 2, keys);
    }
    if (rc != 0) {
        mibu_db_rollback(db);
        return rc;
    }
    rc = mibu_db_commit(db);
    if (rc == 0) {
        row.handle = static_cast<uint32_t>(id);
        mibu_db_save(db);
    }
    return rc;
}

int update_recording(mibu_database *db, const RecordingRow &row) {
    if (db == nullptr)
        return 1;
    const std::string service = cut_utf8(row.service_name, kServiceNameBytes);
    const std::string name = cut_utf8(row.name, kNameBytes);
    const std::string filename = cut_utf8(row.filename, kNameBytes);
    const mibu_db_value values[] = {text(service),          integer(row.activation_alarm_sec),
                                    integer(row.start_time), integer(row.end_time),
                                    text(name),             text(filename),
                                    integer(row.is_timer),  integer(row.is_recording),
                                    integer(row.handle)};
    const int rc = mibu_db_executep(db,
                                    "UPDATE recording SET service_name = ?, activation_alarm_sec = ?, start_time = ?, "
                                    "end_time = ?, name = ?, filename = ?, is_timer = ?, is_recording = ? "
                                    "WHERE recording.handle = ?;",
                                    nullptr, std::size(values), values);
    if (rc == 0)
        mibu_db_save(db);
    return rc;
}

namespace {

bool has_rows(mibu_database *db, const char *sql, uint32_t handle, int &rc) {
    const mibu_db_value key = integer(handle);
    mibu_db_result *result = nullptr;
    rc = mibu_db_executep(db, sql, &result, 1, &key);
    const bool found = rc == 0 && mibu_db_result_get_row_count(result) > 0;
    mibu_db_result_free(result);
    return found;
}

int saved(mibu_database *db, int rc) {
    if (rc == 0)
        mibu_db_save(db);
    return rc;
}

} // namespace

int insert_extra_info(mibu_database *db, uint32_t handle, const ExtraInfoRow &row) {
    if (db == nullptr)
        return 1;
    int rc = 0;
    if (has_rows(db, "SELECT * FROM extra_info WHERE extra_info.fk_handle = ?;", handle, rc) || rc != 0)
        return 0;
    const mibu_db_value values[] = {integer(handle),       integer(row.start_time),   integer(row.end_time),
                                    integer(row.is_free),  integer(row.is_protected), text(row.parental_rating),
                                    integer(row.logical_channel_number)};
    return saved(db, mibu_db_executep(db,
                                      "INSERT INTO extra_info (fk_handle, start_time, end_time, is_free, is_protected, "
                                      "parental_rating, logical_channel_number) VALUES (?, ?, ?, ?, ?, ?, ?);",
                                      nullptr, std::size(values), values));
}

int update_end_time(mibu_database *db, uint32_t handle, int32_t end_time) {
    if (db == nullptr)
        return 1;
    const mibu_db_value values[] = {integer(end_time), integer(handle)};
    return saved(db, mibu_db_executep(db, "UPDATE extra_info SET end_time = ? WHERE extra_info.fk_handle = ?;",
                                      nullptr, 2, values));
}

int write_event(mibu_database *db, uint32_t handle, const EventRow &row) {
    if (db == nullptr)
        return 1;
    int rc = 0;
    const bool exists = has_rows(db, "SELECT * FROM event WHERE event.fk_handle = ?;", handle, rc);
    if (rc != 0)
        return rc;
    const mibu_db_value texts[] = {text(row.language_code), text(row.name), text(row.description)};
    const mibu_db_value values[] = {integer(handle), texts[0], texts[1], texts[2]};
    const mibu_db_value updates[] = {texts[0], texts[1], texts[2], integer(handle)};
    return saved(db, exists ? mibu_db_executep(db,
                                               "UPDATE event SET language_code = ?, name = ?, description = ? "
                                               "WHERE event.fk_handle = ?;",
                                               nullptr, 4, updates)
                            : mibu_db_executep(db,
                                               "INSERT INTO event (fk_handle, language_code, name, description) "
                                               "VALUES (?, ?, ?, ?);",
                                               nullptr, 4, values));
}

int insert_feed(mibu_database *db, uint32_t handle, const FeedRow &row) {
    if (db == nullptr)
        return 1;
    const mibu_db_value values[] = {integer(handle), integer(row.stream_type), integer(row.stream_id),
                                    text(row.language_code)};
    return saved(db, mibu_db_executep(db,
                                      "INSERT INTO feed (fk_handle, stream_type, stream_id, language_code) "
                                      "VALUES (?, ?, ?, ?);",
                                      nullptr, 4, values));
}

int delete_recording(mibu_database *db, uint32_t handle) {
    if (db == nullptr || mibu_db_begin(db) != 0)
        return 1;
    static const char *const statements[] = {
        "DELETE FROM recording WHERE recording.handle = ?;",
        "DELETE FROM extra_info WHERE extra_info.fk_handle = ?;",
        "DELETE FROM event WHERE event.fk_handle = ?;",
        "DELETE FROM feed WHERE feed.fk_handle = ?;",
    };
    const mibu_db_value key = integer(handle);
    int rc = 0;
    for (const char *statement : statements) {
        rc = mibu_db_executep(db, statement, nullptr, 1, &key);
        if (rc != 0)
            break;
    }
    if (rc != 0) {
        mibu_db_rollback(db);
        return rc;
    }
    rc = mibu_db_commit(db);
    if (rc == 0)
        mibu_db_save(db);
    return rc;
}

int create_tables(mibu_database *db) {
    for (int32_t i = 0; i < recorder_schema_num_tables; ++i) {
        const std::string statement = recorder_schema[i];
        const auto start = std::strlen("CREATE TABLE ");
        const std::string table = statement.substr(start, statement.find(' ', start) - start);
        if (!table_exists(db, table.c_str()) && mibu_db_execute(db, recorder_schema[i], nullptr) != 0)
            return 1;
    }
    mibu_db_save(db);
    return 0;
}

bool has_feed_rows(mibu_database *db, uint32_t handle) {
    int rc = 0;
    return has_rows(db, "SELECT * FROM feed WHERE feed.fk_handle = ?;", handle, rc);
}

namespace {

struct StoredRow {
    LoadedTimer timer;
    uint64_t is_timer = 0;
    uint64_t is_recording = 0;
    bool whole = false;
    bool flags = false;
};

} // namespace

int load_timers(mibu_database *db, int32_t protocol, const std::string &recordings_folder, int64_t now,
                std::vector<LoadedTimer> &out) {
    const mibu_db_value key = integer(protocol);
    mibu_db_result *result = nullptr;
    if (mibu_db_executep(db, "SELECT * FROM recording WHERE recording.protocol = ?;", &result, 1, &key) != 0) {
        mibu_db_result_free(result);
        return 1;
    }
    std::vector<StoredRow> rows;
    while (mibu_db_result_next_row(result) == 0) {
        StoredRow row;
        uint64_t handle = 0;
        int64_t alarm = 0, start = 0, end = 0;
        const char *name = nullptr, *file = nullptr, *service = nullptr;
        row.flags = mibu_db_result_get_uint(result, "is_timer", &row.is_timer) == 0 &&
                    mibu_db_result_get_uint(result, "is_recording", &row.is_recording) == 0;
        row.whole = mibu_db_result_get_uint(result, "handle", &handle) == 0 &&
                    mibu_db_result_get_int(result, "activation_alarm_sec", &alarm) == 0 &&
                    mibu_db_result_get_int(result, "start_time", &start) == 0 &&
                    mibu_db_result_get_int(result, "end_time", &end) == 0 &&
                    mibu_db_result_get_text(result, "name", &name) == 0 &&
                    mibu_db_result_get_text(result, "filename", &file) == 0 &&
                    mibu_db_result_get_text(result, "service_name", &service) == 0;
        row.timer.handle = static_cast<uint32_t>(handle);
        if (row.whole) {
            row.timer = {static_cast<uint32_t>(handle), static_cast<int32_t>(alarm), start, end, name, file, service};
            row.timer.recorded = row.flags && row.is_recording == 1;
        }
        rows.push_back(row);
    }
    mibu_db_result_free(result);

    for (StoredRow &row : rows) {
        if (!row.flags) {
            delete_recording(db, row.timer.handle);
            continue;
        }
        if (row.is_timer == 1) {
            if (!row.whole) {
                delete_recording(db, row.timer.handle);
                continue;
            }
            if (row.timer.name != "timeshift" && row.timer.end > now) {
                out.push_back(row.timer);
                continue;
            }
            RecordingRow finished;
            finished.handle = row.timer.handle;
            finished.service_name = row.timer.service_name;
            finished.activation_alarm_sec = row.timer.alarm;
            finished.start_time = static_cast<int32_t>(row.timer.start);
            finished.end_time = static_cast<int32_t>(row.timer.end);
            finished.name = row.timer.name;
            finished.filename = row.timer.file_name;
            finished.is_timer = 0;
            finished.is_recording = static_cast<uint32_t>(row.is_recording);
            update_recording(db, finished);
        } else if (row.is_timer != 0) {
            continue;
        }
        if (row.is_recording == 0) {
            remove_recording_files(db, recordings_folder, row.timer.handle);
            delete_recording(db, row.timer.handle);
        }
    }
    return 0;
}

int load_or_rebuild(mibu_database *db, int32_t protocol, const std::string &recordings_folder, int64_t now,
                    std::vector<LoadedTimer> &out) {
    if (load_timers(db, protocol, recordings_folder, now, out) == 0)
        return 0;
    // Rows that cannot be read in a file that passed its check when it opened: it is damaged
    // all the same. What the metadata files describe comes back into a new one.
    if (mibu_db_is_damaged(db) == 0 || mibu_db_set_aside(db) != 0 || create_tables(db) != 0)
        return 1;
    build_database(db, recordings_folder);
    out.clear();
    return load_timers(db, protocol, recordings_folder, now, out);
}

bool choose_event_row(mibu_database *db, uint32_t handle, const std::string &language, const char *column,
                      const std::function<bool(const EventRow &)> &wanted, EventRow &out) {
    const mibu_db_value key = integer(handle);
    mibu_db_result *result = nullptr;
    bool found = false;
    if (mibu_db_executep(db, "SELECT * FROM event WHERE event.fk_handle = ?;", &result, 1, &key) == 0) {
        while (mibu_db_result_next_row(result) == 0) {
            const char *code = nullptr, *value = nullptr;
            if (mibu_db_result_get_text(result, column, &value) != 0)
                continue;
            EventRow row;
            const bool has_language = mibu_db_result_get_text(result, "language_code", &code) == 0;
            row.language_code = has_language ? code : "";
            row.name = mibu_db_result_get_text(result, "name", &value) == 0 ? value : "";
            row.description = mibu_db_result_get_text(result, "description", &value) == 0 ? value : "";
            if (wanted && !wanted(row))
                continue;
            const bool preferred =
                !language.empty() && has_language && row.language_code.compare(0, 3, language, 0, 3) == 0;
            if (!found || preferred) {
                out = std::move(row);
                found = true;
            }
            if (preferred)
                break;
        }
    }
    mibu_db_result_free(result);
    return found;
}

bool recording_name(mibu_database *db, uint32_t handle, const std::string &language, std::string &out) {
    EventRow row;
    if (!choose_event_row(db, handle, language, "name", {}, row) || row.name.empty())
        return false;
    out = row.name;
    return true;
}

void missing_recordings(mibu_database *db, const std::string &recordings_folder, const std::string &language,
                        std::vector<uint32_t> &handles, std::vector<std::string> &names) {
    uint32_t *all = nullptr;
    uint32_t count = 0;
    if (mibu_recorder_recordings_get(db, &all, &count) != 0)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        mibu_db_result *row = recording_row(db, all[i]);
        const char *file = nullptr;
        std::string path;
        if (row != nullptr && mibu_db_result_get_text(row, "filename", &file) == 0 && file[0] != '\0')
            path = recording_path(recordings_folder, file);
        mibu_db_result_free(row);
        if (!path.empty() && mibu_file_exists(path.c_str()) == 0)
            continue;
        std::string name;
        if (recording_name(db, all[i], language, name)) {
            handles.push_back(all[i]);
            names.push_back(name);
        }
    }
    mibu_mem_free(all);
}

} // namespace sorvel
