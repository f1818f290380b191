// The recorder API and task over the loaded receiver and service-information modules, with a
// simulated stick that plays the fixture multiplexes and the test clock.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "smsctrl/smsctrl.h"
#include "sorvel/recorder_db.h"
#include "sorvel/recorder_messages.h"
#include "sorvel/vemo_recorder.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo/mibu_xml.h"
#include "vemo/modules/receiver.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/command.h"
#include "vemo_test/damage.h"
#include "vemo_test/guide.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vemo_test::eventually;

// The recorder's client events as the handler saw them, with the conflict lists copied.
struct Seen {
    int32_t type;
    int32_t handle;
    int32_t alarm;
    int32_t code;
    std::vector<int32_t> list;
    std::vector<std::string> names;
};

struct Events {
    std::mutex mutex;
    std::vector<Seen> seen;
    int frontends_found = 0;
    bool scan_finished = false;

    static void handler(vemo_event_data *event, void *user) {
        auto *self = static_cast<Events *>(user);
        std::lock_guard lock(self->mutex);
        Seen s{event->type, event->timer.handle, event->timer.alarm, 0, {}, {}};
        if (event->type == VEMO_EVENT_FRONTEND_FOUND)
            ++self->frontends_found;
        if (event->type == VEMO_EVENT_SCAN_FINISHED)
            self->scan_finished = true;
        if (event->type == VEMO_EVENT_TIMER_ACTIVATING && event->timer.handles)
            s.list.assign(event->timer.handles, event->timer.handles + event->timer.count);
        if (event->type == VEMO_EVENT_RECORDER_ERROR) {
            s.code = event->recorder_error.code;
            s.handle = event->recorder_error.handle;
        }
        if (event->type == VEMO_EVENT_RECORDINGS_CONSISTENCY) {
            for (int32_t i = 0; i < event->consistency.count; ++i) {
                s.list.push_back(event->consistency.handles[i]);
                s.names.emplace_back(event->consistency.names[i]);
            }
        }
        self->seen.push_back(s);
    }
    std::vector<Seen> recorder() {
        std::lock_guard lock(mutex);
        std::vector<Seen> out;
        for (const auto &e : seen)
            if (e.type >= VEMO_EVENT_TIMER_ACTIVATING && e.type <= VEMO_EVENT_RECORDINGS_CONSISTENCY)
                out.push_back(e);
        return out;
    }
    std::vector<int32_t> types_for(int32_t handle) {
        std::vector<int32_t> out;
        for (const auto &e : recorder())
            if (e.handle == handle && e.type != VEMO_EVENT_RECORDINGS_CONSISTENCY)
                out.push_back(e.type);
        return out;
    }
    bool has(int32_t type, int32_t handle) {
        const auto types = types_for(handle);
        return std::find(types.begin(), types.end(), type) != types.end();
    }
    int frontends() {
        std::lock_guard lock(mutex);
        return frontends_found;
    }
    bool scanned() {
        std::lock_guard lock(mutex);
        return scan_finished;
    }
};

// Packets of each PID in a recorded file.
std::map<uint32_t, uint64_t> packets_by_pid(const fs::path &path) {
    std::map<uint32_t, uint64_t> out;
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return out;
    uint8_t packet[188];
    while (std::fread(packet, 1, sizeof packet, file) == sizeof packet)
        if (packet[0] == 0x47)
            ++out[(packet[1] & 0x1Fu) << 8 | packet[2]];
    std::fclose(file);
    return out;
}

// The feed rows of a recording, and how many PIDs they name.
int64_t feed_rows(mibu_database *db, int32_t handle, bool distinct_pids = false) {
    mibu_db_result *result = nullptr;
    int64_t n = -1;
    if (mibu_db_executef(db, &result, "SELECT count(%s) AS n FROM feed WHERE fk_handle = %d;",
                         distinct_pids ? "DISTINCT stream_id" : "*", handle) == 0 &&
        mibu_db_result_next_row(result) == 0)
        mibu_db_result_get_int(result, "n", &n);
    mibu_db_result_free(result);
    return n;
}

std::string text_of(const fs::path &path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t occurrences(const std::string &text, const std::string &part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

fs::path xml_of(fs::path file) { return file.replace_extension(".xml"); }

class RecorderTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override { start(dir.path()); }

    // Brings the core, the modules and the recorder up in `root`; a provider stored there
    // already is taken without a new scan.
    void start(const fs::path &root_folder) {
        root = root_folder;
        const fs::path lib = root / "lib";
        fs::create_directories(lib);
        fs::create_directories(root / "data");
        if (!fs::exists(lib / "libdunmere.so")) {
            fs::create_symlink(DUNMERE_MODULE, lib / "libdunmere.so");
            fs::create_symlink(KIRU_MODULE, lib / "libkiru.so");
        }
        SmsLiteSim_SetFolder(stick.c_str());
        SmsLiteSim_SetPaced(0);
        const vemo_event_handler handlers[] = {
            {VEMO_EVENT_FRONTEND_FOUND, Events::handler},   {VEMO_EVENT_SCAN_FINISHED, Events::handler},
            {VEMO_EVENT_TIMER_ACTIVATING, Events::handler}, {VEMO_EVENT_TIMER_ACTIVE, Events::handler},
            {VEMO_EVENT_TIMER_DEACTIVE, Events::handler},   {VEMO_EVENT_DEVICE_FULL, Events::handler},
            {VEMO_EVENT_RECORDER_ERROR, Events::handler},   {VEMO_EVENT_RECORDINGS_CONSISTENCY, Events::handler},
        };
        ASSERT_EQ(vemo_init(&core, 0, (root / "data").c_str(), lib.c_str(), handlers, std::size(handlers), &events), 0);
        ASSERT_TRUE(eventually([&] { return events.frontends() > 0; }));
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(vemo_providers_get(core, &providers, &count), 0);
        mibu_mem_free(providers);
        if (count == 0) {
            vemo_scan_configuration plan{};
            for (int32_t f : {482000000, 474000000})
                plan.entries[plan.count++] = {f, 8000000, 0, 0};
            ASSERT_EQ(vemo_discover_start(core, &plan, 0), 0);
            ASSERT_TRUE(eventually([&] { return events.scanned(); }));
        }
        ASSERT_EQ(vemo_providers_get(core, &providers, &count), 0);
        ASSERT_EQ(count, 1u);
        provider = providers[0];
        mibu_mem_free(providers);
        ASSERT_EQ(vemo_provider_mount(&provider), 0);
        ASSERT_EQ(vemo_provider_activate(&provider), 0);
        ASSERT_EQ(vemo_property_set(core, VEMO_PROPERTY_RECORDINGS_FOLDER, recordings().c_str()), 0);
        clock.emplace(mibu_time_get_system_time());
        ASSERT_EQ(vemo_recorder_create(&recorder), 0);
        ASSERT_EQ(vemo_recorder_activate(recorder, &provider), 0);
    }

    void TearDown() override {
        // The modules' own waits end on the running clock.
        clock.reset();
        if (recorder) {
            EXPECT_EQ(vemo_recorder_close(recorder), 0);
        }
        if (core)
            vemo_deinit(core);
        SmsLiteSim_SetFolder(nullptr);
    }

    fs::path recordings() const { return root / "recordings"; }

    vemo_esg_object service(const std::string &name) {
        vemo_esg_object *services = nullptr;
        uint32_t count = 0;
        vemo_esg_object found{};
        if (provider.state && vemo_services_get(&provider, &services, &count) == 0)
            for (uint32_t i = 0; i < count; ++i) {
                char *text = nullptr;
                if (vemo_attribute_get_str(&services[i], VEMO_ATTRIBUTE_NAME, &text) == 0 && text && name == text)
                    found = services[i];
                mibu_mem_free(text);
            }
        std::free(services);
        return found;
    }

    int32_t now() const { return static_cast<int32_t>(mibu_time_get_system_time()); }

    // Adds a timer and gives its handle (0 when refused; `rc` keeps the result).
    int32_t add(const std::string &service_name, int32_t start, int32_t end, int32_t alarm = 0,
                const char *name = "News", int32_t type = VEMO_TIMER_RECORDING) {
        vemo_esg_object *timer = nullptr;
        const vemo_esg_object s = service(service_name);
        rc = vemo_recorder_add_timer(recorder, provider.id, &s, type, start, end, alarm, name, &timer);
        const int32_t handle = timer ? timer->id : 0;
        mibu_mem_free(timer);
        return handle;
    }

    // Whether a timer on the service over these times would conflict with the timers there are.
    bool conflicts(const std::string &service_name, int32_t start, int32_t end) {
        const vemo_esg_object s = service(service_name);
        vemo_esg_object *found = nullptr;
        uint32_t count = 0;
        const int result = vemo_recorder_check_conflicts(recorder, &provider, &s, start, end, &found, &count);
        mibu_mem_free(found);
        return result == VEMO_RC_OK && count > 0;
    }

    std::vector<int32_t> listed(bool recordings_list) {
        vemo_esg_object *objects = nullptr;
        uint32_t count = 0;
        std::vector<int32_t> out;
        if ((recordings_list ? vemo_recorder_list_recordings : vemo_recorder_list_timers)(recorder, &objects, &count) ==
            0)
            for (uint32_t i = 0; i < count; ++i)
                out.push_back(objects[i].id);
        mibu_mem_free(objects);
        return out;
    }

    // The recording file of a handle, read through the recorder's own table.
    fs::path file_of(int32_t handle) {
        char *path = nullptr;
        if (recorder->object->operations->timer_file_location(static_cast<mibu_database *>(recorder->object->database),
                                                              static_cast<uint32_t>(handle), &path) != 0)
            return {};
        fs::path out = path;
        mibu_mem_free(path);
        return out;
    }

    std::uintmax_t size_of(const fs::path &path) {
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        return ec ? 0 : size;
    }

    fs::path root;
    fs::path stick = VEMO_TS_FIXTURE_DIR;
    vemo_handle *core = nullptr;
    vemo_provider provider{};
    Events events;
    std::optional<vemo_test::ManualClock> clock;
    vemo_recorder_handle *recorder = nullptr;
    int rc = -1;
};

TEST_F(RecorderTest, TimerAnnouncesStartsRecordsAndEndsInOrder) {
    const int32_t start = now() + 600;
    const int32_t handle = add("Vemo One", start, start + 60, 30);
    ASSERT_EQ(rc, VEMO_RC_OK);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(listed(false), std::vector<int32_t>{handle});

    clock->advance(569s);
    EXPECT_FALSE(eventually([&] { return !events.recorder().empty(); }, 200ms));
    clock->advance(1s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVATING, handle); }));
    EXPECT_EQ(events.recorder().front().alarm, 30);
    EXPECT_TRUE(events.recorder().front().list.empty());
    clock->advance(30s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    const fs::path file = file_of(handle);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path().parent_path(), recordings());
    ASSERT_TRUE(clock->creep([&] { return size_of(file) > 2'000'000; })) << file;

    // Pausing twice is refused the second time, as is resuming what runs.
    const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
    EXPECT_EQ(vemo_recorder_resume_timer(recorder, &timer), VEMO_RC_FAILED);
    EXPECT_EQ(vemo_recorder_pause_timer(recorder, &timer), VEMO_RC_OK);
    EXPECT_EQ(vemo_recorder_pause_timer(recorder, &timer), VEMO_RC_FAILED);
    EXPECT_EQ(vemo_recorder_resume_timer(recorder, &timer), VEMO_RC_OK);

    clock->advance(60s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, handle); }));
    EXPECT_EQ(events.types_for(handle),
              (std::vector<int32_t>{VEMO_EVENT_TIMER_ACTIVATING, VEMO_EVENT_TIMER_ACTIVE, VEMO_EVENT_TIMER_DEACTIVE}));
    EXPECT_TRUE(listed(false).empty());
    EXPECT_EQ(listed(true), std::vector<int32_t>{handle});

    // The file holds the service's programme with its video and its one audio stream.
    const std::string streams = vemo_test::command_output(
        std::string(VEMO_FFPROBE) + " -v error -show_entries stream=codec_type,codec_name -of csv=p=0 '" +
        file.string() + "'");
    EXPECT_NE(streams.find("mpeg2video,video"), std::string::npos) << streams;
    EXPECT_NE(streams.find("mp2,audio"), std::string::npos) << streams;
    fs::path xml = file;
    xml.replace_extension(".xml");
    EXPECT_TRUE(fs::exists(xml));

    // Removed: its file, metadata and folder are gone, and so are its rows.
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, handle, MIBU_TASK_ID_RECORDER};
    EXPECT_EQ(vemo_recorder_remove_recording(recorder, &recording), VEMO_RC_OK);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(xml));
    EXPECT_FALSE(fs::exists(file.parent_path()));
    EXPECT_TRUE(fs::exists(recordings()));
    EXPECT_TRUE(listed(true).empty());
}

TEST_F(RecorderTest, TimersOnAnotherSourceConflictWithTheirHandles) {
    const int32_t start = now() + 3600;
    const int32_t one = add("Vemo One", start, start + 3600);
    ASSERT_EQ(rc, VEMO_RC_OK);
    // Another multiplex overlapping it: refused with code 9.
    EXPECT_EQ(add("Vemo HD", start + 1800, start + 5400), 0);
    EXPECT_EQ(rc, VEMO_RC_TIMER_CONFLICT);
    vemo_esg_object *conflicts = nullptr;
    uint32_t count = 0;
    const vemo_esg_object hd = service("Vemo HD");
    ASSERT_EQ(vemo_recorder_check_conflicts(recorder, &provider, &hd, start + 1800, start + 5400, &conflicts, &count),
              VEMO_RC_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(conflicts[0].id, one);
    EXPECT_EQ(conflicts[0].type, VEMO_ESG_OBJECT_TIMER);
    mibu_mem_free(conflicts);
    // Back to back does not overlap, and the same multiplex never conflicts.
    EXPECT_EQ(vemo_recorder_check_conflicts(recorder, &provider, &hd, start + 3600, start + 7200, &conflicts, &count),
              VEMO_RC_EMPTY_LIST);
    EXPECT_EQ(conflicts, nullptr);
    EXPECT_GT(add("Vemo HD", start + 3600, start + 7200), 0);
    EXPECT_GT(add("Vemo Two", start + 600, start + 1800), 0);
    EXPECT_EQ(listed(false).size(), 3u);
}

// A second receiver that came before the recorder was made counts: with two front ends,
// overlapping timers on two multiplexes do not conflict.
TEST_F(RecorderTest, FrontEndsPresentBeforeTheRecorderCount) {
    ASSERT_EQ(vemo::post(MIBU_TASK_ID_CORE, VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{1, 0, 0, {}}), 0);
    ASSERT_TRUE(eventually([&] { return events.frontends() == 2; }));
    ASSERT_EQ(vemo_recorder_close(std::exchange(recorder, nullptr)), 0);
    ASSERT_EQ(vemo_recorder_create(&recorder), 0);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), 0);
    const int32_t start = now() + 3600;
    EXPECT_GT(add("Vemo One", start, start + 3600), 0);
    // The core tells the new recorder of the two on its event thread.
    EXPECT_TRUE(eventually([&] { return !conflicts("Vemo HD", start + 1800, start + 5400); }));
    EXPECT_GT(add("Vemo HD", start + 1800, start + 5400), 0);
    EXPECT_EQ(rc, VEMO_RC_OK);
}

// The recorder counts the front ends from client events 1 and 2 as the core delivers them, never
// below none: with a second one, timers on two multiplexes do not conflict. Once closed it is
// called no more (a call into the freed recorder would show under the sanitizer).
TEST_F(RecorderTest, FrontEndEventsChangeTheRecordersCountUntilItCloses) {
    const int32_t start = now() + 3600;
    ASSERT_GT(add("Vemo One", start, start + 3600), 0);
    const auto conflicting = [&] { return conflicts("Vemo HD", start + 1800, start + 5400); };
    const auto send = [](int32_t type) {
        vemo_event_data event{};
        event.type = type;
        return mibu_manager_dispatch_client_event(&event, sizeof event);
    };
    constexpr int32_t kFound = VEMO_EVENT_FRONTEND_FOUND, kLost = VEMO_EVENT_FRONTEND_LOST;
    ASSERT_TRUE(conflicting());
    struct Step {
        const char *name;
        std::vector<int32_t> events;
        bool conflicts;
    };
    const Step steps[] = {
        {"a second front end", {kFound}, false},
        {"it is gone", {kLost}, true},
        {"more lost than present, then two found", {kLost, kLost, kLost, kFound, kFound}, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        for (const int32_t type : step.events)
            ASSERT_EQ(send(type), 0);
        EXPECT_TRUE(eventually([&] { return conflicting() == step.conflicts; }));
    }

    ASSERT_EQ(vemo_recorder_close(std::exchange(recorder, nullptr)), 0);
    const int seen = events.frontends();
    for (const int32_t type : {kLost, kFound, kFound})
        ASSERT_EQ(send(type), 0);
    // The last event reached the test's handler: every call of the one before has ended.
    EXPECT_TRUE(eventually([&] { return events.frontends() == seen + 2; }));
}

// A reply left in the shared mailbox by a call that gave up is never taken by a later call.
TEST_F(RecorderTest, ALateReplyIsNotTakenByTheNextCaller) {
    mibu_msg_header_t *stale = mibu_msg_alloc(SORVEL_MSG_REMOVE_TIMER + 1, sizeof(sorvel_result_reply));
    ASSERT_NE(stale, nullptr);
    const sorvel_result_reply late{0, 0xFFFFFFFFu};
    std::memcpy(mibu_msg_payload(stale), &late, sizeof late);
    ASSERT_EQ(mibu_msg_post_with_task_id(MIBU_TASK_ID_API, stale, MIBU_TASK_ID_RECORDER), 0);
    // No timer 999: the task's own answer is a failure, the stale one said done.
    const vemo_esg_object missing{VEMO_ESG_OBJECT_TIMER, 999, MIBU_TASK_ID_RECORDER};
    EXPECT_EQ(vemo_recorder_remove_timer(recorder, &missing), VEMO_RC_FAILED);
    const int32_t handle = add("Vemo One", now() + 600, now() + 700);
    const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
    EXPECT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
    EXPECT_TRUE(listed(false).empty());
}

TEST_F(RecorderTest, AFolderThatCannotBeMadeEndsTheTimerWithError9) {
    vemo_test::write_file(dir.path() / "blocked", "a file where the recordings folder belongs");
    ASSERT_EQ(vemo_property_set(core, VEMO_PROPERTY_RECORDINGS_FOLDER, (dir.path() / "blocked").c_str()), 0);
    const int32_t other = add("Vemo Two", now() + 3600, now() + 7200);
    const int32_t handle = add("Vemo One", 0, now() + 600);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_RECORDER_ERROR, handle); }));
    const auto types = events.types_for(handle);
    EXPECT_EQ(types.front(), VEMO_EVENT_TIMER_ACTIVATING);
    EXPECT_TRUE(events.has(VEMO_EVENT_TIMER_DEACTIVE, handle));
    for (const auto &e : events.recorder()) {
        if (e.type == VEMO_EVENT_RECORDER_ERROR) {
            EXPECT_EQ(e.code, 9);
        }
    }
    // The other timer is untouched.
    EXPECT_EQ(listed(false), std::vector<int32_t>{other});
}

} // namespace

namespace {

// Counts, by PID, the packets the stick delivers for one service's feeds.
struct Counter {
    std::mutex mutex;
    std::map<uint32_t, uint64_t> packets;
    std::vector<uint32_t> feeds;

    static void callback(const uint8_t *packet, uint32_t length, void *context) {
        auto *self = static_cast<Counter *>(context);
        if (length != 188)
            return;
        std::lock_guard lock(self->mutex);
        ++self->packets[(packet[1] & 0x1Fu) << 8 | packet[2]];
    }
    uint64_t of(uint32_t pid) {
        std::lock_guard lock(mutex);
        return packets[pid];
    }
};

vemo_push_source_interface *push_source() {
    void **tables = nullptr;
    uint32_t n = 0;
    vemo_push_source_interface *out = nullptr;
    if (mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &n) == 0 && n)
        out = static_cast<vemo_push_source_interface *>(tables[0]);
    mibu_mem_free(tables);
    return out;
}

// Four recordings at once (three services and a time-shift of the first) over ten minutes of
// stream delivered as fast as the stick can: each file holds at least every packet of its
// PIDs that a listener of the same feeds counted meanwhile.
TEST_F(RecorderTest, FourRecordingsAtOnceLoseNoPacket) {
    const int32_t end = now() + 7200;
    std::vector<std::pair<std::string, int32_t>> recordings;
    for (const char *name : {"Vemo One", "Vemo Two", "Vemo Radio"})
        recordings.emplace_back(name, add(name, 0, end));
    recordings.emplace_back("Vemo One", add("Vemo One", 0, 0, 0, "", VEMO_TIMER_TIMESHIFT));
    for (const auto &[name, handle] : recordings) {
        ASSERT_GT(handle, 0) << name;
        ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    }
    for (const auto &recording : recordings)
        ASSERT_TRUE(clock->creep([&] { return size_of(file_of(recording.second)) > 0; }));

    vemo_push_source_interface *push = push_source();
    ASSERT_NE(push, nullptr);
    std::vector<std::unique_ptr<Counter>> counters;
    for (const auto &recording : recordings) {
        counters.push_back(std::make_unique<Counter>());
        vemo_esg_object *feeds = nullptr;
        uint32_t count = 0;
        const vemo_esg_object s = service(recording.first);
        ASSERT_EQ(vemo_esg_object_feeds_get(&s, &feeds, &count), 0);
        for (uint32_t i = 0; i < count; ++i)
            counters.back()->feeds.push_back(static_cast<uint32_t>(feeds[i].id));
        mibu_mem_free(feeds);
        auto &c = *counters.back();
        ASSERT_EQ(
            push->attach_push_callback(c.feeds.data(), static_cast<uint32_t>(c.feeds.size()), Counter::callback, &c),
            0);
    }
    // 1749 video packets of Vemo One in each 6-second loop of the multiplex.
    ASSERT_TRUE(clock->creep([&] { return counters[0]->of(0x101) >= 100 * 1749; }, 180s));
    for (auto &c : counters)
        push->detach_push_callback(c->feeds.data(), static_cast<uint32_t>(c->feeds.size()), Counter::callback, c.get());

    for (const auto &recording : recordings) {
        const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, recording.second, MIBU_TASK_ID_RECORDER};
        ASSERT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
    }
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        SCOPED_TRACE(recordings[i].first);
        const auto written = packets_by_pid(file_of(recordings[i].second));
        std::lock_guard lock(counters[i]->mutex);
        ASSERT_FALSE(counters[i]->packets.empty());
        for (const auto &[pid, delivered] : counters[i]->packets) {
            if (written.count(pid) == 0)
                continue; // a feed the recording does not keep (another audio language)
            EXPECT_GE(written.at(pid), delivered) << "PID " << pid;
        }
    }
}

} // namespace

namespace {

// Pausing detaches the push callbacks while the receiver's thread delivers into them; neither
// side waits for the other.
TEST_F(RecorderTest, PauseAndResumeWhilePacketsFlow) {
    const int32_t handle = add("Vemo One", 0, now() + 3600);
    ASSERT_GT(handle, 0);
    const fs::path file = file_of(handle);
    ASSERT_TRUE(clock->creep([&] { return size_of(file) > 0; }));
    const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(vemo_recorder_pause_timer(recorder, &timer), VEMO_RC_OK) << i;
        ASSERT_EQ(vemo_recorder_resume_timer(recorder, &timer), VEMO_RC_OK) << i;
    }
    const auto size = size_of(file);
    EXPECT_TRUE(clock->creep([&] { return size_of(file) > size; }));
    EXPECT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
}

TEST_F(RecorderTest, TimeShiftRecordsUntilRemovedAndGoesAtTheNextActivation) {
    vemo_esg_object *object = nullptr;
    const vemo_esg_object one = service("Vemo One");
    ASSERT_EQ(vemo_recorder_add_timer(recorder, provider.id, &one, VEMO_TIMER_TIMESHIFT, now() + 999, 0, 30, "ignored",
                                      &object),
              VEMO_RC_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, VEMO_ESG_OBJECT_RECORDING);
    const int32_t handle = object->id;
    mibu_mem_free(object);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    EXPECT_EQ(events.recorder().front().alarm, 0);
    const fs::path file = file_of(handle);
    ASSERT_TRUE(clock->creep([&] { return size_of(file) > 0; }));
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const auto *ops = recorder->object->operations;
    int32_t active = 0, end = 0;
    EXPECT_EQ(ops->timer_is_active(db, handle, &active), 0);
    EXPECT_EQ(active, 1);
    clock->advance(100s);
    EXPECT_EQ(ops->recording_end_time(db, handle, &end), 0);
    EXPECT_EQ(end, now());

    const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
    ASSERT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
    EXPECT_TRUE(fs::exists(file));
    ASSERT_EQ(vemo_recorder_deactivate(recorder, &provider), VEMO_RC_OK);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(listed(true).empty());
}

TEST_F(RecorderTest, ConsistencyCheckNamesTheRecordingsWhoseFileIsGone) {
    const int32_t kept = add("Vemo Two", 0, now() + 60, 0, "Kept");
    const int32_t lost = add("Vemo One", 0, now() + 60, 0, "Lost");
    ASSERT_TRUE(clock->creep([&] { return size_of(file_of(kept)) > 0 && size_of(file_of(lost)) > 0; }));
    clock->advance(60s);
    ASSERT_TRUE(eventually(
        [&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, lost) && events.has(VEMO_EVENT_TIMER_DEACTIVE, kept); }));
    fs::remove(file_of(lost));
    ASSERT_EQ(vemo_recorder_check_recordings_consistency(recorder), VEMO_RC_OK);
    ASSERT_TRUE(eventually([&] {
        for (const auto &e : events.recorder())
            if (e.type == VEMO_EVENT_RECORDINGS_CONSISTENCY)
                return true;
        return false;
    }));
    for (const auto &e : events.recorder()) {
        if (e.type == VEMO_EVENT_RECORDINGS_CONSISTENCY) {
            EXPECT_EQ(e.list, std::vector<int32_t>{lost});
            EXPECT_EQ(e.names, std::vector<std::string>{"Lost"});
        }
    }
}

} // namespace

namespace {

constexpr const char *kChildRoot = "SORVEL_TEST_CHILD_ROOT";

// Run as a child process by the restart test: records in the folder it is given until killed.
class RecorderChild : public RecorderTest {
protected:
    void SetUp() override {
        const char *folder = std::getenv(kChildRoot);
        if (!folder)
            GTEST_SKIP() << "run by RecorderRestart only";
        // Killed, this process never removes its own folder: it works in the parent's.
        fs::remove(dir.path());
        start(folder);
    }
};

// Adds the timers on its first run; a later run resumes them. Either way it records until the
// interrupted recording grew by a megabyte, says so, and waits to be killed.
TEST_F(RecorderChild, DISABLED_RecordsUntilKilled) {
    if (listed(false).empty()) {
        ASSERT_GT(add("Vemo One", 0, now() + 3600, 0, "Interrupted"), 0);
        ASSERT_GT(add("Vemo Two", now() + 7200, now() + 9000, 0, "Later"), 0);
    }
    const auto before = size_of(file_of(1));
    ASSERT_TRUE(clock->creep([&] { return size_of(file_of(1)) > before + 1'000'000; }));
    vemo_test::write_file(root / "ready", "1");
    for (;;)
        std::this_thread::sleep_for(1s);
}

class RecorderRestart : public RecorderTest {
protected:
    void SetUp() override {}

    // Runs the child in the test's folder until it is ready, then kills it.
    void record_until_killed() {
        char exe[4096] = {};
        ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
        const std::string filter = "--gtest_filter=RecorderChild.DISABLED_RecordsUntilKilled";
        char *argv[] = {exe, const_cast<char *>(filter.c_str()), const_cast<char *>("--gtest_also_run_disabled_tests"),
                        nullptr};
        fs::remove(dir.path() / "ready");
        ASSERT_EQ(setenv(kChildRoot, dir.path().c_str(), 1), 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, exe, nullptr, nullptr, argv, environ), 0);
        unsetenv(kChildRoot);
        const bool ready = eventually([&] { return fs::exists(dir.path() / "ready"); }, 120s);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(ready);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
};

// Killed twice in the middle of a recording and started again each time, the recorder keeps one
// recording with one row per feed, a whole metadata file and a file of whole packets that plays;
// without recorder.dat it finds that recording again.
TEST_F(RecorderRestart, AKilledRecordingIsKeptAndNothingElseIsLost) {
    for (int kill = 0; kill < 2; ++kill)
        ASSERT_NO_FATAL_FAILURE(record_until_killed());

    fs::path file;
    for (const auto &entry : fs::recursive_directory_iterator(dir.path() / "recordings"))
        if (entry.path().extension() == ".ts")
            file = entry.path();
    ASSERT_FALSE(file.empty());
    const auto at_kill = size_of(file);
    ASSERT_GT(at_kill, 2'000'000u);

    start(dir.path());
    // Both timers are still there; the interrupted one records on into the same file.
    EXPECT_EQ(listed(false), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(file_of(1), file);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, 1); }));
    ASSERT_TRUE(clock->creep([&] { return size_of(file) > at_kill + 1'000'000; }));
    clock->advance(3600s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, 1); }));
    EXPECT_EQ(listed(true), std::vector<int32_t>{1});
    EXPECT_EQ(listed(false), std::vector<int32_t>{2});

    // One row per recorded feed, and the metadata lists each once.
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const int64_t feeds_recorded = feed_rows(db, 1, true);
    ASSERT_GT(feeds_recorded, 1);
    EXPECT_EQ(feed_rows(db, 1), feeds_recorded);
    mibu_xml_document *doc = nullptr;
    ASSERT_EQ(mibu_xml_load_file(xml_of(file).c_str(), &doc), 0);
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(mibu_xml_root(doc), "name")), "Interrupted");
    int64_t feeds = 0;
    for (auto *feed = mibu_xml_first_child(mibu_xml_find(doc, "feeds"), "feed"); feed;
         feed = mibu_xml_next_sibling(feed, "feed"))
        ++feeds;
    EXPECT_EQ(feeds, feeds_recorded);
    EXPECT_STRNE(mibu_xml_text(mibu_xml_first_child(mibu_xml_find(doc, "event"), "name")), "");
    mibu_xml_free(doc);

    // Every packet on its boundary, and the file plays.
    const auto size = size_of(file);
    EXPECT_EQ(size % 188, 0u);
    uint64_t packets = 0;
    for (const auto &[pid, n] : packets_by_pid(file))
        packets += n;
    EXPECT_EQ(packets, size / 188);
    const std::string streams = vemo_test::command_output(
        std::string(VEMO_FFPROBE) + " -v error -show_entries stream=codec_type -of csv=p=0 '" + file.string() + "'");
    EXPECT_NE(streams.find("video"), std::string::npos) << streams;
    EXPECT_NE(streams.find("audio"), std::string::npos) << streams;

    ASSERT_EQ(vemo_recorder_close(recorder), VEMO_RC_OK);
    recorder = nullptr;
    ASSERT_TRUE(fs::remove(root / "data" / "recorder.dat"));
    ASSERT_EQ(vemo_recorder_create(&recorder), VEMO_RC_OK);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    const auto rebuilt = listed(true);
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(file_of(rebuilt[0]), file);
    EXPECT_EQ(feed_rows(static_cast<mibu_database *>(recorder->object->database), rebuilt[0]), feeds_recorded);
}

} // namespace

namespace {

struct AudioCase {
    const char *name;
    const char *preferred;   // property 2
    const char *record_all;  // property 10
    std::set<uint32_t> pids; // of Vemo Two's feeds: 0x201 video, 0x202 fin, 0x203 swe
};

void PrintTo(const AudioCase &c, std::ostream *os) { *os << c.name; }

class RecordedFeeds : public RecorderTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(RecordedFeeds, FollowTheAudioSettings) {
    ASSERT_EQ(vemo_property_set(core, VEMO_PROPERTY_AUDIO_LANGUAGE, GetParam().preferred), 0);
    ASSERT_EQ(vemo_property_set(core, VEMO_PROPERTY_RECORD_ALL_AUDIO, GetParam().record_all), 0);
    const int32_t handle = add("Vemo Two", 0, now() + 600);
    ASSERT_GT(handle, 0);
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const auto *ops = recorder->object->operations;
    uint32_t *ids = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(ops->recording_feeds(db, 0, handle, &ids, &count), 0);
    std::set<uint32_t> stored;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t pid = 0;
        EXPECT_EQ(ops->feed_pid(db, ids[i], &pid), 0);
        stored.insert(static_cast<uint32_t>(pid));
    }
    mibu_mem_free(ids);
    EXPECT_EQ(stored, GetParam().pids);
    // The file holds those streams and no other.
    const fs::path file = file_of(handle);
    ASSERT_TRUE(clock->creep([&] { return size_of(file) > 1'000'000; }));
    const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
    ASSERT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
    std::set<uint32_t> written;
    for (const auto &[pid, n] : packets_by_pid(file))
        if (pid > 0x200)
            written.insert(pid);
    EXPECT_EQ(written, GetParam().pids);
}

INSTANTIATE_TEST_SUITE_P(Audio, RecordedFeeds,
                         ::testing::Values(AudioCase{"PreferredLanguage", "swe", "", {0x201, 0x203}},
                                           AudioCase{"NoPreferenceTakesTheFirst", "", "false", {0x201, 0x202}},
                                           AudioCase{"UnknownLanguageTakesTheFirst", "deu", "", {0x201, 0x202}},
                                           AudioCase{"EveryAudioByAPrefixOfTrue", "swe", "tr", {0x201, 0x202, 0x203}}),
                         [](const ::testing::TestParamInfo<AudioCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(RecorderTest, ARemovedWaitingTimerNeverAnnouncesAndLeavesNoRow) {
    const int32_t handle = add("Vemo One", now() + 600, now() + 700, 30);
    ASSERT_GT(handle, 0);
    const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
    ASSERT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
    clock->advance(700s);
    EXPECT_FALSE(eventually([&] { return !events.recorder().empty(); }, 300ms));
    EXPECT_TRUE(listed(false).empty());
    EXPECT_TRUE(listed(true).empty());
    EXPECT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_FAILED);
}

TEST_F(RecorderTest, ModifyingMovesAWaitingTimerButNotARecordingsFile) {
    const int32_t waiting = add("Vemo One", now() + 600, now() + 700, 0, "Early");
    const fs::path before = file_of(waiting);
    const vemo_esg_object w{VEMO_ESG_OBJECT_TIMER, waiting, MIBU_TASK_ID_RECORDER};
    ASSERT_EQ(vemo_recorder_modify_timer(recorder, &w, now() + 900, now() + 1000, 0, "Late"), VEMO_RC_OK);
    EXPECT_NE(file_of(waiting), before);
    EXPECT_NE(file_of(waiting).string().find("Late"), std::string::npos);
    clock->advance(600s);
    EXPECT_FALSE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, waiting); }, 300ms));

    const int32_t running = add("Vemo Two", 0, now() + 60, 0, "Running");
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, running); }));
    const fs::path file = file_of(running);
    const vemo_esg_object r{VEMO_ESG_OBJECT_TIMER, running, MIBU_TASK_ID_RECORDER};
    ASSERT_EQ(vemo_recorder_modify_timer(recorder, &r, 0, now() + 120, 0, "Renamed"), VEMO_RC_OK);
    EXPECT_EQ(file_of(running), file);
    clock->advance(60s);
    EXPECT_FALSE(eventually([&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, running); }, 300ms));
    clock->advance(60s);
    EXPECT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, running); }));
    char *name = nullptr;
    ASSERT_EQ(mibu_recorder_timer_name_get(static_cast<mibu_database *>(recorder->object->database), running, &name),
              0);
    EXPECT_STREQ(name, "Renamed");
    mibu_mem_free(name);
}

} // namespace

namespace {

// The alarm of a timer names the recordings on other multiplexes that would still run at its
// start.
TEST_F(RecorderTest, TheAlarmNamesRecordingsOnAnotherMultiplex) {
    const int32_t hd = add("Vemo HD", 0, 0, 0, "Open ended");
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, hd); }));
    const int32_t one = add("Vemo One", now() + 600, now() + 700, 60);
    ASSERT_GT(one, 0);
    clock->advance(540s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVATING, one); }));
    for (const auto &e : events.recorder()) {
        if (e.type == VEMO_EVENT_TIMER_ACTIVATING && e.handle == one) {
            EXPECT_EQ(e.alarm, 60);
            EXPECT_EQ(e.list, std::vector<int32_t>{hd});
        }
    }
}

// Reports of a recording's sink: a full disk ends that recording with events 28, 29 and 30; the
// other timers stay.
TEST_F(RecorderTest, AFullDiskEndsOnlyItsRecording) {
    const int32_t waiting = add("Vemo Two", now() + 3600, now() + 7200);
    const int32_t handle = add("Vemo One", 0, now() + 600);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    mibu_msg_header_t *msg = mibu_msg_alloc(SORVEL_MSG_SINK_ERROR, sizeof(sorvel_sink_msg));
    const sorvel_sink_msg report{3, static_cast<uint32_t>(handle)};
    std::memcpy(mibu_msg_payload(msg), &report, sizeof report);
    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_RECORDER, msg), 0);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_RECORDER_ERROR, handle); }));
    EXPECT_EQ(events.types_for(handle),
              (std::vector<int32_t>{VEMO_EVENT_TIMER_ACTIVATING, VEMO_EVENT_TIMER_ACTIVE, VEMO_EVENT_TIMER_DEACTIVE,
                                    VEMO_EVENT_DEVICE_FULL, VEMO_EVENT_RECORDER_ERROR}));
    for (const auto &e : events.recorder()) {
        if (e.type == VEMO_EVENT_RECORDER_ERROR) {
            EXPECT_EQ(e.code, 3);
        }
    }
    EXPECT_EQ(listed(false), std::vector<int32_t>{waiting});
    EXPECT_EQ(listed(true), std::vector<int32_t>{handle});
}

} // namespace

namespace {

// A multiplex whose first service gains a Swedish audio feed half-way through each loop.
class RecorderFeedsChange : public RecorderTest {
protected:
    void SetUp() override {
        stick = dir.path() / "stick";
        fs::create_directories(stick);
        fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / "version-change.ts", stick / "474000000.ts");
        fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts", stick / "482000000.ts");
        start(dir.path());
    }
};

TEST_F(RecorderFeedsChange, ANewFeedOfTheServiceIsRecordedToo) {
    const int32_t handle = add("Vemo One", 0, now() + 3600);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const auto stored_pids = [&] {
        uint32_t *ids = nullptr;
        uint32_t count = 0;
        std::set<int32_t> pids;
        if (mibu_recorder_recording_feeds_get(db, 0, handle, &ids, &count) == 0)
            for (uint32_t i = 0; i < count; ++i) {
                int32_t pid = 0;
                if (mibu_recorder_feed_pid_get(db, ids[i], &pid) == 0)
                    pids.insert(pid);
            }
        mibu_mem_free(ids);
        return pids;
    };
    ASSERT_TRUE(clock->creep([&] { return stored_pids().count(0x105) == 1; })) << stored_pids().size();
    const fs::path file = file_of(handle);
    ASSERT_TRUE(clock->creep([&] { return packets_by_pid(file).count(0x105) == 1; }));
    fs::path xml = file;
    xml.replace_extension(".xml");
    // The metadata file is written again after the feed's row.
    EXPECT_TRUE(eventually([&] {
        std::ifstream in(xml);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return text.find("<stream_id>261</stream_id>") != std::string::npos;
    }));
}

} // namespace

namespace {

TEST_F(RecorderTest, TheHandleStateAndTheProviderDecideWhatIsAsked) {
    // Active already: done without asking the task.
    EXPECT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    vemo_provider_state state{};
    vemo_provider unready = provider;
    unready.state = &state;
    EXPECT_EQ(vemo_recorder_deactivate(recorder, &unready), VEMO_RC_PROVIDER_NOT_MONITORED);
    state.monitoring = 1;
    EXPECT_EQ(vemo_recorder_deactivate(recorder, &unready), VEMO_RC_PROVIDER_NO_SOURCE);
    unready.state = nullptr;
    EXPECT_EQ(vemo_recorder_deactivate(recorder, &unready), VEMO_RC_BAD_ARGUMENT);
    const vemo_esg_object ownerless{VEMO_ESG_OBJECT_SERVICE, service("Vemo One").id, 0};
    vemo_esg_object *timer = nullptr;
    EXPECT_EQ(vemo_recorder_add_timer(recorder, provider.id, &ownerless, 0, 0, 0, 0, "x", &timer),
              VEMO_RC_BAD_ARGUMENT);

    const int32_t handle = add("Vemo One", 0, now() + 60);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    ASSERT_TRUE(clock->creep([&] { return size_of(file_of(handle)) > 0; }));
    ASSERT_EQ(vemo_recorder_deactivate(recorder, &provider), VEMO_RC_OK);
    EXPECT_EQ(vemo_recorder_deactivate(recorder, &provider), VEMO_RC_FAILED);
    // Created but not active: timers are refused, recordings can still be removed.
    EXPECT_EQ(add("Vemo Two", 0, now() + 60), 0);
    EXPECT_EQ(rc, VEMO_RC_FAILED);
    const fs::path file = file_of(handle);
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, handle, MIBU_TASK_ID_RECORDER};
    EXPECT_EQ(vemo_recorder_remove_recording(recorder, &recording), VEMO_RC_OK);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(listed(false).empty());
}

} // namespace

namespace {

TEST_F(RecorderTest, ARecorderStartedWithoutItsDatabaseFindsItsRecordingsAgain) {
    const int32_t handle = add("Vemo One", 0, now() + 60, 0, "Tom & Jerry <3 \"live\"");
    ASSERT_TRUE(clock->creep([&] { return size_of(file_of(handle)) > 0; }));
    clock->advance(60s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, handle); }));
    const fs::path file = file_of(handle);
    ASSERT_EQ(vemo_recorder_close(recorder), VEMO_RC_OK);
    recorder = nullptr;
    ASSERT_TRUE(fs::remove(root / "data" / "recorder.dat"));

    ASSERT_EQ(vemo_recorder_create(&recorder), VEMO_RC_OK);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    const auto recordings = listed(true);
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(file_of(recordings[0]), file);
    char *name = nullptr;
    ASSERT_EQ(
        mibu_recorder_timer_name_get(static_cast<mibu_database *>(recorder->object->database), recordings[0], &name),
        0);
    EXPECT_STREQ(name, "Tom & Jerry <3 \"live\"");
    mibu_mem_free(name);
}

} // namespace

namespace {

// A recording that starts at once describes its programme from its first metadata file on: a
// process killed right after the add leaves a file a rebuild can name the recording from.
TEST_F(RecorderTest, ARecordingStartedAtOnceWritesItsProgrammeIntoItsFirstMetadata) {
    const int32_t handle = add("Vemo One", 0, now() + 600, 0, "At once");
    ASSERT_GT(handle, 0);
    const std::string xml = text_of(xml_of(file_of(handle)));
    EXPECT_EQ(xml.find("<event/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("\t\t<name>"), std::string::npos) << xml;
}

// Reactivated (after a scan, say), a recording goes on with the feed rows it has.
TEST_F(RecorderTest, AResumedRecordingKeepsOneRowPerFeed) {
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const int32_t handle = add("Vemo One", 0, now() + 3600);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_ACTIVE, handle); }));
    const int64_t feeds = feed_rows(db, handle);
    ASSERT_GT(feeds, 0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(vemo_recorder_deactivate(recorder, &provider), VEMO_RC_OK);
        ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    }
    EXPECT_EQ(feed_rows(db, handle), feeds);
    EXPECT_EQ(static_cast<int64_t>(occurrences(text_of(xml_of(file_of(handle))), "<feed>")), feeds);
}

// A recording resumed after a restart whose service cannot be found any more (the guide was
// lost) stays a recording with its file; it is not taken for a timer that never recorded.
TEST_F(RecorderTest, ARecordingWhoseServiceIsGoneStaysARecording) {
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const int32_t handle = add("Vemo One", 0, now() + 3600, 0, "Interrupted");
    const fs::path file = file_of(handle);
    ASSERT_TRUE(clock->creep([&] { return size_of(file) > 0; }));
    ASSERT_EQ(vemo_recorder_deactivate(recorder, &provider), VEMO_RC_OK);
    ASSERT_EQ(mibu_db_executef(db, nullptr, "UPDATE recording SET service_name = 'Gone' WHERE handle = %d;", handle),
              0);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_RECORDER_ERROR, handle); }));
    EXPECT_EQ(listed(true), std::vector<int32_t>{handle});
    EXPECT_TRUE(listed(false).empty());
    EXPECT_EQ(file_of(handle), file);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(xml_of(file)));
}

// A timer's row and its programme row are stored together or not at all.
TEST_F(RecorderTest, ATimerWhoseProgrammeRowFailsLeavesNoRow) {
    auto *db = static_cast<mibu_database *>(recorder->object->database);
    ASSERT_EQ(mibu_db_execute(db, "DROP TABLE event;", nullptr), 0);
    EXPECT_EQ(add("Vemo One", now() + 600, now() + 700), 0);
    EXPECT_EQ(rc, VEMO_RC_FAILED);
    EXPECT_TRUE(listed(false).empty());
    EXPECT_TRUE(listed(true).empty());
}

// recorder.dat damaged while the program was off: the recorder starts, sets the file aside and
// finds its recordings again in their metadata files.
class RecorderDatabaseDamage : public RecorderTest, public ::testing::WithParamInterface<vemo_test::Damage> {};

TEST_P(RecorderDatabaseDamage, TheRecorderStartsAndFindsItsRecordingsAgain) {
    const int32_t handle = add("Vemo One", 0, now() + 60, 0, "Kept");
    ASSERT_TRUE(clock->creep([&] { return size_of(file_of(handle)) > 0; }));
    clock->advance(60s);
    ASSERT_TRUE(eventually([&] { return events.has(VEMO_EVENT_TIMER_DEACTIVE, handle); }));
    const fs::path file = file_of(handle);
    // Enough rows that the file has pages beyond its schema.
    for (int i = 0; i < 30; ++i)
        ASSERT_GT(add("Vemo Two", now() + 3600 + i * 60, now() + 3630 + i * 60, 0,
                      std::string(200, static_cast<char>('a' + i % 26)).c_str()),
                  0);
    ASSERT_EQ(vemo_recorder_close(recorder), VEMO_RC_OK);
    recorder = nullptr;
    const fs::path dat = root / "data" / "recorder.dat";
    vemo_test::damage_file(dat, GetParam());

    ASSERT_EQ(vemo_recorder_create(&recorder), VEMO_RC_OK);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    const auto recordings = listed(true);
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(file_of(recordings[0]), file);
    EXPECT_EQ(fs::exists(root / "data" / "recorder.dat.damaged"), GetParam() != vemo_test::Damage::Empty);
}

INSTANTIATE_TEST_SUITE_P(Files, RecorderDatabaseDamage,
                         ::testing::Values(vemo_test::Damage::Empty, vemo_test::Damage::CutInHalf,
                                           vemo_test::Damage::HeaderScribbled, vemo_test::Damage::InnerPages),
                         [](const auto &info) { return std::string(vemo_test::damage_name(info.param)); });

} // namespace

namespace {

struct Programme {
    int32_t start = 0;
    std::string name, description;
};

// A scheduling shows its timer's name beside its programme text. The programme row is looked
// up in the guide at the timer's start, where the guide may hold another programme than the one
// the timer was set for (the guide changed since, or the timer was set by time): that
// programme's text must not be shown under the timer's name.
TEST_F(RecorderTest, ATimerShowsOnlyTheTextOfTheProgrammeItNames) {
    const vemo_esg_object vemo_one = service("Vemo One");
    // The guide of the tuned multiplex fills while one of its feeds is open.
    const vemo_esg_object live = vemo_test::feed_of(vemo_one, VEMO_FEED_VIDEO);
    ASSERT_EQ(vemo_feeds_open(&live, 1, 0), 0);
    const std::vector<vemo_esg_object> events = vemo_test::await_guide(
        vemo_one, 3, [&](const std::function<bool()> &condition) { return clock->creep(condition); });
    ASSERT_GE(events.size(), 3u) << "the guide did not come";
    std::vector<Programme> guide;
    for (const vemo_esg_object &event : events) {
        int64_t start = 0;
        vemo_attribute_get_int(&event, VEMO_ATTRIBUTE_START_TIME, &start);
        guide.push_back({static_cast<int32_t>(start), vemo_test::text_attribute(event, VEMO_ATTRIBUTE_NAME),
                         vemo_test::text_attribute(event, VEMO_ATTRIBUTE_DESCRIPTION)});
    }
    ASSERT_EQ(vemo_feeds_close(&live, 1, 0), 0);
    ASSERT_GE(guide.size(), 2u);
    // The fixture's guide lies before the clock, as a guide kept from yesterday: the timers,
    // set within a programme, record at once.
    const Programme &on = guide.front();
    const auto other = std::find_if(guide.begin(), guide.end(), [&](const Programme &p) {
        return p.name != on.name && p.description != on.description;
    });
    ASSERT_NE(other, guide.end());
    ASSERT_FALSE(on.description.empty());
    const int32_t start = on.start + 360;

    auto *db = static_cast<mibu_database *>(recorder->object->database);
    const auto read = [&](mibu_recorder_text_fn get, int32_t handle) {
        char *text = nullptr;
        std::string out = get(db, static_cast<uint32_t>(handle), &text) == 0 && text ? text : "";
        mibu_mem_free(text);
        return out;
    };
    const auto *table = recorder->object->operations;
    struct Case {
        const char *what;
        std::string added, modified; // the timer's name when added, and after a change (if any)
        std::string text;            // empty: none
    };
    const Case cases[] = {
        {"named after its programme", on.name, "", on.description},
        {"named after another programme", other->name, "", ""},
        {"renamed after another programme", on.name, other->name, ""},
        {"renamed after its programme", other->name, on.name, on.description},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t handle = add("Vemo One", start, now() + 3600, 0, c.added.c_str());
        ASSERT_GT(handle, 0);
        const vemo_esg_object timer{VEMO_ESG_OBJECT_TIMER, handle, MIBU_TASK_ID_RECORDER};
        if (!c.modified.empty()) {
            ASSERT_EQ(vemo_recorder_modify_timer(recorder, &timer, start, now() + 3600, 0, c.modified.c_str()),
                      VEMO_RC_OK);
        }
        EXPECT_EQ(read(table->timer_name, handle), c.modified.empty() ? c.added : c.modified);
        EXPECT_EQ(read(table->timer_description, handle), c.text);
        // The recording is named and described by the programme it records, from one row.
        EXPECT_EQ(read(table->recording_name, handle), on.name);
        EXPECT_EQ(read(table->recording_description, handle), on.description);
        ASSERT_EQ(vemo_recorder_remove_timer(recorder, &timer), VEMO_RC_OK);
    }
}

} // namespace
