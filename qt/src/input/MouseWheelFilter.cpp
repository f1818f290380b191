#include "input/MouseWheelFilter.h"

#include <cstdlib>

#include <QInputDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include "widgets/SwipeGesture.h"

namespace {
constexpr int64_t kNotch = 120;
constexpr int64_t kAccumulationGapMs = 50;
constexpr int64_t kSequenceWindowMs = 250;
constexpr int64_t kStreamThreshold = 120;
constexpr int64_t kTouchEndThreshold = 50;
constexpr int kLockOutMs = 250;
} // namespace

MouseWheelFilter::MouseWheelFilter(QObject *parent) : QObject(parent), gesture_(std::make_unique<SwipeGesture>()) {
    lockOut_.setSingleShot(true);
    connect(&lockOut_, &UiTimer::timeout, this, &MouseWheelFilter::slot_touchHandlingTimeout);
    resetValues(UiClock::nowMs());
}

MouseWheelFilter::~MouseWheelFilter() = default;

void MouseWheelFilter::resetValues(int64_t now) {
    sequenceStart_ = now;
    lastEvent_ = now;
    horizontalSum_ = 0;
    verticalSum_ = 0;
}

void MouseWheelFilter::add(bool horizontal, int64_t delta) { (horizontal ? horizontalSum_ : verticalSum_) += delta; }

void MouseWheelFilter::generateSwipeEvent(QObject *target) {
    gesture_->setState(Qt::GestureFinished);
    const SwipeGesture::direction direction = std::abs(horizontalSum_) > std::abs(verticalSum_)
                                                  ? (horizontalSum_ > 0 ? SwipeGesture::Left : SwipeGesture::Right)
                                                  : (verticalSum_ > 0 ? SwipeGesture::Up : SwipeGesture::Down);
    gesture_->setSwipeDirection(direction);
    locked_ = true;
    emit signal_swipeTriggered(gesture_.get(), target);
    lockOut_.start(kLockOutMs);
}

void MouseWheelFilter::filterMouseWheelEvent(QWheelEvent *event, QObject *target) {
    if (!event)
        return;
    const int64_t now = UiClock::nowMs();
    // The event's orientation is that of its larger component.
    const QPoint angle = event->angleDelta();
    const bool horizontal = std::abs(int64_t(angle.x())) > std::abs(int64_t(angle.y()));
    const int64_t delta = horizontal ? angle.x() : angle.y();

    if (touching_) {
        add(horizontal, delta);
        return;
    }
    if (locked_) {
        // A stream of events (a touch pad's momentum) keeps the lock-out alive.
        lockOut_.start(kLockOutMs);
        resetValues(now);
        return;
    }
    if (std::abs(delta) == kNotch) {
        (horizontal ? horizontalSum_ : verticalSum_) = delta;
        (horizontal ? verticalSum_ : horizontalSum_) = 0;
        generateSwipeEvent(target);
        return;
    }
    if (std::abs(now - lastEvent_) >= kAccumulationGapMs) {
        // A new sequence; this delta is not counted.
        resetValues(now);
        return;
    }
    add(horizontal, delta);
    if (std::abs(now - sequenceStart_) < kSequenceWindowMs) {
        lastEvent_ = now;
        return;
    }
    if (std::abs(horizontalSum_) > kStreamThreshold || std::abs(verticalSum_) > kStreamThreshold)
        generateSwipeEvent(target);
    resetValues(now);
}

void MouseWheelFilter::registerTouchEvent(QTouchEvent *event, QObject *target) {
    if (!event || !event->device() || event->device()->type() != QInputDevice::DeviceType::TouchPad)
        return;
    switch (event->type()) {
    case QEvent::TouchBegin:
        touching_ = true;
        lockOut_.stop(); // locked keeps its value until the next wheel event restarts the lock-out
        horizontalSum_ = 0;
        verticalSum_ = 0;
        event->accept();
        break;
    case QEvent::TouchEnd:
        touching_ = false;
        if (std::abs(horizontalSum_) > kTouchEndThreshold || std::abs(verticalSum_) > kTouchEndThreshold)
            generateSwipeEvent(target);
        break;
    case QEvent::TouchCancel:
        // Without it the wheel would only sum until the next touch ended.
        touching_ = false;
        break;
    default:
        break;
    }
}

void MouseWheelFilter::slot_touchHandlingTimeout() { locked_ = false; }
