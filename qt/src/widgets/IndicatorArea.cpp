#include "widgets/IndicatorArea.h"

IndicatorArea::IndicatorArea(const QString &iconName, const QString &svgFile, QGraphicsObject *parent)
    : QGraphicsProxyWidget(parent), logic_(new IndicatorAreaLogic(iconName, svgFile)) {
    setFocusPolicy(Qt::NoFocus);
    logic_->resize(int(size().width()), int(size().height()));
    setWidget(logic_);
}
