// An empty, transparent card: the second side of a two-sided container whose controller has
// one real card, so that hiding brings the empty side in over the real one.
#pragma once

#include "cards/CtxAbstractCard.h"

class CtxInvisibleCard : public CtxAbstractCard {
    Q_OBJECT
public:
    // Takes the parent's present size.
    explicit CtxInvisibleCard(QGraphicsWidget *parent = nullptr);

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
    void createLayout() override {}
    void initializeLayout() override {}
    void updateContents() override {}
    int getCardTypeId() override { return InvisibleCardType; }

protected:
    // Reacts to nothing delivered as an event; only its deletion goes through.
    bool event(QEvent *event) override;
};
