// The streaming notifier over its handler, which owns it. Without a handler (gone, or none
// given) every request does nothing and answers null or nothing.
#pragma once

#include <vector>

#include <QPointer>

#include "bridge/NtfStreaming.h"

class Clip;
class Playlist;
class StreamingPluginHandler;

class NtfStreamingImpl : public NtfStreaming {
    Q_OBJECT
public:
    explicit NtfStreamingImpl(StreamingPluginHandler *handler, QObject *parent = nullptr);

    void updatePlaylists() override;
    PlaylistObject *searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role) override;
    // An empty title searches for the program's name.
    PlaylistObject *searchClips(MediaList *list, MediaObject *object, PlaylistObject::PlaylistRole role) override;
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const override;
    void updateCePlaylists() override;

    // The handler's reports, on the plug-in's thread; the arguments are not read.
    virtual void handleRelatedContentUpdated(Playlist *playlist, std::vector<Clip *> *clips);
    virtual void handleSearchResultsUpdated(Playlist *playlist, std::vector<Clip *> *clips);

private:
    QPointer<StreamingPluginHandler> handler_;
};
