#include "vemo_test/qt_input.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace vemo_test {

void sendMouse(QObject *target, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, pos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void press(QObject *target, QPointF pos, Qt::MouseButton button) {
    sendMouse(target, QEvent::MouseButtonPress, pos, button, button);
}

void moveTo(QObject *target, QPointF pos, Qt::MouseButtons buttons) {
    sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void release(QObject *target, QPointF pos, Qt::MouseButton button) {
    sendMouse(target, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void sendSceneMouse(QObject *target, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QGraphicsSceneMouseEvent event(type);
    event.setPos(pos);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    event.setButton(button);
    event.setButtons(buttons);
    QApplication::sendEvent(target, &event);
}

void sendWheel(QObject *target, QPoint angle, QPointF pos) {
    QWheelEvent event(pos, pos, QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

QPointingDevice *touchScreen() {
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

void touchSwipe(QWidget *widget, QPoint from, QPoint to) {
    QTest::touchEvent(widget, touchScreen()).press(0, from);
    QTest::touchEvent(widget, touchScreen()).move(0, to);
    QTest::touchEvent(widget, touchScreen()).release(0, to);
}

EventProbe::EventProbe(QObject *watched) : QObject(watched) { watched->installEventFilter(this); }

bool EventProbe::eventFilter(QObject *, QEvent *event) {
    ++counts_[event->type()];
    return false;
}

} // namespace vemo_test
