// Fake content plug-ins, contents and a receiver device for tests of the engine, the plug-ins
// and the user interface. The fakes own the contents they hand out and never delete themselves:
// a test keeps them for the whole case and adds them to the engine with
// ContentEngine::addPlugin.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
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
#include "morvane/Service.h"
#include "morvane/SocialMediaPlugin.h"
#include "morvane/StreamingPlugin.h"
#include "vemo/vemo_device.h"

namespace engine_test {

// A service whose programmes are whatever the test gives it, kept sorted by start time.
class FakeService : public Service {
public:
    FakeService(unsigned int id, Plugin *plugin) : Service(id, plugin) {}
    std::vector<Program *> getPrograms(bool all) override;
    int getOriginalNetwork() override { return originalNetwork; }
    using Service::getPrograms;

    void addProgram(Program *program);
    void clearPrograms();

    int originalNetwork = -1;

private:
    std::mutex lock_;
    std::vector<Program *> programs_;
};

class FakePlayer : public Player {
public:
    bool start(bool) override { return true; }
    bool stop() override { return true; }
    void setSize(unsigned int, unsigned int) override {}
    void setVolume(unsigned char volume) override { volume_ = volume; }
    unsigned char getVolume() override { return volume_; }
    void setMute(bool mute) override { muted_ = mute; }
    bool isMuted() override { return muted_; }

private:
    unsigned char volume_ = 100;
    bool muted_ = false;
};

class FakeBroadcastPlugin : public BroadcastPlugin {
public:
    explicit FakeBroadcastPlugin(std::string id = "fake.broadcast");
    ~FakeBroadcastPlugin() override;

    // Makes and keeps a service or programme; the programme joins its service's list.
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
    bool init(const char *, const char *) override { return true; }
    Player *createPlayer(AvContent *content, void *, PlayerListener *) override;
    void update() override { ++updates; }
    void flush() override { ++flushes; }
    bool discover(std::string, bool) override { return false; }
    bool discover_cancel() override { return true; }
    bool requestDiscover(std::string, bool) override { return false; }
    std::vector<Service *> getServices() override;
    std::vector<Program *> getPrograms() override;
    Program *getProgram(int contentId) override;
    std::vector<Program *> search(std::vector<std::string>) override { return {}; }
    void setPlayableStatus(Service *) override {}
    void updateFavoritePlaylist(Playlist *) override { ++favoriteRefreshes; }
    std::map<std::string, std::string> getCountriesAndFlags() override { return {}; }
    std::vector<Program *> getProgramsWithTitles(std::vector<std::string> titles) override;
    bool discover(const vemo_scan_configuration *, bool) override { return false; }

    std::atomic<int> updates{0};
    std::atomic<int> flushes{0};
    std::atomic<int> favoriteRefreshes{0};

private:
    std::mutex lock_;
    std::vector<std::unique_ptr<FakeService>> ownedServices_;
    std::vector<std::unique_ptr<Program>> ownedPrograms_;
};

// A clip or playlist made from a pool record.
class FakeStreamingPlugin : public StreamingPlugin {
public:
    explicit FakeStreamingPlugin(std::string id = "fake.streaming");
    ~FakeStreamingPlugin() override;

    // Makes and keeps a playlist that the plug-in lists (stream type television).
    Playlist *addListedPlaylist(unsigned int id, std::string name);
    // Makes and keeps a clip known to the plug-in.
    Clip *makeClip(std::string stringId, std::string title = "");
    void dropPlaylist(Playlist *playlist);

    void close() override { setState(PLUGIN_STATE_CLOSED); }
    std::string getName() override { return "Fake streaming"; }
    std::string getId() override { return id_; }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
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
    std::vector<Provider *> getProviders() override { return {}; }
    void halt() override { ++halts; }

    std::string friendlyPrefix;
    std::vector<std::string> removedFromPool;
    std::atomic<int> halts{0};

private:
    std::mutex ownLock_;
    std::map<std::string, std::unique_ptr<Clip>> clipsById_;
    std::vector<std::unique_ptr<Playlist>> ownedPlaylists_;
    std::vector<Playlist *> listed_;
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
    bool isLoggedIn() override { return false; }
    std::vector<Recommender *> getRecommendationsForProgram(AvContent *, int, std::string) override { return {}; }
    std::vector<Recommender *> getRecommendationsByType(AvContent::AvType, int, std::string) override { return {}; }
    int getRecommendationCount(AvContent *, int, std::string) override { return 0; }
    std::vector<Message *> getStatusUpdates(std::string) override { return {}; }
    bool sendMessage(std::string, Message *) override { return false; }
    void timerExpired(CeTimer *, void *) override {}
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
