// The engine's abstract recorder. The broadcast plug-in's recorder implements it and reports to
// the listeners through the sendNotify operations, on its own thread, while listeners come and
// go on theirs. The notifications are sent under the recorder's listener lock, so that once
// removeRecorderListener has returned no call for that listener runs; the lock is recursive,
// so a listener may call the recorder back or remove itself from inside a notification.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

class Clip;
class Playlist;
class Plugin;
class Program;
class Recording;
class Scheduling;
class Service;

class VEMO_EXPORT RecorderListener {
public:
    virtual ~RecorderListener();
    virtual void notifyScheduledRecordingUpdated(Scheduling *scheduling) = 0;
    virtual void notifyRecordingActive(Scheduling *scheduling) = 0;
    virtual void notifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                           std::vector<Scheduling *> conflicts) = 0;
    virtual void notifyRecordingDeactive(Scheduling *scheduling) = 0;
    virtual void notifyDeviceFull(Scheduling *scheduling) = 0;
    virtual void notifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips) = 0;
};

class VEMO_EXPORT Recorder {
public:
    explicit Recorder(Plugin *plugin) : plugin_(plugin) {}
    virtual ~Recorder();

    virtual bool isAvailable() = 0;
    virtual bool init() = 0;
    virtual void deactivate() = 0;
    virtual Scheduling *record(Program *program) = 0;
    virtual bool cancelScheduling(Scheduling *scheduling) = 0;
    virtual Scheduling *getSchedulingForProgram(Program *program) = 0;
    virtual Recording *timeshift(Service *service, int seconds) = 0;
    virtual bool endTimeshift(Recording *recording) = 0;
    virtual std::vector<Playlist *> getPlaylists() = 0;
    // The recordings grouped by week and month, and the schedulings by day, as playlists.
    virtual std::vector<Playlist *> getRecordings() = 0;
    virtual std::vector<Playlist *> getSchedulings() = 0;
    // The recordings and the scheduled recordings themselves.
    virtual std::vector<Recording *> getRecorded() = 0;
    virtual std::vector<Scheduling *> getScheduled() = 0;
    virtual bool deleteRecording(Recording *recording) = 0;
    virtual std::vector<Scheduling *> getConflicting(Program *program) = 0;
    // No check for duplicates: a listener added twice is called twice.
    virtual void addRecorderListener(RecorderListener *listener);
    // Removes every entry of the listener.
    virtual void removeRecorderListener(RecorderListener *listener);
    // The key of the last failure, or the empty text; reading it clears it.
    virtual std::string getLastError() = 0;
    virtual void refresh() = 0;
    // The base keeps no folder: false.
    virtual bool setRecordingDirectory(std::string folder);
    virtual std::string getRecordingDirectory();
    virtual void sendNotifyScheduledRecordingUpdated(Scheduling *scheduling);
    virtual void sendNotifyRecordingActive(Scheduling *scheduling);
    virtual void sendNotifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                               std::vector<Scheduling *> conflicts);
    virtual void sendNotifyRecordingDeactive(Scheduling *scheduling);
    virtual void sendNotifyDeviceFull(Scheduling *scheduling);
    virtual void sendNotifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips);

    Plugin *getPlugin() const { return plugin_; }

protected:
    Plugin *plugin_;

private:
    template <typename Notify> void forEachListener(Notify notify);

    std::vector<RecorderListener *> listeners_;
    CeMutex listenersLock_{"Recorder::listenersLock_", CE_LOCK_RECORDER_LISTENERS};
};
