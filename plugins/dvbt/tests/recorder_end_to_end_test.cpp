// The broadcast recorder end to end: the engine loads the plug-in beside the middleware modules,
// the simulated stick plays the fixture multiplexes, the recorder library records them, and the
// test clock stands at the multiplexes' broadcast time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "garvo/umc_session.h"
#include "garvo_fixture.h"
#include "vemo_test/library_folder.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Player.h"
#include "morvane/Playlist.h"
#include "morvane/Program.h"
#include "morvane/Recorder.h"
#include "morvane/Reminder.h"
#include "morvane/Service.h"
#include "player_listeners.h"
#include "playlist_names.h"
#include "smsctrl/smsctrl.h"
#include "sorvel/recorder_messages.h"
#include "vemo_test/time_zone.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/command.h"
#include "vemo_test/lines.h"
#include "vemo_test/temp_dir.h"

namespace recorder_test {
namespace {

using tessar_test::holding;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vemo_test::eventually;

// 2026-03-02 18:05:00 UTC, a Monday, five minutes into the fixtures' broadcast.
constexpr int64_t kBroadcast = 1772474700;

class StateHeard : public PluginListener {
public:
    void pluginStateChanged(Plugin *, Plugin::PluginState, Plugin::PluginState now) override { state = now; }
    std::atomic<int> state{-1};
};

class Reports : public RecorderListener, public vemo_test::Lines {
public:
    void notifyScheduledRecordingUpdated(Scheduling *) override {}
    void notifyRecordingActive(Scheduling *s) override { add("active " + s->getName()); }
    void notifyRecordingActivating(Scheduling *s, unsigned int, std::vector<Scheduling *>) override {
        add("activating " + s->getName());
    }
    void notifyRecordingDeactive(Scheduling *s) override { add("deactive " + s->getName()); }
    void notifyDeviceFull(Scheduling *s) override { add("full " + s->getName()); }
    void notifyPlaylistUpdated(Playlist *, std::vector<Clip *>) override {}
};

std::uintmax_t sizeOf(const fs::path &path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

class RecorderEndToEnd : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        umc_audio_set_output("null");
        lib = dir.path() / "lib";
        data = dir.path() / "data";
        fs::create_directories(data);
        vemo_test::layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                                         {KIRU_MODULE, "libkiru.so"},
                                         {DUNMERE_MODULE, "libdunmere.so"},
                                         {BRELAN_LIBRARY, "libbrelan.so"},
                                         {QUORRY_MODULE, "libquorry.so"}});
        vemo_test::writeLocation(lib, "twoland.txt", "Twoland", {474000000, 482000000});
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(0);

        engine = ContentEngine::getInstance(lib.c_str(), data.c_str());
        plugin = static_cast<BroadcastPlugin *>(engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST).front());
        plugin->addListener(&states);
        Reminder::getInstance();
        ASSERT_TRUE(plugin->init(data.c_str(), lib.c_str()));
        ASSERT_TRUE(eventually([&] { return states.state == Plugin::PLUGIN_STATE_NO_SERVICES; }));
        ASSERT_TRUE(plugin->requestDiscover("Twoland", true));
        ASSERT_TRUE(eventually([&] { return states.state == Plugin::PLUGIN_STATE_READY; }, 30s));

        recorder = plugin->getRecorder();
        ASSERT_NE(recorder, nullptr);
        recorder->addRecorderListener(&reports);
        ASSERT_TRUE(recorder->init());
        clock.emplace(kBroadcast);
        // The day playlists were laid out at activation, by the real clock.
        recorder->refresh();
        ASSERT_TRUE(recorder->setRecordingDirectory((dir.path() / "recordings").string()));
    }

    void TearDown() override {
        // The modules' own waits at close end on the running clock.
        clock.reset();
        if (engine) {
            engine->close();
            ContentEngine::freeInstance();
        }
        SmsLiteSim_SetFolder(nullptr);
    }

    Service *named(const std::string &name) {
        for (Service *s : plugin->getServices())
            if (s->getName() == name)
                return s;
        return nullptr;
    }

    int64_t now() const { return mibu_time_get_system_time(); }

    // Waits while the clock creeps on in steps of 100 ms: the modules' short waits run on it.
    bool creeping(const std::function<bool()> &condition, std::chrono::milliseconds limit = 60s) {
        return clock->creep(condition, limit, 100ms);
    }

    // The one recording file under the recordings folder.
    fs::path recordedFile() {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir.path() / "recordings", ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().extension() == ".ts")
                return it->path();
        return {};
    }

    // A programme of the service as the guide gives it; the fixture keeps it.
    Program *programme(Service *service, const std::string &title, int64_t start, int64_t end) {
        programmes.push_back(std::make_unique<Program>(static_cast<unsigned int>(programmes.size() + 1), plugin));
        Program *p = programmes.back().get();
        p->setTitle(title);
        p->setService(service);
        p->setStartTimeT(static_cast<long>(start));
        p->setEndTimeT(static_cast<long>(end));
        return p;
    }

    vemo_test::TimeZone zone{"UTC"};
    fs::path lib, data;
    ContentEngine *engine = nullptr;
    BroadcastPlugin *plugin = nullptr;
    Recorder *recorder = nullptr;
    StateHeard states;
    Reports reports;
    std::optional<vemo_test::ManualClock> clock;
    std::vector<std::unique_ptr<Program>> programmes;
};

// "Urheiluruutu" on Vemo One, 18:20 to 18:50, as the guide gives it.
TEST_F(RecorderEndToEnd, AScheduledProgrammeIsRecordedAndListedByDayWeekAndMonth) {
    Service *one = named("Vemo One");
    ASSERT_NE(one, nullptr);
    Scheduling *scheduling =
        recorder->record(programme(one, "Urheiluruutu", kBroadcast + 15 * 60, kBroadcast + 45 * 60));
    ASSERT_NE(scheduling, nullptr) << recorder->getLastError();
    EXPECT_EQ(scheduling->getName(), "Urheiluruutu");
    EXPECT_EQ(scheduling->getStartTimeT(), kBroadcast + 15 * 60);
    EXPECT_EQ(scheduling->getTargetServiceName(), "Vemo One");
    EXPECT_EQ(holding(recorder->getSchedulings(), scheduling),
              (std::vector<std::string>{"schedulings.playlist.all", "schedulings.playlist.monday"}));

    clock->advance(std::chrono::seconds(15 * 60 - 30));
    ASSERT_TRUE(eventually([&] { return reports.has("activating Urheiluruutu"); }));
    clock->advance(30s);
    ASSERT_TRUE(creeping([&] { return reports.has("active Urheiluruutu"); }));
    ASSERT_EQ(recorder->getRecorded().size(), 1u);
    Recording *recording = recorder->getRecorded().front();
    EXPECT_TRUE(recording->isActive());
    const fs::path file = recordedFile();
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(creeping([&] { return sizeOf(file) > 1'000'000; }));
    clock->advance(30min);
    ASSERT_TRUE(creeping([&] { return reports.has("deactive Urheiluruutu"); }));
    EXPECT_FALSE(recording->isActive());
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_EQ(recording->getName(), "Urheiluruutu");

    const std::string streams = vemo_test::command_output(
        std::string(VEMO_FFPROBE) + " -v error -show_entries stream=codec_type,codec_name -of csv=p=0 '" +
        file.string() + "'");
    EXPECT_NE(streams.find("mpeg2video,video"), std::string::npos) << streams;
    fs::path xml = file;
    xml.replace_extension(".xml");
    EXPECT_TRUE(fs::exists(xml));

    // It plays back through the engine from its file.
    garvo_test::CountingSurface surface;
    player_test::Told told;
    std::unique_ptr<Player> player(Player::createPlayer(recording, reinterpret_cast<void *>(surface.handle()), &told));
    ASSERT_NE(player, nullptr);
    player->setSize(320, 240);
    ASSERT_TRUE(player->start(false));
    EXPECT_TRUE(creeping([&] { return surface.frames() >= 25; })) << surface.frames();
    EXPECT_EQ(told.errors, 0);
    player.reset();

    // This week's playlist holds it; seen from April it is March's.
    EXPECT_EQ(holding(recorder->getRecordings(), recording),
              std::vector<std::string>{"recordings.playlist.weeks.this"});
    clock->advance(std::chrono::hours(24 * 44));
    recorder->refresh();
    EXPECT_EQ(holding(recorder->getRecordings(), recording),
              std::vector<std::string>{"recordings.playlist.month.march"});
}

TEST_F(RecorderEndToEnd, OverlappingRecordingsOnTwoMultiplexesConflictAndTheFirstIsKept) {
    Service *one = named("Vemo One");
    Service *hd = named("Vemo HD");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(hd, nullptr);
    const int64_t start = now() + 600;
    Scheduling *kept = recorder->record(programme(one, "Uutiset", start, start + 600));
    ASSERT_NE(kept, nullptr) << recorder->getLastError();
    EXPECT_EQ(recorder->record(programme(hd, "Elokuva", start + 60, start + 660)), nullptr);
    EXPECT_EQ(recorder->getLastError(), "recorder.error.conflictingtimer");
    EXPECT_EQ(recorder->getLastError(), "");
    EXPECT_EQ(recorder->getScheduled(), std::vector<Scheduling *>{kept});
    // The same multiplex has room.
    Service *two = named("Vemo Two");
    EXPECT_NE(recorder->record(programme(two, "Konsertti", start + 60, start + 660)), nullptr)
        << recorder->getLastError();
    clock->advance(600s);
    ASSERT_TRUE(creeping([&] { return reports.has("active Uutiset"); })) << ::testing::PrintToString(reports.lines());
}

TEST_F(RecorderEndToEnd, TimeshiftRecordsUntilEnded) {
    Service *one = named("Vemo One");
    Recording *shift = recorder->timeshift(one, 0);
    ASSERT_NE(shift, nullptr) << recorder->getLastError();
    fs::path file;
    ASSERT_TRUE(creeping([&] {
        file = recordedFile();
        return sizeOf(file) > 500'000;
    }));
    EXPECT_TRUE(recorder->getRecorded().empty());

    // Live television through the time-shift recording: paused, it shows nothing new, and it
    // goes on where it stopped.
    garvo_test::CountingSurface surface;
    player_test::Told told;
    std::unique_ptr<Player> player(Player::createPlayer(shift, reinterpret_cast<void *>(surface.handle()), &told));
    ASSERT_NE(player, nullptr);
    player->setSize(320, 240);
    ASSERT_TRUE(player->start(false));
    ASSERT_TRUE(creeping([&] { return surface.frames() >= 25; })) << surface.frames();
    ASSERT_TRUE(player->pause(true));
    const int paused = surface.frames();
    EXPECT_FALSE(creeping([&] { return surface.frames() > paused + 2; }, 1s));
    const int held = surface.frames();
    ASSERT_TRUE(player->pause(false));
    EXPECT_TRUE(creeping([&] { return surface.frames() >= held + 25; })) << surface.frames();
    player.reset();

    EXPECT_TRUE(recorder->endTimeshift(shift));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(RecorderEndToEnd, AFullDiskEndsOnlyItsRecording) {
    Service *one = named("Vemo One");
    Scheduling *later = recorder->record(programme(named("Vemo Two"), "Later", now() + 3600, now() + 7200));
    ASSERT_NE(later, nullptr);
    Scheduling *now_ = recorder->record(programme(one, "Running", now() + 30, now() + 600));
    ASSERT_NE(now_, nullptr) << recorder->getLastError();
    clock->advance(30s);
    ASSERT_TRUE(creeping([&] { return reports.has("active Running"); }));
    // The file sink reports the disk full.
    mibu_msg_header_t *msg = mibu_msg_alloc(SORVEL_MSG_SINK_ERROR, sizeof(sorvel_sink_msg));
    const sorvel_sink_msg report{3, now_->getContentId()};
    std::memcpy(mibu_msg_payload(msg), &report, sizeof report);
    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_RECORDER, msg), 0);
    ASSERT_TRUE(eventually([&] { return reports.has("full Running"); }));
    EXPECT_TRUE(reports.has("deactive Running"));
    EXPECT_EQ(recorder->getScheduled(), std::vector<Scheduling *>{later});
    ASSERT_EQ(recorder->getRecorded().size(), 1u);
    EXPECT_FALSE(recorder->getRecorded().front()->isActive());
}

} // namespace
} // namespace recorder_test
