#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/SocialMediaPlugin.h"
#include "morvane/StreamingPlugin.h"

using ::testing::ElementsAre;

namespace {

class BarePlugin : public Plugin {
public:
    void close() override {}
    PluginType getType() override { return Plugin::getType(); }
    std::string getName() override { return Plugin::getName(); }
    std::string getId() override { return Plugin::getId(); }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
    void update() override {}
    void flush() override {}
};

class TestBroadcast : public BroadcastPlugin {
public:
    PluginType getType() override { return BroadcastPlugin::getType(); }
    std::string getName() override { return "broadcast"; }
    std::string getId() override { return "broadcast"; }
    bool init(const char *, const char *) override { return true; }
    Player *createPlayer(AvContent *, void *, PlayerListener *) override { return nullptr; }
    void update() override {}
    void flush() override {}
    bool discover(std::string, bool) override { return false; }
    bool discover_cancel() override { return true; }
    bool requestDiscover(std::string, bool) override { return false; }
    std::vector<Service *> getServices() override { return {}; }
    std::vector<Program *> getPrograms() override { return BroadcastPlugin::getPrograms(); }
    Program *getProgram(int) override { return nullptr; }
    std::vector<Program *> search(std::vector<std::string>) override { return {}; }
    void setPlayableStatus(Service *) override {}
    std::map<std::string, std::string> getCountriesAndFlags() override { return {}; }
    bool discover(const vemo_scan_configuration *, bool) override { return false; }
};

// Records every notification by name.
struct NotificationLog : PluginListener {
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> states;
    std::vector<std::vector<std::string>> names;
    void notifyDiscover(Plugin *, bool, bool, unsigned, unsigned, unsigned, std::vector<std::string> found) override {
        calls.push_back("discover");
        names.push_back(found);
    }
    void notifyStatistics(Plugin *, unsigned, unsigned, bool, unsigned char, unsigned char) override {
        calls.push_back("statistics");
    }
    void pluginStateChanged(Plugin *, Plugin::PluginState from, Plugin::PluginState to) override {
        calls.push_back("state");
        states.emplace_back(from, to);
    }
    void notifyServiceUpdate(Plugin *, std::vector<Service *> *) override { calls.push_back("services"); }
    void notifyProgramUpdate(Plugin *, Service *, std::vector<Program *> *) override { calls.push_back("programs"); }
    void notifyReminder(Plugin *, AvContent *) override { calls.push_back("reminder"); }
    void notifyProgramStarted(Plugin *, Service *, Program *) override { calls.push_back("started"); }
    void notifyProgramEnded(Plugin *, Service *, Program *) override { calls.push_back("ended"); }
    void notifyCurrentProgram(Plugin *, Service *, Program *) override { calls.push_back("current"); }
};

} // namespace

TEST(Plugin, StateChangesReachEveryListenerEvenWhenTheStateStays) {
    BarePlugin plugin;
    NotificationLog first, second;
    plugin.addListener(&first);
    plugin.addListener(nullptr);
    plugin.addListener(&second);
    plugin.addListener(&second);
    EXPECT_EQ(plugin.getState(), Plugin::PLUGIN_STATE_NEW);

    plugin.setState(Plugin::PLUGIN_STATE_READY);
    plugin.setState(Plugin::PLUGIN_STATE_READY);
    EXPECT_THAT(first.states, ElementsAre(std::pair(0, 3), std::pair(3, 3)));
    EXPECT_EQ(second.states.size(), 4u); // registered twice

    plugin.removeListener(&second); // every entry
    plugin.notifyReminder(nullptr);
    EXPECT_THAT(first.calls, ElementsAre("state", "state", "reminder"));
    EXPECT_EQ(second.calls.size(), 4u);
}

TEST(Plugin, AListenerMayRemoveItselfDuringANotification) {
    BarePlugin plugin;
    struct SelfRemoving : PluginListener {
        int calls = 0;
        void pluginStateChanged(Plugin *plugin, Plugin::PluginState, Plugin::PluginState) override {
            ++calls;
            plugin->removeListener(this);
        }
    } leaving;
    NotificationLog staying;
    plugin.addListener(&leaving);
    plugin.addListener(&staying);
    plugin.setState(Plugin::PLUGIN_STATE_FAILED);
    plugin.setState(Plugin::PLUGIN_STATE_CLOSED);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(staying.states.size(), 2u);
}

TEST(Plugin, ConfigureAddsOnlyKeysTheConfigurationLacks) {
    BarePlugin plugin;
    CeProperties earlier, later;
    earlier.setProperty("b", "5");
    earlier.setProperty("c", "7");
    later.setProperty("a", "1");
    later.setProperty("b", "2");
    EXPECT_TRUE(plugin.configure(&earlier));
    EXPECT_TRUE(plugin.configure(&later));
    const CeProperties configuration = plugin.getConfiguration();
    std::string a, b, c;
    EXPECT_TRUE(configuration.getProperty("a", &a) && configuration.getProperty("b", &b) &&
                configuration.getProperty("c", &c));
    EXPECT_EQ(a + b + c, "157");
    EXPECT_EQ(plugin.getId(), "vemo_default");
    EXPECT_EQ(plugin.getType(), Plugin::PLUGIN_TYPE_NONE);
}

TEST(InputPlugin, StoresNoConfigurationAndKeepsItsOwnListeners) {
    struct TestInput : InputPlugin {
        void close() override {}
        std::string getName() override { return "input"; }
        std::string getId() override { return "input"; }
        bool init() override { return true; }
        bool init(const char *, const char *) override { return true; }
        void update() override {}
        void flush() override {}
        void send() {
            std::lock_guard guard(lock_);
            for (InputPluginListener *listener : inputListeners_)
                listener->notifyInputEventReceived(this, {INPUT_EVENT_DIGIT_0});
        }
    } plugin;
    struct Counter : InputPluginListener {
        int events = 0;
        void notifyInputEventReceived(Plugin *, std::vector<InputPluginEvent> received) override {
            events += static_cast<int>(received.size());
        }
    } a, b;
    EXPECT_EQ(plugin.getType(), Plugin::PLUGIN_TYPE_INPUT);
    CeProperties properties;
    properties.setProperty("k", "v");
    EXPECT_TRUE(plugin.configure(&properties));
    EXPECT_TRUE(plugin.getConfiguration().getKeys().empty());

    plugin.addInputPluginListener(&a);
    plugin.addInputPluginListener(nullptr);
    plugin.addInputPluginListener(&b);
    plugin.addInputPluginListener(&a);
    plugin.send();
    plugin.removeInputPluginListener(&a);
    plugin.removeInputPluginListener(nullptr);
    plugin.send();
    EXPECT_EQ(a.events, 2);
    EXPECT_EQ(b.events, 2);
    EXPECT_TRUE(plugin.getAvailableEventsMap().empty());
}

// Which sender reaches the listeners in which state: discovery only while discovering,
// everything else only while ready.
TEST(BroadcastPlugin, SendersReachListenersOnlyInTheirState) {
    struct Sender {
        const char *name;
        std::function<void(TestBroadcast &)> send;
        Plugin::PluginState state;
    };
    const Sender senders[] = {
        {"discover", [](TestBroadcast &p) { p.sendNotifyDiscover(&p, false, true, 10, 474000000, 2, {"A", "B"}); },
         Plugin::PLUGIN_STATE_DISCOVERING},
        {"statistics", [](TestBroadcast &p) { p.sendNotifyStatistics(&p, 474000000, 8, true, 90, 100); },
         Plugin::PLUGIN_STATE_READY},
        {"services", [](TestBroadcast &p) { p.sendNotifyServiceUpdate(&p, nullptr); }, Plugin::PLUGIN_STATE_READY},
        {"programs", [](TestBroadcast &p) { p.sendNotifyProgramUpdate(&p, nullptr, nullptr); },
         Plugin::PLUGIN_STATE_READY},
        {"started", [](TestBroadcast &p) { p.sendNotifyProgramStarted(&p, nullptr, nullptr); },
         Plugin::PLUGIN_STATE_READY},
        {"ended", [](TestBroadcast &p) { p.sendNotifyProgramEnded(&p, nullptr, nullptr); },
         Plugin::PLUGIN_STATE_READY},
        {"current", [](TestBroadcast &p) { p.sendNotifyCurrentProgram(&p, nullptr, nullptr); },
         Plugin::PLUGIN_STATE_READY},
    };
    for (int state = Plugin::PLUGIN_STATE_NEW; state <= Plugin::PLUGIN_STATE_NO_SERVICES; ++state) {
        for (const Sender &sender : senders) {
            SCOPED_TRACE(std::string(sender.name) + " in state " + std::to_string(state));
            TestBroadcast plugin;
            plugin.setState(static_cast<Plugin::PluginState>(state));
            NotificationLog first, second;
            plugin.addListener(&first);
            plugin.addListener(&second);
            sender.send(plugin);
            const std::vector<std::string> expected =
                state == sender.state ? std::vector<std::string>{sender.name} : std::vector<std::string>{};
            EXPECT_EQ(first.calls, expected);
            EXPECT_EQ(second.calls, expected);
        }
    }
}

TEST(BroadcastPlugin, EachListenerGetsTheNamesIntactAndTheBaseHasNoContent) {
    TestBroadcast plugin;
    plugin.setState(Plugin::PLUGIN_STATE_DISCOVERING);
    struct Mangler : NotificationLog {
        void notifyDiscover(Plugin *p, bool d, bool s, unsigned a, unsigned b, unsigned c,
                            std::vector<std::string> found) override {
            NotificationLog::notifyDiscover(p, d, s, a, b, c, found);
            found.clear();
        }
    } first, second;
    plugin.addListener(&first);
    plugin.addListener(&second);
    plugin.sendNotifyDiscover(&plugin, true, true, 100, 0, 2, {"YLE TV1", "YLE TV2"});
    EXPECT_THAT(second.names, ElementsAre(ElementsAre("YLE TV1", "YLE TV2")));
    EXPECT_EQ(plugin.getType(), Plugin::PLUGIN_TYPE_BROADCAST);
    EXPECT_TRUE(plugin.getPrograms().empty());
    EXPECT_EQ(plugin.getRecorder(), nullptr);
}

namespace {

class TestStreaming : public StreamingPlugin {
public:
    void close() override {}
    std::string getName() override { return "streaming"; }
    std::string getId() override { return "streaming"; }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
    void update() override {}
    void flush() override {}
    std::vector<Playlist *> getPluginPlaylists() override { return playlists_; }
    std::string createFriendlyUri(std::string) override { return {}; }
    void cancelSearches() override {}
    std::vector<Provider *> getSearchProviders() override { return {}; }

    std::vector<std::string> tags() const { return streamingListenerTags_; }
    size_t listeners() const { return streamingListeners_.size(); }
};

} // namespace

TEST(StreamingPlugin, ListenersKeepTheirTagsAndTheBaseAnswersNothing) {
    TestStreaming plugin;
    StreamingPluginListener a, b;
    plugin.addStreamingPluginListener(nullptr, "none");
    plugin.addStreamingPluginListener(&a, "a");
    plugin.addStreamingPluginListener(&b, "b");
    plugin.removeStreamingPluginListener(&a);
    plugin.removeStreamingPluginListener(&a); // no longer there
    EXPECT_THAT(plugin.tags(), ElementsAre("b"));
    EXPECT_EQ(plugin.listeners(), 1u);

    auto *playlist = reinterpret_cast<Playlist *>(&a); // never followed
    plugin.addPlaylist(playlist);
    plugin.addPlaylist(playlist);
    EXPECT_EQ(plugin.getPluginPlaylists().size(), 2u);
    EXPECT_EQ(plugin.getType(), Plugin::PLUGIN_TYPE_STREAMING);
    EXPECT_EQ(plugin.createPlayer(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(plugin.search("name", std::vector<std::string>{}), nullptr);
    EXPECT_FALSE(plugin.createClip("http://example.invalid/clip", nullptr));
}

namespace {

// The shared fake, with a way to raise a notification and to receive a message.
class TestSocial : public engine_test::FakeSocialMediaPlugin {
public:
    void notifyLoggedOut() {
        std::lock_guard guard(lock_);
        for (SocialMediaPluginListener *listener : socialListeners_)
            listener->notifyUserLoggedOut(this, "user");
    }
    void receive(Message *message) { messages_.push_back(message); }
};

} // namespace

TEST(SocialMediaPlugin, ListenersAreRemovedOneEntryAtATimeAndMessagesAreCopied) {
    TestSocial plugin;
    struct Counter : SocialMediaPluginListener {
        Counter() : SocialMediaPluginListener(AvContent::AV_TYPE_CLIP) {}
        int calls = 0;
        void notifyUserLoggedOut(Plugin *, std::string) override { ++calls; }
    } listener;
    EXPECT_EQ(listener.getAvType(), AvContent::AV_TYPE_CLIP);
    plugin.addSocialMediaPluginListener(nullptr);
    plugin.addSocialMediaPluginListener(&listener);
    plugin.addSocialMediaPluginListener(&listener);
    plugin.removeSocialMediaPluginListener(&listener);
    plugin.notifyLoggedOut();
    EXPECT_EQ(listener.calls, 1);

    Message message("hello");
    plugin.receive(&message);
    std::vector<Message *> copy = plugin.receiveMessages();
    copy.clear();
    EXPECT_EQ(plugin.receiveMessages().size(), 1u);
    EXPECT_EQ(plugin.getType(), Plugin::PLUGIN_TYPE_SOCIAL_MEDIA);
    EXPECT_EQ(plugin.getUserName() + plugin.getUserId() + plugin.getUserImage(), "");
}

TEST(SocialMediaPlugin, APostStatusIsDeletedWholeThroughItsMessageBase) {
    Message *status = new MessagePostStatus("Check this out:");
    EXPECT_EQ(status->getMessage(), "Check this out:");
    EXPECT_EQ(status->getResponse(), "");
    EXPECT_EQ(static_cast<MessagePostStatus *>(status)->getAvContent(), nullptr);
    delete status; // the sanitizer build sees a mismatched delete here without a virtual destructor
}
