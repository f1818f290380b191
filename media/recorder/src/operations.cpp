/*
 * Answers questions about recordings, timers and feeds from the recorder's database, one C
 * function per question, and gathers these functions in a table of pointers for the core. Most
 * getters run a one-key query, take a single column from the first row, release the row and return
 * 0, or 1 when there is no answer. Texts leave as duplicates that belong to the caller. A feed
 * question accepts a feed id or, for a recording without feed rows, the recording's own handle.
 * The XML functions add the recordings folder and language from the core's properties and pass the
 * work on.
 */
#include <cstring>
#include <functional>
#include <string>

#include "guide.h"
#include "metadata.h"
#include "recorder_task.h"
#include "rows.h"
#include "rules.h"
#include "sorvel/recorder_db.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace {

// On success the result already stands on its first row, so columns can be read at once, and the
// caller must free it. A null database, a failed query and an empty result all come back as
// nullptr.
mibu_db_result *row_of(mibu_database *db, const char *sql, uint32_t key) {
    const mibu_db_value value{MIBU_DB_INT64, key, nullptr, nullptr, 0};
    mibu_db_result *result = nullptr;
    if (db == nullptr || mibu_db_executep(db, sql, &result, 1, &value) != 0 || mibu_db_result_next_row(result) != 0) {
        mibu_db_result_free(result);
        return nullptr;
    }
    return result;
}

constexpr const char *kRecording = "SELECT * FROM recording WHERE recording.handle = ?;";
constexpr const char *kExtraInfo = "SELECT * FROM extra_info WHERE extra_info.fk_handle = ?;";
// The key here is the feed's own id, while the two queries above take a recording's handle. The
// two kinds of key must not be mixed up when a query is passed to the readers below.
constexpr const char *kFeed = "SELECT * FROM feed WHERE feed.id = ?;";

// A missing row and an unreadable column both give 1, so `out` may be used only after 0.
int read_int(mibu_database *db, const char *sql, uint32_t key, const char *column, int64_t &out) {
    mibu_db_result *row = row_of(db, sql, key);
    const int rc = row != nullptr && mibu_db_result_get_int(row, column, &out) == 0 ? 0 : 1;
    mibu_db_result_free(row);
    return rc;
}

// An empty column counts as no answer and gives 1, with `out` left as it was.
int read_text(mibu_database *db, const char *sql, uint32_t key, const char *column, std::string &out) {
    mibu_db_result *row = row_of(db, sql, key);
    const char *value = nullptr;
    const int rc = row != nullptr && mibu_db_result_get_text(row, column, &value) == 0 && value[0] != '\0' ? 0 : 1;
    // The copy is made while the row is still held, because `value` is a bare pointer obtained
    // from it.
    if (rc == 0)
        out = value;
    mibu_db_result_free(row);
    return rc;
}

// The texts passed in are mostly locals of the calling function, so the caller across the C
// interface gets a duplicate that outlives them and that it has to release.
int hand_out(const std::string &text, char **out) {
    if (out == nullptr)
        return 1;
    *out = mibu_string_duplicate(text.c_str());
    return *out != nullptr ? 0 : 1;
}

// The column is read as 64 bits into a local and then narrowed, so `*out` stays untouched on
// failure.
int read_into(mibu_database *db, const char *sql, uint32_t key, const char *column, int32_t *out) {
    int64_t value = 0;
    if (out == nullptr || read_int(db, sql, key, column, value) != 0)
        return 1;
    *out = static_cast<int32_t>(value);
    return 0;
}

int read_flag(mibu_database *db, uint32_t handle, const char *column, int32_t *out) {
    const int rc = read_into(db, kExtraInfo, handle, column, out);
    // Any stored value other than zero becomes 1: a column holding 5 reads as 1. After rc 0 `out`
    // cannot be null, since read_into refuses that.
    if (rc == 0)
        *out = *out != 0 ? 1 : 0;
    return rc;
}

using TimeRead = int (*)(mibu_database *, uint32_t, int32_t *);

// The time `read` gives, as the core's date-time text.
int time_text(TimeRead read, mibu_database *db, uint32_t handle, char **out) {
    int32_t seconds = 0;
    // `out` is checked first, so a call that could not deliver its text costs no query.
    if (out == nullptr || read(db, handle, &seconds) != 0)
        return 1;
    char text[MIBU_DATE_TIME_STR_SIZE] = "";
    if (mibu_time_to_date_time_str(seconds, text) != 0)
        return 1;
    return hand_out(text, out);
}

// A text of the programme row chosen for the language of core property 1; `wanted` narrows the
// rows that may be chosen.
int event_text(mibu_database *db, uint32_t handle, const char *column, char **out,
               const std::function<bool(const sorvel::EventRow &)> &wanted = {}) {
    sorvel::EventRow row;
    if (db == nullptr ||
        !sorvel::choose_event_row(db, handle, sorvel::property_text(VEMO_PROPERTY_LANGUAGE), column, wanted, row))
        return 1;
    // Only "name" selects the name; any other column yields the description. An empty text is
    // reported as 1, not handed out as an empty string.
    const std::string &text = std::strcmp(column, "name") == 0 ? row.name : row.description;
    return text.empty() ? 1 : hand_out(text, out);
}

// Turns a feed id into the handle of its recording. An id without a feed row is taken as the
// handle itself, which matches the feed list of a recording without feed rows: for recording 7
// that list is {7}, and 7 comes back here as 7 when no feed has that id.
uint32_t feed_handle(mibu_database *db, uint32_t feed) {
    int64_t handle = 0;
    return read_int(db, kFeed, feed, "fk_handle", handle) == 0 ? static_cast<uint32_t>(handle) : feed;
}

} // namespace

extern "C" {

int mibu_recorder_timer_start_time_string_get(mibu_database *db, uint32_t handle, char **out) {
    return time_text(mibu_recorder_timer_start_time_get, db, handle, out);
}
int mibu_recorder_timer_end_time_string_get(mibu_database *db, uint32_t handle, char **out) {
    return time_text(mibu_recorder_timer_end_time_get, db, handle, out);
}

// The name comes from the chosen programme row, not from the name column of the recording row. No
// filter is passed, so it does not have to match the stored name.
int mibu_recorder_recording_name_get(mibu_database *db, uint32_t handle, char **out) {
    return event_text(db, handle, "name", out);
}
int mibu_recorder_recording_description_get(mibu_database *db, uint32_t handle, char **out) {
    return event_text(db, handle, "description", out);
}

int mibu_recorder_timer_description_get(mibu_database *db, uint32_t handle, char **out) {
    // The programme row was looked up at the timer's start when it was set, and the guide may
    // have held another programme there than the one the timer was set for. Its text beside the
    // timer's own name would describe something else: the timer then has no text.
    std::string name;
    // The return code is not needed: without a stored name `name` stays empty, and the comparison
    // below is made with that.
    read_text(db, kRecording, handle, "name", name);
    return event_text(db, handle, "description", out,
                      [&](const sorvel::EventRow &row) { return sorvel::names_programme(name, row.name); });
}

int mibu_recorder_recording_filename_get(mibu_database *db, uint32_t handle, char **out) {
    std::string file;
    if (read_text(db, kRecording, handle, "filename", file) != 0)
        return 1;
    const std::string folder = sorvel::property_text(VEMO_PROPERTY_RECORDINGS_FOLDER);
    // The stored name is relative to the recordings folder and is joined to it here. Without a
    // configured folder it goes out as stored; an empty result of the join counts as failure.
    const std::string path = folder.empty() ? file : sorvel::recording_path(folder, file);
    return path.empty() ? 1 : hand_out(path, out);
}

// This is the start in the programme information (extra_info), not the start_time column of the
// recording row.
int mibu_recorder_recording_start_time_get(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_into(db, kExtraInfo, handle, "start_time", out);
}

int mibu_recorder_recording_end_time_get(mibu_database *db, uint32_t handle, int32_t *out) {
    std::string name;
    // A recording named "timeshift" has no fixed end: each call answers with the current time, so
    // the value grows between calls. A null `out` skips this branch and is refused by read_into.
    if (out != nullptr && read_text(db, kRecording, handle, "name", name) == 0 && name == "timeshift") {
        *out = static_cast<int32_t>(mibu_time_get_system_time());
        return 0;
    }
    return read_into(db, kExtraInfo, handle, "end_time", out);
}

int mibu_recorder_recording_start_time_string_get(mibu_database *db, uint32_t handle, char **out) {
    return time_text(mibu_recorder_recording_start_time_get, db, handle, out);
}
int mibu_recorder_recording_end_time_string_get(mibu_database *db, uint32_t handle, char **out) {
    // The stored end is read directly, so the current-time answer for "timeshift" does not apply
    // to the text. The lambda captures nothing, which lets it convert to the plain function
    // pointer TimeRead.
    return time_text([](mibu_database *d, uint32_t h, int32_t *t) { return read_into(d, kExtraInfo, h, "end_time", t); },
                     db, handle, out);
}

int mibu_recorder_recording_is_free(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_flag(db, handle, "is_free", out);
}
int mibu_recorder_recording_is_protected(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_flag(db, handle, "is_protected", out);
}
int mibu_recorder_recording_parental_rating_get(mibu_database *db, uint32_t handle, char **out) {
    std::string rating;
    return read_text(db, kExtraInfo, handle, "parental_rating", rating) == 0 ? hand_out(rating, out) : 1;
}
int mibu_recorder_recording_logical_channel_number_get(mibu_database *db, uint32_t handle, int32_t *out) {
    return read_into(db, kExtraInfo, handle, "logical_channel_number", out);
}
// The answer is the return code alone: 0 when the recording has a programme information row, 1
// when it has none.
int mibu_recorder_recording_program_event_id_get(mibu_database *db, uint32_t handle) {
    mibu_db_result *row = row_of(db, kExtraInfo, handle);
    if (row == nullptr)
        return 1;
    mibu_db_result_free(row);
    return 0;
}

// On success the list holds at least one entry and the array belongs to the caller. The second
// parameter is unnamed because it is not used.
int mibu_recorder_recording_feeds_get(mibu_database *db, uint32_t, uint32_t handle, uint32_t **ids, uint32_t *count) {
    if (ids == nullptr || count == nullptr)
        return 1;
    std::vector<uint32_t> found;
    const mibu_db_value key{MIBU_DB_INT64, handle, nullptr, nullptr, 0};
    mibu_db_result *result = nullptr;
    if (db != nullptr && mibu_db_executep(db, "SELECT * FROM feed WHERE feed.fk_handle = ?;", &result, 1, &key) == 0)
        while (mibu_db_result_next_row(result) == 0) {
            uint64_t id = 0;
            if (mibu_db_result_get_uint(result, "id", &id) == 0)
                found.push_back(static_cast<uint32_t>(id));
        }
    mibu_db_result_free(result);
    // No feed rows, a null database and a failed query all end here, and the recording's handle
    // stands in as its single feed. feed_handle and mibu_recorder_feed_type_get rely on this
    // convention.
    if (found.empty())
        found.push_back(handle);
    *ids = static_cast<uint32_t *>(mibu_mem_calloc(found.size() * sizeof(uint32_t)));
    // `*count` is set only after the allocation succeeded, so it must not be read after a return
    // of 1.
    if (*ids == nullptr)
        return 1;
    std::memcpy(*ids, found.data(), found.size() * sizeof(uint32_t));
    *count = static_cast<uint32_t>(found.size());
    return 0;
}

int mibu_recorder_feed_pid_get(mibu_database *db, uint32_t feed, int32_t *out) {
    return read_into(db, kFeed, feed, "stream_id", out);
}

int mibu_recorder_feed_language_get(mibu_database *db, uint32_t feed, char **out) {
    mibu_db_result *row = row_of(db, kFeed, feed);
    const char *value = nullptr;
    int rc = row != nullptr && mibu_db_result_get_text(row, "language_code", &value) == 0 ? 0 : 1;
    // A feed without a language is still a success, but `*out` is not written then. Callers should
    // set it to null beforehand. read_text is not used because it would turn the empty code into a
    // 1.
    if (rc == 0 && value[0] != '\0')
        rc = hand_out(value, out);
    mibu_db_result_free(row);
    return rc;
}

int mibu_recorder_feed_type_get(mibu_database *db, uint32_t feed, int32_t *out) {
    if (out == nullptr)
        return 1;
    int64_t type = 0;
    // An id without a feed row may be a recording's handle from the feed list, so it is reported
    // as recorded video instead of failing.
    if (read_int(db, kFeed, feed, "stream_type", type) != 0) {
        *out = VEMO_FEED_RECORDED_VIDEO;
        return 0;
    }
    // Maps the stored stream type to the core's feed type. A stored 2 gives recorded audio, while
    // a value such as 4 gives 0 and still returns success.
    switch (type) {
    case 1: *out = VEMO_FEED_RECORDED_VIDEO; break;
    case 2: *out = VEMO_FEED_RECORDED_AUDIO; break;
    case 3: *out = VEMO_FEED_RECORDED_SUBTITLES; break;
    default: *out = 0;
    }
    return 0;
}

int mibu_recorder_export_recording_to_xml(mibu_database *db, uint32_t handle) {
    return sorvel::export_recording_to_xml(db, sorvel::property_text(VEMO_PROPERTY_RECORDINGS_FOLDER), handle,
                                           sorvel::property_text(VEMO_PROPERTY_LANGUAGE));
}

int mibu_recorder_import_recording_from_xml(mibu_database *db, const char *path) {
    if (path == nullptr)
        return 1;
    // With a recordings folder set, the path must lie below it, because the recording's file name
    // is derived from the rest of the path.
    return sorvel::import_recording_from_xml(db, sorvel::property_text(VEMO_PROPERTY_RECORDINGS_FOLDER), path);
}

int mibu_recorder_build_database(mibu_database *db) {
    // Returns 1 only when no recordings folder is set. Metadata files that cannot be imported are
    // logged and skipped, and the result is still 0.
    return sorvel::build_database(db, sorvel::property_text(VEMO_PROPERTY_RECORDINGS_FOLDER));
}

int mibu_recorder_feed_start_time_get(mibu_database *db, uint32_t feed, int32_t *out) {
    return mibu_recorder_recording_start_time_get(db, feed_handle(db, feed), out);
}
int mibu_recorder_feed_end_time_get(mibu_database *db, uint32_t feed, int32_t *out) {
    // Goes through the recording's getter, so a feed of a "timeshift" recording also ends at the
    // current time.
    return mibu_recorder_recording_end_time_get(db, feed_handle(db, feed), out);
}
int mibu_recorder_feed_location_get(mibu_database *db, uint32_t feed, char **out) {
    return mibu_recorder_recording_filename_get(db, feed_handle(db, feed), out);
}

} // extern "C"

namespace sorvel {

const vemo_recorder_operations *recorder_operations() {
    // Built once, on the first call, and kept for the life of the program, so the returned pointer
    // stays valid and callers must not free it.
    static const vemo_recorder_operations table = [] {
        // The braces zero the table, so an operation not assigned below is null rather than
        // indeterminate.
        vemo_recorder_operations t{};
        t.recording_feeds = mibu_recorder_recording_feeds_get;
        t.timer_end_time = mibu_recorder_timer_end_time_get;
        t.timer_start_time = mibu_recorder_timer_start_time_get;
        t.timer_end_time_text = mibu_recorder_timer_end_time_string_get;
        t.timer_start_time_text = mibu_recorder_timer_start_time_string_get;
        t.timer_description = mibu_recorder_timer_description_get;
        t.timer_service_name = mibu_recorder_timer_id_get;
        t.timer_name = mibu_recorder_timer_name_get;
        // Timers and recordings are rows of the same table, so one file name getter serves both
        // entries. The active check is shared in the same way.
        t.timer_file_location = mibu_recorder_recording_filename_get;
        t.timer_protocol = mibu_recorder_timer_protocol_get;
        t.timer_alarm_time = mibu_recorder_timer_alarm_time_get;
        t.timer_char_encoding = mibu_recorder_recording_char_encoding_get;
        t.timer_is_active = mibu_recorder_timer_is_active;
        t.recording_end_time = mibu_recorder_recording_end_time_get;
        t.recording_start_time = mibu_recorder_recording_start_time_get;
        t.recording_end_time_text = mibu_recorder_recording_end_time_string_get;
        t.recording_start_time_text = mibu_recorder_recording_start_time_string_get;
        t.recording_description = mibu_recorder_recording_description_get;
        // This entry and recording_description_again repeat an earlier one. Both entries of a pair
        // must be changed together to keep giving the same answer.
        t.recording_feeds_again = mibu_recorder_recording_feeds_get;
        t.recording_free = mibu_recorder_recording_is_free;
        t.recording_protected = mibu_recorder_recording_is_protected;
        t.recording_name = mibu_recorder_recording_name_get;
        t.recording_parental_rating = mibu_recorder_recording_parental_rating_get;
        t.recording_description_again = mibu_recorder_recording_description_get;
        t.recording_file_location = mibu_recorder_recording_filename_get;
        t.recording_channel_number = mibu_recorder_recording_logical_channel_number_get;
        t.recording_char_encoding = mibu_recorder_recording_char_encoding_get;
        t.recording_is_active = mibu_recorder_timer_is_active;
        t.feed_end_time = mibu_recorder_feed_end_time_get;
        t.feed_start_time = mibu_recorder_feed_start_time_get;
        t.feed_language = mibu_recorder_feed_language_get;
        t.feed_type = mibu_recorder_feed_type_get;
        t.feed_location = mibu_recorder_feed_location_get;
        t.feed_pid = mibu_recorder_feed_pid_get;
        return t;
    }();
    return &table;
}

} // namespace sorvel
