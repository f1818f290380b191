// The editor of the scan configuration (the broadcast plug-in's location option): the
// countries in a list, the highlighted one named below it, and a channel-search button that
// stores the highlighted country and, half a second after the first press, asks for a search.
// The search itself carries no country: the plug-in scans with the one the option names.
#pragma once

#include "settings/SettingsChoiceList.h"
#include "settings/SettingsWidget.h"

class NtfScan;
class QGridLayout;
class QToolButton;
class UiTimer;

class SettingsScanConfigurationWidget : public SettingsBasicWidget {
    Q_OBJECT
public:
    explicit SettingsScanConfigurationWidget(QWidget *parent = nullptr);

    // Null: the search is asked for without telling the notifier.
    void setScanNotifier(NtfScan *notifier) { _scanNotifier = notifier; }
    void initialize(UIOption *option) override;
    void applyValue() override;
    void restore() override;
    void handleAction(Action *action) override;
    void fillOption(UIOption *option);
    void fillLanguageOption(UIOption *option);

    QListWidget *listWidget() const { return _choices.list(); }
    QLabel *selectedLabel() const { return _choices.selectedLabel(); }
    QToolButton *scanButton() const { return _scanButton; }

signals:
    void signal_scanButtonPressed(bool pressed);

private slots:
    void slot_buttonPressed();
    void slot_scanStartTimerTimeout();
    void slot_currentRowChanged(int row);

private:
    QWidget *_container;
    QToolButton *_scanButton;
    SettingsChoiceList _choices;
    UiTimer *_scanStartTimer;
    QGridLayout *_layout;
    NtfScan *_scanNotifier = nullptr;
};
