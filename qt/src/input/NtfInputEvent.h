// Notifier of the input plug-ins (type 16): each event that an input plug-in reports and its
// event file binds comes out as a new action, on the GUI thread; the receiver owns the action.
#pragma once

#include "bridge/AbstractNotifier.h"

class Action;

class NtfInputEvent : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfInputEvent(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfInputEvent"); }
    NotifierType getType() override { return INPUT_EVENT; }

signals:
    void signal_handleAction(Action *a);
};
