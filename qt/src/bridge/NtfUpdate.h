// Notifier of the software update (type 9): it keeps its bookkeeping in the settings store,
// looks for an update when its interval has passed, and asks for the quit that hands a
// downloaded package to the desktop (an action of code CLOSE_ZORBI carrying the package's
// URL).
#pragma once

#include <QUrl>

#include "bridge/AbstractNotifier.h"

class Action;
class QSettings;

class NtfUpdate : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfUpdate(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfUpdate"); }
    NotifierType getType() override { return UPDATE; }

    virtual void provideSettings(QSettings *settings) = 0;
    virtual void checkForUpdatePeriodic() = 0;
    // The downloaded package whose checksum matched the signed update description; empty when
    // there is none. Only this package may be handed on at quit.
    virtual QUrl getVerifiedPackage() = 0;

signals:
    void signal_handleAction(Action *action);
};
