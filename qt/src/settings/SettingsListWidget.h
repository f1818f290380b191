// The editor of language options: the languages by name in a list, the chosen one named below
// it. Rows stand for the option's codes (ISO 639-2 codes, or locale names for the interface
// language).
#pragma once

#include "settings/SettingsChoiceList.h"
#include "settings/SettingsWidget.h"

class QGridLayout;

class SettingsListWidget : public SettingsBasicWidget {
    Q_OBJECT
public:
    explicit SettingsListWidget(QWidget *parent = nullptr);

    // A null option changes nothing.
    void initialize(UIOption *option) override;
    void applyValue() override;
    void restore() override;
    void handleAction(Action *action) override;
    void fillLanguageOption(UIOption *option);
    // Values as they are, for an option of another type.
    void fillOption(UIOption *option);

    QListWidget *listWidget() const { return _choices.list(); }
    QLabel *selectedLabel() const { return _choices.selectedLabel(); }

private slots:
    void slot_currentRowChanged(int row);

private:
    QWidget *_container;
    SettingsChoiceList _choices;
    QGridLayout *_layout = nullptr;
};
