// The receiver notifier of a network receiver: discovery, choice and set-up, over the
// network receiver's handler. It has no list of receivers of its own.
#pragma once

#include <QPointer>

#include "bridge/NtfReceiver.h"

class WifiReceiverHandler;

class NtfWifiReceiverImpl : public NtfReceiver {
    Q_OBJECT
public:
    explicit NtfWifiReceiverImpl(WifiReceiverHandler *handler, QObject *parent = nullptr);

    void getServiceDiscoveryInfo() override;
    bool isWifiManagedModeSupported() override;
    bool isWifiUSBModeSupported() override;
    bool getConfiguration() override;
    QString getReceiverName() override;
    bool findNetworks() override;
    bool selectReceiver(QString name) override;
    void addAccessPoint(QString ssid, int encryptionMethod, QString key) override;
    void delAccessPoint(QString ssid) override;
    void setAddress(QString name, QString address, int port) override;
    void idleTimeout(int seconds) override;
    void usbMode(bool enabled) override;

    void startMdns();
    void stopMdns();

    // The handler's reports, in the GUI thread.
    void output_wifiReceiverSelect(QStringList receivers) { emit signal_wifiReceiverSelect(receivers); }
    void output_addressSet(bool success) { emit signal_addressSet(success); }
    void output_accessPointAdded(bool success) { emit signal_accessPointAdded(success); }
    void output_accessPointDeleted(bool success) { emit signal_accessPointDeleted(success); }
    void output_networksFound(QStringList ssids, QList<int> methods) {
        emit signal_networksFound(true, ssids, methods);
    }
    void output_configuredNetworksFound(QString selfSsid, QStringList ssids, QList<int> methods) {
        emit signal_configuredNetworksFound(selfSsid, ssids, methods);
    }

private:
    QPointer<WifiReceiverHandler> handler_;
};
