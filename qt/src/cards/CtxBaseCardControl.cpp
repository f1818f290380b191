#include "cards/CtxBaseCardControl.h"

#include <cmath>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "cards/CtxAbstractCard.h"
#include "widgets/Action.h"

namespace {
// The nearest whole pixel, halves going up.
int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }
} // namespace

CtxBaseCardControl::CtxBaseCardControl() {
    autoHideTimer_ = new UiTimer;
    Properties *theme = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("ctxbasecard.properties"));
    contextCard_ = new CtxContextCard;
    backgroundColor_ = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(theme->getString("background-color", "00FF00")), QColor(0, 0, 0));
    const int width = theme->getInt("width", -1, theme_range::lengthOrNone);
    const int height = theme->getInt("height", -1, theme_range::lengthOrNone);
    defaultHideTime_ = theme->getInt("fadeout-time", 7, theme_range::seconds) * 1000;
    hideTime_ = defaultHideTime_;
    longHideTime_ = theme->getInt("long-timeout", 120, theme_range::seconds) * 1000;
    const int infinite = theme->getInt("infinite_hide_timeout", -2, {-2, theme_range::seconds.maximum});
    infiniteHideTime_ = infinite >= -1 ? infinite * 1000 : InfiniteTimeout;
    if (width >= 0)
        cardSize_.setWidth(static_cast<int>(ScreenGeometryUtils::getWidthFor(width)));
    if (height >= 0)
        cardSize_.setHeight(static_cast<int>(ScreenGeometryUtils::getHeightFor(height)));
    contextCard_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(contextCard_, &CtxContextCard::signal_animationFinished, this, &CtxBaseCardControl::slot_animationFinished);
    connect(contextCard_, &CtxContextCard::signal_visibilityChanged, this, &CtxBaseCardControl::slot_visibilityChanged);
    connect(autoHideTimer_, &UiTimer::timeout, this, &CtxBaseCardControl::slot_timeout);
    setCardSize(cardSize_.width(), cardSize_.height());
    setDefaultSizeAndPosition();
    contextCard_->View::hide();
}

CtxBaseCardControl::~CtxBaseCardControl() {
    autoHideTimer_->stop();
    disconnect(autoHideTimer_, nullptr, this, nullptr);
    if (contextCard_) {
        disconnect(contextCard_, nullptr, this, nullptr);
        delete contextCard_;
    }
    delete autoHideTimer_;
}

void CtxBaseCardControl::stop() {
    stopped_ = true;
    hideCard();
    autoHideTimer_->stop();
}

void CtxBaseCardControl::setCards(CtxAbstractCard *first, CtxAbstractCard *second) {
    contextCard_->setWidgets(first, second);
}

void CtxBaseCardControl::setAnimation(CtxContextCard::Animations animation, ANIMATION_DIRECTION direction) {
    animation_ = animation;
    contextCard_->setCurrentAnimation(animation);
    animationDirection_ = direction;
}

void CtxBaseCardControl::setCardPosition(double x, double y) {
    cardPosition_ = QPoint(static_cast<int>(x), static_cast<int>(y));
    contextCard_->setPos(x, y);
}

void CtxBaseCardControl::setCardSize(double width, double height) { contextCard_->resize(width, height); }

void CtxBaseCardControl::setDefaultSizeAndPosition() {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    const int w = cardSize_.width(), h = cardSize_.height();
    double x, y;
    if (screen.height() > 600) {
        x = screen.width() - nearest(0.04 * screen.width()) - w;
        y = screen.height() - nearest(0.15 * screen.height()) - h;
    } else {
        x = screen.width() - nearest(0.02 * screen.width()) - w;
        y = (screen.height() - h) / 2.0;
    }
    contextCard_->resize(cardSize_);
    setCardPosition(x, y);
}

void CtxBaseCardControl::enableAnimations(bool on) { contextCard_->enableAnimations(on); }

void CtxBaseCardControl::showCard(int timeout) {
    if (stopped_)
        return;
    setVisibilityState(true);
    contextCard_->View::show();
    contextCard_->animate(animation_, animationDirection_);
    autoHideTimer_->stop();
    if (timeout > 0)
        hideTime_ = timeout;
    else if (timeout == DefaultTimeout)
        hideTime_ = defaultHideTime_;
    else if (timeout == InfiniteTimeout)
        hideTime_ = infiniteHideTime_;
    else
        hideTime_ = longHideTime_;
    restartTimer();
}

void CtxBaseCardControl::restartTimer() {
    if (hideTime_ == 0)
        hideTime_ = defaultHideTime_;
    if (hideTime_ < 1)
        return;
    autoHideTimer_->stop();
    autoHideTimer_->setSingleShot(true);
    autoHideTimer_->start(hideTime_);
}

void CtxBaseCardControl::stopTimer() { autoHideTimer_->stop(); }

void CtxBaseCardControl::resetPosition() { contextCard_->setPos(cardPosition_); }

void CtxBaseCardControl::hideCard() {
    if (stopped_)
        return;
    setVisibilityState(false);
    if (contextCard_)
        contextCard_->animatedHide(animation_, animationDirection_);
    autoHideTimer_->stop();
    emit signal_visibilityChanged();
}

void CtxBaseCardControl::handleAction(Action *action) {
    if (stopped_ || !action)
        return;
    switch (action->getAction()) {
    case Action::ACTION1:
    case Action::ACTION2:
    case Action::ACTION3:
    case Action::ACTION4:
    case Action::ENTER:
    case Action::INFO:
        if (contextCard_ && contextCard_->isVisible()) {
            hideCard();
            action->setAction(Action::NONE);
        }
        break;
    default:
        break;
    }
}

void CtxBaseCardControl::slot_timeout() {
    if (stopped_)
        return;
    hideCard();
    autoHideTimer_->stop();
    emit signal_visibilityStateChanged();
}

void CtxBaseCardControl::slot_animationFinished() { emit signal_visibilityChanged(); }

void CtxBaseCardControl::slot_visibilityChanged() { emit signal_visibilityChanged(); }
