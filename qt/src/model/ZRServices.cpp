#include "model/ZRServices.h"

ZRServices::ZRServices(QObject *parent) : MediaListGroup(parent) {}

ZRServices::~ZRServices() = default;

int ZRServices::getType() const { return TYPE_GROUP_CHANNELS; }

MediaObject *ZRServices::getCurrentService() { return getCurrentObject(); }

void ZRServices::setCurrentService(AvContent *service) { setCurrentObject(getOwningMediaObject(service)); }
