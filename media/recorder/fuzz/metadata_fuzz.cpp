// The metadata import as the rebuild at each start runs it over every file in the recordings
// folder. What it adds is written out again and read back into an empty database: the same rows.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "metadata.h"
#include "rows.h"

namespace {

// The recording row and the feed rows, without their ids. (Extra information and programme
// texts are written back only when they hold a start time and a name.)
std::string rows(mibu_database *db) {
    std::string out;
    for (const char *sql :
         {"SELECT protocol, char_encoding, service_name, activation_alarm_sec, start_time, end_time, name, filename, "
          "is_timer, is_recording FROM recording;",
          "SELECT stream_type, stream_id, language_code FROM feed ORDER BY id;"}) {
        mibu_db_result *result = nullptr;
        if (mibu_db_execute(db, sql, &result) != 0)
            std::abort();
        while (mibu_db_result_next_row(result) == 0)
            for (const char *column :
                 {"protocol", "char_encoding", "service_name", "activation_alarm_sec", "start_time", "end_time", "name",
                  "filename", "is_timer", "is_recording", "is_free", "is_protected", "parental_rating",
                  "logical_channel_number", "language_code", "description", "stream_type", "stream_id"}) {
                const char *text = nullptr;
                if (mibu_db_result_get_text(result, column, &text) == 0)
                    out += std::string(column) + "=" + text + "\n";
            }
        out += "--\n";
        mibu_db_result_free(result);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static FuzzFolder recordings;
    static const std::string xml = [] {
        std::filesystem::create_directories(recordings.folder + "/r");
        return recordings.folder + "/r/r.xml";
    }();
    std::ofstream(xml, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    mibu_database *db = recordings.db;
    int64_t handle = 0;
    if (sorvel::import_recording_from_xml(db, recordings.folder, xml) == 0 &&
        mibu_db_get_autoincrement_value(db, "recording", &handle) == 0 && handle > 0 &&
        sorvel::export_recording_to_xml(db, recordings.folder, static_cast<uint32_t>(handle), "") == 0) {
        const std::string imported = rows(db);
        mibu_db_execute(db, "DELETE FROM *;", nullptr);
        if (sorvel::import_recording_from_xml(db, recordings.folder, xml) != 0 || rows(db) != imported)
            std::abort(); // a recording's own metadata file must read back as the same rows
    }
    mibu_db_execute(db, "DELETE FROM *;", nullptr);
    return 0;
}
