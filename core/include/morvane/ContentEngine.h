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
#include "morvane/Pool.h"
#include "morvane/Tag.h"
#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

class AudienceMonitor;
class AvContent;
class Clip;
class OptionHandler;
class Playlist;
class Program;
class Provider;
class Service;
class ParentalControlOption;
class PropertyListener;
class Updater;

class VEMO_EXPORT ContentEngine {
public:
    // The fixed record of getProperties: two language codes, a level and a switch.
    struct AvProperties {
        std::string first;
        std::string second;
        std::string third;
        std::string fourth;
    };
    // Asks the desktop to stay awake; called by every player every 30 s from its own timer.
    using KeepAwakeHook = void (*)(void *user);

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
    // Whether the engine has its database: false means no property is kept.
    bool hasDatabase();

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
    // "system.data_directory" and "system.library_directory" answer the folders the engine was
    // started with, whether or not its database could keep them.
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
    // Adds a plug-in linked into the program (not loaded from the library folder) to the
    // plug-in list; one already listed is not added again. The engine closes it like the others.
    void addPlugin(Plugin *plugin);
    void closePlugins();

    void optionChanged(Option *option);

    // Favourite programmes, kept by title (the title as it stands, whatever it holds).
    bool isFavoriteProgram(Program *program);
    void setFavoriteProgram(Program *program, bool favorite);
    // The first broadcast plug-in's programmes whose titles are favourites.
    std::vector<Program *> getFavoritePrograms();

    // Reminder rows of "ce_db.dat", one per content and plug-in.
    void dbInsertReminder(AvContent *content, bool set);
    void dbDeleteAvcontent(unsigned int contentId);
    // Clears the plug-in's stored reminders and disarms its programmes, so that the plug-in
    // may delete them once this returns. Must not be called while holding the plug-in's
    // listener lock (a reminder being delivered holds it).
    void removeReminders(Plugin *plugin);
    // Re-arms the plug-in's stored reminders; the engine's list of re-armed contents.
    std::vector<AvContent *> *updateReminders(Plugin *plugin);
    bool isReminder(AvContent *content);

    // Content of the ready plug-ins; the pointers stay the plug-ins' (or the engine's, for the
    // built-in playlists).
    std::vector<Service *> getServices(std::vector<Plugin *> plugins, std::vector<std::string> unused);
    // By channel number, stable; with radioLast the radio services after all others.
    std::vector<Service *> sortServices(std::vector<Service *> services, bool unused, bool radioLast);
    Service *getFirstService();
    void setLastShownService(Service *service);
    Service *getLastShownService();
    std::vector<Playlist *> getPlaylists(std::vector<Plugin *> plugins, std::vector<std::string> unused);
    // A plug-in playlist by name, or a built-in: "ce_playlist_favorite", "ce_playlist_recommended"
    // (only with a social-media plug-in), "ce_playlist_downloads", "ce_playlist_preview". Null
    // for unknown names and once the engine is closed.
    Playlist *getPlaylist(std::string name);
    std::vector<Playlist *> getPlaylists(std::vector<TagPtr> tags);
    void setLastShownPlaylist(Playlist *playlist);
    Playlist *getLastShownPlaylist();
    void setLastShownClip(Clip *clip);
    Clip *getLastShownClip();
    std::vector<TagPtr> getTags(std::string text);
    std::vector<TagPtr> getCatalogs();
    std::vector<TagPtr> getProviders();
    std::vector<Provider *> getProviderObjects();
    std::string createFriendlyUri(std::string uri);
    // A pool of type 2 (clips) or 3 (lists) for the plug-in, owned by the engine; null for
    // other types or once the engine is closed.
    Pool *createPool(Plugin *plugin, Pool::poolType type);
    // true: closes the list pools, then the clip pools, saving each; false: saves them and
    // keeps them open.
    void flushPools(bool close);
    void update();
    void flush();
    AvProperties getProperties();
    void notifyFileSizeChanged(std::string path);
    static void tokenize(std::string text, std::vector<std::string> *pieces, std::string delimiters);
    std::vector<std::string> loadProfileNames(std::string folder);
    std::vector<Plugin *> loadStaticLibraries();

    // A null hook reports nothing (the default).
    static void setKeepAwakeHook(KeepAwakeHook hook, void *user);
    static void keepAwake();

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

    // Makes an engine and publishes it unless one exists already: the published engine, and
    // whether it is the new one.
    static std::pair<ContentEngine *, bool> publishNew();
    void start(const char *libraryFolder, const char *dataFolder);
    void initializeProperties();
    void loadContentEngineOptions();
    void createBuiltinPlaylists();
    void deleteBuiltinPlaylists();
    Playlist *builtin(Playlist *ContentEngine::*member);
    std::vector<Playlist *> pluginPlaylists();
    std::vector<Playlist *> builtinPlaylistsByName();

    std::vector<Plugin *> plugins_; // load order; never deleted by the engine
    std::atomic<bool> closing_{false};
    Updater *updater_ = nullptr;
    OptionHandler *optionHandler_;
    std::atomic<bool> parentalControlEnabled_{false};
    std::atomic<int> parentalControlAge_{0};
    // Guards plugins_, updater_ and the monitor.
    CeMutex engineLock_{"ContentEngine::engineLock_", CE_LOCK_ENGINE};
    AudienceMonitor *audienceMonitor_ = nullptr;
    mibu_database *db_ = nullptr;
    std::string dbPath_; // of the last loadDb, whether or not it opened
    // The folders of the start; set before anything can read them, under dbLock_.
    bool started_ = false;
    std::string libraryFolder_;
    std::string dataFolder_;
    CeMutex dbLock_{"ContentEngine::dbLock_", CE_LOCK_DATABASE}; // makes each property read or write one step
    CeOptionListener *optionListener_;
    OptionGroup *engineOptions_ = nullptr;
    ParentalControlOption *parentalControl_ = nullptr;
    std::vector<std::pair<std::string, PropertyListener *>> propertyListeners_;
    // Held while property listeners run.
    CeMutex propertyListenersLock_{"ContentEngine::propertyListenersLock_", CE_LOCK_PROPERTY_LISTENERS};

    AvProperties properties_;
    Playlist *favoritePlaylist_ = nullptr;
    Playlist *recommendedPlaylist_ = nullptr;
    Playlist *downloadsPlaylist_ = nullptr;
    Playlist *previewPlaylist_ = nullptr;
    std::atomic<Playlist *> lastShownPlaylist_{nullptr};
    std::vector<Pool *> clipPools_;
    std::vector<Pool *> listPools_;
    CeMutex poolsLock_{"ContentEngine::poolsLock_", CE_LOCK_POOLS};
    std::vector<std::string> favoriteTitles_;
    bool favoritesLoaded_ = false;
    std::vector<AvContent *> reminders_;
    CeMutex remindersLock_{"ContentEngine::remindersLock_", CE_LOCK_ENGINE_REMINDERS};
    std::atomic<bool> fav_{false};
};
