// A card bound to one media object of a media list.
#pragma once

#include "cards/CtxAbstractCard.h"

class MediaList;
class MediaObject;

class CtxAbstractServiceCard : public CtxAbstractCard {
    Q_OBJECT
public:
    explicit CtxAbstractServiceCard(QGraphicsObject *parent = nullptr) : CtxAbstractCard(parent) {}

    // Binds the card to the object and the list it belongs to, and fills the card from them.
    virtual void setMediaObject(MediaList *list, MediaObject *object) = 0;
    virtual MediaList *getMediaList() = 0;
    virtual MediaObject *getMediaObject() = 0;
};
