// Notifier of the recording bridge (type 17). Its requests only ask the recording bridge to
// emit its request signals, which the central controller carries out; its signals report
// recordings as they activate, run and end. The deactivating signal comes on the recorder's
// thread.
#pragma once

#include "bridge/AbstractNotifier.h"

class MediaList;
class MediaObject;

class NtfRecorder : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfRecorder(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfRecorder"); }
    NotifierType getType() override { return RECORDER; }

    virtual void record(MediaList *list, MediaObject *object) = 0;
    virtual void removeRecording(MediaList *list, MediaObject *object) = 0;
    virtual void timeshift(MediaObject *object) = 0;

signals:
    void signal_recordingActivating(MediaObject *recording);
    void signal_recordingActive(MediaObject *recording);
    void signal_recordingDeactivating(MediaObject *recording);
};
