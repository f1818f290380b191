// Notifier of a player control (type 7): playback started or not, its position, pause, mute and
// parental-control blocking. It is used as it is, without an implementation. Its emitters run on
// the GUI thread, except those the engine's player listener calls, whose signals reach the views
// queued.
#pragma once

#include "bridge/AbstractNotifier.h"

class NtfPlayerStatus : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfPlayerStatus(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfPlayerStatus"); }
    NotifierType getType() override { return PLAYER_STATUS; }

    virtual void outputMuteStatusChanged(bool status) { emit signal_muteStatusChanged(status); }
    virtual void outputPlaybackStarted(bool status) { emit signal_playbackStarted(status); }
    // Whole seconds.
    virtual void outputPlaybackStatus(unsigned int position, unsigned int length, unsigned int bufferBegin,
                                      unsigned int bufferEnd) {
        emit signal_playbackStatus(position, length, bufferBegin, bufferEnd);
    }
    virtual void output_pauseStateChanged(bool paused) { emit signal_pauseStateChanged(paused); }
    virtual void output_playbackBlocked() { emit signal_playbackBlocked(); }
    virtual void output_playbackUnblocked() { emit signal_playbackUnblocked(); }

signals:
    void signal_muteStatusChanged(bool status);
    // True when the player started, false when it failed or stopped.
    void signal_playbackStarted(bool status);
    void signal_playbackStatus(uint playbackPos, uint playbackLen, uint bufferBegin, uint bufferEnd);
    void signal_pauseStateChanged(bool paused);
    void signal_playbackBlocked();
    void signal_playbackUnblocked();
};
