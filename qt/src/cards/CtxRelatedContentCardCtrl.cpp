#include "cards/CtxRelatedContentCardCtrl.h"

#include "bridge/NtfStreaming.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxRelatedContentCard.h"
#include "model/ClipObject.h"

CtxRelatedContentCardCtrl::~CtxRelatedContentCardCtrl() {
    delete card_;
    delete invisible_;
}

void CtxRelatedContentCardCtrl::initialize() {
    if (card_)
        return;
    invisible_ = new CtxInvisibleCard(getCard());
    card_ = new CtxRelatedContentCard(getCard());
    card_->setZValue(invisible_->zValue() + 1);
    card_->View::setBackgroundColor(getBackgroundColor());
    connect(card_, &CtxListCard::signal_cancelButtonClicked, this,
            &CtxRelatedContentCardCtrl::slot_closeRelatedContentCard);
    connect(card_, &CtxRelatedContentCard::signal_clipClicked, this, &CtxRelatedContentCardCtrl::slot_clipClicked);
    connect(card_, &CtxRelatedContentCard::signal_newSearch, this, &CtxRelatedContentCardCtrl::slot_newSearch);
    setCards(invisible_, card_);
    getCard()->hide();
}

void CtxRelatedContentCardCtrl::setCards(CtxAbstractCard *first, CtxAbstractCard *second) {
    CtxBaseCardControl::setCards(first, second);
}

void CtxRelatedContentCardCtrl::setAnimation(CtxContextCard::Animations animation, ANIMATION_DIRECTION direction) {
    CtxBaseCardControl::setAnimation(animation, direction);
}

void CtxRelatedContentCardCtrl::handleAction(Action *action) {
    if (card_ && !isStopped() && getCard()->isVisible())
        card_->handleAction(action);
}

void CtxRelatedContentCardCtrl::setNotifier(NtfStreaming *notifier) {
    if (notifier_)
        disconnect(notifier_, &NtfStreaming::signal_relatedContentUpdated, this,
                   &CtxRelatedContentCardCtrl::slot_relatedContentUpdated);
    notifier_ = notifier;
    if (notifier)
        connect(notifier, &NtfStreaming::signal_relatedContentUpdated, this,
                &CtxRelatedContentCardCtrl::slot_relatedContentUpdated, Qt::UniqueConnection);
}

void CtxRelatedContentCardCtrl::bringIn() {
    setCards(card_, invisible_);
    getCard()->View::show();
    setVisibilityState(true);
    card_->reset();
    card_->setSearchText();
}

void CtxRelatedContentCardCtrl::showRelatedCard() {
    if (!card_ || isStopped())
        return;
    bringIn();
    getCard()->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
}

void CtxRelatedContentCardCtrl::showRelatedCard(MediaList *list, MediaObject *object) {
    if (!card_ || isStopped())
        return;
    bringIn();
    if (notifier_)
        notifier_->searchClips(list, object, PlaylistObject::ROLE_RELATED);
    getCard()->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
}

void CtxRelatedContentCardCtrl::slot_newSearch(QString search) {
    if (search.trimmed().isEmpty())
        return;
    keywords_ = QStringList{search};
    card_->reset();
    if (notifier_)
        notifier_->searchClips(keywords_, PlaylistObject::ROLE_RELATED);
}

void CtxRelatedContentCardCtrl::slot_relatedContentUpdated() {
    if (!card_ || !card_->isVisible() || !notifier_)
        return;
    const QList<PlaylistObject *> playlists = notifier_->getPlaylistsWithRole(PlaylistObject::ROLE_RELATED);
    if (playlists.isEmpty())
        return;
    card_->setPlaylist(playlists.first());
    card_->updateContents();
}

void CtxRelatedContentCardCtrl::takeOut() {
    setCards(card_, invisible_);
    getCard()->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    getCard()->View::hide();
    card_->View::hide();
    setVisibilityState(false);
}

void CtxRelatedContentCardCtrl::slot_clipClicked(ClipObject *clip) {
    takeOut();
    emit signal_clipClicked(clip);
}

void CtxRelatedContentCardCtrl::slot_closeRelatedContentCard() {
    takeOut();
    emit signal_visibilityChanged();
}
