/*
 * Lets the user pick a wireless network for the receiver, enter its password, remove known
 * networks and clear the stored receiver. Requests go out to the notifier and answers come back
 * through its signals, whose slots refill the two lists and change the texts. Showing the page
 * starts a new round of requests. The current item of the discovered list ties the steps together:
 * a click sets it and unlocks the password field, submitting reads it, and the answer empties the
 * list and locks the field again. Without a notifier the page still builds but sends nothing.
 */
#include "settings/WifiReceiverWidget.h"

#include <memory>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SettingsStore.h"
#include "bridge/NtfReceiver.h"
#include "settings/SettingsChoiceList.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/KineticScroller.h"

const QString WifiReceiverWidget::RECEIVER_NAME = QStringLiteral("receiver/name");
const QString WifiReceiverWidget::RECEIVER_ADDRESS = QStringLiteral("receiver/address");
const QString WifiReceiverWidget::RECEIVER_PORT = QStringLiteral("receiver/port");

WifiReceiverWidget::WifiReceiverWidget(NtfReceiver *notifier, bool knownListLocked, QWidget *parent)
    : SettingsWidget(parent), _ntfReceiver(notifier), _knownListLocked(knownListLocked) {
    setObjectName(QStringLiteral("WifiReceiverWidget"));
    // The slots connected here write to the lists and labels without a check, although
    // buildWidgets() creates those only afterwards. Nothing in between may therefore make the
    // notifier emit.
    if (_ntfReceiver) {
        _currentReceiver = _ntfReceiver->getReceiverName();
        connect(_ntfReceiver, &NtfReceiver::signal_configuredNetworksFound, this,
                &WifiReceiverWidget::slot_configuredNetworksFound);
        connect(_ntfReceiver, &NtfReceiver::signal_networksFound, this, &WifiReceiverWidget::slot_networksFound);
        connect(_ntfReceiver, &NtfReceiver::signal_accessPointAdded, this, &WifiReceiverWidget::slot_accessPointAdded);
        connect(_ntfReceiver, &NtfReceiver::signal_accessPointDeleted, this,
                &WifiReceiverWidget::slot_accessPointDeleted);
        connect(_ntfReceiver, &NtfReceiver::signal_addressSet, this, &WifiReceiverWidget::slot_addressSet);
    }
    buildWidgets();
    // Giving the page the focus puts the cursor into the password field, so the field must have
    // been built by now.
    setFocusProxy(_passwordEdit);
    // The labels, buttons and the field were made without a parent; installing the layout makes
    // them children of this page, which then deletes them.
    setLayout(_layout);
}

WifiReceiverWidget::~WifiReceiverWidget() {
    // The list leaves the page's children as it is deleted, so the base class does not delete it
    // again.
    delete _networkList;
    _networkList = nullptr;
}

void WifiReceiverWidget::buildWidgets() {
    Properties *properties = settingsProperties();
    _layout = new QGridLayout();
    _removeButton = ExtrWidgetFactory::createPushButton(tr("settings.receiver.remove"), properties);
    _submitButton = ExtrWidgetFactory::createPushButton(tr("settings.receiver.submit"), properties);
    for (QPushButton *button : {_removeButton, _submitButton})
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(_removeButton, &QPushButton::clicked, this, &WifiReceiverWidget::slot_confRemoveButtonClicked);
    connect(_submitButton, &QPushButton::clicked, this, &WifiReceiverWidget::slot_submitButtonClicked);
    // Locked together with the password field until slot_networkItemClicked() has a network to
    // send the password for.
    _submitButton->setEnabled(false);

    const QFont infoFont = ScreenGeometryUtils::getFont(settingsString("info-font", "Arial,15,1,0"), true);
    const QColor infoColour = settingsColour("info-font-color", "FFFFFF");
    const QFont passwordFont = ScreenGeometryUtils::getFont(settingsString("password-font", "Arial, 24, 1, 0"), true);

    _passwordEdit = new QLineEdit();
    _passwordEdit->setFont(passwordFont);
    _passwordEdit->setObjectName(QStringLiteral("TextInputWidget"));
    _passwordEdit->setEnabled(false);
    _passwordEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    _passwordEdit->setEchoMode(QLineEdit::Password);
    _passwordEdit->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(_passwordEdit, &QLineEdit::returnPressed, this, &WifiReceiverWidget::slot_passwdReturnPressed);

    _passwordLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receiver.password").arg(QString()), infoFont,
                                                        infoColour);
    _discoveredLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receiver.discovered"), infoFont, infoColour);
    _knownLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receiver.known"), infoFont, infoColour);
    _receiverNameLabel = ExtrWidgetFactory::createTextLabel(QStringLiteral(" "), infoFont, infoColour);
    _selectedLabel = ExtrWidgetFactory::createTextLabel(tr("settings.receiver.selected") + QLatin1Char(':'),
                                                        infoFont, infoColour);
    for (QLabel *label : {_passwordLabel, _discoveredLabel, _knownLabel, _receiverNameLabel, _selectedLabel}) {
        label->setVisible(true);
        label->setWordWrap(true);
    }
    _clearButton = ExtrWidgetFactory::createPushButton(tr("settings.receiver.clear"), properties);
    _clearButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(_clearButton, &QPushButton::clicked, this, &WifiReceiverWidget::slot_clearButtonClicked);
    _clearButton->setEnabled(false);

    _listItemFont = ScreenGeometryUtils::getFont(settingsString("list-item-font", "Arial,15,0,0"), true);
    _networkList = new QListWidget(this);
    _knownNetworkList = new QListWidget(this);
    SettingsChoiceList::styleList(_networkList);
    SettingsChoiceList::styleList(_knownNetworkList);

    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->addWidget(_selectedLabel);
    rowLayout->addWidget(_receiverNameLabel);
    rowLayout->addWidget(_clearButton);
    rowLayout->addStretch();

    _layout->addWidget(_discoveredLabel, 0, 0);
    _layout->addWidget(row, 1, 0);
    // The list spans rows 3 to 5, which places the password label, the field and the submit button
    // beside it, one in each row.
    _layout->addWidget(_networkList, 3, 0, 3, 1);
    _layout->addWidget(_passwordLabel, 3, 1);
    _layout->addWidget(_passwordEdit, 4, 1, 1, 2);
    _layout->addWidget(_submitButton, 5, 1, Qt::AlignLeft | Qt::AlignCenter);
    _layout->addWidget(_knownLabel, 6, 0);
    _layout->addWidget(_knownNetworkList, 7, 0, 1, 2);
    _layout->addWidget(_removeButton, 7, 1, Qt::AlignLeft | Qt::AlignCenter);

    connect(_networkList, &QListWidget::itemClicked, this, &WifiReceiverWidget::slot_networkItemClicked);
    connect(_knownNetworkList, &QListWidget::itemClicked, this, &WifiReceiverWidget::slot_confNetworkItemClicked);
    _scroller = new KineticScroller(_networkList);
    _scroller->setScrollable(_networkList);
    update();
}

// While the cursor is in the password field, back belongs to the typing and must not close the
// screen.
bool WifiReceiverWidget::editing() { return _passwordEdit->hasFocus(); }

bool WifiReceiverWidget::getConfiguration() { return _ntfReceiver ? _ntfReceiver->getConfiguration() : false; }

void WifiReceiverWidget::findNetworks() {
    if (_ntfReceiver)
        _ntfReceiver->findNetworks();
}

void WifiReceiverWidget::selectReceiver(QString name) {
    if (_ntfReceiver)
        _ntfReceiver->selectReceiver(name);
}

// Runs at every showing, so networks and configuration are asked for again when the user returns
// to the tab. The requests need not have an answer on return; the slots fill the lists when the
// notifier reports.
void WifiReceiverWidget::showEvent(QShowEvent *event) {
    SettingsWidget::showEvent(event);
    findNetworks();
    getConfiguration();
    if (_ntfReceiver) {
        // Read again here because the name taken in the constructor may have changed while the
        // page was hidden.
        _currentReceiver = _ntfReceiver->getReceiverName();
        _receiverNameLabel->setText(_currentReceiver);
        // There is something to clear only when a receiver has a name.
        _clearButton->setEnabled(!_currentReceiver.isEmpty());
    }
}

// Replaces the list's content. `skip` is a pointer so that null can mean "leave nothing out",
// which an empty name could not express.
void WifiReceiverWidget::fill(QListWidget *list, const QStringList &names, const QList<int> &methods,
                              const QFont &font, const QString *skip) {
    list->clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (skip && names[i] == *skip)
            continue;
        auto *item = new QListWidgetItem(names[i]);
        // The index counts the source names, not the rows, so the methods stay matched after a
        // skip: with A, B, C and B skipped, C is the second row but still gets method 2. A method
        // list that is too short yields 0. The submit slot reads this value back from the item.
        item->setData(EncryptionRole, methods.value(i));
        item->setFont(font);
        list->addItem(item);
    }
}

// A failed scan leaves the earlier results standing instead of emptying the list.
void WifiReceiverWidget::slot_networksFound(bool success, const QStringList &networkIds,
                                            const QList<int> &encryptionMethods) {
    if (success)
        fill(_networkList, networkIds, encryptionMethods, _listItemFont);
}

// The receiver's own network, `selfSsid`, is left out and so cannot be picked for removal in this
// list.
void WifiReceiverWidget::slot_configuredNetworksFound(const QString &selfSsid, const QStringList &ssids,
                                                      const QList<int> &encryptionMethods) {
    fill(_knownNetworkList, ssids, encryptionMethods, _listItemFont, &selfSsid);
}

void WifiReceiverWidget::slot_networkItemClicked(QListWidgetItem *item) {
    if (!item)
        return;
    // slot_submitButtonClicked() reads the current item, not the clicked one, so the two must
    // agree.
    _networkList->setCurrentItem(item);
    _passwordLabel->setText(tr("settings.receiver.password").arg(item->text()));
    _submitButton->setEnabled(true);
    _passwordEdit->setEnabled(true);
}

void WifiReceiverWidget::slot_submitButtonClicked(bool) {
    QListWidgetItem *item = _networkList->currentItem();
    // The list may have been refilled since the click, which leaves no current item; nothing is
    // sent then and the typed password stays.
    if (!item)
        return;
    _passwordLabel->setText(tr("settings.receiver.connecting").arg(item->text()));
    // The text has to be taken before the field is cleared, or an empty key would go out. Clearing
    // before the call means the field is already blank while the notifier works.
    QString key = _passwordEdit->text();
    _passwordEdit->clear();
    if (_ntfReceiver)
        _ntfReceiver->addAccessPoint(item->text(), item->data(EncryptionRole).toInt(), key);
    key.fill(QChar(0));
}

// Return follows the same path as the button, including its check for a selected network.
void WifiReceiverWidget::slot_passwdReturnPressed() { slot_submitButtonClicked(false); }

void WifiReceiverWidget::slot_accessPointAdded(bool) {
    QListWidgetItem *item = _networkList->currentItem();
    // The name is copied first because clear() deletes the items, and `item` with them.
    const QString name = item ? item->text() : QString();
    _networkList->clear();
    _passwordLabel->setText(tr("settings.receiver.please.connect").arg(name));
    // The emptied list offers no network to submit for, so both controls wait for a click in a
    // refilled list.
    _submitButton->setEnabled(false);
    _passwordEdit->setEnabled(false);
}

void WifiReceiverWidget::slot_confNetworkItemClicked(QListWidgetItem *item) {
    if (item && !_knownListLocked)
        _knownNetworkList->setCurrentItem(item);
}

void WifiReceiverWidget::slot_confRemoveButtonClicked(bool) {
    QListWidgetItem *item = _knownNetworkList->currentItem();
    if (!item || !_ntfReceiver)
        return;
    // The name must be used before the item is deleted below.
    _ntfReceiver->delAccessPoint(item->text());
    // takeItem() hands the item over to the caller, so without the delete it would leak. The row
    // goes at once, without waiting for the notifier's answer.
    delete _knownNetworkList->takeItem(_knownNetworkList->currentRow());
}

void WifiReceiverWidget::slot_addressSet(bool success) {
    // The password label doubles as the status line: it asks for the password, then shows
    // connecting, the request to connect, and this result.
    _passwordLabel->setText(success ? tr("settings.receiver.infra.success") : tr("settings.receiver.infra.failure"));
}

void WifiReceiverWidget::slot_clearButtonClicked(bool) {
    {
        // The inner block closes the store before the notifier is told, so the cleared values are
        // already written by the time setAddress() runs.
        const std::unique_ptr<QSettings> store = settings_store::open();
        // The keys stay in the store with empty values instead of being removed, so a reader finds
        // an empty text there and not its own default.
        store->setValue(RECEIVER_NAME, QString());
        store->setValue(RECEIVER_ADDRESS, QString());
        store->setValue(RECEIVER_PORT, QString());
    } // saved as the store closes
    _receiverNameLabel->setText(QStringLiteral(" "));
    if (!_currentReceiver.isEmpty())
        _clearButton->setEnabled(true);
    // The stored values are cleared even without a notifier; with one, the empty name and address
    // and port 0 pass the same reset on to it.
    if (_ntfReceiver)
        _ntfReceiver->setAddress(QString(), QString(), 0);
}
