// The settings notifier of the engine bridge, which stores the options when asked to.
#pragma once

#include "bridge/NtfSettings.h"

class NtfSettingsImpl : public NtfSettings {
    Q_OBJECT
public:
    using NtfSettings::NtfSettings;

    void setOptionGroupHandler(UIOptionGroupHandler *handler) override { handler_ = handler; }
    UIOptionGroupHandler *getOptionGroupHandler() override { return handler_; }
    // Every call asks once, also when nothing changed.
    void saveSettings() override { emit signal_saveSettings(); }

private:
    UIOptionGroupHandler *handler_ = nullptr;
};
