// Notifier of the streaming plug-in (type 8): views ask it for the streaming playlists of a role
// and start clip searches (free keywords, or what a programme or channel is called, for related
// clips); it tells them when search results or related clips have arrived, after which they read
// the playlists of that role. Without a streaming plug-in there is none.
#pragma once

#include <QList>
#include <QStringList>

#include "bridge/AbstractNotifier.h"
#include "model/PlaylistObject.h"

class ClipObject;
class MediaList;
class MediaObject;

class NtfStreaming : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfStreaming(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfStreaming"); }
    NotifierType getType() override { return STREAMING; }

    // Refreshes the streaming playlists.
    virtual void updatePlaylists() = 0;
    // The playlist object the results will fill, or null (nothing searched).
    virtual PlaylistObject *searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role) = 0;
    // Searches for the object's title; for the list's current object's, or the list's own, when
    // no object is given.
    virtual PlaylistObject *searchClips(MediaList *list, MediaObject *object, PlaylistObject::PlaylistRole role) = 0;
    virtual QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const = 0;
    // Re-reads the favourite and recommended playlists.
    virtual void updateCePlaylists() = 0;

signals:
    // Emitted on the plug-in's thread: receivers on the GUI thread get them queued.
    void signal_relatedContentUpdated();
    void signal_searchResultsUpdated();
    // For receivers to connect to; this notifier does not emit it.
    void signal_previewImageLoaded(PlaylistObject *playlist, ClipObject *clip);
};
