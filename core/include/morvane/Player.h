// The engine's abstract player, its listener and the surface it draws into. Players come from
// the plug-in that owns the content. While a player object exists it keeps the desktop awake:
// every 30 seconds of the core clock it calls the engine's keep-awake hook, from its own timer.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeTimer.h"
#include "vemo/vemo_export.h"

class AvContent;
class PlayerListener;
struct ZRPic;

// The native surface and its size; owns nothing.
class VEMO_EXPORT Canvas {
public:
    explicit Canvas(void *windowId) : windowId_(windowId) {}
    virtual ~Canvas() = default;

    void *getWindowId() const { return windowId_; }
    void setWidth(unsigned int width) { width_ = width; }
    void setHeight(unsigned int height) { height_ = height; }
    unsigned int getWidth() const { return width_; }
    unsigned int getHeight() const { return height_; }

private:
    void *windowId_;
    unsigned int width_ = 0;
    unsigned int height_ = 0;
};

class VEMO_EXPORT Player : public TimerListener {
public:
    static constexpr int keepAwakeInterval = 30; // seconds

    Player();
    // Stops the keep-awake timer first: no tick runs once the destructor has begun. A
    // subclass whose own parts other threads use stops them in its own destructor.
    ~Player() override;

    // The keep-awake tick.
    void timerExpired(CeTimer *timer, void *data) override;
    virtual int getType();
    virtual void setCanvas(Canvas *canvas);
    virtual Canvas *getCanvas();
    virtual bool start(bool paused) = 0;
    virtual bool stop() = 0;
    virtual bool pause(bool pause);
    virtual bool play();
    virtual void setSize(unsigned int width, unsigned int height) = 0;
    virtual void setVolume(unsigned char volume) = 0;
    virtual unsigned char getVolume() = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool isMuted() = 0;
    virtual std::vector<std::string> getAudioLanguages();
    virtual void seek(unsigned int position);
    virtual void drag(unsigned int position);
    virtual unsigned int getDuration();
    virtual unsigned int getCurrentPos();
    virtual double getProgressRatio();
    virtual unsigned int bytesTotal();
    virtual unsigned int bytesLoaded();
    virtual unsigned int bytesStart();
    virtual unsigned int getBufferBegin();
    virtual unsigned int getBufferEnd();

    void setContent(AvContent *content) { content_ = content; }
    AvContent *getContent() const { return content_; }
    int getStreamingTransportSupport() { return 0; }
    int getStreamingFormatSupport() { return 0; }
    // Reports activity once, as the tick does.
    void preventPowerSaving();

    // The owning plug-in's player for the content (owned by the caller), or null.
    static Player *createPlayer(AvContent *content, void *window, PlayerListener *listener);
    static int getPlayerType(AvContent *content);

protected:
    AvContent *content_ = nullptr;
    Canvas *canvas_ = nullptr;

private:
    struct KeepAwake;
    KeepAwake *keepAwake_;
};

class VEMO_EXPORT PlayerListener {
public:
    virtual ~PlayerListener();
    virtual void pictureReceived(ZRPic *picture);
    virtual void playerStarted();
    virtual void playerError();
    virtual void playerStopped();
    virtual void playerBlocked();
    virtual void playerUnblocked();
    virtual void playerPlaying();
    virtual void playerBuffering();
};
