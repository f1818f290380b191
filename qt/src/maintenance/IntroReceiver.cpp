#include "maintenance/IntroReceiver.h"

#include <QSettings>

namespace {
const QString kName = QStringLiteral("receiver/name");
const QString kAddress = QStringLiteral("receiver/address");
const QString kPort = QStringLiteral("receiver/port");
} // namespace

QString IntroReceiver::_receiverName;
QString IntroReceiver::_receiverAddress;
int IntroReceiver::_receiverPort = 0;
QSettings *IntroReceiver::_settings = nullptr;

void IntroReceiver::setSettings(QSettings *settings) {
    _settings = settings;
    if (!settings)
        return;
    _receiverName = settings->value(kName).toString();
    _receiverAddress = settings->value(kAddress).toString();
    // A text store keeps the number as text.
    _receiverPort = settings->value(kPort).toString().toInt();
}

void IntroReceiver::getReceiverData(QString &name, QString &address, int &port) {
    name = _receiverName;
    address = _receiverAddress;
    port = _receiverPort;
}

void IntroReceiver::setReceiverData(QString name, QString address, int port) {
    _receiverName = std::move(name);
    _receiverAddress = std::move(address);
    _receiverPort = port;
    if (!_settings)
        return;
    _settings->setValue(kName, _receiverName);
    _settings->setValue(kAddress, _receiverAddress);
    _settings->setValue(kPort, _receiverPort);
}
