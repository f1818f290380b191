#include "input/TapAndHoldGesture.h"

int TapAndHoldGesture::gestureId = Qt::TapAndHoldGesture;

TapAndHoldGesture::TapAndHoldGesture(QObject *target) : QGesture(nullptr), target_(target), state_(QGesture::state()) {
    timer_.setSingleShot(false);
    connect(&timer_, &UiTimer::timeout, this, &TapAndHoldGesture::slot_timeout);
}

void TapAndHoldGesture::start(int holdTime) {
    holdTime_ = holdTime;
    if (timer_.isActive()) {
        stop();
        return;
    }
    started_ = true;
    timer_.start(holdTime_ / 2);
}

void TapAndHoldGesture::stop() {
    started_ = false;
    timer_.stop();
    timer_.setInterval(holdTime_ / 2);
    tickCount_ = 0;
    position_ = QPointF(0, 0);
}

Qt::GestureState TapAndHoldGesture::setState(Qt::GestureState state) {
    const Qt::GestureState previous = state_;
    state_ = state;
    return previous;
}

void TapAndHoldGesture::slot_timeout() {
    if (!started_)
        return;
    if (++tickCount_ < 2)
        return;
    tickCount_ = 0;
    timer_.stop();
    timer_.setInterval(holdTime_ / 2);
    emit signal_triggerTapAndHold(this);
}
