#include "morvane/Recorder.h"

#include <mutex>

RecorderListener::~RecorderListener() = default;

Recorder::~Recorder() = default;

void Recorder::addRecorderListener(RecorderListener *listener) {
    std::lock_guard guard(listenersLock_);
    listeners_.push_back(listener);
}

void Recorder::removeRecorderListener(RecorderListener *listener) {
    std::lock_guard guard(listenersLock_);
    std::erase(listeners_, listener);
}

// In registration order, walked by index so that a listener may remove itself (and only
// itself) from inside.
template <typename Notify> void Recorder::forEachListener(Notify notify) {
    std::lock_guard guard(listenersLock_);
    for (size_t i = 0; i < listeners_.size(); ++i) {
        RecorderListener *listener = listeners_[i];
        notify(listener);
        if (i < listeners_.size() && listeners_[i] != listener)
            --i; // the current listener removed itself
    }
}

bool Recorder::setRecordingDirectory(std::string) { return false; }

std::string Recorder::getRecordingDirectory() { return {}; }

void Recorder::sendNotifyScheduledRecordingUpdated(Scheduling *scheduling) {
    forEachListener([&](RecorderListener *listener) { listener->notifyScheduledRecordingUpdated(scheduling); });
}

void Recorder::sendNotifyRecordingActive(Scheduling *scheduling) {
    forEachListener([&](RecorderListener *listener) { listener->notifyRecordingActive(scheduling); });
}

void Recorder::sendNotifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                             std::vector<Scheduling *> conflicts) {
    forEachListener(
        [&](RecorderListener *listener) { listener->notifyRecordingActivating(scheduling, seconds, conflicts); });
}

void Recorder::sendNotifyRecordingDeactive(Scheduling *scheduling) {
    forEachListener([&](RecorderListener *listener) { listener->notifyRecordingDeactive(scheduling); });
}

void Recorder::sendNotifyDeviceFull(Scheduling *scheduling) {
    forEachListener([&](RecorderListener *listener) { listener->notifyDeviceFull(scheduling); });
}

void Recorder::sendNotifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips) {
    forEachListener([&](RecorderListener *listener) { listener->notifyPlaylistUpdated(playlist, clips); });
}
