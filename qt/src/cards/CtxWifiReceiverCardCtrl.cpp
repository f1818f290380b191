#include "cards/CtxWifiReceiverCardCtrl.h"

#include "cards/CtxInvisibleCard.h"
#include "cards/CtxWifiReceiverCard.h"
#include "widgets/Action.h"

CtxWifiReceiverCardCtrl::~CtxWifiReceiverCardCtrl() {
    stopTimer();
    delete card_;
    delete invisible_;
}

void CtxWifiReceiverCardCtrl::initialize() {
    if (card_)
        return;
    enableAnimations(true);
    card_ = new CtxWifiReceiverCard(getCard());
    invisible_ = new CtxInvisibleCard(getCard());
    card_->initializeLayout();
    invisible_->initializeLayout();
    card_->View::setBackgroundColor(getBackgroundColor());
    setAnimation(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    connect(card_, &CtxWifiReceiverCard::signal_receiverSelected, this,
            &CtxWifiReceiverCardCtrl::slot_wifiReceiverSelected);
    connect(card_, &CtxListCard::signal_cancelButtonClicked, this,
            &CtxWifiReceiverCardCtrl::slot_closeRecommendationCard);
    card_->hide();
    invisible_->hide();
    invisible_->setOpacity(0.0);
    getCard()->hide();
    setCards(card_, invisible_);
    card_->hide();
    invisible_->hide();
    getCard()->hide();
}

void CtxWifiReceiverCardCtrl::setCards(CtxAbstractCard *first, CtxAbstractCard *second) {
    CtxBaseCardControl::setCards(first, second);
}

void CtxWifiReceiverCardCtrl::setAnimation(CtxContextCard::Animations animation, ANIMATION_DIRECTION direction) {
    CtxBaseCardControl::setAnimation(animation, direction);
}

void CtxWifiReceiverCardCtrl::handleAction(Action *action) {
    if (card_ && getVisibilityState())
        card_->handleAction(action);
}

void CtxWifiReceiverCardCtrl::setReceiverNames(QStringList names) {
    if (card_)
        card_->setReceiverNames(names);
}

void CtxWifiReceiverCardCtrl::showReceiverCard() {
    if (!card_)
        return;
    restartTimer();
    getCard()->setWidgets(card_, invisible_);
    card_->show();
    showCard(-1);
}

void CtxWifiReceiverCardCtrl::setBackgroundColor(QColor colour) {
    CtxBaseCardControl::setBackgroundColor(colour);
    if (card_)
        card_->View::setBackgroundColor(getBackgroundColor());
}

void CtxWifiReceiverCardCtrl::slot_wifiReceiverSelected(QString name) { emit signal_wifiReceiverSelected(name); }

void CtxWifiReceiverCardCtrl::slot_closeRecommendationCard() { hideCard(); }
