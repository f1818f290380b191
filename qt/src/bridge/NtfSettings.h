// Notifier of the settings (type 6): the handler of the option groups the settings screen
// shows, the program's version text, and the request to store the options. GUI thread.
#pragma once

#include <QString>

#include "bridge/AbstractNotifier.h"

class UIOptionGroupHandler;

class NtfSettings : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfSettings(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfSettings"); }
    NotifierType getType() override { return SETTINGS; }

    virtual void setOptionGroupHandler(UIOptionGroupHandler *handler) = 0;
    // Null until the options are loaded.
    virtual UIOptionGroupHandler *getOptionGroupHandler() = 0;
    virtual void saveSettings() = 0;

    void setVersionString(QString version) { version_ = std::move(version); }
    // Empty until the options are loaded.
    QString getVersionString() const { return version_; }

signals:
    void signal_saveSettings();

private:
    QString version_;
};
