// The single entry to the theme folder's property files: each file is parsed once, on its
// first request by name, and kept for the rest of the run. It also keeps one logo database per
// logo folder of the theme. At start-up it builds the theme configurations that
// "theme-conf-main.properties" assigns to the view controls.
// getPropertiesFile and getLogoDatabase may be called from any thread: each holds its cache's
// lock for the whole look-up or load, so a file is parsed once. The rest runs on the user
// interface's thread and takes no lock; cleanup only once every other user has stopped.
#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include "vemo/vemo_export.h"

class AbstractViewControl;
class LogoDatabase;
class Properties;
class ThemeConf;

class VEMO_EXPORT ThemeHandler {
public:
    virtual ~ThemeHandler();

    static ThemeHandler *getInstance();
    // Frees every cached file, logo database (which writes its missing-logo report) and
    // configuration and the instance; the next getInstance starts with empty caches.
    static void cleanup();

    // Never null: a file that cannot be read gives (and keeps) an empty Properties. The
    // name is relative to the theme folder and compared exactly.
    Properties *getPropertiesFile(QString name);
    // Never null: the logo database of a folder of the theme, made on the first request for
    // that name (compared exactly). The theme may be read-only, so its missing-logo markers and
    // report go to the data folder the run uses, into a folder named after the logo folder.
    LogoDatabase *getLogoDatabase(QString folder);
    // The data folder as the run holds it (the engine bridge's; the handler keeps a descriptor
    // of its own), -1 to forget it: logo databases made while it is known write their report
    // through it. Not changed by cleanup.
    static void setDataFolder(int folder);
    // A descriptor of its own of that data folder (close-on-exec, for the caller to close); -1
    // while none is known.
    static int dataFolder();

    // Hands each control the configuration of its object name; the configurations are built on
    // the first call and kept until cleanup, so a later call hands out the same ones.
    void setThemeConfigurations(QList<AbstractViewControl *> controls);
    // Null for a null file (with an error line).
    ThemeConf *createThemeConf(Properties *conf);
    void findViewConfiguration(Properties *main, QHash<QString, QString> &found, const QString &key);

private:
    ThemeHandler();
    void buildConfigurations();

    ThemeConf *_defaultConf = nullptr;
    // Not recursive: nothing reached under them calls back into the registry.
    QMutex _propertiesMutex;
    QMutex _logoMutex;
    // The configuration of each view control's object name; the default one among them is
    // _defaultConf, the others are owned here too.
    QHash<QString, ThemeConf *> _viewConfs;
    QHash<QString, QString> _viewConfKeys;

    static ThemeHandler *_instance;
    static QHash<QString, Properties *> _propertiesFiles;
    static QHash<QString, LogoDatabase *> _logoDatabase;
    static int _dataFolder;
};
