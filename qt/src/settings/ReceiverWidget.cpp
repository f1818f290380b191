#include "settings/ReceiverWidget.h"

#include <memory>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SettingsStore.h"
#include "bridge/NtfReceiver.h"
#include "settings/SettingsChoiceList.h"
#include "widgets/Action.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/KineticScroller.h"

namespace {

// The word by which a receiver's entry shows that it is reached over the network.
const QString kNetworkReceiverMark = QStringLiteral("VAVIDARO");

} // namespace

const QString ReceiverWidget::VAVIDARO_IP = QStringLiteral("VAVIDARO_IP");
const QString ReceiverWidget::VAVIDARO_PORT = QStringLiteral("VAVIDARO_PORT");

ReceiverWidget::ReceiverWidget(NtfReceiver *notifier, bool restoreFlag, QWidget *parent)
    : SettingsWidget(parent), _ntfReceiver(notifier), _restoreFlag(restoreFlag) {
    setObjectName(QStringLiteral("ReceiverWidget"));
    if (!_ntfReceiver)
        return;
    _currentReceiver = _ntfReceiver->getReceiverName();
    connect(_ntfReceiver, &NtfReceiver::signal_wifiReceiverSelect, this, &ReceiverWidget::slot_receiversFound);
    connect(_ntfReceiver, &NtfReceiver::signal_addressSet, this, &ReceiverWidget::slot_addressSet);
    connect(_ntfReceiver, &NtfReceiver::signal_receiversFound, this, &ReceiverWidget::slot_receiversFound);
    connect(_ntfReceiver, &NtfReceiver::signal_receiverSelected, this, &ReceiverWidget::slot_receiverSelected);
    connect(_ntfReceiver, &NtfReceiver::signal_receiverDefaultsSet, this,
            &ReceiverWidget::slot_receiverDefaultsSet);
    graphicalInit();
    setLayout(_layout);
    _receiverList->clear();
    _ntfReceiver->getReceiversList();
}

ReceiverWidget::~ReceiverWidget() {
    delete _receiverList;
    _receiverList = nullptr;
}

void ReceiverWidget::graphicalInit() {
    Properties *properties = settingsProperties();
    _layout = new QGridLayout();
    _refreshButton = ExtrWidgetFactory::createPushButton(tr("settings.receiver.refresh"), properties);
    _selectButton = ExtrWidgetFactory::createPushButton(tr("settings.receiver.select"), properties);
    _resetButton = ExtrWidgetFactory::createPushButton(tr("settings.receiver.reset"), properties);
    for (QPushButton *button : {_refreshButton, _selectButton, _resetButton})
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(_refreshButton, &QPushButton::clicked, this, &ReceiverWidget::slot_refreshButtonClicked);
    connect(_selectButton, &QPushButton::clicked, this, &ReceiverWidget::slot_selectButtonClicked);
    connect(_resetButton, &QPushButton::clicked, this, &ReceiverWidget::slot_resetButtonClicked);
    _selectButton->setEnabled(false);

    const QFont infoFont = ScreenGeometryUtils::getFont(settingsString("info-font", "Arial,15,1,0"), true);
    const QColor infoColour = settingsColour("info-font-color", "FFFFFF");
    _infoLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receivers"), infoFont, infoColour);
    _discoveredLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receivers.discovered"), infoFont, infoColour);
    for (QLabel *label : {_infoLabel, _discoveredLabel}) {
        label->setVisible(true);
        label->setWordWrap(true);
    }
    const QFont selectedFont = ScreenGeometryUtils::getFont(settingsString("selected-font", "Arial,18,1,0"), true);
    const QColor selectedColour = settingsColour("selected-font-color", "FFFFFF");
    _selectedLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receiver.selected"), infoFont, infoColour);
    _receiverNameLabel = ExtrWidgetFactory::createTextLabel(QString(), selectedFont, selectedColour);
    _listItemFont = ScreenGeometryUtils::getFont(settingsString("list-item-font", "Arial,15,0,0"), true);

    _receiverList = new QListWidget(this);
    SettingsChoiceList::styleList(_receiverList);

    _layout->addWidget(_infoLabel, 0, 0, 1, 3);
    _layout->addWidget(_discoveredLabel, 1, 0, 1, 1, Qt::AlignLeft);
    _layout->addWidget(_receiverList, 2, 0, 2, 2);
    _layout->addWidget(_refreshButton, 2, 2, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_selectButton, 3, 2, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    _layout->addWidget(_selectedLabel, 4, 0, 1, 1, Qt::AlignLeft | Qt::AlignHCenter);
    _layout->addWidget(_receiverNameLabel, 4, 1, 1, 1, Qt::AlignLeft);
    _layout->addWidget(_resetButton, 6, 2, 1, 1, Qt::AlignLeft | Qt::AlignTop);

    _addressPanel = new QWidget(this);
    _portLabel = ExtrWidgetFactory::createTextLabel(tr("Port:"), infoFont, infoColour);
    _ipLabel = ExtrWidgetFactory::createTextLabel(tr("Ip:"), infoFont, infoColour);
    _ipEdit = new QLineEdit(_addressPanel);
    _portEdit = new QLineEdit(_addressPanel);
    _applyButton = ExtrWidgetFactory::createPushButton(tr("Apply"), properties);
    auto *row = new QHBoxLayout(_addressPanel);
    for (QWidget *widget : std::initializer_list<QWidget *>{_ipLabel, _ipEdit, _portLabel, _portEdit, _applyButton})
        row->addWidget(widget);
    row->addStretch();

    const std::unique_ptr<QSettings> store = settings_store::open();
    _ipEdit->setText(store->value(VAVIDARO_IP, QStringLiteral("127.0.0.1")).toString());
    _portEdit->setText(store->value(VAVIDARO_PORT, QStringLiteral("1234")).toString());

    _layout->addWidget(_addressPanel, 5, 1, 2, 2, Qt::AlignLeft);
    connect(_receiverList, &QListWidget::itemClicked, this, &ReceiverWidget::slot_receiverItemClicked);
    connect(_applyButton, &QPushButton::clicked, this, &ReceiverWidget::slot_setIpClicked);
    _addressPanel->hide();

    _scroller = new KineticScroller(_receiverList);
    _scroller->setScrollable(_receiverList);
    _receiverNameLabel->setText(_currentReceiver);
    update();
}

QString ReceiverWidget::getName() { return _ntfReceiver ? _ntfReceiver->getReceiverName() : QString(); }

void ReceiverWidget::selectReceiver(QString entry) {
    if (_ntfReceiver)
        _ntfReceiver->selectReceiver(entry);
}

void ReceiverWidget::slot_receiversFound(const QStringList &receivers) {
    if (!_receiverList)
        return;
    _receiverList->clear();
    for (const QString &entry : receivers) {
        auto *item = new QListWidgetItem(entry);
        item->setFont(_listItemFont);
        _receiverList->addItem(item);
        if (entry == _currentReceiver)
            _receiverList->setCurrentItem(item);
        if (entry.contains(kNetworkReceiverMark, Qt::CaseSensitive)) {
            _addressPanel->show();
            update();
            updateGeometry();
        }
    }
}

void ReceiverWidget::showCurrentReceiver() {
    _currentReceiver = getName();
    _receiverNameLabel->setText(_currentReceiver);
}

void ReceiverWidget::slot_addressSet(bool success) {
    if (!_infoLabel)
        return;
    if (!success) {
        _infoLabel->setText(tr("settings.receiver.select.failure"));
        return;
    }
    _infoLabel->setText(tr("settings.receiver.select.success"));
    _selectButton->setEnabled(false);
    showCurrentReceiver();
}

void ReceiverWidget::slot_receiverSelected(bool success) {
    if (!_infoLabel)
        return;
    if (!success) {
        _infoLabel->setText(tr("settings.receiver.select.failure"));
        return;
    }
    _infoLabel->setText(tr("settings.receiver.select.success.please.restart.zorbi"));
    _selectButton->setEnabled(false);
    showCurrentReceiver();
}

void ReceiverWidget::slot_receiverDefaultsSet(bool success) {
    if (!_infoLabel)
        return;
    _infoLabel->setText(success ? tr("settings.receiver.reset.success.please.restart.zorbi")
                                : tr("settings.receiver.reset.failure"));
    _currentReceiver.clear();
    _receiverNameLabel->clear();
    _resetButton->setEnabled(true);
    slot_refreshButtonClicked(false);
}

void ReceiverWidget::slot_receiverItemClicked(QListWidgetItem *item) {
    if (!item)
        return;
    _receiverList->setCurrentItem(item);
    _selectButton->setEnabled(true);
}

void ReceiverWidget::slot_refreshButtonClicked(bool) {
    if (!_ntfReceiver)
        return;
    _receiverList->clear();
    _ntfReceiver->getReceiversList();
}

void ReceiverWidget::slot_selectButtonClicked(bool) {
    QListWidgetItem *item = _receiverList ? _receiverList->currentItem() : nullptr;
    if (!item)
        return;
    _infoLabel->setText(tr("settings.receiver.selecting").arg(item->text()));
    selectReceiver(item->text());
}

void ReceiverWidget::slot_setIpClicked() {
    if (!_ntfReceiver)
        return;
    // Only an address that can be reached is kept or sent: a typed text that is no IP address,
    // or a port outside 1 to 65535, is refused with the failure text.
    const QString address = _ipEdit->text().trimmed();
    bool portIsNumber = false;
    const int port = _portEdit->text().trimmed().toInt(&portIsNumber, 10);
    QHostAddress host;
    if (!host.setAddress(address) || !portIsNumber || port < 1 || port > 65535) {
        _infoLabel->setText(tr("settings.receiver.select.failure"));
        return;
    }
    {
        const std::unique_ptr<QSettings> store = settings_store::open();
        store->setValue(VAVIDARO_IP, address);
        store->setValue(VAVIDARO_PORT, QString::number(port));
    } // saved as the store closes
    _ntfReceiver->setAddress(kNetworkReceiverMark, address, port);
}

void ReceiverWidget::slot_resetButtonClicked(bool) {
    if (_ntfReceiver)
        _ntfReceiver->resetReceivers();
}

void ReceiverWidget::handleAction(Action *action) {
    if (!isVisible() || !_ipEdit)
        return;
    const Action::Actions code = action->getAction();
    const bool editing = _ipEdit->hasFocus() || _portEdit->hasFocus();
    if (code == Action::BACK || code == Action::LEFT || code == Action::RIGHT) {
        if (editing)
            action->setAction(Action::NONE);
    } else if (code == Action::UP || code == Action::FOCUS_PREVIOUS || code == Action::DOWN ||
               code == Action::FOCUS_NEXT) {
        if (focusNextPrevChild(code == Action::DOWN || code == Action::FOCUS_NEXT))
            action->setAction(Action::NONE);
        else
            clearFocus();
    }
}
