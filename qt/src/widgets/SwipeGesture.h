// One swipe: the direction the pointer travelled (screen orientation, y grows downwards), the
// position of the press and a state of its own, apart from the state of the QGesture base.
#pragma once

#include <QGesture>
#include <QPointF>

class SwipeGesture : public QGesture {
    Q_OBJECT
public:
    enum direction {
        NoDirection = 0,
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4
    };

    SwipeGesture();

    // Returns the previous state.
    virtual Qt::GestureState setState(Qt::GestureState state);
    virtual Qt::GestureState state() const { return state_; }
    virtual direction getSwipeDirection() const { return direction_; }
    virtual void setSwipeDirection(direction d) { direction_ = d; }
    virtual void setStartPos(QPointF position) { startPos_ = position; }
    virtual QPointF getStartPos() const { return startPos_; }

    static int gestureId;

private:
    direction direction_ = NoDirection;
    Qt::GestureState state_;
    QPointF startPos_;
};

int gestureType();
