// Notifier of the software update (type 9): it keeps the update's state, its bookkeeping in
// the settings store, looks for an update when a week has passed, and asks for the quit that
// hands a downloaded package to the desktop (an action of code CLOSE_ZORBI carrying the
// package's URL). Its signals come in the GUI thread.
#pragma once

#include <QUrl>

#include "bridge/AbstractNotifier.h"

class Action;
class QSettings;

class NtfUpdate : public AbstractNotifier {
    Q_OBJECT
public:
    enum UpdateState {
        IDLE = 0,
        CHECKING = 1,
        UPDATE_AVAILABLE = 2,
        NO_UPDATE = 3,
        CHECK_FAILED = 4,
        DOWNLOAD_CANCELLED = 5,
        DOWNLOADING = 6,
        CANCELLING = 7,
        DOWNLOAD_FAILED = 8,
        READY_TO_INSTALL = 9,
    };

    explicit NtfUpdate(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfUpdate"); }
    NotifierType getType() override { return UPDATE; }

    virtual void checkForUpdatePeriodic() = 0;
    virtual void checkForUpdate() = 0;
    virtual void downloadAvailableUpdate() = 0;
    virtual void cancelDownload() = 0;
    virtual void launchInstaller() = 0;
    virtual UpdateState currentState() = 0;
    virtual void setState(UpdateState state) = 0;
    virtual void provideSettings(QSettings *settings) = 0;
    // The package handed on by the last launchInstaller, checked then; empty before. Only this
    // package may be handed to the desktop at quit.
    virtual QUrl getVerifiedPackage() = 0;

signals:
    void signal_stateChanged();
    void signal_downloadProgress(double downloaded, double total);
    void signal_handleAction(Action *action);
};
