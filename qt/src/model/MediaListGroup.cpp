#include "model/MediaListGroup.h"

MediaListGroup::MediaListGroup(QObject *parent) : MediaList(parent) {}

MediaListGroup::~MediaListGroup() = default;

void MediaListGroup::clearCurrentObjectsExcept(MediaList *keep) {
    for (int i = 0; i < getSize(); ++i)
        if (auto *list = qobject_cast<MediaList *>(getObjectAt(i)); list && list != keep)
            list->clearCurrentObject();
}
