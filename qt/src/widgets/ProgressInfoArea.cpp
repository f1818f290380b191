#include "widgets/ProgressInfoArea.h"

ProgressInfoArea::ProgressInfoArea(const QString &name, QGraphicsObject *parent)
    : QGraphicsProxyWidget(parent), logic_(new ProgressInfoAreaLogic(name)) {
    setFocusPolicy(Qt::NoFocus);
    logic_->resize(int(size().width()), int(size().height()));
    setWidget(logic_);
}
