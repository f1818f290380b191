// A media object that holds an ordered list of media objects and marks one of them current.
//
// So far the operations the application shell uses; the media model adds the list's content.
#pragma once

#include "model/MediaObject.h"

class MediaList : public MediaObject {
    Q_OBJECT
public:
    explicit MediaList(QObject *parent = nullptr);
    ~MediaList() override;

    // The entry at `index`, null when out of range.
    virtual MediaObject *getObjectAt(int index);
    virtual int getSize();
    // The first entry whose id is `id`, or null.
    virtual MediaObject *getObjectWithId(int id);
    // The entry that wraps the given engine content, or null.
    virtual MediaObject *getOwningMediaObject(void *engineContent);
    // The entry after (before) `object`: null when it is the last (first) entry or not in the
    // list. No wrap-around.
    virtual MediaObject *getNextObject(MediaObject *object);
    virtual MediaObject *getPreviousObject(MediaObject *object);

    virtual void setCurrentObject(MediaObject *object);
    virtual MediaObject *getCurrentObject();
    virtual void clearCurrentObject();

private:
    int indexOf(MediaObject *object);

    MediaObject *current_ = nullptr;
};
