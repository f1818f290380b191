// The controller of the two-sided information and menu card: one media object of a list, with a
// menu side (the front) and an information side (the back). It shows and hides the card with a
// cross-fade, turns it over when a side asks, and moves it to the neighbouring object or list on
// a swipe, as its move matrix says: a scroll takes a blank spare card out in the swipe's
// direction and uncovers the new content. It follows its list and reports each change of the
// shown object.
//
// The sides that views hand in stay theirs (children of the container, deleted with it): a
// replaced one is only hidden, so a view may hand the same card in again later. Only the blank
// sides made by initialize() are deleted once replaced, at the next hideCard().
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>

#include "cards/CtxBaseCardControl.h"

class CtxAbstractCard;
class CtxAbstractServiceCard;
class CtxInvisibleCard;
class CtxMediaCard;
class MediaList;
class MediaListGroup;
class MediaObject;
class SwipeGesture;
class SwipeGestureRecognizer;

class CtxMenuInfoCardCtrl : public CtxBaseCardControl {
    Q_OBJECT
public:
    enum Triggers : int {
        TRIGGER_NONE = 0,
        TRIGGER_SWIPE_UP = 1,
        TRIGGER_SWIPE_DOWN = 2,
        TRIGGER_SWIPE_LEFT = 3,
        TRIGGER_SWIPE_RIGHT = 4,
        TRIGGER_FLIP = 5,
    };
    enum Traverse : int {
        TRAVERSE_NONE = 0,
        TRAVERSE_NEXT_OBJECT = 1,
        TRAVERSE_PREVIOUS_OBJECT = 2,
        TRAVERSE_NEXT_LIST = 3,
        TRAVERSE_PREVIOUS_LIST = 4,
        TRAVERSE_FLIP = 5,
    };
    struct MoveMatrixItem {
        MoveMatrixItem() = default;
        MoveMatrixItem(Traverse traverse, CtxContextCard::Animations animation, ANIMATION_DIRECTION direction)
            : traverse(traverse),
              direction(direction),
              animation(animation) {}

        Traverse traverse = TRAVERSE_NONE;
        ANIMATION_DIRECTION direction = ANIMATION_DIRECTION_DOWN;
        CtxContextCard::Animations animation = CtxContextCard::ANIMATION_NONE;
    };

    CtxMenuInfoCardCtrl();
    ~CtxMenuInfoCardCtrl() override;

    // Makes the blank sides, the spare and the empty card; runs once.
    void initialize() override;
    void showCard(int timeout) override;
    void hideCard() override;
    // Offered to the side in view; the enter and info actions reach the card, which turns over.
    void handleAction(Action *action) override;

    // The entry of a trigger; the no-move entry for a trigger without one.
    MoveMatrixItem moveFor(Triggers trigger) const { return matrix_.value(trigger); }
    bool isFrontSideUp() const { return frontSideUp_; }
    CtxAbstractServiceCard *getFrontCard() const;
    CtxAbstractServiceCard *getBackCard() const;
    CtxMediaCard *getSpareCard() const;
    MediaList *getCurrentMediaList() const { return currentList_; }
    MediaObject *getCurrentMediaObject() const { return currentObject_; }
    SwipeGestureRecognizer *getSwipeRecognizer() const { return recognizer_; }

    void swipeTriggered(SwipeGesture *gesture);
    // Binds both sides to the content and runs the item's transition; a move asked for while one
    // is being made (by a receiver of signal_selectionChanged) follows once it is done.
    void changeNewCard(MediaList *list, MediaObject *object, CtxMenuInfoCardCtrl::MoveMatrixItem item);
    // swap: the other side comes in; otherwise the side that is up comes in over the empty card
    // (useEmpty) or the spare card.
    void setCardSides(bool swap, bool useEmpty);

public slots:
    // Shows the side that is up, hiding by itself after the default time-out, or never with false.
    virtual void showCard(bool autoHide);
    // `swipes` lets the card's gestures move it. A null card is ignored.
    virtual void setFrontCard(CtxAbstractServiceCard *card, bool swipes);
    virtual void setBackCard(CtxAbstractServiceCard *card, bool swipes);
    // The group whose lists the list moves walk through; null, or the group held, is ignored.
    virtual void setMediaListGroup(MediaListGroup *group);
    // Shows the object and follows the list (a null list keeps the one followed).
    virtual void setCurrentMediaObject(MediaList *list, MediaObject *object);
    virtual void handleMove(CtxMenuInfoCardCtrl::Triggers trigger);
    virtual void setVerticalScrollDirection(bool vertical);
    virtual void setBackgroundColor(QColor colour);
    virtual void updateCardContents();

    void slot_requestFlip();
    void slot_listUpdated(MediaList *list);
    void slot_currentObjectChanged(MediaList *list, MediaObject *object);
    // A logo of the group's that came after the card showed its channel without it.
    void slot_logoUpdated(MediaList *list, MediaObject *object);
    void slot_swipeGesture(SwipeGesture *gesture);
    // Swipes the recogniser saw: only those on the back card move it.
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);

signals:
    void signal_selectionChanged(MediaList *list, MediaObject *object);

private:
    // False, with a log line, before initialize().
    bool hasCards(const char *operation) const;
    void install(QPointer<CtxAbstractServiceCard> &role, CtxAbstractServiceCard *card, bool swipes);
    void hideSides();
    CtxAbstractServiceCard *sideUp() const;
    // The list and object a list move leads to from the front card's list: the next (previous)
    // playable list of the group, else the front card's own.
    void neighbourList(bool next, MediaList *&list, MediaObject *&object) const;

    QPointer<CtxAbstractServiceCard> front_;
    QPointer<CtxAbstractServiceCard> back_;
    QPointer<CtxMediaCard> spare_;
    QPointer<CtxInvisibleCard> empty_;
    // The blank sides of initialize(): the only cards this controller deletes when replaced.
    QList<QPointer<CtxAbstractCard>> blanks_;
    QList<QPointer<CtxAbstractCard>> retired_;
    QHash<int, MoveMatrixItem> matrix_;
    QPointer<MediaListGroup> group_;
    QPointer<MediaList> currentList_;
    QPointer<MediaObject> currentObject_;
    SwipeGestureRecognizer *recognizer_;
    bool frontSideUp_ = true;
    // A move is being made; a further one waits in pending_ (the latest replaces an earlier).
    bool changing_ = false;
    struct PendingMove {
        bool waiting = false;
        QPointer<MediaList> list;
        QPointer<MediaObject> object;
        MoveMatrixItem item;
    };
    PendingMove pending_;
};
