// The broadcast plug-in's player of a live service, a programme or a stored recording, over one
// player of the player library. It chooses the feeds to play by the preferred languages, follows
// feed changes of the live service, applies one volume and one mute state shared by every
// broadcast player (kept in the engine properties "system.player_volume" and
// "system.player_mute"), stops what parental control blocks, and turns the library's player
// events into PlayerListener calls.
//
// Threads: the user interface's (start, stop, volume, positions, destruction), the core's
// dispatcher (player events and feed changes, through the plug-in's event handler), the
// plug-in's programme notifications and whichever thread changes an option.
// Locks: either the list lock (the player tables, the subscription flags and the events being
// handed over) or a player's own lock (its feed slots and started flag), never both. Listeners
// are called with neither held; a player's destructor waits for the events that found it.
// The plug-in's listener lock is held around the programme reports that reach the player.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "brelan/vemo_player.h"
#include "morvane/AvContent.h"
#include "morvane/CeMutex.h"
#include "morvane/Option.h"
#include "morvane/Player.h"
#include "morvane/Plugin.h"
#include "vemo/vemo_types.h"

class Program;
class Service;
struct ZRPic;

namespace tessar {

class BroadcastPluginImpl;

class BroadcastPlayer : public Player {
public:
    static constexpr int bufferEndMargin = 4; // seconds

    BroadcastPlayer(BroadcastPluginImpl *plugin, AvContent *content, void *nativeWindow, PlayerListener *listener,
                    bool subtitlesEnabled);
    ~BroadcastPlayer() override;

    void setCanvas(Canvas *canvas) override { canvas_ = canvas; }
    Canvas *getCanvas() override { return canvas_; }
    // True when playing, or when blocked by parental control with the listener told.
    bool start(bool paused) override;
    bool stop() override;
    bool pause(bool pause) override;
    void setSize(unsigned int width, unsigned int height) override;
    // Volumes above 100 count as 100. While muted the volume is only remembered.
    void setVolume(unsigned char volume) override;
    unsigned char getVolume() override;
    void setMute(bool mute) override;
    bool isMuted() override;
    std::vector<std::string> getAudioLanguages() override;
    void seek(unsigned int position) override;
    unsigned int getDuration() override;
    unsigned int getCurrentPos() override;
    unsigned int getBufferBegin() override { return 0; }
    // The library's duration; the last good one, less the margin, when the read fails.
    unsigned int getBufferEnd() override;
    virtual void handleImageReceived(ZRPic *picture);

    bool isValid();
    bool isBlocked();
    void changeAudioLanguage(const std::string &language);
    void enableSubtitles(bool on);
    bool isSubtitlesEnabled();
    vemo_player handle() const { return handle_; }

    // The first feed of `kind` (a vemo_feed_type) whose language is `language`, else the first
    // of the kind; all zero when there is none.
    static vemo_esg_object findFeedType(const std::vector<vemo_esg_object> &feeds, int32_t kind,
                                        const std::string &language);
    // A player event of the library (38 started, 40 error, 39 and 41 stopped) for the player
    // with `handle`; nothing for a player this module does not know.
    static void sendNotifyPlayer(vemo_player handle, Plugin *plugin, bool started, bool error);
    // Client event 24: every started player of the service whose feeds changed chooses again.
    static void handleFeedsChanged(const vemo_event_data &event);
    static void imageReceivedEvent(ZRPic *picture, void *user);

    void notifyProgramStarted(Plugin *plugin, Service *service, Program *program);
    void notifyProgramEnded(Plugin *plugin, Service *service, Program *program);
    void parentalControlChanged(bool enabled);
    void optionChanged(Option *option);

private:
    class PlayerPluginListener : public PluginListener {
    public:
        explicit PlayerPluginListener(BroadcastPlayer *player) : player_(player) {}
        void notifyProgramStarted(Plugin *plugin, Service *service, Program *program) override {
            player_->notifyProgramStarted(plugin, service, program);
        }
        void notifyCurrentProgram(Plugin *plugin, Service *service, Program *program) override {
            player_->notifyProgramStarted(plugin, service, program);
        }
        void notifyProgramEnded(Plugin *plugin, Service *service, Program *program) override {
            player_->notifyProgramEnded(plugin, service, program);
        }

    private:
        BroadcastPlayer *player_;
    };

    class PlayerOptionListener : public OptionListener {
    public:
        explicit PlayerOptionListener(BroadcastPlayer *player) : player_(player) {}
        void optionChanged(Option *option) override { player_->optionChanged(option); }

    private:
        BroadcastPlayer *player_;
    };

    // Chooses again from the service's feeds after the service's feeds changed.
    void followFeeds(const vemo_event_data &event);
    // The content's feeds by its kind.
    std::vector<vemo_esg_object> contentFeeds();
    // The service of a service or programme content; null for other kinds.
    Service *contentService();
    void readStoredVolume();
    PlayerListener *listener();

    BroadcastPluginImpl *plugin_;
    vemo_player handle_ = nullptr;
    void *nativeWindow_;
    std::vector<PlayerListener *> pictureListeners_;
    // The feed slots, the started flag and the subtitles flag.
    CeMutex lock_{"BroadcastPlayer::lock_", CE_LOCK_BROADCAST_PLAYER};
    vemo_esg_object audioFeed_{};
    vemo_esg_object subtitleFeed_{};
    vemo_esg_object videoFeed_{};
    int32_t lastPosition_ = 0;
    int32_t lastBufferEnd_ = 0;
    int32_t duration_ = 0;
    unsigned char volume_ = 0;
    bool subtitlesEnabled_;
    bool started_ = false;
    std::atomic<bool> blocked_{false};
    Option *parentalControl_ = nullptr;
    bool subscribed_ = false; // under the list lock
    PlayerPluginListener pluginListener_{this};
    PlayerOptionListener optionListener_{this};
};

} // namespace tessar
