// The broadcast plug-in: brings the middleware core up with its client-event handler and its
// options, follows the receiver (state 5 without services, 3 with them, 4 while scanning, 2 when
// the receiver is gone, 1 when the provider could not be brought up), scans by country once both
// the user and a receiver asked for it, and publishes the services the core found.
//
// Threads: the engine's caller (init, getters, scans, options, close), the core's dispatcher
// thread (client events), a thread per guide pass, and the timer threads of the update queue
// and the programme-change notifier (which call the listeners). Locks, outermost first (as
// ranked in morvane/CeLockRank.h): the start lock, the discover lock (scan requests), the
// report locks of the notifier and the queue, the listener lock of Plugin (listeners may call
// the plug-in back), the service lock (owned and published lists, the programme cache; held
// through a guide pass), a service's programme lock, the notifier's and the queue's own
// locks, the provider lock (the provider list); the plug-in lock guards the closing flag only
// and comes last. No listener is called with the service lock held.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ProgramCache.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/CeMutex.h"
#include "morvane/CeTimer.h"
#include "morvane/Option.h"
#include "morvane/PropertyListener.h"
#include "vemo/vemo_api.h"
#include "vemo/vemo_device.h"

class CeRecommendationUpdater;

namespace tessar {

class BroadcastPlayer;
class BroadcastRecorder;
class ProgramChangedNotifier;
class ProgramUpdateQueue;
class ProgramUpdater;
class ServiceImpl;

// One provider record of the core, copied.
class BroadcastProvider {
public:
    explicit BroadcastProvider(const vemo_provider &record) : record_(record) {}
    const vemo_provider *getProviderData() const { return &record_; }
    bool mount() const { return vemo_provider_mount(&record_) == 0; }
    bool unmount() const { return vemo_provider_unmount(&record_) == 0; }
    bool activate() const { return vemo_provider_activate(&record_) == 0; }
    bool deactivate() const { return vemo_provider_deactivate(&record_) == 0; }

private:
    vemo_provider record_;
};

// Its listener face is listed in the BroadcastListener registry while it lives.
class BroadcastPluginImpl : public BroadcastPlugin,
                            public PluginListener,
                            public TimerListener,
                            public PropertyListener {
public:
    // The one plug-in object, made on the first call.
    static BroadcastPluginImpl *getInstance();

    void close() override;
    PluginType getType() override { return PLUGIN_TYPE_BROADCAST; }
    std::string getName() override { return name_; }
    std::string getId() override { return "BC_PLUGIN"; }
    bool init() override;
    bool init(const char *dataFolder, const char *libraryFolder) override;
    std::vector<OptionGroup *> *getOptions() override { return &options_; }
    Player *createPlayer(AvContent *content, void *nativeWindow, PlayerListener *listener) override;
    int getPlayerType(AvContent *) override { return 0; }
    void update() override {}
    void flush() override;

    bool discover(std::string location, bool flag) override;
    bool discover_cancel() override;
    bool requestDiscover(std::string location, bool flag) override;
    bool discover(const vemo_scan_configuration *configuration, bool flag) override;
    std::vector<Service *> getServices() override;
    // The first published service of that name; null when none has it.
    Service *getService(std::string name);
    // Whether a service the plug-in made since the last scan has that id.
    bool serviceExists(unsigned int id);
    // Every programme of the guide, ascending by event id.
    std::vector<Program *> getPrograms() override;
    // The programme with that event id (the first service's, should two share it); null when none.
    Program *getProgram(int id) override;
    Program *findProgram(int id) { return getProgram(id); }
    // Programmes whose title, or else description, holds one of the words (in lower case), by
    // start time.
    std::vector<Program *> search(std::vector<std::string> words) override;
    // The earliest showing of each title, now or within the next day.
    std::vector<Program *> getProgramsWithTitles(std::vector<std::string> titles) override;
    void setPlayableStatus(Service *service) override;
    std::map<std::string, std::string> getCountriesAndFlags() override;
    std::string getPreferredAudioLanguage() override;
    std::string getPreferredSubtitleLanguage() override;
    std::vector<Device *> getDevices() override;
    void esgUpdateEnable(bool enable) override;
    Recorder *getRecorder() override;
    void updateFavoritePlaylist(Playlist *playlist) override;
    // Lets the core report new guide data (held back from the core's start until then).
    bool allowUpdates() override;

    // "Wi-Fi" for a network receiver, else the empty text.
    std::string getTunerType();
    // The core's recordings folder; a null path changes nothing.
    void setRecordingsPath(const char *path);
    // Reads of guide-object attributes through the core. A failed read gives 0, false, an empty
    // list or an empty text. Text reads are serialised with the process-wide getstring lock.
    static int64_t getIntAttribute(const vemo_esg_object &object, int32_t attribute);
    static bool getBoolAttribute(const vemo_esg_object &object, int32_t attribute);
    static std::vector<int32_t> getIntArrayAttribute(const vemo_esg_object &object, int32_t attribute);
    static std::string getStringAttribute(const vemo_esg_object &object, int32_t attribute);

    // Replaces the contents of `out` with the built-in language list.
    static void getAllLanguages(std::vector<std::string> *out);
    // One service per name, in the order of each name's first appearance: of services of one
    // name the one of highest quality, the first among equals. Nothing is deleted.
    static std::vector<Service *> removeDuplicates(std::vector<Service *> services);
    // Tells the plug-in's listeners about a player event.
    void notifyPlayer(Plugin *plugin, bool started, bool error) override;

    // The services that cannot be received together with `service` (it is tested too).
    std::vector<Service *> getConflicting(Service *service);
    // Rebuilds the published list and tells the listeners (in state 3).
    void updateServiceList();
    // False: the next getServices rebuilds the published list.
    bool isServiceDataValid() const { return serviceDataValid_; }
    void setServiceDataValid(bool valid) { serviceDataValid_ = valid; }
    bool isProgramDataValid() const { return programDataValid_; }
    void setProgramDataValid(bool valid) { programDataValid_ = valid; }
    bool getContentCreated() const { return contentCreated_; }
    void setContentCreated(bool created) { contentCreated_ = created; }

    // Fetches the core's providers and mounts the first; true when both worked.
    bool init_provider();
    bool providerMount(const BroadcastProvider &provider);
    bool providerUnmount(const BroadcastProvider &provider);
    // Activates the provider and, when that worked, lets guide passes run.
    bool providerActivate(const BroadcastProvider &provider);
    bool providerDeactivate(const BroadcastProvider &provider);
    bool isSubtitlesEnabled() const { return subtitlesEnabled_; }
    // Keys containing "receiver_address" set property 20, keys containing "esg_update" 16.
    void notifyPropertyChanged(std::string key, std::string value) override;
    // Called by a player going away: option changes no longer reach it.
    void playerGone(BroadcastPlayer *player);
    bool isClosing();

    // Starts a guide pass unless one runs or passes are disabled.
    void updateProgramList();
    // One guide pass over the published services (the pass's thread).
    void updatePrograms();
    // Reads the service's new events into programmes; the new ones.
    std::vector<Program *> updateProgramList(ServiceImpl *service);
    // Queues the service's programmes for the listeners, one service per interval.
    void notifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs) override;
    // A tick of the update queue's timer: the oldest queued update goes out.
    void timerExpired(CeTimer *timer, void *data) override;

private:
    friend struct BroadcastPluginProbe; // tests read the provider list

    class BroadcastOptionListener : public OptionListener {
    public:
        explicit BroadcastOptionListener(BroadcastPluginImpl *plugin) : plugin_(plugin) {}
        void optionChanged(Option *option) override { plugin_->optionChanged(option); }

    private:
        BroadcastPluginImpl *plugin_;
    };

    BroadcastPluginImpl();
    ~BroadcastPluginImpl() override;

    static void onEvent(vemo_event_data *event, void *user);
    void handleEvent(const vemo_event_data &event);
    void frontEndFound();
    void scanFinished(const vemo_event_data &event);
    std::vector<std::string> scanNames(const vemo_event_data &event);

    bool fetchProviders();
    // A copy of the first provider; false when there is none.
    bool firstProvider(std::unique_ptr<BroadcastProvider> *out);
    // Adds the core's new services to the owned list, sorts it and returns a copy (under the
    // service lock).
    std::vector<Service *> getMwServices();
    void deleteAll();

    void buildOptions(const std::string &libraryFolder);
    void loadLocations(const std::string &libraryFolder);
    void optionChanged(Option *option);
    // Sets the middleware property of an option key; true when the key has one.
    bool setVemoProperty(const std::string &key, const std::string &value);
    void useDemoStickByDefault(const std::string &libraryFolder);

    // Activates the recorder with the first provider and hands it the favourites playlist.
    void initializeRecorder();
    // Queues every published service's programmes that have not ended (those that have any).
    void queueCurrentPrograms();
    // Stops passes and reports and drops waiting recommendation counts, before the services are
    // deleted.
    void stopGuide();

    CeMutex pluginLock_{"BroadcastPluginImpl::pluginLock_", CE_LOCK_BROADCAST_CLOSING};
    bool closing_ = false;
    // Held by init while it sets up what client events read.
    CeMutex startLock_{"BroadcastPluginImpl::startLock_", CE_LOCK_BROADCAST_START};
    vemo_handle *core_ = nullptr;
    std::atomic<bool> subtitlesEnabled_{true};
    std::atomic<bool> serviceDataValid_{true};
    std::atomic<bool> programDataValid_{false};
    std::atomic<bool> contentCreated_{false};

    CeMutex providerLock_{"BroadcastPluginImpl::providerLock_", CE_LOCK_BROADCAST_PROVIDERS};
    std::vector<BroadcastProvider> providers_;

    CeMutex serviceLock_{"BroadcastPluginImpl::serviceLock_", CE_LOCK_BROADCAST_SERVICES};
    std::vector<ServiceImpl *> owned_; // every service made since the last scan
    ProgramCache programCache_;        // under serviceLock_

    // The programme guide: passes, spaced update notifications, start and end reports.
    std::unique_ptr<ProgramUpdater> updater_;
    std::unique_ptr<ProgramUpdateQueue> updateQueue_;
    std::unique_ptr<ProgramChangedNotifier> notifier_;
    std::unique_ptr<CeRecommendationUpdater> recommendations_;
    // Stopped at close with the others; nothing arms it.
    CeTimer secondTimer_;

    CeMutex discoverLock_{"BroadcastPluginImpl::discoverLock_", CE_LOCK_BROADCAST_DISCOVER};
    bool receiverReady_ = false;
    bool isOrderedByUI = false;  // a country scan was asked for
    bool scanCut_ = false;       // the receiver left during a scan, which starts again on its return
    const vemo_scan_configuration *selected_ = nullptr; // into scanConfigurations_

    // Built by init, read-only afterwards.
    std::map<std::string, std::string> countriesAndFlags_;
    std::map<std::string, vemo_scan_configuration> scanConfigurations_;
    std::vector<std::string> countryNames_;
    std::vector<std::string> guideLanguages_;
    BroadcastOptionListener optionListener_{this};
    std::vector<std::unique_ptr<Option>> ownedOptions_; // the group is options_'s one entry
    Option *audioLanguage_ = nullptr;
    Option *subtitleLanguage_ = nullptr;
    Option *location_ = nullptr;

    // The last player made; option changes are applied to it under the lock.
    CeMutex playerLock_{"BroadcastPluginImpl::playerLock_", CE_LOCK_BROADCAST_CURRENT_PLAYER};
    BroadcastPlayer *currentPlayer_ = nullptr;

    CeMutex deviceLock_{"BroadcastPluginImpl::deviceLock_", CE_LOCK_BROADCAST_DEVICES};
    vemo_device *deviceRecords_ = nullptr;
    uint32_t deviceCount_ = 0;
    std::vector<Device *> devices_;

    std::atomic<BroadcastRecorder *> recorder_{nullptr}; // made by init, deleted by close
    std::atomic<Playlist *> favorites_{nullptr};

    static std::atomic<BroadcastPluginImpl *> instance_;
};

} // namespace tessar
