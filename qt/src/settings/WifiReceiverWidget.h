// The network-receiver page: the networks a network receiver sees and those configured in it;
// the user gives the key of a seen network so the receiver adds it as an access point, removes
// a configured one, or forgets the stored receiver. All requests go to the receiver notifier.
// The key is typed with password echo and handed to the notifier only: never kept or logged.
#pragma once

#include <QFont>
#include <QList>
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

class WifiReceiverWidget : public SettingsWidget {
    Q_OBJECT
public:
    static const QString RECEIVER_NAME;
    static const QString RECEIVER_ADDRESS;
    static const QString RECEIVER_PORT;
    // Each entry's encryption method, under this role.
    static constexpr int EncryptionRole = Qt::UserRole + 2;

    WifiReceiverWidget(NtfReceiver *notifier, bool knownListLocked, QWidget *parent = nullptr);
    ~WifiReceiverWidget() override;

    void initialize(UIOption *) override {}
    void applyValue() override {}
    void restore() override {}
    // While the key is typed.
    bool editing() override;

    bool getConfiguration();
    void findNetworks();
    void selectReceiver(QString name);

    QListWidget *networkList() const { return _networkList; }
    QListWidget *knownNetworkList() const { return _knownNetworkList; }
    QLineEdit *passwordEdit() const { return _passwordEdit; }
    QLabel *passwordLabel() const { return _passwordLabel; }
    QLabel *receiverNameLabel() const { return _receiverNameLabel; }
    QPushButton *submitButton() const { return _submitButton; }
    QPushButton *removeButton() const { return _removeButton; }
    QPushButton *clearButton() const { return _clearButton; }

public slots:
    void slot_networksFound(bool success, const QStringList &networkIds, const QList<int> &encryptionMethods);
    void slot_configuredNetworksFound(const QString &selfSsid, const QStringList &ssids,
                                      const QList<int> &encryptionMethods);
    void slot_accessPointAdded(bool success);
    void slot_accessPointDeleted(bool) {}
    void slot_addressSet(bool success);
    void slot_networkItemClicked(QListWidgetItem *item);
    void slot_confNetworkItemClicked(QListWidgetItem *item);
    void slot_passwdReturnPressed();
    void slot_confRemoveButtonClicked(bool);
    void slot_submitButtonClicked(bool);
    void slot_clearButtonClicked(bool);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWidgets();
    // One entry per name with its method; a name equal to `skip` is left out.
    static void fill(QListWidget *list, const QStringList &names, const QList<int> &methods, const QFont &font,
                     const QString *skip = nullptr);

    NtfReceiver *_ntfReceiver;
    QGridLayout *_layout = nullptr;
    QLabel *_passwordLabel = nullptr;
    QLabel *_discoveredLabel = nullptr;
    QLabel *_knownLabel = nullptr;
    QListWidget *_networkList = nullptr;
    QListWidget *_knownNetworkList = nullptr;
    QLineEdit *_passwordEdit = nullptr;
    KineticScroller *_scroller = nullptr;
    QFont _listItemFont;
    QPushButton *_removeButton = nullptr;
    QPushButton *_submitButton = nullptr;
    QLabel *_selectedLabel = nullptr;
    QLabel *_receiverNameLabel = nullptr;
    QPushButton *_clearButton = nullptr;
    QString _currentReceiver;
    bool _knownListLocked;
};
