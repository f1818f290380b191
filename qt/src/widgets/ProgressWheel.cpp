#include "widgets/ProgressWheel.h"

ProgressWheel::ProgressWheel(const QString &name, int frameCount, const QString &svgFile, QSize size,
                             QGraphicsObject *parent)
    : QGraphicsProxyWidget(parent), logic_(new ProgressWheelLogic(name, frameCount, svgFile, size)) {
    setFocusPolicy(Qt::NoFocus);
    setWidget(logic_);
}

BusyWheel::BusyWheel(const QString &name, int frameCount, const QString &svgFile, QSize size,
                     QGraphicsObject *parent)
    : QGraphicsProxyWidget(parent), logic_(new BusyWheelLogic(name, frameCount, svgFile, size)) {
    setFocusPolicy(Qt::NoFocus);
    setWidget(logic_);
}
