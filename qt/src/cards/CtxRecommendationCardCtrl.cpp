#include "cards/CtxRecommendationCardCtrl.h"

#include "cards/CtxInvisibleCard.h"

void CtxRecommendationCardCtrl::initialize() {
    if (front_)
        return;
    front_ = new CtxInvisibleCard(getCard());
    setCards(front_, new CtxInvisibleCard(getCard()));
}

void CtxRecommendationCardCtrl::setNotifier(NtfSocialMediaStatus *notifier) {
    if (notifier)
        notifier_ = notifier;
}

void CtxRecommendationCardCtrl::setContent(MediaList *list, MediaObject *object) {
    list_ = list;
    object_ = object;
}

void CtxRecommendationCardCtrl::showRecommendCard() { showCard(-1); }

void CtxRecommendationCardCtrl::showRecommendersCard() { showCard(-1); }
