#include "settings/SettingsListWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "bridge/UIOption.h"

SettingsListWidget::SettingsListWidget(QWidget *parent)
    : SettingsBasicWidget(parent), _container(new QWidget(this)), _choices(this, tr("settings.info.selected")) {}

void SettingsListWidget::initialize(UIOption *option) {
    if (!option)
        return;
    setOption(option);
    if (option->getOption() && option->getOption()->getType() == Option::OPTION_TYPE_LANGUAGE)
        fillLanguageOption(option);
    else
        fillOption(option);
    _layout = new QGridLayout();
    _layout->addWidget(_choices.list(), 0, 1, Qt::AlignTop | Qt::AlignHCenter);
    _layout->addWidget(_choices.infoLabel(), 1, 0, Qt::AlignRight | Qt::AlignHCenter);
    _layout->addWidget(_choices.selectedLabel(), 1, 1, Qt::AlignCenter);
    _container->setLayout(_layout);
    _layout->invalidate();
    _layout->activate();
    initializeBaseLayout(_container);
    connect(_choices.list(), &QListWidget::currentRowChanged, this, &SettingsListWidget::slot_currentRowChanged);
    update();
}

void SettingsListWidget::fillLanguageOption(UIOption *option) {
    _choices.fillLanguages(option, tr("settings.language.visual.hearing.impaired"));
}

void SettingsListWidget::fillOption(UIOption *option) { _choices.fillPlain(option); }

void SettingsListWidget::applyValue() { _choices.apply(getOption()); }

void SettingsListWidget::restore() {
    if (getOption())
        _choices.restore(getOption());
    relayout(_layout);
}

void SettingsListWidget::handleAction(Action *action) { _choices.handleAction(action); }

void SettingsListWidget::slot_currentRowChanged(int) {
    _choices.currentRowChanged();
    relayout(_layout);
}
