// Turns mouse-wheel notches and touch-pad scrolling into swipes, so that a wheel or a two-finger
// scroll does what a swipe does. Its owner hands it the wheel and touch events of its screen;
// it is no Qt event filter. A notch (120) gives one swipe at once; a stream of small deltas
// gives at most one swipe per movement: its sum is judged once the stream has lasted 250 ms
// (events at most 49 ms apart), and after each swipe the wheel is locked out until 250 ms pass
// without a wheel event. During a touch-pad touch the deltas are only summed, and judged when
// the touch ends. Times come from the interface's clock. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include <QObject>

#include "Utils/UiClock.h"

class QTouchEvent;
class QWheelEvent;
class SwipeGesture;

class MouseWheelFilter : public QObject {
    Q_OBJECT
public:
    explicit MouseWheelFilter(QObject *parent = nullptr);
    ~MouseWheelFilter() override;

    // `target` travels with the swipe.
    void filterMouseWheelEvent(QWheelEvent *event, QObject *target);
    // Only the touches of a touch pad count; a touch screen's are left alone.
    void registerTouchEvent(QTouchEvent *event, QObject *target);
    // A new sequence begins at `now` (milliseconds of the interface's clock), with empty sums.
    void resetValues(int64_t now);
    // Emits one swipe in the direction of the larger sum (vertical on a tie); positive sums
    // are up and left. Locks the wheel out for 250 ms.
    void generateSwipeEvent(QObject *target);

signals:
    // The one gesture object of the filter, valid until the next swipe.
    void signal_swipeTriggered(SwipeGesture *swipe, QObject *target);

public slots:
    void slot_touchHandlingTimeout();

private:
    void add(bool horizontal, int64_t delta);

    bool touching_ = false;
    bool locked_ = false;
    // Wide enough that no stream of int deltas overflows them.
    int64_t horizontalSum_ = 0;
    int64_t verticalSum_ = 0;
    int64_t sequenceStart_ = 0;
    int64_t lastEvent_ = 0;
    std::unique_ptr<SwipeGesture> gesture_;
    UiTimer lockOut_;
};
