#include "Utils/SettingsStore.h"

#define VEMO_LOG_SOURCE "src/Utils/SettingsStore"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QUuid>

#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"
#include "Utils/SettingsIni.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings_store {

namespace {

// What the run knows of one settings file.
struct File {
    bool kept = true;     // false while refused: the settings wait in memory for a save that writes
    bool told = false;    // the user was told of the refusal
    bool failing = false; // the last save failed; said once until one succeeds
    int open = 0;         // stores of it now open
    // The copy in memory, held while a store is open: Qt drops a store's copy with the last
    // QSettings on its name.
    std::unique_ptr<QSettings> copy;
    // The values this run put into the copy, each as the file held it when this run last read or
    // wrote it. A key the copy holds another value of, or none, was set or removed by the stores,
    // and only such keys go into the file another process may have saved since.
    std::map<QString, QVariant> placed;
};

struct Files {
    QMutex lock;
    std::map<QString, File> byPath;
};

Files &files() {
    static Files held;
    return held;
}

// No file can lie below /dev/null, which is no folder: Qt's store on such a name reads as empty,
// each write of it fails before anything is made, and what it is given stays in memory, shared by
// the stores open on the same name.
QString memoryName(const QString &file) { return QStringLiteral("/dev/null") + QFileInfo(file).absoluteFilePath(); }

QString errnoText() { return QString::fromLocal8Bit(strerror(errno)); }

// What reading the settings file found.
struct Found {
    enum Kind {
        Missing,
        Read,
        Damaged,
        Refused
    };
    Kind kind;
    QByteArray bytes; // Read
    QString why;      // Damaged, Refused
};

Found readFile(const QString &file) {
    const FileDescriptor fd(
        ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return {Found::Missing, {}, {}};
        if (errno == ELOOP)
            return {Found::Refused, {}, QStringLiteral("is a link")};
        return {Found::Refused, {}, QStringLiteral("cannot be opened (%1)").arg(errnoText())};
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return {Found::Refused, {}, QStringLiteral("cannot be looked at (%1)").arg(errnoText())};
    if (!S_ISREG(status.st_mode))
        return {Found::Refused, {}, QStringLiteral("is no regular file")};
    LimitedRead read = readLimited(fd.get(), status.st_size, maxFileBytes);
    switch (read.outcome) {
    case LimitedRead::Read:
        return {Found::Read, std::move(read.bytes), {}};
    case LimitedRead::TooLarge:
        return {Found::Damaged, {}, QStringLiteral("is larger than %1 bytes").arg(maxFileBytes)};
    case LimitedRead::Failed:
        return {Found::Refused, {}, QStringLiteral("cannot be read (%1)").arg(errnoText())};
    }
    return {Found::Refused, {}, QStringLiteral("cannot be read")};
}

// Why the name `name` in `folder` must not be replaced, from what it is; empty when it is missing
// (`status` then zero) or a regular file.
QString nameFault(int folder, const char *name, struct stat &status) {
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        status = {};
        return errno == ENOENT ? QString() : QStringLiteral("cannot be looked at (%1)").arg(errnoText());
    }
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("is a link");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("is no regular file");
    return {};
}

struct Outcome {
    enum Kind {
        Written,
        Busy, // another process is saving it
        Refused,
        Failed
    };
    Kind kind;
    QString why;                           // Refused, Failed
    std::map<QString, QVariant> settings{}; // Written: what the file now holds, as a reader gets it
};

// The lock that saves of the file take, in every process: an advisory lock on "<file>.lock" in
// the file's folder, which the holder removes before it lets go. A lock won on a name already
// removed holds nothing, and is tried again. The folder, made when it is missing, stays open
// with the lock.
class SaveLock {
public:
    enum Result {
        Held,
        Busy, // another process holds it
        Failed
    };

    explicit SaveLock(const QString &file)
        : folder_(openFolder(QFileInfo(file).absolutePath())),
          name_(QFile::encodeName(QFileInfo(file).fileName())),
          lockName_(name_ + ".lock") {
        if (!folder_)
            why_ = QStringLiteral("its folder cannot be opened: %1").arg(errnoText());
    }
    ~SaveLock() {
        if (fd_)
            ::unlinkat(folder_.get(), lockName_.constData(), 0);
    }
    SaveLock(const SaveLock &) = delete;
    SaveLock &operator=(const SaveLock &) = delete;

    // Takes the lock; while another process holds it, tries again every few milliseconds of the
    // core clock until `waitMs` have passed (0: tries once).
    Result take(int waitMs) {
        if (!folder_)
            return Failed;
        const uint64_t deadline = mibu_time_get_tick() + uint64_t(std::max(waitMs, 0));
        for (;;) {
            const Result result = attempt();
            if (result != Busy || mibu_time_get_tick() >= deadline)
                return result;
            mibu_time_sleep(retryMs);
        }
    }

    int folder() const { return folder_.get(); }
    // The settings file's name in the folder.
    const QByteArray &name() const { return name_; }
    // Why the lock could not be taken, when it failed.
    const QString &why() const { return why_; }

private:
    static constexpr uint32_t retryMs = 10;

    static FileDescriptor openFolder(const QString &path) {
        const QByteArray encoded = QFile::encodeName(path);
        int opened = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (opened < 0 && errno == ENOENT && QDir().mkpath(path))
            opened = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return FileDescriptor(opened);
    }

    Result attempt() {
        for (int attempt = 0; attempt < 16; ++attempt) {
            FileDescriptor fd(::openat(folder_.get(), lockName_.constData(),
                                       O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
            struct stat opened {};
            if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0) {
                why_ = QStringLiteral("its lock file cannot be opened (%1)").arg(errnoText());
                return Failed;
            }
            if (!S_ISREG(opened.st_mode)) {
                why_ = QStringLiteral("its lock file is no regular file");
                return Failed;
            }
            int locked;
            do
                locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
            while (locked != 0 && errno == EINTR);
            if (locked != 0 && errno == EWOULDBLOCK)
                return Busy;
            if (locked != 0) {
                why_ = QStringLiteral("its lock file cannot be locked (%1)").arg(errnoText());
                return Failed;
            }
            struct stat named {};
            if (::fstatat(folder_.get(), lockName_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
                fd_.emplace(std::move(fd));
                return Held;
            }
        }
        why_ = QStringLiteral("its lock file keeps changing");
        return Failed;
    }

    const FileDescriptor folder_;
    const QByteArray name_;
    const QByteArray lockName_;
    QString why_;
    std::optional<FileDescriptor> fd_;
};

// The name a save writes the new file under, beside the file: "<file>.saving-" and eight
// hexadecimal digits.
constexpr char savingMark[] = ".saving-";
constexpr qsizetype savingDigits = 8;

// A new file a save left when it was cut short between making it and renaming it; only while the
// save lock is held, when no save is under way.
void removeLeftovers(int folder, const QByteArray &name) {
    DIR *listing = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!listing)
        return;
    ::rewinddir(listing);
    const QByteArray prefix = name + savingMark;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArrayView found(entry->d_name);
        if (!found.startsWith(prefix) || found.size() != prefix.size() + savingDigits)
            continue;
        const QByteArrayView digits = found.sliced(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(uchar(c)) != 0; }))
            continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(listing);
}

std::map<QString, QVariant> settingsOf(const QList<settings_ini::Entry> &entries) {
    std::map<QString, QVariant> settings;
    for (const settings_ini::Entry &entry : entries)
        settings[entry.key] = entry.value;
    return settings;
}

// Whether the names the first damagedKept damaged files take are all taken, as
// mibu_file_set_aside takes a name: by anything there, a link included.
bool asideFull(const QByteArray &name) {
    for (int n = 0; n < damagedKept; ++n) {
        const QByteArray aside = name + ".damaged" + (n == 0 ? QByteArray() : "." + QByteArray::number(n));
        struct stat status {};
        if (::lstat(aside.constData(), &status) != 0)
            return false;
    }
    return true;
}

// Renames a damaged file the way the engine's damaged databases are, with one log line, while
// fewer than damagedKept are kept; past them the file stays for the run's settings to replace.
// Why it could not be set aside when it could not.
QString setAside(const QString &file, const QString &why) {
    const QByteArray name = QFile::encodeName(file);
    if (asideFull(name)) {
        VEMO_ERR("settings file %s %s: %d damaged ones are kept already, so no copy of it is, and the run's "
                 "settings take its place",
                 name.constData(), qUtf8Printable(why), damagedKept);
        return {};
    }
    QByteArray aside(name.size() + 32, '\0');
    if (mibu_file_set_aside(name.constData(), nullptr, aside.data(), aside.size()) != MIBU_OK)
        return QStringLiteral("%1 and cannot be set aside (%2)").arg(why, errnoText());
    VEMO_ERR("settings file %s %s: set aside as %s, a new one takes its place", name.constData(), qUtf8Printable(why),
             aside.constData());
    return {};
}

// This run's changes: the values it set, and the keys it removed (as no value).
using Changes = std::map<QString, std::optional<QVariant>>;

// Saves `changes` into the file as it is now, which another process may have saved since this run
// read it, under the save lock `lock` holds: its settings are read again, the changes put in, and
// the whole written to a new file beside it, which is renamed over the name while the name is
// missing or a regular file. A file that no longer reads as settings, or has grown past the
// limit, is set aside as the load sets it aside, and `current`, the whole of what the stores
// hold, takes its place. A file its owner made read-only, or a text the reader would set aside
// for its size, is not written.
Outcome writeFile(const SaveLock &lock, const QString &file, const Changes &changes,
                  const std::map<QString, QVariant> &current) {
    const int folder = lock.folder();
    const QByteArray &name = lock.name();
    const auto failed = [](const char *what) {
        return Outcome{Outcome::Failed, QStringLiteral("%1: %2").arg(QLatin1String(what), errnoText())};
    };
    struct stat status {};
    if (QString fault = nameFault(folder, name.constData(), status); !fault.isEmpty())
        return {Outcome::Refused, fault};
    if (status.st_mode != 0 &&
        ((status.st_mode & 0222) == 0 || ::faccessat(folder, name.constData(), W_OK, AT_EACCESS) != 0))
        return {Outcome::Failed, QStringLiteral("it is read-only")};
    removeLeftovers(folder, name);

    Found found = readFile(file);
    std::optional<QList<settings_ini::Entry>> entries;
    if (found.kind == Found::Read && !(entries = settings_ini::read(found.bytes)))
        found = {Found::Damaged, {}, QStringLiteral("does not read as settings")};
    if (found.kind == Found::Damaged) {
        if (QString why = setAside(file, found.why); !why.isEmpty())
            return {Outcome::Refused, why};
    }
    // One that cannot be read at all is replaced by what the stores hold.
    std::map<QString, QVariant> settings;
    if (entries)
        settings = settingsOf(*entries);
    else if (found.kind != Found::Missing)
        settings = current;
    for (const auto &[key, value] : changes) {
        if (value)
            settings[key] = *value;
        else
            settings.erase(key);
    }
    QList<settings_ini::Entry> written;
    for (const auto &[key, value] : settings)
        written.append({key, value});
    const QByteArray text = settings_ini::write(written);
    // What a reader of the new file gets.
    const auto saved = [&] { return settingsOf(settings_ini::read(text).value_or(written)); };
    if (text == found.bytes)
        return {Outcome::Written, {}, saved()};
    if (text.size() > maxFileBytes)
        return {Outcome::Failed, QStringLiteral("it would be larger than %1 bytes").arg(maxFileBytes)};

    // A first file has what the process's mask leaves of 0666, as any new file of the user's; one
    // that replaces a file keeps that file's permissions.
    const bool replaces = status.st_mode != 0;
    QByteArray temporary;
    int made = -1;
    for (int attempt = 0; made < 0 && attempt < 16; ++attempt) {
        temporary = name + savingMark +
                    QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(savingDigits, '0');
        made = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        replaces ? 0600 : 0666);
        if (made < 0 && errno != EEXIST)
            break;
    }
    if (made < 0)
        return failed("no new file can be made beside it");
    FileDescriptor fd(made);
    const auto dropped = [&](Outcome outcome) {
        const int saved = errno;
        ::unlinkat(folder, temporary.constData(), 0);
        errno = saved;
        return outcome;
    };
    if (replaces && ::fchmod(fd.get(), status.st_mode & 07777) != 0)
        return dropped(failed("the new file's permissions cannot be set"));
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t put = ::write(fd.get(), text.constData() + done, static_cast<size_t>(text.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return dropped(failed("the new file cannot be written"));
        done += put;
    }
    if (::fsync(fd.get()) != 0 || !fd.close())
        return dropped(failed("the new file cannot be written"));
    // Looked at again: the name may have changed while the new file was written. Renaming never
    // follows a link; a name that turns into one between the look and the rename is replaced.
    if (QString fault = nameFault(folder, name.constData(), status); !fault.isEmpty())
        return dropped({Outcome::Refused, fault});
    if (::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        if (errno == EISDIR)
            return dropped({Outcome::Refused, QStringLiteral("is no regular file")});
        return dropped(failed("the new file cannot take its name"));
    }
    ::fsync(folder);
    return {Outcome::Written, {}, saved()};
}

// Said once, until a save writes the file again.
void refuse(File &held, const QString &file, const QString &why) {
    if (held.kept)
        VEMO_ERR("settings file %s %s: it is left alone, and settings are kept in memory until it is a regular "
                 "file again",
                 qUtf8Printable(file), qUtf8Printable(why));
    held.kept = false;
}

std::map<QString, QVariant> settingsOf(const QSettings &copy) {
    std::map<QString, QVariant> settings;
    for (const QString &key : copy.allKeys())
        settings[key] = copy.value(key);
    return settings;
}

// Qt keeps no record of the keys a store was given that could be asked for, and a key set to the
// value it held looks untouched when compared by value. What this run puts into the copy has data
// of its own, which every value the stores hand out of it shares; a value given to them does not,
// unless it is one they handed out. So a key counts as set once the copy holds a value that does
// not share the data of the one placed, even an equal one; only a value handed out and given back
// unchanged, or an invalid one over an invalid one, goes unseen.
template <class Shared> Shared ownData(const Shared &shared) {
    Shared own;
    own.reserve(std::max<qsizetype>(shared.size(), 1)); // empty ones too get data of their own
    own.append(shared);
    return own;
}

// The data `value` shares with its copies, for each kind of value the reader gives.
const void *sharedData(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->constData();
    case QMetaType::QStringList:
        return static_cast<const QStringList *>(value.constData())->constData();
    case QMetaType::QVariantList:
        return static_cast<const QVariantList *>(value.constData())->constData();
    default:
        if (value.metaType() == QMetaType::fromType<settings_ini::Verbatim>())
            return static_cast<const settings_ini::Verbatim *>(value.constData())->text.constData();
        return nullptr;
    }
}

QVariant ownCopy(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return ownData(value.toString());
    case QMetaType::QStringList:
        return ownData(value.toStringList());
    case QMetaType::QVariantList:
        return ownData(value.toList());
    default:
        if (value.metaType() == QMetaType::fromType<settings_ini::Verbatim>())
            return QVariant::fromValue(settings_ini::Verbatim{ownData(value.value<settings_ini::Verbatim>().text)});
        return value;
    }
}

// Puts `value`, as the file holds it, into the copy under `key`.
void place(File &held, const QString &key, const QVariant &value) {
    const QVariant own = ownCopy(value);
    held.copy->setValue(key, own);
    held.placed[key] = own;
}

bool isPlaced(const QVariant &value, const QVariant &placed) {
    if (value.metaType() != placed.metaType())
        return false;
    return !placed.isValid() || (sharedData(placed) && sharedData(value) == sharedData(placed));
}

// What the stores were given since this run placed the values in `current`, the copy's.
Changes changesOf(const File &held, const std::map<QString, QVariant> &current) {
    Changes changes;
    for (const auto &[key, value] : current) {
        const auto placed = held.placed.find(key);
        if (placed == held.placed.end() || !isPlaced(value, placed->second))
            changes[key] = value;
    }
    for (const auto &[key, value] : held.placed) {
        if (!current.count(key))
            changes[key] = std::nullopt;
    }
    return changes;
}

void load(File &held, const QString &file) {
    held.copy = std::make_unique<QSettings>(memoryName(file), QSettings::IniFormat);
    held.copy->clear();
    held.placed.clear();
    Found found = readFile(file);
    if (found.kind == Found::Read) {
        if (const auto entries = settings_ini::read(found.bytes)) {
            for (const auto &[key, value] : settingsOf(*entries))
                place(held, key, value);
        } else {
            found = {Found::Damaged, {}, QStringLiteral("does not read as settings")};
        }
    }
    if (found.kind == Found::Damaged) {
        found.why = setAside(file, found.why);
        found.kind = found.why.isEmpty() ? Found::Missing : Found::Refused;
    }
    if (found.kind == Found::Refused)
        refuse(held, file, found.why);
    else
        held.kept = true;
}

// Places what the file holds, `saved`, where the copy differs from it: under the keys of
// `changes`, just saved, and under those another process saved or removed since that this run
// left alone. Qt removes a key with the keys below it, which are placed again.
void takeIn(File &held, const std::map<QString, QVariant> &saved, const Changes &changes) {
    for (auto placed = held.placed.begin(); placed != held.placed.end();) {
        if (saved.count(placed->first)) {
            ++placed;
            continue;
        }
        held.copy->remove(placed->first);
        placed = held.placed.erase(placed);
    }
    for (const auto &[key, value] : saved) {
        const auto placed = held.placed.find(key);
        if (changes.count(key) || placed == held.placed.end() || !held.copy->contains(key) ||
            settings_ini::valueText(placed->second) != settings_ini::valueText(value))
            place(held, key, value);
    }
}

// A save with nothing to write reads the file all the same, as Qt's stores do at every sync:
// what other processes saved or removed since is taken in, and a key this run no longer shows is
// one it can no longer remove. No lock is needed, since every save replaces the file whole by a
// rename. A file that does not read as settings is left to the next save that writes, which sets
// it aside or refuses it.
void reread(File &held, const QString &file) {
    const Found found = readFile(file);
    std::optional<QList<settings_ini::Entry>> entries;
    if (found.kind == Found::Missing) {
        takeIn(held, {}, {});
        held.kept = true;
    } else if (found.kind == Found::Read && (entries = settings_ini::read(found.bytes))) {
        takeIn(held, settingsOf(*entries), {});
        held.kept = true;
    }
}

// Whether a save waits for another process's save of the file to end, for lockWaitMs at most.
// One that does not leaves the changes for the next save.
enum class Wait {
    No,
    Yes
};

// Saves what the stores of `file` were given, or reads the file again when they were given
// nothing; `locker` holds the mutex. A save that waits for another process lets go of the mutex
// meanwhile, so that the run's other stores go on.
void save(QMutexLocker<QMutex> &locker, File &held, const QString &file, Wait wait) {
    const auto anyChanges = [&] { return held.copy && !changesOf(held, settingsOf(*held.copy)).empty(); };
    if (!anyChanges()) {
        if (held.copy)
            reread(held, file);
        return;
    }
    SaveLock lock(file);
    SaveLock::Result taken = SaveLock::Busy;
    if (wait == Wait::Yes) {
        locker.unlock();
        taken = lock.take(lockWaitMs);
        locker.relock();
    } else {
        taken = lock.take(0);
    }
    // Another thread may have saved the changes meanwhile, or dropped the copy.
    if (!anyChanges())
        return;
    const std::map<QString, QVariant> current = settingsOf(*held.copy);
    const Changes changes = changesOf(held, current);
    Outcome outcome{Outcome::Busy, {}};
    switch (taken) {
    case SaveLock::Held:
        outcome = writeFile(lock, file, changes, current);
        break;
    case SaveLock::Busy:
        if (wait == Wait::Yes)
            outcome = {Outcome::Failed,
                       QStringLiteral("another process has held its lock for over %1 ms").arg(lockWaitMs)};
        break;
    case SaveLock::Failed:
        outcome = {Outcome::Failed, lock.why()};
        break;
    }
    switch (outcome.kind) {
    case Outcome::Written:
        takeIn(held, outcome.settings, changes);
        held.kept = true;
        held.failing = false;
        break;
    case Outcome::Busy:
        break;
    case Outcome::Refused:
        refuse(held, file, outcome.why);
        break;
    case Outcome::Failed:
        if (!held.failing)
            VEMO_ERR("settings file %s cannot be saved (%s): the settings are kept in memory until a save succeeds",
                     qUtf8Printable(file), qUtf8Printable(outcome.why));
        held.failing = true;
        break;
    }
}

// A store on the shared copy of `file`, which saves it as Qt's stores save theirs.
class SharedStore final : public QSettings {
public:
    explicit SharedStore(const QString &file) : QSettings(memoryName(file), QSettings::IniFormat), file_(file) {}
    ~SharedStore() override {
        Files &held = files();
        QMutexLocker locker(&held.lock);
        File &state = held.byPath[file_];
        // The last store takes the copy with it, and what it was given: it waits for another
        // process's save as the quit's save does, unless a save failed already and said so.
        save(locker, state, file_, state.open == 1 && !state.failing ? Wait::Yes : Wait::No);
        if (--state.open == 0)
            state.copy.reset();
    }

protected:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::UpdateRequest) {
            Files &held = files();
            QMutexLocker locker(&held.lock);
            save(locker, held.byPath[file_], file_, Wait::No);
        }
        return QSettings::event(event);
    }

private:
    const QString file_;
};

} // namespace

namespace {

// Asked for a name no file has, a store tells where Qt keeps the stores of the scope: the files
// it looks at on the way do not exist, so none is opened.
QFileInfo probed(QSettings::Scope scope) {
    const QString probe = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return QFileInfo(QSettings(QSettings::NativeFormat, scope, probe, probe).fileName());
}

} // namespace

QString folder(QSettings::Scope scope) { return QFileInfo(probed(scope).path()).path(); }

QString path(QSettings::Scope scope) {
    const QFileInfo file = probed(scope);
    return QFileInfo(file.path()).path() + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QLatin1Char('.') + file.suffix();
}

std::unique_ptr<QSettings> open(QSettings::Scope scope) {
    const QString file = path(scope);
    Files &held = files();
    const QMutexLocker locker(&held.lock);
    File &state = held.byPath[file];
    if (state.open++ == 0)
        load(state, file);
    return std::make_unique<SharedStore>(file);
}

void save(QSettings::Scope scope) {
    const QString file = path(scope);
    Files &held = files();
    QMutexLocker locker(&held.lock);
    if (const auto found = held.byPath.find(file); found != held.byPath.end())
        save(locker, found->second, file, Wait::Yes);
}

bool takeNotice(QSettings::Scope scope) {
    const QString file = path(scope);
    Files &held = files();
    const QMutexLocker locker(&held.lock);
    const auto found = held.byPath.find(file);
    if (found == held.byPath.end() || found->second.kept || found->second.told)
        return false;
    found->second.told = true;
    return true;
}

} // namespace settings_store
