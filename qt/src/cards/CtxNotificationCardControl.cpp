#define VEMO_LOG_SOURCE "src/CtxNotificationCardControl"
#include "cards/CtxNotificationCardControl.h"

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"

CtxNotificationCardControl::CtxNotificationCardControl() = default;

CtxNotificationCardControl::~CtxNotificationCardControl() {
    getAutoHideTimer()->stop();
    delete notificationCard_;
    delete invisibleCard_;
}

bool CtxNotificationCardControl::hasCards(const char *operation) const {
    if (notificationCard_ && invisibleCard_)
        return true;
    VEMO_ERR("%s before initialize()", operation);
    return false;
}

void CtxNotificationCardControl::initialize() {
    if (notificationCard_) {
        VEMO_ERR("initialize() runs once");
        return;
    }
    setDefaultSizeAndPosition();
    enableAnimations(true);
    notificationCard_ = new CtxNotificationCard(getCard());
    invisibleCard_ = new CtxInvisibleCard(getCard());
    notificationCard_->initializeLayout();
    invisibleCard_->initializeLayout();
    notificationCard_->setBackgroundColor(getBackgroundColor());
    setAnimation(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    connect(notificationCard_, &CtxNotificationCard::signal_notificationResponse, this,
            &CtxNotificationCardControl::slot_notificationResponse);
    // A click on a card without buttons hides it as its time-out does.
    connect(notificationCard_, &CtxNotificationCard::signal_clicked, this, &CtxBaseCardControl::slot_timeout);
    setCards(notificationCard_, invisibleCard_);
    notificationCard_->View::hide();
    invisibleCard_->View::hide();
    getCard()->View::hide();
}

void CtxNotificationCardControl::setBackgroundColor(QColor colour) {
    CtxBaseCardControl::setBackgroundColor(colour);
    if (hasCards("setBackgroundColor"))
        notificationCard_->setBackgroundColor(getBackgroundColor());
}

void CtxNotificationCardControl::notify(QString header, QString subheader, QString message, int timeout,
                                        bool showCancel, bool showOk, bool showIcon, QString cancelText,
                                        QString okText) {
    if (!hasCards("notify"))
        return;
    notificationCard_->setContent(header, subheader, message, showCancel, showOk, showIcon, cancelText, okText);
    getCard()->setWidgets(notificationCard_, invisibleCard_);
    notificationCard_->View::show();
    showCard(timeout);
    restartTimer();
    shownForUpdate_ = false;
}

void CtxNotificationCardControl::notifyUpdate(QString header, QString subheader, QString message, int timeout,
                                              bool showCancel, bool showOk, bool showIcon, QString cancelText,
                                              QString okText) {
    if (!hasCards("notifyUpdate"))
        return;
    notificationCard_->setContent(header, subheader, message, showCancel, showOk, showIcon, cancelText, okText);
    if (!shownForUpdate_ || !getCard()->isVisible()) {
        getCard()->setWidgets(notificationCard_, invisibleCard_);
        showCard(timeout);
        shownForUpdate_ = true;
    } else {
        restartTimer();
    }
}

void CtxNotificationCardControl::slot_notificationResponse(bool response) {
    emit signal_notificationResponse(response);
}
