// A playlist of clips as a media list; getObjectAt gives its entries.
#pragma once

#include "model/MediaList.h"

class PlaylistObject : public MediaList {
    Q_OBJECT
public:
    explicit PlaylistObject(QObject *parent = nullptr);
    ~PlaylistObject() override;
};
