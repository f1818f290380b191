// The handler of a broadcast plug-in: it starts the plug-in, listens to it and turns what it
// reports into signals and notifier outputs, runs channel scans, and owns the player control
// and the scan and statistics notifiers it publishes.
//
// The engine calls the listener operations on its own threads (the middleware's event thread,
// the programme updater, the reminder timer; a scan's start may come on the GUI thread). They
// read only the atomic flags and emit; the bridge's connections and the handler's own one for
// scan reports queue the signals into the GUI thread. After quit no listener call reaches it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "bridge/AbstractPluginHandler.h"
#include "morvane/AvContent.h"
#include "morvane/Plugin.h"
#include "morvane/Program.h"
#include "morvane/Service.h"

class AbstractPlayerControl;
class BroadcastPlugin;
class BroadCastPlayerControl;
class NtfBroadcastStatistics;
class NtfReceiverImpl;
class NtfScanImpl;
class NtfWifiReceiverImpl;
class ReceiverControl;
class ReceiverHandler;
class RecorderHandler;
class WifiReceiverControl;
class WifiReceiverHandler;

// The programme list of a programme update, as it travels in the signals.
using TdProgramsList = std::vector<Program *>;

class BroadCastPluginHandler : public AbstractPluginHandler, public PluginListener {
    Q_OBJECT
public:
    // The folders are handed to the plug-in's initialisation; whether scans are incremental
    // comes from the theme ("use_incremental_scan" of "general.properties").
    BroadCastPluginHandler(Plugin *plugin, QByteArray dataFolder, QByteArray libraryFolder);
    ~BroadCastPluginHandler() override;

    // Listens to the plug-in; `index` is its place in the engine's list. False without plug-in.
    bool init(int index);
    // Initialises the plug-in with the folders; from then on its reports are passed on. False
    // (and an error line) when the plug-in does not come up. Then opens the receiver controls
    // its devices grant and binds its recorder.
    bool start();
    // Scan, statistics and player-status notifiers, then the receiver notifier and the network
    // receiver's (both of type 19) when a device granted their controls: at start, or later
    // when the plug-in becomes ready (signal_notifiersAdded).
    QList<AbstractNotifier *> *getNotifiers() override { return &notifiers_; }

    // Asks the plug-in for a scan of the location (empty: the plug-in's own choice); announces a
    // scan's start in any case.
    bool discover(std::string locationFile);
    // Announces the scan's end in any case.
    bool discoverCancel();
    bool isDiscovering() const { return discovering_; }
    bool allowUpdates();
    // Country name to the file name of its flag.
    QMap<QString, QString> getCountriesAndFlags();
    // 0 without plug-in, and once the handler has quit.
    int getPluginState();
    // The one control of the plug-in, whatever the content.
    AbstractPlayerControl *getPlayerControl(AvContent *content);
    // The recording bridge of the plug-in's recorder; null until one is bound.
    RecorderHandler *getRecorderHandler() { return recorderHandler_.get(); }

    // The engine's calls, on its threads.
    void notifyDiscover(Plugin *plugin, bool isFinished, bool isSuccessful, unsigned int progress,
                        unsigned int frequency, unsigned int found, std::vector<std::string> names) override;
    void notifyStatistics(Plugin *plugin, unsigned int frequency, unsigned int bandwidth, bool signalLocked,
                          unsigned char signalQuality, unsigned char batteryLevel) override;
    void notifyPlayer(Plugin *plugin, bool first, bool second) override;
    void pluginStateChanged(Plugin *plugin, Plugin::PluginState oldState, Plugin::PluginState newState) override;
    void notifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services) override;
    void notifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs) override;
    void notifyReminder(Plugin *plugin, AvContent *avContent) override;

signals:
    void signal_notifyDiscoverSignal(void *plugin, bool isFinished, bool isSuccessful, quint32 progress,
                                     quint32 foundTotal, quint32 frequency, QStringList names);
    void signal_notifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services);
    void signal_notifyProgramUpdate(Plugin *plugin, Service *service, TdProgramsList *programs);
    void signal_notifyReminder(Plugin *plugin, AvContent *avContent);
    void signal_notifyPluginStateChanged(Plugin *plugin, int oldState, int newState);
    // The notifiers of receiver controls that a device granted only after start were appended
    // to the list.
    void signal_notifiersAdded(QList<AbstractNotifier *> notifiers);

private slots:
    void slot_notifyDiscoverQT(void *plugin, bool isFinished, bool isSuccessful, quint32 progress, quint32 foundTotal,
                               quint32 frequency, QStringList names);

protected:
    // Stops passing reports on and listening, lets go of the recorder and closes the receiver
    // controls: once it returns, no call of the plug-in runs in the handler.
    void release() override;

private:
    // The plug-in while the handler has not quit.
    BroadcastPlugin *broadcast() const;
    // Passes a report on: started and not quit, and not while a scan rebuilds the lists.
    bool forwarding() const { return active_ && !discovering_; }

    std::atomic<bool> active_{false};
    std::atomic<bool> discovering_{false};
    bool nonIncremental_ = true;
    std::atomic<unsigned int> foundTotal_{0};
    QByteArray dataFolder_;
    QByteArray libraryFolder_;
    std::unique_ptr<BroadCastPlayerControl> playerControl_;
    QList<AbstractNotifier *> notifiers_;
    std::unique_ptr<NtfScanImpl> scanNotifier_;
    std::unique_ptr<NtfBroadcastStatistics> statisticsNotifier_;
    // Every device is asked; the last one's answer stays.
    ReceiverControl *getReceiverControl();
    // The first device that grants one.
    WifiReceiverControl *getWifiReceiverControl();
    void closeReceiverControl();
    void closeWifiReceiverControl();
    // Opens the receiver controls no device granted yet and appends their notifiers; returns
    // those appended. GUI thread, while active.
    QList<AbstractNotifier *> offerReceivers();

    std::unique_ptr<RecorderHandler> recorderHandler_;
    // The recording bridge as the engine's thread sees it: set once it is initialised, while the
    // plug-in may already report its states.
    std::atomic<RecorderHandler *> readyRecorder_{nullptr};
    std::unique_ptr<ReceiverHandler> receiverHandler_;
    std::unique_ptr<NtfReceiverImpl> receiverNotifier_;
    ReceiverControl *receiverControl_ = nullptr;
    std::unique_ptr<WifiReceiverHandler> wifiHandler_;
    std::unique_ptr<NtfWifiReceiverImpl> wifiNotifier_;
    std::atomic<WifiReceiverControl *> wifiControl_{nullptr};
    int index_ = -1;
    bool listening_ = false;
};
