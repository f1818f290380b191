// The content of the receiver tab: the receivers the device reports, the one in use, and
// buttons to choose one, ask for the list again or reset the receivers; when a network receiver
// is among them, a panel in which its address and port are typed. Everything goes through the
// receiver notifier; only the typed address and port are kept, in the settings store, and only
// once they are a valid IP address and a port of 1 to 65535.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "settings/SettingsWidget.h"

class KineticScroller;
class NtfReceiver;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class ReceiverWidget : public SettingsWidget {
    Q_OBJECT
public:
    static const QString VAVIDARO_IP;
    static const QString VAVIDARO_PORT;

    // Without a notifier the page stays empty.
    ReceiverWidget(NtfReceiver *notifier, bool restoreFlag, QWidget *parent = nullptr);
    ~ReceiverWidget() override;

    void initialize(UIOption *) override {}
    void applyValue() override {}
    void restore() override {}
    void handleAction(Action *action) override;

    QString getName();
    void selectReceiver(QString entry);

    QListWidget *receiverList() const { return _receiverList; }
    QLabel *infoLabel() const { return _infoLabel; }
    QLabel *receiverNameLabel() const { return _receiverNameLabel; }
    QPushButton *selectButton() const { return _selectButton; }
    QPushButton *refreshButton() const { return _refreshButton; }
    QPushButton *resetButton() const { return _resetButton; }
    QPushButton *applyButton() const { return _applyButton; }
    QWidget *addressPanel() const { return _addressPanel; }
    QLineEdit *ipEdit() const { return _ipEdit; }
    QLineEdit *portEdit() const { return _portEdit; }

public slots:
    void slot_receiversFound(const QStringList &receivers);
    void slot_addressSet(bool success);
    void slot_receiverSelected(bool success);
    void slot_receiverDefaultsSet(bool success);
    void slot_receiverItemClicked(QListWidgetItem *item);
    void slot_refreshButtonClicked(bool);
    void slot_selectButtonClicked(bool);
    void slot_setIpClicked();
    void slot_resetButtonClicked(bool);

private:
    void graphicalInit();
    void showCurrentReceiver();

    NtfReceiver *_ntfReceiver;
    QGridLayout *_layout = nullptr;
    QLabel *_infoLabel = nullptr;
    QLabel *_discoveredLabel = nullptr;
    QLabel *_selectedLabel = nullptr;
    QLabel *_receiverNameLabel = nullptr;
    QListWidget *_receiverList = nullptr;
    KineticScroller *_scroller = nullptr;
    QFont _listItemFont;
    QPushButton *_refreshButton = nullptr;
    QPushButton *_selectButton = nullptr;
    QPushButton *_resetButton = nullptr;
    QString _currentReceiver;
    QWidget *_addressPanel = nullptr;
    QLineEdit *_ipEdit = nullptr;
    QLineEdit *_portEdit = nullptr;
    QPushButton *_applyButton = nullptr;
    QLabel *_portLabel = nullptr;
    QLabel *_ipLabel = nullptr;
    bool _restoreFlag;
};
