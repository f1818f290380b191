#include "input/TapGesture.h"

TapGesture::TapGesture(QObject *target) : QGesture(nullptr), target_(target), state_(QGesture::state()) {}

Qt::GestureState TapGesture::setState(Qt::GestureState state) {
    const Qt::GestureState previous = state_;
    state_ = state;
    return previous;
}
