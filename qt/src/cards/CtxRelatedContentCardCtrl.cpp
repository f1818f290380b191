#include "cards/CtxRelatedContentCardCtrl.h"

#include "cards/CtxInvisibleCard.h"

void CtxRelatedContentCardCtrl::initialize() {
    if (front_)
        return;
    front_ = new CtxInvisibleCard(getCard());
    setCards(front_, new CtxInvisibleCard(getCard()));
}
