// The player control of the broadcast plug-in: live channels, recordings and time-shift. It
// makes one engine player per playback on the surface of its last getWidget, reports through
// its player-status notifier, and polls position and buffer every 500 ms for recordings and
// time-shift (live television is not polled).
//
// Requests, the poll and resizing run on the GUI thread. The engine calls the listener on its
// own threads: that side only sets the started flag and emits notifier signals, which reach the
// views queued. The control changes its state before it emits, so a receiver that calls it back
// finds it consistent.
#pragma once

#include <atomic>
#include <memory>

#include <QPointer>

#include "Utils/UiClock.h"
#include "bridge/AbstractPlayerControl.h"
#include "morvane/Player.h"

class NtfPlayerStatus;
class QResizeEvent;

class BroadCastPlayerControl : public AbstractPlayerControl {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 500;

    BroadCastPlayerControl();
    // Stops a playback and deletes the surface and the notifier.
    ~BroadCastPlayerControl() override;

    PlaybackWidget *getWidget() override;
    void play(MediaObject *media) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void seek(int value, SeekType type) override;
    void setVolume(int volume) override;
    int getVolume() override;
    void mute(bool on) override;
    bool isMuted() override { return muted_; }
    bool isStarted() override { return started_; }
    int getPlayerType() const override { return BROADCAST; }
    NtfPlayerStatus *getPlayerNotifier() override { return notifier_.get(); }

    // The duration a time-shift shows for what it has buffered: the smallest of 120, 600,
    // 3600 and 7200 s that holds it, or the buffer itself beyond 7200 s.
    static unsigned int timeShiftDuration(unsigned int bufferEnd);

protected slots:
    void slot_resizeEvent(QResizeEvent *event);

private slots:
    void slot_playbackStatusUpdate();

private:
    class BroadCastPlayerListener : public PlayerListener {
    public:
        explicit BroadCastPlayerListener(BroadCastPlayerControl *control) : control_(control) {}
        void pictureReceived(ZRPic *picture) override;
        void playerStarted() override;
        void playerError() override;
        void playerStopped() override;
        void playerBlocked() override;
        void playerUnblocked() override;

    private:
        BroadCastPlayerControl *control_;
    };

    // Recordings and time-shift can be paused and moved in, once started.
    bool seekable() const { return player_ && active_ && (recording_ || timeShift_); }

    std::unique_ptr<NtfPlayerStatus> notifier_;
    std::unique_ptr<BroadCastPlayerListener> listener_;
    std::unique_ptr<Player> player_;
    bool active_ = false;
    bool muted_ = false;
    std::atomic<bool> started_{false};
    bool timeShift_ = false;
    bool recording_ = false;
    unsigned int reportedDuration_ = 0;
    unsigned int lastPosition_ = 0;
    QPointer<PlaybackWidget> surface_;
    UiTimer statusTimer_;
};
