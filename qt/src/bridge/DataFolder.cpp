#define VEMO_LOG_SOURCE "src/DataFolder"
#include "bridge/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"

namespace {

constexpr char kPrivatePrefix[] = "vemo-run-";
// Written into a private folder once its run holds the lock: a folder with this file was made as
// one, so a folder that merely has such a name (one named on a command line) is never swept.
constexpr char kPrivateMark[] = ".vemo-private-run";
// Where the sweep of dead runs' folders stopped, one for each user of the temporary folder.
std::string sweepMark() { return ".vemo-sweep-" + std::to_string(::geteuid()); }
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
// What a run's removal of its own folder may cost, whatever was put in it: entries read, and
// folders open at once (nothing the program makes lies deeper). The folders of runs that died
// share a smaller count at each start, DataFolder::kSweptAtAStart.
constexpr size_t kMaxEntries = 100000;
constexpr size_t kMaxDepth = 64;

// Whether a folder takes files is found by making one: permissions alone do not tell (a
// read-only mount, ACLs).
bool usable(const QString &folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.vemo-probe-XXXXXX"));
    return probe.open();
}

// Whether `name` in `parent` is, right now, the folder `held` was opened as: not a link, not
// another folder moved in at its name.
bool stillNamed(int parent, const char *name, const struct stat &held) {
    struct stat now {};
    return ::fstatat(parent, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(now.st_mode) &&
           now.st_dev == held.st_dev && now.st_ino == held.st_ino;
}

// Whether the folder open as `inner`, found in the one open as `outer`, lies on the same mount.
// A bind mount of a folder of the same file system has its device: the mount id tells, or on
// kernels without it the mark of a mount's root.
bool sameMount(int outer, int inner) {
    struct statx out {}, in {};
    constexpr unsigned kAsked = STATX_BASIC_STATS | STATX_MNT_ID;
    if (::statx(outer, "", AT_EMPTY_PATH, kAsked, &out) != 0 || ::statx(inner, "", AT_EMPTY_PATH, kAsked, &in) != 0)
        return false;
    if ((in.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (in.stx_attributes & STATX_ATTR_MOUNT_ROOT))
        return false;
    if ((out.stx_mask & STATX_MNT_ID) && (in.stx_mask & STATX_MNT_ID) && out.stx_mnt_id != in.stx_mnt_id)
        return false;
    return out.stx_dev_major == in.stx_dev_major && out.stx_dev_minor == in.stx_dev_minor;
}

// Adds the names in the open folder to `names`, at most `budget` of them (which they use up).
// False when some were left unread.
bool listEntries(int folder, size_t &budget, std::vector<std::string> &names) {
    // The listing reads through a descriptor of its own, which closedir closes.
    const int own = ::openat(folder, ".", kFolderOpenFlags);
    DIR *listing = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!listing) {
        if (own >= 0)
            ::close(own);
        return false;
    }
    bool all = true;
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (budget == 0) {
            all = false;
            break;
        }
        --budget;
        names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return all;
}

bool hasPrivateMark(int folder) {
    const FileDescriptor mark(::openat(folder, kPrivateMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    return mark && ::fstat(mark.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// What a removal left of a folder.
enum class Left {
    Nothing,  // it is empty but for its mark
    ForLater, // the count of entries ran out first; what stays could go at another time
    ForGood,  // something in it must stay: a folder on another mount or one a run holds, a tree
              // too deep, an entry that cannot be unlinked
};

// Removes everything below the open folder but its mark, relative to descriptors: a link is
// unlinked as itself, a folder is entered only as what was opened without following a link, and
// no mount is crossed. Every run holds the folder it uses locked, so a folder is entered only once
// it is locked here: one a run holds stays (its path below `top` goes into `held`), and no run
// starts on one while it goes. No permission is changed to get an entry out. The walk keeps its own
// stack of open folders, within kMaxDepth, and reads at most `budget` entries, which it uses up.
Left removeEntries(int top, size_t &budget, std::string &held) {
    struct Level {
        FileDescriptor folder;
        struct stat status;
        std::string name; // in the level above
        std::vector<std::string> pending;
        bool whole;
    };
    bool cut = false, stuck = false;
    const auto list = [&](int folder, std::vector<std::string> &names) {
        if (listEntries(folder, budget, names))
            return true;
        (budget == 0 ? cut : stuck) = true;
        return false;
    };
    std::vector<Level> levels;
    levels.push_back({FileDescriptor(::openat(top, ".", kFolderOpenFlags)), {}, {}, {}, true});
    if (!levels.back().folder)
        return Left::ForGood;
    levels.back().whole = list(top, levels.back().pending);
    std::erase(levels.back().pending, kPrivateMark);
    while (true) {
        Level &level = levels.back();
        if (level.pending.empty()) {
            if (levels.size() == 1)
                return stuck ? Left::ForGood : cut ? Left::ForLater : Left::Nothing;
            const Level done = std::move(level);
            levels.pop_back();
            Level &above = levels.back();
            if (!done.whole) {
                above.whole = false;
            } else if (!stillNamed(above.folder.get(), done.name.c_str(), done.status) ||
                       ::unlinkat(above.folder.get(), done.name.c_str(), AT_REMOVEDIR) != 0) {
                above.whole = false;
                stuck = true;
            }
            continue;
        }
        std::string name = std::move(level.pending.back());
        level.pending.pop_back();
        if (::unlinkat(level.folder.get(), name.c_str(), 0) == 0)
            continue;
        FileDescriptor inner(errno == EISDIR && levels.size() < kMaxDepth
                                 ? ::openat(level.folder.get(), name.c_str(), kFolderOpenFlags)
                                 : -1);
        struct stat status {};
        const bool enterable =
            inner && ::fstat(inner.get(), &status) == 0 && sameMount(level.folder.get(), inner.get());
        if (!enterable || ::flock(inner.get(), LOCK_EX | LOCK_NB) != 0) {
            if (enterable && held.empty()) {
                for (size_t below = 1; below < levels.size(); ++below)
                    held += levels[below].name + '/';
                held += name;
            }
            level.whole = false;
            stuck = true;
            continue;
        }
        std::vector<std::string> pending;
        const bool listed = list(inner.get(), pending);
        levels.push_back({std::move(inner), status, std::move(name), std::move(pending), listed});
    }
}

// Removes the private folder open as `held` and named `name` in `parent`, reading at most
// `budget` entries of it (which it uses up), while the name is still that folder on the parent's
// mount. The mark goes last: a folder the count cut short is still a dead run's, which a later
// start goes on with; one where something must stay is no longer, and what is left stays, said
// in one line. False when the count cut it short.
bool removeHeld(int parent, const char *name, int held, const QString &shown, size_t &budget) {
    struct stat status {};
    if (::fstat(held, &status) != 0 || !stillNamed(parent, name, status) || !sameMount(parent, held)) {
        VEMO_ERR("private data folder \"%s\" was moved or replaced during the run: left as it is",
                 qUtf8Printable(shown));
        return true;
    }
    std::string heldInside;
    const Left left = removeEntries(held, budget, heldInside);
    if (left == Left::ForLater)
        return false;
    ::unlinkat(held, kPrivateMark, 0);
    if (!heldInside.empty())
        VEMO_ERR("private data folder \"%s\" could not be removed whole: a running instance holds \"%s\" in it; "
                 "what is left stays",
                 qUtf8Printable(shown), heldInside.c_str());
    else if (left == Left::ForGood || !stillNamed(parent, name, status) || ::unlinkat(parent, name, AT_REMOVEDIR) != 0)
        VEMO_ERR("private data folder \"%s\" could not be removed whole: what is left stays", qUtf8Printable(shown));
    return true;
}

// The name where the last start's share of the sweep ran out, kept in the temporary folder in a
// file of the user's own; empty when there is none, or it is not a regular file of the user's.
std::string sweptUpTo(int parent) {
    const FileDescriptor fd(::openat(parent, sweepMark().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return {};
    const LimitedRead read = readLimited(fd.get(), status.st_size, NAME_MAX);
    return read.outcome == LimitedRead::Read ? read.bytes.toStdString() : std::string();
}

// Written beside the mark and renamed over it whole: what holds the mark's name, a link or a file
// that has other names too, is replaced, and what it leads to is left as it is.
void sweepStopsAt(int parent, const std::string &name) {
    const std::string mark = sweepMark();
    const std::string fresh = mark + ".new";
    FileDescriptor fd = createNew(parent, fresh.c_str());
    if (!fd)
        return;
    const bool written = ::write(fd.get(), name.data(), name.size()) == ssize_t(name.size());
    if (!fd.close() || !written || ::renameat(parent, fresh.c_str(), parent, mark.c_str()) != 0)
        ::unlinkat(parent, fresh.c_str(), 0);
}

// Every run holds a lock on the folder it uses, which the kernel releases when the run ends,
// however it ends: a private folder of ours, made as one, that no one holds was left by a run
// that died. A folder mounted at such a name is someone else's. Each folder looked at counts as
// one entry read: however many were left, a start reads no more than its count. The names are
// gone through in order, from where the last start's count ran out and round, so that the
// folders kept at the head of the list cannot hide dead ones behind them from every start.
void removeLeftFolders(int parent, const QString &temporary) {
    size_t listed = kMaxEntries;
    std::vector<std::string> names;
    listEntries(parent, listed, names);
    std::erase_if(names, [](const std::string &name) { return name.rfind(kPrivatePrefix, 0) != 0; });
    std::sort(names.begin(), names.end());
    const size_t first = size_t(std::lower_bound(names.begin(), names.end(), sweptUpTo(parent)) - names.begin());
    size_t budget = DataFolder::kSweptAtAStart;
    for (size_t looked = 0; looked < names.size(); ++looked) {
        const std::string &name = names[(first + looked) % names.size()];
        if (budget == 0) {
            sweepStopsAt(parent, name);
            return;
        }
        --budget;
        const FileDescriptor folder(::openat(parent, name.c_str(), kFolderOpenFlags));
        struct stat status {};
        if (!folder || ::fstat(folder.get(), &status) != 0 || status.st_uid != ::geteuid() ||
            !sameMount(parent, folder.get()) || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0 ||
            !hasPrivateMark(folder.get()))
            continue;
        // A folder the count cut short is where the next start goes on.
        if (!removeHeld(parent, name.c_str(), folder.get(),
                        temporary + QLatin1Char('/') + QFile::decodeName(name.c_str()), budget)) {
            sweepStopsAt(parent, name);
            return;
        }
    }
}

} // namespace

// The private folder: the temporary folder it was made in and the folder itself, both held
// open, the folder locked for the run.
class DataFolder::Private {
public:
    // Null when no private folder can be made there.
    static std::unique_ptr<Private> make(const QString &temporary);
    ~Private() {
        size_t budget = kMaxEntries;
        if (!removeHeld(parent_.get(), name_.constData(), own_.get(), path_, budget))
            VEMO_ERR("private data folder \"%s\" holds more than a run removes at its end: the next runs that make "
                     "one remove the rest",
                     qUtf8Printable(path_));
    }

    const QString &path() const { return path_; }
    int descriptor() const { return own_.get(); }

private:
    Private(FileDescriptor parent, FileDescriptor own, QByteArray name, QString path)
        : parent_(std::move(parent)),
          own_(std::move(own)),
          name_(std::move(name)),
          path_(std::move(path)) {}

    FileDescriptor parent_;
    FileDescriptor own_;
    QByteArray name_;
    QString path_;
};

std::unique_ptr<DataFolder::Private> DataFolder::Private::make(const QString &temporary) {
    if (!QDir::isAbsolutePath(temporary))
        return nullptr;
    // The temporary folder itself may be a link (as /tmp is on some systems): followed once, here.
    FileDescriptor parent(::open(QFile::encodeName(temporary).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent)
        return nullptr;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name(kPrivatePrefix);
        for (int i = 0; i < 8; ++i)
            name += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)];
        if (::mkdirat(parent.get(), name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        // Locked before it is marked, so no other start takes it for a dead run's.
        FileDescriptor own(::openat(parent.get(), name.constData(), kFolderOpenFlags));
        struct stat status {};
        if (!own || ::flock(own.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(own.get(), &status) != 0 ||
            !stillNamed(parent.get(), name.constData(), status))
            continue;
        const FileDescriptor mark(
            ::openat(own.get(), kPrivateMark, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!mark) {
            ::unlinkat(parent.get(), name.constData(), AT_REMOVEDIR);
            return nullptr;
        }
        // Only once the run has its own: what runs that died left costs no start more than its share.
        removeLeftFolders(parent.get(), temporary);
        QString path = temporary + QLatin1Char('/') + QFile::decodeName(name);
        return std::unique_ptr<Private>(
            new Private(std::move(parent), std::move(own), std::move(name), std::move(path)));
    }
    return nullptr;
}

// A folder named for the run is held by it alone: not by a run named to it too (another user's,
// or another program file's, which no single-instance lock joins), nor by a private run, nor by a
// sweep removing it; it is no longer taken for a private one once a run keeps its data there. A
// sweep may have removed it between the open and the lock: the name is looked at once the lock
// is held, and the folder made and taken again when it no longer leads there.
struct DataFolder::Named {
    QString path; // absolute
    FileDescriptor held;
    bool busy = false; // another run holds it
};

// A relative folder is one below the working folder, as any file call reads it; made absolute
// now, so that the run's folder stays the one it started with.
DataFolder::Named DataFolder::holdNamed(const QString &asked) {
    Named named{asked.isEmpty() ? asked : QDir::current().absoluteFilePath(asked), FileDescriptor(), false};
    if (!usable(named.path))
        return named;
    const QByteArray path = QFile::encodeName(named.path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        FileDescriptor held(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!held)
            return named;
        if (::flock(held.get(), LOCK_EX | LOCK_NB) != 0) {
            named.busy = errno == EWOULDBLOCK;
            return named;
        }
        struct stat opened {};
        struct stat now {};
        if (::fstat(held.get(), &opened) == 0 && ::stat(path.constData(), &now) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino) {
            ::unlinkat(held.get(), kPrivateMark, 0);
            return {std::move(named.path), std::move(held), false};
        }
        if (!QDir().mkpath(named.path))
            return named;
    }
    return named;
}

DataFolder::DataFolder(const QString &asked) : DataFolder(asked, holdNamed(asked)) {}

DataFolder::DataFolder(const QString &asked, Named named) : held_(std::move(named.held)) {
    if (held_) {
        path_ = named.path;
        kept_ = true;
        return;
    }
    private_ = Private::make(QDir::tempPath());
    const char *why = named.busy ? "is used by another run of the program" : "cannot be used";
    if (private_) {
        path_ = private_->path();
        VEMO_ERR("data folder \"%s\" %s: this run keeps its data in \"%s\", removed at exit", qUtf8Printable(asked),
                 why, qUtf8Printable(path_));
    } else {
        VEMO_ERR("data folder \"%s\" %s, nor can a private one be made: running without storage", qUtf8Printable(asked),
                 why);
    }
}

DataFolder::~DataFolder() = default;

int DataFolder::descriptor() const { return private_ ? private_->descriptor() : held_.get(); }
