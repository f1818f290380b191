// An editor that offers an option's values in a drop-down box, languages by name. Entries carry
// their value under Qt::UserRole and are found by it exactly.
#pragma once

#include "settings/SettingsWidget.h"

class QComboBox;

class SettingsComboBoxWidget : public SettingsBasicWidget {
public:
    explicit SettingsComboBoxWidget(QWidget *parent = nullptr);
    ~SettingsComboBoxWidget() override;

    void initialize(UIOption *option) override;
    void applyValue() override;
    // Selects the entry of the stored value; without one the selection stays.
    void restore() override;
    void fillLanguageOption(UIOption *option);
    void fillOption(UIOption *option);

    QComboBox *comboBox() const { return _comboBox; }

private:
    QComboBox *_comboBox;
};
