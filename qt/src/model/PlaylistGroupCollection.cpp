/*
 * Merges the playlist objects of several groups into one list. Adding a group takes over its
 * present members and then follows its signals, so later insertions and removals arrive here too,
 * and its update signals are sent on with the collection as sender. Starting and stopping updates
 * reaches the collection's own updater and those of its groups.
 */
#include "model/PlaylistGroupCollection.h"

PlaylistGroupCollection::PlaylistGroupCollection() { setTitle(QStringLiteral("PlaylistGroupCollection")); }

PlaylistGroupCollection::~PlaylistGroupCollection() = default;

void PlaylistGroupCollection::addPlaylistGroup(PlaylistGroup *group) {
    // A group added twice would be connected twice and have each signal handled double.
    if (!group || groups_.contains(group))
        return;
    groups_.append(group);
    for (int i = 0; i < group->getSize(); ++i)
        if (MediaObject *member = group->getObjectAt(i))
            insertObject(member);
    // Direct: the groups change on engine threads too, and a removal must reach the collection
    // before the group lets the member go.
    connect(group, &MediaList::signal_listUpdated, this, &PlaylistGroupCollection::slot_listUpdated,
            Qt::DirectConnection);
    connect(group, &MediaListGroup::signal_containedListUpdated, this,
            &PlaylistGroupCollection::slot_containedListUpdated, Qt::DirectConnection);
    connect(group, &MediaList::signal_objectInserted, this, &PlaylistGroupCollection::slot_objectInserted,
            Qt::DirectConnection);
    connect(group, &MediaList::signal_objectIsToRemoved, this, &PlaylistGroupCollection::slot_objectIsToRemoved,
            Qt::DirectConnection);
}

void PlaylistGroupCollection::startListUpdates() {
    MediaListGroup::startListUpdates();
    for (PlaylistGroup *group : std::as_const(groups_))
        group->startListUpdates();
}

void PlaylistGroupCollection::stopListUpdates() {
    // The qualified name matters: waitForUpdaterStop of this class calls stopListUpdates, so a
    // plain call would recurse without end.
    MediaListGroup::waitForUpdaterStop();
    for (PlaylistGroup *group : std::as_const(groups_))
        group->waitForUpdaterStop();
}

void PlaylistGroupCollection::waitForUpdaterStop() { stopListUpdates(); }

void PlaylistGroupCollection::clearList() {
    // The list is emptied before the first signal, so listeners already find the members gone. The
    // groups keep theirs.
    const QList<MediaObject *> members = takeAll();
    for (MediaObject *member : members)
        emit signal_objectIsToRemoved(this, member);
    emit signal_listUpdated(this);
}

void PlaylistGroupCollection::slot_listUpdated(MediaList *) { emit signal_listUpdated(this); }

void PlaylistGroupCollection::slot_containedListUpdated(MediaListGroup *, MediaList *list) {
    emit signal_containedListUpdated(this, list);
}

void PlaylistGroupCollection::slot_objectInserted(MediaList *list, MediaObject *object) {
    if (qobject_cast<PlaylistGroup *>(list) && qobject_cast<PlaylistObject *>(object))
        insertObject(object);
}

void PlaylistGroupCollection::slot_objectIsToRemoved(MediaList *list, MediaObject *object) {
    // The collection may have been cleared while the group still had the member, so holds is asked
    // before removing.
    if (qobject_cast<PlaylistGroup *>(list) && qobject_cast<PlaylistObject *>(object) && holds(object))
        removeObject(object);
}
