#include "settings/SettingsComboBoxWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include "bridge/UIOption.h"
#include "settings/SettingsChoiceList.h"
#include "widgets/ExtrWidgetFactory.h"

SettingsComboBoxWidget::SettingsComboBoxWidget(QWidget *parent)
    : SettingsBasicWidget(parent), _comboBox(ExtrWidgetFactory::createComboBox(settingsProperties())) {}

SettingsComboBoxWidget::~SettingsComboBoxWidget() { delete _comboBox; }

void SettingsComboBoxWidget::initialize(UIOption *option) {
    if (!option)
        return;
    setOption(option);
    _comboBox->setMinimumContentsLength(20);
    _comboBox->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (option->getOption() && option->getOption()->getType() == Option::OPTION_TYPE_LANGUAGE)
        fillLanguageOption(option);
    else
        fillOption(option);
    initializeBaseLayout(_comboBox);
}

void SettingsComboBoxWidget::fillLanguageOption(UIOption *option) {
    for (const QString &code : option->getPossibleStringValues())
        _comboBox->addItem(SettingsChoiceList::languageName(code), code);
    restore();
}

void SettingsComboBoxWidget::fillOption(UIOption *option) {
    for (const QString &value : option->getPossibleStringValues())
        _comboBox->addItem(value, value);
    restore();
}

void SettingsComboBoxWidget::restore() {
    if (UIOption *option = getOption()) {
        const int index = _comboBox->findData(option->getValue(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            _comboBox->setCurrentIndex(index);
    }
}

void SettingsComboBoxWidget::applyValue() {
    UIOption *option = getOption();
    if (option && _comboBox->currentIndex() >= 0)
        option->setValue(_comboBox->currentData(Qt::UserRole).toString());
}
