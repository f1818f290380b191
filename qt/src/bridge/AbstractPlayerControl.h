// What plays a media object into a native video surface: one per plug-in kind. Every request
// runs on the GUI thread.
#pragma once

#include <QObject>

class MediaObject;
class NtfPlayerStatus;
class PlaybackWidget;

class AbstractPlayerControl : public QObject {
    Q_OBJECT
public:
    enum SeekType {
        // A signed step in seconds from the current position.
        SEEK_RELATIVE = 0,
        // A position on a scale of 0 to 100000 over the duration.
        SEEK_ABSOLUTE = 1,
        // The same scale while the slider is dragged.
        SEEK_DRAG = 2,
    };
    static constexpr int kSeekScale = 100000;

    enum PlayerType {
        BROADCAST = 1,
        STREAMING = 2,
    };

    explicit AbstractPlayerControl(QObject *parent = nullptr) : QObject(parent) {}

    // A new surface the next playback shows on; the one before goes through the event loop.
    virtual PlaybackWidget *getWidget() = 0;
    virtual void play(MediaObject *media) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void seek(int value, SeekType type) = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    virtual int getVolume() = 0;
    // Sets the mute state asked for.
    virtual void mute(bool on) = 0;
    virtual bool isMuted() = 0;
    // True once the player reported that playback runs.
    virtual bool isStarted() = 0;
    virtual int getPlayerType() const = 0;
    virtual NtfPlayerStatus *getPlayerNotifier() = 0;
};
