// The controller of the network-receiver choice card: shows it with the long time-out when the
// maintenance view has names for it, and passes the chosen name on. Cancel hides it.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "cards/CtxBaseCardControl.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxWifiReceiverCard.h"

class CtxWifiReceiverCardCtrl : public CtxBaseCardControl {
    Q_OBJECT
public:
    CtxWifiReceiverCardCtrl() = default;
    ~CtxWifiReceiverCardCtrl() override;

    // Creates the card and its empty side once; a second call does nothing.
    void initialize() override;
    void setCards(CtxAbstractCard *first, CtxAbstractCard *second) override;
    void setAnimation(CtxContextCard::Animations animation, ANIMATION_DIRECTION direction) override;
    // Hands the action to the card while it is shown; the base's hiding keys do not apply.
    void handleAction(Action *action) override;

    void setReceiverNames(QStringList names);
    void showReceiverCard();
    // Stores the colour and paints the card with it.
    void setBackgroundColor(QColor colour);

    CtxWifiReceiverCard *getReceiverCard() const { return card_; }

public slots:
    void slot_wifiReceiverSelected(QString name);
    void slot_closeRecommendationCard();

signals:
    void signal_wifiReceiverSelected(QString name);

private:
    QPointer<CtxWifiReceiverCard> card_;
    QPointer<CtxInvisibleCard> invisible_;
};
