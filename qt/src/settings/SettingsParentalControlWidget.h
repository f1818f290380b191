// The editor of the engine's parental-control group: a PIN field, a check box that switches
// parental control on or off and a slider with the age limit. The check box and the slider stay
// locked until the field holds the PIN kept in the settings store; leaving the screen (restore)
// empties the field and locks them again. The PIN is neither shown nor logged, and an option is
// written only when the user changed it while unlocked.
#pragma once

#include "settings/SettingsWidget.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class UIOptionGroup;

class SettingsParentalControlWidget : public SettingsBasicWidget {
    Q_OBJECT
public:
    // The settings-store key of the PIN and the PIN until the user's store holds another.
    static const QString PIN_KEY;
    static const QString DEFAULT_PIN;

    explicit SettingsParentalControlWidget(QWidget *parent = nullptr);
    ~SettingsParentalControlWidget() override;

    // Builds the rows for an option group and locks the controls; other options only bind.
    void initialize(UIOption *option) override;
    void applyValue() override;
    void restore() override;
    // Back, enter, left and right stay in the PIN field; left and right move the slider.
    void handleAction(Action *action) override;

    bool isUnlocked() const { return _unlocked; }
    QLineEdit *pinEdit() const { return _pinEdit; }
    QCheckBox *enabledCheckBox() const { return _enabledCheckBox; }
    QSlider *ageSlider() const { return _ageSlider; }
    QLabel *ageValueLabel() const { return _ageValueLabel; }

private slots:
    void slot_valueChanged(int value);
    void slot_checkBoxChanged(int state);
    void slot_pinChanged(const QString &text);

private:
    UIOptionGroup *group() const;
    void setLocked(bool locked);

    QWidget *_container;
    QGridLayout *_layout = nullptr;
    QCheckBox *_enabledCheckBox;
    QSlider *_ageSlider;
    QLabel *_enabledLabel = nullptr;
    QLabel *_ageLabel = nullptr;
    QLabel *_ageValueLabel = nullptr;
    QLabel *_pinLabel = nullptr;
    QLineEdit *_pinEdit;
    bool _unlocked = false;
    // Set while restore() fills the controls, so that only the user's changes count.
    bool _restoring = false;
    bool _enabledChanged = false;
    bool _ageChanged = false;
};
