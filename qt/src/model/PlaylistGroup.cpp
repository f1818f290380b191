// Keeps an ordered list of playlist objects in step with the engine's playlists. A plug-in's
// playlists are either stored by updateContent and made into members by the next updateList, or
// made at once through createPlaylistObject; both ways first take out members whose content is
// gone. The group remembers in made_ which members it created, because it may delete only those,
// while adopted ones stay with their owners. That set and the stored playlists are touched under
// the lock, which is released before signals go out.
#define VEMO_LOG_SOURCE "src/PlaylistGroup"
#include "model/PlaylistGroup.h"

#include <QCoreApplication>
#include <QThread>

#include "Utils/ErrorLog.h"
#include "morvane/Playlist.h"

PlaylistGroup::PlaylistGroup(QObject *parent) : MediaListGroup(parent) {
    // The group may be constructed on an engine thread, but its timers and queued slots need the
    // GUI thread's event loop. Qt refuses to move an object that has a parent, so a group made
    // elsewhere must be made without one.
    if (thread() != QCoreApplication::instance()->thread())
        moveToThread(QCoreApplication::instance()->thread());
    setTitle(QStringLiteral("PlaylistGroup"));
    connect(this, &PlaylistGroup::signal_updateLogo, this, &PlaylistGroup::slot_updateLogo);
}

PlaylistGroup::~PlaylistGroup() {
    disconnect(this, &PlaylistGroup::signal_updateLogo, this, &PlaylistGroup::slot_updateLogo);
}

int PlaylistGroup::getId() { return -1; }

int PlaylistGroup::getType() const { return type_; }

void PlaylistGroup::setType(MediaObject::MediaObjectType type) { type_ = type; }

void PlaylistGroup::setDefaultRole(PlaylistObject::PlaylistRole role) { defaultRole_ = role; }

PlaylistObject::PlaylistRole PlaylistGroup::getDefaultRole() {
    return PlaylistObject::PlaylistRole(defaultRole_.load());
}

void PlaylistGroup::createPlaylistObject(Playlist *playlist, int pluginId) {
    if (!playlist) {
        VEMO_ERR("createPlaylistObject() - invalid playlist");
        return;
    }
    dropDeleted();
    if (contains(playlist->getObjectId()))
        return;
    PlaylistObject *object = newPlaylistObject();
    // The object lives on the GUI thread while this may run on an engine thread, hence deleteLater
    // and not delete on refusal.
    if (!object->init(playlist, pluginId)) {
        // An unbound object has no id to be found by.
        object->deleteLater();
        return;
    }
    object->setPlaylistRole(getDefaultRole());
    object->setContentUpdated(false);
    // The slot only passes the news on, so it can run directly on whichever thread changed the
    // list.
    connect(object, &MediaList::signal_listUpdated, this, &PlaylistGroup::slot_clipsUpdated, Qt::DirectConnection);
    lock();
    // Recorded before the insertion, so that a dropDeleted on another thread that meets the new
    // member already knows it as the group's own.
    made_.insert(object);
    unlock();
    insertObject(object);
    // From an engine thread this call is queued, so the logo is set on the GUI thread.
    emit signal_updateLogo(object);
}

void PlaylistGroup::dropDeleted() {
    // The members leave the list first, then are sorted by ownership under the lock, and are
    // announced and disposed of only after it is released.
    QList<MediaObject *> gone = takeWhere([](MediaObject *member) { return !member->getAvContent(); });
    if (gone.isEmpty())
        return;
    lock();
    QList<MediaObject *> own;
    // remove answers whether the group made the member and forgets it in the same step, so the
    // address doesn't linger in the set after the object is deleted.
    for (MediaObject *member : std::as_const(gone))
        if (made_.remove(member))
            own.append(member);
    unlock();
    for (MediaObject *member : std::as_const(gone)) {
        // Listeners connected directly must hear of the removal while the object still exists, so
        // this comes ahead of the disposal.
        announceRemoval(member);
        if (own.contains(member))
            disposeLater(member);
    }
}

PlaylistObject *PlaylistGroup::newPlaylistObject() {
    return new PlaylistObject; // moves itself to the GUI thread
}

bool PlaylistGroup::createPlaylistObjects(std::vector<Playlist *> *playlists, int pluginId) {
    if (!playlists)
        return false;
    bool made = false;
    for (Playlist *playlist : *playlists)
        if (playlist && !contains(playlist->getObjectId())) {
            createPlaylistObject(playlist, pluginId);
            // createPlaylistObject returns nothing, so success is read back by looking for the id.
            // Of three playlists, one held already, one refused and one accepted, only the last
            // makes the result true.
            made = contains(playlist->getObjectId()) || made;
        }
    return made;
}

void PlaylistGroup::updateContent(std::vector<Playlist *> playlists, int pluginId) {
    lock();
    // Replaces what this plug-in stored before and leaves the others alone. A playlist missing
    // from the new list doesn't lose its member; only deletion of the engine playlist does that.
    playlistsByPlugin_[pluginId] = std::move(playlists);
    unlock();
}

bool PlaylistGroup::updateList() {
    dropDeleted();
    lock();
    // Works on a copy, so that members are made and signals sent without the lock; QHash shares
    // its data, which keeps the copy cheap.
    const QHash<int, std::vector<Playlist *>> stored = playlistsByPlugin_;
    unlock();
    bool made = false;
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
        std::vector<Playlist *> playlists = entry.value();
        // The call stands left of the || so that it runs for every plug-in, even after an earlier
        // one has made a member.
        made = createPlaylistObjects(&playlists, entry.key()) || made;
    }
    return made;
}

void PlaylistGroup::updateContent(Playlist *playlist, std::vector<Clip *> *clips, int pluginId) {
    if (!playlist) {
        VEMO_ERR("updateContent() - invalid playlist");
        return;
    }
    if (!clips) {
        VEMO_ERR("updateContent() - invalid clip list");
        return;
    }
    MediaObject *member = getObjectWithId(playlist->getObjectId());
    if (!member) {
        createPlaylistObject(playlist, pluginId);
        // Looked up again because the member may have been refused; null then passes through the
        // cast and nothing is refreshed.
        member = getObjectWithId(playlist->getObjectId());
    }
    if (auto *object = qobject_cast<PlaylistObject *>(member))
        object->updateClips();
}

void PlaylistGroup::insertObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("insertObject trying to insert NULL object");
        return;
    }
    if (contains(object->getId()))
        return;
    // The lower bound is the first place not ordered before the object: among the numbers 1, 2, 2
    // a new 2 lands at index 1.
    insertEntry(object, lowerBound(PlaylistObject::lessThan), false, false);
}

void PlaylistGroup::insertList(PlaylistObject *playlist) {
    if (!playlist || contains(playlist->getId()))
        return;
    // An address the group made an object at before is someone else's now.
    lock();
    made_.remove(playlist);
    unlock();
    if (playlist->getPlaylistRole() == PlaylistObject::ROLE_NONE)
        playlist->setPlaylistRole(getDefaultRole());
    if (playlist->getDefaultLogo(playlist, 0, 0).isNull())
        playlist->setDefaultLogo(playlist, getDefaultLogo());
    // The mark makes the updater refresh the adopted playlist in a coming pass.
    playlist->setContentUpdated(true);
    // Unique, so that a playlist taken out and adopted again doesn't report each change twice.
    connect(playlist, &MediaList::signal_listUpdated, this, &PlaylistGroup::slot_clipsUpdated,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(playlist, &MediaList::signal_objectInserted, this, &PlaylistGroup::slot_clipsInserted,
            Qt::UniqueConnection);
    insertObject(playlist);
}

void PlaylistGroup::setPlaylistRoles(PlaylistObject::PlaylistRole role) {
    // Size and member are fetched separately, so another thread may shrink the list in between;
    // the null test covers that.
    for (int i = 0; i < getSize(); ++i)
        if (PlaylistObject *playlist = getPlaylistAt(i))
            playlist->setPlaylistRole(role);
}

QList<PlaylistObject *> PlaylistGroup::getPlaylistsWithRole(PlaylistObject::PlaylistRole role) {
    QList<PlaylistObject *> found;
    for (int i = 0; i < getSize(); ++i)
        if (PlaylistObject *playlist = getPlaylistAt(i); playlist && playlist->getPlaylistRole() == role)
            found.append(playlist);
    return found;
}

PlaylistObject *PlaylistGroup::getPlaylistAt(int index) { return qobject_cast<PlaylistObject *>(getObjectAt(index)); }

MediaObject *PlaylistGroup::getCurrentObject() {
    if (MediaObject *current = MediaList::getCurrentObject())
        return current;
    return getObjectAt(0);
}

void PlaylistGroup::setCurrentObject(MediaObject *object) {
    // Null is ignored, so the current member can't be cleared this way.
    if (object)
        makeCurrent(object);
}

void PlaylistGroup::slot_updateLogo(PlaylistObject *playlist) {
    // Queued from an engine thread: a member taken out meanwhile may be gone.
    if (!playlist || !holds(playlist))
        return;
    playlist->setDefaultLogo(playlist, getDefaultLogo());
}

void PlaylistGroup::slot_clipsInserted(MediaList *list, MediaObject *) { emit signal_containedListUpdated(this, list); }

void PlaylistGroup::slot_clipsUpdated(MediaList *list) { emit signal_containedListUpdated(this, list); }
