// Broadcast players end to end: the engine loads the plug-in from a library folder with the
// middleware modules, the player library and the decoder-session module; a simulated stick
// plays the fixture multiplexes at stream pace, and test surfaces count the pictures.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "garvo/umc_session.h"
#include "garvo_fixture.h"
#include "vemo_test/library_folder.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/ContentEngine.h"
#include "morvane/Option.h"
#include "morvane/ParentalControlOption.h"
#include "morvane/Player.h"
#include "morvane/Program.h"
#include "morvane/Service.h"
#include "player_listeners.h"
#include "smsctrl/smsctrl.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using garvo_test::CountingSurface;
using vemo_test::eventually;

using player_test::Replaying;
using player_test::Told;

class PlayerEngineTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        umc_audio_set_output("null");
        lib = dir.path() / "lib";
        stickFolder = dir.path() / "stick";
        fs::create_directories(stickFolder);
        fs::create_directories(dir.path() / "data");
        vemo_test::layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                                         {KIRU_MODULE, "libkiru.so"},
                                         {DUNMERE_MODULE, "libdunmere.so"},
                                         {BRELAN_LIBRARY, "libbrelan.so"},
                                         {QUORRY_MODULE, "libquorry.so"}});
        vemo_test::writeLocation(lib, "quickland.txt", "Quickland", {474000000});
    }

    void TearDown() override {
        // The engine's close waits for its tasks on the core clock: it must not stand still then.
        clock.reset();
        if (engine) {
            engine->close();
            ContentEngine::freeInstance();
        }
        SmsLiteSim_SetFolder(nullptr);
    }

    // The stick plays `file` of the fixtures as the 474 MHz multiplex; the services are scanned.
    void start(const std::string &file) {
        fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / file, stickFolder / "474000000.ts");
        SmsLiteSim_SetFolder(stickFolder.c_str());
        SmsLiteSim_SetPaced(1);
        engine = ContentEngine::getInstance(lib.c_str(), (dir.path() / "data").c_str());
        const std::vector<Plugin *> broadcast = engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST);
        ASSERT_EQ(broadcast.size(), 1u);
        plugin = static_cast<BroadcastPlugin *>(broadcast.front());
        ASSERT_TRUE(plugin->init((dir.path() / "data").c_str(), lib.c_str()));
        ASSERT_TRUE(waitFor([&] { return plugin->getState() == Plugin::PLUGIN_STATE_NO_SERVICES; }));
        ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
        ASSERT_TRUE(waitFor([&] { return plugin->getState() == Plugin::PLUGIN_STATE_READY; }, 60s));
    }

    // Waits for `condition`; a test clock creeps on meanwhile, so that the core's time-outs run.
    bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit = 20s) {
        return clock ? clock->creep(condition, limit) : eventually(condition, limit);
    }

    Option *option(const std::string &id) { return plugin->getOptions()->front()->getOption(id); }

    Service *named(const std::string &name) {
        for (Service *s : plugin->getServices())
            if (s->getName() == name)
                return s;
        return nullptr;
    }

    std::unique_ptr<Player> play(Service *service, CountingSurface &surface, Told &told) {
        std::unique_ptr<Player> player(
            Player::createPlayer(service, reinterpret_cast<void *>(surface.handle()), &told));
        EXPECT_NE(player, nullptr);
        if (player) {
            player->setSize(320, 240);
            EXPECT_TRUE(player->start(false));
        }
        return player;
    }

    // More pictures arrive on the surface.
    bool moving(CountingSurface &surface, int more = 25) {
        const int from = surface.frames();
        return waitFor([&] { return surface.frames() >= from + more; });
    }

    std::optional<vemo_test::ManualClock> clock;
    fs::path lib, stickFolder;
    ContentEngine *engine = nullptr;
    BroadcastPlugin *plugin = nullptr;
};

TEST_F(PlayerEngineTest, ChannelPlaysIntoTheSurfaceAndSwitchesWithOneVolumeForAllPlayers) {
    ASSERT_NO_FATAL_FAILURE(start("474000000.ts"));
    Service *one = named("Vemo One");
    Service *two = named("Vemo Two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    CountingSurface surface;
    Told told;
    std::unique_ptr<Player> player = play(one, surface, told);
    ASSERT_TRUE(eventually([&] { return told.started == 1; }));
    ASSERT_TRUE(moving(surface));
    EXPECT_TRUE(one->isPlaying());

    // The other channel in the same surface.
    ASSERT_TRUE(player->stop());
    EXPECT_FALSE(one->isPlaying());
    player->setContent(two);
    ASSERT_TRUE(player->start(false));
    ASSERT_TRUE(eventually([&] { return told.started == 2; }));
    EXPECT_TRUE(moving(surface));
    int width = 0, height = 0;
    bool varied = false;
    surface.last(width, height, varied);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_TRUE(varied);

    // A second player beside it: one volume and one mute for both.
    player->setVolume(30);
    CountingSurface otherSurface;
    Told otherTold;
    std::unique_ptr<Player> other = play(one, otherSurface, otherTold);
    EXPECT_EQ(other->getVolume(), 30);
    other->setMute(true);
    EXPECT_TRUE(player->isMuted());
    EXPECT_TRUE(moving(otherSurface));
    EXPECT_TRUE(moving(surface));
    player->setMute(false);
    EXPECT_FALSE(other->isMuted());
    EXPECT_EQ(engine->getProperty("system.player_volume"), "30");
    EXPECT_EQ(told.errors + otherTold.errors, 0);

    other.reset();
    player.reset();
    EXPECT_FALSE(two->isPlaying());
}

// Halfway through the stream the multiplex changes: "Vemo One" gains a Swedish audio track (the
// core reports its feeds changed, and its player chooses them again) and the radio service
// leaves. The picture of "Vemo One" goes on through every change; the player of the vanished
// service harms nothing and goes away cleanly.
TEST_F(PlayerEngineTest, PictureGoesOnThroughFeedChangesAndAVanishedServiceHarmsNothingElse) {
    ASSERT_NO_FATAL_FAILURE(start("version-change.ts"));
    option("settings.option.id.audio.language")->setValue(std::string("swe"));
    Service *one = named("Vemo One");
    Service *radio = named("Vemo Radio");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(radio, nullptr);
    CountingSurface surface, radioSurface;
    Told told, radioTold;
    std::unique_ptr<Player> radioPlayer = play(radio, radioSurface, radioTold);
    std::unique_ptr<Player> player = play(one, surface, told);
    ASSERT_TRUE(eventually([&] { return told.started == 1; }));
    ASSERT_TRUE(moving(surface));
    // The stream loops, so the change comes round every few seconds.
    ASSERT_TRUE(eventually([&] { return player->getAudioLanguages().size() == 2; }, 20s));
    EXPECT_EQ(player->getAudioLanguages(), (std::vector<std::string>{"fin", "swe"}));
    // Pictures go on through the next changes (the stream changes every three seconds).
    EXPECT_TRUE(moving(surface, 4 * 25));
    EXPECT_EQ(told.errors, 0);

    EXPECT_TRUE(radioPlayer->stop());
    radioPlayer.reset();
    EXPECT_TRUE(moving(surface));
    EXPECT_TRUE(one->isPlaying());
}

// 2026-03-02 18:21 UTC: on "Vemo Two" a film for 16 and older has just begun (until 19:50);
// after it comes a children's programme without a rating.
constexpr int64_t kDuringTheFilm = 1772474400 + 21 * 60;

// While the film plays, parental control is switched on with the age limit 16: the picture
// stops and the listener hears of the block; the PIN (switching it off) unblocks, and the
// listener plays again.
TEST_F(PlayerEngineTest, BlockedProgrammeShowsNothingUntilThePinIsGiven) {
    clock.emplace(kDuringTheFilm);
    ASSERT_NO_FATAL_FAILURE(start("474000000.ts"));
    Service *two = named("Vemo Two");
    ASSERT_NE(two, nullptr);
    CountingSurface surface;
    Replaying told;
    std::unique_ptr<Player> player = play(two, surface, told);
    told.player = player.get();
    ASSERT_TRUE(moving(surface));
    // The guide comes in while the multiplex is tuned.
    ASSERT_TRUE(waitFor(
        [&] {
            Program *now = two->getCurrentProgram();
            return now && now->getParentalRating()->getValue() == 16;
        },
        30s));

    OptionGroup *parental = nullptr;
    for (OptionGroup *group : *engine->getOptions())
        if (Option *found = group->getOption(ParentalControlOption::groupId))
            parental = static_cast<OptionGroup *>(found);
    ASSERT_NE(parental, nullptr);
    parental->getOption(ParentalControlOption::ageId)->setValue(16);
    parental->getOption(ParentalControlOption::enabledId)->setValue(true);
    EXPECT_EQ(told.blocked, 1);
    EXPECT_FALSE(two->isPlaying());
    const int stoppedAt = surface.frames();
    // Asked to play again, it stays dark.
    EXPECT_TRUE(player->start(false));
    EXPECT_EQ(told.blocked, 2);
    EXPECT_FALSE(waitFor([&] { return surface.frames() > stoppedAt; }, 2s));

    parental->getOption(ParentalControlOption::enabledId)->setValue(false);
    EXPECT_EQ(told.unblocked, 1);
    EXPECT_TRUE(told.restarted);
    EXPECT_TRUE(moving(surface));
    EXPECT_TRUE(two->isPlaying());
    EXPECT_EQ(told.errors, 0);
    player.reset();
}

} // namespace
