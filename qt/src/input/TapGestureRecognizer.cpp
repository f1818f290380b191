#include "input/TapGestureRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

#include "input/GestureDelivery.h"
#include "input/TapGesture.h"

QGesture *TapGestureRecognizer::create(QObject *target) {
    if (target && target->isWidgetType())
        static_cast<QWidget *>(target)->setAttribute(Qt::WA_AcceptTouchEvents);
    auto *gesture = new TapGesture(target);
    connect(gesture, &TapGesture::signal_triggerTapGesture, this, &TapGestureRecognizer::slot_triggerTapGesture);
    return gesture;
}

QGestureRecognizer::Result TapGestureRecognizer::recognize(QGesture *gesture, QObject *, QEvent *event) {
    auto *tap = qobject_cast<TapGesture *>(gesture);
    if (!tap || !event)
        return Ignore;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        tap->stop();
        tap->start();
        return Ignore;
    case QEvent::MouseMove:
        tap->stop();
        return CancelGesture;
    case QEvent::MouseButtonRelease:
        if (!tap->isStarted())
            return Ignore;
        tap->setPosition(static_cast<QMouseEvent *>(event)->position());
        tap->stop();
        return TriggerGesture | ConsumeEventHint;
    default:
        return Ignore;
    }
}

void TapGestureRecognizer::reset(QGesture *gesture) {
    if (auto *tap = qobject_cast<TapGesture *>(gesture)) {
        tap->setPosition(QPointF(0, 0));
        tap->setTarget(tap->parent());
        tap->setState(Qt::GestureCanceled);
        tap->stop();
    }
    QGestureRecognizer::reset(gesture);
}

void TapGestureRecognizer::slot_triggerTapGesture(TapGesture *gesture) {
    if (!gesture || !gesture->isStarted())
        return;
    gesture->setState(Qt::GestureFinished);
    postGestureEvent(this, gesture, gesture->getTarget());
}
