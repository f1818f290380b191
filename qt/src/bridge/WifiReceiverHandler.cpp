#define VEMO_LOG_SOURCE "src/WifiReceiverHandler"
#include "bridge/WifiReceiverHandler.h"

#include <openssl/crypto.h>

#include <QSettings>
#include <QThread>

#include "Utils/ErrorLog.h"
#include "Utils/SettingsStore.h"
#include "bridge/NtfWifiReceiverImpl.h"

const char *const WifiReceiverHandler::RECEIVER_NAME = "receiver/name";
const char *const WifiReceiverHandler::RECEIVER_ADDRESS = "receiver/address";
const char *const WifiReceiverHandler::RECEIVER_PORT = "receiver/port";

namespace {

// The text fields of the device's requests, without the terminating zero where one is kept.
constexpr size_t maxAddressBytes = 47;
constexpr size_t maxSsidBytes = 32;
constexpr size_t maxKeyBytes = 64;

// A receiver's unicast address: not 0.x.x.x, not multicast, reserved or broadcast.
bool usableAddress(const unsigned char *ip) { return ip[0] != 0 && ip[0] < 224; }

bool usableName(const QString &name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

WifiReceiverHandler::MdnsAdapter WifiReceiverHandler::libraryAdapter() {
    return {initializemDNSAdapter, startServiceDiscovery, stopServiceDiscovery, deinitializemDNSAdapter};
}

WifiReceiverHandler::WifiReceiverHandler(MdnsAdapter mdns, SettingsFactory settings, QObject *parent)
    : QObject(parent),
      mdns_(mdns),
      settings_(std::move(settings)) {
    if (!settings_)
        settings_ = [] { return settings_store::open(); };
    const std::unique_ptr<QSettings> store = settings_();
    receiverName_ = store->value(RECEIVER_NAME, QString()).toString();
    receiverAddress_ = store->value(RECEIVER_ADDRESS, QString()).toString();
    bool ok = false;
    receiverPort_ = store->value(RECEIVER_PORT, 0).toInt(&ok);
    if (!ok)
        receiverPort_ = 0;
    offerMode_ = true;
}

WifiReceiverHandler::~WifiReceiverHandler() { stopMdns(); }

void WifiReceiverHandler::init(NtfWifiReceiverImpl *notifier) { notifier_ = notifier; }

void WifiReceiverHandler::inGuiThread(std::function<void()> work) {
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void WifiReceiverHandler::startMdns() {
    if (discoveryRunning_ || serviceIdentifier_.empty())
        return;
    // Another handler may hold the one adapter: then this one finds nothing, and stops nothing.
    if (mdns_.initialize(serviceAdded, serviceRemoved, this) != 0) {
        VEMO_ERR("startMdns() - the mDNS adapter is in use");
        return;
    }
    if (mdns_.start(serviceIdentifier_.c_str()) != 0) {
        VEMO_ERR("startMdns() - discovery refused the service type");
        mdns_.deinitialize();
        return;
    }
    discoveryRunning_ = true;
}

void WifiReceiverHandler::stopMdns() {
    if (!discoveryRunning_)
        return;
    mdns_.stop();
    mdns_.deinitialize();
    discoveryRunning_ = false;
}

void WifiReceiverHandler::serviceAdded(unsigned char *ip, unsigned short port, char *name, void *context) {
    auto *handler = static_cast<WifiReceiverHandler *>(context);
    if (!handler || !ip || !name)
        return;
    if (!usableAddress(ip) || port == 0) {
        VEMO_ERR("serviceAdded() - receiver at an unusable address ignored");
        return;
    }
    const QString address = QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
    const QString instance = QString::fromUtf8(name);
    handler->inGuiThread([handler, instance, address, port] { handler->receiverFound(instance, address, port); });
}

void WifiReceiverHandler::serviceRemoved(char *, void *) {}

bool WifiReceiverHandler::remembered(const Found &receiver) const {
    return !receiverName_.isEmpty() && receiver.name == receiverName_ && receiver.address == receiverAddress_ &&
           receiver.port == receiverPort_;
}

void WifiReceiverHandler::receiverFound(QString name, QString address, int port) {
    if (!usableName(name)) {
        VEMO_ERR("serviceAdded() - receiver without a usable name ignored");
        return;
    }
    const Found receiver{name, address, port};
    // After a choice only the remembered receiver counts, wherever it is found.
    if (!offerMode_ && !receiverName_.isEmpty() && name != receiverName_)
        return;
    if (!offerMode_ && remembered(receiver)) {
        setAddress(name, address, port);
        return;
    }
    for (const Found &known : found_) {
        if (known.name == name)
            return;
    }
    found_.push_back(receiver);
    if (offerMode_ && remembered(receiver)) {
        setAddress(name, address, port);
        return;
    }
    QStringList names;
    for (const Found &known : found_)
        names.append(known.name);
    if (notifier_)
        notifier_->output_wifiReceiverSelect(names);
}

void WifiReceiverHandler::setAddress(QString name, QString address, int port) {
    if (!control_)
        return;
    const std::string text = address.toStdString();
    if (text.size() > maxAddressBytes || port < 0 || port > 65535) {
        VEMO_ERR("setAddress() - address or port out of range");
        return;
    }
    control_->setAddress(text, port);
    receiverName_ = name;
    receiverAddress_ = address;
    receiverPort_ = port;
    writeSettings(false);
}

void WifiReceiverHandler::writeSettings(bool nameOnly) {
    // Saved as the store closes.
    const std::unique_ptr<QSettings> store = settings_();
    store->setValue(RECEIVER_NAME, receiverName_);
    if (!nameOnly) {
        store->setValue(RECEIVER_ADDRESS, receiverAddress_);
        store->setValue(RECEIVER_PORT, receiverPort_);
    }
}

bool WifiReceiverHandler::selectReceiver(QString name) {
    for (const Found &receiver : found_) {
        if (receiver.name == name) {
            const Found chosen = receiver;
            setAddress(chosen.name, chosen.address, chosen.port);
            found_.clear();
            offerMode_ = false;
            stopMdns();
            return true;
        }
    }
    if (name.isEmpty()) {
        // Forgets the remembered receiver; the device is sent no empty address.
        setAddress(QString(), QString(), 0);
    }
    return false;
}

void WifiReceiverHandler::pluginActive() {
    inGuiThread([this] {
        if (receiverName_.isEmpty() && found_.size() == 1) {
            receiverName_ = found_.front().name;
            receiverAddress_ = found_.front().address;
            receiverPort_ = found_.front().port;
        }
    });
}

bool WifiReceiverHandler::wifiReceiverListNetworks() { return control_ && control_->listNetworks(); }

bool WifiReceiverHandler::getServiceDiscoveryInfo() { return control_ && control_->getServiceDiscoveryInfo(); }

bool WifiReceiverHandler::getWifiReceiverConfiguration() { return control_ && control_->getConfiguration(); }

bool WifiReceiverHandler::isWifiUSBModeSupported() {
    return control_ && control_->isFeatureSupported(WIFI_FEATURE_USB_NETWORK_MODE);
}

bool WifiReceiverHandler::isWifiManagedModeSupported() {
    return control_ && control_->isFeatureSupported(WIFI_FEATURE_MANAGED_MODE);
}

bool WifiReceiverHandler::setWifiReceiverUsbMode(bool enabled) {
    return control_ && control_->setUsbNetworkModeEnabled(enabled);
}

bool WifiReceiverHandler::setWifiReceiverIdleTimeout(int seconds) {
    return control_ && control_->setIdleTimeout(seconds);
}

void WifiReceiverHandler::addWifiReceiverAccessPoint(QString ssid, int method, QString key) {
    std::string network = ssid.toStdString();
    std::string secret = key.toStdString();
    bool sent = false;
    if (!control_) {
        // No device: answered at once.
    } else if (network.empty() || network.size() > maxSsidBytes || secret.size() > maxKeyBytes) {
        VEMO_ERR("addWifiReceiverAccessPoint() - network name or key does not fit");
    } else {
        sent = control_->addAccessPoint(network, static_cast<WifiEncryptionMethod>(method), secret);
    }
    OPENSSL_cleanse(secret.data(), secret.size());
    // Without a request sent no answer would come.
    if (!sent && notifier_)
        notifier_->output_accessPointAdded(false);
}

void WifiReceiverHandler::delWifiReceiverAccessPoint(QString ssid) {
    const std::string network = ssid.toStdString();
    bool sent = false;
    if (!control_) {
        // No device: answered at once.
    } else if (network.empty() || network.size() > maxSsidBytes) {
        VEMO_ERR("delWifiReceiverAccessPoint() - network name does not fit");
    } else {
        sent = control_->deleteAccessPoint(network);
    }
    if (!sent && notifier_)
        notifier_->output_accessPointDeleted(false);
}

void WifiReceiverHandler::notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod, std::string identifier) {
    inGuiThread([this, identifier] {
        serviceIdentifier_ = identifier;
        if (!discoveryStarted_) {
            discoveryStarted_ = true;
            startMdns();
        }
    });
}

void WifiReceiverHandler::notifyAddressSet(bool success) {
    inGuiThread([this, success] {
        stopMdns();
        if (notifier_)
            notifier_->output_addressSet(success);
    });
}

void WifiReceiverHandler::notifyNetworksList(std::vector<WifiApInfo> networks) {
    inGuiThread([this, networks] {
        QStringList ssids;
        QList<int> methods;
        for (const WifiApInfo &network : networks) {
            ssids.append(QString::fromStdString(network.name));
            methods.append(network.values[1]);
        }
        if (notifier_)
            notifier_->output_networksFound(ssids, methods);
    });
}

void WifiReceiverHandler::notifyConfiguration(WifiMode mode, std::string, WifiEncryptionMethod,
                                              std::vector<WifiApInfo> networks) {
    inGuiThread([this, mode, networks] { configurationReceived(mode, networks); });
}

void WifiReceiverHandler::configurationReceived(int mode, std::vector<WifiApInfo> networks) {
    const QString candidate =
        !networks.empty() && mode == 1 ? QString::fromStdString(networks.front().name) : QString();
    QStringList ssids;
    QList<int> methods;
    for (const WifiApInfo &network : networks) {
        ssids.append(QString::fromStdString(network.name));
        methods.append(network.values[1]);
    }
    if (candidate.isEmpty()) {
        if (notifier_)
            notifier_->output_configuredNetworksFound(receiverName_, ssids, methods);
        return;
    }
    receiverName_ = candidate;
    writeSettings(true);
}

void WifiReceiverHandler::notifyAccessPointAdded(bool success) {
    inGuiThread([this, success] {
        if (notifier_)
            notifier_->output_accessPointAdded(success);
    });
}

void WifiReceiverHandler::notifyAccessPointDeleted(bool success) {
    inGuiThread([this, success] {
        if (notifier_)
            notifier_->output_accessPointDeleted(success);
    });
}
