// Bridges one broadcast plug-in to the interface. init() registers the handler as listener and
// start() brings the plug-in up, after which receiver controls and the recorder are bound. Reports
// then enter through the notify methods, pass the atomic active_ and discovering_ flags, and leave
// as signals or notifier outputs; scan reports take a detour through a signal and slot of the
// handler itself. Receiver controls are offered at start and again on each ready state, since a
// device may grant them late. release() undoes it all, clearing active_ first so that late reports
// are dropped.
#define VEMO_LOG_SOURCE "src/BroadCastPluginHandler"
#include "bridge/BroadCastPluginHandler.h"

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "bridge/BroadCastPlayerControl.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfReceiverImpl.h"
#include "bridge/NtfScanImpl.h"
#include "bridge/NtfWifiReceiverImpl.h"
#include "bridge/ReceiverHandler.h"
#include "bridge/RecorderHandler.h"
#include "bridge/WifiReceiverHandler.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/Device.h"

BroadCastPluginHandler::BroadCastPluginHandler(Plugin *plugin, QByteArray dataFolder, QByteArray libraryFolder)
    : AbstractPluginHandler(nullptr),
      dataFolder_(std::move(dataFolder)),
      libraryFolder_(std::move(libraryFolder)),
      playerControl_(std::make_unique<BroadCastPlayerControl>()),
      scanNotifier_(std::make_unique<NtfScanImpl>(this)),
      statisticsNotifier_(std::make_unique<NtfBroadcastStatistics>()) {
    setPluginPtr(plugin);
    notifiers_ << scanNotifier_.get() << statisticsNotifier_.get();
    // Without the properties file nonIncremental_ keeps its default of true, and a missing key
    // reads as 0, which also gives true. Only the value 1 switches incremental scans on.
    if (Properties *general = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties")))
        nonIncremental_ = general->getInt("use_incremental_scan", 0, theme_range::flag) != 1;
    notifiers_ << playerControl_->getPlayerNotifier();
}

// While this body runs, a virtual call still reaches this class's release(); from the base
// destructor it no longer would.
BroadCastPluginHandler::~BroadCastPluginHandler() { quit(); }

// dynamic_cast of a null pointer gives null, so one check by the callers covers both a missing
// plug-in and one of another kind.
BroadcastPlugin *BroadCastPluginHandler::broadcast() const { return dynamic_cast<BroadcastPlugin *>(getPluginPtr()); }

bool BroadCastPluginHandler::init(int index) {
    Plugin *plugin = getPluginPtr();
    if (!plugin)
        return false;
    index_ = index;
    plugin->addListener(this);
    listening_ = true;
    // The connection type is the automatic one: a report emitted on an engine thread is queued to
    // the handler's thread, while one emitted on the handler's own thread runs the slot at once.
    connect(this, &BroadCastPluginHandler::signal_notifyDiscoverSignal, this,
            &BroadCastPluginHandler::slot_notifyDiscoverQT);
    return true;
}

bool BroadCastPluginHandler::start() {
    Plugin *plugin = getPluginPtr();
    if (!plugin)
        return false;
    // Set before the plug-in is initialised, so that reports it makes during its own init()
    // already pass the active_ checks. It stays set when init() fails; the caller then has to quit
    // the handler.
    active_ = true;
    if (!plugin->init(dataFolder_.constData(), libraryFolder_.constData())) {
        VEMO_ERR("\"%s\" - Init Failed", plugin->getName().c_str());
        return false;
    }
    offerReceivers();
    if (BroadcastPlugin *broadcastPlugin = broadcast(); broadcastPlugin && broadcastPlugin->getRecorder()) {
        recorderHandler_ = std::make_unique<RecorderHandler>();
        recorderHandler_->init(broadcastPlugin->getRecorder(), index_);
        // Published last: a ready state reported before this point finds null and skips loading
        // the recorder's lists instead of using a half-built bridge.
        readyRecorder_ = recorderHandler_.get();
    }
    return true;
}

// Can be called repeatedly. A receiver notifier is created once, and the network receiver's is
// appended only while notifiers_ lacks it, so a later call returns just what is new. A device that
// refused before is simply asked again.
QList<AbstractNotifier *> BroadCastPluginHandler::offerReceivers() {
    QList<AbstractNotifier *> added;
    if (!active_)
        return added;
    if (!receiverNotifier_ && getReceiverControl()) {
        receiverNotifier_ = std::make_unique<NtfReceiverImpl>(receiverHandler_.get());
        added << receiverNotifier_.get();
    }
    // wifiNotifier_ may still be null here; getWifiReceiverControl() creates it, which is why the
    // pointer is read afresh for the append. It can also exist without being listed, when no
    // device has granted a control yet.
    if (!notifiers_.contains(wifiNotifier_.get()) && getWifiReceiverControl())
        added << wifiNotifier_.get();
    notifiers_ << added;
    return added;
}

ReceiverControl *BroadCastPluginHandler::getReceiverControl() {
    if (receiverControl_)
        return receiverControl_;
    BroadcastPlugin *plugin = broadcast();
    if (!plugin)
        return nullptr;
    if (!receiverHandler_)
        receiverHandler_ = std::make_unique<ReceiverHandler>();
    for (Device *device : plugin->getDevices()) {
        receiverControl_ = device ? device->openReceiverControl(receiverHandler_.get()) : nullptr;
        if (receiverControl_)
            receiverHandler_->setReceiverControl(receiverControl_);
    }
    return receiverControl_;
}

WifiReceiverControl *BroadCastPluginHandler::getWifiReceiverControl() {
    if (WifiReceiverControl *control = wifiControl_)
        return control;
    BroadcastPlugin *plugin = broadcast();
    if (!plugin)
        return nullptr;
    // Bound to its notifier before the control can report anything.
    if (!wifiHandler_) {
        wifiHandler_ = std::make_unique<WifiReceiverHandler>();
        wifiNotifier_ = std::make_unique<NtfWifiReceiverImpl>(wifiHandler_.get());
        wifiHandler_->init(wifiNotifier_.get());
    }
    for (Device *device : plugin->getDevices()) {
        if (WifiReceiverControl *control = device ? device->openWifiReceiverControl(wifiHandler_.get()) : nullptr) {
            wifiHandler_->setWifiReceiverControl(control);
            // Stored after the handler knows the control: pluginStateChanged() tests wifiControl_
            // on an engine thread and may then use wifiHandler_ straight away.
            wifiControl_ = control;
            break;
        }
    }
    return wifiControl_;
}

void BroadCastPluginHandler::closeReceiverControl() {
    BroadcastPlugin *plugin = broadcast();
    if (receiverControl_ && plugin) {
        for (Device *device : plugin->getDevices())
            if (device)
                device->closeReceiverControl(receiverControl_);
    }
    receiverControl_ = nullptr;
    if (receiverHandler_) {
        receiverHandler_->setReceiverControl(nullptr);
        receiverHandler_->quit();
    }
}

void BroadCastPluginHandler::closeWifiReceiverControl() {
    BroadcastPlugin *plugin = broadcast();
    // The exchange takes the pointer out before any device closes the control, so another thread
    // that tests wifiControl_ from now on sees null.
    if (WifiReceiverControl *control = wifiControl_.exchange(nullptr); control && plugin) {
        for (Device *device : plugin->getDevices())
            if (device)
                device->closeWifiReceiverControl(control);
    }
    if (wifiHandler_) {
        wifiHandler_->setWifiReceiverControl(nullptr);
        wifiHandler_->stopMdns();
        wifiHandler_->quit();
    }
}

// Once the listener is removed no call of the plug-in runs in the handler any more.
void BroadCastPluginHandler::release() {
    // The flag falls first, so calls arriving while the listener is being removed turn back at
    // once. The recorder and the controls follow only after the removal, when no report can use
    // them any more.
    active_ = false;
    if (listening_)
        getPluginPtr()->removeListener(this);
    listening_ = false;
    if (recorderHandler_)
        recorderHandler_->quit();
    closeReceiverControl();
    closeWifiReceiverControl();
}

bool BroadCastPluginHandler::discover(std::string locationFile) {
    // Reset before the request, because the plug-in may report its first finds while the request
    // is still being made.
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

int BroadCastPluginHandler::getPluginState() {
    Plugin *plugin = getPluginPtr();
    return plugin ? plugin->getState() : 0;
}

AbstractPlayerControl *BroadCastPluginHandler::getPlayerControl(AvContent *) { return playerControl_.get(); }

void BroadCastPluginHandler::notifyDiscover(Plugin *plugin, bool isFinished, bool isSuccessful, unsigned int progress,
                                            unsigned int frequency, unsigned int found,
                                            std::vector<std::string> names) {
    if (!active_)
        return;
    // The atomic += returns the new sum, so each report carries its own running total: finds of 3
    // and then 2 are passed on as 3 and 5.
    const unsigned int total = foundTotal_ += found;
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromStdString(name);
    if (isSuccessful)
        discovering_ = false;
    // The total goes before the frequency here, while the plug-in's call has the frequency first.
    // Both are unsigned numbers, so the compiler would not notice a swap.
    emit signal_notifyDiscoverSignal(plugin, isFinished, isSuccessful, progress, total, frequency, list);
}

void BroadCastPluginHandler::slot_notifyDiscoverQT(void *, bool isFinished, bool isSuccessful, quint32 progress,
                                                   quint32 foundTotal, quint32 frequency, QStringList names) {
    // Tested again because a queued report can arrive after release() has cleared the flag.
    if (!active_)
        return;
    scanNotifier_->outputScanStatus(isFinished, isSuccessful, progress, foundTotal, frequency, names);
    // A progress of 100 ends the scan even without the finished mark; 99 does not.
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
    // Whatever the new state is, leaving the scanning state lets service and programme updates
    // through forwarding() again.
    if (oldState == Plugin::PLUGIN_STATE_DISCOVERING)
        discovering_ = false;
    switch (newState) {
    case Plugin::PLUGIN_STATE_FAILED:
    case Plugin::PLUGIN_STATE_CLOSED:
    case Plugin::PLUGIN_STATE_NO_SERVICES:
        statisticsNotifier_->outputPluginStatusChange(newState);
        break;
    case Plugin::PLUGIN_STATE_READY:
        statisticsNotifier_->outputPluginStatusChange(newState);
        if (RecorderHandler *recorder = readyRecorder_) {
            recorder->loadPlaylists();
            recorder->loadScheduled();
        }
        // Serves a control that was granted earlier; one granted by the queued call below gets its
        // own pluginActive() there.
        if (wifiControl_ && wifiHandler_)
            wifiHandler_->pluginActive();
        // A device may grant a receiver control only once its receiver is up.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Runs on the handler's thread, as offerReceivers() requires. With the handler as
                // context object the call is dropped if the handler is deleted first, and after
                // release() the list comes back empty, so nothing is announced.
                const QList<AbstractNotifier *> added = offerReceivers();
                if (added.contains(wifiNotifier_.get()))
                    wifiHandler_->pluginActive();
                if (!added.isEmpty())
                    emit signal_notifiersAdded(added);
            },
            Qt::QueuedConnection);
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
