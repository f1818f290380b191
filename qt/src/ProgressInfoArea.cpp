#include "ProgressInfoArea.h"

ProgressInfoArea::ProgressInfoArea(const QString &name, QGraphicsObject *parent)
    : QGraphicsProxyWidget(parent), logic_(new ProgressInfoAreaLogic(name)) {
    setFocusPolicy(Qt::NoFocus);
    logic_->resize(size().toSize());
    setWidget(logic_);
}
