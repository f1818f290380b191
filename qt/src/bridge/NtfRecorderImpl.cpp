#include "bridge/NtfRecorderImpl.h"

#include "bridge/RecorderHandler.h"

bool NtfRecorderImpl::isAvailable() { return handler_ && handler_->recorderAvailable(); }

void NtfRecorderImpl::record(MediaList *list, MediaObject *object) {
    if (isAvailable())
        handler_->requestRecord(list, object);
}

void NtfRecorderImpl::timeshift(MediaObject *object) {
    if (isAvailable())
        handler_->requestTimeshift(object);
}

void NtfRecorderImpl::removeRecording(MediaList *list, MediaObject *object) {
    if (isAvailable())
        handler_->requestStopRecording(list, object);
}
