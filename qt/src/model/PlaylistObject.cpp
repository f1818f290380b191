#define VEMO_LOG_SOURCE "src/PlaylistObject"
#include "model/PlaylistObject.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "Utils/ErrorLog.h"
#include "Utils/LoopHandOver.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "model/ClipObject.h"
#include "morvane/Clip.h"

namespace {
QThread *guiThread() { return QCoreApplication::instance()->thread(); }

// The channel a recording or scheduled recording records.
std::string recordedChannel(AvContent *content) {
    if (auto *recording = dynamic_cast<Recording *>(content))
        return recording->getTargetServiceName();
    if (auto *scheduling = dynamic_cast<Scheduling *>(content))
        return scheduling->getTargetServiceName();
    return {};
}

bool refreshesStale(int role) {
    return role >= PlaylistObject::ROLE_FAVORITES && role <= PlaylistObject::ROLE_RECORDINGS;
}
} // namespace

void PlaylistObjectListener::notifyPlaylistUpdated(Playlist *playlist) {
    if (playlist && playlist == object_->getAvContent())
        object_->updateClips();
}

void PlaylistObjectListener::notifyPlaylistError(Playlist *, std::string, int) {}

void PlaylistObjectListener::notifyPlaylistDeleted(Playlist *playlist) { object_->playlistDeleted(playlist); }

PlaylistObject::PlaylistObject(QObject *parent)
    : MediaList(parent),
      listener_(std::make_unique<PlaylistObjectListener>(this)),
      retired_(new LoopHandOver(this)) {
    if (thread() != guiThread())
        moveToThread(guiThread());
}

PlaylistObject::~PlaylistObject() {
    // Waits for a notification in progress; none comes after.
    if (Playlist *playlist = playlist_)
        playlist->removeListener(listener_.get());
    // Objects taken out whose deletion has not come round yet.
    retired_->runWaiting();
    disconnect(this, &PlaylistObject::signal_updateLogo, this, &PlaylistObject::slot_updateLogo);
    disconnect(this, &PlaylistObject::signal_updateClips, this, &PlaylistObject::slot_updateClips);
}

bool PlaylistObject::init(AvContent *content, int pluginId) {
    auto *playlist = dynamic_cast<Playlist *>(content);
    if (!playlist || content->getAvType() != AvContent::AV_TYPE_PLAYLIST) {
        VEMO_ERR("init : wrong content Type Given! ");
        return false;
    }
    if (Playlist *bound = playlist_; bound && bound != playlist)
        bound->removeListener(listener_.get());
    MediaObject::init(content, pluginId);
    playlist_ = playlist;
    playlist->addListener(listener_.get(), "");
    const auto queuedOnce = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
    connect(this, &PlaylistObject::signal_updateLogo, this, &PlaylistObject::slot_updateLogo, queuedOnce);
    connect(this, &PlaylistObject::signal_updateClips, this, &PlaylistObject::slot_updateClips, queuedOnce);
    return true;
}

void PlaylistObject::setPlaylistRole(PlaylistRole role) { role_ = role; }

PlaylistObject::PlaylistRole PlaylistObject::getPlaylistRole() const { return PlaylistRole(role_.load()); }

void PlaylistObject::setLoading(bool loading) { loading_ = loading; }

int PlaylistObject::getMaxAmountOfClips() const { return kMaxClips; }

bool PlaylistObject::isPlayable() { return getSize() > 0; }

int PlaylistObject::getOrderNumber() const {
    Playlist *playlist = playlist_;
    return playlist ? int(playlist->getChannelNumber()) : 0;
}

QString PlaylistObject::getTitle() {
    const QString title = MediaObject::getTitle();
    const int role = role_;
    if ((role == ROLE_SCHEDULED || role == ROLE_RECORDINGS) && !title.isEmpty())
        return tr(title.toUtf8().constData());
    return title;
}

void PlaylistObject::fetchClips() {
    Playlist *playlist = playlist_;
    if (!playlist)
        return;
    if (getSize() > kMaxClips || loading_) {
        setContentUpdated(false);
        return;
    }
    if (playlist->hasMore()) {
        // Before the request: a playlist may deliver the page, and clear the mark, at once.
        loading_ = true;
        playlist->loadMore();
    } else {
        loading_ = playlist->checkNew();
    }
}

bool PlaylistObject::updateClips() {
    QList<MediaObject *> removed;
    {
        std::lock_guard refresh(refreshLock_);
        Playlist *playlist = playlist_;
        if (!playlist)
            return false;
        if (refreshesStale(role_)) {
            // One copy of all clips: a size read first could be stale by the time it is used.
            std::unordered_set<int> present;
            for (Clip *clip : playlist->getClips())
                if (clip)
                    present.insert(clip->getObjectId());
            removed = takeWhere([&](MediaObject *object) { return !present.count(object->getId()); });
        }
        if (playlist->hasNew()) {
            playlist->releaseClips();
            removed += takeAll();
        }
    }
    retire(removed);
    emit signal_updateClips();
    return true;
}

void PlaylistObject::playlistDeleted(Playlist *playlist) {
    QList<MediaObject *> removed;
    {
        // Waits for a refresh reading the playlist on another thread.
        std::lock_guard refresh(refreshLock_);
        if (!playlist || playlist_ != playlist)
            return;
        playlist_ = nullptr;
        dropContent();
        removed = takeAll();
    }
    retire(removed);
}

void PlaylistObject::retire(const QList<MediaObject *> &removed) {
    for (MediaObject *object : removed) {
        announceRemoval(object);
        retired_->post([object = QPointer<MediaObject>(object)] {
            if (!object)
                return;
            object->init(nullptr, -1);
            object->deleteLater();
        });
    }
}

bool PlaylistObject::slot_updateClips() {
    QList<ClipObject *> made;
    bool changed = false;
    {
        std::lock_guard refresh(refreshLock_);
        Playlist *playlist = playlist_;
        if (!playlist)
            return false;
        for (Clip *clip : playlist->getClips()) {
            if (!clip || contains(clip->getObjectId()))
                continue;
            if (ClipObject *object = insertClip(clip, placementFor(clip)))
                made.append(object);
            changed = true;
        }
        if (!made.isEmpty() && (role_ == ROLE_RECORDINGS || role_ == ROLE_SCHEDULED))
            sortBy(role_ == ROLE_RECORDINGS ? ClipObject::lessThanDesc : ClipObject::lessThanAsc);
    }
    for (ClipObject *object : std::as_const(made))
        announceInsertion(object);
    emit signal_listUpdated(this);
    setContentUpdated(false);
    return changed;
}

MediaList::Placement PlaylistObject::placementFor(Clip *clip) {
    switch (role_) {
    case ROLE_RECOMMENDED: {
        // The engine's position; a clip no longer listed, or one beyond what is held, goes last.
        const int at = playlist_.load()->indexOf(clip);
        return [at](const QList<MediaObject *> &entries, MediaObject *) {
            return at >= 0 && at <= entries.size() ? qsizetype(at) : entries.size();
        };
    }
    case ROLE_RECORDINGS:
        return lowerBound(ClipObject::lessThanDesc);
    case ROLE_SCHEDULED:
        return lowerBound(ClipObject::lessThanAsc);
    default:
        return append;
    }
}

ClipObject *PlaylistObject::createClip(Clip *clip) {
    if (!clip) {
        VEMO_ERR("createClip() - invalid clip");
        return nullptr;
    }
    if (contains(clip->getObjectId()) || clip->isEmptyClip())
        return nullptr;
    auto *object = new ClipObject;
    if (object->thread() != guiThread())
        object->moveToThread(guiThread());
    if (!object->init(clip, getPluginId())) {
        VEMO_ERR("Evil badness! Could not initialize clipObject with given clip / avContent!");
        delete object;
        return nullptr;
    }
    object->setParent(this);
    return object;
}

ClipObject *PlaylistObject::insertClip(Clip *clip, const Placement &placement) {
    ClipObject *object = createClip(clip);
    if (object)
        placeEntry(object, placement, false, true);
    return object;
}

void PlaylistObject::sortBy(bool (*less)(MediaObject *, MediaObject *)) {
    // Start times are read from the engine, which may have moved one since it was placed.
    lock();
    std::stable_sort(getList()->begin(), getList()->end(), less);
    unlock();
}

void PlaylistObject::announceInsertion(ClipObject *clip) {
    emit signal_updateLogo(clip);
    emit signal_objectInserted(this, clip);
}

void PlaylistObject::createAndInsertSorted(Clip *clip, bool ascending) {
    const auto less = ascending ? ClipObject::lessThanAsc : ClipObject::lessThanDesc;
    if (ClipObject *object = insertClip(clip, lowerBound(less))) {
        sortBy(less);
        announceInsertion(object);
    }
}

void PlaylistObject::createAndInsertAt(Clip *clip, int index) {
    const auto at = [index](const QList<MediaObject *> &entries, MediaObject *) {
        return index >= 0 && index <= entries.size() ? qsizetype(index) : entries.size();
    };
    if (ClipObject *object = insertClip(clip, at))
        announceInsertion(object);
}

void PlaylistObject::createClipAndInsertFirst(Clip *clip) { createAndInsertAt(clip, 0); }

void PlaylistObject::insertObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("insertObject trying to insert NULL object");
        return;
    }
    insertEntry(object, append, true, true);
}

void PlaylistObject::clearList() {
    QList<MediaObject *> taken;
    {
        std::lock_guard refresh(refreshLock_);
        lock();
        if (Playlist *playlist = playlist_)
            playlist->releaseClips();
        taken = takeAll();
        unlock();
    }
    discard(taken);
}

void PlaylistObject::setFavorite(MediaObject *object, bool favorite, bool flag) {
    if (!object || !holds(object))
        return;
    const bool before = object->isFavorite();
    MediaList::setFavorite(object, favorite, true);
    if (flag)
        return;
    emit signal_objectUpdated(this, object);
    if (favorite != before && role_ != ROLE_FAVORITES)
        emit signal_objectStateChanged(this, object);
}

bool PlaylistObject::updateList() {
    if (refreshesStale(role_))
        setContentUpdated(false);
    return false;
}

bool PlaylistObject::lessThan(MediaObject *a, MediaObject *b) {
    auto *first = qobject_cast<PlaylistObject *>(a);
    auto *second = qobject_cast<PlaylistObject *>(b);
    if (first && second && a->getType() == TYPE_PLAYLIST && b->getType() == TYPE_PLAYLIST)
        return first->getOrderNumber() < second->getOrderNumber();
    return std::less<MediaObject *>()(a, b);
}

void PlaylistObject::slot_updateLogo(ClipObject *clip) {
    // Queued: a clip object taken out meanwhile may be gone, so it is looked for by address.
    if (!clip || !holds(clip))
        return;
    if (getDefaultLogo(clip, 0, 0).isNull())
        setDefaultLogo(clip, getDefaultLogo());
    const int type = clip->getAvContent() ? clip->getAvContent()->getAvType() : AvContent::AV_TYPE_NONE;
    if (type != AvContent::AV_TYPE_RECORDING && type != AvContent::AV_TYPE_SCHEDULING)
        return;
    // Now, and again once a logo still coming came.
    const int id = clip->getId();
    pictures::keepShown(this, QStringLiteral("logo %1").arg(id), [this, id] { takeChannelLogo(id); });
}

QPixmap PlaylistObject::channelLogo(ClipObject *clip) {
    return SvgTool::getInstance()->getChannelIcon(recordedChannel(clip->getAvContent()), 0, 0);
}

void PlaylistObject::takeChannelLogo(int clipId) {
    if (auto *clip = qobject_cast<ClipObject *>(getObjectWithId(clipId)))
        setLogo(clip, channelLogo(clip));
}
