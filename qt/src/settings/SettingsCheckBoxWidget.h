// The editor of a boolean option: one themed check box. An integer value other than 1 shows
// unchecked.
#pragma once

#include "settings/SettingsWidget.h"

class QCheckBox;

class SettingsCheckBoxWidget : public SettingsBasicWidget {
    Q_OBJECT
public:
    explicit SettingsCheckBoxWidget(QWidget *parent = nullptr);
    ~SettingsCheckBoxWidget() override;

    void initialize(UIOption *option) override;
    void applyValue() override;
    void restore() override;

    QCheckBox *checkBox() const { return _checkBox; }

private:
    QCheckBox *_checkBox;
};
