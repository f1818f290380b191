// The controller of the related-videos card: shows it, asks the streaming notifier for clips
// related to a programme or clip, or for those matching the keywords the user typed, hands the
// results to the card while it is shown, and passes the clip the user chose on to the view that
// plays it. It never hides the card on a time-out.
#pragma once

#include <QPointer>
#include <QStringList>

#include "bridge/NtfStreaming.h"
#include "cards/CtxBaseCardControl.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxRelatedContentCard.h"

class ClipObject;
class MediaList;
class MediaObject;

class CtxRelatedContentCardCtrl : public CtxBaseCardControl {
    Q_OBJECT
public:
    CtxRelatedContentCardCtrl() = default;
    ~CtxRelatedContentCardCtrl() override;

    // Creates the card and its empty side once; a second call does nothing.
    void initialize() override;
    void setCards(CtxAbstractCard *first, CtxAbstractCard *second) override;
    void setAnimation(CtxContextCard::Animations animation, ANIMATION_DIRECTION direction) override;
    // Hands the action to the card while it is shown; the base's hiding keys do not apply.
    void handleAction(Action *action) override;
    // Replaces the notifier: results of the one before no longer arrive. Null for none: the
    // card then searches nothing.
    void setNotifier(NtfStreaming *notifier);
    NtfStreaming *getNotifier() const { return notifier_; }
    // Shows the card empty, ready for keywords.
    void showRelatedCard();
    // Shows the card and asks for clips related to the object.
    void showRelatedCard(MediaList *list, MediaObject *object);

    CtxRelatedContentCard *getRelatedCard() const { return card_; }
    QStringList getKeywords() const { return keywords_; }

public slots:
    void slot_closeRelatedContentCard();
    void slot_clipClicked(ClipObject *clip);
    void slot_relatedContentUpdated();
    // A blank search is ignored.
    void slot_newSearch(QString search);

signals:
    void signal_clipClicked(ClipObject *clip);

private:
    void bringIn();
    void takeOut();

    QPointer<CtxRelatedContentCard> card_;
    QPointer<CtxInvisibleCard> invisible_;
    QPointer<NtfStreaming> notifier_;
    QStringList keywords_;
};
