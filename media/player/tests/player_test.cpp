// The player library over a running core, with session modules of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "brelan/vemo_player.h"
#include "player_fixture.h"
#include "vemo/modules/player_session.h"

namespace {

using player_test::PlayerCoreTest;
using vemo_test::eventually;

// A session module that notes its calls, "<table> <entry> <feed id>".
struct FakeModule {
    static std::mutex &mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string> &calls() {
        static std::vector<std::string> c;
        return c;
    }
    static int32_t &start_result() {
        static int32_t r = 0;
        return r;
    }
    static void note(const vemo_player_record *record, const char *entry, const vemo_esg_object *feed = nullptr) {
        std::lock_guard lock(mutex());
        calls().push_back(std::string(record->session_interface->name) + " " + entry +
                          (feed ? " " + std::to_string(feed->id) : ""));
    }
    static std::vector<std::string> taken() {
        std::lock_guard lock(mutex());
        std::vector<std::string> out;
        out.swap(calls());
        return out;
    }

    static int32_t create(void **session, vemo_player_record *record) {
        *session = record;
        note(record, "create");
        return 0;
    }
    static int32_t destroy(void *, vemo_player_record *r) { return note(r, "destroy"), 0; }
    static int32_t feed_add(void *, vemo_player_record *r, const vemo_esg_object *f) { return note(r, "feed_add", f), 0; }
    static int32_t feed_remove(void *, vemo_player_record *r, const vemo_esg_object *f) { return note(r, "feed_remove", f), 0; }
    static int32_t start(void *, vemo_player_record *r) { return note(r, "start"), start_result(); }
    static int32_t stop(void *, vemo_player_record *r) { return note(r, "stop"), 0; }
    static int32_t volume_set(void *, vemo_player_record *r) { return note(r, "volume_set"), 0; }
    static int32_t size_set(void *, vemo_player_record *r) { return note(r, "size_set"), 0; }
    static int32_t pause(void *, vemo_player_record *r) { return note(r, "pause"), 0; }
    static int32_t duration(void *, vemo_player_record *, int32_t *out) { return *out = 42, 0; }

    // A table with every required entry; optional ones only when `full`.
    static vemo_player_session_interface table(const char *name, uintptr_t capabilities, bool full) {
        vemo_player_session_interface t{};
        t.name = name;
        t.capabilities = capabilities;
        t.create = create;
        t.destroy = destroy;
        t.feed_add = feed_add;
        t.feed_remove = feed_remove;
        t.start = start;
        t.stop = stop;
        t.volume_set = volume_set;
        t.size_set = size_set;
        if (full) {
            t.pause = pause;
            t.get_duration = duration;
        }
        return t;
    }
};

class PlayerTest : public PlayerCoreTest {
protected:
    void SetUp() override {
        start_core();
        FakeModule::taken();
        FakeModule::start_result() = 0;
    }
    void TearDown() override {
        vemo_player_deinit();
        PlayerCoreTest::TearDown();
    }
    // Registers the tables, then starts the library.
    void modules(std::initializer_list<vemo_player_session_interface> tables) {
        for (const auto &t : tables) {
            registered.push_back(std::make_unique<vemo_player_session_interface>(t));
            ASSERT_EQ(mibu_manager_register_interface(VEMO_INTERFACE_PLAYER_SESSION, registered.back().get()), 0);
        }
        ASSERT_EQ(vemo_player_init(), 0);
    }
    vemo_player create(uintptr_t user = 0x5E11) {
        vemo_player p = nullptr;
        EXPECT_EQ(vemo_player_create(&p, nullptr, user), 0);
        return p;
    }
    std::vector<std::unique_ptr<vemo_player_session_interface>> registered;
};

TEST_F(PlayerTest, WithoutSessionModulesInitFailsAndNoFeedIsTaken) {
    EXPECT_EQ(vemo_player_init(), 1);
    vemo_player p = create();
    EXPECT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_VIDEO)), 1);
    EXPECT_EQ(vemo_player_destroy(p), 0);
    EXPECT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_DESTROYED).size() == 1; }));
}

TEST_F(PlayerTest, NullArgumentsAreBadArguments) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create();
    int32_t out = 0;
    EXPECT_EQ(vemo_player_create(nullptr, nullptr, 0), 2);
    EXPECT_EQ(vemo_player_feed_add(p, nullptr), 2);
    EXPECT_EQ(vemo_player_feed_add(nullptr, &feed(1, VEMO_FEED_VIDEO)), 2);
    EXPECT_EQ(vemo_player_start(nullptr, 0), 2);
    EXPECT_EQ(vemo_player_stop(nullptr), 2);
    EXPECT_EQ(vemo_player_pause(nullptr, 1), 2);
    EXPECT_EQ(vemo_player_destroy(nullptr), 2);
    EXPECT_EQ(vemo_player_get_position(p, nullptr), 2);
    EXPECT_EQ(vemo_player_render_data_set(p, nullptr), 2);
    EXPECT_EQ(vemo_player_get_duration(nullptr, &out), 2);
    EXPECT_EQ(vemo_player_layer_clear(p), 1);
    destroy(p);
}

struct FeedTypeCase {
    const char *name;
    int32_t type;
    int expected;
};
void PrintTo(const FeedTypeCase &c, std::ostream *os) { *os << c.name; }

class FeedTypeTest : public PlayerTest, public ::testing::WithParamInterface<FeedTypeCase> {};

TEST_P(FeedTypeTest, OnlyLiveAndRecordedFeedTypesAreTaken) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create();
    EXPECT_EQ(vemo_player_feed_add(p, &feed(1, GetParam().type)), GetParam().expected);
    destroy(p);
}

INSTANTIATE_TEST_SUITE_P(Types, FeedTypeTest,
                         ::testing::Values(FeedTypeCase{"Unread", 0, 1}, FeedTypeCase{"Audio", 1, 0},
                                           FeedTypeCase{"Video", 2, 0}, FeedTypeCase{"Subtitles", 3, 0},
                                           FeedTypeCase{"Four", 4, 1}, FeedTypeCase{"Five", 5, 1},
                                           FeedTypeCase{"RecordedVideo", 6, 0}, FeedTypeCase{"RecordedAudio", 7, 0},
                                           FeedTypeCase{"RecordedSubtitles", 8, 0}, FeedTypeCase{"Nine", 9, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayerTest, FirstFeedChoosesTheSessionByCapabilityElseTheFirstModule) {
    modules({FakeModule::table("general", 1, true), FakeModule::table("files", 4, true),
             FakeModule::table("live", 2, true)});
    vemo_player live = create(), file = create();
    ASSERT_EQ(vemo_player_feed_add(live, &feed(1, VEMO_FEED_AUDIO)), 0);
    ASSERT_EQ(vemo_player_feed_add(file, &feed(2, VEMO_FEED_RECORDED_VIDEO)), 0);
    EXPECT_EQ(FakeModule::taken(),
              (std::vector<std::string>{"live create", "live feed_add 1", "files create", "files feed_add 2"}));
    destroy(live);
    destroy(file);
}

TEST_F(PlayerTest, WithoutAMatchingModuleTheFirstPlays) {
    modules({FakeModule::table("general", 1, true), FakeModule::table("files", 4, true)});
    vemo_player p = create();
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_VIDEO)), 0);
    EXPECT_EQ(FakeModule::taken().front(), "general create");
    destroy(p);
}

TEST_F(PlayerTest, AnEleventhFeedIsRefused) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create();
    for (int32_t i = 1; i <= VEMO_PLAYER_FEEDS_MAX; ++i)
        ASSERT_EQ(vemo_player_feed_add(p, &feed(i, VEMO_FEED_AUDIO)), 0);
    EXPECT_EQ(vemo_player_feed_add(p, &feed(11, VEMO_FEED_AUDIO)), 1);
    ASSERT_EQ(vemo_player_start(p, 0), 0);
    ASSERT_TRUE(eventually([&] { return si->opened().size() == VEMO_PLAYER_FEEDS_MAX; }));
    vemo_player_stop(p);
    destroy(p);
}

TEST_F(PlayerTest, StartOpensTheFeedsAndStopClosesThem) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create();
    EXPECT_EQ(vemo_player_stop(p), 0);  // never started
    EXPECT_EQ(vemo_player_start(p, 1), 1);
    EXPECT_EQ(p->record->state, VEMO_PLAYER_RECORD_START_REQUESTED);
    EXPECT_EQ(p->record->paused, 1);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(7, VEMO_FEED_VIDEO)), 0);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(8, VEMO_FEED_AUDIO)), 0);
    ASSERT_EQ(vemo_player_start(p, 0), 0);
    EXPECT_EQ(p->state, VEMO_PLAYER_HANDLE_RUNNING);
    EXPECT_TRUE(eventually([&] { return si->opened() == std::vector<int32_t>{7, 8}; }));
    // A feed added while running opens at once.
    ASSERT_EQ(vemo_player_feed_add(p, &feed(9, VEMO_FEED_SUBTITLES)), 0);
    EXPECT_TRUE(eventually([&] { return si->opened() == std::vector<int32_t>{7, 8, 9}; }));
    ASSERT_EQ(vemo_player_stop(p), 0);
    EXPECT_EQ(vemo_player_stop(p), 0);
    EXPECT_TRUE(eventually([&] { return si->closed() == std::vector<int32_t>{7, 8, 9}; }));
    EXPECT_EQ(p->record->feed_count, 0);
    EXPECT_EQ(p->record->state, VEMO_PLAYER_RECORD_START_REQUESTED);
    destroy(p);
}

TEST_F(PlayerTest, MissingMediaIsReportedAsFive) {
    modules({FakeModule::table("a", 6, true)});
    FakeModule::start_result() = VEMO_PLAYER_SESSION_FILE_MISSING;
    vemo_player p = create();
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_RECORDED_VIDEO)), 0);
    EXPECT_EQ(vemo_player_start(p, 0), 5);
    EXPECT_EQ(p->state, VEMO_PLAYER_HANDLE_CREATED);
    destroy(p);
}

TEST_F(PlayerTest, PauseOfLiveVideoTakesTheFeedOutOfTheSessionAndPutsItBack) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create();
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_AUDIO)), 0);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(2, VEMO_FEED_VIDEO)), 0);
    ASSERT_EQ(vemo_player_start(p, 0), 0);
    FakeModule::taken();
    EXPECT_EQ(vemo_player_pause(p, 0), 0);  // unchanged
    EXPECT_TRUE(FakeModule::taken().empty());
    EXPECT_EQ(vemo_player_pause(p, 1), 0);
    EXPECT_EQ(vemo_player_pause(p, 0), 0);
    EXPECT_EQ(FakeModule::taken(), (std::vector<std::string>{"a feed_remove 2", "a feed_add 2"}));
    vemo_player_stop(p);
    destroy(p);
}

TEST_F(PlayerTest, PauseOfARecordingAsksTheSessionAndAudioAloneChangesNothing) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player file = create(), radio = create();
    ASSERT_EQ(vemo_player_feed_add(file, &feed(1, VEMO_FEED_RECORDED_AUDIO)), 0);
    ASSERT_EQ(vemo_player_feed_add(radio, &feed(2, VEMO_FEED_AUDIO)), 0);
    FakeModule::taken();
    EXPECT_EQ(vemo_player_pause(file, 1), 0);
    EXPECT_EQ(vemo_player_pause(radio, 1), 0);
    EXPECT_EQ(FakeModule::taken(), std::vector<std::string>{"a pause"});
    destroy(file);
    destroy(radio);
}

TEST_F(PlayerTest, OperationsWithoutSessionOrEntry) {
    modules({FakeModule::table("bare", 6, false)});
    vemo_player p = create();
    int32_t out = -7;
    EXPECT_EQ(vemo_player_seek(p, 5), 0);
    EXPECT_EQ(vemo_player_get_duration(p, &out), 0);
    EXPECT_EQ(vemo_player_get_position(p, &out), 0);
    EXPECT_EQ(out, -7);
    EXPECT_EQ(vemo_player_volume_set(p, 0x1FF), 0);
    EXPECT_EQ(p->record->volume, 0xFF);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_RECORDED_VIDEO)), 0);
    EXPECT_EQ(vemo_player_seek(p, 5), 11);
    EXPECT_EQ(vemo_player_pause(p, 1), 11);
    EXPECT_EQ(vemo_player_get_duration(p, &out), 11);
    EXPECT_EQ(vemo_player_size_set(p, 320, 240), 0);
    EXPECT_EQ(FakeModule::taken().back(), "bare size_set");
    destroy(p);
}

TEST_F(PlayerTest, DestroyWithNothingOpenSendsThirtyNineAtOnce) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create(0xAB);
    ASSERT_EQ(vemo_player_destroy(p), 0);
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_DESTROYED).size() == 1; }));
    const auto e = events.of(VEMO_EVENT_PLAYER_DESTROYED).front();
    EXPECT_EQ(e.player.user, 0xABu);
    EXPECT_EQ(e.player.player, static_cast<void *>(p));
}

TEST_F(PlayerTest, DestroyAfterStopWaitsForTheCoreToCloseTheFeeds) {
    vemo_test::ManualClock clock; // tells when the player waits
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create(0xCD);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_VIDEO)), 0);
    ASSERT_EQ(vemo_player_start(p, 0), 0);
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_FEEDS_OPENED).size() == 1; }));
    si->hold();
    ASSERT_EQ(vemo_player_stop(p), 0);
    ASSERT_EQ(vemo_player_destroy(p), 0);
    ASSERT_TRUE(eventually([&] { return si->closed().size() == 1; }));
    ASSERT_TRUE(clock.settle());
    EXPECT_TRUE(events.of(VEMO_EVENT_PLAYER_DESTROYED).empty());
    si->release();
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_DESTROYED).size() == 1; }));
    EXPECT_EQ(events.of(VEMO_EVENT_PLAYER_DESTROYED).front().player.user, 0xCDu);
}

TEST_F(PlayerTest, DestroyWhoseCloseTheCoreRefusesFreesAtOnce) {
    modules({FakeModule::table("a", 6, true)});
    vemo_player p = create();
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_VIDEO)), 0);
    si->stop();  // nobody takes feed requests now
    ASSERT_EQ(vemo_player_start(p, 0), 0);
    ASSERT_EQ(vemo_player_destroy(p), 0);
    EXPECT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_DESTROYED).size() == 1; }));
}

TEST_F(PlayerTest, FailedOpensReportAnErrorToTheirOwnPlayerAndForeignAnswersAreIgnored) {
    modules({FakeModule::table("a", 6, true)});
    si->fail_opens(true);
    vemo_player one = create(1), two = create(2);
    ASSERT_EQ(vemo_player_feed_add(one, &feed(1, VEMO_FEED_VIDEO)), 0);
    ASSERT_EQ(vemo_player_feed_add(two, &feed(2, VEMO_FEED_VIDEO)), 0);
    ASSERT_EQ(vemo_player_start(two, 0), 0);
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_ERROR).size() == 1; }));
    EXPECT_EQ(events.of(VEMO_EVENT_PLAYER_ERROR).front().player.user, 2u);
    EXPECT_EQ(events.of(VEMO_EVENT_PLAYER_ERROR).front().player.player, static_cast<void *>(two));
    // Another client's request: its answer carries a context that is no player.
    const vemo_esg_object other = feed(3, VEMO_FEED_AUDIO);
    ASSERT_EQ(vemo_feeds_open(&other, 1, 0x1234), 0);
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_FEEDS_OPENED).size() == 2; }));
    EXPECT_EQ(events.of(VEMO_EVENT_PLAYER_ERROR).size(), 1u);
    vemo_player_stop(two);
    destroy(one);
    destroy(two);
    EXPECT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_DESTROYED).size() == 2; }));
}

TEST_F(PlayerTest, RenderDataReachesTheRecord) {
    modules({FakeModule::table("a", 6, true)});
    const vemo_render_data render{VEMO_RENDER_NATIVE_WINDOW, 77, 0, 0};
    vemo_player p = nullptr;
    ASSERT_EQ(vemo_player_create(&p, &render, 0), 0);
    EXPECT_EQ(p->record->render.target, 77u);
    EXPECT_EQ(p->record->width, 720);
    EXPECT_EQ(p->record->height, 576);
    EXPECT_EQ(p->record->volume, 50);
    const vemo_render_data moved{VEMO_RENDER_NATIVE_WINDOW, 78, 0, 0};
    EXPECT_EQ(vemo_player_render_data_set(p, &moved), 0);
    EXPECT_EQ(p->record->render.target, 78u);
    destroy(p);
}

// The core finds the library in its library folder and starts the player task, again after a
// restart.
class PlayerTaskTest : public PlayerCoreTest {};

TEST_F(PlayerTaskTest, CoreStartsThePlayerTask) {
    for (int run = 0; run < 2; ++run) {
        start_core({{"libbrelan.so", BRELAN_LIBRARY}});
        mibu_msg_header_t *msg = mibu_msg_alloc(1, 0);
        EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_PLAYER, msg), 0) << "run " << run;
        si.reset();
        vemo_deinit(handle);
        handle = nullptr;
        std::filesystem::remove_all(dir.path() / "lib");
        std::filesystem::remove_all(dir.path() / "data");
    }
}

} // namespace
