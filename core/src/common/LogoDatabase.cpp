#include "morvane/LogoDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "morvane/AvContent.h"
#include "morvane/Service.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace fs = std::filesystem;

namespace {

// Logo folders hold a folder per network and perhaps a few of the theme's own; nothing real
// lies deeper than this below the logo folder.
constexpr int maxDepth = 8;

// Normalised name to found path, shared by every database until the library is unloaded.
std::map<std::string, std::string> &logoMap() {
    static std::map<std::string, std::string> map;
    return map;
}

// A folder of a searched tree and the time it last changed.
struct FolderTime {
    std::string path;
    int64_t changed;
    bool operator==(const FolderTime &) const = default;
};

// Names a whole search of a logo folder did not find, valid while its folders stay unchanged.
struct Misses {
    std::vector<FolderTime> folders;
    std::set<std::string> names;
};

std::map<std::string, Misses> &missMap() {
    static std::map<std::string, Misses> map;
    return map;
}

int64_t changedAt(const std::string &path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return -1;
    return int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
}

bool unchanged(const std::vector<FolderTime> &folders) {
    return std::all_of(folders.begin(), folders.end(),
                       [](const FolderTime &folder) { return changedAt(folder.path) == folder.changed; });
}

bool isRegularFile(const std::string &path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The regular file of `folder` whose lower-cased name is `lowered`, as the file system spells it.
std::string entrySpelledAs(const std::string &folder, const std::string &lowered) {
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, folder.c_str()) != MIBU_OK)
        return {};
    std::string found;
    mibu_dir_entry_t entry;
    while (found.empty() && mibu_file_directory_read(dir, &entry) == MIBU_OK)
        if (entry.kind == MIBU_FILE_KIND_FILE && LogoDatabase::toLower(entry.name) == lowered)
            found = entry.name;
    mibu_file_directory_close(dir);
    return found;
}

// Depth first in the order the file system gives. Links to folders are not followed (a loop
// would never end); a link to a regular file counts as that file. Every folder read is noted.
std::string search(const std::string &folder, const std::string &name, int depth, std::vector<FolderTime> &read) {
    read.push_back({folder, changedAt(folder)});
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry &entry = *entries;
        const std::string fileName = entry.path().filename().string();
        const std::string path = folder + "/" + fileName; // as the file system spells it
        std::error_code ignored;
        const bool link = entry.is_symlink(ignored);
        if (!link && entry.is_directory(ignored)) {
            if (depth < maxDepth) {
                std::string found = search(path, name, depth + 1, read);
                if (!found.empty())
                    return found;
            }
            continue;
        }
        const std::string lowered = LogoDatabase::toLower(fileName);
        if (lowered.find(name) != std::string::npos && lowered.find(".missing") == std::string::npos &&
            isRegularFile(path))
            return path;
    }
    return {};
}

// Creates or empties the marker, never through a link and never blocking on a pipe.
void touchMarker(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

LogoDatabase::LogoDatabase() = default;

LogoDatabase::~LogoDatabase() {
    if (!reporting_ || reportPath_.empty())
        return;
    const std::string report = reportPath_ + "/missing_logos.txt";
    mibu_file_path_create(report.c_str());
    mibu_file_remove(report.c_str());
    FILE *file = std::fopen(report.c_str(), "w+");
    if (!file)
        return;
    for (const std::string &line : missing_)
        std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

void LogoDatabase::setPath(std::string folder) { path_ = std::move(folder); }

void LogoDatabase::setReportPath(std::string folder) { reportPath_ = std::move(folder); }

void LogoDatabase::setReportingActive(bool active) { reporting_ = active; }

std::string LogoDatabase::getFilename(AvContent *content) {
    if (!content)
        return {};
    std::string logoUri = content->getLogoUri();
    if (!logoUri.empty())
        return logoUri;
    if (content->getAvType() != AvContent::AV_TYPE_SERVICE)
        return {};
    auto *service = static_cast<Service *>(content);
    const std::string name = service->getName();
    const std::string fileName = toLower(legalizeFilename(name) + ".png");
    const std::string network = std::to_string(service->getOriginalNetwork());
    const std::string folder = path_ + "/" + network;
    const std::string path = folder + "/" + fileName;
    if (isRegularFile(path))
        return path;
    const std::string spelled = entrySpelledAs(folder, fileName);
    if (!spelled.empty())
        return folder + "/" + spelled;
    if (reporting_ && !reportPath_.empty()) {
        const std::string marker = reportPath_ + "/" + network + "/" + fileName + ".missing";
        mibu_file_path_create(marker.c_str());
        touchMarker(marker);
    }
    const std::string key = network + "/" + fileName;
    const std::string line = key + " // for service: " + name;
    if (std::none_of(missing_.begin(), missing_.end(),
                     [&](const std::string &known) { return known.compare(0, key.size() + 4, key + " // ") == 0; }))
        missing_.push_back(line);
    return {};
}

std::string LogoDatabase::getFilename(std::string name) {
    if (path_.empty())
        return {};
    const std::string normalised = toLower(legalizeFilename(name));
    const auto known = logoMap().find(normalised);
    if (known != logoMap().end() && !known->second.empty())
        return known->second;
    Misses &misses = missMap()[path_];
    if (misses.names.count(normalised) != 0 && unchanged(misses.folders))
        return {};
    std::vector<FolderTime> read;
    std::string found = search(path_, legalizeFilename(normalised), 0, read);
    if (!found.empty()) {
        logoMap()[normalised] = found;
        return found;
    }
    // The misses noted on another state of the tree no longer hold.
    if (read != misses.folders)
        misses = Misses{std::move(read), {}};
    misses.names.insert(normalised);
    return {};
}

std::string LogoDatabase::legalizeFilename(std::string name) {
    for (char &c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (!alnum)
            c = '_';
    }
    return name;
}

std::string LogoDatabase::toLower(std::string name) {
    for (char &c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::string LogoDatabase::searchFile(std::string folder, std::string name) {
    std::vector<FolderTime> read;
    return search(folder, legalizeFilename(name), 0, read);
}

void LogoDatabase::clearCache() {
    logoMap().clear();
    missMap().clear();
}
