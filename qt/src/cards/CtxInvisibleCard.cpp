#include "cards/CtxInvisibleCard.h"

CtxInvisibleCard::CtxInvisibleCard(QGraphicsWidget *parent) : CtxAbstractCard(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (parent)
        resize(parent->size());
}

bool CtxInvisibleCard::event(QEvent *event) {
    if (event->type() == QEvent::DeferredDelete)
        return CtxAbstractCard::event(event);
    return false;
}
