// The base of every card controller: it owns one two-sided container and an auto-hide timer,
// sizes and places the container from the theme, shows the card with a time-out and hides it
// again with the selected transition, hides a visible card on the enter, info and numbered
// action keys, and reports visibility changes. A concrete controller gives the container its
// sides in initialize(). After stop() it shows, hides and handles nothing more.
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include "cards/CtxContextCard.h"

class Action;
class CtxAbstractCard;
class UiTimer;

class CtxBaseCardControl : public QObject {
    Q_OBJECT
public:
    // Time-out arguments of showCard() besides a number of milliseconds above 0.
    static constexpr int DefaultTimeout = 0;
    static constexpr int InfiniteTimeout = -2;

    CtxBaseCardControl();
    ~CtxBaseCardControl() override;

    virtual void initialize() = 0;
    virtual void stop();
    // The owner's card first, its empty card second.
    virtual void setCards(CtxAbstractCard *first, CtxAbstractCard *second);
    virtual void setAnimation(CtxContextCard::Animations animation, ANIMATION_DIRECTION direction);
    virtual void setCardPosition(double x, double y);
    virtual void setCardSize(double width, double height);
    // The themed size, at the lower right of the screen (at the right edge, centred, on screens
    // of 600 pixels in height or less).
    virtual void setDefaultSizeAndPosition();
    virtual CtxContextCard *getCardWidget() { return contextCard_; }
    virtual void enableAnimations(bool on);
    // `timeout`: milliseconds above 0; 0 the themed default; -2 the themed infinite time-out
    // (never, by default); any other negative value the themed long time-out.
    virtual void showCard(int timeout);
    virtual void hideCard();
    // Hides a visible card on action1 to action4, enter and info, and consumes the action.
    virtual void handleAction(Action *action);
    virtual void restartTimer();
    virtual void stopTimer();
    virtual void resetPosition();
    virtual void setVisibilityState(bool visible) { visibilityState_ = visible; }
    virtual bool getVisibilityState() { return visibilityState_; }

    virtual CtxContextCard *getCard() { return contextCard_; }
    UiTimer *getAutoHideTimer() const { return autoHideTimer_; }
    QColor getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(QColor colour) { backgroundColor_ = colour; }
    QSize getCardSize() const { return cardSize_; }
    QPoint getCardPosition() const { return cardPosition_; }
    // The time-out of the card now shown; the timer runs with it unless it is below 1.
    int getHideTime() const { return hideTime_; }

public slots:
    virtual void slot_timeout();
    virtual void slot_animationFinished();
    virtual void slot_visibilityChanged();

signals:
    void signal_visibilityChanged();
    // The card went on its time-out.
    void signal_visibilityStateChanged();

protected:
    bool isStopped() const { return stopped_; }

private:
    int defaultHideTime_ = 7000;
    int longHideTime_ = 120000;
    int hideTime_ = 0;
    int infiniteHideTime_ = InfiniteTimeout;
    ANIMATION_DIRECTION animationDirection_ = ANIMATION_DIRECTION_LEFT;
    CtxContextCard::Animations animation_ = CtxContextCard::ANIMATION_CROSSFADE;
    UiTimer *autoHideTimer_;
    // Owned; a scene deleted first takes it along with its other items.
    QPointer<CtxContextCard> contextCard_;
    QSize cardSize_;
    QPoint cardPosition_;
    QColor backgroundColor_;
    bool visibilityState_ = false;
    bool stopped_ = false;
};
