#include "bridge/RecorderHandler.h"

RecorderHandler::RecorderHandler(QObject *parent) : QObject(parent) {}

RecorderHandler::~RecorderHandler() = default;

bool RecorderHandler::isRecording() { return false; }

std::vector<QString> RecorderHandler::getActiveRecordingsNamesWithServiceNames() { return {}; }

void RecorderHandler::stopActiveRecordings() {}

bool RecorderHandler::record(MediaList *, MediaObject *) { return false; }

void RecorderHandler::stopRecording(MediaList *, MediaObject *) {}

MediaObject *RecorderHandler::timeshift(MediaObject *) { return nullptr; }

void RecorderHandler::stopTimeShifting() {}

void RecorderHandler::requestRecord(MediaList *list, MediaObject *object) { emit signal_recordRequested(list, object); }

void RecorderHandler::requestStopRecording(MediaList *list, MediaObject *object) {
    emit signal_recordStopRequested(list, object);
}

void RecorderHandler::requestTimeshift(MediaObject *object) { emit signal_timeShiftRequested(object); }
