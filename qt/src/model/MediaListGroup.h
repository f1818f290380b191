// A media list of media lists: a content group (channels, streaming playlists, recordings,
// scheduled recordings).
#pragma once

#include "model/MediaList.h"

class MediaListGroup : public MediaList {
    Q_OBJECT
public:
    explicit MediaListGroup(QObject *parent = nullptr);
    ~MediaListGroup() override;

    // Clears the current object of every contained list but `keep`.
    virtual void clearCurrentObjectsExcept(MediaList *keep);
};
