// The recording bridge: the engine's recorder of a broadcast plug-in seen from the user
// interface. It owns the lists of recordings (content group 515) and of scheduled recordings
// (516), ties the engine's schedulings and recordings to the channel model's items so that
// their "recorded" marks follow the recorder, carries the user's requests to the recorder and
// reports failures through its notifier.
//
// The recorder reports synchronously on the thread that made the report (its own, the engine's,
// or the GUI thread inside a request), holding its listener lock. A report updates the handler's
// maps at once, and leaves the recorded marks it changes, with the active and deactivating
// signals that follow them, to the event loop: a changed mark repaints views, which read
// favourites under a lock taken before the recorder's. Two mutexes of the handler guard its
// state: the list mutex (unresolved schedulings, list reloads) and the state mutex (the two maps,
// the time-shift); a thread holding the list mutex may take the state mutex, never the reverse.
// Neither is held while the handler calls the recorder, which may report back into it.
//
// The request operations only emit the matching signal, which the central controller connects
// and carries out.
#pragma once

#include <atomic>
#include <vector>

#include <QList>
#include <QMultiMap>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include "morvane/Recorder.h"

class AbstractNotifier;
class AvContent;
class ClipObject;
class LoopHandOver;
class MediaList;
class MediaListGroup;
class MediaObject;
class NtfRecorderImpl;
class PlaylistGroup;
class PlaylistObject;
class UiTimer;
class ZRServices;

class RecorderHandler : public QObject, public RecorderListener {
    Q_OBJECT
public:
    // The nightly refresh looks at the hour this often.
    static constexpr int refreshIntervalMs = 900000;
    static constexpr int defaultTimeshiftSeconds = 7203;

    explicit RecorderHandler(QObject *parent = nullptr);
    ~RecorderHandler() override;

    // Registers with the recorder and loads its lists; a null recorder leaves the handler
    // uninitialised, refusing every request.
    void init(Recorder *recorder, int pluginId);
    void setZRServicesGroup(ZRServices *group);
    void setFavoritePlaylist(PlaylistObject *playlist);
    virtual QList<AbstractNotifier *> *getNotifiers() { return &notifiers_; }
    PlaylistGroup *getRecordingsPtr() { return recordings_; }
    PlaylistGroup *getSchedulingsPtr() { return schedulings_; }

    bool recorderAvailable();
    // True while at least one recording is active.
    virtual bool isRecording();
    std::vector<QString> getActiveRecordingsNames();
    // One text per active recording: its channel, ": ", its name.
    virtual std::vector<QString> getActiveRecordingsNamesWithServiceNames();
    // Cancels every scheduling that is recording now; false when the recorder refused any.
    virtual bool stopActiveRecordings();
    // Schedules the recording of a programme item; true when the recorder accepted it.
    virtual bool record(MediaList *list, MediaObject *object);
    // Stops an active recording, cancels a scheduled one or deletes a finished one; true only
    // when the recorder did it (a refusal is reported, and items and marks stay).
    virtual bool stopRecording(MediaList *list, MediaObject *object);
    // Deletes a finished recording; its items go only once the recorder deleted it.
    virtual bool deleteRecording(MediaList *list, MediaObject *object);
    // Ends a running time-shift and starts one of the object's channel: the clip object that
    // plays it, or null.
    virtual ClipObject *timeshift(MediaObject *object);
    // Ends the running time-shift, if any, and deletes its media object.
    virtual void stopTimeShifting();

    void requestRecord(MediaList *list, MediaObject *object);
    void requestStopRecording(MediaList *list, MediaObject *object);
    void requestTimeshift(MediaObject *object);

    // Before a channel scan: forgets the ties to the channel model. The recorder keeps its
    // schedulings; the next loadScheduled ties them again.
    void reset();
    // Lets go of the recorder (while its plug-in is still there) and of the ties.
    void quit();

    // Reload the two lists, and tie the scheduled recordings to the channel model. Any thread.
    void loadPlaylists();
    void loadScheduled();

    // The recorder's reports, on the reporting thread.
    void notifyScheduledRecordingUpdated(Scheduling *scheduling) override;
    void notifyRecordingActive(Scheduling *scheduling) override;
    void notifyRecordingActivating(Scheduling *scheduling, unsigned int seconds,
                                   std::vector<Scheduling *> conflicts) override;
    void notifyRecordingDeactive(Scheduling *scheduling) override;
    void notifyDeviceFull(Scheduling *scheduling) override;
    void notifyPlaylistUpdated(Playlist *playlist, std::vector<Clip *> clips) override;

signals:
    void signal_recordRequested(MediaList *list, MediaObject *object);
    void signal_timeShiftRequested(MediaObject *object);
    void signal_recordStopRequested(MediaList *list, MediaObject *object);

public slots:
    void slot_containedListUpdated(MediaListGroup *group, MediaList *list);
    void slot_refreshTimeout();
    void slot_serviceUpdated(MediaList *list);

private:
    using ObjectRef = QPointer<MediaObject>;

    void report(const char *heading, const QString &subheading, const char *text);
    void report(const char *heading, const QString &subheading, const QString &text);
    // The channel item of a scheduling's service; null without one or without a channel model.
    MediaList *channelItem(Scheduling *scheduling);
    // The last object the map holds for a scheduling that still exists.
    MediaObject *mappedObject(Scheduling *scheduling);
    // The schedulings tied to items and those that wait for their items (a recording that runs
    // before its channel is listed among them); with the list and state mutexes held.
    QList<Scheduling *> knownSchedulings();
    Scheduling *schedulingHolding(MediaObject *object);
    bool activeRecordingOf(AvContent *service);
    void addUnresolved(Scheduling *scheduling);
    static void mark(MediaObject *object, bool recorded);
    // Clears an item's recorded mark (in `shownIn` too, and a channel's in the channel list)
    // unless a scheduling still holds the item, or it is a channel that a recording runs on.
    void unmark(MediaObject *object, MediaList *shownIn = nullptr);
    // Removes an object from the list that holds it and deletes it later; false when no list
    // held it any more.
    static bool discard(MediaObject *object);

    std::atomic<bool> initialised_{false};
    QList<AbstractNotifier *> notifiers_;
    std::atomic<Recorder *> recorder_{nullptr};
    QList<Scheduling *> unresolved_;
    PlaylistGroup *recordings_;
    PlaylistGroup *schedulings_;
    // The recordings under way and the items they mark: a null one while their channel is not listed.
    QMultiMap<Recording *, ObjectRef> activeRecordings_;
    QMultiMap<Scheduling *, ObjectRef> schedulingObjects_;
    NtfRecorderImpl *notifier_;
    // Runs work on the handler's thread once the current report, or request, is over.
    LoopHandOver *eventLoop_;
    QMutex stateMutex_;
    QMutex listMutex_;
    QPointer<ZRServices> services_;
    int pluginId_ = -1;
    QPixmap defaultLogo_;
    QPointer<MediaObject> timeShift_;
    int timeshiftSeconds_ = defaultTimeshiftSeconds;
    UiTimer *refreshTimer_;
    bool nightRefreshDone_ = true;
    QPointer<PlaylistObject> favorites_;
};
