// The recording bridge: the engine's recorder seen from the user interface. Record requests
// wait for the recorder's answer. The request operations only emit the matching signal, which
// the central controller connects and carries out.
//
// So far the operations the application shell uses; the engine bridge fills them in.
#pragma once

#include <vector>

#include <QObject>
#include <QString>

class MediaList;
class MediaObject;

class RecorderHandler : public QObject {
    Q_OBJECT
public:
    explicit RecorderHandler(QObject *parent = nullptr);
    ~RecorderHandler() override;

    // True while at least one recording is active.
    virtual bool isRecording();
    // One text per active recording, naming the recording and its channel.
    virtual std::vector<QString> getActiveRecordingsNamesWithServiceNames();
    virtual void stopActiveRecordings();
    // Records or schedules the object; true when the recorder accepted it.
    virtual bool record(MediaList *list, MediaObject *object);
    // Stops or removes the recording or scheduling of the object.
    virtual void stopRecording(MediaList *list, MediaObject *object);
    // Ends a running time-shift and starts one of the object's channel: the media object that
    // plays it, or null.
    virtual MediaObject *timeshift(MediaObject *object);
    // Ends the running time-shift, if any, and deletes its media object.
    virtual void stopTimeShifting();

    void requestRecord(MediaList *list, MediaObject *object);
    void requestStopRecording(MediaList *list, MediaObject *object);
    void requestTimeshift(MediaObject *object);

signals:
    void signal_recordRequested(MediaList *list, MediaObject *object);
    void signal_recordStopRequested(MediaList *list, MediaObject *object);
    void signal_timeShiftRequested(MediaObject *object);
};
