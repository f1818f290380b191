// Shows notifications: one notification card in front of an empty card in the base
// controller's container, brought in with a cross-fade. A notification stays until its time-out,
// an answer by OK or Cancel (reported, hiding it is the owner's business), a click on a card
// without buttons, or action1 to action4, enter or info while it shows. notify() shows the card
// anew every time; notifyUpdate() shows it once and then, while it stays up, only changes the
// content and restarts the time-out.
#pragma once

#include <QPointer>
#include <QString>

#include "cards/CtxBaseCardControl.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxNotificationCard.h"

class CtxNotificationCardControl : public CtxBaseCardControl {
    Q_OBJECT
public:
    CtxNotificationCardControl();
    ~CtxNotificationCardControl() override;

    // Creates the cards; runs once before anything else of this class.
    void initialize() override;
    // Also paints the notification card with the colour.
    virtual void setBackgroundColor(QColor colour);

    // `timeout` as showCard() takes it; the other arguments as CtxNotificationCard::setContent.
    virtual void notify(QString header, QString subheader, QString message, int timeout, bool showCancel, bool showOk,
                        bool showIcon, QString cancelText, QString okText);
    virtual void notifyUpdate(QString header, QString subheader, QString message, int timeout, bool showCancel,
                              bool showOk, bool showIcon, QString cancelText, QString okText);

    CtxNotificationCard *getNotificationCard() const { return notificationCard_; }
    CtxInvisibleCard *getInvisibleCard() const { return invisibleCard_; }

public slots:
    void slot_notificationResponse(bool response);

signals:
    void signal_notificationResponse(bool response);

private:
    // False, with a log line, before initialize().
    bool hasCards(const char *operation) const;

    // Children of the container, deleted here; a scene deleted first takes them along.
    QPointer<CtxNotificationCard> notificationCard_;
    QPointer<CtxInvisibleCard> invisibleCard_;
    bool shownForUpdate_ = false;
};
