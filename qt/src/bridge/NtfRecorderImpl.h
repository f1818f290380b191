// The recorder notifier of a recording bridge: passes each request on while the recorder is
// available, and nothing otherwise.
#pragma once

#include "bridge/NtfRecorder.h"

class RecorderHandler;

class NtfRecorderImpl : public NtfRecorder {
    Q_OBJECT
public:
    explicit NtfRecorderImpl(RecorderHandler *handler, QObject *parent = nullptr)
        : NtfRecorder(parent), handler_(handler) {}

    bool isAvailable() override;
    void record(MediaList *list, MediaObject *object) override;
    void timeshift(MediaObject *object) override;
    void removeRecording(MediaList *list, MediaObject *object) override;

private:
    RecorderHandler *handler_;
};
