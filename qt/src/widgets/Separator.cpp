#include "widgets/Separator.h"

#include <QGraphicsLineItem>

#include "Utils/ScreenGeometryUtils.h"

Separator::Separator(bool horizontal, QGraphicsItem *parent)
    : Separator(horizontal, Qt::white, Qt::SolidLine, 1, parent) {
    setPreferredSize(-1, -1);
}

Separator::Separator(bool horizontal, QColor colour, Qt::PenStyle style, int width, QGraphicsItem *parent)
    : QGraphicsWidget(parent), line_(new QGraphicsLineItem(this)), horizontal_(horizontal) {
    line_->setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    pen_.setColor(colour);
    pen_.setWidth(width);
    pen_.setStyle(style);
    setPreferredSize(width, width);
    setFocusPolicy(Qt::NoFocus);
    applyPen();
    updateLayout();
}

void Separator::setLinePen(const QPen &pen) {
    pen_ = pen;
    applyPen();
}

void Separator::setLineWidth(int width) {
    pen_.setWidth(width);
    applyPen();
}

void Separator::setLineStyle(Qt::PenStyle style) {
    pen_.setStyle(style);
    applyPen();
}

void Separator::setLineColor(const QColor &colour) {
    pen_.setColor(colour);
    applyPen();
}

void Separator::applyPen() { line_->setPen(pen_); }

void Separator::updateLayout() {
    const int half = line_->pen().width() / 2;
    const QSizeF extent = size();
    if (horizontal_) {
        const qreal y = extent.height() / 2 - half;
        line_->setLine(0, y, extent.width(), y);
    } else {
        const qreal x = extent.width() / 2 - half;
        line_->setLine(x, 0, x, extent.height());
    }
}

void Separator::resizeEvent(QGraphicsSceneResizeEvent *event) {
    updateLayout();
    QGraphicsWidget::resizeEvent(event);
}
