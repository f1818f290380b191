#include "shell/ZorbiStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
void fillFocus(const QStyleOption *option, QPainter *painter) {
    painter->save();
    painter->setPen(QColor(0, 0, 0, 0));
    painter->setBrush(QColor(255, 255, 255, 39));
    painter->drawRect(option->rect);
    painter->restore();
}
} // namespace

ZorbiStyle::ZorbiStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

ZorbiStyle::~ZorbiStyle() = default;

void ZorbiStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
    if (element == PE_FrameFocusRect)
        fillFocus(option, painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ZorbiStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
    if (element == CE_FocusFrame)
        fillFocus(option, painter);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}
