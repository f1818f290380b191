// The content engine: the one object through which the user interface and the content
// plug-ins reach libmorvane. It keeps the engine database "ce_db.dat" (user and system
// properties), the options with "options.dat", the loaded plug-ins and the audience monitor.
//
// getInstance(libDir, dataDir) creates and starts the engine once; close() shuts it down and
// freeInstance() destroys it. Property listeners are called on the thread that wrote the
// property; once removePropertyListener has returned, no call for that listener runs.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Option.h"
#include "morvane/Plugin.h"
#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

class AudienceMonitor;
class OptionHandler;
class ParentalControlOption;
class PropertyListener;
class Updater;

class VEMO_EXPORT ContentEngine {
public:
    // Creates and starts the engine when there is none; otherwise returns it unchanged and
    // ignores both folders.
    static ContentEngine *getInstance(const char *libraryFolder, const char *dataFolder);
    // The engine; when there is none, a bare one (no database, options or plug-ins).
    static ContentEngine *getInstance();
    static void freeInstance();

    // Stores the options and closes every plug-in in load order; a second call does nothing.
    void close();
    // Opens "ce_db.dat" in the folder, or creates it with its tables and default rows when
    // there is none. A file that exists but cannot be read is left as it is, and the engine
    // runs without database (reads give empty texts, writes fail); so does an empty folder.
    // True.
    bool loadDb(const char *dataFolder);

    // Options; the forwards answer null or false without an option handler.
    std::vector<OptionGroup *> *getOptions();
    bool addOptionGroup(OptionGroup *group);
    bool loadOptionValues(OptionGroup *group);
    // Registers and loads the option groups of every plug-in, in load order.
    void loadPluginOptions();
    // False once the engine is closed.
    bool storeOptionValues();
    // Whether parental control is on; the age limit through `age` when it is not null.
    bool getParentalControlStatus(int *age);

    // The update checker, made on the first call over the data folder.
    Updater *getUpdater();
    // The monitor, with its parameter "dev_id" taken from the property "dev_id".
    AudienceMonitor *getAudienceMonitor();
    // Sets the middleware core's debug level when `enable` is true (-65 verbose, else -129).
    static void setDebug(bool enable, bool verbose);
    // Seconds since 1970 of the core clock (the argument has no effect).
    long getTimeI(bool unused);
    // The core clock's time as UTC text "%Y-%m-%dT%H:%M:%S".
    std::string getTime(bool unused);
    std::string getVersionString();

    // Properties: text pairs, one row per key; a missing key reads as the empty text. A write
    // returns false and tells nobody when it could not be stored.
    std::string getProperty(std::string key);
    bool setProperty(std::string key, std::string value);
    bool initializeProperty(std::string &key, std::string &value);
    std::string getSystemProperty(std::string key);
    bool setSystemProperty(std::string key, std::string value);
    std::string getPropertyTool(std::string table, std::string key);
    bool setPropertyTool(std::string table, std::string key, std::string value);
    // The listener hears every write of a key that contains `key`. A null listener is ignored;
    // a pair added twice is called twice.
    void addPropertyListener(std::string key, PropertyListener *listener);
    // Removes every pair of the listener.
    void removePropertyListener(PropertyListener *listener);
    void notifyPropertyListeners(std::string key, std::string value);
    // Always empty: the engine does not list keys.
    std::vector<std::string> getPropertyKeys();
    std::vector<std::string> getSystemPropertyKeys();

    // Plug-ins: every regular file of the library folder whose name ends in ".so", in name
    // order, entered through "ce_init". Returns a copy of the plug-in list.
    std::vector<Plugin *> loadPlugins();
    std::vector<Plugin *> loadPlugins(const char *libraryFolder, const char *dataFolder);
    std::vector<Plugin *> getPlugins(const char *libraryFolder, const char *dataFolder);
    std::vector<Plugin *> getPlugins();
    // Nothing once the engine is closing.
    std::vector<Plugin *> getPluginsOfType(Plugin::PluginType type);
    Plugin *findPlugin(std::string id);
    void closePlugins();

    void optionChanged(Option *option);

private:
    class CeOptionListener : public OptionListener {
    public:
        explicit CeOptionListener(ContentEngine *engine) : engine_(engine) {}
        void optionChanged(Option *option) override;

    private:
        ContentEngine *engine_;
    };

    ContentEngine();
    ~ContentEngine();
    ContentEngine(const ContentEngine &) = delete;
    ContentEngine &operator=(const ContentEngine &) = delete;

    void start(const char *libraryFolder, const char *dataFolder);
    void initializeProperties();
    void loadContentEngineOptions();

    std::vector<Plugin *> plugins_; // load order; never deleted by the engine
    std::atomic<bool> closing_{false};
    Updater *updater_ = nullptr;
    OptionHandler *optionHandler_;
    std::atomic<bool> parentalControlEnabled_{false};
    std::atomic<int> parentalControlAge_{0};
    CeMutex engineLock_; // guards plugins_, updater_ and the monitor
    AudienceMonitor *audienceMonitor_ = nullptr;
    mibu_database *db_ = nullptr;
    std::string dbPath_; // of the last loadDb, whether or not it opened
    CeMutex dbLock_;     // makes each property read or write one step
    CeOptionListener *optionListener_;
    OptionGroup *engineOptions_ = nullptr;
    ParentalControlOption *parentalControl_ = nullptr;
    std::vector<std::pair<std::string, PropertyListener *>> propertyListeners_;
    CeMutex propertyListenersLock_; // held while property listeners run
};
