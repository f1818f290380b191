// The public guide API over the loaded modules and a simulated stick: a scan whose progress
// reaches the client's handlers, then monitoring with a feed open.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "db/sql.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/receiver.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/guide.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vemo_test::eventually;

using Events = vemo_test::ClientEvents;

// Counts the packets of one feed by PID.
struct Packets {
    std::atomic<int> pat{0}, pmt{0}, video{0}, audio{0};
    static void callback(const uint8_t *packet, uint32_t length, void *context) {
        auto *self = static_cast<Packets *>(context);
        if (length != 188)
            return;
        const uint32_t pid = (packet[1] & 0x1Fu) << 8 | packet[2];
        if (pid == 0)
            ++self->pat;
        else if (pid == 0x100)
            ++self->pmt;
        else if (pid == 0x101)
            ++self->video;
        else if (pid == 0x102)
            ++self->audio;
    }
};

class GuideApiTest : public vemo_test::TempDirTest {
protected:
    void start(const fs::path &stick_folder) {
        const fs::path lib = dir.path() / "lib";
        fs::create_directories(lib);
        fs::create_directories(dir.path() / "data");
        fs::create_symlink(DUNMERE_MODULE, lib / "libdunmere.so");
        fs::create_symlink(KIRU_MODULE, lib / "libkiru.so");
        SmsLiteSim_SetFolder(stick_folder.c_str());
        SmsLiteSim_SetPaced(0);
        const vemo_event_handler handlers[] = {
            {VEMO_EVENT_FRONTEND_FOUND, Events::handler}, {VEMO_EVENT_SCAN_PROGRESS, Events::handler},
            {VEMO_EVENT_SCAN_FINISHED, Events::handler},  {VEMO_EVENT_FEEDS_OPENED, Events::handler},
            {VEMO_EVENT_FEEDS_CLOSED, Events::handler},   {VEMO_EVENT_FEEDS_CHANGED, Events::handler},
            {VEMO_EVENT_GUIDE_READY, Events::handler},    {VEMO_EVENT_STATISTICS, Events::handler},
            {VEMO_EVENT_PROGRAM_DATA_UPDATED, Events::handler}, {VEMO_EVENT_SERVICE_LIST_CHANGED, Events::handler},
        };
        ASSERT_EQ(vemo_init(&handle, 0, (dir.path() / "data").c_str(), lib.c_str(), handlers, std::size(handlers), &events), 0);
        ASSERT_EQ(vemo_allow_updates(handle), 0);
        ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_FRONTEND_FOUND).empty(); }));
    }

    void TearDown() override {
        if (handle)
            vemo_deinit(handle);
        SmsLiteSim_SetFolder(nullptr);
    }

    // Scans the fixture frequencies; the frequency without SDT ends at its section time-out,
    // which a stopped clock runs once its services are stored.
    void scan(std::initializer_list<int32_t> frequencies, bool last_without_sdt) {
        vemo_scan_configuration plan{};
        for (int32_t f : frequencies)
            plan.entries[plan.count++] = {f, 8000000, 0, 0};
        ASSERT_EQ(vemo_discover_start(handle, &plan, 0), 0);
        if (last_without_sdt) {
            ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_SCAN_PROGRESS).size() == frequencies.size() - 1; }));
            ASSERT_TRUE(eventually([&] {
                return value("SELECT count(*) AS v FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id "
                             "WHERE p.pmt_version = 1 AND m.frequency = " + std::to_string(*std::prev(frequencies.end())) + ";") == 2;
            }));
            vemo_test::ManualClock clock(mibu_time_get_system_time());
            clock.advance(std::chrono::seconds(31));
            ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_SCAN_FINISHED).empty(); }));
        } else {
            ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_SCAN_FINISHED).empty(); }));
        }
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(vemo_providers_get(handle, &providers, &count), 0);
        ASSERT_EQ(count, 1u);
        provider = providers[0];
        mibu_mem_free(providers);
    }

    mibu_database *database() {
        mibu_database *db = nullptr;
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        if (mibu_manager_get_providers(&providers, &count) == 0 && count)
            mibu_manager_get_provider(providers[0].id, &db);
        mibu_mem_free(providers);
        return db;
    }
    int64_t value(const std::string &sql) {
        mibu_database *db = database();
        if (!db)
            return -1;
        kiru::db::Rows rows = kiru::db::query(db, sql.c_str());
        return rows.next() ? rows.integer("v") : -1;
    }

    std::string text_attribute(const vemo_esg_object &o, int32_t attribute) {
        char *text = nullptr;
        if (vemo_attribute_get_str(&o, attribute, &text) != 0)
            return "<error>";
        std::string out = text ? text : "<null>";
        mibu_mem_free(text);
        return out;
    }

    vemo_esg_object service_named(const std::string &name) { return vemo_test::service_named(provider, name); }
    vemo_esg_object feed_of(const vemo_esg_object &service, int64_t feed_type) {
        return vemo_test::feed_of(service, feed_type);
    }

    // A stick of its own whose 474 MHz multiplex is the fixture `ts`, with the settings `conf`.
    fs::path stick(const char *ts, const std::string &conf = {}) {
        const fs::path folder = dir.path() / "stick";
        fs::create_directories(folder);
        fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / ts, folder / "474000000.ts");
        if (!conf.empty())
            std::ofstream(folder / "stick.conf") << conf;
        return folder;
    }

    // The receiver's operations as task 8 calls them.
    static vemo_frontend_interface *front_end() {
        void **tables = nullptr;
        uint32_t n = 0;
        vemo_frontend_interface *out = nullptr;
        if (mibu_manager_get_interfaces(VEMO_INTERFACE_FRONTEND, &tables, &n) == 0 && n)
            out = static_cast<vemo_frontend_interface *>(tables[0]);
        mibu_mem_free(tables);
        return out;
    }

    vemo_handle *handle = nullptr;
    vemo_provider provider{};
    Events events;
};

TEST_F(GuideApiTest, ScanProgressReachesTheHandlersThenTheGuideAnswers) {
    start(VEMO_TS_FIXTURE_DIR);
    scan({474000000, 482000000, 490000000}, true);
    const auto progress = events.of(VEMO_EVENT_SCAN_PROGRESS);
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].scan.progress, 33);
    EXPECT_EQ(progress[0].scan.frequency, 474000000);
    EXPECT_EQ(progress[0].scan.count, 3);
    EXPECT_STREQ(progress[0].scan.names[1], "Vemo Two");
    EXPECT_EQ(progress[2].scan.progress, 100);
    // 6 three times, then 7.
    const auto types = events.types();
    const auto last_progress = std::find(types.rbegin(), types.rend(), VEMO_EVENT_SCAN_PROGRESS);
    const auto finished = std::find(types.rbegin(), types.rend(), VEMO_EVENT_SCAN_FINISHED);
    EXPECT_LT(finished - types.rbegin(), last_progress - types.rbegin());

    EXPECT_STREQ(provider.name, "DVB");
    // Each locked frequency's statistics reach the client as event 3, its type word set.
    const auto statistics = events.of(VEMO_EVENT_STATISTICS);
    ASSERT_FALSE(statistics.empty());
    EXPECT_EQ(statistics.front().statistics.frequency, 474000000u);
    EXPECT_NE(statistics.front().statistics.lock, 0);
    const vemo_esg_object one = service_named("Vemo One");
    ASSERT_NE(one.id, 0);
    int64_t number = 0;
    ASSERT_EQ(vemo_attribute_get_int(&one, VEMO_ATTRIBUTE_CHANNEL_NUMBER, &number), 0);
    EXPECT_EQ(number, 1);
    const vemo_esg_object pay = service_named("Vemo Pay");
    int32_t free = 1, conflict = 0;
    ASSERT_EQ(vemo_attribute_get_bool(&pay, VEMO_ATTRIBUTE_FREE, &free), 0);
    EXPECT_EQ(free, 0);
    ASSERT_EQ(vemo_services_check_for_conflicts(&one, &pay, &conflict), 0);
    EXPECT_EQ(conflict, 1);
    EXPECT_EQ(text_attribute(service_named("490_3074"), VEMO_ATTRIBUTE_NAME), "490_3074");
    EXPECT_EQ(text_attribute(service_named("Vemo Two"), VEMO_ATTRIBUTE_PARENTAL_RATING), "12");
    EXPECT_EQ(text_attribute(one, VEMO_ATTRIBUTE_PARENTAL_RATING), "<null>");

    int32_t *kinds = nullptr;
    uint32_t count = 0;
    const vemo_esg_object radio = service_named("Vemo Radio");
    ASSERT_EQ(vemo_attribute_get_array_int(&radio, VEMO_ATTRIBUTE_STREAM_TYPES, &kinds, &count), 0);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(kinds[0], 2);
    mibu_mem_free(kinds);

    // Hiding radio services takes them out of the list.
    ASSERT_EQ(vemo_property_set(handle, VEMO_PROPERTY_HIDE_RADIO, "true"), 0);
    ASSERT_TRUE(eventually([&] { return service_named("Vemo Radio").id == 0; }));
    EXPECT_NE(service_named("Vemo One").id, 0);
}

TEST_F(GuideApiTest, FeedOpensItsFiltersAndTheGuideFillsInRun) {
    start(VEMO_TS_FIXTURE_DIR);
    scan({474000000, 482000000}, false);
    ASSERT_EQ(vemo_provider_mount(&provider), 0);
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    const vemo_esg_object one = service_named("Vemo One");
    const vemo_esg_object video = feed_of(one, VEMO_FEED_VIDEO);
    ASSERT_NE(video.id, 0);

    void **tables = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &n), 0);
    auto *push = static_cast<vemo_push_source_interface *>(tables[0]);
    mibu_mem_free(tables);
    Packets packets;
    const uint32_t feed_id = static_cast<uint32_t>(video.id);
    ASSERT_EQ(push->attach_push_callback(&feed_id, 1, Packets::callback, &packets), 0);

    ASSERT_EQ(vemo_feeds_open(&video, 1, 0x5EED), 0);
    ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_FEEDS_OPENED).empty(); }));
    const auto opened = events.of(VEMO_EVENT_FEEDS_OPENED).front();
    EXPECT_EQ(opened.feeds.result, 0);
    EXPECT_EQ(opened.feeds.context, 0x5EEDu);
    EXPECT_TRUE(eventually([&] { return packets.pat > 0 && packets.pmt > 0 && packets.video > 0; }));

    // An audio feed of the same service on the tuned multiplex: one PES filter, no PAT or PMT.
    const vemo_esg_object audio = feed_of(one, VEMO_FEED_AUDIO);
    Packets audio_packets;
    const uint32_t audio_id = static_cast<uint32_t>(audio.id);
    ASSERT_EQ(push->attach_push_callback(&audio_id, 1, Packets::callback, &audio_packets), 0);
    ASSERT_EQ(vemo_feeds_open(&audio, 1, 0xA0D10), 0);
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_FEEDS_OPENED).size() == 2; }));
    EXPECT_EQ(events.of(VEMO_EVENT_FEEDS_OPENED).back().feeds.context, 0xA0D10u);
    EXPECT_TRUE(eventually([&] { return audio_packets.audio > 10; }));
    EXPECT_EQ(audio_packets.pat + audio_packets.pmt + audio_packets.video, 0);
    push->detach_push_callback(&audio_id, 1, Packets::callback, &audio_packets);

    // The whole schedule of the tuned multiplex comes in while the monitor runs.
    EXPECT_TRUE(eventually([&] {
        return value("SELECT count(*) AS v FROM events WHERE fk_program_id = " + std::to_string(one.id) + ";") == 5;
    }));
    vemo_esg_object *program_events = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(vemo_program_events_get(&one, &program_events, &count), 0);
    ASSERT_EQ(count, 5u);
    ASSERT_EQ(vemo_property_set(handle, VEMO_PROPERTY_LANGUAGE, "swe"), 0);
    EXPECT_TRUE(eventually([&] { return text_attribute(program_events[0], VEMO_ATTRIBUTE_NAME) == "Nyheter"; }));
    EXPECT_EQ(text_attribute(program_events[0], VEMO_ATTRIBUTE_START_TIME_TEXT), "2026-03-02T17:50:00");
    // A programme plays through the feeds of its service.
    vemo_esg_object *event_feeds = nullptr, *service_feeds = nullptr;
    uint32_t event_count = 0, service_count = 0;
    ASSERT_EQ(vemo_esg_object_feeds_get(&program_events[4], &event_feeds, &event_count), 0);
    ASSERT_EQ(vemo_esg_object_feeds_get(&one, &service_feeds, &service_count), 0);
    ASSERT_EQ(event_count, service_count);
    ASSERT_GE(event_count, 2u);
    for (uint32_t i = 0; i < event_count; ++i)
        EXPECT_EQ(std::tie(event_feeds[i].type, event_feeds[i].id, event_feeds[i].owner),
                  std::tie(service_feeds[i].type, service_feeds[i].id, service_feeds[i].owner));
    mibu_mem_free(event_feeds);
    mibu_mem_free(service_feeds);
    const vemo_esg_object no_event{VEMO_ESG_OBJECT_PROGRAM_EVENT, 99999, one.owner};
    EXPECT_EQ(vemo_esg_object_feeds_get(&no_event, &event_feeds, &event_count), MIBU_ERROR);
    EXPECT_EQ(event_feeds, nullptr);
    mibu_mem_free(program_events);

    // The periodic report: the services whose guide changed become event 32.
    {
        vemo_test::ManualClock clock(mibu_time_get_system_time());
        clock.advance(std::chrono::seconds(11));
        EXPECT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_PROGRAM_DATA_UPDATED).empty(); }));
    }
    EXPECT_EQ(events.of(VEMO_EVENT_GUIDE_READY).size(), 1u);

    ASSERT_EQ(vemo_feeds_close(&video, 1, 0xC105E), 0);
    ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_FEEDS_CLOSED).empty(); }));
    EXPECT_EQ(events.of(VEMO_EVENT_FEEDS_CLOSED).front().feeds.context, 0xC105Eu);
    push->detach_push_callback(&feed_id, 1, Packets::callback, &packets);
    EXPECT_EQ(vemo_provider_deactivate(&provider), 0);
}

TEST_F(GuideApiTest, CancelEndsTheScan) {
    start(VEMO_TS_FIXTURE_DIR);
    vemo_scan_configuration plan{};
    plan.count = 1;
    plan.entries[0] = {490000000, 8000000, 0, 0};
    ASSERT_EQ(vemo_discover_start(handle, &plan, 0), 0);
    // Without an SDT the frequency would wait for its section time-out.
    ASSERT_TRUE(eventually([&] { return value("SELECT count(*) AS v FROM program WHERE pmt_version = 1;") == 2; }));
    ASSERT_EQ(vemo_discover_cancel(handle), 0);
    ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_SCAN_FINISHED).empty(); }));
    EXPECT_TRUE(events.of(VEMO_EVENT_SCAN_PROGRESS).empty());
    // A new scan is taken at once.
    plan.entries[0] = {474000000, 8000000, 0, 0};
    EXPECT_EQ(vemo_discover_start(handle, &plan, 0), 0);
    EXPECT_TRUE(eventually([&] { return events.of(VEMO_EVENT_SCAN_FINISHED).size() == 2; }));
}

TEST_F(GuideApiTest, NewPmtVersionIsStoredAgain) {
    start(stick("version-change.ts"));
    scan({474000000}, false);
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    const vemo_esg_object one = service_named("Vemo One");
    const vemo_esg_object video = feed_of(one, VEMO_FEED_VIDEO);
    ASSERT_EQ(vemo_feeds_open(&video, 1, 1), 0);
    // The stream loops between the two versions; the monitor stores each new one.
    EXPECT_TRUE(eventually([&] {
        return value("SELECT count(*) AS v FROM component WHERE present = 1 AND pid = 261;") == 1;
    }));
    EXPECT_TRUE(eventually([&] {
        for (const auto &e : events.of(VEMO_EVENT_FEEDS_CHANGED))
            if (e.feeds_changed.service_id == one.id && e.feeds_changed.kind == 1)
                return true;
        return false;
    }));
    // The NIT changes version too: the next periodic report says the service list changed. That
    // report may come on the running clock before the test sees the new version, so the count
    // is taken first.
    const std::size_t before = events.of(VEMO_EVENT_SERVICE_LIST_CHANGED).size();
    ASSERT_TRUE(eventually([&] { return value("SELECT nit_version AS v FROM multiplex;") == 2; }));
    vemo_test::ManualClock clock(mibu_time_get_system_time());
    clock.advance(std::chrono::seconds(11));
    EXPECT_TRUE(eventually([&] { return events.of(VEMO_EVENT_SERVICE_LIST_CHANGED).size() > before; }));
    EXPECT_EQ(events.of(VEMO_EVENT_SERVICE_LIST_CHANGED).back().service_list.provider_id, provider.id);
}

// The state record tells the recorder whether the provider can be recorded from: mounted
// (source attached) and monitored. While monitored the receiver's statistics come every 2 s.
TEST_F(GuideApiTest, ProviderStateFollowsMountAndActivation) {
    start(VEMO_TS_FIXTURE_DIR);
    scan({474000000}, false);
    const vemo_provider_state &state = *provider.state;
    EXPECT_EQ(state.source_attached, 0);
    EXPECT_EQ(state.monitoring, 0);
    // Nothing to take back from the module: done at once, without asking it.
    EXPECT_EQ(vemo_provider_deactivate(&provider), 0);

    ASSERT_EQ(vemo_provider_mount(&provider), 0);
    EXPECT_EQ(state.source_attached, 1);
    EXPECT_EQ(state.monitoring, 0);
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    EXPECT_EQ(state.monitoring, 1);
    // Activated again (the receiver reported twice): still monitored, at once.
    EXPECT_EQ(vemo_provider_activate(&provider), 0);
    EXPECT_EQ(state.monitoring, 1);
    {
        vemo_test::ManualClock clock(mibu_time_get_system_time());
        const std::size_t before = events.of(VEMO_EVENT_STATISTICS).size();
        clock.advance(std::chrono::seconds(2));
        ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_STATISTICS).size() == before + 1; }));
        clock.advance(std::chrono::seconds(2));
        ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_STATISTICS).size() == before + 2; }));
        EXPECT_EQ(events.of(VEMO_EVENT_STATISTICS).back().statistics.type, VEMO_EVENT_STATISTICS);

        ASSERT_EQ(vemo_provider_deactivate(&provider), 0);
        EXPECT_EQ(state.monitoring, 0);
        EXPECT_EQ(state.source_attached, 1);
        clock.advance(std::chrono::seconds(4));
        EXPECT_FALSE(eventually([&] { return events.of(VEMO_EVENT_STATISTICS).size() > before + 2; },
                                std::chrono::milliseconds(300)));
    }

    // Unmounting a monitored provider takes its database back first; the guide stays stored.
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    ASSERT_EQ(vemo_provider_unmount(&provider), 0);
    EXPECT_EQ(state.monitoring, 0);
    EXPECT_EQ(state.source_attached, 0);
    EXPECT_NE(service_named("Vemo One").id, 0);
    // The module is free again: a new activation is taken.
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    EXPECT_EQ(state.monitoring, 1);

    const vemo_provider unknown{provider.id + 100, provider.type, nullptr, "none"};
    EXPECT_NE(vemo_provider_unmount(&unknown), 0);
    EXPECT_NE(vemo_provider_deactivate(&unknown), 0);
}

// A stick whose signal is weak on one frequency and good on the next: the receiver's own
// reports reach a client callback as event 4 and then event 5.
TEST_F(GuideApiTest, SignalReportsOfTheStickReachTheClient) {
    const fs::path folder = stick("474000000.ts", "snr = 10\nsnr_482000000 = 25\n");
    fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / "482000000.ts", folder / "482000000.ts");
    start(folder);
    Events signal;
    ASSERT_EQ(vemo_callback_add(handle, VEMO_EVENT_SIGNAL_LOW, Events::handler, &signal), 0);
    ASSERT_EQ(vemo_callback_add(handle, VEMO_EVENT_SIGNAL_GOOD, Events::handler, &signal), 0);
    // The scan reads the statistics once each frequency locked.
    scan({474000000, 482000000}, false);
    const std::vector<int32_t> expected{VEMO_EVENT_SIGNAL_LOW, VEMO_EVENT_SIGNAL_GOOD};
    EXPECT_TRUE(eventually([&] { return signal.types() == expected; }));
    vemo_callback_remove(handle, VEMO_EVENT_SIGNAL_LOW, Events::handler);
    vemo_callback_remove(handle, VEMO_EVENT_SIGNAL_GOOD, Events::handler);
}

// The receiver refuses the PES filters: the request is answered as failed with its context,
// and nothing of it is kept, so the same feed opens once the receiver takes filters again.
TEST_F(GuideApiTest, RefusedPesFilterAnswersFailure) {
    start(VEMO_TS_FIXTURE_DIR);
    scan({474000000}, false);
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    const vemo_esg_object video = feed_of(service_named("Vemo One"), VEMO_FEED_VIDEO);
    ASSERT_NE(video.id, 0);
    vemo_frontend_interface *receiver = front_end();
    ASSERT_NE(receiver, nullptr);
    const auto add = receiver->add_pes_filter;
    receiver->add_pes_filter = [](int32_t, void *, vemo_feed_node *, uintptr_t) -> int32_t { return 1; };
    ASSERT_EQ(vemo_feeds_open(&video, 1, 0xBAD), 0);
    ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_FEEDS_OPENED).empty(); }));
    receiver->add_pes_filter = add;
    const auto refused = events.of(VEMO_EVENT_FEEDS_OPENED).front();
    EXPECT_NE(refused.feeds.result, 0);
    EXPECT_EQ(refused.feeds.context, 0xBADu);

    Packets packets;
    void **tables = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &n), 0);
    auto *push = static_cast<vemo_push_source_interface *>(tables[0]);
    mibu_mem_free(tables);
    const uint32_t feed_id = static_cast<uint32_t>(video.id);
    ASSERT_EQ(push->attach_push_callback(&feed_id, 1, Packets::callback, &packets), 0);
    ASSERT_EQ(vemo_feeds_open(&video, 1, 0x600D), 0);
    ASSERT_TRUE(eventually([&] { return events.of(VEMO_EVENT_FEEDS_OPENED).size() == 2; }));
    EXPECT_EQ(events.of(VEMO_EVENT_FEEDS_OPENED).back().feeds.result, 0);
    EXPECT_EQ(events.of(VEMO_EVENT_FEEDS_OPENED).back().feeds.context, 0x600Du);
    // PAT and PMT came with this request: the refused one left no node that would have kept them out.
    EXPECT_TRUE(eventually([&] { return packets.pat > 0 && packets.pmt > 0 && packets.video > 0; }));
    push->detach_push_callback(&feed_id, 1, Packets::callback, &packets);
}

// Guide update off: the monitor collects present and following events only; switching it on
// brings the schedule.
TEST_F(GuideApiTest, GuideUpdateOffCollectsPresentAndFollowingOnly) {
    start(VEMO_TS_FIXTURE_DIR);
    scan({474000000}, false);
    ASSERT_EQ(vemo_property_set(handle, VEMO_PROPERTY_GUIDE_UPDATE, "false"), 0);
    ASSERT_EQ(vemo_provider_activate(&provider), 0);
    const vemo_esg_object one = service_named("Vemo One");
    const vemo_esg_object video = feed_of(one, VEMO_FEED_VIDEO);

    void **tables = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &n), 0);
    auto *push = static_cast<vemo_push_source_interface *>(tables[0]);
    mibu_mem_free(tables);
    Packets packets;
    const uint32_t feed_id = static_cast<uint32_t>(video.id);
    ASSERT_EQ(push->attach_push_callback(&feed_id, 1, Packets::callback, &packets), 0);
    ASSERT_EQ(vemo_feeds_open(&video, 1, 1), 0);

    // The file's PAT packets, to know when the looping stream went round three times.
    std::ifstream file(fs::path(VEMO_TS_FIXTURE_DIR) / "474000000.ts", std::ios::binary);
    int pats_per_loop = 0;
    for (char packet[188]; file.read(packet, sizeof packet);)
        pats_per_loop += (packet[1] & 0x1F) == 0 && packet[2] == 0;
    ASSERT_GT(pats_per_loop, 0);
    ASSERT_TRUE(eventually([&] { return packets.pat > 3 * pats_per_loop; }, std::chrono::seconds(30)));
    const std::string of_one = " FROM events WHERE fk_program_id = " + std::to_string(one.id);
    EXPECT_EQ(value("SELECT count(*) AS v" + of_one + " AND table_id IN (78, 79);"), 2);
    EXPECT_EQ(value("SELECT count(*) AS v FROM events WHERE table_id NOT IN (78, 79);"), 0);

    ASSERT_EQ(vemo_property_set(handle, VEMO_PROPERTY_GUIDE_UPDATE, "true"), 0);
    EXPECT_TRUE(eventually([&] { return value("SELECT count(*) AS v" + of_one + ";") == 5; }));
    push->detach_push_callback(&feed_id, 1, Packets::callback, &packets);
}

} // namespace
