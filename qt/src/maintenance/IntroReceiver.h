// The network receiver's name, address and port, read from the application's settings store at
// start-up and kept for the run; new values are written back to that store. GUI thread.
#pragma once

#include <QString>

class QSettings;

class IntroReceiver {
public:
    IntroReceiver() = delete;

    // Reads "receiver/name", "receiver/address" and "receiver/port" (missing keys and a port
    // that is no number give empties and 0) and keeps the store, which must outlive later
    // writes. Null reads nothing and forgets the store.
    static void setSettings(QSettings *settings);
    static void getReceiverData(QString &name, QString &address, int &port);
    // Changes the values and, when a store is kept, writes them (the port as a number).
    static void setReceiverData(QString name, QString address, int port);

private:
    static QString _receiverName;
    static QString _receiverAddress;
    static int _receiverPort;
    static QSettings *_settings;
};
