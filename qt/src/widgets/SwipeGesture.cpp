#include "widgets/SwipeGesture.h"

int SwipeGesture::gestureId = Qt::SwipeGesture;

int gestureType() { return SwipeGesture::gestureId; }

SwipeGesture::SwipeGesture() : QGesture(nullptr), state_(QGesture::state()) {
    setGestureCancelPolicy(QGesture::CancelNone);
}

Qt::GestureState SwipeGesture::setState(Qt::GestureState state) {
    const Qt::GestureState previous = state_;
    state_ = state;
    return previous;
}
