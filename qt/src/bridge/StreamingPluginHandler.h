// The handler of the streaming plug-in (a video portal's): it starts the plug-in, keeps its
// playlists as playlist objects in one playlist group (the portal's custom last-search and
// related-clips playlists, and the favourite and recommended playlists the bridge hands it), runs
// clip searches and reports their results through the streaming notifier. It owns the player
// control of the plug-in's clips. The plug-in is outside the system; without one no handler
// exists.
//
// Threads: the handler lives on the GUI thread, where every request runs. The plug-in reports
// playlist updates on its own threads, the engine's playlists on the thread that changed them:
// the handler refreshes the playlist object there and emits the notifier's signals, which reach
// the views queued. A result lock serialises a search's new playlist object and role against
// those reports; it is never held while the plug-in is called, since the plug-in holds its own
// lock while it reports, nor while the notifier speaks.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include "bridge/AbstractPluginHandler.h"
#include "model/PlaylistObject.h"
#include "morvane/Playlist.h"
#include "morvane/StreamingPlugin.h"

class AvContent;
class NtfStreamingImpl;
class PlaylistGroup;
class StreamingPlayerControl;

class StreamingPluginHandler : public AbstractPluginHandler, public StreamingPluginListener, public PlaylistListener {
    Q_OBJECT
public:
    // Only the portal of this name has the custom playlists.
    static constexpr const char *kPortalName = "YouTube";

    StreamingPluginHandler(Plugin *plugin, QByteArray dataFolder, QByteArray libraryFolder);
    // Quits, then frees the player control, the notifier, the group and the playlist objects the
    // group took in that are still there: before the engine and the plug-in free the playlists
    // they show.
    ~StreamingPluginHandler() override;

    // Listens to the plug-in; false when it is no streaming plug-in.
    virtual bool init(int pluginId);
    // Initialises the plug-in (false when it does not come up) and sets up the custom
    // playlists.
    virtual bool start();
    // The player control's notifier, then the streaming notifier.
    QList<AbstractNotifier *> *getNotifiers() override { return &notifiers_; }
    PlaylistGroup *getPlaylistsPtr() { return group_.get(); }
    // The same control for any content.
    StreamingPlayerControl *getPlayerControl(AvContent *content);
    // Adopts a playlist object made elsewhere (the favourite and recommended ones) and listens
    // to its engine playlist.
    void addPlaylist(PlaylistObject *playlist);
    void stopListeningCePlaylistUpdates();

    // Hands the plug-in's own playlists to the group, then re-reads the engine's.
    virtual void updatePlaylists();
    void updateCePlaylists();
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const;
    // A search of role 2 (related clips) or 3 (last search): playback from a playlist of that
    // role stops, the previous search of the same role leaves the group (and is deleted through
    // the event loop), and the first search provider answers with the playlist the results will
    // fill. The other role's search stays: the extras and the clip search each keep theirs. Null
    // when inactive, without keywords or providers, or for another role.
    PlaylistObject *searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role);
    // Runs a keyword search again in the playlist object.
    void doSearch(PlaylistObject *playlist, const QStringList &keywords);
    // The portal's custom playlist of that name, or null.
    Playlist *getCustomPlaylist(const QString &name) const;

    // The plug-in's reports (its threads) and the engine playlists' (the changing thread).
    void notifySearchClips(Plugin *plugin, Playlist *playlist) override;
    void notifyPlaylistUpdate(Plugin *plugin, Playlist *playlist, int first, int count,
                              std::vector<Clip *> *clips) override;
    void notifyClipPlayingEnded(Plugin *plugin, Clip *clip) override;
    void notifyClipCreated(Plugin *plugin, Clip *clip, std::string url, bool created) override;
    void notifyPlaylistUpdated(Playlist *playlist) override;
    void notifyPlaylistError(Playlist *playlist, std::string message, int code) override;
    using StreamingPluginListener::notifyPlaylistError;

signals:
    void signal_streamingPlaybackStopped();

protected:
    // Stops listening to the plug-in: later reports change nothing.
    void release() override;

private:
    // The plug-in until the handler has quit.
    StreamingPlugin *plugin() const { return held(plugin_); }
    // A playlist object over the plug-in's playlist with the portal's logo and a role, into the
    // group.
    // The list made for `playlist`, or null.
    PlaylistObject *adoptCustom(Playlist *playlist, PlaylistObject::PlaylistRole role);
    // The custom playlist under its translated name, else under the key itself.
    Playlist *customPlaylist(const char *key) const;
    // The members of the favourite and recommended roles.
    QList<PlaylistObject *> enginePlaylists() const;
    // The last search's playlist object of that role (2 or 3).
    QPointer<PlaylistObject> &searchPlaylist(PlaylistObject::PlaylistRole role);

    StreamingPlugin *plugin_;
    std::atomic<bool> active_{false};
    QByteArray dataFolder_;
    QByteArray libraryFolder_;
    std::unique_ptr<NtfStreamingImpl> notifier_;
    std::unique_ptr<PlaylistGroup> group_;
    std::unique_ptr<StreamingPlayerControl> playerControl_;
    QList<AbstractNotifier *> notifiers_;
    QMutex resultLock_;
    QPixmap portalLogo_;
    QPointer<PlaylistObject> relatedSearch_;
    QPointer<PlaylistObject> lastSearch_;
    std::mutex membersLock_;
    QList<QPointer<PlaylistObject>> members_; // every playlist object the group took in
};
