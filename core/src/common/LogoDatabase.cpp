#include "morvane/LogoDatabase.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "morvane/AvContent.h"
#include "morvane/Service.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace fs = std::filesystem;

namespace {

// Logo folders hold a folder per network and perhaps a few of the theme's own; nothing real
// lies deeper than this below the logo folder.
constexpr int maxDepth = 8;

// A folder of a searched tree and the time it last changed.
struct FolderTime {
    std::string path;
    int64_t changed;
    bool operator==(const FolderTime &) const = default;
};

int64_t changedAt(const std::string &path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return -1;
    return int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
}

bool isRegularFile(const std::string &path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A logo folder read once: every entry that may be a logo, lower-cased, in the order a search
// meets them, and the answers given so far. Read again when the tree changes: the kernel tells
// of each change in a folder read, or, where it cannot watch them all, a folder's time moves.
struct LogoIndex {
    struct Entry {
        std::string lowered;
        std::string path; // as the file system spells it
    };
    std::vector<Entry> entries;
    std::vector<FolderTime> folders;
    int watch = -1;
    std::map<std::string, std::string> answers; // normalised name to path, or "" when none

    LogoIndex() = default;
    LogoIndex(const LogoIndex &) = delete;
    LogoIndex &operator=(const LogoIndex &) = delete;
    ~LogoIndex() {
        if (watch >= 0)
            ::close(watch);
    }

    void read(const std::string &root) {
        entries.clear();
        folders.clear();
        answers.clear();
        if (watch >= 0)
            ::close(watch);
        watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        add(root, 0);
    }

    bool changed() {
        if (watch < 0)
            return std::any_of(folders.begin(), folders.end(),
                               [](const FolderTime &folder) { return changedAt(folder.path) != folder.changed; });
        alignas(inotify_event) char events[4096];
        bool any = false;
        while (::read(watch, events, sizeof events) > 0)
            any = true;
        return any;
    }

private:
    // Depth first in the order the file system gives. Links to folders are not followed (a loop
    // would never end); a link to a regular file counts as that file.
    void add(const std::string &folder, int depth) {
        folders.push_back({folder, changedAt(folder)});
        constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                      IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
        if (watch >= 0 && ::inotify_add_watch(watch, folder.c_str(), kChanges) < 0) {
            ::close(watch);
            watch = -1;
        }
        std::error_code error;
        fs::directory_iterator listing(folder, error);
        for (; !error && listing != fs::directory_iterator(); listing.increment(error)) {
            const fs::directory_entry &entry = *listing;
            const std::string path = folder + "/" + entry.path().filename().string();
            std::error_code ignored;
            if (!entry.is_symlink(ignored) && entry.is_directory(ignored)) {
                if (depth < maxDepth)
                    add(path, depth + 1);
                continue;
            }
            std::string lowered = LogoDatabase::toLower(entry.path().filename().string());
            if (lowered.find(".missing") == std::string::npos)
                entries.push_back({std::move(lowered), path});
        }
    }
};

// One index per logo folder, shared by every database until the library is unloaded.
std::map<std::string, LogoIndex> &indexes() {
    static std::map<std::string, LogoIndex> map;
    return map;
}

// The first regular file of the index whose lower-cased name contains `name`.
std::string find(const LogoIndex &index, const std::string &name) {
    for (const LogoIndex::Entry &entry : index.entries)
        if (entry.lowered.find(name) != std::string::npos && isRegularFile(entry.path))
            return entry.path;
    return {};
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

// Creates or empties the marker, never through a link and never blocking on a pipe.
void touchMarker(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
}

constexpr char kReportName[] = "missing_logos.txt";

void writeLines(FILE *file, const std::vector<std::string> &lines) {
    for (const std::string &line : lines)
        std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

void writeReport(const std::string &folder, const std::vector<std::string> &lines) {
    const std::string report = folder + "/" + kReportName;
    mibu_file_path_create(report.c_str());
    mibu_file_remove(report.c_str());
    if (FILE *file = std::fopen(report.c_str(), "w+"))
        writeLines(file, lines);
}

// Made anew, as by path, but only inside the folder held and never through a link. A folder
// that was removed takes no new entries, so nothing is written once it is gone.
void writeReport(int parent, const std::string &name, const std::vector<std::string> &lines) {
    ::mkdirat(parent, name.c_str(), 0755);
    const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    ::unlinkat(folder, kReportName, 0);
    const int fd = ::openat(folder, kReportName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    ::close(folder);
    if (fd < 0)
        return;
    if (FILE *file = ::fdopen(fd, "w"))
        writeLines(file, lines);
    else
        ::close(fd);
}

} // namespace

LogoDatabase::LogoDatabase() = default;

LogoDatabase::~LogoDatabase() {
    if (reporting_ && reportParent_ >= 0)
        writeReport(reportParent_, reportName_, missing_);
    else if (reporting_ && !reportPath_.empty())
        writeReport(reportPath_, missing_);
    if (reportParent_ >= 0)
        ::close(reportParent_);
}

void LogoDatabase::setPath(std::string folder) { path_ = std::move(folder); }

void LogoDatabase::setReportPath(std::string folder) { reportPath_ = std::move(folder); }

void LogoDatabase::setReportFolder(int parent, std::string name) {
    if (reportParent_ >= 0)
        ::close(reportParent_);
    reportParent_ = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    reportName_ = std::move(name);
}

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
    auto [at, made] = indexes().try_emplace(path_);
    LogoIndex &index = at->second;
    if (made || index.changed())
        index.read(path_);
    const auto known = index.answers.find(normalised);
    if (known != index.answers.end())
        return known->second;
    return index.answers[normalised] = find(index, legalizeFilename(normalised));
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
    LogoIndex index;
    index.read(folder);
    return find(index, legalizeFilename(name));
}

void LogoDatabase::clearCache() { indexes().clear(); }
