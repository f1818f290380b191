// What the search and catalogue screens share to drive their playlist columns: the marked key
// presses a column's list takes from its view (real keys never reach it), and a wheel turn read
// from the event Qt 6 delivers to a graphics item or a widget.
#pragma once

#include <optional>

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

struct WheelStep {
    Qt::Orientation orientation;
    int delta;
};

// The larger of the two turns decides the orientation; nothing for other events.
inline std::optional<WheelStep> wheelStep(const QEvent *event) {
    QPoint angle;
    switch (event->type()) {
    case QEvent::GraphicsSceneWheel: {
        const auto *wheel = static_cast<const QGraphicsSceneWheelEvent *>(event);
        return WheelStep{wheel->orientation(), wheel->delta()};
    }
    case QEvent::Wheel:
        angle = static_cast<const QWheelEvent *>(event)->angleDelta();
        break;
    default:
        return std::nullopt;
    }
    if (qAbs(angle.x()) > qAbs(angle.y()))
        return WheelStep{Qt::Horizontal, angle.x()};
    return WheelStep{Qt::Vertical, angle.y()};
}

// A key press without modifiers, not repeated, delivered at once; `text` is the mark ("6" or
// "7") by which a column's list tells the view's keys from real ones.
inline void sendListKey(QWidget *list, int key, const char *text) {
    if (!list)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text), false, 1);
    QCoreApplication::sendEvent(list, &press);
}
