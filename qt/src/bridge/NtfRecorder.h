// Notifier of the recording bridge (type 17). Its requests only ask the recording bridge to
// emit its request signals, which the central controller carries out; its signals report
// recordings as they activate, run and end, and failures as heading, subheading and text.
// Activating, device-full and error signals come on the thread that reported; the active and
// deactivating ones from the bridge's event loop, once the items' marks have changed.
#pragma once

#include <QString>

#include "bridge/AbstractNotifier.h"

class MediaList;
class MediaObject;

class NtfRecorder : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfRecorder(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfRecorder"); }
    NotifierType getType() override { return RECORDER; }

    virtual bool isAvailable() { return false; }
    virtual void record(MediaList *list, MediaObject *object) = 0;
    virtual void timeshift(MediaObject *object) = 0;
    virtual void removeRecording(MediaList *list, MediaObject *object) = 0;

    void output_recordingActivating(MediaObject *object) { emit signal_recordingActivating(object); }
    void output_recordingActive(MediaObject *object) { emit signal_recordingActive(object); }
    void output_recordingDeactivating(MediaObject *object) { emit signal_recordingDeactivating(object); }
    void output_schedulingRemoved(MediaObject *object) { emit signal_schedulingRemoved(object); }
    void output_deviceFull(MediaObject *object) { emit signal_deviceFull(object); }
    void output_error(QString heading, QString subheading, QString text) {
        emit signal_error(heading, subheading, text);
    }

signals:
    void signal_recordingActivating(MediaObject *recording);
    void signal_recordingActive(MediaObject *recording);
    void signal_recordingDeactivating(MediaObject *recording);
    void signal_schedulingRemoved(MediaObject *recording);
    void signal_deviceFull(MediaObject *recording);
    void signal_error(QString heading, QString subheading, QString text);
};
