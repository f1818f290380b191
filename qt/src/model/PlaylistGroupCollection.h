// The playlist objects of several playlist groups gathered into one content list: every member
// a group takes in or lets go is taken in or let go here too, and the groups' update signals are
// the collection's own. The groups stay their handlers'; so do the members.
#pragma once

#include "model/PlaylistGroup.h"

class PlaylistGroupCollection : public PlaylistGroup {
    Q_OBJECT
public:
    PlaylistGroupCollection();
    ~PlaylistGroupCollection() override;

    // Mirrors the group from now on (once), its present members at once.
    void addPlaylistGroup(PlaylistGroup *group);
    // The collection's updater and every group's.
    void startListUpdates() override;
    void stopListUpdates();
    void waitForUpdaterStop();
    // Lets every member go without deleting it: the members are their groups'.
    void clearList() override;

public slots:
    void slot_listUpdated(MediaList *list);
    void slot_containedListUpdated(MediaListGroup *group, MediaList *list);
    void slot_objectInserted(MediaList *list, MediaObject *object);
    void slot_objectIsToRemoved(MediaList *list, MediaObject *object);

private:
    QList<PlaylistGroup *> groups_;
};
