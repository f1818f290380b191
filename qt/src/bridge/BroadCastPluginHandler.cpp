#define VEMO_LOG_SOURCE "src/BroadCastPluginHandler.cpp"
#include "bridge/BroadCastPluginHandler.h"

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "bridge/BroadCastPlayerControl.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfScanImpl.h"
#include "morvane/BroadcastPlugin.h"

BroadCastPluginHandler::BroadCastPluginHandler(Plugin *plugin, QByteArray dataFolder, QByteArray libraryFolder)
    : AbstractPluginHandler(nullptr),
      plugin_(plugin),
      dataFolder_(std::move(dataFolder)),
      libraryFolder_(std::move(libraryFolder)),
      playerControl_(std::make_unique<BroadCastPlayerControl>()),
      scanNotifier_(std::make_unique<NtfScanImpl>(this)),
      statisticsNotifier_(std::make_unique<NtfBroadcastStatistics>()) {
    notifiers_ << scanNotifier_.get() << statisticsNotifier_.get();
    if (Properties *general = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties")))
        nonIncremental_ = general->getInt("use_incremental_scan", 0) != 1;
    notifiers_ << playerControl_->getPlayerNotifier();
}

// The plug-in may be gone by now (the engine closes it after quit), so it is not touched unless
// the handler still listens.
BroadCastPluginHandler::~BroadCastPluginHandler() {
    if (listening_)
        plugin_->removeListener(this);
}

BroadcastPlugin *BroadCastPluginHandler::broadcast() const { return dynamic_cast<BroadcastPlugin *>(plugin_); }

bool BroadCastPluginHandler::init(int index) {
    if (!plugin_)
        return false;
    index_ = index;
    plugin_->addListener(this);
    listening_ = true;
    connect(this, &BroadCastPluginHandler::signal_notifyDiscoverSignal, this,
            &BroadCastPluginHandler::slot_notifyDiscoverQT);
    return true;
}

bool BroadCastPluginHandler::start() {
    active_ = true;
    if (!plugin_)
        return false;
    if (!plugin_->init(dataFolder_.constData(), libraryFolder_.constData())) {
        VEMO_ERR("\"%s\" - Init Failed", plugin_->getName().c_str());
        return false;
    }
    // The receiver controls and the recorder's bridge are bound here once they exist.
    return true;
}

// Once the listener is removed no call of the plug-in runs in the handler any more.
void BroadCastPluginHandler::quit() {
    active_ = false;
    if (listening_)
        plugin_->removeListener(this);
    listening_ = false;
}

bool BroadCastPluginHandler::discover(std::string locationFile) {
    foundTotal_ = 0;
    bool requested = false;
    if (BroadcastPlugin *plugin = broadcast())
        requested = plugin->requestDiscover(std::move(locationFile), nonIncremental_);
    else
        VEMO_DEBUG("no broadcast plug-in to scan with");
    discovering_ = requested;
    scanNotifier_->outputScanningStarted();
    return requested;
}

bool BroadCastPluginHandler::discoverCancel() {
    BroadcastPlugin *plugin = broadcast();
    const bool cancelled = plugin && plugin->discover_cancel();
    discovering_ = false;
    scanNotifier_->outputScanningStopped();
    return cancelled;
}

bool BroadCastPluginHandler::allowUpdates() {
    BroadcastPlugin *plugin = broadcast();
    return plugin && plugin->allowUpdates();
}

QMap<QString, QString> BroadCastPluginHandler::getCountriesAndFlags() {
    QMap<QString, QString> countries;
    if (BroadcastPlugin *plugin = broadcast())
        for (const auto &[country, flag] : plugin->getCountriesAndFlags())
            countries.insert(QString::fromStdString(country), QString::fromStdString(flag));
    return countries;
}

int BroadCastPluginHandler::getPluginState() { return plugin_ ? plugin_->getState() : 0; }

AbstractPlayerControl *BroadCastPluginHandler::getPlayerControl(AvContent *) { return playerControl_.get(); }

void BroadCastPluginHandler::notifyDiscover(Plugin *plugin, bool isFinished, bool isSuccessful, unsigned int progress,
                                            unsigned int frequency, unsigned int found,
                                            std::vector<std::string> names) {
    if (!active_)
        return;
    const unsigned int total = foundTotal_ += found;
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromStdString(name);
    if (isSuccessful)
        discovering_ = false;
    emit signal_notifyDiscoverSignal(plugin, isFinished, isSuccessful, progress, total, frequency, list);
}

void BroadCastPluginHandler::slot_notifyDiscoverQT(void *, bool isFinished, bool isSuccessful, quint32 progress,
                                                   quint32 foundTotal, quint32 frequency, QStringList names) {
    if (!active_)
        return;
    scanNotifier_->outputScanStatus(isFinished, isSuccessful, progress, foundTotal, frequency, names);
    if (isFinished || progress > 99)
        discovering_ = false;
}

void BroadCastPluginHandler::notifyStatistics(Plugin *, unsigned int frequency, unsigned int bandwidth,
                                              bool signalLocked, unsigned char signalQuality,
                                              unsigned char batteryLevel) {
    if (active_)
        statisticsNotifier_->outputStatistics(frequency, bandwidth, signalLocked, signalQuality, batteryLevel);
}

void BroadCastPluginHandler::notifyPlayer(Plugin *, bool, bool) { VEMO_DEBUG("player report"); }

void BroadCastPluginHandler::pluginStateChanged(Plugin *plugin, Plugin::PluginState oldState,
                                                Plugin::PluginState newState) {
    if (!active_)
        return;
    if (oldState == Plugin::PLUGIN_STATE_DISCOVERING)
        discovering_ = false;
    switch (newState) {
    case Plugin::PLUGIN_STATE_FAILED:
    case Plugin::PLUGIN_STATE_CLOSED:
    case Plugin::PLUGIN_STATE_READY:
    case Plugin::PLUGIN_STATE_NO_SERVICES:
        // On ready the recorder's lists are loaded and the network receiver told, once bound.
        statisticsNotifier_->outputPluginStatusChange(newState);
        break;
    default:
        break;
    }
    emit signal_notifyPluginStateChanged(plugin, oldState, newState);
}

void BroadCastPluginHandler::notifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services) {
    if (forwarding())
        emit signal_notifyServiceUpdate(plugin, services);
}

void BroadCastPluginHandler::notifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs) {
    if (forwarding())
        emit signal_notifyProgramUpdate(plugin, service, programs);
}

void BroadCastPluginHandler::notifyReminder(Plugin *plugin, AvContent *avContent) {
    if (forwarding())
        emit signal_notifyReminder(plugin, avContent);
}
