#include "Utils/SettingsStore.h"

#define VEMO_LOG_SOURCE "src/Utils/SettingsStore"

#include <cerrno>
#include <cstring>
#include <map>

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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings_store {

namespace {

// What the run knows of one settings file.
struct File {
    bool kept = true;     // false once refused: its settings stay in memory
    bool told = false;    // the user was told of the refusal
    bool failing = false; // the last save failed; said once until one succeeds
    int open = 0;         // stores of it now open
    // The copy in memory, held while a store is open: Qt drops a store's copy with the last
    // QSettings on its name.
    std::unique_ptr<QSettings> copy;
    QByteArray written; // the text the file holds, as this run last read or wrote it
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
// or a regular file, whose permissions then go into `mode`.
QString nameFault(int folder, const char *name, mode_t &mode) {
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("cannot be looked at (%1)").arg(errnoText());
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("is a link");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("is no regular file");
    mode = status.st_mode & 07777;
    return {};
}

struct Outcome {
    enum Kind {
        Written,
        Refused,
        Failed
    };
    Kind kind;
    QString why;
};

// Writes `text` to a new file beside `file`, made for it, and renames it over the name while the
// name is missing or a regular file. The folder is made when it is missing.
Outcome writeFile(const QString &file, const QByteArray &text) {
    const QFileInfo info(file);
    const QByteArray folderPath = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    const auto failed = [](const char *what) {
        return Outcome{Outcome::Failed, QStringLiteral("%1: %2").arg(QLatin1String(what), errnoText())};
    };
    int opened = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0 && errno == ENOENT && QDir().mkpath(info.absolutePath()))
        opened = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const FileDescriptor folder(opened);
    if (folder.get() < 0)
        return failed("its folder cannot be opened");
    mode_t mode = 0644;
    if (QString fault = nameFault(folder.get(), name.constData(), mode); !fault.isEmpty())
        return {Outcome::Refused, fault};

    QByteArray temporary;
    int made = -1;
    for (int attempt = 0; made < 0 && attempt < 16; ++attempt) {
        temporary = name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        made =
            ::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (made < 0 && errno != EEXIST)
            break;
    }
    if (made < 0)
        return failed("no new file can be made beside it");
    FileDescriptor fd(made);
    const auto dropped = [&](Outcome outcome) {
        const int saved = errno;
        ::unlinkat(folder.get(), temporary.constData(), 0);
        errno = saved;
        return outcome;
    };
    // The permissions of the file it replaces (0644 for a first one, as Qt gave), whatever the
    // process's mask.
    if (::fchmod(fd.get(), mode) != 0)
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
    if (QString fault = nameFault(folder.get(), name.constData(), mode); !fault.isEmpty())
        return dropped({Outcome::Refused, fault});
    if (::renameat(folder.get(), temporary.constData(), folder.get(), name.constData()) != 0) {
        if (errno == EISDIR)
            return dropped({Outcome::Refused, QStringLiteral("is no regular file")});
        return dropped(failed("the new file cannot take its name"));
    }
    ::fsync(folder.get());
    return {Outcome::Written, {}};
}

void refuse(File &held, const QString &file, const QString &why) {
    held.kept = false;
    VEMO_ERR("settings file %s %s: it is left alone, and settings are kept in memory only in this run",
             qUtf8Printable(file), qUtf8Printable(why));
}

// Renames a damaged file the way the engine's damaged databases are, with one log line; why it
// could not be when it could not.
QString setAside(const QString &file, const QString &why) {
    const QByteArray name = QFile::encodeName(file);
    QByteArray aside(name.size() + 32, '\0');
    if (mibu_file_set_aside(name.constData(), nullptr, aside.data(), aside.size()) != MIBU_OK)
        return QStringLiteral("%1 and cannot be set aside (%2)").arg(why, errnoText());
    VEMO_ERR("settings file %s %s: set aside as %s, a new one takes its place", name.constData(), qUtf8Printable(why),
             aside.constData());
    return {};
}

QByteArray textOf(QSettings &copy) {
    QList<settings_ini::Entry> entries;
    for (const QString &key : copy.allKeys())
        entries.append({key, copy.value(key)});
    return settings_ini::write(entries);
}

void load(File &held, const QString &file) {
    held.copy = std::make_unique<QSettings>(memoryName(file), QSettings::IniFormat);
    held.copy->clear();
    if (!held.kept)
        return;
    Found found = readFile(file);
    if (found.kind == Found::Read) {
        if (const auto entries = settings_ini::read(found.bytes)) {
            for (const settings_ini::Entry &entry : *entries)
                held.copy->setValue(entry.key, entry.value);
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
    held.written = textOf(*held.copy);
}

void save(File &held, const QString &file) {
    if (!held.kept || !held.copy)
        return;
    const QByteArray text = textOf(*held.copy);
    if (text == held.written)
        return;
    const Outcome outcome = writeFile(file, text);
    switch (outcome.kind) {
    case Outcome::Written:
        held.written = text;
        held.failing = false;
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
        const QMutexLocker locker(&held.lock);
        File &state = held.byPath[file_];
        save(state, file_);
        if (--state.open == 0)
            state.copy.reset();
    }

protected:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::UpdateRequest) {
            Files &held = files();
            const QMutexLocker locker(&held.lock);
            save(held.byPath[file_], file_);
        }
        return QSettings::event(event);
    }

private:
    const QString file_;
};

} // namespace

QString path(QSettings::Scope scope) {
    // Asked for a name no file has, a store tells where Qt keeps the stores of the scope: the
    // files it looks at on the way do not exist, so none is opened.
    const QString probe = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QFileInfo probed(QSettings(QSettings::NativeFormat, scope, probe, probe).fileName());
    const QString folder = QFileInfo(probed.path()).path();
    return folder + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QLatin1Char('.') + probed.suffix();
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
    const QMutexLocker locker(&held.lock);
    if (const auto found = held.byPath.find(file); found != held.byPath.end())
        save(found->second, file);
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
