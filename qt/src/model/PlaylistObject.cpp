#include "model/PlaylistObject.h"

PlaylistObject::PlaylistObject(QObject *parent) : MediaList(parent) {}

PlaylistObject::~PlaylistObject() = default;
