#include "settings/SettingsParentalControlWidget.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSlider>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SettingsStore.h"
#include "bridge/UIOptionGroup.h"
#include "widgets/Action.h"
#include "widgets/ExtrWidgetFactory.h"

namespace {

const std::string kEnabledId = "contentengine.option.parentalcontrol.enabled.id";
const std::string kAgeId = "contentengine.option.parentalcontrol.age.id";

// Compares without stopping at the first difference.
bool samePin(const QString &typed, const QString &pin) {
    if (typed.size() != pin.size() || pin.isEmpty())
        return false;
    int difference = 0;
    for (qsizetype i = 0; i < pin.size(); ++i)
        difference |= typed[i].unicode() ^ pin[i].unicode();
    return difference == 0;
}

} // namespace

const QString SettingsParentalControlWidget::PIN_KEY = QStringLiteral("parentalcontrol/pin");
const QString SettingsParentalControlWidget::DEFAULT_PIN = QStringLiteral("7358");

SettingsParentalControlWidget::SettingsParentalControlWidget(QWidget *parent)
    : SettingsBasicWidget(parent),
      _container(new QWidget(this)),
      _enabledCheckBox(ExtrWidgetFactory::createCheckBox(settingsProperties())),
      _ageSlider(new QSlider(_container)),
      _pinEdit(new QLineEdit(_container)) {
    _container->setObjectName(QStringLiteral("SettingsParentalControlWidget-Container"));
    setFocusPolicy(Qt::NoFocus);
    _pinEdit->setObjectName(QStringLiteral("SettingsParentalControlWidget-PinCodeEdit"));
    _pinEdit->setDragEnabled(false);
    _pinEdit->setAcceptDrops(false);
    _pinEdit->setContextMenuPolicy(Qt::PreventContextMenu);
    // The PIN is never shown, also not while it is typed.
    _pinEdit->setEchoMode(QLineEdit::Password);
    _enabledCheckBox->setParent(_container);
    _ageSlider->setObjectName(QStringLiteral("SettingsParentalControlWidget-SliderWidget"));
    connect(_ageSlider, &QSlider::valueChanged, this, &SettingsParentalControlWidget::slot_valueChanged);
    connect(_pinEdit, &QLineEdit::textChanged, this, &SettingsParentalControlWidget::slot_pinChanged);
}

SettingsParentalControlWidget::~SettingsParentalControlWidget() { disconnect(_pinEdit, nullptr, this, nullptr); }

UIOptionGroup *SettingsParentalControlWidget::group() const { return qobject_cast<UIOptionGroup *>(getOption()); }

void SettingsParentalControlWidget::initialize(UIOption *option) {
    setOption(option);
    if (!group())
        return;
    _layout = new QGridLayout();
    const QFont font = ScreenGeometryUtils::getFont(settingsString("label-font", "Arial,15,0,0"), true);
    const QColor colour = settingsColour("label-color", "FFFFFF");
    _pinEdit->setMaxLength(4);
    connect(_enabledCheckBox, &QCheckBox::stateChanged, this, &SettingsParentalControlWidget::slot_checkBoxChanged);

    _ageLabel = ExtrWidgetFactory::createTextLabel(tr("settings.parentalcontrolwidget.age.text"), font, colour);
    _ageLabel->setObjectName(QStringLiteral("SettingsParentalControlWidget-AgeLabel"));
    _enabledLabel =
        ExtrWidgetFactory::createTextLabel(tr("settings.parentalcontrolwidget.enabled.text"), font, colour);
    _enabledLabel->setObjectName(QStringLiteral("SettingsParentalControlWidget-EnabledLabel"));
    _ageValueLabel = ExtrWidgetFactory::createTextLabel(QString(), font, colour);
    _ageValueLabel->setObjectName(QStringLiteral("SettingsParentalControlWidget-ValueLabel"));
    _pinLabel =
        ExtrWidgetFactory::createTextLabel(tr("settings.parentalcontrolwidget.enter.pincode.text"), font, colour);

    _ageSlider->setOrientation(Qt::Horizontal);
    _ageSlider->setTracking(true);
    _ageSlider->setTickPosition(QSlider::TicksBelow);
    _pinEdit->clear();
    // Digits by a validator, not an input mask: the password echo would show a mask's four blanks
    // as bullets, so that an empty field looked filled.
    _pinEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), _pinEdit));
    _ageValueLabel->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("000")));
    _ageSlider->setMinimumSize(200, 50);

    _layout->addWidget(_pinLabel, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_pinEdit, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_enabledLabel, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_enabledCheckBox, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_ageLabel, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_ageSlider, 2, 1, Qt::AlignRight | Qt::AlignTop);
    _layout->addWidget(_ageValueLabel, 2, 2, Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
    _container->setLayout(_layout);
    _layout->invalidate();
    _layout->activate();
    initializeBaseLayout(_container);
    update();
}

void SettingsParentalControlWidget::restore() {
    if (UIOptionGroup *options = group()) {
        _restoring = true;
        for (UIOption *member : options->getOptions()) {
            Option *option = member->getOption();
            if (!option)
                continue;
            if (option->getId() == kEnabledId) {
                bool enabled = false;
                option->getValue(&enabled);
                _enabledCheckBox->setChecked(enabled);
            } else if (option->getId() == kAgeId) {
                const std::vector<int> *limits = option->getPossibleIntValuesList();
                if (limits && limits->size() > 2) {
                    _ageSlider->setMinimum((*limits)[0]);
                    _ageSlider->setTickInterval(2 * (*limits)[1]);
                    _ageSlider->setSingleStep((*limits)[1]);
                    _ageSlider->setMaximum((*limits)[2]);
                }
                int age = 0;
                option->getValue(&age);
                _ageValueLabel->setText(QString::number(age));
                _ageSlider->setValue(age);
            }
        }
        _restoring = false;
        setTabOrder(_pinEdit, _enabledCheckBox);
        setTabOrder(_enabledCheckBox, _ageSlider);
    }
    _enabledChanged = false;
    _ageChanged = false;
    // Leaving the screen ends the unlock.
    _pinEdit->clear();
    setLocked(true);
    update();
}

void SettingsParentalControlWidget::applyValue() {
    UIOptionGroup *options = group();
    if (!options)
        return;
    for (UIOption *member : options->getOptions()) {
        Option *option = member->getOption();
        if (!option)
            continue;
        if (option->getId() == kEnabledId && _enabledChanged)
            option->setValue(_enabledCheckBox->isChecked());
        else if (option->getId() == kAgeId && _ageChanged)
            option->setValue(_ageSlider->value());
    }
}

void SettingsParentalControlWidget::handleAction(Action *action) {
    const Action::Actions code = action->getAction();
    if (_pinEdit->hasFocus() && (code == Action::PREVIOUS_VIEW || code == Action::BACK || code == Action::ENTER ||
                                 code == Action::LEFT || code == Action::RIGHT)) {
        action->setAction(Action::NONE);
    } else if (_ageSlider->hasFocus() && (code == Action::LEFT || code == Action::RIGHT)) {
        _ageSlider->setValue(_ageSlider->value() + (code == Action::LEFT ? -1 : 1));
        action->setAction(Action::NONE);
    }
}

void SettingsParentalControlWidget::setLocked(bool locked) {
    _unlocked = !locked;
    _enabledCheckBox->setEnabled(!locked);
    _ageSlider->setEnabled(!locked);
}

void SettingsParentalControlWidget::slot_pinChanged(const QString &text) {
    setLocked(!samePin(text, settings_store::open()->value(PIN_KEY, DEFAULT_PIN).toString()));
    update();
}

void SettingsParentalControlWidget::slot_checkBoxChanged(int state) {
    if (!_restoring && _unlocked) {
        _enabledChanged = true;
        _ageSlider->setEnabled(state == Qt::Checked);
    }
    update();
}

void SettingsParentalControlWidget::slot_valueChanged(int value) {
    if (!_restoring && _unlocked)
        _ageChanged = true;
    if (_ageValueLabel) {
        _ageValueLabel->setText(QString::number(value));
        _ageValueLabel->update();
    }
}
