// Notifier of the streaming plug-in (type 8): the views' clip searches (free keywords, or the
// title of a programme or channel for related clips) and the streaming playlists of a role. The
// results come later: the signals announce them, receivers read the playlists of the role. The
// signals may come on the plug-in's thread; receivers in the GUI thread get them queued.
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

    virtual void updatePlaylists() = 0;
    virtual PlaylistObject *searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role) = 0;
    // Clips related to the object (the list's current one when null), searched by its title.
    virtual PlaylistObject *searchClips(MediaList *list, MediaObject *object, PlaylistObject::PlaylistRole role) = 0;
    virtual QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const = 0;
    virtual void updateCePlaylists() = 0;

signals:
    void signal_relatedContentUpdated();
    void signal_searchResultsUpdated();
    void signal_previewImageLoaded(PlaylistObject *playlist, ClipObject *clip);
};
