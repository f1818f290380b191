#include "BroadcastPluginImpl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "BroadcastListener.h"
#include "BroadcastPlayer.h"
#include "BroadcastRecorder.h"
#include "GuideObject.h"
#include "OptionKeys.h"
#include "ProgramChangedNotifier.h"
#include "ProgramUpdateQueue.h"
#include "ProgramUpdater.h"
#include "ServiceImpl.h"
#include "brelan/vemo_player.h"
#include "morvane/BatteryLevel.h"
#include "morvane/CeRecommendationUpdater.h"
#include "morvane/ContentEngine.h"
#include "morvane/Device.h"
#include "morvane/Option.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"

namespace tessar {
namespace {

// The client events the plug-in registers for; those without an action are the core's to
// define.
constexpr int32_t kEventTypes[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                   14, 15, 19, 22, 23, 24, 25, 32, 38, 39, 40, 41};

} // namespace

std::atomic<BroadcastPluginImpl *> BroadcastPluginImpl::instance_{nullptr};

BroadcastPluginImpl *BroadcastPluginImpl::getInstance() {
    BroadcastPluginImpl *plugin = instance_.load();
    if (!plugin) {
        plugin = new BroadcastPluginImpl;
        instance_ = plugin;
    }
    return plugin;
}

BroadcastPluginImpl::BroadcastPluginImpl() {
    name_ = "Broadcast Plugin";
    id_ = "BroadcastPlugin";
    // Until a receiver reports, the plug-in counts as without a source; nobody listens yet.
    state_ = PLUGIN_STATE_CLOSED;
    recommendations_ = std::make_unique<CeRecommendationUpdater>(this, AvContent::AV_TYPE_PROGRAM);
    notifier_ = std::make_unique<ProgramChangedNotifier>();
    updateQueue_ = std::make_unique<ProgramUpdateQueue>(
        [this](Service *service, std::vector<Program *> *programs) {
            sendNotifyProgramUpdate(this, service, programs);
        },
        this);
    updater_ = std::make_unique<ProgramUpdater>([this] { updatePrograms(); });
    BroadcastListener::getInstance()->addListener(this);
}

BroadcastPluginImpl::~BroadcastPluginImpl() {
    BroadcastPluginImpl *self = this;
    instance_.compare_exchange_strong(self, nullptr);
}

bool BroadcastPluginImpl::init() {
    ContentEngine *engine = ContentEngine::getInstance();
    return init(engine->getSystemProperty("system.data_directory").c_str(),
                engine->getSystemProperty("system.library_directory").c_str());
}

bool BroadcastPluginImpl::init(const char *dataFolder, const char *libraryFolder) {
    const std::string data = dataFolder ? dataFolder : "";
    const std::string library = libraryFolder ? libraryFolder : "";
    CeProperties configuration;
    configuration.setProperty("notification_interval", "1");
    configure(&configuration);
    ContentEngine::getInstance()->setProperty("system.library_directory", library);
    useDemoStickByDefault(library);

    // Client events may come as soon as the core is up; they wait until the options and the
    // location files they read are in place.
    std::lock_guard starting(startLock_);
    vemo_event_handler handlers[std::size(kEventTypes)];
    for (size_t i = 0; i < std::size(kEventTypes); ++i)
        handlers[i] = {kEventTypes[i], &BroadcastPluginImpl::onEvent};
    const bool started = vemo_init(&core_, 0, data.c_str(), library.c_str(), handlers,
                                   static_cast<uint32_t>(std::size(handlers)), this) == 0;
    if (!started) {
        core_ = nullptr;
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE,
                       "broadcast: the middleware core did not start (data folder %s, library folder %s)", data.c_str(),
                       library.c_str());
    }
    if (vemo_player_init() != 0)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the player library found no player module");
    recorder_ = new BroadcastRecorder(this, core_);
    setVemoProperty(RECORD_ALL_AUDIO_CHANNELS, "true");
    buildOptions(library);
    ContentEngine::getInstance()->addPropertyListener("plugin.broadcast", this);
    if (!started)
        setState(PLUGIN_STATE_FAILED);
    allowUpdates();
    return started;
}

bool BroadcastPluginImpl::allowUpdates() { return core_ && vemo_allow_updates(core_) == 0; }

void BroadcastPluginImpl::close() {
    {
        std::lock_guard guard(pluginLock_);
        closing_ = true;
    }
    // Each removal waits for a running call of the handler: none runs once the loop ended, so
    // no event can change the state after this one.
    for (int32_t type : kEventTypes)
        vemo_callback_remove(core_, type, &BroadcastPluginImpl::onEvent);
    setState(PLUGIN_STATE_CLOSED);
    BroadcastListener::getInstance()->removeListener(this);
    stopGuide();
    secondTimer_.clear();
    updater_.reset();
    updateQueue_.reset();
    notifier_.reset();
    recommendations_.reset();
    if (BroadcastRecorder *recorder = recorder_.exchange(nullptr)) {
        recorder->deactivate();
        delete recorder;
    }
    ContentEngine::getInstance()->removePropertyListener(this);
    for (const auto &option : ownedOptions_)
        option->removeOptionListener(&optionListener_);
    {
        std::lock_guard guard(deviceLock_);
        for (Device *device : devices_)
            delete device;
        devices_.clear();
        vemo_device_free(deviceRecords_, deviceCount_);
        deviceRecords_ = nullptr;
        deviceCount_ = 0;
    }
    vemo_player_deinit();
    if (core_)
        vemo_deinit(core_);
    core_ = nullptr;
    SmsLiteSim_SetDefaultFolder(nullptr);
    deleteAll();
    delete this;
}

bool BroadcastPluginImpl::isClosing() {
    std::lock_guard guard(pluginLock_);
    return closing_;
}

Player *BroadcastPluginImpl::createPlayer(AvContent *content, void *nativeWindow, PlayerListener *listener) {
    auto *player = new BroadcastPlayer(this, content, nativeWindow, listener, subtitlesEnabled_);
    std::lock_guard guard(playerLock_);
    currentPlayer_ = player;
    return player;
}

void BroadcastPluginImpl::playerGone(BroadcastPlayer *player) {
    std::lock_guard guard(playerLock_);
    if (currentPlayer_ == player)
        currentPlayer_ = nullptr;
}

void BroadcastPluginImpl::flush() {
    std::lock_guard guard(serviceLock_);
    for (Service *service : services_)
        static_cast<ServiceImpl *>(service)->flush();
}

// ---- Client events (the core's dispatcher thread).

void BroadcastPluginImpl::onEvent(vemo_event_data *event, void *user) {
    auto *plugin = static_cast<BroadcastPluginImpl *>(user);
    if (!event || !plugin)
        return;
    // Waits for init to finish setting up what the handler reads.
    plugin->startLock_.lock();
    plugin->startLock_.unlock();
    if (plugin->isClosing())
        return;
    plugin->handleEvent(*event);
}

void BroadcastPluginImpl::handleEvent(const vemo_event_data &event) {
    switch (event.type) {
    case VEMO_EVENT_FRONTEND_FOUND:
        frontEndFound();
        break;
    case VEMO_EVENT_FRONTEND_LOST: {
        std::lock_guard guard(discoverLock_);
        if (getState() == PLUGIN_STATE_DISCOVERING) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                           "broadcast: the receiver left during the scan; it starts again on its return");
            scanCut_ = true;
        }
        setState(PLUGIN_STATE_CLOSED);
        break;
    }
    case VEMO_EVENT_STATISTICS: {
        const vemo_event_statistics &s = event.statistics;
        const unsigned char battery = s.battery ? s.battery : static_cast<unsigned char>(BatteryLevel().getLevel());
        sendNotifyStatistics(this, s.frequency, s.bandwidth, s.lock != 0, s.quality, battery);
        break;
    }
    case VEMO_EVENT_SCAN_PROGRESS: {
        const std::vector<std::string> names = scanNames(event);
        sendNotifyDiscover(this, false, true, static_cast<unsigned int>(event.scan.progress),
                           static_cast<unsigned int>(event.scan.frequency), static_cast<unsigned int>(names.size()),
                           names);
        break;
    }
    case VEMO_EVENT_SCAN_FINISHED:
        scanFinished(event);
        break;
    case VEMO_EVENT_SERVICE_LIST_CHANGED:
        if (getState() != PLUGIN_STATE_DISCOVERING)
            updateServiceList();
        break;
    case VEMO_EVENT_PROGRAM_DATA_UPDATED:
        if (getState() == PLUGIN_STATE_READY)
            updateProgramList();
        break;
    case VEMO_EVENT_PLAYBACK_RUNNING:
    case VEMO_EVENT_PLAYER_DESTROYED:
    case VEMO_EVENT_PLAYER_ERROR:
    case VEMO_EVENT_PLAYBACK_ENDED: {
        const bool started = event.type == VEMO_EVENT_PLAYBACK_RUNNING;
        const bool error = event.type == VEMO_EVENT_PLAYER_ERROR;
        notifyPlayer(this, started, error);
        BroadcastPlayer::sendNotifyPlayer(static_cast<vemo_player>(event.player.player), this, started, error);
        break;
    }
    case VEMO_EVENT_FEEDS_CHANGED:
        BroadcastPlayer::handleFeedsChanged(event);
        break;
    default:
        break;
    }
}

void BroadcastPluginImpl::notifyPlayer(Plugin *plugin, bool started, bool error) {
    forEachListener([&](PluginListener *listener) { listener->notifyPlayer(plugin, started, error); });
}

std::vector<std::string> BroadcastPluginImpl::scanNames(const vemo_event_data &event) {
    // The count comes from the module: never more names than the record holds, and a name that
    // fills its slot ends there.
    int32_t count = event.scan.count;
    if (count < 0 || count > VEMO_SCAN_EVENT_NAMES) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: scan report of %d names; the record holds %d", count,
                       VEMO_SCAN_EVENT_NAMES);
        count = std::clamp<int32_t>(count, 0, VEMO_SCAN_EVENT_NAMES);
    }
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.emplace_back(event.scan.names[i], strnlen(event.scan.names[i], sizeof event.scan.names[i]));
    return names;
}

void BroadcastPluginImpl::frontEndFound() {
    // A scan the process did not live to finish (its mark stays with the provider) runs again.
    vemo_scan_configuration unfinished{};
    std::unique_ptr<BroadcastProvider> provider;
    const bool resume = fetchProviders() && firstProvider(&provider) &&
                        vemo_provider_unfinished_scan(provider->getProviderData(), &unfinished) == 0;
    {
        std::lock_guard guard(discoverLock_);
        receiverReady_ = true;
        // What the cut scan stored is a part of the list only: the scan is made whole first.
        if (scanCut_ || resume) {
            scanCut_ = false;
            const vemo_scan_configuration everything{};
            if (resume)
                mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the last scan did not finish; it runs again");
            if (discover(resume ? &unfinished : selected_ ? selected_ : &everything, true))
                return;
        }
    }
    provider.reset();
    if (!fetchProviders() || !firstProvider(&provider)) {
        setState(PLUGIN_STATE_NO_SERVICES);
        requestDiscover("RECEIVER_READY", true);
        return;
    }
    if (!providerMount(*provider)) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the provider %s could not be mounted",
                       provider->getProviderData()->name);
        setState(PLUGIN_STATE_FAILED);
    }
    vemo_esg_object *services = nullptr;
    uint32_t count = 0;
    const bool found = vemo_services_get(provider->getProviderData(), &services, &count) == 0 && count > 0;
    std::free(services);
    if (!found) {
        if (!providerUnmount(*provider))
            setState(PLUGIN_STATE_FAILED);
        setState(PLUGIN_STATE_NO_SERVICES);
        requestDiscover("RECEIVER_READY", true);
        return;
    }
    if (!providerActivate(*provider)) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the provider %s could not be activated",
                       provider->getProviderData()->name);
        setState(PLUGIN_STATE_FAILED);
        return;
    }
    setServiceDataValid(false);
    getServices();
    initializeRecorder();
    setState(PLUGIN_STATE_READY);
    queueCurrentPrograms();
    updateProgramList();
    ContentEngine::getInstance()->updateReminders(this);
    recommendations_->Start();
}

void BroadcastPluginImpl::scanFinished(const vemo_event_data &event) {
    {
        std::lock_guard guard(discoverLock_);
        scanCut_ = false;
    }
    const std::vector<std::string> names = scanNames(event);
    const auto count = static_cast<unsigned int>(names.size());
    std::unique_ptr<BroadcastProvider> provider;
    const bool mounted = init_provider() && firstProvider(&provider);
    if (!mounted || !providerActivate(*provider)) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: after the scan the provider could not be brought up");
        sendNotifyDiscover(this, true, false, 0, 0, count, names);
        setState(PLUGIN_STATE_FAILED);
        return;
    }
    setServiceDataValid(false);
    getServices();
    sendNotifyDiscover(this, true, true, 100, 0, count, names);
    initializeRecorder();
    setState(PLUGIN_STATE_READY);
    queueCurrentPrograms();
    updateProgramList();
    ContentEngine::getInstance()->updateReminders(this);
    if (recommendations_->Start())
        recommendations_->updateContentRecommendations({}, nullptr);
}

// ---- Providers.

bool BroadcastPluginImpl::fetchProviders() {
    if (!core_)
        return false;
    vemo_provider *records = nullptr;
    uint32_t count = 0;
    if (vemo_providers_get(core_, &records, &count) != 0)
        return false;
    if (count > 0) {
        std::lock_guard guard(providerLock_);
        providers_.clear();
        for (uint32_t i = 0; i < count; ++i)
            providers_.emplace_back(records[i]);
    }
    mibu_mem_free(records);
    return count > 0;
}

bool BroadcastPluginImpl::init_provider() {
    std::unique_ptr<BroadcastProvider> provider;
    return fetchProviders() && firstProvider(&provider) && providerMount(*provider);
}

bool BroadcastPluginImpl::providerMount(const BroadcastProvider &provider) { return provider.mount(); }

bool BroadcastPluginImpl::providerUnmount(const BroadcastProvider &provider) { return provider.unmount(); }

bool BroadcastPluginImpl::providerActivate(const BroadcastProvider &provider) {
    if (!provider.activate())
        return false;
    updater_->setEnabled(true);
    return true;
}

bool BroadcastPluginImpl::providerDeactivate(const BroadcastProvider &provider) { return provider.deactivate(); }

void BroadcastPluginImpl::initializeRecorder() {
    BroadcastRecorder *recorder = recorder_;
    std::unique_ptr<BroadcastProvider> provider;
    if (!recorder || !firstProvider(&provider))
        return;
    recorder->activate(core_, provider->getProviderData());
    if (Playlist *favorites = favorites_)
        recorder->updateFavoritePlaylist(favorites);
}

Recorder *BroadcastPluginImpl::getRecorder() { return recorder_; }

void BroadcastPluginImpl::updateFavoritePlaylist(Playlist *playlist) {
    favorites_ = playlist;
    if (BroadcastRecorder *recorder = recorder_)
        recorder->updateFavoritePlaylist(playlist);
}

bool BroadcastPluginImpl::firstProvider(std::unique_ptr<BroadcastProvider> *out) {
    std::lock_guard guard(providerLock_);
    if (providers_.empty())
        return false;
    *out = std::make_unique<BroadcastProvider>(providers_.front());
    return true;
}

// ---- Scans.

bool BroadcastPluginImpl::requestDiscover(std::string location, bool flag) {
    if (location.empty() && location_)
        location = location_->getStringValue();
    std::lock_guard guard(discoverLock_);
    if (location == "RECEIVER_READY") {
        receiverReady_ = true;
    } else {
        isOrderedByUI = true;
        const auto known = scanConfigurations_.find(location);
        if (known != scanConfigurations_.end())
            selected_ = &known->second;
        else
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: no location file names the country \"%s\"",
                           location.c_str());
    }
    // The receiver's report may come after the user's order started the scan: one scan only.
    if (receiverReady_ && isOrderedByUI && getState() != PLUGIN_STATE_DISCOVERING) {
        // Without a country chosen the scan covers every band.
        const vemo_scan_configuration everything{};
        discover(selected_ ? selected_ : &everything, flag);
    }
    return true;
}

bool BroadcastPluginImpl::discover(std::string, bool flag) {
    std::lock_guard guard(discoverLock_);
    if (getState() == PLUGIN_STATE_DISCOVERING)
        return true;
    const vemo_scan_configuration everything{};
    discover(selected_ ? selected_ : &everything, flag);
    return true;
}

bool BroadcastPluginImpl::discover(const vemo_scan_configuration *configuration, bool flag) {
    std::lock_guard guard(discoverLock_);
    if (BroadcastRecorder *recorder = recorder_)
        recorder->deactivate();
    std::unique_ptr<BroadcastProvider> provider;
    if (getState() == PLUGIN_STATE_READY && firstProvider(&provider)) {
        if (!providerDeactivate(*provider))
            setState(PLUGIN_STATE_FAILED);
        if (!providerUnmount(*provider))
            setState(PLUGIN_STATE_FAILED);
    }
    if (!core_ || vemo_discover_start(core_, configuration, flag ? 1 : 0) != 0) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the core refused the scan");
        return false;
    }
    setState(PLUGIN_STATE_DISCOVERING);
    stopGuide();
    ContentEngine::getInstance()->removeReminders(this);
    deleteAll();
    return true;
}

bool BroadcastPluginImpl::discover_cancel() {
    updater_->setEnabled(true);
    return core_ && vemo_discover_cancel(core_) == 0;
}

std::map<std::string, std::string> BroadcastPluginImpl::getCountriesAndFlags() { return countriesAndFlags_; }

// ---- Services.

std::vector<Service *> BroadcastPluginImpl::getServices() {
    std::lock_guard guard(serviceLock_);
    if (!isServiceDataValid()) {
        std::lock_guard providers(providerLock_);
        if (!providers_.empty()) {
            services_ = getMwServices();
            setServiceDataValid(true);
        }
    }
    return services_;
}

Service *BroadcastPluginImpl::getService(std::string name) {
    for (Service *service : getServices())
        if (service->getName() == name)
            return service;
    return nullptr;
}

bool BroadcastPluginImpl::serviceExists(unsigned int id) {
    std::lock_guard guard(serviceLock_);
    return std::any_of(owned_.begin(), owned_.end(), [&](ServiceImpl *s) { return s->getId() == id; });
}

std::vector<Service *> BroadcastPluginImpl::getMwServices() {
    std::unique_ptr<BroadcastProvider> provider;
    vemo_esg_object *objects = nullptr;
    uint32_t count = 0;
    if (firstProvider(&provider) && vemo_services_get(provider->getProviderData(), &objects, &count) == 0) {
        for (uint32_t i = 0; i < count; ++i) {
            const vemo_esg_object &object = objects[i];
            if (serviceExists(static_cast<unsigned int>(object.id)))
                continue;
            // A service of television or radio among its kinds is listed.
            const std::vector<int32_t> types = getIntArrayAttribute(object, VEMO_ATTRIBUTE_STREAM_TYPES);
            if (std::none_of(types.begin(), types.end(), [](int32_t type) {
                    return type == AvContent::STREAM_TYPE_TV || type == AvContent::STREAM_TYPE_RADIO;
                }))
                continue;
            auto *service = new ServiceImpl(object, this);
            // Read once now, so that the list shows them without asking the core again.
            service->channelNumber();
            service->isProtected();
            service->getName();
            owned_.push_back(service);
        }
    }
    std::free(objects);
    std::sort(owned_.begin(), owned_.end(), logicalChannelNumberSorter);
    return {owned_.begin(), owned_.end()};
}

void BroadcastPluginImpl::updateServiceList() {
    std::vector<Service *> published;
    {
        std::lock_guard guard(serviceLock_);
        services_ = getMwServices();
        published = services_;
    }
    // Listeners run without the service lock: one that asks for the services meanwhile on
    // another thread would otherwise wait on it while holding the listener lock.
    sendNotifyServiceUpdate(this, &published);
}

void BroadcastPluginImpl::deleteAll() {
    std::lock_guard guard(serviceLock_);
    services_.clear();
    programCache_.clear();
    for (ServiceImpl *service : owned_)
        delete service;
    owned_.clear();
}

std::vector<Service *> BroadcastPluginImpl::getConflicting(Service *service) {
    std::vector<Service *> conflicting;
    auto *wanted = dynamic_cast<ServiceImpl *>(service);
    if (!wanted)
        return conflicting;
    std::lock_guard guard(serviceLock_);
    for (ServiceImpl *other : owned_) {
        int32_t conflict = 0;
        if (vemo_services_check_for_conflicts(wanted->getDataPtr(), other->getDataPtr(), &conflict) != 0)
            break;
        if (conflict == 1)
            conflicting.push_back(other);
    }
    return conflicting;
}

std::vector<Service *> BroadcastPluginImpl::removeDuplicates(std::vector<Service *> services) {
    std::vector<Service *> kept;
    for (Service *service : services) {
        const auto same =
            std::find_if(kept.begin(), kept.end(), [&](Service *k) { return k->getName() == service->getName(); });
        if (same == kept.end())
            kept.push_back(service);
        else if (static_cast<unsigned int>(service->getQuality()) > static_cast<unsigned int>((*same)->getQuality()))
            *same = service;
    }
    return kept;
}

void BroadcastPluginImpl::setPlayableStatus(Service *service) {
    if (service) {
        for (Service *conflicting : getConflicting(service))
            conflicting->setPlayable(false);
        return;
    }
    std::lock_guard guard(serviceLock_);
    for (ServiceImpl *owned : owned_)
        owned->setPlayable(true);
}

} // namespace tessar
