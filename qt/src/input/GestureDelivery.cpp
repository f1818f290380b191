#include "input/GestureDelivery.h"

#include <QCoreApplication>
#include <QGesture>
#include <QPointer>

void postGestureEvent(QObject *context, QGesture *gesture, QObject *target) {
    QMetaObject::invokeMethod(
        context,
        [gesture = QPointer<QGesture>(gesture), target = QPointer<QObject>(target)] {
            if (!gesture || !target)
                return;
            QGestureEvent event(QList<QGesture *>{gesture.data()});
            QCoreApplication::sendEvent(target.data(), &event);
        },
        Qt::QueuedConnection);
}
