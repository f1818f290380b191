/*
 * Lets the user pick one entry of an option and ask for a channel search with it. The list, its
 * captions and the reading and writing of the option are left to _choices; the code here places
 * them beside the button and times the request. A press stores the highlighted entry and starts a
 * one-shot timer; the timeout stores it again, tells the notifier and emits the signal.
 * initialize() has to bind the option first, since storing works on the bound option.
 */
#include "settings/SettingsScanConfigurationWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "Utils/UiClock.h"
#include "bridge/NtfScan.h"
#include "bridge/UIOption.h"
#include "widgets/ExtrWidgetFactory.h"

namespace {

// From the first press to the request, so that presses in a row ask once.
constexpr int kScanStartDelayMs = 500;

} // namespace

SettingsScanConfigurationWidget::SettingsScanConfigurationWidget(QWidget *parent)
    : SettingsBasicWidget(parent),
      _container(new QWidget(this)),
      _scanButton(ExtrWidgetFactory::createToolButton(QString(), QStringLiteral("icons/icons.svg"), QSize(), QSize())),
      _choices(this, tr("settings.info.selected")),
      _scanStartTimer(new UiTimer(this)),
      _layout(new QGridLayout()) {
    setFocusPolicy(Qt::NoFocus);
    _scanButton->setText(tr("button.channelsearch"));
    _scanStartTimer->setSingleShot(true);
    connect(_scanStartTimer, &UiTimer::timeout, this, &SettingsScanConfigurationWidget::slot_scanStartTimerTimeout);
    connect(_choices.list(), &QListWidget::currentRowChanged, this,
            &SettingsScanConfigurationWidget::slot_currentRowChanged);
    connect(_scanButton, &QToolButton::pressed, this, &SettingsScanConfigurationWidget::slot_buttonPressed);

    _layout->addWidget(_choices.list(), 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    _layout->addWidget(_scanButton, 0, 1, Qt::AlignBottom | Qt::AlignHCenter);
    auto *captions = new QGridLayout();
    captions->addWidget(_choices.infoLabel(), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    captions->addWidget(_choices.selectedLabel(), 0, 1, Qt::AlignCenter);
    _layout->addLayout(captions, 1, 0, Qt::AlignLeft);
    _container->setLayout(_layout);
    _layout->invalidate();
    _layout->activate();
}

void SettingsScanConfigurationWidget::initialize(UIOption *option) {
    if (!option)
        return;
    setOption(option);
    // A language option gets the list's language filling; an option of another type, or one whose
    // getOption() is null, is filled as a plain one.
    if (option->getOption() && option->getOption()->getType() == Option::OPTION_TYPE_LANGUAGE)
        fillLanguageOption(option);
    else
        fillOption(option);
    initializeBaseLayout(_container);
}

void SettingsScanConfigurationWidget::fillOption(UIOption *option) { _choices.fillPlain(option); }

void SettingsScanConfigurationWidget::fillLanguageOption(UIOption *option) {
    _choices.fillLanguages(option, QString());
}

void SettingsScanConfigurationWidget::applyValue() {
    _choices.apply(getOption());
    update();
}

void SettingsScanConfigurationWidget::restore() {
    if (getOption()) {
        _choices.restore(getOption());
        _layout->invalidate();
        _layout->activate();
    }
    updateGeometry();
}

void SettingsScanConfigurationWidget::handleAction(Action *action) { _choices.handleAction(action); }

void SettingsScanConfigurationWidget::slot_currentRowChanged(int) {
    _choices.currentRowChanged();
    relayout(_layout);
}

void SettingsScanConfigurationWidget::slot_buttonPressed() {
    applyValue();
    // A running timer is not restarted: presses at 0, 200 and 400 ms lead to one request at 500
    // ms, while a press at 600 ms starts a new wait.
    if (!_scanStartTimer->isActive())
        _scanStartTimer->start(kScanStartDelayMs);
    updateGeometry();
}

void SettingsScanConfigurationWidget::slot_scanStartTimerTimeout() {
    // The highlighted row can change during the delay, so it is stored once more; the notifier
    // then gets the option's current value before the signal asks for the search.
    applyValue();
    if (_scanNotifier && getOption())
        _scanNotifier->setSelectedCountry(getOption()->getValue().toStdString());
    emit signal_scanButtonPressed(true);
}
