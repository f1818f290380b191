// Writes metadata files as the recorder writes them, one per kind of recording, into the folder
// named by the first argument: the seeds of the metadata import's fuzz target.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "metadata.h"
#include "rows.h"

int main(int argc, char **argv) {
    if (argc != 2)
        return 2;
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    fs::create_directories(out);
    FuzzFolder recordings;
    struct Seed {
        std::string name;
        bool extra, event;
        std::vector<sorvel::FeedRow> feeds;
    };
    const std::vector<Seed> seeds = {
        {"News", true, true, {{1, 0x101, "eng"}, {2, 0x102, "fin"}, {3, 0x103, "swe"}}},
        {"Tom & Jerry <live> 'n' \"more\"", true, true, {{1, 0x201, "eng"}}},
        {"  Two  spaces\tand\r\nline ends ", false, true, {}},
        {"   ", true, false, {{2, 0x302, ""}}},
        {"P\xC3\xA4iv\xC3\xA4n uutiset \xE2\x98\xBA", false, false, {}},
    };
    int n = 0;
    for (const Seed &seed : seeds) {
        sorvel::RecordingRow row;
        row.protocol = 3;
        row.service_name = "Vemo One";
        row.start_time = n == 0 ? 0 : 1767225600 + n;
        row.end_time = row.start_time + 1800;
        row.activation_alarm_sec = 60;
        row.name = seed.name;
        row.filename = "r" + std::to_string(n) + "/r" + std::to_string(n) + ".ts";
        row.is_timer = 0;
        row.is_recording = 1;
        if (sorvel::insert_recording(recordings.db, row) != 0)
            return 1;
        if (seed.extra)
            sorvel::insert_extra_info(recordings.db, row.handle, {row.start_time + 5, row.end_time, 0, 1, "12", 4});
        if (seed.event)
            sorvel::write_event(recordings.db, row.handle, {"fin", seed.name, "Description & <more>"});
        for (const auto &feed : seed.feeds)
            sorvel::insert_feed(recordings.db, row.handle, feed);
        if (sorvel::export_recording_to_xml(recordings.db, recordings.folder, row.handle, "fin") != 0)
            return 1;
        const fs::path written = fs::path(recordings.folder) / row.filename;
        fs::copy_file(fs::path(written).replace_extension(".xml"), out / ("seed-" + std::to_string(n) + ".xml"),
                      fs::copy_options::overwrite_existing);
        ++n;
    }
    mibu_db_close(recordings.db);
    fs::remove_all(recordings.folder);
    return 0;
}
