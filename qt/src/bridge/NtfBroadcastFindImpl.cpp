#include "bridge/NtfBroadcastFindImpl.h"

#include "bridge/CeHandler.h"

void NtfBroadcastFindImpl::slot_findPrograms(QString findWords) {
    emit signal_programsFound(bridge_->findPrograms(findWords), findWords);
}
