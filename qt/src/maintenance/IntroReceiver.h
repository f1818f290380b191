// The network receiver in the introduction.
//
// Class-wide: the receiver's name, address and port, read from the application's settings store
// at start-up and kept for the run; new values are written back to that store.
//
// A page: how to connect a network receiver, or that it is connected. Not connected, it shows
// three numbered steps, each a number picture ("step1.png" to "step3.png"), a picture and a text;
// connected, the receiver picture, a tick and a line of text. The pictures lie in the theme's
// "intro/images/" folder. GUI thread.
#pragma once

#include <QFont>
#include <QString>

#include "maintenance/ContentPage.h"

class QGridLayout;
class QLabel;
class QSettings;

class IntroReceiver : public ContentPage {
    Q_OBJECT
public:
    explicit IntroReceiver(bool connected);

    // Lays the page out for the state; a page laid out before drops what it showed.
    void show(bool connected);
    using QWidget::show;
    void showReceiverOk(bool connected);
    // A label of the text in the font, without margins, taking no focus.
    QLabel *createTextWidget(QString text, QFont font);
    // One row: two pictures of the page's folder, then the text.
    QGridLayout *createLayout(QString firstPicture, QString secondPicture, QString text);

    // Reads "receiver/name", "receiver/address" and "receiver/port" (missing keys and a port
    // that is no number give empties and 0) and keeps the store, which must outlive later
    // writes. Null reads nothing and forgets the store.
    static void setSettings(QSettings *settings);
    static void getReceiverData(QString &name, QString &address, int &port);
    // Changes the values and, when a store is kept, writes them (the port as a number).
    static void setReceiverData(QString name, QString address, int port);

private:
    QLabel *createPictureWidget(const QString &name);
    // A text of the page's column width, wrapped.
    QLabel *createColumnText(const QString &text);

    QString _pictureFolder;
    QFont _textFont;
    int _textWidth;

    static QString _receiverName;
    static QString _receiverAddress;
    static int _receiverPort;
    static QSettings *_settings;
};
