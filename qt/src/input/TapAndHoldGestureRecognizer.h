// Recognises a mouse press held still (Qt turns an unhandled touch into mouse events too) for
// "tap_and_hold_threshold" ms (1000 when absent) of "general.properties": the gesture is
// delivered, finished, to the pressed object on a later turn of the event loop. A move of
// "tap_and_hold_tolerance" pixels (Manhattan, 10 when absent) or more, a move with other than
// the left button held, and the release cancel it. A view registers the recogniser with
// QGestureRecognizer::registerRecognizer, which takes it over, and grabs the type returned.
#pragma once

#include <QGestureRecognizer>
#include <QObject>

class TapAndHoldGesture;

class TapAndHoldGestureRecognizer : public QObject, public QGestureRecognizer {
    Q_OBJECT
public:
    TapAndHoldGestureRecognizer();

    // Lets a target widget take touch events.
    QGesture *create(QObject *target) override;
    Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void reset(QGesture *gesture) override;

public slots:
    void slot_triggerTapAndHold(TapAndHoldGesture *gesture);

private:
    int holdTime_;
    int tolerance_;
};
