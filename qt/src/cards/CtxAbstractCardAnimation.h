// A transition between the two sides of a card container: given the side to bring in (front)
// and the side to take out (back), it runs in a direction and reports its end. A run stopped by
// a new setWidgets or animate reports nothing.
#pragma once

#include <QGraphicsWidget>

// The direction of a transition; each transition gives it its own effect.
enum ANIMATION_DIRECTION : int {
    ANIMATION_DIRECTION_RIGHT = 0,
    ANIMATION_DIRECTION_LEFT = 1,
    ANIMATION_DIRECTION_UP = 2,
    ANIMATION_DIRECTION_DOWN = 3,
};

class CtxAbstractCardAnimation : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit CtxAbstractCardAnimation(QGraphicsWidget *parent = nullptr) : QGraphicsWidget(parent) {}

    virtual void setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) = 0;
    virtual void animate(ANIMATION_DIRECTION direction) = 0;
    virtual bool isRunning() = 0;

signals:
    void signal_animationFinished();
};
