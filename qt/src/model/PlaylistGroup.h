// A collection of playlists: the streaming playlists (content group 514), and the recordings
// and scheduled recordings groups.
#pragma once

#include "model/MediaListGroup.h"

class PlaylistGroup : public MediaListGroup {
    Q_OBJECT
public:
    explicit PlaylistGroup(QObject *parent = nullptr);
    ~PlaylistGroup() override;

    int getType() const override;
};
