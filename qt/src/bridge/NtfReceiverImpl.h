// The receiver notifier over a device's receiver list: it keeps the entry of the receiver in
// use, passes requests to the handler and answers in the GUI thread. It asks for a first list
// when made.
#pragma once

#include <QPointer>

#include "bridge/NtfReceiver.h"

class ReceiverHandler;

class NtfReceiverImpl : public NtfReceiver {
    Q_OBJECT
public:
    explicit NtfReceiverImpl(ReceiverHandler *handler, QObject *parent = nullptr);

    QString getReceiverName() override { return receiverInUse_; }
    bool selectReceiver(QString entry) override;
    void setAddress(QString name, QString address, int port) override;
    void getReceiversList() override;
    bool resetReceivers() override;

private slots:
    void slot_notifyReceiversList(QStringList receivers, QString selectedReceiver);
    void slot_notifyReceiverSelected(bool success);
    void slot_notityReceiverDefaultsSet(bool success);

private:
    QPointer<ReceiverHandler> handler_;
    QString receiverInUse_;
    QString requestedReceiver_;
};
