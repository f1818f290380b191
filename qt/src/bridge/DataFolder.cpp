#define VEMO_LOG_SOURCE "src/DataFolder"
#include "bridge/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// A relative folder would depend on where the program was started. Whether a folder takes
// files is found by making one: permissions alone do not tell (a read-only mount, ACLs).
bool usable(const QString &folder) {
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder))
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

std::vector<std::string> entriesOf(int folder) {
    std::vector<std::string> names;
    // The listing reads through a descriptor of its own, which closedir closes.
    const int own = ::openat(folder, ".", kFolderOpenFlags);
    DIR *listing = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!listing) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent *entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// Removes everything below the open folder, relative to descriptors: a link is unlinked as
// itself, a folder is entered only as what was opened without following a link, and nothing on
// another file system is touched. No permission is changed to get an entry out. True when the
// folder is left empty.
bool removeEntries(int folder, dev_t device) {
    bool whole = true;
    for (const std::string &name : entriesOf(folder)) {
        if (::unlinkat(folder, name.c_str(), 0) == 0)
            continue;
        if (errno != EISDIR) {
            whole = false;
            continue;
        }
        const FileDescriptor inner(::openat(folder, name.c_str(), kFolderOpenFlags));
        struct stat status {};
        if (!inner || ::fstat(inner.get(), &status) != 0 || status.st_dev != device ||
            !removeEntries(inner.get(), device) || ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0)
            whole = false;
    }
    return whole;
}

// Removes the folder open as `held` and named `name` in `parent`, while the name is still that
// folder; one line when it is not, or when something inside stays.
void removeHeld(int parent, const char *name, int held, const QString &shown) {
    struct stat status {};
    if (::fstat(held, &status) != 0 || !stillNamed(parent, name, status)) {
        VEMO_ERR("private data folder \"%s\" was moved or replaced during the run: left as it is",
                 qUtf8Printable(shown));
        return;
    }
    if (!removeEntries(held, status.st_dev) || !stillNamed(parent, name, status) ||
        ::unlinkat(parent, name, AT_REMOVEDIR) != 0)
        VEMO_ERR("private data folder \"%s\" could not be removed whole: what is left stays", qUtf8Printable(shown));
}

// The lock of a running instance's private folder is released by the kernel when that instance
// ends, however it ends: a folder of ours that no one holds was left by a run that died.
void removeLeftFolders(int parent, const QString &temporary) {
    for (const std::string &name : entriesOf(parent)) {
        if (name.rfind(kPrivatePrefix, 0) != 0)
            continue;
        const FileDescriptor folder(::openat(parent, name.c_str(), kFolderOpenFlags));
        struct stat status {};
        if (!folder || ::fstat(folder.get(), &status) != 0 || status.st_uid != ::geteuid() ||
            ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        removeHeld(parent, name.c_str(), folder.get(), temporary + QLatin1Char('/') + QFile::decodeName(name.c_str()));
    }
}

} // namespace

// The private folder: the temporary folder it was made in and the folder itself, both held
// open, the folder locked for the run.
class DataFolder::Private {
public:
    // Null when no private folder can be made there.
    static std::unique_ptr<Private> make(const QString &temporary);
    ~Private() { removeHeld(parent_.get(), name_.constData(), own_.get(), path_); }

    const QString &path() const { return path_; }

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
    removeLeftFolders(parent.get(), temporary);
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
        // Until the lock is taken another start may take the new folder for a dead run's and
        // remove it: once locked, it is ours only if its name still leads to it.
        FileDescriptor own(::openat(parent.get(), name.constData(), kFolderOpenFlags));
        struct stat status {};
        if (!own || ::flock(own.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(own.get(), &status) != 0 ||
            !stillNamed(parent.get(), name.constData(), status))
            continue;
        QString path = temporary + QLatin1Char('/') + QFile::decodeName(name);
        return std::unique_ptr<Private>(
            new Private(std::move(parent), std::move(own), std::move(name), std::move(path)));
    }
    return nullptr;
}

DataFolder::DataFolder(const QString &asked) {
    if (usable(asked)) {
        path_ = asked;
        kept_ = true;
        return;
    }
    private_ = Private::make(QDir::tempPath());
    if (private_) {
        path_ = private_->path();
        VEMO_ERR("data folder \"%s\" cannot be used: this run keeps its data in \"%s\", removed at exit",
                 qUtf8Printable(asked), qUtf8Printable(path_));
    } else {
        VEMO_ERR("data folder \"%s\" cannot be used, nor a private one: running without storage",
                 qUtf8Printable(asked));
    }
}

DataFolder::~DataFolder() = default;
