// A content group of playlist objects in order-number order: the streaming playlists (type
// 514), the recordings (515) and the scheduled recordings (516). It makes playlist objects for
// engine playlists on demand, gives each its default role, refreshes a member when the engine
// reports new clips for its playlist, and reports its members' clip changes as
// signal_containedListUpdated. Lives on the GUI thread; engine threads make and refresh
// members through it.
#pragma once

#include <atomic>
#include <vector>

#include <QSet>

#include "model/MediaListGroup.h"
#include "model/PlaylistObject.h"

class Clip;
class Playlist;

class PlaylistGroup : public MediaListGroup {
    Q_OBJECT
public:
    explicit PlaylistGroup(QObject *parent = nullptr);
    ~PlaylistGroup() override;

    int getId() override;
    int getType() const override;
    // Takes out the members whose engine playlist was deleted, then makes members for the
    // engine playlists stored by updateContent; true when any was made.
    bool updateList() override;
    // Into order-number order, before members of the same number; an id held already is left
    // out. The member's media parent stays as it is.
    void insertObject(MediaObject *object) override;
    // The current member, else the first, else null.
    MediaObject *getCurrentObject() override;
    // A member becomes current, without a signal.
    void setCurrentObject(MediaObject *object) override;

    virtual void setPlaylistRoles(PlaylistObject::PlaylistRole role);
    // Adopts a playlist object made elsewhere: the default role unless it has one, the group's
    // default logo unless it has one, marked updated, followed.
    virtual void insertList(PlaylistObject *playlist);
    virtual void setType(MediaObject::MediaObjectType type);
    virtual void setDefaultRole(PlaylistObject::PlaylistRole role);
    virtual PlaylistObject::PlaylistRole getDefaultRole();

    // Makes and inserts the member of an engine playlist unless there is one; a playlist that
    // the member refuses makes none. Members whose playlist was deleted are taken out first.
    void createPlaylistObject(Playlist *playlist, int pluginId);
    bool createPlaylistObjects(std::vector<Playlist *> *playlists, int pluginId);
    // Stores a plug-in's engine playlists for the next update pass.
    void updateContent(std::vector<Playlist *> playlists, int pluginId);
    // Refreshes the member of the playlist, making it first when needed. `clips` is only checked.
    void updateContent(Playlist *playlist, std::vector<Clip *> *clips, int pluginId);
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole role);
    PlaylistObject *getPlaylistAt(int index);

signals:
    void signal_updateLogo(PlaylistObject *playlist);

public slots:
    void slot_updateLogo(PlaylistObject *playlist);
    void slot_clipsInserted(MediaList *list, MediaObject *object);
    void slot_clipsUpdated(MediaList *list);

protected:
    // The member made for an engine playlist, not yet bound.
    virtual PlaylistObject *newPlaylistObject();

private:
    // Takes out the members left without content by their playlist's deletion: those the group
    // made are deleted later, adopted ones are left to their owners.
    void dropDeleted();

    QHash<int, std::vector<Playlist *>> playlistsByPlugin_; // under the group's lock
    QSet<MediaObject *> made_;                              // under the group's lock
    std::atomic<int> type_{TYPE_GROUP_PLAYLISTS};
    std::atomic<int> defaultRole_{PlaylistObject::ROLE_DEFAULT};
};
