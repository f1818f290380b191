/*
 * Reads small text files into scan settings and language codes. A file passes through the same
 * steps: readText() loads it with a size limit, contentLines() drops comments and short lines
 * while keeping line numbers, and tokens() splits what is left for the parser. The load functions
 * add only the file access, so the parse functions work on any text. A bad line is logged and
 * skipped, and the rest of the file still counts.
 */
#include "ScanFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace tessar {
namespace {

// Far more than any real file needs (a full location file is under 2 KiB); a longer file is
// read up to its last whole line within this size.
constexpr size_t kMaxFileBytes = 64 * 1024;

// The number travels with the text because skipped lines leave gaps, and the parsers name the line
// in their warnings.
struct Line {
    std::string text;
    int number; // 1-based, counted over every line feed of the file
};

// Only a regular file is read: a pipe named like one would hold the start-up for ever, and a
// folder would read as an empty file. The file is opened without waiting for a writer and
// checked before the first read.
bool readText(const std::string &path, std::string *out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: cannot open %s; nothing is read from it", path.c_str());
        return false;
    }
    struct stat status {};
    // Checks the open descriptor and not the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: %s is not a regular file; nothing is read from it",
                       path.c_str());
        return false;
    }
    // One byte more than the limit tells a file of exactly 65536 bytes, which is kept whole, from
    // a longer one, which is cut.
    std::string text(kMaxFileBytes + 1, '\0');
    size_t total = 0;
    // A read may deliver less than asked for, so the loop goes on until the buffer is full or
    // nothing more comes. An interrupted call is repeated at the same position.
    while (total < text.size()) {
        const ssize_t got = ::read(fd, text.data() + total, text.size() - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += static_cast<size_t>(got);
    }
    ::close(fd);
    text.resize(total);
    if (total > kMaxFileBytes) {
        text.resize(kMaxFileBytes);
        // Drops the line the limit cut through: half a frequency would still read as a valid,
        // smaller number. With no line feed in the kept part nothing remains, and the caller gets
        // an empty text with a true result.
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: %s is longer than %zu bytes; the rest is not read",
                       path.c_str(), kMaxFileBytes);
    }
    *out = std::move(text);
    return true;
}

// The lines worth reading: not empty, not a comment, longer than two characters.
std::vector<Line> contentLines(const std::string &path, const std::string &text) {
    std::vector<Line> lines;
    bool carriageReturns = false;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Counted before any line is skipped, so the number in a warning matches the one an editor
        // shows.
        ++number;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Has to come before the tests below: a line holding just a carriage return then counts as
        // empty and is passed over without a warning. Left in place, the character would also
        // cling to the last token and make readNumber() refuse it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            carriageReturns = true;
        }
        if (line.empty() || line[0] == '#')
            continue;
        if (line.size() <= 2) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: %s line %d: too short, skipped", path.c_str(),
                           number);
            continue;
        }
        lines.push_back({std::move(line), number});
    }
    if (carriageReturns)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: %s has carriage-return line ends; they are dropped",
                       path.c_str());
    return lines;
}

// Runs of separators count as one, and those at either end are ignored, so no token is empty:
// "474000000   8000000" gives two tokens when split at blanks.
std::vector<std::string> tokens(const std::string &text, const std::string &separators) {
    std::vector<std::string> out;
    for (size_t start = text.find_first_not_of(separators); start != std::string::npos;) {
        const size_t end = text.find_first_of(separators, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
    return out;
}

// A whole decimal number that fits an int32_t.
bool readNumber(const std::string &token, int32_t *out) {
    // strtoll alone would accept a sign, leading blanks or trailing letters, so "-5" and "8MHz"
    // are refused here.
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    const long long value = std::strtoll(token.c_str(), nullptr, 10);
    // 2147483647 passes and 2147483648 is refused. On failure the target keeps its old value.
    if (errno != 0 || value > INT32_MAX)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

} // namespace

// True means the file was read, not that it held usable lines: the configuration may still have a
// count of 0.
bool loadScanConfiguration(const std::string &path, Location *out) {
    std::string text;
    if (!readText(path, &text))
        return false;
    *out = parseLocation(path, text);
    return true;
}

// Works line by line: the two keywords are tried first, and any other line must be a frequency
// entry. The result is built locally and returned by value, with entries in file order.
Location parseLocation(const std::string &path, const std::string &text) {
    Location location;
    int dropped = 0;
    for (const Line &line : contentLines(path, text)) {
        if (line.text.compare(0, 7, "COUNTRY") == 0) {
            // Seven letters and one separator are passed over: in "COUNTRY Norway" the name starts
            // at index 8. A line with nothing after the separator sets an empty name, even over an
            // earlier one.
            location.country = line.text.size() > 8 ? line.text.substr(8) : std::string();
            continue;
        }
        if (line.text.compare(0, 4, "FLAG") == 0) {
            location.flag = line.text.size() > 5 ? line.text.substr(5) : std::string();
            continue;
        }
        const std::vector<std::string> values = tokens(line.text, " \t");
        if (values.size() < 2) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                           "broadcast: %s line %d: not a frequency and a bandwidth, skipped", path.c_str(),
                           line.number);
            continue;
        }
        vemo_scan_entry entry{};
        // Tokens after the fourth are ignored, so they don't make the line invalid.
        const size_t used = std::min<size_t>(values.size(), 4);
        bool numbers = readNumber(values[0], &entry.frequency) && readNumber(values[1], &entry.bandwidth);
        // The third token is the entry's fourth value and the fourth token its third.
        if (numbers && used > 2)
            numbers = readNumber(values[2], &entry.modulation);
        if (numbers && used > 3)
            numbers = readNumber(values[3], &entry.symbol_rate);
        // readNumber() accepts "0", so zero is refused here for the two required values. The
        // optional ones may be zero, and they stay zero when absent because the entry starts
        // zeroed; an optional value that is present but broken still discards the whole line.
        if (!numbers || entry.frequency == 0 || entry.bandwidth == 0) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: %s line %d: \"%s\" has a broken number, skipped",
                           path.c_str(), line.number, line.text.c_str());
            continue;
        }
        // Keeps the index below within the fixed array. As it comes after the number checks,
        // broken lines don't add to the dropped count in the final warning.
        if (location.configuration.count == VEMO_SCAN_MAX_ENTRIES) {
            ++dropped;
            continue;
        }
        location.configuration.entries[location.configuration.count++] = entry;
    }
    if (dropped)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                       "broadcast: %s lists more than %d frequencies; the last %d are not scanned", path.c_str(),
                       VEMO_SCAN_MAX_ENTRIES, dropped);
    return location;
}

std::vector<std::string> loadLocationFileNames(const std::string &folder) {
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, folder.c_str()) != MIBU_OK) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: no location files: cannot read the folder %s",
                       folder.c_str());
        return {};
    }
    std::vector<std::string> names;
    mibu_dir_entry_t entry;
    while (mibu_file_directory_read(dir, &entry) == MIBU_OK) {
        const std::string name = entry.name;
        // The size test must come first: for a name shorter than four characters, size() - 4 would
        // wrap to a huge position and compare() would throw.
        if (entry.kind == MIBU_FILE_KIND_FILE && name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
            names.push_back(name);
    }
    mibu_file_directory_close(dir);
    // Sorting makes the result independent of the order in which the folder lists its entries.
    std::sort(names.begin(), names.end());
    const auto full = std::find(names.begin(), names.end(), "fullscan.txt");
    if (full != names.end())
        std::rotate(names.begin(), full, full + 1);
    std::vector<std::string> paths;
    for (const std::string &name : names)
        paths.push_back(folder + "/" + name);
    return paths;
}

std::vector<std::string> loadEsgLanguages(const std::string &path) {
    std::string text;
    if (!readText(path, &text))
        return {};
    return parseLanguages(path, text);
}

std::vector<std::string> parseLanguages(const std::string &path, const std::string &text) {
    std::vector<std::string> codes;
    for (const Line &line : contentLines(path, text)) {
        const std::vector<std::string> parts = tokens(line.text, ":");
        // Exactly two parts are required, so "lang:" and "lang:eng:deu" are both skipped with a
        // warning.
        if (parts.size() != 2 || parts[0] != "lang") {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: %s line %d: not \"lang:<code>\", skipped",
                           path.c_str(), line.number);
            continue;
        }
        std::string code = parts[1];
        // For a code made only of blanks the search returns npos, and npos + 1 wraps to 0, so the
        // whole string is erased and the test below leaves it out.
        code.erase(code.find_last_not_of(" \t\r\n") + 1);
        if (!code.empty())
            codes.push_back(code);
    }
    return codes;
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Callers must cope with repeats: "ces" and "deu" both appear twice.
const std::vector<std::string> &builtInLanguages() {
    static const std::vector<std::string> codes = {
        "aar", "abk", "afr", "sqi", "amh", "ara", "hye", "asm", "ave", "aym", "aze", "bak", "eus", "bel", "ben", "bih",
        "bis", "bod", "bos", "bre", "bul", "mya", "cat", "ces", "cha", "che", "zho", "chu", "chv", "cor", "cos", "cym",
        "ces", "dan", "deu", "ger", "dut", "dzo", "ell", "eng", "epo", "est", "eus", "fao", "fas", "fij", "fin", "fra",
        "fry", "kat", "deu", "gla", "gle", "glg", "glv", "ell", "grn", "guj", "hau", "heb", "her", "hin", "hmo", "hrv",
        "hun", "hye", "isl", "ido", "iku", "ile", "ina", "ind", "ipk", "isl", "ita", "jav", "jpn", "kal", "kan", "kas",
        "kat", "kaz", "khm", "kik", "kin", "kir", "kom", "kor", "kua", "kur", "lao", "lat", "lav", "lim", "lin", "lit",
        "ltz", "mkd", "mah", "mal", "mri", "mar", "msa", "mkd", "mlg", "mlt", "mol", "mon", "mri", "msa", "mya", "nau",
        "nav", "nbl", "nde", "ndo", "nep", "nld", "nor", "nno", "nob", "nya", "oci", "ori", "orm", "oss", "pan", "fas",
        "pli", "pol", "por", "pus", "que", "roh", "ron", "run", "rus", "sag", "san", "srp", "hrv", "sin", "slk", "slv",
        "sme", "smo", "sna", "snd", "som", "sot", "spa", "sqi", "srd", "srp", "ssw", "sun", "swa", "swe", "tah", "tam",
        "tat", "tel", "tgk", "tgl", "tha", "bod", "tir", "ton", "tsn", "tso", "tuk", "tur", "twi", "uig", "ukr", "urd",
        "uzb", "vie", "vol", "cym", "wln", "wol", "xho", "yid", "yor", "zha", "zho", "zul"};
    return codes;
}

} // namespace tessar
