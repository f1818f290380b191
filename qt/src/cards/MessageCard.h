// A modal question drawn as a notification card: the dialog is frameless and transparent and
// shows nothing but the card. exec() gives 1 when the user answered OK and 0 for Cancel. The
// card grows, up to the screen width, to fit its header and subheader, and stays centred.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

class CtxNotificationCard;
class QGraphicsScene;
class QGraphicsView;

class MessageCard : public QDialog {
    Q_OBJECT
public:
    explicit MessageCard(QWidget *parent = nullptr);
    ~MessageCard() override;

    // Note the order: Cancel before OK. Empty button texts keep the default texts.
    virtual void setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk,
                            bool showIcon, QString cancelText, QString okText);

    // Note the order: height before width. A negative size leaves that dimension as it is; a
    // negative coordinate, or one that would push the card off the screen, centres it.
    void updateSizeAndPosition(int x, int y, int height, int width);
    // Sets size and position as above and fits card, scene and dialog to them.
    void updateCard(int x, int y, int height, int width);
    // Centres the dialog on the screen for the present card size.
    void setDefaultSizeAndPosition();

    CtxNotificationCard *getCard() const;
    QGraphicsView *getView() const { return view_; }
    QSize getCardSize() const { return cardSize_; }
    QPoint getPosition() const { return position_; }
    int getWindowBorder() const { return windowBorder_; }

public slots:
    void slot_okButtonClicked();
    void slot_cancelButtonClicked();
    void slot_notificationResponse(bool accepted);

private:
    void createCard();
    void fitCard();

    QPointer<CtxNotificationCard> card_;
    QGraphicsScene *scene_ = nullptr;
    QGraphicsView *view_ = nullptr;
    QSize cardSize_;
    QPoint position_;
    int windowBorder_ = 0;
    QColor backgroundColor_;
    int cornerRadius_ = 12;
    QFont headerFont_;
    QFont subheaderFont_;
};
