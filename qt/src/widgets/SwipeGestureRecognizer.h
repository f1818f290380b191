// Turns one press and release of the left button into at most one swipe in one of four
// directions, judged at the release from the two end points only. A plain event filter for
// widget and graphics-scene mouse events: the owner installs it on the objects to watch. It
// consumes a release only when that release completes a swipe, so clicks reach their items.
#pragma once

#include <QObject>
#include <QPointF>

class SwipeGesture;

class SwipeGestureRecognizer : public QObject {
    Q_OBJECT
public:
    // The threshold is a percentage ("swipe_threshold_percent" of "general.properties", 3 when
    // absent) of the screen's diagonal, fixed here; the travel along the dominant axis must
    // exceed it.
    explicit SwipeGestureRecognizer(QObject *parent = nullptr);
    ~SwipeGestureRecognizer() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void setSwipeStart(QPointF position);
    // True when the travel from start to current set a direction.
    bool handleMouseMove(QPointF start, QPointF current);

    int thresholdWidth() const { return _thresholdWidth; }

signals:
    // The gesture stays valid until the next left press has returned to the event loop;
    // receivers must not delete it.
    void signal_swipeTriggered(SwipeGesture *swipe, QObject *target);

private:
    bool release(QObject *watched, QPointF position);

    int _thresholdWidth;
    SwipeGesture *gesture_;
};
