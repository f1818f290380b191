#include "settings/SettingsCheckBoxWidget.h"

#include <QCheckBox>

#include "bridge/UIOption.h"
#include "widgets/ExtrWidgetFactory.h"

SettingsCheckBoxWidget::SettingsCheckBoxWidget(QWidget *parent)
    : SettingsBasicWidget(parent), _checkBox(ExtrWidgetFactory::createCheckBox(settingsProperties())) {}

SettingsCheckBoxWidget::~SettingsCheckBoxWidget() { delete _checkBox; }

void SettingsCheckBoxWidget::initialize(UIOption *option) {
    if (!option)
        return;
    setOption(option);
    initializeBaseLayout(_checkBox);
}

void SettingsCheckBoxWidget::restore() {
    if (UIOption *option = getOption()) {
        bool value = false;
        option->getValue(&value);
        _checkBox->setChecked(value);
    }
    update();
}

void SettingsCheckBoxWidget::applyValue() {
    if (UIOption *option = getOption())
        option->setValue(_checkBox->isChecked());
}
