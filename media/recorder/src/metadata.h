// The XML file beside each recording, which describes it without "recorder.dat", and the
// removal of a recording's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vemo/mibu_db.h"

namespace sorvel {

// `text` with & < > " ' written as XML entities and a carriage return as a character reference.
// What XML 1.0 cannot hold at all (control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF, bytes that are not UTF-8) becomes U+FFFD.
std::string xml_escape(std::string_view text);

// The metadata file of a recording file: its path cut at the last dot, with ".xml". Empty when
// the path has no dot after its first character.
std::string metadata_path(std::string_view recording_path);

// Writes the metadata file of `handle`, whose recording file lies below `recordings_folder`.
// The event block is the row whose language matches the first three characters of
// `preferred_language`, else the first. 0 when written; 1 without name or file name, or when
// the file cannot be written.
int export_recording_to_xml(mibu_database *db, const std::string &recordings_folder, uint32_t handle,
                            const std::string &preferred_language);

// Removes a recording's file, its metadata file and its folder (unless that is the recordings
// folder itself). 1 when the recording has no stored file name.
int remove_recording_files(mibu_database *db, const std::string &recordings_folder, uint32_t handle);

// Adds the recording described by the metadata file `xml_path` (below `recordings_folder`)
// unless a recording of the same start, service and name is there. Its texts read as the
// recorder would write them: a character XML 1.0 cannot hold becomes U+FFFD. 0 when added or
// present; 1 when the file cannot be read or names no recording; the database's error when the
// check for the same recording fails.
int import_recording_from_xml(mibu_database *db, const std::string &recordings_folder, const std::string &xml_path);

// Imports every metadata file below the recordings folder, hidden folders left out. A file
// that cannot be read is skipped with one log line.
int build_database(mibu_database *db, const std::string &recordings_folder);

} // namespace sorvel
