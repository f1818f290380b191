// The broadcast plug-in end to end: the engine loads it from a library folder that holds the
// middleware modules, and the core drives a simulated stick that plays the fixture multiplexes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/sql.h"
#include "engine_test/fakes.h"
#include "vemo_test/library_folder.h"
#include "morvane/BatteryLevel.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/ContentEngine.h"
#include "morvane/Device.h"
#include "morvane/LogoDatabase.h"
#include "morvane/Option.h"
#include "morvane/Reminder.h"
#include "morvane/Service.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vemo_test::eventually;

constexpr int kNoServices = Plugin::PLUGIN_STATE_NO_SERVICES;
constexpr int kReady = Plugin::PLUGIN_STATE_READY;
constexpr int kScanning = Plugin::PLUGIN_STATE_DISCOVERING;
constexpr int kGone = Plugin::PLUGIN_STATE_CLOSED;
constexpr int kFailed = Plugin::PLUGIN_STATE_FAILED;

// What the plug-in told its listener.
class Heard : public PluginListener {
public:
    struct Discover {
        bool done, success;
        unsigned int progress, found;
        std::vector<std::string> names;
    };

    void pluginStateChanged(Plugin *, Plugin::PluginState, Plugin::PluginState now) override {
        std::lock_guard guard(mutex_);
        states_.push_back(now);
    }
    void notifyDiscover(Plugin *, bool done, bool success, unsigned int progress, unsigned int, unsigned int found,
                        std::vector<std::string> names) override {
        std::lock_guard guard(mutex_);
        discovers_.push_back({done, success, progress, found, std::move(names)});
    }
    void notifyStatistics(Plugin *, unsigned int frequency, unsigned int, bool locked, unsigned char quality,
                          unsigned char battery) override {
        std::lock_guard guard(mutex_);
        statistics_.push_back({frequency, locked, quality, battery});
    }
    void notifyPlayer(Plugin *, bool started, bool error) override {
        std::lock_guard guard(mutex_);
        players_.push_back({started, error});
    }
    void notifyServiceUpdate(Plugin *, std::vector<Service *> *services) override {
        std::lock_guard guard(mutex_);
        serviceUpdates_.push_back(services->size());
    }

    struct Statistics {
        unsigned int frequency;
        bool locked;
        unsigned int quality, battery;
        bool operator==(const Statistics &) const = default;
    };
    std::vector<Statistics> statisticsAt(unsigned int frequency) {
        std::lock_guard guard(mutex_);
        std::vector<Statistics> out;
        for (const Statistics &s : statistics_)
            if (s.frequency == frequency)
                out.push_back(s);
        return out;
    }
    std::vector<std::pair<bool, bool>> players() {
        std::lock_guard guard(mutex_);
        return players_;
    }
    std::vector<size_t> serviceUpdates() {
        std::lock_guard guard(mutex_);
        return serviceUpdates_;
    }
    std::vector<int> states() {
        std::lock_guard guard(mutex_);
        return states_;
    }
    int state() {
        std::lock_guard guard(mutex_);
        return states_.empty() ? -1 : states_.back();
    }
    std::vector<Discover> discovers() {
        std::lock_guard guard(mutex_);
        return discovers_;
    }

private:
    std::mutex mutex_;
    std::vector<int> states_;
    std::vector<Discover> discovers_;
    std::vector<Statistics> statistics_;
    std::vector<std::pair<bool, bool>> players_;
    std::vector<size_t> serviceUpdates_;
};

bool dispatch(vemo_event_data event) { return mibu_manager_dispatch_client_event(&event, sizeof event) == 0; }

// Threads of the process, to see that closing ends those the plug-in had started.
size_t threadCount() {
    size_t count = 0;
    for (const auto &entry : fs::directory_iterator("/proc/self/task"))
        count += entry.is_directory();
    return count;
}

std::string property(int32_t id) {
    char *text = nullptr;
    std::string out = mibu_manager_get_property(id, &text) == 0 && text ? text : "<unset>";
    mibu_mem_free(text);
    return out;
}

struct Listed {
    std::string name;
    int number;
    int type;
    bool operator==(const Listed &) const = default;
};

void PrintTo(const Listed &l, std::ostream *out) { *out << l.name << "/" << l.number << "/" << l.type; }

class PluginTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        lib = dir.path() / "lib";
        data = dir.path() / "data";
        fs::create_directories(data);
        vemo_test::layOutLibrary(
            lib, {{TESSAR_MODULE, "libtessar.so"}, {KIRU_MODULE, "libkiru.so"}, {DUNMERE_MODULE, "libdunmere.so"}});
        location("testland.txt", "Testland", {474000000, 482000000, 490000000});
        location("quickland.txt", "Quickland", {474000000});
        // The multiplex without SDT holds its frequency until the section time-out.
        location("slowland.txt", "Slowland", {490000000});
        stick(VEMO_TS_FIXTURE_DIR);
    }

    void TearDown() override {
        stop();
        SmsLiteSim_SetFolder(nullptr);
    }

    void location(const std::string &file, const std::string &country, std::initializer_list<int> frequencies) {
        vemo_test::writeLocation(lib, file, country, frequencies);
    }

    void stick(const fs::path &folder) {
        SmsLiteSim_SetFolder(folder.c_str());
        SmsLiteSim_SetPaced(0);
    }

    // The engine as the program starts it, then the plug-in initialised as its handler does.
    void start() {
        engine = ContentEngine::getInstance(lib.c_str(), data.c_str());
        const std::vector<Plugin *> broadcast = engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST);
        ASSERT_EQ(broadcast.size(), 1u);
        plugin = static_cast<BroadcastPlugin *>(broadcast.front());
        ASSERT_EQ(plugin->getId(), "BC_PLUGIN");
        plugin->addListener(heard.get());
        // The engine's reminder service runs for the rest of the process once a plug-in used it.
        Reminder::getInstance();
        threadsBefore = threadCount();
        initialised = plugin->init(data.c_str(), lib.c_str());
    }

    void stop() {
        if (!engine)
            return;
        engine->close();
        ContentEngine::freeInstance();
        engine = nullptr;
        plugin = nullptr;
    }

    void restart() {
        stop();
        heard = std::make_unique<Heard>();
        stick(VEMO_TS_FIXTURE_DIR);
        start();
    }

    Option *option(const std::string &id) {
        std::vector<OptionGroup *> *groups = plugin->getOptions();
        return groups && !groups->empty() ? groups->front()->getOption(id) : nullptr;
    }

    int64_t value(const std::string &sql) {
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        mibu_database *db = nullptr;
        if (mibu_manager_get_providers(&providers, &count) == 0 && count)
            mibu_manager_get_provider(providers[0].id, &db);
        mibu_mem_free(providers);
        if (!db)
            return -1;
        kiru::db::Rows rows = kiru::db::query(db, sql.c_str());
        return rows.next() ? rows.integer("v") : -1;
    }

    // The multiplex without SDT, scanned last, ends at its section time-out, which a stopped
    // clock runs once its services are stored. The clock creeps there in short steps: one jump
    // past the time-out would also time out a reply the stick had not yet given, and the
    // receiver would restart its library in the middle of the scan.
    void finishScanAt490() {
        ASSERT_TRUE(eventually([&] { return heard->state() == kScanning; }));
        ASSERT_TRUE(eventually([&] {
            return value("SELECT count(*) AS v FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id "
                         "WHERE p.pmt_version = 1 AND m.frequency = 490000000;") == 2;
        }));
        vemo_test::ManualClock clock(mibu_time_get_system_time());
        ASSERT_TRUE(clock.creep([&] { return heard->state() == kReady; }, std::chrono::seconds(60),
                                std::chrono::milliseconds(250)));
    }

    Service *named(const std::string &name) {
        for (Service *s : plugin->getServices())
            if (s->getName() == name)
                return s;
        return nullptr;
    }

    std::vector<Listed> listed() {
        std::vector<Listed> out;
        for (Service *s : plugin->getServices())
            out.push_back({s->getName(), static_cast<int>(s->getChannelNumber()), s->getStreamType()});
        return out;
    }

    fs::path lib, data;
    ContentEngine *engine = nullptr;
    BroadcastPlugin *plugin = nullptr;
    std::unique_ptr<Heard> heard = std::make_unique<Heard>();
    bool initialised = false;
    size_t threadsBefore = 0;
};

// Television by channel number, then radio. The multiplex without SDT names its services by
// frequency and service id; the core knows no channel number for them.
const std::vector<Listed> kEveryFixtureService = {
    {"490_3073", 0, 1}, {"Vemo One", 1, 1}, {"Vemo Two", 2, 1},    {"Vemo HD", 3, 1},
    {"Vemo Pay", 4, 1}, {"490_3074", 0, 2}, {"Vemo Radio", 40, 2},
};

TEST_F(PluginTest, ScanByCountryPublishesEveryServiceInChannelOrderAndKeepsItAcrossARestart) {
    start();
    ASSERT_TRUE(initialised);
    // A receiver without services: the plug-in waits for the user's country.
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    option("settings.option.id.hide.protected")->setValue(false);
    option("settings.option.id.location")->setValue(std::string("Testland"));
    EXPECT_EQ(plugin->getCountriesAndFlags().at("Testland"), "Testland.png");
    // The empty location means the chosen one.
    ASSERT_TRUE(plugin->requestDiscover("", true));
    finishScanAt490();
    EXPECT_EQ(heard->states(), (std::vector<int>{kNoServices, kScanning, kReady}));
    const std::vector<Heard::Discover> discovers = heard->discovers();
    ASSERT_GE(discovers.size(), 2u);
    EXPECT_FALSE(discovers.front().done);
    EXPECT_EQ(discovers.front().names, (std::vector<std::string>{"Vemo One", "Vemo Two", "Vemo Radio"}));
    EXPECT_TRUE(discovers.back().done);
    EXPECT_TRUE(discovers.back().success);
    EXPECT_EQ(discovers.back().progress, 100u);

    EXPECT_EQ(listed(), kEveryFixtureService);
    // Logos are found by original network and name.
    LogoDatabase logos;
    logos.setPath((dir.path() / "logos").string());
    logos.setReportingActive(false);
    for (Service *service : plugin->getServices()) {
        SCOPED_TRACE(service->getName());
        const fs::path logo = dir.path() / "logos" / std::to_string(service->getOriginalNetwork()) /
                              (LogoDatabase::toLower(LogoDatabase::legalizeFilename(service->getName())) + ".png");
        fs::create_directories(logo.parent_path());
        vemo_test::write_file(logo, "png");
        EXPECT_EQ(logos.getFilename(service), logo.string());
        // The broadcast carries no logo address, so no service offers its logo as a resource.
        EXPECT_EQ(service->getLogoUri(), "");
        EXPECT_FALSE(service->hasResource(0));
        EXPECT_EQ(service->getResource(0), nullptr);
        EXPECT_EQ(service->getResource(1), nullptr);
    }
    EXPECT_EQ(named("Vemo One")->getOriginalNetwork(), 0x20F6);
    // A service's rating is its PMT's, as a minimum age; an unrated one has none.
    EXPECT_EQ(named("Vemo Two")->getParentalRating()->getValue(), 12);
    EXPECT_EQ(named("Vemo One")->getParentalRating()->getValue(), -1);
    EXPECT_TRUE(named("Vemo Pay")->isProtected());
    EXPECT_FALSE(named("Vemo One")->isProtected());
    engine->setLastShownService(named("Vemo Two"));

    // The service list lives in the data folder: after a restart the plug-in is ready at once.
    restart();
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    EXPECT_EQ(heard->states(), (std::vector<int>{kReady}));
    // The new plug-in starts with protected services hidden again (the engine restores stored
    // option values once the user interface registers the group); whether the core's filter
    // already applied when the list was read is its own affair.
    const auto withoutPay = [](std::vector<Listed> list) {
        std::erase_if(list, [](const Listed &l) { return l.name == "Vemo Pay"; });
        return list;
    };
    EXPECT_EQ(withoutPay(listed()), withoutPay(kEveryFixtureService));
    ASSERT_NE(engine->getLastShownService(), nullptr);
    EXPECT_EQ(engine->getLastShownService()->getName(), "Vemo Two");
}

// Hidden services stay out of the list; the rest keeps its order.
TEST_F(PluginTest, ProtectedServicesAreHiddenByDefault) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Testland", true));
    finishScanAt490();
    std::vector<Listed> expected = kEveryFixtureService;
    std::erase_if(expected, [](const Listed &l) { return l.name == "Vemo Pay"; });
    EXPECT_EQ(listed(), expected);
    // While one service plays, those of other multiplexes cannot.
    plugin->setPlayableStatus(named("Vemo One"));
    EXPECT_TRUE(named("Vemo One")->isPlayable());
    EXPECT_TRUE(named("Vemo Radio")->isPlayable());
    EXPECT_FALSE(named("Vemo HD")->isPlayable());
    EXPECT_FALSE(named("490_3074")->isPlayable());
    plugin->setPlayableStatus(nullptr);
    EXPECT_TRUE(named("Vemo HD")->isPlayable());
}

TEST_F(PluginTest, ReceiverPulledAndPluggedWhileServicesAreShown) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    const std::vector<Service *> before = plugin->getServices();
    ASSERT_EQ(before.size(), 3u);

    ASSERT_EQ(SmsLiteSim_Unplug(), 0);
    ASSERT_TRUE(eventually([&] { return heard->state() == kGone; }));
    ASSERT_EQ(SmsLiteSim_Plug(), 0);
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    EXPECT_EQ(heard->states(), (std::vector<int>{kNoServices, kScanning, kReady, kGone, kReady}));
    // The same service objects: nothing was dropped or made again.
    EXPECT_EQ(plugin->getServices(), before);
}

// A scan cut by the receiver leaving starts again when it returns, so that the list is not
// left with what the cut scan had stored.
TEST_F(PluginTest, ReceiverPulledDuringAScanThenPluggedScansAgain) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Slowland", true));
    ASSERT_TRUE(eventually([&] {
        return value("SELECT count(*) AS v FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id "
                     "WHERE p.pmt_version = 1 AND m.frequency = 490000000;") == 2;
    }));
    ASSERT_EQ(SmsLiteSim_Unplug(), 0);
    ASSERT_TRUE(eventually([&] { return heard->state() == kGone; }));
    ASSERT_EQ(SmsLiteSim_Plug(), 0);
    finishScanAt490();
    EXPECT_EQ(heard->states(), (std::vector<int>{kNoServices, kScanning, kGone, kScanning, kReady}));
    EXPECT_EQ(listed(), (std::vector<Listed>{{"490_3073", 0, 1}, {"490_3074", 0, 2}}));
}

constexpr const char *kScanChildRoot = "VEMO_PLUGIN_SCAN_CHILD_ROOT";

// Run as a child process by the test below: starts the first scan in the folders it is given
// and waits, mid-scan, to be killed.
class PluginScanChild : public PluginTest {
protected:
    void SetUp() override {
        const char *root = std::getenv(kScanChildRoot);
        if (!root)
            GTEST_SKIP() << "run by AScanKilledMidwayRunsAgainAtTheNextStart only";
        // Killed, this process never removes a folder of its own: it works in the parent's.
        fs::remove_all(dir.path());
        lib = fs::path(root) / "lib";
        data = fs::path(root) / "data";
        stick(VEMO_TS_FIXTURE_DIR);
    }
};

TEST_F(PluginScanChild, DISABLED_ScansUntilKilled) {
    start();
    ASSERT_TRUE(initialised);
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Testland", true));
    // 474 and 482 MHz are done; 490 MHz, without SDT, holds until its section time-out.
    ASSERT_TRUE(eventually([&] {
        return value("SELECT count(*) AS v FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id "
                     "WHERE p.pmt_version = 1 AND m.frequency = 490000000;") == 2;
    }));
    vemo_test::write_file(fs::path(std::getenv(kScanChildRoot)) / "scanning", "1");
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The first scan killed midway: the next start finds it unfinished and scans again, so that the
// list is not what the cut scan had stored; a finished scan leaves no such mark.
TEST_F(PluginTest, AScanKilledMidwayRunsAgainAtTheNextStart) {
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string filter = "--gtest_filter=PluginScanChild.DISABLED_ScansUntilKilled";
    char *argv[] = {exe, const_cast<char *>(filter.c_str()), const_cast<char *>("--gtest_also_run_disabled_tests"),
                    nullptr};
    ASSERT_EQ(setenv(kScanChildRoot, dir.path().c_str(), 1), 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, exe, nullptr, nullptr, argv, environ), 0);
    unsetenv(kScanChildRoot);
    const bool scanning = eventually([&] { return fs::exists(dir.path() / "scanning"); }, std::chrono::seconds(120));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(scanning);
    ASSERT_TRUE(WIFSIGNALED(status));

    // As if killed a moment sooner, before 490 MHz: two multiplexes of three in the list.
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_db_open((data / "provider_1.dat").c_str(), &db, 0), 0);
    ASSERT_EQ(
        mibu_db_execute(db,
                        "DELETE FROM program WHERE fk_multiplex_id IN (SELECT id FROM multiplex WHERE frequency = "
                        "490000000); DELETE FROM multiplex WHERE frequency = 490000000;",
                        nullptr),
        0);
    mibu_db_close(db);
    start();
    ASSERT_TRUE(initialised);
    finishScanAt490();
    EXPECT_EQ(heard->states(), (std::vector<int>{kScanning, kReady}));
    std::vector<Listed> expected = kEveryFixtureService;
    std::erase_if(expected, [](const Listed &l) { return l.name == "Vemo Pay"; });
    EXPECT_EQ(listed(), expected);

    restart();
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    EXPECT_EQ(heard->states(), (std::vector<int>{kReady}));
}

// Without a stick configured the demo multiplexes of the library folder play on the simulated
// stick, and the process environment stays as it was; the engine property naming the Linux DVB
// stick turns that off.
TEST_F(PluginTest, TheDemoStickIsTheDefault) {
    fs::create_directories(lib / "demo");
    fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts", lib / "demo" / "474000000.ts");
    SmsLiteSim_SetFolder(nullptr);
    unsetenv(SMSLITE_SIM_FOLDER_ENV);
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    EXPECT_EQ(std::getenv(SMSLITE_SIM_FOLDER_ENV), nullptr);
    ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    EXPECT_NE(named("Vemo One"), nullptr);

    engine->setProperty("plugin.broadcast.receiver", "dvb");
    restart();
    EXPECT_EQ(std::getenv(SMSLITE_SIM_FOLDER_ENV), nullptr);
}

// A stick configured for the stick library wins over the demo multiplexes: the scan finds the
// configured stick's second multiplex, which the demo lacks.
TEST_F(PluginTest, AConfiguredStickWinsOverTheDemo) {
    fs::create_directories(lib / "demo");
    fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts", lib / "demo" / "474000000.ts");
    location("elsewhere.txt", "Elsewhere", {482000000});
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Elsewhere", true));
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    EXPECT_NE(named("Vemo HD"), nullptr);
}

// The core's reports while services are shown: statistics (the computer's battery level when
// the receiver reports none), a changed service list, player status; a type without an action
// changes nothing.
TEST_F(PluginTest, EventsWhileReadyReachTheListeners) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));

    for (uint8_t battery : {0, 57}) {
        vemo_event_data statistics{};
        statistics.statistics.type = VEMO_EVENT_STATISTICS;
        statistics.statistics.frequency = 123000000u + battery;
        statistics.statistics.lock = 1;
        statistics.statistics.quality = 80;
        statistics.statistics.battery = battery;
        ASSERT_TRUE(dispatch(statistics));
        const unsigned int expected = battery ? battery : static_cast<unsigned int>(BatteryLevel().getLevel());
        EXPECT_TRUE(eventually([&] {
            return heard->statisticsAt(123000000u + battery) ==
                   std::vector<Heard::Statistics>{{123000000u + battery, true, 80, expected}};
        }));
    }
    vemo_event_data changed{};
    changed.type = VEMO_EVENT_SERVICE_LIST_CHANGED;
    ASSERT_TRUE(dispatch(changed));
    EXPECT_TRUE(eventually([&] { return heard->serviceUpdates() == std::vector<size_t>{3}; }));

    for (int32_t type : std::initializer_list<int32_t>{VEMO_EVENT_PLAYBACK_RUNNING, VEMO_EVENT_PLAYER_ERROR,
                                                       VEMO_EVENT_PLAYBACK_ENDED, 4}) {
        vemo_event_data player{};
        player.type = type;
        ASSERT_TRUE(dispatch(player));
    }
    const std::vector<std::pair<bool, bool>> expected = {{true, false}, {false, true}, {false, false}};
    EXPECT_TRUE(eventually([&] { return heard->players() == expected; }));
    EXPECT_EQ(heard->states(), (std::vector<int>{kNoServices, kScanning, kReady}));
}

// Receiver devices come from the core once; closing releases them.
TEST_F(PluginTest, DevicesComeFromTheCore) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    engine_test::FakeDevice device("Living room", engine_test::allRequests);
    const std::vector<Device *> devices = plugin->getDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices.front()->getName(), "Living room");
    EXPECT_EQ(plugin->getDevices(), devices);
    stop();
}

// A cancelled scan ends as a finished one: the provider comes up again with what was found.
// A second scan asked for meanwhile is not started.
TEST_F(PluginTest, CancelledScanEndsReady) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    ASSERT_TRUE(plugin->requestDiscover("Slowland", true));
    ASSERT_TRUE(eventually([&] { return heard->state() == kScanning; }));
    EXPECT_TRUE(plugin->discover("Testland", true));
    EXPECT_TRUE(plugin->discover_cancel());
    ASSERT_TRUE(eventually([&] { return heard->state() == kReady; }));
    EXPECT_EQ(heard->states(), (std::vector<int>{kNoServices, kScanning, kReady}));
    ASSERT_FALSE(heard->discovers().empty());
    EXPECT_TRUE(heard->discovers().back().done);
}

struct OptionCase {
    const char *name;
    const char *option;
    std::string text; // the new value of a text option
    int flag;         // the new value of a boolean option (text empty)
    int32_t property;
    std::string expected;
};

void PrintTo(const OptionCase &row, std::ostream *out) { *out << row.name; }

class OptionTest : public PluginTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTest, AnOptionChangeSetsItsCoreProperty) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    // What init gave the core.
    EXPECT_EQ(property(VEMO_PROPERTY_RECORD_ALL_AUDIO), "true");
    EXPECT_EQ(property(VEMO_PROPERTY_HIDE_RADIO), "false");
    EXPECT_EQ(property(VEMO_PROPERTY_HIDE_SCRAMBLED), "true");
    EXPECT_EQ(property(VEMO_PROPERTY_LANGUAGE), "fin");
    EXPECT_EQ(property(VEMO_PROPERTY_AUDIO_LANGUAGE), "fin");

    const OptionCase &row = GetParam();
    Option *changed = option(row.option);
    ASSERT_NE(changed, nullptr);
    const std::vector<std::string> unrelated = {
        property(VEMO_PROPERTY_LANGUAGE), property(VEMO_PROPERTY_AUDIO_LANGUAGE),
        property(VEMO_PROPERTY_HIDE_SCRAMBLED), property(VEMO_PROPERTY_HIDE_RADIO)};
    if (row.text.empty())
        changed->setValue(row.flag != 0);
    else
        changed->setValue(row.text);
    if (row.property)
        EXPECT_EQ(property(row.property), row.expected);
    else
        EXPECT_EQ(
            (std::vector<std::string>{property(VEMO_PROPERTY_LANGUAGE), property(VEMO_PROPERTY_AUDIO_LANGUAGE),
                                      property(VEMO_PROPERTY_HIDE_SCRAMBLED), property(VEMO_PROPERTY_HIDE_RADIO)}),
            unrelated);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OptionTest,
    ::testing::Values(
        OptionCase{"HideRadio", "settings.option.id.hide.radio", "", 1, VEMO_PROPERTY_HIDE_RADIO, "true"},
        OptionCase{"ShowProtected", "settings.option.id.hide.protected", "", 0, VEMO_PROPERTY_HIDE_SCRAMBLED, "false"},
        OptionCase{"GuideLanguage", "settings.option.id.esg.language", "swe", 0, VEMO_PROPERTY_LANGUAGE, "swe"},
        OptionCase{"AudioLanguage", "settings.option.id.audio.language", "eng", 0, VEMO_PROPERTY_AUDIO_LANGUAGE, "eng"},
        OptionCase{"SubtitleLanguageSetsNone", "settings.option.id.subtitle.language", "swe", 0, 0, ""},
        OptionCase{"SubtitlesSetNone", "settings.option.id.enable.subtitles", "", 0, 0, ""},
        OptionCase{"LocationSetsNone", "settings.option.id.location", "Quickland", 0, 0, ""}),
    [](const ::testing::TestParamInfo<OptionCase> &info) { return info.param.name; });

TEST_F(PluginTest, EnginePropertiesOfThePlugInReachTheCore) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    engine->setProperty("plugin.broadcast.esg_update", "false");
    EXPECT_EQ(property(VEMO_PROPERTY_GUIDE_UPDATE), "false");
    engine->setProperty("plugin.broadcast.receiver_address", "192.168.1.20");
    EXPECT_EQ(property(20), "192.168.1.20");
    // Keys of others are not the plug-in's.
    engine->setProperty("esg_update", "true");
    EXPECT_EQ(property(VEMO_PROPERTY_GUIDE_UPDATE), "false");
    plugin->esgUpdateEnable(true);
    EXPECT_EQ(property(VEMO_PROPERTY_GUIDE_UPDATE), "true");
}

TEST_F(PluginTest, LanguagesComeFromTheLanguageFileOrTheBuiltInList) {
    start();
    Option *audio = option("settings.option.id.audio.language");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getPossibleStringValuesList()->front(), "fin");
    EXPECT_EQ(audio->getPossibleStringValuesList()->size(), 15u);
    EXPECT_EQ(plugin->getPreferredAudioLanguage(), "fin");
    EXPECT_EQ(plugin->getPreferredSubtitleLanguage(), "fin");
    EXPECT_EQ(*option("settings.option.id.location")->getPossibleStringValuesList(),
              (std::vector<std::string>{"Quickland", "Slowland", "Testland"}));

    fs::remove(lib / "scan_conf.txt");
    restart();
    audio = option("settings.option.id.audio.language");
    EXPECT_EQ(audio->getStringValue(), "fin");
    EXPECT_EQ(audio->getPossibleStringValuesList()->size(), 188u);
}

// Closing from every state ends what the plug-in started: the core's threads are gone.
struct CloseCase {
    const char *name;
    int state;
};

void PrintTo(const CloseCase &row, std::ostream *out) { *out << row.name; }

class CloseTest : public PluginTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, ClosingJoinsEveryThread) {
    const int wanted = GetParam().state;
    vemo_handle *other = nullptr;
    if (wanted == kFailed) {
        // The core runs already, so the plug-in's start is refused.
        fs::create_directories(dir.path() / "empty");
        ASSERT_EQ(vemo_init(&other, 0, data.c_str(), (dir.path() / "empty").c_str(), nullptr, 0, nullptr), 0);
    }
    if (wanted == kGone) {
        fs::create_directories(dir.path() / "unplugged");
        vemo_test::write_file(dir.path() / "unplugged" / "stick.conf", "present = 0\n");
        stick(dir.path() / "unplugged");
    }
    ::testing::internal::CaptureStderr();
    start();
    const std::string log = ::testing::internal::GetCapturedStderr();
    switch (wanted) {
    case kFailed:
        EXPECT_FALSE(initialised);
        EXPECT_NE(log.find("the middleware core did not start"), std::string::npos) << log;
        EXPECT_FALSE(plugin->getOptions()->empty());
        break;
    case kGone:
        break;
    case kNoServices:
        break;
    case kScanning:
        ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
        plugin->requestDiscover("Slowland", true);
        break;
    case kReady:
        ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
        plugin->requestDiscover("Quickland", true);
        break;
    }
    ASSERT_TRUE(eventually([&] { return plugin->getState() == wanted; }));
    if (wanted == kGone) {
        EXPECT_EQ(heard->states(), std::vector<int>{});
    }
    stop();
    if (other)
        vemo_deinit(other);
    EXPECT_TRUE(eventually([&] { return threadCount() <= threadsBefore; })) << threadCount() << " > " << threadsBefore;
}

INSTANTIATE_TEST_SUITE_P(Rows, CloseTest,
                         ::testing::Values(CloseCase{"CoreRefused", kFailed}, CloseCase{"NoReceiver", kGone},
                                           CloseCase{"NoServices", kNoServices}, CloseCase{"Scanning", kScanning},
                                           CloseCase{"Ready", kReady}),
                         [](const ::testing::TestParamInfo<CloseCase> &info) { return info.param.name; });

// A scan report that claims more names than its record holds, with names that fill their
// slots: the listener gets the names the record holds, each cut at its slot.
TEST_F(PluginTest, ScanReportWithACountPastItsRecord) {
    start();
    ASSERT_TRUE(eventually([&] { return heard->state() == kNoServices; }));
    plugin->requestDiscover("Slowland", true);
    ASSERT_TRUE(eventually([&] { return heard->state() == kScanning; }));
    for (int32_t count : {1000, -5}) {
        vemo_event_data event{};
        event.scan.type = VEMO_EVENT_SCAN_PROGRESS;
        event.scan.progress = 50;
        event.scan.count = count;
        std::memset(event.scan.names, 'A', sizeof event.scan.names);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(mibu_manager_dispatch_client_event(&event, sizeof event), 0);
        ASSERT_TRUE(eventually([&] {
            for (const auto &d : heard->discovers())
                if (d.progress == 50 && d.found == (count > 0 ? 40u : 0u))
                    return true;
            return false;
        }));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("scan report of " + std::to_string(count) + " names"),
                  std::string::npos);
    }
    for (const auto &d : heard->discovers())
        if (d.found == 40u) {
            EXPECT_EQ(d.names, std::vector<std::string>(40, std::string(32, 'A')));
        }
}

} // namespace
