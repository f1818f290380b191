// The broadcast player over a stand-in player library: the plug-in itself runs in this process
// over the core and a simulated stick (so services and their feeds are real), and the stand-in
// records which feeds, volumes and starts the player asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BroadcastPlayer.h"
#include "BroadcastPluginImpl.h"
#include "BroadcastRecording.h"
#include "OptionKeys.h"
#include "ProgramImpl.h"
#include "ServiceImpl.h"
#include "engine_test/fakes.h"
#include "fake_player_library.h"
#include "morvane/ContentEngine.h"
#include "morvane/Option.h"
#include "morvane/ParentalControlOption.h"
#include "morvane/Recorder.h"
#include "morvane/Service.h"
#include "player_listeners.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"
#include "vemo_test/guide.h"
#include "vemo_test/library_folder.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using fake_player::Call;
using tessar::BroadcastPlayer;
using tessar::BroadcastPluginImpl;
using vemo_test::eventually;

using player_test::Replaying;
using player_test::Told;

std::string languageOf(const vemo_esg_object &feed) { return vemo_test::text_attribute(feed, VEMO_ATTRIBUTE_LANGUAGE); }

int64_t kindOf(const vemo_esg_object &feed) {
    int64_t kind = 0;
    vemo_attribute_get_int(&feed, VEMO_ATTRIBUTE_FEED_TYPE, &kind);
    return kind;
}

// "kind:language" of each feed the stand-in plays, in the order added.
std::vector<std::string> playing(vemo_player handle) {
    std::vector<std::string> out;
    for (const vemo_esg_object &feed : fake_player::player(handle).feeds)
        out.push_back(std::to_string(kindOf(feed)) + ":" + languageOf(feed));
    return out;
}

bool dispatch(vemo_event_data event) { return mibu_manager_dispatch_client_event(&event, sizeof event) == 0; }

vemo_event_data playerEvent(int32_t type, vemo_player handle) {
    vemo_event_data event{};
    event.player.type = type;
    event.player.player = handle;
    return event;
}

vemo_event_data feedsChanged(int32_t kind, unsigned int serviceId) {
    vemo_event_data event{};
    event.feeds_changed.type = VEMO_EVENT_FEEDS_CHANGED;
    event.feeds_changed.kind = kind;
    event.feeds_changed.service_id = static_cast<int32_t>(serviceId);
    return event;
}

class PlayerTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        fake_player::reset();
        const fs::path lib = dir.path() / "lib", data = dir.path() / "data";
        fs::create_directories(data);
        vemo_test::layOutLibrary(lib, {{KIRU_MODULE, "libkiru.so"}, {DUNMERE_MODULE, "libdunmere.so"}});
        vemo_test::writeLocation(lib, "quickland.txt", "Quickland", {474000000});
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(0);
        engine = ContentEngine::getInstance(lib.c_str(), data.c_str());
        plugin = BroadcastPluginImpl::getInstance();
        ASSERT_TRUE(plugin->init(data.c_str(), lib.c_str()));
        // The receiver is found without services first; then the country's scan.
        // A loaded machine may take a while over the scan.
        const auto limit = std::chrono::seconds(60);
        ASSERT_TRUE(eventually([&] { return plugin->getState() == Plugin::PLUGIN_STATE_NO_SERVICES; }, limit));
        ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
        ASSERT_TRUE(eventually([&] { return plugin->getState() == Plugin::PLUGIN_STATE_READY; }, limit));
        option(tessar::OPTION_ID_SUBTITLE_LANGUAGE)->setValue(std::string("fin"));
        option(tessar::OPTION_ID_AUDIO_LANGUAGE)->setValue(std::string("fin"));
    }

    void TearDown() override {
        players.clear();
        if (plugin)
            plugin->close();
        if (engine) {
            engine->close();
            ContentEngine::freeInstance();
        }
        SmsLiteSim_SetFolder(nullptr);
    }

    Option *option(const std::string &id) { return plugin->getOptions()->front()->getOption(id); }

    Option *parental(const char *id) {
        for (OptionGroup *group : *engine->getOptions())
            if (auto *found = static_cast<OptionGroup *>(group->getOption(ParentalControlOption::groupId)))
                return found->getOption(id);
        return nullptr;
    }

    Service *named(const std::string &name) {
        for (Service *s : plugin->getServices())
            if (s->getName() == name)
                return s;
        return nullptr;
    }

    BroadcastPlayer *make(AvContent *content, PlayerListener *listener = nullptr) {
        players.push_back(std::unique_ptr<BroadcastPlayer>(
            static_cast<BroadcastPlayer *>(plugin->createPlayer(content, nullptr, listener))));
        return players.back().get();
    }

    // Started, with the library's start reported, so that it follows feed changes.
    BroadcastPlayer *started(Service *service, Told &told) {
        BroadcastPlayer *player = make(service, &told);
        const int before = told.started;
        EXPECT_TRUE(player->start(false));
        EXPECT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_RUNNING, player->handle())));
        EXPECT_TRUE(eventually([&] { return told.started == before + 1; }));
        return player;
    }

    ContentEngine *engine = nullptr;
    BroadcastPluginImpl *plugin = nullptr;
    std::vector<std::unique_ptr<BroadcastPlayer>> players;
};

struct ChoiceCase {
    const char *name;
    int32_t kind;
    const char *language;
    const char *chosen; // "kind:language", or "" for none
};

class FeedChoiceTest : public PlayerTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Vemo Two carries audio in Finnish and in Swedish and no subtitles.
TEST_P(FeedChoiceTest, ChoosesTheFeedOfTheLanguageElseTheFirstOfItsKind) {
    auto *service = dynamic_cast<tessar::ServiceImpl *>(named("Vemo Two"));
    ASSERT_NE(service, nullptr);
    const vemo_esg_object feed =
        BroadcastPlayer::findFeedType(service->getFeeds(), GetParam().kind, GetParam().language);
    EXPECT_EQ(feed.type != 0 ? std::to_string(kindOf(feed)) + ":" + languageOf(feed) : "", GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Languages, FeedChoiceTest,
                         ::testing::Values(ChoiceCase{"AudioSwedish", VEMO_FEED_AUDIO, "swe", "1:swe"},
                                           ChoiceCase{"AudioNoMatch", VEMO_FEED_AUDIO, "eng", "1:fin"},
                                           ChoiceCase{"AudioEmpty", VEMO_FEED_AUDIO, "", "1:fin"},
                                           ChoiceCase{"Video", VEMO_FEED_VIDEO, "swe", "2:"},
                                           ChoiceCase{"NoSubtitles", VEMO_FEED_SUBTITLES, "fin", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayerTest, StartPlaysThePreferredAudioWithTheVideoAndAgainChangesNothing) {
    option(tessar::OPTION_ID_AUDIO_LANGUAGE)->setValue(std::string("swe"));
    Service *service = named("Vemo Two");
    Told told;
    BroadcastPlayer *player = make(service, &told);
    ASSERT_TRUE(player->start(false));
    EXPECT_EQ(playing(player->handle()), (std::vector<std::string>{"1:swe", "2:"}));
    EXPECT_TRUE(fake_player::player(player->handle()).running);
    EXPECT_TRUE(service->isPlaying());
    EXPECT_EQ(player->getAudioLanguages(), (std::vector<std::string>{"fin", "swe"}));

    fake_player::clearCalls(player->handle());
    EXPECT_TRUE(player->start(false));
    EXPECT_TRUE(fake_player::player(player->handle()).calls.empty());

    EXPECT_TRUE(player->stop());
    EXPECT_FALSE(fake_player::player(player->handle()).running);
    EXPECT_FALSE(service->isPlaying());
    EXPECT_EQ(told.blocked, 0);
}

// The subtitles option reaches the player made last; a service without subtitles keeps them off.
TEST_F(PlayerTest, SubtitlesFollowTheOptionAndStayOffWithoutASubtitleFeed) {
    Told told;
    BroadcastPlayer *two = make(named("Vemo Two"), &told);
    ASSERT_TRUE(two->start(false));
    two->enableSubtitles(true);
    EXPECT_FALSE(two->isSubtitlesEnabled());
    EXPECT_EQ(playing(two->handle()), (std::vector<std::string>{"1:fin", "2:"}));

    BroadcastPlayer *one = make(named("Vemo One"), &told);
    ASSERT_TRUE(one->start(false));
    EXPECT_EQ(playing(one->handle()), (std::vector<std::string>{"1:fin", "2:", "3:fin"}));
    option(tessar::OPTION_ID_ENABLE_SUBTITLES)->setValue(false);
    EXPECT_EQ(playing(one->handle()), (std::vector<std::string>{"1:fin", "2:"}));
    // A new subtitle language while they are off changes nothing.
    fake_player::clearCalls(one->handle());
    option(tessar::OPTION_ID_SUBTITLE_LANGUAGE)->setValue(std::string("swe"));
    EXPECT_TRUE(fake_player::player(one->handle()).calls.empty());
    option(tessar::OPTION_ID_ENABLE_SUBTITLES)->setValue(true);
    EXPECT_EQ(playing(one->handle()), (std::vector<std::string>{"1:fin", "2:", "3:fin"}));
    EXPECT_TRUE(one->isSubtitlesEnabled());
    // While they are on, the subtitles are chosen again (the service has Finnish ones only).
    fake_player::clearCalls(one->handle());
    option(tessar::OPTION_ID_SUBTITLE_LANGUAGE)->setValue(std::string("fin"));
    const int32_t subtitles = fake_player::player(one->handle()).feeds.back().id;
    EXPECT_EQ(fake_player::player(one->handle()).calls, (std::vector<Call>{{"remove", subtitles}, {"add", subtitles}}));
}

// One volume and one mute state for every player, kept in the engine's properties.
TEST_F(PlayerTest, VolumeAndMuteAreSharedAndKept) {
    Told told;
    BroadcastPlayer *first = make(named("Vemo One"), &told);
    ASSERT_TRUE(first->start(false));
    const vemo_player handle = first->handle();

    first->setMute(true);
    EXPECT_EQ(fake_player::player(handle).volume, 0);
    EXPECT_EQ(engine->getProperty("system.player_mute"), "true");
    first->setVolume(40);
    EXPECT_EQ(engine->getProperty("system.player_volume"), "40");
    EXPECT_EQ(first->getVolume(), 40);
    EXPECT_EQ(fake_player::player(handle).volume, 0);
    first->setMute(false);
    EXPECT_EQ(fake_player::player(handle).volume, 40);
    EXPECT_EQ(engine->getProperty("system.player_mute"), "false");

    // Too loud counts as the loudest, and is kept for the next start.
    first->setVolume(150);
    EXPECT_EQ(engine->getProperty("system.player_volume"), "100");
    EXPECT_EQ(first->getVolume(), 100);
    EXPECT_EQ(fake_player::player(handle).volume, 100);

    BroadcastPlayer *second = make(named("Vemo Two"), &told);
    EXPECT_EQ(second->getVolume(), 100);
    first->setMute(true);
    EXPECT_TRUE(second->isMuted());
    ASSERT_TRUE(second->start(false));
    EXPECT_EQ(fake_player::player(second->handle()).volume, 0);
    second->setMute(false);
    EXPECT_FALSE(first->isMuted());
    EXPECT_EQ(fake_player::player(second->handle()).volume, 100);
}

struct FeedChangeCase {
    const char *name;
    int32_t kind;
    bool sameService;
    bool follows;
};

class FeedChangeTest : public PlayerTest, public ::testing::WithParamInterface<FeedChangeCase> {};

// The core's feed-change report makes the player choose again only for its own service. A
// report that is acted on is sent after the case's own, so both have been handled once it
// shows.
TEST_P(FeedChangeTest, OnlyAChangeOfThePlayedServiceChoosesAgain) {
    Service *one = named("Vemo One");
    Told told;
    BroadcastPlayer *player = started(one, told);
    fake_player::clearCalls(player->handle());
    const unsigned int other = named("Vemo Two")->getId();
    ASSERT_TRUE(dispatch(feedsChanged(GetParam().kind, GetParam().sameService ? one->getId() : other)));
    ASSERT_TRUE(dispatch(feedsChanged(1, one->getId())));
    const size_t expected = GetParam().follows ? 12 : 6; // each time: remove and add three feeds
    ASSERT_TRUE(eventually([&] { return fake_player::player(player->handle()).calls.size() >= expected; }));
    EXPECT_EQ(fake_player::player(player->handle()).calls.size(), expected);
    EXPECT_EQ(playing(player->handle()), (std::vector<std::string>{"2:", "1:fin", "3:fin"}));
}

INSTANTIATE_TEST_SUITE_P(Reports, FeedChangeTest,
                         ::testing::Values(FeedChangeCase{"ThisService", 1, true, true},
                                           FeedChangeCase{"OtherService", 1, false, false},
                                           FeedChangeCase{"OtherKind", 2, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// Two players follow the changes of their own services, and stopping one leaves the other
// following; a player stopped and started again follows once more.
TEST_F(PlayerTest, PlayersFollowFeedChangesAlsoAfterStopAndStart) {
    Service *one = named("Vemo One");
    Service *two = named("Vemo Two");
    Told toldOne, toldTwo;
    BroadcastPlayer *first = started(one, toldOne);
    BroadcastPlayer *second = started(two, toldTwo);
    ASSERT_TRUE(first->stop());
    ASSERT_TRUE(first->start(false));
    ASSERT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_RUNNING, first->handle())));
    ASSERT_TRUE(eventually([&] { return toldOne.started == 2; }));
    fake_player::clearCalls(first->handle());
    fake_player::clearCalls(second->handle());

    ASSERT_TRUE(dispatch(feedsChanged(1, two->getId())));
    ASSERT_TRUE(dispatch(feedsChanged(1, one->getId())));
    ASSERT_TRUE(eventually([&] { return fake_player::player(first->handle()).calls.size() == 6; }));
    EXPECT_EQ(fake_player::player(second->handle()).calls.size(), 4u); // video and audio
    EXPECT_EQ(playing(second->handle()), (std::vector<std::string>{"2:", "1:fin"}));
}

TEST_F(PlayerTest, PlayerEventsReachTheListenerOfTheirPlayerOnly) {
    Told toldOne, toldTwo;
    BroadcastPlayer *first = make(named("Vemo One"), &toldOne);
    make(named("Vemo Two"), &toldTwo);
    for (int32_t type :
         {VEMO_EVENT_PLAYBACK_RUNNING, VEMO_EVENT_PLAYER_ERROR, VEMO_EVENT_PLAYER_DESTROYED, VEMO_EVENT_PLAYBACK_ENDED})
        ASSERT_TRUE(dispatch(playerEvent(type, first->handle())));
    ASSERT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_RUNNING, reinterpret_cast<vemo_player>(uintptr_t{0x99}))));
    ASSERT_TRUE(eventually([&] { return toldOne.stopped == 2; }));
    EXPECT_EQ(toldOne.started, 1);
    EXPECT_EQ(toldOne.errors, 1);
    EXPECT_EQ(toldTwo.started + toldTwo.errors + toldTwo.stopped, 0);
}

// No lock is held while a player's listener runs: from there the user interface may have
// another thread delete a second player, and its destructor does not wait for this call.
TEST_F(PlayerTest, AListenerMayHaveAnotherPlayerDeletedWhileItRuns) {
    struct DeletesTheOther : Told {
        void playerStopped() override {
            std::atomic<bool> done{false};
            std::thread deleting([&] {
                delete other;
                done = true;
            });
            deletedInTime = eventually([&] { return done.load(); }, std::chrono::seconds(2));
            deleting.join();
            Told::playerStopped();
        }
        BroadcastPlayer *other = nullptr;
        std::atomic<bool> deletedInTime{false};
    } told;
    BroadcastPlayer *first = make(named("Vemo One"), &told);
    make(named("Vemo Two"));
    told.other = players.back().release();
    players.pop_back();
    ASSERT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_ENDED, first->handle())));
    ASSERT_TRUE(eventually([&] { return told.stopped == 1; }));
    EXPECT_TRUE(told.deletedInTime);
}

// A player deleted on another thread while its listener runs waits for the call to end; no
// call reaches the listener afterwards.
TEST_F(PlayerTest, DeletingAPlayerWaitsForItsListenersRunningCall) {
    struct Holding : Told {
        void playerStarted() override {
            inside = true;
            eventually([&] { return release.load(); }, std::chrono::seconds(5));
            Told::playerStarted();
        }
        std::atomic<bool> inside{false}, release{false};
    } told;
    BroadcastPlayer *player = make(named("Vemo One"), &told);
    const vemo_player handle = player->handle();
    players.back().release();
    players.pop_back();
    ASSERT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_RUNNING, handle)));
    ASSERT_TRUE(eventually([&] { return told.inside.load(); }));
    std::atomic<bool> deleted{false};
    std::thread deleting([&] {
        delete player;
        deleted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(deleted);
    told.release = true;
    deleting.join();
    EXPECT_EQ(told.started, 1);
    // Events come in order: once the witness heard its own, the one before had its turn.
    Told witness;
    BroadcastPlayer *other = make(named("Vemo Two"), &witness);
    ASSERT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_ENDED, handle)));
    ASSERT_TRUE(dispatch(playerEvent(VEMO_EVENT_PLAYBACK_RUNNING, other->handle())));
    ASSERT_TRUE(eventually([&] { return witness.started == 1; }));
    EXPECT_EQ(told.stopped, 0);
}

// A recording plays its recorded feeds: audio, video and subtitles of the recorded kinds.
TEST_F(PlayerTest, RecordingPlaysItsRecordedFeeds) {
    Recorder *recorder = plugin->getRecorder();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->init());
    ASSERT_TRUE(recorder->setRecordingDirectory((dir.path() / "recordings").string()));
    Recording *shift = recorder->timeshift(named("Vemo One"), 60);
    ASSERT_NE(shift, nullptr) << recorder->getLastError();
    auto *recording = dynamic_cast<tessar::BroadcastRecording *>(shift);
    ASSERT_NE(recording, nullptr);
    ASSERT_TRUE(eventually([&] { return recording->getFeeds().size() == 3; }));
    Told told;
    BroadcastPlayer *player = make(recording, &told);
    ASSERT_TRUE(player->start(false));
    std::vector<std::string> kinds = playing(player->handle());
    for (std::string &k : kinds)
        k = k.substr(0, 1);
    EXPECT_EQ(kinds, (std::vector<std::string>{"7", "6", "8"}));
    players.clear();
    EXPECT_TRUE(recorder->endTimeshift(shift));
}

TEST_F(PlayerTest, PositionsAndBufferEndKeepTheLastGoodReadings) {
    Told told;
    BroadcastPlayer *player = make(named("Vemo One"), &told);
    fake_player::library().durations = {{0, 100}, {1, 0}, {1, 0}};
    fake_player::library().positions = {{0, 7}, {1, 0}};
    EXPECT_EQ(player->getBufferEnd(), 100u);
    EXPECT_EQ(player->getBufferEnd(), 96u);
    // A live service has no duration of its own.
    EXPECT_EQ(player->getDuration(), 96u);
    EXPECT_EQ(player->getCurrentPos(), 7u);
    EXPECT_EQ(player->getCurrentPos(), 7u);
    EXPECT_EQ(player->getBufferBegin(), 0u);
}

// Option changes reach the player made last, and none after it is gone.
TEST_F(PlayerTest, AudioLanguageOptionReachesTheLastPlayerWhileItLives) {
    Told told;
    BroadcastPlayer *first = make(named("Vemo One"), &told);
    ASSERT_TRUE(first->start(false));
    BroadcastPlayer *second = make(named("Vemo Two"), &told);
    ASSERT_TRUE(second->start(false));
    option(tessar::OPTION_ID_AUDIO_LANGUAGE)->setValue(std::string("swe"));
    const std::vector<std::string> firstFeeds{"1:fin", "2:", "3:fin"};
    EXPECT_EQ(playing(first->handle()), firstFeeds);
    EXPECT_EQ(playing(second->handle()), (std::vector<std::string>{"2:", "1:swe"}));

    players.pop_back();
    option(tessar::OPTION_ID_AUDIO_LANGUAGE)->setValue(std::string("fin"));
    option(tessar::OPTION_ID_ENABLE_SUBTITLES)->setValue(false);
    EXPECT_EQ(playing(first->handle()), firstFeeds);
}

TEST_F(PlayerTest, BlockedContentTellsTheListenerAndDoesNotPlay) {
    engine_test::FakeService rated(77, plugin);
    rated.getParentalRating()->setValue(18);
    parental(ParentalControlOption::ageId)->setValue(18);
    parental(ParentalControlOption::enabledId)->setValue(true);
    Told told;
    BroadcastPlayer *player = make(&rated, &told);
    EXPECT_TRUE(player->start(false));
    EXPECT_EQ(told.blocked, 1);
    EXPECT_TRUE(player->isBlocked());
    const fake_player::Player library = fake_player::player(player->handle());
    EXPECT_FALSE(library.running);
    EXPECT_TRUE(library.feeds.empty());
    EXPECT_EQ(std::count(library.calls.begin(), library.calls.end(), Call{"start", 0}), 0);
    // Without a listener nobody could be told.
    EXPECT_FALSE(make(&rated)->start(false));
    players.clear();
}

// The published services are found by name and by id; a service answers for its guide object.
TEST_F(PlayerTest, ServicesAreFoundByNameAndIdAndAnswerForTheirGuideObject) {
    Service *two = plugin->getService("Vemo Two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two, named("Vemo Two"));
    EXPECT_EQ(plugin->getService("Vemo Nowhere"), nullptr);
    EXPECT_TRUE(plugin->serviceExists(two->getId()));
    EXPECT_FALSE(plugin->serviceExists(0));

    auto *impl = dynamic_cast<tessar::ServiceImpl *>(two);
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->getData().id, static_cast<int32_t>(two->getId()));
    EXPECT_EQ(impl->getDataPtr()->id, impl->getData().id);
    // Both services of the scanned multiplex come from it.
    auto *one = dynamic_cast<tessar::ServiceImpl *>(named("Vemo One"));
    ASSERT_NE(one, nullptr);
    EXPECT_GT(impl->getSourceID(), 0);
    EXPECT_EQ(impl->getSourceID(), one->getSourceID());
    EXPECT_FALSE(impl->isNewDataAvailable());
    impl->setDataAvailable(true);
    EXPECT_TRUE(impl->isNewDataAvailable());
}

// A quality set through the engine's service is the one the service reports, in place of the
// core's; -1 reads the core's again.
TEST_F(PlayerTest, AQualitySetOnTheServiceIsTheOneItReports) {
    auto *impl = dynamic_cast<tessar::ServiceImpl *>(named("Vemo One"));
    ASSERT_NE(impl, nullptr);
    const int core = impl->getQuality();
    Service *base = impl;
    base->setQuality(static_cast<unsigned int>(core + 7));
    EXPECT_EQ(base->getQuality(), core + 7);
    impl->setQuality(core + 9);
    EXPECT_EQ(base->getQuality(), core + 9);
    impl->setQuality(-1);
    EXPECT_EQ(base->getQuality(), core);
}

// The provider is taken down and brought up again through the plug-in; the core refuses a
// provider it does not know.
TEST_F(PlayerTest, TheProviderIsMountedAndActivatedThroughThePlugIn) {
    vemo_provider *records = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_providers(&records, &count), 0);
    ASSERT_GT(count, 0u);
    const tessar::BroadcastProvider provider(records[0]);
    mibu_mem_free(records);
    EXPECT_TRUE(plugin->providerDeactivate(provider));
    EXPECT_TRUE(plugin->providerUnmount(provider));
    EXPECT_TRUE(plugin->init_provider());
    EXPECT_TRUE(plugin->providerActivate(provider));
    EXPECT_NE(plugin->getService("Vemo One"), nullptr);

    vemo_provider unknown{};
    unknown.id = 0x7FFF;
    const tessar::BroadcastProvider stranger(unknown);
    EXPECT_FALSE(plugin->providerMount(stranger));
    EXPECT_FALSE(plugin->providerActivate(stranger));
}

// Invalid service data makes the next listing ask the core again; the list stays the same
// services.
TEST_F(PlayerTest, InvalidServiceDataIsRebuiltByTheNextListing) {
    EXPECT_TRUE(plugin->isServiceDataValid());
    EXPECT_FALSE(plugin->isProgramDataValid());
    EXPECT_FALSE(plugin->getContentCreated());
    const std::vector<Service *> before = plugin->getServices();
    plugin->setServiceDataValid(false);
    EXPECT_EQ(plugin->getServices(), before);
    EXPECT_TRUE(plugin->isServiceDataValid());
    plugin->setProgramDataValid(true);
    plugin->setContentCreated(true);
    EXPECT_TRUE(plugin->isProgramDataValid());
    EXPECT_TRUE(plugin->getContentCreated());
}

} // namespace

namespace {

constexpr long kSix = 1772474400; // 2026-03-02 18:00:00 UTC, the fixtures' broadcast time

class ParentalControlTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure())
            return;
        service = dynamic_cast<tessar::ServiceImpl *>(named("Vemo Two"));
        ASSERT_NE(service, nullptr);
        // The service's guide as the core holds it: from 17:50 sports (unrated), at 18:20 a film
        // for 16 and older, at 19:50 a children's programme, at 20:35 a concert for 12 and older.
        // The guide comes in while the multiplex is tuned: a feed is kept open for it.
        tuned = vemo_test::feed_of(service->getData(), VEMO_FEED_VIDEO);
        ASSERT_EQ(vemo_feeds_open(&tuned, 1, 0), 0);
        const std::vector<vemo_esg_object> events = vemo_test::await_guide(service->getData(), 5);
        ASSERT_GE(events.size(), 5u) << "the guide did not come";
        const std::vector<Program *> known = service->getPrograms(true);
        for (const vemo_esg_object &event : events)
            if (!tessar::ServiceImpl::containsProgram(known, event))
                service->addProgram(new tessar::ProgramImpl(event, service, plugin));
        service->update();
        ASSERT_GE(service->getPrograms(true).size(), 4u);
        parental(ParentalControlOption::ageId)->setValue(16);
    }

    void TearDown() override {
        players.clear();
        clock.reset();
        if (tuned.id)
            vemo_feeds_close(&tuned, 1, 0);
        PlayerTest::TearDown();
    }

    // The clock stands at that minute after six (it only moves forward).
    void at(int minutesAfterSix) {
        const long then = kSix + minutesAfterSix * 60;
        if (!clock)
            clock = std::make_unique<vemo_test::ManualClock>(then);
        else
            clock->advance(std::chrono::seconds(then - clock->now_seconds()));
    }
    void parentalControl(bool on) { parental(ParentalControlOption::enabledId)->setValue(on); }
    bool running(Player *player) {
        return fake_player::player(static_cast<BroadcastPlayer *>(player)->handle()).running;
    }

    tessar::ServiceImpl *service = nullptr;
    vemo_esg_object tuned{};
    std::unique_ptr<vemo_test::ManualClock> clock;
};

// During the film, switching parental control on stops the player; the PIN (switching it off)
// lets the listener play again.
TEST_F(ParentalControlTest, ProgrammeBlockedUntilThePinIsGiven) {
    at(25);
    Replaying told;
    BroadcastPlayer *player = make(service, &told);
    told.player = player;
    ASSERT_TRUE(player->start(false));
    ASSERT_TRUE(running(player));

    parentalControl(true);
    EXPECT_EQ(told.blocked, 1);
    EXPECT_TRUE(player->isBlocked());
    EXPECT_FALSE(running(player));
    EXPECT_FALSE(service->isPlaying());
    // Starting again while blocked plays nothing either.
    EXPECT_TRUE(player->start(false));
    EXPECT_EQ(told.blocked, 2);
    EXPECT_FALSE(running(player));

    parentalControl(false);
    EXPECT_EQ(told.unblocked, 1);
    EXPECT_TRUE(told.restarted);
    EXPECT_FALSE(player->isBlocked());
    EXPECT_TRUE(running(player));
    EXPECT_EQ(playing(player->handle()), (std::vector<std::string>{"1:fin", "2:"}));
}

// The film's start and end as the programme notifications report them.
TEST_F(ParentalControlTest, ProgrammeStartBlocksAndItsEndUnblocks) {
    at(10);
    parentalControl(true);
    Replaying told;
    BroadcastPlayer *player = make(service, &told);
    told.player = player;
    ASSERT_TRUE(player->start(false));
    EXPECT_TRUE(running(player));

    at(21);
    Program *film = service->getCurrentProgram();
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->getStartTimeT(), kSix + 20 * 60);
    plugin->sendNotifyProgramStarted(plugin, service, film);
    EXPECT_EQ(told.blocked, 1);
    EXPECT_FALSE(running(player));
    // Another service's programme changes nothing.
    plugin->sendNotifyProgramEnded(plugin, named("Vemo One"), film);
    EXPECT_EQ(told.unblocked, 0);

    at(110);
    plugin->sendNotifyProgramEnded(plugin, service, film);
    EXPECT_EQ(told.unblocked, 1);
    EXPECT_TRUE(running(player));
}

// The service's own age limit holds while its programme carries no rating of its own. The core
// gives services no rating, so the test sets it.
TEST_F(ParentalControlTest, UnratedProgrammeOfAnAdultServiceStaysBlocked) {
    at(10);
    service->getParentalRating()->setValue(18);
    parentalControl(true);
    Told told;
    BroadcastPlayer *player = make(service, &told);
    EXPECT_TRUE(player->start(false));
    EXPECT_EQ(told.blocked, 1);
    EXPECT_FALSE(running(player));
}

} // namespace
