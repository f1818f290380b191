// A press held still for a while, for Qt's gesture framework. The gesture times the hold
// itself: its timer expires every half hold time, and at the second expiry it asks its
// recogniser to deliver it. It carries the press position, its target object and a state of
// its own, apart from the state the framework keeps. It is a custom gesture, so that the
// framework gives it the type its recogniser is registered under. Its timer runs on the
// interface's clock.
#pragma once

#include <QGesture>
#include <QPointF>

#include "Utils/UiClock.h"

class TapAndHoldGesture : public QGesture {
    Q_OBJECT
public:
    explicit TapAndHoldGesture(QObject *target);

    // Starts timing a hold of `holdTime` ms; while the timer already runs it stops instead.
    virtual void start(int holdTime);
    virtual bool isStarted() const { return started_; }
    // Stops timing and forgets the position.
    virtual void stop();
    // Returns the previous state.
    virtual Qt::GestureState setState(Qt::GestureState state);
    virtual Qt::GestureState state() const { return state_; }
    virtual void setTarget(QObject *target) { target_ = target; }
    virtual QObject *getTarget() const { return target_; }
    QPointF position() const { return position_; }
    void setPosition(QPointF position) { position_ = position; }

    // The gesture type views grab; Qt's own tap-and-hold type until a view stores the type its
    // registration returned.
    static int gestureId;

signals:
    void signal_triggerTapAndHold(TapAndHoldGesture *gesture);

public slots:
    // After the trigger the gesture stays started until the release stops it.
    void slot_timeout();

private:
    bool started_ = false;
    int tickCount_ = 0;
    UiTimer timer_;
    QObject *target_;
    Qt::GestureState state_;
    int holdTime_ = 1000;
    QPointF position_;
};
