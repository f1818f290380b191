// The library folder's text files the plug-in reads at start-up: the location files (one
// country's frequencies each, under "locations/") and "scan_conf.txt" (the languages offered).
// Both are plain text split into lines at line feeds; lines starting with "#" and lines of two
// characters or fewer are skipped. A trailing carriage return of a line is dropped. Every
// line that is not used says why in the core's debug log (warnings), naming file and line.
#pragma once

#include <string>
#include <vector>

#include "vemo/vemo_types.h"

namespace tessar {

// One location file: "COUNTRY <name>" (the name from the line's ninth character on; the last
// such line counts), "FLAG <file>" (from the sixth character on), and frequency lines
// "<frequency Hz> <bandwidth Hz> [<fourth value> [<third value>]]". A frequency line whose
// numbers do not read as whole positive numbers is skipped; so are lines beyond the 128th entry.
struct Location {
    std::string country;
    std::string flag;
    vemo_scan_configuration configuration{};
};

// False when the file cannot be read or is not a regular file (logged); `out` then is untouched.
bool loadScanConfiguration(const std::string &path, Location *out);
// The same over a file's text; `path` names it in the log.
Location parseLocation(const std::string &path, const std::string &text);

// The paths of the location files of `folder`: regular files whose names end in ".txt",
// "fullscan.txt" first, the rest in name order. Empty when the folder cannot be read.
std::vector<std::string> loadLocationFileNames(const std::string &folder);

// The codes of the "lang:<code>" lines of "scan_conf.txt" in file order (duplicates kept);
// trailing blanks of a code are dropped. Empty when the file cannot be read, is not a regular
// file, or has none.
std::vector<std::string> loadEsgLanguages(const std::string &path);
std::vector<std::string> parseLanguages(const std::string &path, const std::string &text);

// The built-in language list: 188 three-letter codes, some listed twice.
const std::vector<std::string> &builtInLanguages();

} // namespace tessar
