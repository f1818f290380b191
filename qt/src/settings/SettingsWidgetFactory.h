// Chooses the editor row of an option by the type of its engine option: languages a list,
// booleans a check box, the scan configuration its list with the search button, parental
// control its PIN-locked editor; every other type gets none.
#pragma once

#include <QObject>

class Option;
class QPushButton;
class QWidget;
class SettingsWidget;
class UIOption;

class SettingsWidgetFactory : public QObject {
    Q_OBJECT
public:
    // The editor, initialised, as a child of `parent`; null for a type without one.
    static SettingsWidget *createSettingsWidget(UIOption *option, QWidget *parent);
    static SettingsWidget *createListWidget(UIOption *option, QWidget *parent);
    static SettingsWidget *createCheckBoxWidget(UIOption *option, QWidget *parent);
    static SettingsWidget *createScanConfigurationWidget(UIOption *option, QWidget *parent);
    static SettingsWidget *createParentalControlWidget(UIOption *option, QWidget *parent);
    static SettingsWidget *createComboBoxWidget(UIOption *option, QWidget *parent);
    // A themed button named by the option's first possible text value.
    static QPushButton *createPushButton(Option *option);
    static QWidget *createSliderWidget(Option *option);
};
