// A list whose mouse input belongs to its owner: presses, moves and releases are handed on as
// signals and the list itself neither selects nor scrolls by mouse, so the owner's kinetic
// scroller and gestures alone decide what a touch does. Keys and the wheel work as usual.
#pragma once

#include <QListWidget>

class ZRListWidget : public QListWidget {
    Q_OBJECT
public:
    ZRListWidget() = default;

signals:
    void signal_mousePressed(QMouseEvent *event);
    void signal_mouseMoved(QMouseEvent *event);
    void signal_mouseReleased(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override { emit signal_mousePressed(event); }
    void mouseMoveEvent(QMouseEvent *event) override { emit signal_mouseMoved(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { emit signal_mouseReleased(event); }
};
