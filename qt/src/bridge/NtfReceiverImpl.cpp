#include "bridge/NtfReceiverImpl.h"

#include "bridge/ReceiverHandler.h"

NtfReceiverImpl::NtfReceiverImpl(ReceiverHandler *handler, QObject *parent) : NtfReceiver(parent), handler_(handler) {
    if (handler) {
        connect(handler, &ReceiverHandler::signal_notifyReceiverSelected, this,
                &NtfReceiverImpl::slot_notifyReceiverSelected);
        connect(handler, &ReceiverHandler::signal_notifyReceiversList, this,
                &NtfReceiverImpl::slot_notifyReceiversList);
        connect(handler, &ReceiverHandler::signal_notifyReceiverDefaultsSet, this,
                &NtfReceiverImpl::slot_notityReceiverDefaultsSet);
    }
    getReceiversList();
}

bool NtfReceiverImpl::selectReceiver(QString entry) {
    if (!handler_)
        return false;
    requestedReceiver_ = entry;
    return handler_->selectReceiver(entry);
}

void NtfReceiverImpl::setAddress(QString, QString address, int port) {
    if (handler_)
        handler_->setWifiReceiverAddress(address, port);
}

void NtfReceiverImpl::getReceiversList() {
    if (handler_)
        handler_->listReceivers();
}

bool NtfReceiverImpl::resetReceivers() { return handler_ && handler_->resetReceivers(); }

void NtfReceiverImpl::slot_notifyReceiversList(QStringList receivers, QString selectedReceiver) {
    if (!selectedReceiver.isEmpty())
        receiverInUse_ = selectedReceiver;
    emit signal_receiversFound(receivers);
}

void NtfReceiverImpl::slot_notifyReceiverSelected(bool success) {
    if (success)
        receiverInUse_ = requestedReceiver_;
    emit signal_receiverSelected(success);
}

void NtfReceiverImpl::slot_notityReceiverDefaultsSet(bool success) { emit signal_receiverDefaultsSet(success); }
