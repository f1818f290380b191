#include "bridge/NtfWifiReceiverImpl.h"

#include "bridge/WifiReceiverHandler.h"

NtfWifiReceiverImpl::NtfWifiReceiverImpl(WifiReceiverHandler *handler, QObject *parent)
    : NtfReceiver(parent),
      handler_(handler) {}

void NtfWifiReceiverImpl::getServiceDiscoveryInfo() {
    if (handler_)
        handler_->getServiceDiscoveryInfo();
}

bool NtfWifiReceiverImpl::isWifiManagedModeSupported() { return handler_ && handler_->isWifiManagedModeSupported(); }

bool NtfWifiReceiverImpl::isWifiUSBModeSupported() { return handler_ && handler_->isWifiUSBModeSupported(); }

bool NtfWifiReceiverImpl::getConfiguration() { return handler_ && handler_->getWifiReceiverConfiguration(); }

QString NtfWifiReceiverImpl::getReceiverName() { return handler_ ? handler_->getReceiverName() : QString(); }

bool NtfWifiReceiverImpl::findNetworks() { return handler_ && handler_->wifiReceiverListNetworks(); }

bool NtfWifiReceiverImpl::selectReceiver(QString name) { return handler_ && handler_->selectReceiver(name); }

void NtfWifiReceiverImpl::addAccessPoint(QString ssid, int encryptionMethod, QString key) {
    if (handler_)
        handler_->addWifiReceiverAccessPoint(ssid, encryptionMethod, key);
}

void NtfWifiReceiverImpl::delAccessPoint(QString ssid) {
    if (handler_)
        handler_->delWifiReceiverAccessPoint(ssid);
}

void NtfWifiReceiverImpl::setAddress(QString name, QString address, int port) {
    if (handler_)
        handler_->setAddress(name, address, port);
}

void NtfWifiReceiverImpl::idleTimeout(int seconds) {
    if (handler_)
        handler_->setWifiReceiverIdleTimeout(seconds);
}

void NtfWifiReceiverImpl::usbMode(bool enabled) {
    if (handler_)
        handler_->setWifiReceiverUsbMode(enabled);
}

void NtfWifiReceiverImpl::startMdns() {
    if (handler_)
        handler_->startMdns();
}

void NtfWifiReceiverImpl::stopMdns() {
    if (handler_)
        handler_->stopMdns();
}
