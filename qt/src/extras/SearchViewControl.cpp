/*
 * Links a search view to a streaming notifier and a playlist group, and turns the user's choices
 * into actions. A typed text reaches slot_newSearch(), which gets a playlist from the notifier,
 * puts it into the view and starts the fetch; the group then reports filled lists to
 * slot_containedListUpdated(). Without a notifier from configurationUpdated() a search does
 * nothing. clearContent() cuts the connections but keeps the notifier pointer, so a later
 * initContent() can connect it again.
 */
#include "extras/SearchViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfStreaming.h"
#include "extras/SearchView.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "widgets/Action.h"

#define VEMO_LOG_SOURCE "src/SearchViewControl"
#include "Utils/ErrorLog.h"

SearchViewControl::SearchViewControl(QObject *parent) : AbstractViewControl(parent) {
    scene_ = new QGraphicsScene;
    view_ = new SearchView;
    connect(view_, &SearchView::signal_backButtonClicked, this, &SearchViewControl::slot_backButtonClicked);
    connect(view_, &SearchView::signal_newSearch, this, &SearchViewControl::slot_newSearch);
    connect(view_, qOverload<PlaylistObject *>(&SearchView::signal_play), this,
            qOverload<PlaylistObject *>(&SearchViewControl::slot_play));
    connect(view_, qOverload<ClipObject *>(&SearchView::signal_play), this,
            qOverload<ClipObject *>(&SearchViewControl::slot_play));
    setObjectName(QStringLiteral("zorbi-search-view-control"));
}

SearchViewControl::~SearchViewControl() {
    // The graphics view may be gone by now, which clears the QPointer, or may show another scene,
    // which must stay in place.
    if (graphicsView_ && graphicsView_->scene() == scene_)
        graphicsView_->setScene(nullptr);
    // A QGraphicsScene deletes the items it still holds, so the view is taken out and deleted
    // before the scene; otherwise it would be deleted twice.
    if (view_->scene() == scene_)
        scene_->removeItem(view_);
    delete view_;
    delete scene_;
}

void SearchViewControl::initView() {}

void SearchViewControl::connectNotifier() {
    connect(streamingNotifier_, &NtfStreaming::signal_searchResultsUpdated, this,
            &SearchViewControl::slot_searchResultsUpdated);
    connect(streamingNotifier_, &NtfStreaming::signal_previewImageLoaded, this,
            &SearchViewControl::slot_previewImageLoaded);
}

void SearchViewControl::disconnectNotifier() {
    disconnect(streamingNotifier_, &NtfStreaming::signal_searchResultsUpdated, this,
               &SearchViewControl::slot_searchResultsUpdated);
    disconnect(streamingNotifier_, &NtfStreaming::signal_previewImageLoaded, this,
               &SearchViewControl::slot_previewImageLoaded);
}

void SearchViewControl::initContent(QList<MediaListGroup *> *groups) {
    if (groups) {
        for (MediaListGroup *group : *groups) {
            if (!group || group->getType() != MediaObject::TYPE_GROUP_PLAYLISTS)
                continue;
            // The former group is cut off before the pointer moves on, or its updates would still
            // arrive here. Of several playlist groups, the last one replaces the others.
            if (streamingGroup_)
                disconnect(streamingGroup_, nullptr, this, nullptr);
            streamingGroup_ = qobject_cast<PlaylistGroup *>(group);
            if (!streamingGroup_)
                continue;
            connect(streamingGroup_, &MediaList::signal_listUpdated, this,
                    &SearchViewControl::slot_streamingPlaylistUpdated, Qt::UniqueConnection);
            connect(streamingGroup_, &MediaListGroup::signal_containedListUpdated, this,
                    &SearchViewControl::slot_containedListUpdated, Qt::UniqueConnection);
        }
    }
    // The connections may still stand or may have been cut by clearContent(). Disconnecting first
    // leaves one of each in both cases, so no slot runs twice per signal.
    if (streamingNotifier_) {
        disconnectNotifier();
        connectNotifier();
    }
}

void SearchViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations)
        return;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration || configuration->getPluginType() != AbstractPluginCfgObject::STREAMING)
            continue;
        auto *notifier = qobject_cast<NtfStreaming *>(configuration->getNotifier(AbstractNotifier::STREAMING));
        if (!notifier)
            continue;
        // disconnectNotifier() works on streamingNotifier_, so it has to run before the pointer is
        // replaced. The same notifier reported again ends up connected once.
        if (streamingNotifier_)
            disconnectNotifier();
        streamingNotifier_ = notifier;
        connectNotifier();
    }
}

Action *SearchViewControl::handleAction(Action *action) {
    // An action sent by this control, as emitAction() creates them, is returned untouched and not
    // fed back into the view.
    if (!action || action->getSender() == this)
        return action;
    if (view_->isVisible())
        view_->handleAction(action);
    // Back reaches the view even while it is hidden.
    if (action->getAction() == Action::BACK)
        view_->handleAction(action);
    return action;
}

void SearchViewControl::start(QGraphicsView *view, bool) {
    if (view_->scene() != scene_)
        scene_->addItem(view_);
    view_->show();
    graphicsView_ = view;
    if (view)
        view->setScene(scene_);
    // Comes after addItem() and show(), because a graphics item that is hidden cannot take the
    // focus.
    view_->setInitialFocus();
}

void SearchViewControl::stop() {}

void SearchViewControl::updateContent() {}

void SearchViewControl::clearContent() {
    if (streamingNotifier_)
        disconnectNotifier();
    if (streamingGroup_) {
        disconnect(streamingGroup_, nullptr, this, nullptr);
        streamingGroup_ = nullptr;
    }
}

void SearchViewControl::setPlaybackWidget(PlaybackWidget *) {}

void SearchViewControl::handlePlaybackStart(MediaObject *, int) {}

void SearchViewControl::resize(QSize size) { view_->resize(QSizeF(size)); }

void SearchViewControl::restoreSettings(QSettings *) {}

void SearchViewControl::slot_backButtonClicked() { emitAction(Action::PREVIOUS_VIEW); }

void SearchViewControl::slot_newSearch(const QString &text) {
    if (!streamingNotifier_)
        return;
    // The text stays one keyword and is not split at spaces: "red car" gives a list with one
    // entry.
    searchKeywords_ = QStringList{text};
    PlaylistObject *results = streamingNotifier_->searchClips(searchKeywords_, PlaylistObject::ROLE_LAST_SEARCH);
    if (!results)
        return;
    // The old results are dropped once a new playlist exists, so a request without one leaves them
    // on screen. The playlist is added before fetchClips(), so clips reported during the fetch
    // already have a playlist in the view.
    view_->reset();
    view_->addPlaylist(results);
    results->fetchClips();
}

void SearchViewControl::slot_searchResultsUpdated() {}

void SearchViewControl::slot_previewImageLoaded(PlaylistObject *playlist, ClipObject *clip) {
    view_->setPreviewImage(playlist, clip);
}

void SearchViewControl::slot_play(PlaylistObject *playlist) {
    if (!playlist) {
        VEMO_ERR("slot_play() - null playlist");
        return;
    }
    if (MediaObject *first = playlist->getObjectAt(0))
        emitAction(Action::PLAY, first);
}

void SearchViewControl::slot_play(ClipObject *clip) {
    if (!clip) {
        VEMO_ERR("slot_play() - null clip");
        return;
    }
    emitAction(Action::PLAY, clip);
}

void SearchViewControl::slot_streamingPlaylistUpdated(MediaList *) {}

void SearchViewControl::slot_containedListUpdated(MediaListGroup *, MediaList *list) {
    // A list of another type casts to null and is ignored, as are other roles and empty lists.
    auto *playlist = qobject_cast<PlaylistObject *>(list);
    if (playlist && playlist->getPlaylistRole() == PlaylistObject::ROLE_LAST_SEARCH && playlist->count() > 0)
        view_->updatePlaylistWidgets();
}

// The action carries this control as its sender and leaves through the signal; no pointer to it is
// kept. For PREVIOUS_VIEW the media object is null.
void SearchViewControl::emitAction(int code, MediaObject *object) {
    auto *action = new Action(this, Action::Actions(code));
    action->setMediaObject(object);
    emit signal_handleAction(action);
}
