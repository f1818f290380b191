/*
 * Feeds made-up input to Qt objects and tells what came of it. Mouse, wheel and scene events are
 * built on the stack and sent with QApplication::sendEvent, so the handlers have run when the
 * helper returns; touch goes through QTest. The widget mouse helpers share one sender, and the
 * text drag is a press, move and release made with them.
 */
#include "vemo_test/qt_input.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

namespace vemo_test {

void sendMouse(QObject *target, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, pos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void press(QObject *target, QPointF pos, Qt::MouseButton button) {
    sendMouse(target, QEvent::MouseButtonPress, pos, button, button);
}

// A move is caused by no button, so the held ones are passed in buttons alone.
void moveTo(QObject *target, QPointF pos, Qt::MouseButtons buttons) {
    sendMouse(target, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void release(QObject *target, QPointF pos, Qt::MouseButton button) {
    sendMouse(target, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

bool eventLoopRanDuring(const std::function<void()> &call) {
    QObject watch; // its timer goes with it when no loop ran
    bool ran = false;
    // A zero timer fires when an event loop next runs, so a true flag after the call means the
    // call ran one. Closing the modal widget and sending Esc let that loop end; otherwise the call
    // might not return.
    QTimer::singleShot(0, &watch, [&ran] {
        ran = true;
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        // A drag's loop filters every event of the application for its Esc.
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (!windows.isEmpty()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(windows.first(), &escape);
        }
    });
    call();
    return ran;
}

bool dragSelectedText(QTextEdit *edit) {
    const qsizetype drags = edit->findChildren<QDrag *>().size();
    edit->selectAll();
    QTextCursor inside(edit->document());
    inside.setPosition(1);
    const QPointF at = edit->cursorRect(inside).center();
    QWidget *viewport = edit->viewport();
    press(viewport, at);
    // Well past the distance at which a drag starts: with a start distance of 10 the pointer moves
    // 40 pixels.
    moveTo(viewport, at + QPointF(4 * QApplication::startDragDistance(), 0));
    release(viewport, at + QPointF(4 * QApplication::startDragDistance(), 0));
    // A drag's object is the text's child until the event loop deletes it.
    return edit->findChildren<QDrag *>().size() > drags;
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
    // The temporary sends its touch event when it is destroyed at the end of the statement, so
    // three statements give three events in order.
    QTest::touchEvent(widget, touchScreen()).press(0, from);
    QTest::touchEvent(widget, touchScreen()).move(0, to);
    QTest::touchEvent(widget, touchScreen()).release(0, to);
}

// The probe is a child of the object it watches and is deleted with it.
EventProbe::EventProbe(QObject *watched) : QObject(watched) { watched->installEventFilter(this); }

bool EventProbe::eventFilter(QObject *, QEvent *event) {
    ++counts_[event->type()];
    // False lets the event go on to its target.
    return false;
}

} // namespace vemo_test
