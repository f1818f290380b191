/*
 * Maps an option to its editor row. createSettingsWidget() picks one of the create methods by the
 * engine option's type, and these share one template that constructs the editor under the parent
 * and then initialises it. The factory keeps no state, so the methods can be called in any order.
 */
#include "settings/SettingsWidgetFactory.h"

#include <QPushButton>

#include "bridge/UIOption.h"
#include "settings/SettingsCheckBoxWidget.h"
#include "settings/SettingsComboBoxWidget.h"
#include "settings/SettingsListWidget.h"
#include "settings/SettingsParentalControlWidget.h"
#include "settings/SettingsScanConfigurationWidget.h"
#include "widgets/ExtrWidgetFactory.h"

namespace {

// Initialising is a separate step after construction because initialize() is virtual and needs the
// complete editor. The parent, when given, owns the result.
template <class Editor> SettingsWidget *create(UIOption *option, QWidget *parent) {
    auto *editor = new Editor(parent);
    editor->initialize(option);
    return editor;
}

} // namespace

SettingsWidget *SettingsWidgetFactory::createSettingsWidget(UIOption *option, QWidget *parent) {
    // A missing option and an option without an engine option end the same way, with null, so the
    // caller must test the result before adding it to a page.
    Option *engineOption = option ? option->getOption() : nullptr;
    if (!engineOption)
        return nullptr;
    switch (engineOption->getType()) {
    case Option::OPTION_TYPE_LANGUAGE:
        return createListWidget(option, parent);
    case Option::OPTION_TYPE_BOOLEAN:
        return createCheckBoxWidget(option, parent);
    case Option::OPTION_TYPE_SCAN_CONFIGURATION:
        return createScanConfigurationWidget(option, parent);
    case Option::OPTION_TYPE_PARENTAL_CONTROL:
        return createParentalControlWidget(option, parent);
    // A new option type shows no row until it gets a case here.
    default:
        return nullptr;
    }
}

SettingsWidget *SettingsWidgetFactory::createListWidget(UIOption *option, QWidget *parent) {
    return create<SettingsListWidget>(option, parent);
}

SettingsWidget *SettingsWidgetFactory::createCheckBoxWidget(UIOption *option, QWidget *parent) {
    return create<SettingsCheckBoxWidget>(option, parent);
}

SettingsWidget *SettingsWidgetFactory::createScanConfigurationWidget(UIOption *option, QWidget *parent) {
    return create<SettingsScanConfigurationWidget>(option, parent);
}

SettingsWidget *SettingsWidgetFactory::createParentalControlWidget(UIOption *option, QWidget *parent) {
    return create<SettingsParentalControlWidget>(option, parent);
}

// The type switch above never chooses this editor; a caller that wants a combo box has to ask for
// it directly.
SettingsWidget *SettingsWidgetFactory::createComboBoxWidget(UIOption *option, QWidget *parent) {
    return create<SettingsComboBoxWidget>(option, parent);
}

// A null option, a missing value list and an empty one each give a button without text, not a null
// pointer.
QPushButton *SettingsWidgetFactory::createPushButton(Option *option) {
    QString text;
    if (option && option->getPossibleStringValuesList() && !option->getPossibleStringValuesList()->empty())
        text = QString::fromStdString(option->getPossibleStringValuesList()->front());
    return ExtrWidgetFactory::createPushButton(text, settingsProperties());
}

QWidget *SettingsWidgetFactory::createSliderWidget(Option *) { return new QWidget(); }
