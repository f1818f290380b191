#define VEMO_LOG_SOURCE "src/CtxMenuInfoCardCtrl"
#include "cards/CtxMenuInfoCardCtrl.h"

#include <utility>

#include "Utils/ErrorLog.h"
#include "cards/CtxAbstractServiceCard.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxMediaCard.h"
#include "model/MediaList.h"
#include "model/MediaListGroup.h"
#include "model/MediaObject.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"

CtxMenuInfoCardCtrl::CtxMenuInfoCardCtrl() : recognizer_(new SwipeGestureRecognizer(this)) {
    connect(recognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this, &CtxMenuInfoCardCtrl::slot_swipeEvent);
    setVerticalScrollDirection(false);
}

CtxMenuInfoCardCtrl::~CtxMenuInfoCardCtrl() {
    getAutoHideTimer()->stop();
    // The sides' signals must not reach a controller that is half gone; the container deletes
    // them with its other children.
    for (CtxAbstractServiceCard *side : {getFrontCard(), getBackCard()})
        if (side)
            disconnect(side, nullptr, this, nullptr);
    delete spare_;
    delete empty_;
}

bool CtxMenuInfoCardCtrl::hasCards(const char *operation) const {
    if (front_ && back_ && spare_ && empty_)
        return true;
    VEMO_ERR("%s before initialize()", operation);
    return false;
}

CtxAbstractServiceCard *CtxMenuInfoCardCtrl::getFrontCard() const { return front_; }
CtxAbstractServiceCard *CtxMenuInfoCardCtrl::getBackCard() const { return back_; }
CtxMediaCard *CtxMenuInfoCardCtrl::getSpareCard() const { return spare_; }

void CtxMenuInfoCardCtrl::initialize() {
    if (spare_) {
        VEMO_ERR("initialize() runs once");
        return;
    }
    setDefaultSizeAndPosition();
    spare_ = new CtxMediaCard(getCard());
    empty_ = new CtxInvisibleCard(getCard());
    auto *front = new CtxMediaCard(getCard());
    auto *back = new CtxMediaCard(getCard());
    blanks_ = {front, back};
    setFrontCard(front, false);
    setBackCard(back, true);
    setCardSides(false, true);
    setAnimation(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    hideSides();
    getCard()->View::hide();
}

void CtxMenuInfoCardCtrl::hideSides() {
    for (CtxAbstractCard *card : {static_cast<CtxAbstractCard *>(front_), static_cast<CtxAbstractCard *>(back_),
                                  static_cast<CtxAbstractCard *>(spare_)})
        if (card)
            card->View::hide();
}

CtxAbstractServiceCard *CtxMenuInfoCardCtrl::sideUp() const { return frontSideUp_ ? front_ : back_; }

void CtxMenuInfoCardCtrl::setFrontCard(CtxAbstractServiceCard *card, bool swipes) { install(front_, card, swipes); }

void CtxMenuInfoCardCtrl::setBackCard(CtxAbstractServiceCard *card, bool swipes) { install(back_, card, swipes); }

void CtxMenuInfoCardCtrl::install(QPointer<CtxAbstractServiceCard> &role, CtxAbstractServiceCard *card, bool swipes) {
    if (!card || !spare_) {
        if (!spare_)
            VEMO_ERR("a side handed in before initialize()");
        return;
    }
    if (CtxAbstractServiceCard *old = role) {
        disconnect(old, &CtxAbstractCard::signal_requestFlip, this, &CtxMenuInfoCardCtrl::slot_requestFlip);
        disconnect(old, &CtxAbstractCard::signal_triggerSwipe, this, &CtxMenuInfoCardCtrl::slot_swipeGesture);
        old->removeEventFilter(recognizer_);
        old->View::hide();
        // Only a blank side of initialize() goes; a view's card stays the view's.
        const bool otherRole = old == front_ && old == back_;
        if (old != card && !otherRole && blanks_.contains(old) && !retired_.contains(old))
            retired_.append(old);
    }
    role = card;
    retired_.removeAll(card);
    card->resize(getCard()->size());
    card->setBackgroundColor(getBackgroundColor());
    connect(card, &CtxAbstractCard::signal_requestFlip, this, &CtxMenuInfoCardCtrl::slot_requestFlip,
            Qt::UniqueConnection);
    if (swipes) {
        card->installEventFilter(recognizer_);
        connect(card, &CtxAbstractCard::signal_triggerSwipe, this, &CtxMenuInfoCardCtrl::slot_swipeGesture,
                Qt::UniqueConnection);
    }
    card->setMediaObject(currentList_, currentObject_);
    card->updateContents();
    card->View::hide();
}

void CtxMenuInfoCardCtrl::setCardSides(bool swap, bool useEmpty) {
    if (swap) {
        if (frontSideUp_)
            setCards(back_, front_);
        else
            setCards(front_, back_);
        frontSideUp_ = !frontSideUp_;
        return;
    }
    if (useEmpty)
        setCards(sideUp(), empty_);
    else
        setCards(sideUp(), spare_);
}

void CtxMenuInfoCardCtrl::showCard(int timeout) {
    if (!hasCards("showCard"))
        return;
    hideSides();
    setCardSides(false, true);
    setAnimation(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    CtxBaseCardControl::showCard(timeout);
}

void CtxMenuInfoCardCtrl::showCard(bool autoHide) { showCard(autoHide ? DefaultTimeout : InfiniteTimeout); }

void CtxMenuInfoCardCtrl::hideCard() {
    if (!hasCards("hideCard"))
        return;
    setCardSides(false, true);
    hideSides();
    if (getCard()->isVisible() || getCard()->isRunning())
        setAnimation(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_RIGHT);
    CtxBaseCardControl::hideCard();
    for (const QPointer<CtxAbstractCard> &card : std::as_const(retired_)) {
        blanks_.removeAll(card);
        if (card)
            card->deleteLater();
    }
    retired_.clear();
}

void CtxMenuInfoCardCtrl::handleAction(Action *action) {
    if (!action || !front_ || !back_)
        return;
    if (front_->isVisible())
        front_->handleAction(action);
    else if (back_->isVisible())
        back_->handleAction(action);
}

void CtxMenuInfoCardCtrl::slot_requestFlip() { handleMove(TRIGGER_FLIP); }

void CtxMenuInfoCardCtrl::slot_swipeGesture(SwipeGesture *gesture) { swipeTriggered(gesture); }

void CtxMenuInfoCardCtrl::slot_swipeEvent(SwipeGesture *swipe, QObject *target) {
    if (target && target == static_cast<QObject *>(back_.data()))
        slot_swipeGesture(swipe);
}

void CtxMenuInfoCardCtrl::swipeTriggered(SwipeGesture *gesture) {
    Triggers trigger = TRIGGER_NONE;
    if (gesture && gesture->state() == Qt::GestureFinished) {
        const int direction = gesture->getSwipeDirection();
        if (direction >= TRIGGER_SWIPE_UP && direction <= TRIGGER_SWIPE_RIGHT)
            trigger = Triggers(direction);
    }
    handleMove(trigger);
}

void CtxMenuInfoCardCtrl::neighbourList(bool next, MediaList *&list, MediaObject *&object) const {
    MediaList *own = front_->getMediaList();
    const auto step = [this, next](MediaObject *from) {
        return next ? group_->getNextObject(from) : group_->getPreviousObject(from);
    };
    MediaObject *candidate = step(own);
    while (candidate && !candidate->isPlayable()) {
        candidate = step(candidate);
        if (candidate == own)
            break;
    }
    if (!candidate)
        candidate = own;
    list = qobject_cast<MediaList *>(candidate);
    object = list ? list->getCurrentObject() : nullptr;
    if (!object && list && list->getSize() > 0)
        object = list->getObjectAt(0);
}

void CtxMenuInfoCardCtrl::handleMove(Triggers trigger) {
    if (!hasCards("handleMove"))
        return;
    const MoveMatrixItem item = moveFor(trigger);
    const bool serviceCard = front_->getCardTypeId() & CtxAbstractCard::MediaBoundTypeBit;
    MediaList *list = nullptr;
    MediaObject *object = nullptr;
    switch (item.traverse) {
    case TRAVERSE_NEXT_OBJECT:
    case TRAVERSE_PREVIOUS_OBJECT:
        if (!serviceCard || !(list = front_->getMediaList()))
            return;
        object = item.traverse == TRAVERSE_NEXT_OBJECT ? list->getNextObject(front_->getMediaObject())
                                                       : list->getPreviousObject(front_->getMediaObject());
        if (!object)
            return;
        break;
    case TRAVERSE_NEXT_LIST:
    case TRAVERSE_PREVIOUS_LIST:
        if (!group_ || !serviceCard)
            return;
        neighbourList(item.traverse == TRAVERSE_NEXT_LIST, list, object);
        break;
    case TRAVERSE_FLIP:
        list = currentList_;
        object = currentObject_;
        break;
    default:
        return;
    }
    changeNewCard(list, object, item);
}

void CtxMenuInfoCardCtrl::changeNewCard(MediaList *list, MediaObject *object, MoveMatrixItem item) {
    if (!hasCards("changeNewCard"))
        return;
    if (changing_) {
        pending_ = {true, list, object, item};
        return;
    }
    changing_ = true;
    hideSides();
    if (item.traverse == TRAVERSE_FLIP) {
        front_->setMediaObject(list, object);
        back_->setMediaObject(list, object);
        setCardSides(true, false);
        getCard()->animate(item.animation, item.direction);
    } else {
        const bool changed = list != currentList_ || object != currentObject_;
        currentList_ = list;
        currentObject_ = object;
        front_->setMediaObject(list, object);
        back_->setMediaObject(list, object);
        setCardSides(false, false);
        resetPosition();
        getCard()->animate(item.animation, item.direction);
        if (changed)
            emit signal_selectionChanged(currentList_, currentObject_);
    }
    restartTimer();
    changing_ = false;
    if (pending_.waiting) {
        PendingMove next = std::exchange(pending_, {});
        changeNewCard(next.list, next.object, next.item);
    }
}

void CtxMenuInfoCardCtrl::setVerticalScrollDirection(bool vertical) {
    using C = CtxContextCard;
    matrix_.clear();
    const Traverse objects[] = {TRAVERSE_NEXT_OBJECT, TRAVERSE_PREVIOUS_OBJECT};
    const Traverse lists[] = {TRAVERSE_NEXT_LIST, TRAVERSE_PREVIOUS_LIST};
    const Traverse *upDown = vertical ? lists : objects;
    const Traverse *leftRight = vertical ? objects : lists;
    matrix_.insert(TRIGGER_SWIPE_UP, {upDown[0], C::ANIMATION_SCROLL, ANIMATION_DIRECTION_UP});
    matrix_.insert(TRIGGER_SWIPE_DOWN, {upDown[1], C::ANIMATION_SCROLL, ANIMATION_DIRECTION_DOWN});
    matrix_.insert(TRIGGER_SWIPE_LEFT, {leftRight[0], C::ANIMATION_SCROLL, ANIMATION_DIRECTION_LEFT});
    matrix_.insert(TRIGGER_SWIPE_RIGHT, {leftRight[1], C::ANIMATION_SCROLL, ANIMATION_DIRECTION_RIGHT});
    matrix_.insert(TRIGGER_FLIP, {TRAVERSE_FLIP, C::ANIMATION_FLIP, ANIMATION_DIRECTION_LEFT});
}

void CtxMenuInfoCardCtrl::setMediaListGroup(MediaListGroup *group) {
    if (!group || group == group_)
        return;
    if (group_) {
        disconnect(group_, &MediaList::signal_listUpdated, this, &CtxMenuInfoCardCtrl::slot_listUpdated);
        disconnect(group_, &MediaList::signal_logoUpdated, this, &CtxMenuInfoCardCtrl::slot_logoUpdated);
    }
    group_ = group;
    connect(group, &MediaList::signal_listUpdated, this, &CtxMenuInfoCardCtrl::slot_listUpdated);
    connect(group, &MediaList::signal_logoUpdated, this, &CtxMenuInfoCardCtrl::slot_logoUpdated);
}

void CtxMenuInfoCardCtrl::setCurrentMediaObject(MediaList *list, MediaObject *object) {
    if (list && list != currentList_) {
        if (currentList_) {
            disconnect(currentList_, &MediaList::signal_listUpdated, this, &CtxMenuInfoCardCtrl::slot_listUpdated);
            disconnect(currentList_, &MediaList::signal_currentObjectChanged, this,
                       &CtxMenuInfoCardCtrl::slot_currentObjectChanged);
        }
        currentList_ = list;
        connect(list, &MediaList::signal_listUpdated, this, &CtxMenuInfoCardCtrl::slot_listUpdated);
        connect(list, &MediaList::signal_currentObjectChanged, this, &CtxMenuInfoCardCtrl::slot_currentObjectChanged);
    }
    currentObject_ = object;
    if (!hasCards("setCurrentMediaObject"))
        return;
    for (CtxAbstractServiceCard *side : {getFrontCard(), getBackCard()}) {
        side->setMediaObject(list, object);
        side->updateContents();
    }
}

void CtxMenuInfoCardCtrl::slot_currentObjectChanged(MediaList *list, MediaObject *object) {
    if (!list || list != currentList_ || currentObject_)
        return;
    currentObject_ = object;
    setCurrentMediaObject(list, object);
}

void CtxMenuInfoCardCtrl::slot_logoUpdated(MediaList *, MediaObject *object) {
    if (object && (object == currentList_.data() || object == currentObject_.data()))
        updateCardContents();
}

void CtxMenuInfoCardCtrl::slot_listUpdated(MediaList *list) {
    if (!list)
        return;
    if (list == currentList_) {
        if (list->getSize() == 0) {
            currentObject_ = nullptr;
            for (CtxAbstractServiceCard *side : {getFrontCard(), getBackCard()})
                if (side)
                    side->setMediaObject(currentList_, nullptr);
        } else if (!currentObject_) {
            currentObject_ = list->getCurrentObject();
        }
    } else if (list == group_ && list->getSize() == 0) {
        currentObject_ = nullptr;
        currentList_ = nullptr;
        for (CtxAbstractServiceCard *side : {getFrontCard(), getBackCard()})
            if (side)
                side->setMediaObject(nullptr, nullptr);
    }
}

void CtxMenuInfoCardCtrl::updateCardContents() {
    for (CtxAbstractServiceCard *side : {getFrontCard(), getBackCard()})
        if (side) {
            side->updateContents();
            side->update();
        }
}

void CtxMenuInfoCardCtrl::setBackgroundColor(QColor colour) {
    CtxBaseCardControl::setBackgroundColor(colour);
    for (CtxAbstractServiceCard *side : {getFrontCard(), getBackCard()})
        if (side)
            side->setBackgroundColor(getBackgroundColor());
}
