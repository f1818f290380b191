// A filler that reports the mouse presses, moves and releases it gets and keeps the press, so
// items beneath it see none. Receivers get the scene event itself: connect directly.
#pragma once

#include <QGraphicsWidget>

class ZRGraphicsWidget : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit ZRGraphicsWidget(QGraphicsObject *parent = nullptr) : QGraphicsWidget(parent) {}

signals:
    void signal_mousePressEvent(QGraphicsSceneMouseEvent *event);
    void signal_mouseReleaseEvent(QGraphicsSceneMouseEvent *event);
    void signal_mouseMoveEvent(QGraphicsSceneMouseEvent *event);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override { emit signal_mousePressEvent(event); }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override { emit signal_mouseMoveEvent(event); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override { emit signal_mouseReleaseEvent(event); }
};
