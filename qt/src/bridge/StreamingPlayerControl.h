// The player control of the streaming plug-in's clips. Unlike a broadcast player, the plug-in's
// player shows a clip in a widget of its own, which its canvas carries: once the player reports
// that playback runs, the control lays that widget into the surface and has the surface watch
// its events, so that clicks, wheel turns and touches on the clip reach the same listeners as
// those on the surface. Position and buffer are polled every 500 ms from a successful start.
//
// Requests, the poll and the widget work run on the GUI thread. The plug-in may call the
// listener on any thread: there the listener only sets the started flag and emits notifier
// signals (which reach the views queued), and hands the widget work to the GUI thread, where it
// is done only while the player that reported is still the control's.
//
// The plug-in's player owns its widget: the control takes it out of the surface before the
// player goes and before the surface does.
#pragma once

#include <atomic>
#include <memory>

#include <QPointer>

#include "Utils/UiClock.h"
#include "bridge/AbstractPlayerControl.h"
#include "morvane/Player.h"

class NtfPlayerStatus;
class QWidget;

class StreamingPlayerControl : public AbstractPlayerControl {
    Q_OBJECT
public:
    static constexpr int kPollIntervalMs = 500;

    StreamingPlayerControl();
    // Stops a playback and deletes the surface and the notifier.
    ~StreamingPlayerControl() override;

    PlaybackWidget *getWidget() override;
    void play(MediaObject *media) override;
    // Neither reports a pause state.
    void pause() override;
    void resume() override;
    // Reports nothing itself: the player's own stop report does.
    void stop() override;
    // On the clip's duration.
    void seek(int value, SeekType type) override;
    void setVolume(int volume) override;
    int getVolume() override;
    void mute(bool on) override;
    bool isMuted() override { return muted_; }
    bool isStarted() override { return started_; }
    int getPlayerType() const override { return STREAMING; }
    NtfPlayerStatus *getPlayerNotifier() override { return notifier_.get(); }

    // The player's own widget, from its canvas; null without a player or canvas.
    QWidget *getFlashWidget() const;

private slots:
    void slot_playbackStatusUpdate();

private:
    class StreamingPlayerListener : public PlayerListener {
    public:
        explicit StreamingPlayerListener(StreamingPlayerControl *control) : control_(control) {}
        void pictureReceived(ZRPic *picture) override;
        void playerStarted() override;
        void playerError() override;
        void playerStopped() override;

    private:
        StreamingPlayerControl *control_;
    };

    // GUI thread: lays the player's widget into the surface and filters its events, when the
    // player of that generation still plays.
    void installFlashWidgetEventFilter(unsigned int generation);
    // Takes the widget out of the surface again and stops filtering it.
    void removeFlashWidgetEventFilter();

    std::unique_ptr<NtfPlayerStatus> notifier_;
    std::unique_ptr<StreamingPlayerListener> listener_;
    std::unique_ptr<Player> player_;
    // Counts the players made, so that a late start report of one gone lays out nothing.
    std::atomic<unsigned int> generation_{0};
    bool active_ = false;
    bool muted_ = false;
    std::atomic<bool> started_{false};
    QPointer<PlaybackWidget> surface_;
    QPointer<QWidget> embedded_;
    UiTimer statusTimer_;
};
