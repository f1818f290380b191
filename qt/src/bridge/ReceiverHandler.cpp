#define VEMO_LOG_SOURCE "src/ReceiverHandler"
#include "bridge/ReceiverHandler.h"

#include <array>
#include <string>
#include <utility>

#include "Utils/ErrorLog.h"

namespace {

const QString separator = QStringLiteral(", type = ");

const std::array<std::pair<ReceiverType, const char *>, 5> standards{{
    {RECEIVER_TYPE_DVBT, "DVB-T"},
    {RECEIVER_TYPE_DVBC, "DVB-C"},
    {RECEIVER_TYPE_DVBS, "DVB-S"},
    {RECEIVER_TYPE_ATSC, "ATSC"},
    {RECEIVER_TYPE_ISDBT, "ISDB-T/SBTVD"},
}};

// The device's name field holds 256 bytes with the terminating zero.
constexpr size_t maxNameBytes = 255;

} // namespace

QString ReceiverHandler::entryText(const ReceiverInfo &receiver) {
    const char *standard = "Unknown";
    for (const auto &[type, name] : standards) {
        if (type == receiver.type)
            standard = name;
    }
    return QString::fromStdString(receiver.name) + separator + QLatin1String(standard);
}

bool ReceiverHandler::listReceivers() { return control_ && control_->listReceivers(); }

bool ReceiverHandler::resetReceivers() { return control_ && control_->resetReceiversToDefaults(); }

bool ReceiverHandler::selectReceiver(QString entry) {
    if (!control_)
        return false;
    // The standard follows the last separator: a name may hold the separator itself.
    const qsizetype at = entry.lastIndexOf(separator);
    if (at < 0) {
        VEMO_ERR("selectReceiver() - entry without a receiver standard");
        return false;
    }
    const std::string name = entry.left(at).toStdString();
    if (name.size() > maxNameBytes) {
        VEMO_ERR("selectReceiver() - receiver name too long");
        return false;
    }
    const QString standard = entry.mid(at + separator.size());
    ReceiverType type = RECEIVER_TYPE_NONE;
    for (const auto &[candidate, text] : standards) {
        if (standard == QLatin1String(text))
            type = candidate;
    }
    return control_->selectReceiver(type, name, 0);
}

void ReceiverHandler::setWifiReceiverAddress(QString address, int port) {
    if (control_)
        control_->setAddress(address.toStdString(), port);
}

void ReceiverHandler::notifyReceiversList(std::vector<ReceiverInfo> receivers) {
    QStringList entries;
    QString selected;
    for (const ReceiverInfo &receiver : receivers) {
        const QString entry = entryText(receiver);
        if (receiver.selected && selected.isEmpty())
            selected = entry;
        entries.append(entry);
    }
    emit signal_notifyReceiversList(entries, selected);
}

void ReceiverHandler::notifyReceiverSelected(bool success) { emit signal_notifyReceiverSelected(success); }

void ReceiverHandler::notifyReceiverDefaultsSet(bool success) { emit signal_notifyReceiverDefaultsSet(success); }
