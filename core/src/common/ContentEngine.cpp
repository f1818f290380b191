#include "morvane/ContentEngine.h"

#include <algorithm>
#include <ctime>
#include <mutex>

#include "DbStatement.h"
#include "OnlineServices.h"
#include "morvane/AudienceMonitor.h"
#include "morvane/CeDirectory.h"
#include "morvane/CeDll.h"
#include "morvane/OptionHandler.h"
#include "morvane/ParentalControlOption.h"
#include "morvane/Playlist.h"
#include "morvane/PropertyListener.h"
#include "morvane/Version.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace {

std::atomic<ContentEngine *> instance{nullptr};

// Held through the start-up, so that a second caller with folders gets a started engine.
// Recursive: start-up runs code (plug-in entries) that may ask for the instance again.
CeMutex &startLock() {
    static CeMutex *lock = new CeMutex("ContentEngine start", CE_LOCK_ENGINE_START);
    return *lock;
}

const char *const db_schema[] = {
    "CREATE TABLE avcontent (entry_id UNSIGNED INTEGER AUTOINCREMENT,content_id TEXT,reminder UNSIGNED "
    "INTEGER,title TEXT,description TEXT,start_time TEXT,end_time TEXT,plugin_id TEXT);",
    "CREATE TABLE favorite_program (title TEXT,favorited_time INTEGER);",
    "CREATE TABLE last_shown_service (name TEXT);",
    "CREATE TABLE system_string_property (key TEXT,value TEXT);",
    "CREATE TABLE string_property (key TEXT,value TEXT);",
};

const char *const dbTables[] = {"avcontent", "favorite_program", "last_shown_service", "system_string_property",
                                "string_property"};

const char *const defaultProperties[][2] = {
    {"system.player_volume", "100"},
    {"system.player_mute", "false"},
    {"system.reminder_notification_time", "10"},
    {"esg_language", "fin"},
};

// The statements of one property table. Only these two tables exist: a table name from a
// caller never reaches a statement.
struct PropertyTable {
    const char *name;
    const char *select;
    const char *update;
    const char *insert;
};

const PropertyTable propertyTables[] = {
    {"string_property", "SELECT * FROM string_property WHERE string_property.key = ?;",
     "UPDATE string_property SET value = ? WHERE string_property.key = ?;",
     "INSERT INTO string_property ( key, value ) VALUES (?, ?);"},
    {"system_string_property", "SELECT * FROM system_string_property WHERE system_string_property.key = ?;",
     "UPDATE system_string_property SET value = ? WHERE system_string_property.key = ?;",
     "INSERT INTO system_string_property ( key, value ) VALUES (?, ?);"},
};

const PropertyTable *findTable(const std::string &name) {
    for (const PropertyTable &table : propertyTables)
        if (name == table.name)
            return &table;
    return nullptr;
}

using PluginEntry = Plugin *(*)();

} // namespace

ContentEngine *ContentEngine::getInstance(const char *libraryFolder, const char *dataFolder) {
    std::lock_guard guard(startLock());
    if (ContentEngine *engine = instance.load())
        return engine;
    // Published before the start: the start-up's own steps reach the engine through getInstance().
    const auto [engine, made] = publishNew();
    if (made)
        engine->start(libraryFolder ? libraryFolder : "", dataFolder ? dataFolder : "");
    return engine;
}

ContentEngine *ContentEngine::getInstance() {
    if (ContentEngine *engine = instance.load())
        return engine;
    // Without the start lock: callers may hold locks of their own, which come after it.
    return publishNew().first;
}

// A bare engine holds no thread and no file, so the loser of a race is simply dropped.
std::pair<ContentEngine *, bool> ContentEngine::publishNew() {
    auto *made = new ContentEngine;
    ContentEngine *existing = nullptr;
    if (instance.compare_exchange_strong(existing, made))
        return {made, true};
    delete made;
    return {existing, false};
}

void ContentEngine::freeInstance() {
    std::lock_guard guard(startLock());
    delete instance.exchange(nullptr);
}

ContentEngine::ContentEngine() : optionHandler_(new OptionHandler), optionListener_(new CeOptionListener(this)) {
    createBuiltinPlaylists();
}

ContentEngine::~ContentEngine() {
    // Without close the pools are dropped unsaved and the built-ins deleted here.
    for (Pool *pool : listPools_)
        delete pool;
    for (Pool *pool : clipPools_)
        delete pool;
    deleteBuiltinPlaylists();
    if (db_) {
        mibu_db_save(db_);
        mibu_db_close(db_);
    }
    if (parentalControl_)
        parentalControl_->removeOptionListener(optionListener_);
    delete optionHandler_;
    delete parentalControl_;
    delete engineOptions_;
    deleteUpdater(updater_);
    delete audienceMonitor_;
    delete optionListener_;
}

void ContentEngine::start(const char *libraryFolder, const char *dataFolder) {
    {
        std::lock_guard guard(dbLock_);
        started_ = true;
        libraryFolder_ = libraryFolder;
        dataFolder_ = dataFolder;
    }
    loadDb(dataFolder);
    setSystemProperty("system.library_directory", libraryFolder);
    setSystemProperty("system.data_directory", dataFolder);
    optionHandler_->initialize(dataFolder);
    loadContentEngineOptions();
    loadPlugins(libraryFolder, dataFolder);
}

void ContentEngine::close() {
    if (closing_)
        return;
    flushPools(true);
    optionHandler_->storeOptions();
    closing_ = true;
    closeResourceLoaders();
    closePlugins();
    deleteBuiltinPlaylists();
}

bool ContentEngine::loadDb(const char *dataFolder) {
    {
        std::lock_guard guard(dbLock_);
        const std::string path = std::string(dataFolder ? dataFolder : "") + "/ce_db.dat";
        // A second load of the same file keeps the handle it has (or the failure it met).
        if (path == dbPath_)
            return true;
        mibu_db_close(db_);
        db_ = nullptr;
        dbPath_ = path;
        // Without a data folder there is no database: the path would name the root folder.
        if (!dataFolder || !*dataFolder)
            return true;
        // A damaged or incomplete file is set aside and made anew; without any database the
        // engine runs on. Either way the core has logged it.
        bool created = false;
        if (!openEngineDb(path, dbTables, &db_, created) || !created)
            return true;
        for (const char *statement : db_schema)
            mibu_db_execute(db_, statement, nullptr);
        mibu_db_save(db_);
    }
    initializeProperties();
    return true;
}

bool ContentEngine::hasDatabase() {
    std::lock_guard guard(dbLock_);
    return db_ != nullptr;
}

void ContentEngine::initializeProperties() {
    for (const auto &row : defaultProperties) {
        std::string key = row[0];
        std::string value = row[1];
        initializeProperty(key, value);
    }
}

std::vector<OptionGroup *> *ContentEngine::getOptions() {
    return optionHandler_ ? optionHandler_->getOptions() : nullptr;
}

bool ContentEngine::addOptionGroup(OptionGroup *group) {
    return optionHandler_ && optionHandler_->addOptionGroup(group);
}

bool ContentEngine::loadOptionValues(OptionGroup *group) {
    if (!optionHandler_)
        return false;
    optionHandler_->loadOptionValues(group);
    return true;
}

void ContentEngine::loadPluginOptions() {
    for (Plugin *plugin : getPlugins()) {
        std::vector<OptionGroup *> *groups = plugin->getOptions();
        if (!groups)
            continue;
        for (OptionGroup *group : *groups) {
            optionHandler_->addOptionGroup(group);
            optionHandler_->loadOptionValues(group);
        }
    }
}

bool ContentEngine::storeOptionValues() {
    // Once closed, the options were stored and the plug-ins' groups may be gone with them.
    if (!optionHandler_ || closing_)
        return false;
    optionHandler_->storeOptions();
    return true;
}

bool ContentEngine::getParentalControlStatus(int *age) {
    if (age)
        *age = parentalControlAge_;
    return parentalControlEnabled_;
}

void ContentEngine::loadContentEngineOptions() {
    engineOptions_ = new OptionGroup;
    engineOptions_->init("ContentEngine", "ContentEngine", "ContentEngine general options");
    parentalControl_ = new ParentalControlOption;
    parentalControl_->init("ContentEngine");
    parentalControl_->addOptionListener(optionListener_);
    engineOptions_->addOption(parentalControl_);
    optionHandler_->addOptionGroup(engineOptions_);
    optionHandler_->loadOptions();
}

void ContentEngine::optionChanged(Option *option) {
    if (!option || option->getId() != ParentalControlOption::groupId || !option->isOptionGroup())
        return;
    for (Option *member : *static_cast<OptionGroup *>(option)->getOptions()) {
        const std::string id = member->getId();
        if (id == ParentalControlOption::enabledId) {
            bool enabled = false;
            member->getValue(&enabled);
            parentalControlEnabled_ = enabled;
        } else if (id == ParentalControlOption::ageId) {
            int age = 0;
            member->getValue(&age);
            parentalControlAge_ = age;
        }
    }
}

void ContentEngine::CeOptionListener::optionChanged(Option *option) {
    engine_->optionChanged(option);
}

Updater *ContentEngine::getUpdater() {
    std::lock_guard guard(engineLock_);
    if (!updater_)
        updater_ = createUpdater(getSystemProperty("system.data_directory"));
    return updater_;
}

AudienceMonitor *ContentEngine::getAudienceMonitor() {
    std::lock_guard guard(engineLock_);
    if (audienceMonitor_)
        audienceMonitor_->setParameter("dev_id", getProperty("dev_id"));
    return audienceMonitor_;
}

void ContentEngine::setDebug(bool enable, bool verbose) {
    if (enable)
        mibu_debug_set_level(verbose ? -65 : -129);
}

long ContentEngine::getTimeI(bool) {
    return static_cast<long>(mibu_time_get_system_time());
}

std::string ContentEngine::getTime(bool) {
    const time_t now = static_cast<time_t>(mibu_time_get_system_time());
    struct tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    const size_t length = strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return std::string(text, length);
}

std::string ContentEngine::getVersionString() {
    return Version::getVersionString();
}

std::string ContentEngine::getProperty(std::string key) {
    return getPropertyTool("string_property", std::move(key));
}

bool ContentEngine::setProperty(std::string key, std::string value) {
    return setPropertyTool("string_property", std::move(key), std::move(value));
}

bool ContentEngine::initializeProperty(std::string &key, std::string &value) {
    return setProperty(key, value);
}

std::string ContentEngine::getSystemProperty(std::string key) {
    {
        std::lock_guard guard(dbLock_);
        if (started_ && key == "system.data_directory")
            return dataFolder_;
        if (started_ && key == "system.library_directory")
            return libraryFolder_;
    }
    return getPropertyTool("system_string_property", std::move(key));
}

bool ContentEngine::setSystemProperty(std::string key, std::string value) {
    return setPropertyTool("system_string_property", std::move(key), std::move(value));
}

std::string ContentEngine::getPropertyTool(std::string table, std::string key) {
    const PropertyTable *statements = findTable(table);
    if (!statements)
        return {};
    std::lock_guard guard(dbLock_);
    DbResult result;
    if (!db_ || dbRun(db_, statements->select, {dbText(key)}, &result) != MIBU_OK)
        return {};
    const char *value = nullptr;
    if (mibu_db_result_next_row(result.get()) != 0 || mibu_db_result_get_text(result.get(), "value", &value) != MIBU_OK)
        return {};
    return value;
}

bool ContentEngine::setPropertyTool(std::string table, std::string key, std::string value) {
    const PropertyTable *statements = findTable(table);
    if (!statements)
        return false;
    {
        std::lock_guard guard(dbLock_);
        if (!db_)
            return false;
        uint32_t rows = 0;
        {
            DbResult result;
            if (dbRun(db_, statements->select, {dbText(key)}, &result) != MIBU_OK)
                return false;
            rows = mibu_db_result_get_row_count(result.get());
        }
        const int written = rows > 0 ? dbRun(db_, statements->update, {dbText(value), dbText(key)})
                                     : dbRun(db_, statements->insert, {dbText(key), dbText(value)});
        if (written != MIBU_OK)
            return false;
        mibu_db_save(db_);
    }
    notifyPropertyListeners(key, value);
    return true;
}

void ContentEngine::addPropertyListener(std::string key, PropertyListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(propertyListenersLock_);
    propertyListeners_.emplace_back(std::move(key), listener);
}

void ContentEngine::removePropertyListener(PropertyListener *listener) {
    std::lock_guard guard(propertyListenersLock_);
    std::erase_if(propertyListeners_, [&](const auto &entry) { return entry.second == listener; });
}

void ContentEngine::notifyPropertyListeners(std::string key, std::string value) {
    std::lock_guard guard(propertyListenersLock_);
    // By index with copies: a listener may add or remove listeners from inside.
    for (size_t i = 0; i < propertyListeners_.size(); ++i) {
        const auto [registered, listener] = propertyListeners_[i];
        if (key.find(registered) != std::string::npos)
            listener->notifyPropertyChanged(key, value);
    }
}

std::vector<std::string> ContentEngine::getPropertyKeys() {
    return {};
}

std::vector<std::string> ContentEngine::getSystemPropertyKeys() {
    return {};
}

std::vector<Plugin *> ContentEngine::loadPlugins() {
    const std::string libraryFolder = getSystemProperty("system.library_directory");
    const std::string dataFolder = getSystemProperty("system.data_directory");
    return loadPlugins(libraryFolder.c_str(), dataFolder.c_str());
}

std::vector<Plugin *> ContentEngine::loadPlugins(const char *libraryFolder, const char *dataFolder) {
    loadDb(dataFolder);
    CeDirectory directory(libraryFolder ? libraryFolder : "");
    {
        std::lock_guard guard(engineLock_);
        // One monitor for the engine's life: callers may hold the first one.
        if (!audienceMonitor_)
            audienceMonitor_ = new AudienceMonitor;
    }
    for (; directory.hasEntry(); directory.next()) {
        if (!directory.isDll() || !directory.isRegular())
            continue;
        void *library = nullptr;
        if (!ce_dll_open(directory.getPath().c_str(), &library))
            continue;
        void *entry = nullptr;
        if (!ce_dll_sym(library, "ce_init", &entry)) {
            ce_dll_close(library);
            continue;
        }
        Plugin *plugin = reinterpret_cast<PluginEntry>(entry)();
        std::lock_guard guard(engineLock_);
        // A plug-in listed twice would be closed twice.
        if (!plugin || std::find(plugins_.begin(), plugins_.end(), plugin) != plugins_.end()) {
            ce_dll_close(library);
            continue;
        }
        plugins_.push_back(plugin);
    }
    directory.close();
    return getPlugins();
}

std::vector<Plugin *> ContentEngine::getPlugins(const char *libraryFolder, const char *dataFolder) {
    return loadPlugins(libraryFolder, dataFolder);
}

std::vector<Plugin *> ContentEngine::getPlugins() {
    std::lock_guard guard(engineLock_);
    return plugins_;
}

std::vector<Plugin *> ContentEngine::getPluginsOfType(Plugin::PluginType type) {
    if (closing_)
        return {};
    std::lock_guard guard(engineLock_);
    std::vector<Plugin *> found;
    for (Plugin *plugin : plugins_)
        if (plugin->getType() == type)
            found.push_back(plugin);
    return found;
}

Plugin *ContentEngine::findPlugin(std::string id) {
    if (closing_)
        return nullptr;
    std::lock_guard guard(engineLock_);
    for (Plugin *plugin : plugins_)
        if (plugin->getId() == id)
            return plugin;
    return nullptr;
}

void ContentEngine::addPlugin(Plugin *plugin) {
    std::lock_guard guard(engineLock_);
    if (plugin && !closing_ && std::find(plugins_.begin(), plugins_.end(), plugin) == plugins_.end())
        plugins_.push_back(plugin);
}

void ContentEngine::closePlugins() {
    for (;;) {
        std::lock_guard guard(engineLock_);
        if (plugins_.empty())
            return;
        Plugin *plugin = plugins_.front();
        plugin->close(); // may delete the plug-in: only its address is used below
        const auto found = std::find(plugins_.begin(), plugins_.end(), plugin);
        if (found != plugins_.end())
            plugins_.erase(found);
    }
}

PropertyListener::~PropertyListener() = default;
