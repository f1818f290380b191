// The vertical turn of a mouse wheel, in eighths of a degree, from the event Qt 6 delivers: a
// scene wheel event to graphics items, a wheel event to widgets. Nothing for other events.
#pragma once

#include <optional>

#include <QEvent>
#include <QGraphicsSceneWheelEvent>
#include <QWheelEvent>

inline std::optional<int> wheelTurn(const QEvent *event) {
    switch (event->type()) {
    case QEvent::GraphicsSceneWheel:
        return static_cast<const QGraphicsSceneWheelEvent *>(event)->delta();
    case QEvent::Wheel:
        return static_cast<const QWheelEvent *>(event)->angleDelta().y();
    default:
        return std::nullopt;
    }
}
