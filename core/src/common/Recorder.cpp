#include "morvane/Recorder.h"

#include <algorithm>

RecorderListener::~RecorderListener() = default;

Recorder::~Recorder() = default;

void Recorder::addRecorderListener(RecorderListener *listener) { listeners_.push_back(listener); }

void Recorder::removeRecorderListener(RecorderListener *listener) {
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end())
        listeners_.erase(found);
}

bool Recorder::setRecordingDirectory(std::string) { return false; }

std::string Recorder::getRecordingDirectory() { return {}; }

void Recorder::sendNotifyScheduledRecordingUpdated(Scheduling *scheduling) {
    for (RecorderListener *listener : listeners_)
        listener->notifyScheduledRecordingUpdated(scheduling);
}

void Recorder::sendNotifyRecordingActive(Scheduling *scheduling) {
    for (RecorderListener *listener : listeners_)
        listener->notifyRecordingActive(scheduling);
}

void Recorder::sendNotifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                             std::vector<Scheduling *> conflicts) {
    for (RecorderListener *listener : listeners_)
        listener->notifyRecordingActivating(scheduling, seconds, conflicts);
}

void Recorder::sendNotifyRecordingDeactive(Scheduling *scheduling) {
    for (RecorderListener *listener : listeners_)
        listener->notifyRecordingDeactive(scheduling);
}

void Recorder::sendNotifyDeviceFull(Scheduling *scheduling) {
    for (RecorderListener *listener : listeners_)
        listener->notifyDeviceFull(scheduling);
}

void Recorder::sendNotifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips) {
    for (RecorderListener *listener : listeners_)
        listener->notifyPlaylistUpdated(playlist, clips);
}
