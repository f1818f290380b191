// Fakes of the broadcast plug-in's notifiers (scan, statistics, settings, receiver), of the update
// notifier and of the notification card's controller, for the views that react to them. Each is a subclass of the
// real interface: a test sets what it answers, emits its signals through the real emitters and
// reads what it was asked. GUI thread, except where a test emits from a thread of its own.
#pragma once

#include <string>
#include <vector>

#include <QMap>
#include <QString>
#include <QStringList>

#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfReceiver.h"
#include "bridge/NtfScan.h"
#include "bridge/NtfSettings.h"
#include "bridge/NtfUpdate.h"
#include "cards/CtxNotificationCardControl.h"

namespace vemo_test {

class FakeNtfScan : public NtfScan {
public:
    QMap<QString, QString> getCountriesAndFlags() override { return countries; }
    void setSelectedCountry(std::string country) override { selectedCountries.push_back(std::move(country)); }

    QMap<QString, QString> countries;
    std::vector<std::string> selectedCountries;
};

// The state is the real notifier's: outputPluginStatusChange stores and emits it.
class FakeNtfBroadcastStatistics : public NtfBroadcastStatistics {};

class FakeNtfSettings : public NtfSettings {
public:
    void setOptionGroupHandler(UIOptionGroupHandler *handler) override { this->handler = handler; }
    UIOptionGroupHandler *getOptionGroupHandler() override { return handler; }
    void saveSettings() override { ++saves; }

    UIOptionGroupHandler *handler = nullptr;
    int saves = 0;
};

class FakeNtfReceiver : public NtfReceiver {
public:
    bool selectReceiver(QString entry) override {
        selected.append(entry);
        return false;
    }
    QString getReceiverName() override { return selected.value(selected.size() - 1); }

    QStringList selected;
};

// Records each operation asked of it by name ("check", "download", "cancel", "install",
// "periodic"); a state set is kept and reported through the real signal.
class RecordingNtfUpdate : public NtfUpdate {
public:
    void checkForUpdatePeriodic() override { calls << QStringLiteral("periodic"); }
    void checkForUpdate() override { calls << QStringLiteral("check"); }
    void downloadAvailableUpdate() override { calls << QStringLiteral("download"); }
    void cancelDownload() override { calls << QStringLiteral("cancel"); }
    void launchInstaller() override { calls << QStringLiteral("install"); }
    UpdateState currentState() override { return state; }
    void setState(UpdateState s) override {
        state = s;
        emit signal_stateChanged();
    }
    void provideSettings(QSettings *) override {}
    QUrl getVerifiedPackage() override { return {}; }

    UpdateState state = IDLE;
    QStringList calls;
};

// One card as the controller was asked to show it.
struct NotifyCall {
    bool update = false;
    QString header, subheader, message;
    int timeout = 0;
    bool showCancel = false, showOk = false, showIcon = false;
    QString cancelText, okText;
};

// Records every notify and notifyUpdate, then shows the card as the real one does.
class RecordingNotificationCard : public CtxNotificationCardControl {
public:
    void notify(QString header, QString subheader, QString message, int timeout, bool showCancel, bool showOk,
                bool showIcon, QString cancelText, QString okText) override {
        calls.push_back({false, header, subheader, message, timeout, showCancel, showOk, showIcon, cancelText, okText});
        CtxNotificationCardControl::notify(header, subheader, message, timeout, showCancel, showOk, showIcon,
                                           cancelText, okText);
    }
    void notifyUpdate(QString header, QString subheader, QString message, int timeout, bool showCancel, bool showOk,
                      bool showIcon, QString cancelText, QString okText) override {
        calls.push_back({true, header, subheader, message, timeout, showCancel, showOk, showIcon, cancelText, okText});
        CtxNotificationCardControl::notifyUpdate(header, subheader, message, timeout, showCancel, showOk, showIcon,
                                                 cancelText, okText);
    }
    void hideCard() override {
        ++hides;
        CtxNotificationCardControl::hideCard();
    }

    std::vector<NotifyCall> calls;
    int hides = 0;
};

} // namespace vemo_test
