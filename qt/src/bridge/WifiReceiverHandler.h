// The listener of a network receiver's control: finds receivers by mDNS, remembers the chosen
// one (name, address and port) in the settings store and connects to it.
//
// Only the GUI thread touches the handler's state and the settings: the engine's listener
// calls (its event thread), the mDNS adapter's reports (its own thread) and the plug-in's
// ready report (an engine thread) are handed to it. A receiver found under the remembered name
// is connected to at once only at the remembered address and port; anywhere else it is
// offered to the user like any other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "haldor/haldor.h"
#include "morvane/Device.h"

class NtfWifiReceiverImpl;
class QSettings;

class WifiReceiverHandler : public QObject, public WifiReceiverControlListener {
    Q_OBJECT
public:
    static const char *const RECEIVER_NAME;
    static const char *const RECEIVER_ADDRESS;
    static const char *const RECEIVER_PORT;

    // The mDNS library's four calls; tests put a fake in their place.
    struct MdnsAdapter {
        int (*initialize)(haldor_service_added_cb, haldor_service_removed_cb, void *);
        int (*start)(const char *);
        int (*stop)();
        int (*deinitialize)();
    };
    static MdnsAdapter libraryAdapter();

    // The settings store as each access opens it (default: the application's); what an access
    // changes is saved as its store closes.
    using SettingsFactory = std::function<std::unique_ptr<QSettings>()>;

    explicit WifiReceiverHandler(MdnsAdapter mdns = libraryAdapter(), SettingsFactory settings = {},
                                 QObject *parent = nullptr);
    // Stops discovery: the adapter calls back no more.
    ~WifiReceiverHandler() override;

    // The notifier that reports to the views; bound before the first request.
    void init(NtfWifiReceiverImpl *notifier);
    // The control stays the device's. GUI thread.
    void setWifiReceiverControl(WifiReceiverControl *control) { control_ = control; }
    void quit() {}

    QString getReceiverName() const { return receiverName_; }
    void startMdns();
    void stopMdns();
    // True when a found receiver has that name; the empty name forgets the remembered one.
    bool selectReceiver(QString name);
    void setAddress(QString name, QString address, int port);
    // Any thread: the broadcast plug-in became ready.
    void pluginActive();

    bool wifiReceiverListNetworks();
    bool getServiceDiscoveryInfo();
    bool getWifiReceiverConfiguration();
    bool isWifiUSBModeSupported();
    bool isWifiManagedModeSupported();
    bool setWifiReceiverUsbMode(bool enabled);
    bool setWifiReceiverIdleTimeout(int seconds);
    // The key goes to the receiver only; over-long texts are refused at once.
    void addWifiReceiverAccessPoint(QString ssid, int method, QString key);
    void delWifiReceiverAccessPoint(QString ssid);

    // The adapter's callbacks, on its thread.
    static void serviceAdded(unsigned char *ip, unsigned short port, char *name, void *context);
    static void serviceRemoved(char *name, void *context);

    // The engine's calls, on its event thread.
    void notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod method, std::string identifier) override;
    void notifyAddressSet(bool success) override;
    void notifyNetworksList(std::vector<WifiApInfo> networks) override;
    void notifyConfiguration(WifiMode mode, std::string ssid, WifiEncryptionMethod method,
                             std::vector<WifiApInfo> networks) override;
    void notifyAccessPointAdded(bool success) override;
    void notifyAccessPointDeleted(bool success) override;

private:
    struct Found {
        QString name;
        QString address;
        int port;
    };

    // Runs `work` on the GUI thread (at once when called there); dropped once the handler
    // is gone.
    void inGuiThread(std::function<void()> work);
    void receiverFound(QString name, QString address, int port);
    void configurationReceived(int mode, std::vector<WifiApInfo> networks);
    bool remembered(const Found &receiver) const;
    void writeSettings(bool nameOnly);

    MdnsAdapter mdns_;
    SettingsFactory settings_;
    WifiReceiverControl *control_ = nullptr;
    QPointer<NtfWifiReceiverImpl> notifier_;
    std::string serviceIdentifier_;
    bool discoveryStarted_ = false;
    bool discoveryRunning_ = false;
    bool offerMode_ = true;
    std::vector<Found> found_;
    QString receiverName_;
    QString receiverAddress_;
    int receiverPort_ = 0;
};
