#include "ThemeReader/ThemeHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ThemeReader/AbstractViewControl.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeConf.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "morvane/LogoDatabase.h"

ThemeHandler *ThemeHandler::_instance = nullptr;
QHash<QString, Properties *> ThemeHandler::_propertiesFiles;
QHash<QString, LogoDatabase *> ThemeHandler::_logoDatabase;
int ThemeHandler::_dataFolder = -1;

namespace {

// Taken alone, or inside the logo cache's lock.
QMutex dataFolderMutex;

const QElapsedTimer sourceStart = startedTimer();
constexpr const char *kSource = "src/ThemeReader/ThemeHandler";

// The configuration keys of "theme-conf-main.properties", in the order they are read, with
// the object name of the view control each belongs to.
const struct {
    const char *key;
    const char *objectName;
} kViewConfigurations[] = {
    {"program-guide-conf", "zorbi-program-guide-view-control"},
    {"extras-view-conf", "zorbi-extras-view-control"},
    {"video-catalog-conf", "zorbi-video-catalog-view-control"},
    {"maintenance-view-conf", "zorbi-maintenance-view-control"},
    {"streaming-playback-view-conf", "zorbi-video-playback-view-control"},
    {"search-view-conf", "zorbi-search-view-control"},
    {"settings-view-conf", "zorbi-settings-view-control"},
    {"broadcast-playback-view-conf", "zorbi-broadcast-playback-view-control"},
};

QString text(const std::string &bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

QString themeFolder() {
    return VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
}

} // namespace

ThemeHandler::ThemeHandler() {
    for (const auto &conf : kViewConfigurations)
        _viewConfKeys.insert(QLatin1String(conf.objectName), QLatin1String(conf.key));
}

ThemeHandler::~ThemeHandler() {
    for (ThemeConf *conf : std::as_const(_viewConfs))
        if (conf != _defaultConf)
            delete conf;
    delete _defaultConf;
}

ThemeHandler *ThemeHandler::getInstance() {
    if (!_instance)
        _instance = new ThemeHandler();
    return _instance;
}

void ThemeHandler::cleanup() {
    qDeleteAll(_propertiesFiles);
    _propertiesFiles.clear();
    qDeleteAll(_logoDatabase);
    _logoDatabase.clear();
    delete _instance;
    _instance = nullptr;
}

Properties *ThemeHandler::getPropertiesFile(QString name) {
    // Held through the load: concurrent first requests for a name parse it once.
    const QMutexLocker lock(&_propertiesMutex);
    if (Properties *cached = _propertiesFiles.value(name))
        return cached;
    const QString path = themeFolder() + name;
    // Callers then read their defaults; one line says why, and the miss is never retried.
    const QFileInfo file(path);
    if (!name.isEmpty() && !(file.isFile() && file.isReadable()))
        errPrintfStyle(static_cast<int>(sourceStart.elapsed()), kSource, __LINE__,
                       "getPropertiesFile() - cannot read theme file: %s", qUtf8Printable(path));
    auto *properties = new Properties(path);
    _propertiesFiles.insert(name, properties);
    return properties;
}

void ThemeHandler::setDataFolder(int folder) {
    const QMutexLocker lock(&dataFolderMutex);
    if (_dataFolder >= 0)
        ::close(_dataFolder);
    _dataFolder = folder >= 0 ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
}

int ThemeHandler::dataFolder() {
    const QMutexLocker lock(&dataFolderMutex);
    return _dataFolder >= 0 ? ::fcntl(_dataFolder, F_DUPFD_CLOEXEC, 0) : -1;
}

LogoDatabase *ThemeHandler::getLogoDatabase(QString folder) {
    const QMutexLocker lock(&_logoMutex);
    if (LogoDatabase *cached = _logoDatabase.value(folder))
        return cached;
    auto *database = new LogoDatabase();
    database->setPath(QFile::encodeName(themeFolder() + folder).toStdString());
    // One name below the data folder the run uses (the engine bridge sets the variable to it),
    // whatever the theme calls its logo folder. Without a data folder nothing is reported.
    const QString data = VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_DATA_PATH"), false).toString();
    const std::string name = LogoDatabase::legalizeFilename(QFile::encodeName(folder).toStdString());
    if (QDir::isAbsolutePath(data))
        database->setReportPath(QFile::encodeName(data).toStdString() + '/' + name);
    const QMutexLocker held(&dataFolderMutex);
    if (_dataFolder >= 0)
        database->setReportFolder(_dataFolder, name);
    _logoDatabase.insert(folder, database);
    return database;
}

ThemeConf *ThemeHandler::createThemeConf(Properties *conf) {
    if (!conf) {
        errPrintfStyle(static_cast<int>(sourceStart.elapsed()), kSource, __LINE__, "createThemeConf() - invalid properties");
        return nullptr;
    }
    const QString name = text(conf->getString("configuration-name", ""));
    Properties *layout = getPropertiesFile(text(conf->getString("theme-conf-layout", "")));
    Properties *fonts = getPropertiesFile(text(conf->getString("theme-conf-fonts", "")));
    auto *themeConf = new ThemeConf(name);
    themeConf->loadLayout(layout);
    themeConf->loadFonts(fonts);
    return themeConf;
}

void ThemeHandler::findViewConfiguration(Properties *main, QHash<QString, QString> &found, const QString &key) {
    const QString file = text(main->getString(key.toStdString(), ""));
    if (file.isEmpty())
        return;
    found.insert(_viewConfKeys.key(key), file);
}

void ThemeHandler::setThemeConfigurations(QList<AbstractViewControl *> controls) {
    // Built once: controls keep the configurations they were given until cleanup.
    if (!_defaultConf)
        buildConfigurations();
    for (AbstractViewControl *control : controls) {
        if (!control)
            continue;
        ThemeConf *conf = _viewConfs.value(control->objectName());
        if (conf)
            control->setThemeConf(conf);
        else
            errPrintfStyle(static_cast<int>(sourceStart.elapsed()), kSource, __LINE__,
                           "theme not found for view: \"%s\"", qUtf8Printable(control->objectName()));
    }
}

void ThemeHandler::buildConfigurations() {
    Properties *main = getPropertiesFile(QStringLiteral("theme-conf-main.properties"));
    const QString defaultFile = text(main->getString("default-conf", ""));
    _defaultConf = defaultFile.isEmpty() ? new ThemeConf(QStringLiteral("uninitilized_default_theme"))
                                         : createThemeConf(getPropertiesFile(defaultFile));

    QHash<QString, QString> files;
    for (const auto &conf : kViewConfigurations)
        findViewConfiguration(main, files, QLatin1String(conf.key));

    for (const auto &conf : kViewConfigurations) {
        const QString objectName = QLatin1String(conf.objectName);
        const auto file = files.constFind(objectName);
        _viewConfs.insert(objectName,
                          file == files.constEnd() ? _defaultConf : createThemeConf(getPropertiesFile(file.value())));
    }
}
