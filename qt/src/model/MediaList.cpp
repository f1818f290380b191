#include "model/MediaList.h"

MediaList::MediaList(QObject *parent) : MediaObject(parent) {}

MediaList::~MediaList() = default;

MediaObject *MediaList::getObjectAt(int) { return nullptr; }

int MediaList::getSize() { return 0; }

MediaObject *MediaList::getObjectWithId(int id) {
    for (int i = 0; i < getSize(); ++i)
        if (MediaObject *object = getObjectAt(i); object && object->getId() == id)
            return object;
    return nullptr;
}

MediaObject *MediaList::getOwningMediaObject(void *engineContent) {
    if (!engineContent)
        return nullptr;
    for (int i = 0; i < getSize(); ++i)
        if (MediaObject *object = getObjectAt(i); object && object->getAvContent() == engineContent)
            return object;
    return nullptr;
}

int MediaList::indexOf(MediaObject *object) {
    if (!object)
        return -1;
    for (int i = 0; i < getSize(); ++i)
        if (getObjectAt(i) == object)
            return i;
    return -1;
}

MediaObject *MediaList::getNextObject(MediaObject *object) {
    const int at = indexOf(object);
    return at < 0 ? nullptr : getObjectAt(at + 1);
}

MediaObject *MediaList::getPreviousObject(MediaObject *object) {
    const int at = indexOf(object);
    return at < 1 ? nullptr : getObjectAt(at - 1);
}

void MediaList::setCurrentObject(MediaObject *object) { current_ = object; }

MediaObject *MediaList::getCurrentObject() { return current_; }

void MediaList::clearCurrentObject() { current_ = nullptr; }
