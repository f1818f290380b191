// The media list over one engine playlist: a clip object (ClipObject) per clip, ordered by the
// playlist's role, fetched page by page, following the engine's notifications.
//
// Threads: the engine notifies on the thread that changed the playlist. There the playlist
// object only re-reads the playlist and takes out the objects of clips that left it (roles 4 to
// 7, or all when the engine swapped in a refreshed set); those are deleted later on the GUI
// thread. New clip objects are always made on the GUI thread, through a queued signal to the
// object itself. A refresh lock serialises the two, clearing and the playlist's deletion, after
// which the object has no content (type none) and holds nothing. A playlist object made on
// another thread moves itself to the GUI thread.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "pictures/SvgTool.h"
#include "model/MediaList.h"
#include "morvane/Playlist.h"

class Clip;
class ClipObject;
class LoopHandOver;
class PlaylistObject;

// The listener a playlist object registers with its engine playlist.
class PlaylistObjectListener : public PlaylistListener {
public:
    explicit PlaylistObjectListener(PlaylistObject *object) : object_(object) {}
    // Refreshes the playlist object when the playlist is its own.
    void notifyPlaylistUpdated(Playlist *playlist) override;
    void notifyPlaylistError(Playlist *playlist, std::string message, int code) override;
    // The engine frees its playlists when it closes, and the broadcast recorder its scheduled
    // ones when a scan starts, while the playlist object may still be listed or read.
    void notifyPlaylistDeleted(Playlist *playlist) override;

private:
    PlaylistObject *object_;
};

class PlaylistObject : public MediaList {
    Q_OBJECT
public:
    enum PlaylistRole : int {
        ROLE_NONE = 0,
        ROLE_DEFAULT = 1, // of a playlist group, without special role
        ROLE_RELATED = 2,
        ROLE_LAST_SEARCH = 3,
        ROLE_FAVORITES = 4,
        ROLE_RECOMMENDED = 5, // engine order
        ROLE_SCHEDULED = 6,   // soonest first
        ROLE_RECORDINGS = 7,  // newest first
    };
    static constexpr int kMaxClips = 50;

    explicit PlaylistObject(QObject *parent = nullptr);
    // Withdraws the listener (waiting for a notification in progress) and deletes the clip
    // objects.
    ~PlaylistObject() override;

    // Content of kind playlist: bound and listened to. Any other (or none): refused with an
    // error line.
    bool init(AvContent *content, int pluginId) override;
    // Roles 6 and 7 translate the engine's name, a translation key.
    QString getTitle() override;
    // Holds at least one clip.
    bool isPlayable() override;
    // The engine playlist's order number.
    int getOrderNumber() const override;
    // Nothing to report; roles 4 to 7 clear the updated mark.
    bool updateList() override;
    // Empties the list and lets the engine playlist take its refreshed clips.
    void clearList() override;
    // Appends, as the clip's playlist object.
    void insertObject(MediaObject *object) override;
    // With `flag` false (the cards' favourite button) the update is reported once more, and the
    // state change too outside the favourites.
    void setFavorite(MediaObject *object, bool favorite, bool flag) override;
    using MediaObject::setFavorite;
    // Asks for the next page (none beyond kMaxClips objects or while one loads), or a refresh.
    virtual void fetchClips();

    void setPlaylistRole(PlaylistRole role);
    PlaylistRole getPlaylistRole() const;
    void setLoading(bool loading);
    int getMaxAmountOfClips() const;

    // Re-reads the engine playlist and takes out stale objects; any thread. False without one.
    bool updateClips();
    // A new clip object for the clip, or null (null clip, one held already, one without plug-in).
    ClipObject *createClip(Clip *clip);
    void createAndInsertSorted(Clip *clip, bool ascending);
    void createAndInsertAt(Clip *clip, int index);
    void createClipAndInsertFirst(Clip *clip);

    // Playlists by order number; anything else by address.
    static bool lessThan(MediaObject *a, MediaObject *b);

signals:
    void signal_updateLogo(ClipObject *clip);
    void signal_updateClips();

public slots:
    // Gives a clip object its default logo, and a recording's the logo of its channel.
    void slot_updateLogo(ClipObject *clip);
    // Makes the objects of clips not held yet, in the role's order; true when the list changed.
    bool slot_updateClips();

private:
    friend class PlaylistObjectListener;
    // Makes and places a clip object without signals; null when none was made.
    ClipObject *insertClip(Clip *clip, const Placement &placement);
    void sortBy(bool (*less)(MediaObject *, MediaObject *));
    void announceInsertion(ClipObject *clip);
    // The logo of the channel a recording or scheduled recording records; null for other clips.
    static QPixmap channelLogo(ClipObject *clip);
    // Gives the clip its channel's logo as it is now.
    void takeChannelLogo(int clipId);
    // Detaches removed objects from their clips and deletes them, on the GUI thread: handed
    // over through retired_, after the reading thread let go of them.
    void retire(const QList<MediaObject *> &removed);
    Placement placementFor(Clip *clip);
    // Unbinds the object from its deleted playlist and takes out its clip objects.
    void playlistDeleted(Playlist *playlist);

    std::atomic<Playlist *> playlist_{nullptr};
    std::atomic<int> role_{ROLE_NONE};
    std::atomic<bool> loading_{false};
    CeMutex refreshLock_{"PlaylistObject::refreshLock_", CE_LOCK_UI_PLAYLIST_REFRESH};
    std::unique_ptr<PlaylistObjectListener> listener_;
    LoopHandOver *retired_;
};
