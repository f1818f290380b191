#include "model/PlaylistGroup.h"

PlaylistGroup::PlaylistGroup(QObject *parent) : MediaListGroup(parent) {}

PlaylistGroup::~PlaylistGroup() = default;

int PlaylistGroup::getType() const { return TYPE_GROUP_PLAYLISTS; }
