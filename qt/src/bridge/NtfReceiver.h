// Notifier of receivers (type 19): the choice among the receivers of a device, and the set-up
// of a network receiver. Every request has a default that does nothing (or answers false or
// an empty text), so that each implementation serves only its own; the answers come later as
// signals, in the GUI thread.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "bridge/AbstractNotifier.h"

class NtfReceiver : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfReceiver(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfReceiver"); }
    NotifierType getType() override { return RECEIVER; }

    virtual void getServiceDiscoveryInfo() {}
    virtual bool isWifiManagedModeSupported() { return false; }
    virtual bool isWifiUSBModeSupported() { return false; }
    virtual bool getConfiguration() { return false; }
    // The entry text of the receiver in use.
    virtual QString getReceiverName() { return {}; }
    virtual bool findNetworks() { return false; }
    virtual bool selectReceiver(QString entry) {
        Q_UNUSED(entry);
        return false;
    }
    // The key goes to the receiver only: it is neither kept nor logged.
    virtual void addAccessPoint(QString ssid, int encryptionMethod, QString key) {
        Q_UNUSED(ssid);
        Q_UNUSED(encryptionMethod);
        Q_UNUSED(key);
    }
    virtual void delAccessPoint(QString ssid) { Q_UNUSED(ssid); }
    virtual void setAddress(QString name, QString address, int port) {
        Q_UNUSED(name);
        Q_UNUSED(address);
        Q_UNUSED(port);
    }
    virtual bool tryAddress(QString name, QString address, int port) {
        Q_UNUSED(name);
        Q_UNUSED(address);
        Q_UNUSED(port);
        return false;
    }
    virtual void idleTimeout(int seconds) { Q_UNUSED(seconds); }
    virtual void usbMode(bool enabled) { Q_UNUSED(enabled); }
    virtual void getReceiversList() {}
    virtual bool resetReceivers() { return false; }

signals:
    void signal_receiversFound(QStringList receivers);
    void signal_receiverSelected(bool success);
    void signal_receiverDefaultsSet(bool success);
    void signal_networksFound(bool success, QStringList ssids, QList<int> encryptionMethods);
    void signal_accessPointAdded(bool success);
    void signal_accessPointDeleted(bool success);
    void signal_addressSet(bool success);
    void signal_configuredNetworksFound(QString selfSsid, QStringList ssids, QList<int> encryptionMethods);
    void signal_wifiReceiverSelect(QStringList receivers);
};
