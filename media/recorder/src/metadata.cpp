#include "metadata.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rows.h"
#include "rules.h"
#include "text.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo/mibu_xml.h"

namespace sorvel {

namespace {

mibu_db_result *rows_of(mibu_database *db, const char *sql, uint32_t handle) {
    const mibu_db_value key{MIBU_DB_INT64, handle, nullptr, nullptr, 0};
    mibu_db_result *result = nullptr;
    if (mibu_db_executep(db, sql, &result, 1, &key) != 0) {
        mibu_db_result_free(result);
        return nullptr;
    }
    return result;
}

std::string text_of(const mibu_db_result *row, const char *column) {
    const char *value = nullptr;
    return mibu_db_result_get_text(row, column, &value) == 0 ? value : "";
}

int64_t int_of(const mibu_db_result *row, const char *column) {
    int64_t value = 0;
    mibu_db_result_get_int(row, column, &value);
    return value;
}

// XML 1.0 holds no control character but tab, line feed and carriage return, not even as a
// reference, nor U+FFFE, U+FFFF or bytes that are not UTF-8 (and a file that is not UTF-8 is not
// read back): each becomes U+FFFD, which keeps a name of nothing else a name.
std::string xml_characters(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = mibu_utf8_char_length(text.data() + i, text.size() - i);
        const std::string_view character = text.substr(i, length == 0 ? 1 : length);
        i += character.size();
        const auto first = static_cast<unsigned char>(character[0]);
        const bool control = length == 1 && first < 0x20 && first != '\t' && first != '\n' && first != '\r';
        if (length == 0 || control || character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF")
            out += kReplacement;
        else
            out += character;
    }
    return out;
}

// Whether a reader takes `value` for layout between elements and drops it: it holds nothing but
// blanks and byte order marks.
bool reads_as_layout(std::string_view value) {
    for (std::size_t i = 0; i < value.size();) {
        if (std::string_view(" \t\n\r").find(value[i]) != std::string_view::npos)
            ++i;
        else if (value.compare(i, 3, "\xEF\xBB\xBF") == 0)
            i += 3;
        else
            return false;
    }
    return true;
}

// A text as it reads back whole: one a reader would drop as layout goes into a character-data
// section.
std::string xml_text(const std::string &value) {
    if (!value.empty() && reads_as_layout(value))
        return "<![CDATA[" + value + "]]>";
    return xml_escape(value);
}

std::string line(int tabs, const char *tag, const std::string &value) {
    return std::string(tabs, '\t') + "<" + tag + ">" + xml_text(value) + "</" + tag + ">\n";
}

std::string line(int tabs, const char *tag, int64_t value) { return line(tabs, tag, std::to_string(value)); }

std::string stored_file_path(mibu_database *db, const std::string &folder, uint32_t handle) {
    mibu_db_result *row = rows_of(db, "SELECT * FROM recording WHERE recording.handle = ?;", handle);
    std::string path;
    if (row != nullptr && mibu_db_result_next_row(row) == 0) {
        const std::string file = text_of(row, "filename");
        if (!file.empty())
            path = recording_path(folder, file);
    }
    mibu_db_result_free(row);
    return path;
}

} // namespace

// A line end read from a file becomes a line feed: a carriage return goes as a reference.
std::string xml_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : xml_characters(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string metadata_path(std::string_view recording_path) {
    const auto dot = recording_path.rfind('.');
    const auto slash = recording_path.rfind('/');
    if (dot == std::string_view::npos || dot == 0 || (slash != std::string_view::npos && dot < slash))
        return {};
    return std::string(recording_path.substr(0, dot)) + ".xml";
}

int export_recording_to_xml(mibu_database *db, const std::string &recordings_folder, uint32_t handle,
                            const std::string &preferred_language) {
    if (db == nullptr)
        return 1;
    mibu_db_result *recording = rows_of(db, "SELECT * FROM recording WHERE recording.handle = ?;", handle);
    if (recording == nullptr || mibu_db_result_next_row(recording) != 0) {
        mibu_db_result_free(recording);
        return 1;
    }
    const std::string name = text_of(recording, "name");
    const std::string file = text_of(recording, "filename");
    const std::string path = file.empty() ? std::string() : metadata_path(recording_path(recordings_folder, file));
    if (name.empty() || path.empty()) {
        mibu_db_result_free(recording);
        return 1;
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording>\n";
    xml += line(1, "protocol", int_of(recording, "protocol"));
    xml += line(1, "service_name", text_of(recording, "service_name"));
    xml += line(1, "activation_alarm_sec", int_of(recording, "activation_alarm_sec"));
    xml += line(1, "start_time", int_of(recording, "start_time"));
    xml += line(1, "end_time", int_of(recording, "end_time"));
    xml += line(1, "name", name);
    xml += line(1, "is_timer", 0);
    xml += line(1, "is_recording", int_of(recording, "is_recording"));
    mibu_db_result_free(recording);

    mibu_db_result *extra = rows_of(db, "SELECT * FROM extra_info WHERE extra_info.fk_handle = ?;", handle);
    if (extra != nullptr && mibu_db_result_next_row(extra) == 0 && int_of(extra, "start_time") != 0) {
        xml += "\t<extra_info>\n";
        for (const char *column : {"start_time", "end_time", "is_free", "is_protected"})
            xml += line(2, column, int_of(extra, column));
        xml += line(2, "parental_rating", text_of(extra, "parental_rating"));
        xml += line(2, "logical_channel_number", int_of(extra, "logical_channel_number"));
        xml += "\t</extra_info>\n";
    } else {
        xml += "\t<extra_info/>\n";
    }
    mibu_db_result_free(extra);

    mibu_db_result *events = rows_of(db, "SELECT * FROM event WHERE event.fk_handle = ?;", handle);
    std::vector<std::string> chosen;
    while (events != nullptr && mibu_db_result_next_row(events) == 0) {
        const std::string language = text_of(events, "language_code");
        const bool preferred = !preferred_language.empty() &&
                               language.compare(0, 3, preferred_language, 0, 3) == 0;
        if (chosen.empty() || preferred)
            chosen = {language, text_of(events, "name"), text_of(events, "description")};
        if (preferred)
            break;
    }
    mibu_db_result_free(events);
    if (!chosen.empty() && !chosen[1].empty())
        xml += "\t<event>\n" + line(2, "language_code", chosen[0]) + line(2, "name", chosen[1]) +
               line(2, "description", chosen[2]) + "\t</event>\n";
    else
        xml += "\t<event/>\n";

    mibu_db_result *feeds = rows_of(db, "SELECT * FROM feed WHERE feed.fk_handle = ?;", handle);
    std::string feed_lines;
    while (feeds != nullptr && mibu_db_result_next_row(feeds) == 0) {
        uint64_t type = 0, pid = 0;
        const char *language = nullptr;
        if (mibu_db_result_get_uint(feeds, "stream_type", &type) != 0 ||
            mibu_db_result_get_uint(feeds, "stream_id", &pid) != 0 ||
            mibu_db_result_get_text(feeds, "language_code", &language) != 0)
            continue;
        feed_lines += "\t\t<feed>\n" + line(3, "stream_type", static_cast<int64_t>(type)) +
                      line(3, "stream_id", static_cast<int64_t>(pid)) + line(3, "language_code", language) +
                      "\t\t</feed>\n";
    }
    mibu_db_result_free(feeds);
    xml += feed_lines.empty() ? "\t<feeds/>\n" : "\t<feeds>\n" + feed_lines + "\t</feeds>\n";
    xml += "</recording>\n";

    // Written beside it and renamed over it: the file is whole or as it was, whenever the
    // process stops. The name does not end in ".xml", so a rebuild never reads a part.
    const std::string part = path + ".part";
    mibu_file_t *out = nullptr;
    if (mibu_file_path_create(path.c_str()) != 0 || mibu_file_open(&out, part.c_str(), "w") != 0)
        return 1;
    const int written = mibu_file_write(out, xml.data(), xml.size());
    if (mibu_file_close(out) != 0 || written != 0 || std::rename(part.c_str(), path.c_str()) != 0) {
        mibu_file_remove(part.c_str());
        return 1;
    }
    return 0;
}

namespace {

// Whether `path`, with every link on its way followed, lies below the recordings folder (and is
// not that folder itself).
bool inside_recordings(const std::string &recordings_folder, const std::string &path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::canonical(recordings_folder, error);
    if (error)
        return false;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path relative = real.lexically_relative(base);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

void remove_inside(const std::string &recordings_folder, const std::string &path, bool folder) {
    if (!inside_recordings(recordings_folder, path)) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "recorder: %s lies outside the recordings folder and is kept",
                       path.c_str());
        return;
    }
    // A folder goes only when nothing else is left in it: several recordings, or the user's own
    // files, may share it. rmdir also refuses a link.
    if (folder)
        ::rmdir(path.c_str());
    else
        mibu_file_remove(path.c_str());
}

} // namespace

int remove_recording_files(mibu_database *db, const std::string &recordings_folder, uint32_t handle) {
    const std::string path = stored_file_path(db, recordings_folder, handle);
    if (path.empty())
        return 1;
    remove_inside(recordings_folder, path, false);
    if (const std::string xml = metadata_path(path); !xml.empty())
        remove_inside(recordings_folder, xml, false);
    std::string base = recordings_folder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    // The recording's folder goes when it is left empty, never the recordings folder itself.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (folder.size() > base.size() + 1 && folder.compare(0, base.size() + 1, base + "/") == 0)
        remove_inside(recordings_folder, folder, true);
    return 0;
}

namespace {

// Read as it would be written again: a file of an earlier release or of someone else may hold
// references to characters the recorder no longer writes.
std::string child_text(mibu_xml_element *parent, const char *name) {
    return cut_utf8(xml_characters(mibu_xml_text(mibu_xml_first_child(parent, name))), kNameBytes);
}

int64_t child_int(mibu_xml_element *parent, const char *name) {
    return std::strtoll(mibu_xml_text(mibu_xml_first_child(parent, name)), nullptr, 10);
}

// Whether the recording is stored already: a row of the same file. Without a recordings folder
// the file is unknown, and a row of the same start, service and name counts.
int already_stored(mibu_database *db, const RecordingRow &row, bool &found) {
    const std::string file = cut_utf8(row.filename, kNameBytes);
    const mibu_db_value by_file{MIBU_DB_TEXT, 0, file.c_str(), nullptr, 0};
    const mibu_db_value by_start{MIBU_DB_INT64, row.start_time, nullptr, nullptr, 0};
    mibu_db_result *result = nullptr;
    const int rc =
        file.empty()
            ? mibu_db_executep(db, "SELECT * FROM recording WHERE recording.start_time = ?;", &result, 1, &by_start)
            : mibu_db_executep(db, "SELECT * FROM recording WHERE recording.filename = ?;", &result, 1, &by_file);
    found = false;
    while (rc == 0 && !found && mibu_db_result_next_row(result) == 0)
        found = !file.empty() || (text_of(result, "service_name") == cut_utf8(row.service_name, kServiceNameBytes) &&
                                  text_of(result, "name") == row.name);
    mibu_db_result_free(result);
    return rc;
}

} // namespace

int import_recording_from_xml(mibu_database *db, const std::string &recordings_folder, const std::string &xml_path) {
    mibu_xml_document *doc = nullptr;
    if (db == nullptr || mibu_xml_load_file(xml_path.c_str(), &doc) != 0)
        return 1;
    RecordingRow row;
    row.char_encoding = "UTF-8";
    row.is_timer = 0;
    if (!recordings_folder.empty()) {
        const auto dot = xml_path.rfind('.');
        std::string folder = recordings_folder;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (dot == std::string::npos || dot == 0 || xml_path.compare(0, folder.size() + 1, folder + "/") != 0) {
            mibu_xml_free(doc);
            return 1;
        }
        row.filename = xml_path.substr(folder.size() + 1, dot - folder.size() - 1) + ".ts";
    }
    mibu_xml_element *recording = mibu_xml_find(doc, "recording");
    while (recording != nullptr && child_text(recording, "name").empty())
        recording = mibu_xml_next_sibling(recording, "recording");
    if (recording == nullptr) {
        mibu_xml_free(doc);
        return 1;
    }
    row.protocol = static_cast<int32_t>(child_int(recording, "protocol"));
    row.service_name = cut_utf8(child_text(recording, "service_name"), kServiceNameBytes);
    row.activation_alarm_sec = static_cast<int32_t>(child_int(recording, "activation_alarm_sec"));
    row.start_time = static_cast<int32_t>(child_int(recording, "start_time"));
    row.end_time = static_cast<int32_t>(child_int(recording, "end_time"));
    row.name = child_text(recording, "name");
    row.is_recording = static_cast<uint32_t>(child_int(recording, "is_recording"));

    bool found = false;
    if (const int rc = already_stored(db, row, found); rc != 0 || found) {
        mibu_xml_free(doc);
        return rc;
    }
    // All rows of the file or none: a rebuild that stops half-way leaves nothing it would skip
    // as present the next time.
    if (mibu_db_begin(db) != 0) {
        mibu_xml_free(doc);
        return 1;
    }
    if (insert_recording(db, row) == 0) {
        mibu_xml_element *extra = mibu_xml_find(doc, "extra_info");
        if (extra != nullptr && mibu_xml_first_child(extra, nullptr) != nullptr) {
            ExtraInfoRow info;
            info.start_time = static_cast<int32_t>(child_int(extra, "start_time"));
            info.end_time = static_cast<int32_t>(child_int(extra, "end_time"));
            info.is_free = static_cast<uint32_t>(child_int(extra, "is_free"));
            info.is_protected = static_cast<uint32_t>(child_int(extra, "is_protected"));
            info.parental_rating = child_text(extra, "parental_rating");
            info.logical_channel_number = static_cast<uint32_t>(child_int(extra, "logical_channel_number"));
            insert_extra_info(db, row.handle, info);
        }
        mibu_xml_element *event = mibu_xml_find(doc, "event");
        if (event != nullptr && mibu_xml_first_child(event, nullptr) != nullptr)
            write_event(db, row.handle, {child_text(event, "language_code"), child_text(event, "name"),
                                         child_text(event, "description")});
        for (mibu_xml_element *feed = mibu_xml_first_child(mibu_xml_find(doc, "feeds"), "feed"); feed != nullptr;
             feed = mibu_xml_next_sibling(feed, "feed")) {
            const FeedRow f{static_cast<uint32_t>(child_int(feed, "stream_type")),
                            static_cast<uint32_t>(child_int(feed, "stream_id")), child_text(feed, "language_code")};
            if (insert_feed(db, row.handle, f) != 0)
                break;
        }
    }
    mibu_db_commit(db);
    mibu_db_save(db);
    mibu_xml_free(doc);
    return 0;
}

namespace {

using FolderId = std::pair<dev_t, ino_t>;

// Links to folders are not followed: they could loop, or bring in recordings of a folder
// outside, whose removal would then reach out there. A folder met twice (a second mount of
// it) is walked once.
void _search_directory(mibu_database *db, const std::string &recordings_folder, const std::string &folder, int depth,
                       std::set<FolderId> &visited) {
    // The recordings folder itself may be a link: it is where the user keeps them.
    struct stat st {};
    const int found = depth == 0 ? ::stat(folder.c_str(), &st) : ::lstat(folder.c_str(), &st);
    if (depth > 16 || found != 0 || !S_ISDIR(st.st_mode) || !visited.insert({st.st_dev, st.st_ino}).second)
        return;
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, folder.c_str()) != 0)
        return;
    std::vector<std::string> files, folders;
    mibu_dir_entry_t entry{};
    while (mibu_file_directory_read(dir, &entry) == 0) {
        const std::string name = entry.name;
        if (entry.kind == MIBU_FILE_KIND_FILE && name.size() >= 4 && name.ends_with(".xml"))
            files.push_back(name);
        else if (entry.kind == MIBU_FILE_KIND_FOLDER && !name.starts_with("."))
            folders.push_back(name);
    }
    mibu_file_directory_close(dir);
    for (const std::string &name : files) {
        const std::string path = recording_path(folder, name);
        if (!path.empty() && import_recording_from_xml(db, recordings_folder, path) != 0)
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "recorder: metadata file %s skipped", path.c_str());
    }
    for (const std::string &name : folders)
        if (const std::string path = recording_path(folder, name); !path.empty())
            _search_directory(db, recordings_folder, path, depth + 1, visited);
}

} // namespace

int build_database(mibu_database *db, const std::string &recordings_folder) {
    if (recordings_folder.empty())
        return 1;
    std::set<FolderId> visited;
    _search_directory(db, recordings_folder, recordings_folder, 0, visited);
    return 0;
}

} // namespace sorvel
