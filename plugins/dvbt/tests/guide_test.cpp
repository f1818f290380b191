// The programme guide end to end: the engine loads the plug-in, the core drives a simulated
// stick with the fixture multiplexes, and the core clock is the test's, set to the fixtures'
// broadcast time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/sql.h"
#include "vemo_test/library_folder.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "morvane/Recorder.h"
#include "morvane/Reminder.h"
#include "morvane/Service.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/guide.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kReady = Plugin::PLUGIN_STATE_READY;
constexpr int kNoServices = Plugin::PLUGIN_STATE_NO_SERVICES;
constexpr int64_t kSix = 1772474400; // 2026-03-02 18:00:00 UTC, the fixtures' broadcast time

// What the plug-in told its listener, with the core clock at each report.
class Heard : public PluginListener {
public:
    struct Report {
        std::string kind, service, title;
        int64_t at;
        size_t count; // programmes of an update
        bool operator==(const Report &o) const { return kind == o.kind && service == o.service && title == o.title; }
    };

    void pluginStateChanged(Plugin *, Plugin::PluginState, Plugin::PluginState now) override {
        std::lock_guard guard(mutex_);
        state_ = now;
    }
    void notifyProgramUpdate(Plugin *, Service *service, std::vector<Program *> *programs) override {
        add({"update", service->getName(), "", mibu_time_get_system_time(), programs->size()});
    }
    void notifyProgramStarted(Plugin *, Service *service, Program *program) override {
        add({"started", service->getName(), program->getTitle(), mibu_time_get_system_time(), 0});
    }
    void notifyProgramEnded(Plugin *, Service *service, Program *program) override {
        add({"ended", service->getName(), program->getTitle(), mibu_time_get_system_time(), 0});
    }
    void notifyCurrentProgram(Plugin *, Service *service, Program *program) override {
        add({"current", service->getName(), program->getTitle(), mibu_time_get_system_time(), 0});
    }
    void notifyReminder(Plugin *, AvContent *content) override {
        add({"reminder", "", content->getTitle(), mibu_time_get_system_time(), 0});
    }

    int state() {
        std::lock_guard guard(mutex_);
        return state_;
    }
    std::vector<Report> of(const std::string &kind, const std::string &service = "") {
        std::lock_guard guard(mutex_);
        std::vector<Report> out;
        for (const Report &r : reports_)
            if (r.kind == kind && (service.empty() || r.service == service))
                out.push_back(r);
        return out;
    }
    std::vector<Report> about(const std::string &service) {
        std::lock_guard guard(mutex_);
        std::vector<Report> out;
        for (const Report &r : reports_)
            if (r.service == service && r.kind != "update")
                out.push_back(r);
        return out;
    }

private:
    void add(Report report) {
        std::lock_guard guard(mutex_);
        reports_.push_back(std::move(report));
    }

    std::mutex mutex_;
    int state_ = -1;
    std::vector<Report> reports_;
};

void PrintTo(const Heard::Report &r, std::ostream *out) { *out << r.kind << "/" << r.service << "/" << r.title; }

class GuideTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        lib = dir.path() / "lib";
        data = dir.path() / "data";
        fs::create_directories(data);
        vemo_test::layOutLibrary(
            lib, {{TESSAR_MODULE, "libtessar.so"}, {KIRU_MODULE, "libkiru.so"}, {DUNMERE_MODULE, "libdunmere.so"}});
        vemo_test::writeLocation(lib, "quickland.txt", "Quickland", {474000000});
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(0);
    }

    void TearDown() override {
        if (engine) {
            engine->close();
            ContentEngine::freeInstance();
        }
        SmsLiteSim_SetFolder(nullptr);
    }

    // Waits while the clock creeps on in steps of 100 ms, so that the core's time-outs run; the
    // reports are checked to the second.
    bool creeping(const std::function<bool()> &condition, std::chrono::milliseconds limit = 60s) {
        return clock.creep(condition, limit, 100ms);
    }

    // Moves the clock to `when` (seconds since 1970) at once.
    void moveTo(int64_t when) { clock.advance(std::chrono::seconds(when - clock.now_seconds())); }

    // The engine and the plug-in as the program starts them, scanned and with the guide read.
    void startEngine() {
        engine = ContentEngine::getInstance(lib.c_str(), data.c_str());
        const std::vector<Plugin *> broadcast = engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST);
        ASSERT_EQ(broadcast.size(), 1u);
        plugin = static_cast<BroadcastPlugin *>(broadcast.front());
        plugin->addListener(heard.get());
        ASSERT_TRUE(plugin->init(data.c_str(), lib.c_str()));
    }

    bool guideRead() {
        for (const char *name : {"Vemo One", "Vemo Two", "Vemo Radio"})
            if (!named(name) || named(name)->getPrograms(true).size() != 5)
                return false;
        return true;
    }

    // A scan, the multiplex tuned until the core stored its guide, then a new start of the engine:
    // the core keeps services and guide, and the plug-in reads the whole guide in its first pass
    // (the guide of a tuned multiplex comes in parts, present and following first).
    void startWithGuide() {
        startEngine();
        ASSERT_TRUE(creeping([&] { return heard->state() == kNoServices; }));
        ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
        ASSERT_TRUE(creeping([&] { return heard->state() == kReady; }));
        // A feed is opened as a player would.
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(mibu_manager_get_providers(&providers, &count), 0);
        ASSERT_GT(count, 0u);
        const vemo_provider provider = providers[0];
        mibu_mem_free(providers);
        vemo_esg_object tuned = vemo_test::feed_of(vemo_test::service_named(provider, "Vemo One"), VEMO_FEED_VIDEO);
        ASSERT_NE(tuned.id, 0);
        ASSERT_EQ(vemo_feeds_open(&tuned, 1, 0x6D1DE), 0);
        ASSERT_TRUE(creeping([&] { return guideRead(); })) << "the guide was not read";
        ASSERT_EQ(vemo_feeds_close(&tuned, 1, 0x6D1DE), 0);
        engine->close();
        ContentEngine::freeInstance();
        heard = std::make_unique<Heard>();
        startEngine();
        ASSERT_TRUE(creeping([&] { return heard->state() == kReady; }));
        ASSERT_TRUE(creeping([&] { return guideRead(); })) << "the guide was not read again";
    }

    Service *named(const std::string &name) {
        for (Service *s : plugin->getServices())
            if (s->getName() == name)
                return s;
        return nullptr;
    }

    Program *showing(const std::string &service, const std::string &title) {
        for (Program *p : named(service)->getPrograms(true))
            if (p->getTitle() == title)
                return p;
        return nullptr;
    }

    std::vector<std::string> titles(const std::vector<Program *> &programs) {
        std::vector<std::string> out;
        for (Program *p : programs)
            out.push_back(p->getTitle());
        return out;
    }

    mibu_database *guideDatabase() {
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        mibu_database *db = nullptr;
        if (mibu_manager_get_providers(&providers, &count) == 0 && count)
            mibu_manager_get_provider(providers[0].id, &db);
        mibu_mem_free(providers);
        return db;
    }

    // Stands a little before six.
    vemo_test::ManualClock clock{kSix - 60};
    fs::path lib, data;
    ContentEngine *engine = nullptr;
    BroadcastPlugin *plugin = nullptr;
    std::unique_ptr<Heard> heard = std::make_unique<Heard>();
};

struct Expected {
    std::string title, description;
    int64_t start, end;
    int rating;
};

// Vemo One's events as the fixture carries them, in the guide language (Finnish); the core
// reads the rating descriptor's age, and an event without one has no rating.
const std::vector<Expected> kVemoOne = {
    {"Uutiset", "Päivän uutiset ja sää.", kSix - 600, kSix + 1200, -1},
    {"Urheiluruutu", "Kotimaan urheilu.", kSix + 1200, kSix + 3000, -1},
    {"Elokuva: Pitkä matka", "Seikkailuelokuva.", kSix + 3000, kSix + 8400, 16},
    {"Lastenohjelma", "Piirrettyjä.", kSix + 8400, kSix + 11100, -1},
    {"Konsertti", "Sinfoniaorkesteri.", kSix + 11100, kSix + 14700, 12},
};

TEST_F(GuideTest, TheGuideHoldsTheFixtureEventsAndAnnouncesStartsAndEnds) {
    startWithGuide();
    const std::vector<Program *> programs = named("Vemo One")->getPrograms(true);
    ASSERT_EQ(programs.size(), kVemoOne.size());
    for (size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(kVemoOne[i].title);
        EXPECT_EQ(programs[i]->getTitle(), kVemoOne[i].title);
        EXPECT_EQ(programs[i]->getDescription(), kVemoOne[i].description);
        EXPECT_EQ(programs[i]->getStartTimeT(), kVemoOne[i].start);
        EXPECT_EQ(programs[i]->getEndTimeT(), kVemoOne[i].end);
        EXPECT_EQ(programs[i]->getParentalRating()->getValue(), kVemoOne[i].rating);
        EXPECT_EQ(programs[i]->getService(), named("Vemo One"));
    }
    EXPECT_EQ(programs.front()->getStartTime(), "2026-03-02T17:50:00Z");
    EXPECT_EQ(programs.front()->getEndTime(), "2026-03-02T18:20:00Z");
    EXPECT_EQ(named("Vemo One")->getCurrentProgram(), programs.front());

    // New programmes reach the listeners one service at a time, a second apart, in list order.
    ASSERT_TRUE(creeping([&] { return heard->of("update").size() == 3; }));
    const std::vector<Heard::Report> updates = heard->of("update");
    EXPECT_EQ(updates[0].service, "Vemo One");
    EXPECT_EQ(updates[1].service, "Vemo Two");
    EXPECT_EQ(updates[2].service, "Vemo Radio");
    for (size_t i = 0; i < updates.size(); ++i) {
        EXPECT_EQ(updates[i].count, 5u);
        if (i > 0) {
            EXPECT_GE(updates[i].at, updates[i - 1].at + 1);
        }
    }
    // Each service's running programme is reported.
    ASSERT_TRUE(creeping([&] { return heard->of("current").size() == 3; }));
    EXPECT_EQ(heard->about("Vemo One"), (std::vector<Heard::Report>{{"current", "Vemo One", "Uutiset", 0, 0}}));

    // 18:20: the news ends and the sports start the same second.
    moveTo(kSix + 1200);
    ASSERT_TRUE(vemo_test::eventually([&] { return heard->about("Vemo One").size() == 3; }));
    EXPECT_EQ(heard->about("Vemo One"), (std::vector<Heard::Report>{{"current", "Vemo One", "Uutiset", 0, 0},
                                                                    {"ended", "Vemo One", "Uutiset", 0, 0},
                                                                    {"started", "Vemo One", "Urheiluruutu", 0, 0}}));
    for (const Heard::Report &r : heard->of("started"))
        EXPECT_EQ(r.at, kSix + 1200) << r.service;
    ASSERT_TRUE(vemo_test::eventually([&] { return heard->about("Vemo Two").size() == 3; }));
    EXPECT_EQ(heard->about("Vemo Two").back(), (Heard::Report{"started", "Vemo Two", "Elokuva: Pitkä matka", 0, 0}));
    // The radio's concert runs on.
    EXPECT_EQ(heard->about("Vemo Radio").size(), 1u);

    // A movie rated 16 on a service rated 12: the service's lower rating stands.
    moveTo(kSix + 1260);
    EXPECT_EQ(named("Vemo Two")->getParentalRating()->getValue(), 12);
    EXPECT_EQ(named("Vemo One")->getParentalRating()->getValue(), -1);
}

TEST_F(GuideTest, AReminderFiresItsOffsetBeforeTheProgramme) {
    startWithGuide();
    engine->setProperty("system.reminder_notification_time", "10");
    Reminder::getInstance()->changeOffset(600);
    Program *movie = showing("Vemo One", "Elokuva: Pitkä matka");
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movie->setReminder(true));
    moveTo(kSix + 3000 - 601);
    ASSERT_TRUE(clock.settle());
    EXPECT_TRUE(heard->of("reminder").empty());
    moveTo(kSix + 3000 - 600);
    ASSERT_TRUE(vemo_test::eventually([&] { return !heard->of("reminder").empty(); }));
    EXPECT_EQ(heard->of("reminder").front().title, "Elokuva: Pitkä matka");
    EXPECT_EQ(heard->of("reminder").front().at, kSix + 2400);
    EXPECT_FALSE(movie->hasReminder());
}

TEST_F(GuideTest, GuideQueries) {
    startWithGuide();
    // Both sides in lower case; the title, or else the description.
    EXPECT_EQ(titles(plugin->search({"UUTISET"})), (std::vector<std::string>(3, "Uutiset")));
    const std::vector<Program *> concerts = plugin->search({"sinfonia", "nothing like it"});
    ASSERT_EQ(concerts.size(), 3u);
    for (size_t i = 1; i < concerts.size(); ++i)
        EXPECT_LE(concerts[i - 1]->getStartTimeT(), concerts[i]->getStartTimeT());
    EXPECT_TRUE(plugin->search({"ei löydy"}).empty());

    // The earliest showing of each title; the same title asked twice gives its second showing.
    const std::vector<Program *> next =
        plugin->getProgramsWithTitles({"Konsertti", "Elokuva: Pitkä matka", "Konsertti", "Puuttuu"});
    ASSERT_EQ(titles(next), (std::vector<std::string>{"Konsertti", "Elokuva: Pitkä matka", "Konsertti"}));
    EXPECT_EQ(next[0]->getService(), named("Vemo Radio"));
    EXPECT_EQ(next[1], showing("Vemo Two", "Elokuva: Pitkä matka"));
    EXPECT_EQ(next[2], showing("Vemo Two", "Konsertti"));

    const std::vector<Program *> all = plugin->getPrograms();
    ASSERT_EQ(all.size(), 15u);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1]->getId(), all[i]->getId());
    EXPECT_EQ(plugin->getProgram(static_cast<int>(all[4]->getId())), all[4]);
    EXPECT_EQ(plugin->getProgram(999999), nullptr);
    EXPECT_EQ(plugin->getProgram(-1), nullptr);
}

// Events whose times cannot be right are left out with a log line; the rest of the guide,
// also what arrives with them, is kept.
TEST_F(GuideTest, EventsWithAbsurdTimesAreLeftOut) {
    startWithGuide();
    // Every programme read so far has been announced, so the new update is not dropped behind
    // a waiting one (the first pass may have found only part of the stored guide).
    const auto announced = [&](const char *service) {
        size_t programmes = 0;
        for (const Heard::Report &r : heard->of("update", service))
            programmes += r.count;
        return programmes;
    };
    ASSERT_TRUE(creeping(
        [&] { return announced("Vemo One") == 5 && announced("Vemo Two") == 5 && announced("Vemo Radio") == 5; }));
    const size_t updatesBefore = heard->of("update", "Vemo One").size();
    mibu_database *db = guideDatabase();
    ASSERT_NE(db, nullptr);
    const int64_t service = named("Vemo One")->getId();
    struct Row {
        int64_t id, start, end;
        const char *name;
    };
    const std::vector<Row> rows = {{900001, kSix + 20000, kSix + 20000 + 25 * 3600, "Day and more"},
                                   {900002, kSix + 30000, kSix + 29000, "Backwards"},
                                   {900003, kSix + 40000, kSix + 41800, "Late news"}};
    for (const Row &r : rows) {
        ASSERT_EQ(kiru::db::exec(db,
                                 "INSERT INTO events (id, fk_program_id, event_id, start_time, end_time, "
                                 "parental_rating) VALUES (?, ?, ?, ?, ?, 0);",
                                 {r.id, service, r.id, r.start, r.end}),
                  0);
        ASSERT_EQ(kiru::db::exec(db,
                                 "INSERT INTO events_text (id, fk_events_id, language_code, name, description) "
                                 "VALUES (?, ?, 'fin', ?, '');",
                                 {r.id, r.id, r.name}),
                  0);
    }
    ::testing::internal::CaptureStderr();
    vemo_event_data updated{};
    updated.type = VEMO_EVENT_PROGRAM_DATA_UPDATED;
    ASSERT_EQ(mibu_manager_dispatch_client_event(&updated, sizeof updated), 0);
    ASSERT_TRUE(creeping([&] { return named("Vemo One")->getPrograms(true).size() == 6; }));
    // The pass has ended once a further update went out for the service.
    ASSERT_TRUE(creeping([&] { return heard->of("update", "Vemo One").size() == updatesBefore + 1; }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("\"Day and more\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"Backwards\""), std::string::npos) << log;
    EXPECT_EQ(titles(named("Vemo One")->getPrograms(true)).back(), "Late news");
    EXPECT_EQ(heard->of("update", "Vemo One").back().count, 1u);
    EXPECT_EQ(plugin->getProgram(900001), nullptr);
    EXPECT_EQ(plugin->getPrograms().size(), 16u);

    // Read once: a later pass neither logs them again nor adds anything.
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(mibu_manager_dispatch_client_event(&updated, sizeof updated), 0);
    creeping([] { return false; }, 300ms);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("skipped"), std::string::npos);
    EXPECT_EQ(named("Vemo One")->getPrograms(true).size(), 6u);
}

// A scan start drops the guide and its watches; the scan's end reads it again.
TEST_F(GuideTest, AScanDropsTheGuideAndReadsItAgain) {
    startWithGuide();
    ASSERT_TRUE(creeping([&] { return heard->of("update").size() == 3 && heard->of("current").size() == 3; }));
    ASSERT_TRUE(plugin->requestDiscover("Quickland", true));
    // The guide may come back in parts, as the scan stores it again.
    ASSERT_TRUE(creeping([&] {
        return heard->of("update").size() >= 6 && heard->of("current").size() >= 6 &&
               plugin->getPrograms().size() == 15;
    }));
    for (const char *name : {"Vemo One", "Vemo Two", "Vemo Radio"})
        EXPECT_EQ(named(name)->getPrograms(true).size(), 5u) << name;
    EXPECT_EQ(plugin->getPrograms().size(), 15u);
    moveTo(kSix + 1200);
    ASSERT_TRUE(vemo_test::eventually([&] { return heard->of("started", "Vemo One").size() == 1; }));
}

} // namespace

// New guide data, the notifications it brings, recordings and service-list changes, all from
// several threads at once: the locks of the guide, the recorder and the service list are
// always taken in one order, so the run ends. A run that hangs is aborted with a message.
TEST_F(GuideTest, GuideRecordingsAndServiceChangesFromSeveralThreadsAtOnce) {
    startWithGuide();
    Recorder *recorder = plugin->getRecorder();
    ASSERT_NE(recorder, nullptr);
    recorder->init();
    ASSERT_TRUE(creeping([&] { return recorder->isAvailable(); }));
    mibu_database *db = guideDatabase();
    ASSERT_NE(db, nullptr);
    Service *one = named("Vemo One");
    Service *two = named("Vemo Two");
    ASSERT_TRUE(one && two);
    std::vector<Program *> later;
    for (Program *p : two->getPrograms(true))
        if (p->getStartTimeT() > kSix + 600)
            later.push_back(p);
    ASSERT_FALSE(later.empty());
    constexpr int kRounds = 30;
    const auto dispatch = [](int32_t type, int32_t timer = 0) {
        vemo_event_data event{};
        event.type = type;
        event.timer.type = type;
        event.timer.handle = timer;
        return mibu_manager_dispatch_client_event(&event, sizeof event);
    };

    std::atomic<int> running{3};
    std::atomic<int> recorded{0};
    std::vector<std::thread> threads;
    // New programmes: each guide pass queues an update, which reaches the recorder.
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            const int64_t id = 910000 + i, start = kSix + 50000 + i * 600;
            kiru::db::exec(db,
                           "INSERT INTO events (id, fk_program_id, event_id, start_time, end_time, parental_rating) "
                           "VALUES (?, ?, ?, ?, ?, 0);",
                           {id, static_cast<int64_t>(one->getId()), id, start, start + 600});
            kiru::db::exec(db,
                           "INSERT INTO events_text (id, fk_events_id, language_code, name, description) "
                           "VALUES (?, ?, 'fin', 'Extra', '');",
                           {id, id});
            dispatch(VEMO_EVENT_PROGRAM_DATA_UPDATED);
            dispatch(VEMO_EVENT_SERVICE_LIST_CHANGED);
        }
        --running;
    });
    // Recordings: schedulings made, activated and cancelled, each change of which sets the
    // services' playable state under the recorder's lock.
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            Program *program = later[i % later.size()];
            if (Scheduling *s = recorder->record(program)) {
                ++recorded;
                dispatch(VEMO_EVENT_TIMER_ACTIVE, static_cast<int32_t>(s->getId()));
                plugin->setPlayableStatus(two);
                recorder->cancelScheduling(s);
            }
            plugin->setPlayableStatus(nullptr);
        }
        --running;
    });
    // Readers of the guide, the service list and the recorder's lists.
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds * 10; ++i) {
            plugin->getPrograms();
            plugin->search({"uutiset"});
            plugin->getServices();
            recorder->getScheduled();
            recorder->getRecordings();
        }
        --running;
    });
    // The clock moves so that the update queue and the change notifier run meanwhile.
    const bool ended = creeping([&] { return running == 0; }, 120s);
    if (!ended) {
        std::fprintf(stderr, "the threads did not end: a lock-order deadlock\n");
        std::abort();
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_GT(recorded, 0);
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_TRUE(creeping([&] { return named("Vemo One")->getPrograms(true).size() == 5u + kRounds; }));
}
