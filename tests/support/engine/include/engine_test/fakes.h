// Fake content plug-ins, contents and a receiver device for tests of the engine, the plug-ins
// and the user interface. The fakes own the contents they hand out and never delete themselves:
// a test keeps them for the whole case and adds them to the engine with
// ContentEngine::addPlugin.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "morvane/BroadcastPlugin.h"
#include "morvane/Clip.h"
#include "morvane/Player.h"
#include "morvane/Playlist.h"
#include "morvane/Pool.h"
#include "morvane/Program.h"
#include "morvane/Provider.h"
#include "morvane/Service.h"
#include "morvane/SocialMediaPlugin.h"
#include "morvane/StreamingPlugin.h"
#include "vemo/vemo_device.h"

namespace engine_test {

// A service whose programmes are whatever the test gives it, kept sorted by start time; its
// programme on air is the one the test names.
class FakeService : public Service {
public:
    FakeService(unsigned int id, Plugin *plugin) : Service(id, plugin) {}
    std::vector<Program *> getPrograms(bool all) override;
    int getOriginalNetwork() override { return originalNetwork; }
    Program *getCurrentProgram() override { return onAir; }
    using Service::getPrograms;

    void addProgram(Program *program);
    void clearPrograms();

    int originalNetwork = -1;
    std::atomic<Program *> onAir{nullptr};

private:
    std::mutex lock_;
    std::vector<Program *> programs_;
};

// A clip of a plug-in whose pictures (resource kinds 0, the logo, and 1, the preview) the
// engine's real resource loader fetches from the addresses given, calling back on its worker
// thread. Made as a clip, a recording or a scheduling by the type given.
class FakeClip : public Clip {
public:
    FakeClip(unsigned int id, Plugin *plugin, AvType type = AV_TYPE_CLIP) : Clip(id, plugin, type) {}
    bool hasResource(int kind) override;
    Resource *getResource(int kind) override;

    void setResourceUrl(int kind, std::string url);
    void setRating(double rating) { rating_ = rating; }

private:
    std::map<int, std::string> urls_;
};

class FakeRecording : public Recording {
public:
    FakeRecording(Plugin *plugin, unsigned int contentId) : Recording(plugin, contentId, AV_TYPE_RECORDING) {}
    bool isScheduled() override { return false; }
    void setScheduled(bool) override {}
    void fillMetadata() override {}
};

class FakeScheduling : public Scheduling {
public:
    FakeScheduling(Plugin *plugin, unsigned int contentId) : Scheduling(plugin, contentId, AV_TYPE_SCHEDULING) {}
    void fillMetadata() override {}
};

// A playlist that a test changes from a thread of its own, as a plug-in's thread would: its
// listeners hear of each change there. It counts the pages asked for.
class FakePlaylist : public Playlist {
public:
    FakePlaylist(unsigned int id, Plugin *plugin) : Playlist(id, plugin, 0) {}
    void loadMore() override {
        Playlist::loadMore();
        ++pagesAsked;
    }
    // Runs `change` on a new thread and waits for it to end.
    void changeOnThread(const std::function<void(FakePlaylist &)> &change);

    std::atomic<int> pagesAsked{0};
};

class FakePlayer;

// What the fake players of one plug-in were asked and what they answer: shared by them, so that
// a test reads it after a player is gone. Like the broadcast plug-in's players, they share one
// volume and one mute state.
class FakePlayerScript {
public:
    enum Report {
        STARTED,
        ERROR,
        STOPPED,
        BLOCKED,
        UNBLOCKED,
        PLAYING,
        BUFFERING
    };

    // The calls so far, in order: "create", "start:<0|1>", "stop", "pause:<0|1>", "play",
    // "setSize:<w>x<h>", "seek:<s>", "drag:<s>", "setVolume:<v>", "setMute:<0|1>", "delete".
    std::vector<std::string> calls();
    void clearCalls();
    // The window handed to the newest living player; null when none lives.
    void *window();
    int living();
    // Calls the newest living player's listener from a new thread, as a middleware event thread
    // does, and returns once the call ended. False when no player with a listener lives.
    bool report(Report what);

    std::atomic<bool> startResult{true};
    std::atomic<unsigned int> duration{0};
    std::atomic<unsigned int> position{0};
    std::atomic<unsigned int> bufferBegin{0};
    std::atomic<unsigned int> bufferEnd{0};
    std::atomic<unsigned char> volume{100};
    std::atomic<bool> muted{false};

private:
    friend class FakePlayer;
    void add(std::string call);

    std::mutex lock_; // also held while a report runs, so that a deleted player hears none
    std::vector<std::string> calls_;
    std::vector<FakePlayer *> living_;
};

// A player that records what it is asked and answers what its script says; the base's defaults
// (no duration, no buffer, pause and play succeed) unless the script says otherwise.
class FakePlayer : public Player {
public:
    explicit FakePlayer(std::shared_ptr<FakePlayerScript> script = std::make_shared<FakePlayerScript>(),
                        PlayerListener *listener = nullptr, void *window = nullptr);
    ~FakePlayer() override;

    bool start(bool timeShift) override;
    bool stop() override;
    bool pause(bool pause) override;
    void setSize(unsigned int width, unsigned int height) override;
    void setVolume(unsigned char volume) override;
    unsigned char getVolume() override { return script_->volume; }
    void setMute(bool mute) override;
    bool isMuted() override { return script_->muted; }
    // Records "play".
    bool play() override;
    void seek(unsigned int position) override;
    void drag(unsigned int position) override;
    unsigned int getDuration() override { return script_->duration; }
    unsigned int getCurrentPos() override { return script_->position; }
    unsigned int getBufferBegin() override { return script_->bufferBegin; }
    unsigned int getBufferEnd() override { return script_->bufferEnd; }

    PlayerListener *listener() const { return listener_; }
    void *window() const { return window_; }

private:
    std::shared_ptr<FakePlayerScript> script_;
    PlayerListener *listener_;
    void *window_;
};

class FakeBroadcastPlugin : public BroadcastPlugin {
public:
    explicit FakeBroadcastPlugin(std::string id = "fake.broadcast");
    ~FakeBroadcastPlugin() override;

    // Makes and keeps a service or programme; the programme joins its service's list and gives
    // its times (seconds since 1970) also as texts, in UTC as the broadcast plug-in does.
    FakeService *addService(unsigned int id, std::string name, unsigned int channel,
                            AvContent::StreamType type = AvContent::STREAM_TYPE_TV);
    Program *addProgram(FakeService *service, unsigned int id, std::string title, int32_t start, int32_t end);
    // As a plug-in does before a scan: reminders first (unless told not to), then the
    // programmes go.
    void dropPrograms(bool removeReminders = true);

    void close() override { setState(PLUGIN_STATE_CLOSED); }
    PluginType getType() override { return PLUGIN_TYPE_BROADCAST; }
    std::string getName() override { return "Fake broadcast"; }
    std::string getId() override { return id_; }
    bool init(const char *dataFolder, const char *libraryFolder) override;
    Player *createPlayer(AvContent *content, void *window, PlayerListener *listener) override;
    void update() override { ++updates; }
    void flush() override { ++flushes; }
    bool discover(std::string, bool) override { return false; }
    bool discover_cancel() override { return discoverCancelResult; }
    bool requestDiscover(std::string location, bool flag) override;
    std::vector<Service *> getServices() override;
    std::vector<Program *> getPrograms() override;
    Program *getProgram(int contentId) override;
    std::vector<Program *> search(std::vector<std::string> words) override;
    void setPlayableStatus(Service *) override {}
    void updateFavoritePlaylist(Playlist *) override { ++favoriteRefreshes; }
    std::map<std::string, std::string> getCountriesAndFlags() override;
    std::vector<Program *> getProgramsWithTitles(std::vector<std::string> titles) override;
    bool discover(const vemo_scan_configuration *, bool) override { return false; }

    std::atomic<int> updates{0};
    std::atomic<int> flushes{0};
    std::atomic<int> favoriteRefreshes{0};

    // What the plug-in's players were asked and answer; createPlayer makes none while
    // makePlayers is false.
    std::shared_ptr<FakePlayerScript> players = std::make_shared<FakePlayerScript>();
    std::atomic<bool> makePlayers{true};
    bool allowUpdates() override;
    std::atomic<bool> allowUpdatesResult{true};
    std::atomic<int> allowUpdatesCalls{0};
    // init answers initResult and records the folders it was given.
    std::atomic<bool> initResult{true};
    std::atomic<int> initCalls{0};
    std::string initDataFolder;
    std::string initLibraryFolder;
    // requestDiscover answers discoverResult and records its arguments ("<location>:<0|1>").
    std::atomic<bool> discoverResult{true};
    std::atomic<bool> discoverCancelResult{true};
    std::vector<std::string> discoverRequests();
    // search records its words and answers searchResults.
    std::vector<Program *> searchResults;
    std::vector<std::vector<std::string>> searches();
    std::map<std::string, std::string> countries;
    size_t listenerCount();

private:
    std::mutex lock_;
    std::vector<std::unique_ptr<FakeService>> ownedServices_;
    std::vector<std::unique_ptr<Program>> ownedPrograms_;
    std::vector<std::string> discoverRequests_;
    std::vector<std::vector<std::string>> searches_;
};

// Runs `work` on a new thread and returns once it ended: a plug-in's report from one of its own
// threads.
void onThread(const std::function<void()> &work);

// A clip or playlist made from a pool record. It answers no search and makes no player unless
// the test asks for it: custom playlists by name, search providers, players whose canvas carries
// a window of the test's.
class FakeStreamingPlugin : public StreamingPlugin {
public:
    explicit FakeStreamingPlugin(std::string id = "fake.streaming");
    ~FakeStreamingPlugin() override;

    // Makes and keeps a playlist that the plug-in lists (stream type television).
    Playlist *addListedPlaylist(unsigned int id, std::string name);
    // Makes and keeps a clip known to the plug-in.
    Clip *makeClip(std::string stringId, std::string title = "");
    void dropPlaylist(Playlist *playlist);
    // Makes and keeps a playlist that search(name, no keywords) answers for that name.
    Playlist *addCustomPlaylist(unsigned int id, std::string name);
    // Makes and keeps a search provider: from then on a search with keywords records them and
    // answers a new empty playlist of the plug-in, named after the query.
    Provider *addProvider(std::string name);
    // The keywords of each search so far, and the playlist the last one answered (or null).
    std::vector<std::vector<std::string>> searches();
    Playlist *lastSearchResult();
    // Later search results get these clips (made with makeClip) when their first page is asked
    // for, reported from the plug-in's thread as a portal answers; none while empty.
    void answerSearchesWith(std::vector<Clip *> clips);
    // What a search result that is asked for its first page gets (see answerSearchesWith).
    void answerPageRequest(Playlist *playlist);
    // Reports the playlist's clips to every streaming listener from a thread of its own,
    // holding the plug-in's lock as implementers do; returns once the reports ended.
    void reportPlaylist(Playlist *playlist);
    size_t streamingListenerCount();

    void close() override { setState(PLUGIN_STATE_CLOSED); }
    std::string getName() override { return name; }
    std::string getId() override { return id_; }
    bool init() override { return true; }
    // Records the folders and answers initResult.
    bool init(const char *dataFolder, const char *libraryFolder) override;
    void update() override {}
    void flush() override {}
    std::vector<Playlist *> getPluginPlaylists() override;
    Clip *createClip2(Pool::ClipData *data) override;
    Playlist *createPlaylist(Pool::PlaylistData *data) override;
    Clip *getClipFromPool(std::string id) override;
    void removeClipFromPool(std::string id) override;
    std::string createFriendlyUri(std::string uri) override {
        return friendlyPrefix.empty() ? "" : friendlyPrefix + uri;
    }
    void cancelSearches() override {}
    std::vector<Provider *> getSearchProviders() override;
    using StreamingPlugin::search;
    Playlist *search(std::string name, std::vector<std::string> keywords) override;
    void halt() override { ++halts; }
    // A player of the script below whose canvas carries playerWindow; none while makePlayers is
    // false.
    Player *createPlayer(AvContent *content, void *window, PlayerListener *listener) override;

    std::string name = "Fake streaming"; // set before the plug-in is used
    std::string friendlyPrefix;
    std::vector<std::string> removedFromPool;
    std::atomic<int> halts{0};
    std::atomic<bool> initResult{true};
    std::atomic<int> initCalls{0};
    std::string initDataFolder;
    std::string initLibraryFolder;
    std::shared_ptr<FakePlayerScript> players = std::make_shared<FakePlayerScript>();
    std::atomic<bool> makePlayers{true};
    // The player's own window (a widget of the test's); the canvas is null while this is.
    std::atomic<void *> playerWindow{nullptr};

private:
    std::mutex ownLock_;
    std::map<std::string, std::unique_ptr<Clip>> clipsById_;
    std::vector<std::unique_ptr<Playlist>> ownedPlaylists_;
    std::vector<Playlist *> listed_;
    std::map<std::string, Playlist *> custom_;
    std::vector<std::unique_ptr<Provider>> providers_;
    std::vector<std::vector<std::string>> searches_;
    Playlist *lastSearchResult_ = nullptr;
    unsigned int nextSearchId_ = 5000;
    std::vector<Clip *> answer_;
};

class FakeSocialMediaPlugin : public SocialMediaPlugin {
public:
    void close() override { setState(PLUGIN_STATE_CLOSED); }
    std::string getName() override { return "Fake social"; }
    std::string getId() override { return "fake.social"; }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
    void update() override {}
    void flush() override {}
    bool sendRecommendation(AvContent *, std::string) override { return true; }
    bool sendComment(Message *) override { return true; }
    bool sendStatus(Message *) override { return true; }
    bool receiveRecommendations(std::string) override { return false; }
    bool startLogin(std::string) override { return false; }
    bool finalizeLogin(std::string) override { return false; }
    bool logout() override { return false; }
    bool isLoggedIn() override { return loggedIn; }
    // A recommendation of the programme or clip named `title` by `user`; `channel` is the
    // service it was seen on, empty for none.
    void recommend(std::string title, std::string user, std::string channel = "");
    // A new recommender for every recommendation of a content of that name.
    std::vector<Recommender *> getRecommendationsForProgram(AvContent *content, int, std::string) override;
    std::vector<Recommender *> getRecommendationsByType(AvContent::AvType, int, std::string) override { return {}; }
    int getRecommendationCount(AvContent *, int, std::string) override { return 0; }
    std::vector<Message *> getStatusUpdates(std::string) override { return {}; }
    bool sendMessage(std::string, Message *) override { return false; }
    void timerExpired(CeTimer *, void *) override {}

    std::atomic<bool> loggedIn{false};
    // Called inside getRecommendationsForProgram, before it answers, with the content asked about.
    std::function<void(AvContent *)> whileAsked;
    std::atomic<int> asked{0};

private:
    struct ScriptedRecommendation {
        std::string title;
        std::string user;
        std::string channel;
    };
    std::mutex recommendationsLock_;
    std::vector<ScriptedRecommendation> recommendations_;
};

// An input plug-in whose events come from a thread of its own, as a remote control's receiver
// delivers them: push() queues the events of one call, and the thread hands them to every input
// listener in order, under the plug-in lock (so a listener that has been removed is never called).
class FakeInputPlugin : public InputPlugin {
public:
    explicit FakeInputPlugin(std::string name = "remote", std::string id = "fake.input");
    ~FakeInputPlugin() override;

    void push(std::vector<InputPluginEvent> events);
    // Returns once everything pushed so far has been handed to the listeners.
    void drain();
    // Listener calls made so far, one per listener and pushed call.
    int deliveredCalls() const { return delivered_; }
    size_t listenerCount();
    std::thread::id senderThread() const { return thread_.get_id(); }

    void close() override {}
    std::string getName() override { return name_; }
    std::string getId() override { return id_; }
    bool init() override { return true; }
    // Records the folders and answers initResult.
    bool init(const char *dataFolder, const char *libraryFolder) override;
    void update() override {}
    void flush() override {}

    std::atomic<bool> initResult{true};
    std::atomic<int> initCalls{0};
    std::string initDataFolder;
    std::string initLibraryFolder;

private:
    void run();

    std::mutex queueLock_;
    std::condition_variable changed_;
    std::deque<std::vector<InputPluginEvent>> queue_;
    bool sending_ = false;
    bool stopping_ = false;
    std::atomic<int> delivered_{0};
    std::thread thread_;
};

// A receiver device registered with the core: it records every request it is sent and
// answers nothing by itself; answer() delivers an event as the device would.
class FakeDevice {
public:
    struct Request {
        int32_t type;
        std::vector<uint8_t> payload;
    };

    // `supported`: bit n set when request type n is supported.
    FakeDevice(std::string name, uint32_t supported);
    ~FakeDevice();

    std::vector<Request> requests();
    // Refuses every request from now on.
    void refuse(bool refuse) { refuse_ = refuse; }
    // Dispatches the event through the core (which must be running).
    static bool answer(const vemo_event_data &event);

private:
    static int handle(void *user, int32_t id, int32_t type, const void *payload, size_t size);

    int32_t id_ = 0;
    std::atomic<bool> refuse_{false};
    std::mutex lock_;
    std::vector<Request> requests_;
};

// Every request type supported.
constexpr uint32_t allRequests = 0x3FFE;

} // namespace engine_test
