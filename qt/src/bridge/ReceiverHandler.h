// The listener of a device's receiver control: lists the device's receivers as entry texts
// ("<name>, type = <standard>") and selects one by its entry text. The engine calls the
// listener on its event thread; the handler only builds the texts there and emits.
#pragma once

#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "morvane/Device.h"

class ReceiverHandler : public QObject, public ReceiverControlListener {
    Q_OBJECT
public:
    explicit ReceiverHandler(QObject *parent = nullptr) : QObject(parent) {}

    // The control stays the device's; set before the first request.
    void setReceiverControl(ReceiverControl *control) { control_ = control; }
    void quit() {}

    // Each false without a control or when the device refused; the answer comes as a signal.
    bool listReceivers();
    bool resetReceivers();
    // False, sending nothing, for an entry without a standard or with a name the device's
    // field cannot hold.
    bool selectReceiver(QString entry);
    void setWifiReceiverAddress(QString address, int port);

    // The entry text of a receiver.
    static QString entryText(const ReceiverInfo &receiver);

    void notifyReceiversList(std::vector<ReceiverInfo> receivers) override;
    void notifyReceiverSelected(bool success) override;
    void notifyReceiverDefaultsSet(bool success) override;

signals:
    // `selected`: the entry of the first receiver flagged in use; empty when none is.
    void signal_notifyReceiversList(QStringList receivers, QString selected);
    void signal_notifyReceiverSelected(bool success);
    void signal_notifyReceiverDefaultsSet(bool success);

private:
    ReceiverControl *control_ = nullptr;
};
