#include "input/TapAndHoldGestureRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "input/GestureDelivery.h"
#include "input/TapAndHoldGesture.h"

TapAndHoldGestureRecognizer::TapAndHoldGestureRecognizer() {
    Properties *general = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties"));
    holdTime_ = general->getInt("tap_and_hold_threshold", 1000, theme_range::milliseconds);
    tolerance_ = general->getInt("tap_and_hold_tolerance", 10, theme_range::length);
}

QGesture *TapAndHoldGestureRecognizer::create(QObject *target) {
    if (target && target->isWidgetType())
        static_cast<QWidget *>(target)->setAttribute(Qt::WA_AcceptTouchEvents);
    auto *gesture = new TapAndHoldGesture(target);
    connect(gesture, &TapAndHoldGesture::signal_triggerTapAndHold, this,
            &TapAndHoldGestureRecognizer::slot_triggerTapAndHold);
    return gesture;
}

QGestureRecognizer::Result TapAndHoldGestureRecognizer::recognize(QGesture *gesture, QObject *watched, QEvent *event) {
    auto *hold = qobject_cast<TapAndHoldGesture *>(gesture);
    if (!hold || !event)
        return Ignore;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        hold->stop();
        hold->setPosition(static_cast<QMouseEvent *>(event)->position());
        hold->setTarget(watched);
        hold->start(holdTime_);
        return MayBeGesture;
    case QEvent::MouseMove: {
        if (!hold->isStarted())
            return Ignore;
        const auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::LeftButton && tolerance_ > (move->position() - hold->position()).manhattanLength())
            return Ignore;
        hold->stop();
        return CancelGesture;
    }
    case QEvent::MouseButtonRelease:
        if (!hold->isStarted())
            return Ignore;
        hold->stop();
        event->accept();
        return CancelGesture;
    default:
        return Ignore;
    }
}

void TapAndHoldGestureRecognizer::reset(QGesture *gesture) {
    if (auto *hold = qobject_cast<TapAndHoldGesture *>(gesture)) {
        hold->setPosition(QPointF(0, 0));
        hold->setTarget(hold->parent());
        hold->setState(Qt::GestureCanceled);
        hold->stop();
    }
    QGestureRecognizer::reset(gesture);
}

void TapAndHoldGestureRecognizer::slot_triggerTapAndHold(TapAndHoldGesture *gesture) {
    if (!gesture || !gesture->isStarted())
        return;
    gesture->setState(Qt::GestureFinished);
    postGestureEvent(this, gesture, gesture->getTarget());
}
