#include "Utils/SettingsStore.h"

#define VEMO_LOG_SOURCE "src/Utils/SettingsStore"

#include <cerrno>
#include <cstring>
#include <map>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QUuid>

#include "Utils/ErrorLog.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

#include <sys/stat.h>

namespace settings_store {

namespace {

// What this run decided about each settings file it refused: whether the user was told yet.
struct Refusals {
    QMutex lock;
    std::map<QString, bool> told;
};

Refusals &refusals() {
    static Refusals held;
    return held;
}

// Why `file` must not be opened, from what it is and never from its contents; empty when it is
// a regular file or missing (the store makes it).
QString faultOf(const QString &file) {
    struct stat status {};
    if (::lstat(QFile::encodeName(file).constData(), &status) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("cannot be looked at (%1)").arg(strerror(errno));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("is a link");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("is no regular file");
    return {};
}

// No file can lie below /dev/null, which is no folder: a store there reads as empty, every write
// of it fails before anything is made, and what it is given stays in memory, shared by the stores
// open on the same name.
QString unkeptPath(const QString &file) { return QStringLiteral("/dev/null") + QFileInfo(file).absoluteFilePath(); }

// Renames a damaged file the way the engine's damaged databases are, with one log line; why it
// could not be when it could not.
QString setAside(const QString &file) {
    const QByteArray name = QFile::encodeName(file);
    QByteArray aside(name.size() + 32, '\0');
    if (mibu_file_set_aside(name.constData(), nullptr, aside.data(), aside.size()) != MIBU_OK)
        return QStringLiteral("does not read as settings and cannot be set aside (%1)").arg(strerror(errno));
    VEMO_ERR("settings file %s does not read as settings: set aside as %s, a new one takes its place", name.constData(),
             aside.constData());
    return {};
}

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
    Refusals &held = refusals();
    const QMutexLocker locker(&held.lock);
    if (held.told.count(file) == 0) {
        QString fault = faultOf(file);
        if (fault.isEmpty()) {
            auto store = std::make_unique<QSettings>(file, QSettings::IniFormat);
            // Qt parses the sections of a file as their keys are first asked for.
            store->allKeys();
            if (store->status() == QSettings::FormatError) {
                store.reset();
                fault = setAside(file);
                if (fault.isEmpty())
                    store = std::make_unique<QSettings>(file, QSettings::IniFormat);
            }
            if (store && store->status() == QSettings::NoError)
                return store;
            if (fault.isEmpty())
                fault = QStringLiteral("cannot be read");
        }
        VEMO_ERR("settings file %s %s: it is left alone, and settings are not kept in this run", qUtf8Printable(file),
                 qUtf8Printable(fault));
        held.told.emplace(file, false);
    }
    return std::make_unique<QSettings>(unkeptPath(file), QSettings::IniFormat);
}

bool takeNotice(QSettings::Scope scope) {
    const QString file = path(scope);
    Refusals &held = refusals();
    const QMutexLocker locker(&held.lock);
    const auto refused = held.told.find(file);
    if (refused == held.told.end() || refused->second)
        return false;
    refused->second = true;
    return true;
}

} // namespace settings_store
