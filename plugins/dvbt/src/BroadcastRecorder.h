// The broadcast plug-in's recorder: programmes and time windows of services scheduled through
// the recorder library, time-shift, stored recordings, and the playlists that group schedulings
// by day and recordings by week and month. Failures leave an error key that getLastError hands
// out once.
//
// Threads: requests and getters come from the user interface; the library's timer events from
// the core's dispatcher thread; programme updates from the plug-in's notification thread;
// activation and deactivation from the plug-in's event handling, scans and close. The list lock
// guards the schedulings, the recordings and every playlist. Recorder listeners are not called
// under it: what an operation reports is queued and delivered, in queue order, once the
// operation has released the list lock (by its own thread, or by one delivering already), so
// that a listener may call the recorder at once or from another thread. Objects an operation
// takes away are deleted after the reports queued before. The notify lock is held while one
// listener is called and while listeners are added or removed: once removeRecorderListener has
// returned, no call reaches that listener. Lock order: the list lock before the plug-in's
// service lock (setPlayableStatus) and before a service's own lock (programme lists). Never
// take the list lock while holding the plug-in's notification queue lock, nor while holding
// the notify lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Plugin.h"
#include "morvane/Recorder.h"
#include "morvane/Tag.h"
#include "sorvel/vemo_recorder.h"
#include "vemo/vemo_api.h"

class BroadcastPlugin;

namespace tessar {

class BroadcastRecorderPlaylist;
class BroadcastRecording;
class BroadcastScheduling;

class BroadcastRecorder : public Recorder, public PluginListener {
public:
    static constexpr const char *ERROR_INIT = "recorder.error.init";
    static constexpr const char *ERROR_INTERNAL = "recorder.error.internal";
    static constexpr const char *ERROR_INVALID_RECORD_TIME = "recorder.error.invalidtime";
    static constexpr const char *ERROR_TIMER_CONFLICT = "recorder.error.conflictingtimer";
    static constexpr const char *ERROR_INSUFFICIENT_DISK_SPACE = "recorder.error.insufficientdiskspace";
    static constexpr const char *recordedTagId = "Recorded";
    static constexpr const char *activeRecordingTagId = "IsActiveRecording";
    // Longest name handed to the library, in bytes.
    static constexpr size_t maxNameBytes = 254;
    // Seconds between a timer's announcement and its start.
    static constexpr int32_t leadSeconds = 30;

    // `core` receives the timer callbacks; the library recorder is created here.
    BroadcastRecorder(BroadcastPlugin *plugin, vemo_handle *core);
    ~BroadcastRecorder() override;

    bool isAvailable() override { return available_; }
    // Loads the recordings and builds their playlists once; true when available.
    bool init() override;
    void deactivate() override;
    Scheduling *record(Program *program) override;
    bool cancelScheduling(Scheduling *scheduling) override;
    Scheduling *getSchedulingForProgram(Program *program) override;
    Recording *timeshift(Service *service, int seconds) override;
    // Only the running time-shift recording can be ended.
    bool endTimeshift(Recording *recording) override;
    std::vector<Playlist *> getPlaylists() override { return {}; }
    std::vector<Playlist *> getRecordings() override;
    std::vector<Playlist *> getSchedulings() override;
    std::vector<Recording *> getRecorded() override;
    std::vector<Scheduling *> getScheduled() override;
    bool deleteRecording(Recording *recording) override;
    std::vector<Scheduling *> getConflicting(Program *) override { return {}; }
    std::string getLastError() override;
    // The daily update: day playlists from today, the recording playlists laid out for this
    // month, and recordings that should run by now started.
    void refresh() override;
    bool setRecordingDirectory(std::string folder) override;
    std::string getRecordingDirectory() override;
    void addRecorderListener(RecorderListener *listener) override;
    void removeRecorderListener(RecorderListener *listener) override;
    // Queued; delivered once the list lock is released.
    void sendNotifyScheduledRecordingUpdated(Scheduling *scheduling) override;
    void sendNotifyRecordingActive(Scheduling *scheduling) override;
    void sendNotifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                       std::vector<Scheduling *> conflicts) override;
    void sendNotifyRecordingDeactive(Scheduling *scheduling) override;
    void sendNotifyDeviceFull(Scheduling *scheduling) override;
    void sendNotifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips) override;

    // Activates the library recorder for the provider (kept as a copy) and loads its timers.
    void activate(vemo_handle *core, const vemo_provider *provider);
    bool isActive() const { return active_; }
    // A timer for a window of a service (seconds since 1970); the programmes it overlaps
    // become its targets.
    Scheduling *record(Service *service, int start, int end);
    // Schedulings of the service without programmes take those their window covers.
    void notifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs) override;
    // Remembers the engine's favourites playlist and adds the favourite recordings to it.
    Playlist *updateFavoritePlaylist(Playlist *playlist);
    Recording *getTimeshiftRecording();

    // The library's timer events (the core's dispatcher thread).
    void timerActivating(const vemo_event_timer &event);
    void timerActive(const vemo_event_timer &event);
    void timerDeactive(const vemo_event_timer &event);
    void deviceFull(const vemo_event_timer &event);

private:
    // Registers the four timer callbacks for its recorder; removing them waits for a running one.
    class MwListener {
    public:
        MwListener(BroadcastRecorder *recorder, vemo_handle *core);
        ~MwListener();

    private:
        struct Callback {
            int32_t type;
            vemo_callback_fn handler;
        };
        // The four timer events and the recorder operation each one reaches.
        static const Callback callbacks[4];
        // The core's callbacks, one per timer event.
        static void callback_timer_activating(vemo_event_data *event, void *user);
        static void callback_timer_active(vemo_event_data *event, void *user);
        static void callback_timer_deactive(vemo_event_data *event, void *user);
        static void callback_recorder_device_full(vemo_event_data *event, void *user);

        template <void (BroadcastRecorder::*handle)(const vemo_event_timer &)>
        static void forward(vemo_event_data *event, void *user);

        BroadcastRecorder *recorder_;
        std::atomic<vemo_handle *> core_; // the same handle from construction on
    };

    // Made by every operation before it takes the list lock: the outermost one of a thread
    // counts as a running operation, and delivers the queued reports when it ends, after the
    // lock was released.
    class Delivery {
    public:
        explicit Delivery(BroadcastRecorder *recorder);
        ~Delivery();

    private:
        BroadcastRecorder *recorder_;
    };

    void queue(std::function<void()> call);
    // Deleted after the reports queued before it were delivered.
    template <typename T> void retire(T *object);
    // Hands the queued calls over one by one, one thread at a time: a thread that finds a
    // delivery under way (also its own, from inside a listener) leaves its calls to it. A
    // delivery hands over what was queued when it began, and more only while no operation runs
    // that would deliver it when it ends.
    void deliver();

    // With the list lock held unless said otherwise.
    bool requestsAllowed();
    void setLastError(int code);
    void setLastError(const char *key);
    void loadRecordings();
    void loadSchedulings();
    Service *serviceNamed(const std::string &name);
    BroadcastScheduling *makeScheduling(const vemo_esg_object *timer);
    BroadcastScheduling *findTimer(int32_t id);
    BroadcastRecording *recordingWithId(int32_t id);
    // The stored recording of a timer, found or made and listed; null when the library has none.
    BroadcastRecording *recordingOfTimer(BroadcastScheduling *scheduling, bool create);
    void sortSchedulings();
    void addScheduling(BroadcastScheduling *scheduling);
    void markProgram(AvContent *program, bool scheduled, bool active);
    void updatePlayableStatus();
    void updateScheduledPrograms();
    void setIfScheduled(const std::vector<Program *> &programs, BroadcastScheduling *scheduling);
    void checkImmediatelyStartingRecordings();
    void handleSchedulingEnd(BroadcastScheduling *scheduling);
    void dropEndedSchedulings();

    // Playlists.
    BroadcastRecorderPlaylist *newPlaylist(int32_t start, int32_t end);
    void getDayPlaylist(BroadcastRecorderPlaylist *playlist, int day);
    void getWeekPlaylist(BroadcastRecorderPlaylist *playlist, int week);
    void getMonthPlaylist(BroadcastRecorderPlaylist *playlist, int month);
    void layRecordingPlaylists();
    void buildSchedulingPlaylists();
    void buildRecordingPlaylists();
    // The recording playlists, then the scheduling playlists, of what is loaded and has none yet.
    void buildPlaylists();
    void updatePlaylists(Recording *recording);
    void updatePlaylists(Scheduling *scheduling);
    void removeScheduling(Scheduling *scheduling);

    BroadcastPlugin *broadcast_;
    CeMutex listLock_{"BroadcastRecorder::listLock_", CE_LOCK_BROADCAST_RECORDER};
    vemo_recorder_handle *recorder_ = nullptr;
    vemo_provider provider_{};
    bool hasProvider_ = false;
    std::atomic<vemo_handle *> core_;                // the same handle from construction on
    std::vector<BroadcastScheduling *> schedulings_; // latest start first
    // Ended by the library and reported: kept until the next timer event, which may be the
    // device-full report that follows the end of a recording cut short.
    std::vector<BroadcastScheduling *> ended_;
    std::vector<BroadcastRecording *> recordings_;
    std::vector<BroadcastRecorderPlaylist *> schedulingPlaylists_;
    std::vector<BroadcastRecorderPlaylist *> recordingPlaylists_;
    // Playlists the layout no longer uses; kept, empty, while the user interface may hold them.
    std::vector<BroadcastRecorderPlaylist *> retiredPlaylists_;
    Playlist *favorites_ = nullptr;
    BroadcastRecording *timeshift_ = nullptr;
    std::atomic<bool> available_{false};
    bool recordingsLoaded_ = false;
    bool timersLoaded_ = false; // from an activation to its end
    std::atomic<bool> active_{false};
    bool created_ = false;
    std::string lastError_;
    int32_t nextPlaylistId_ = 99000;
    const Tag recordedTag_{recordedTagId, recordedTagId};
    const Tag activeTag_{activeRecordingTagId, activeRecordingTagId};
    std::unique_ptr<MwListener> mwListener_;

    CeMutex pendingLock_{"BroadcastRecorder::pendingLock_",
                         CE_LOCK_BROADCAST_RECORDER_QUEUE}; // the queue and the counts below
    std::deque<std::function<void()>> pending_;
    bool delivering_ = false;
    int operating_ = 0; // threads inside an operation
    // How deep each of those threads is. Not thread_local: the plug-in's library is unloaded at
    // the end, and its dynamic thread storage would outlive it in the sanitizers' records.
    std::unordered_map<std::thread::id, int> depths_;
    // A listener being called; the listener list.
    CeMutex notifyLock_{"BroadcastRecorder::notifyLock_", CE_LOCK_BROADCAST_RECORDER_SEND};
};

// `text` cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string cutUtf8(const std::string &text, size_t bytes);

} // namespace tessar
