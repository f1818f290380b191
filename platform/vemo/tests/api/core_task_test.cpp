// The core's task 1: each report of the modules becomes its client event, as the table says.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/receiver.h"
#include "vemo/modules/si_messages.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

struct Seen {
    std::mutex mutex;
    std::vector<vemo_event_data> events;
    static void handler(vemo_event_data *event, void *user) {
        auto *self = static_cast<Seen *>(user);
        std::lock_guard lock(self->mutex);
        self->events.push_back(*event);
    }
    std::size_t size() {
        std::lock_guard lock(mutex);
        return events.size();
    }
    vemo_event_data last() {
        std::lock_guard lock(mutex);
        return events.back();
    }
};

template <class Payload>
void post_to_core(std::int32_t id, const Payload &payload) {
    ASSERT_EQ(vemo::post(MIBU_TASK_ID_CORE, id, payload), 0);
}

class CoreTaskTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        std::vector<vemo_event_handler> handlers;
        for (int32_t type = 1; type <= 41; ++type)
            handlers.push_back({type, Seen::handler});
        ASSERT_EQ(vemo_init(&handle, 0, dir.path().c_str(), dir.path().c_str(), handlers.data(),
                            static_cast<uint32_t>(handlers.size()), &seen),
                  0);
    }
    void TearDown() override { vemo_deinit(handle); }

    vemo_handle *handle = nullptr;
    Seen seen;
};

TEST_F(CoreTaskTest, ReportsBecomeClientEvents) {
    struct Row {
        const char *name;
        std::function<void()> post;
        std::function<void(const vemo_event_data &)> check;
    };
    vemo_si_msg_scan_progress progress{};
    progress.progress = 50;
    progress.frequency = 474000000;
    progress.flag = 1;
    progress.count = 64;
    for (int i = 0; i < VEMO_SI_SCAN_PROGRESS_NAMES; ++i)
        std::snprintf(progress.names[i], sizeof progress.names[i], "Service %d", i);
    vemo_event_statistics statistics{};
    statistics.frequency = 482000000;
    statistics.quality = 77;
    ASSERT_EQ(vemo_allow_updates(handle), 0);
    const Row rows[] = {
        {"receiver found", [] { post_to_core(VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{1, 0, 0, {}}); },
         [](const vemo_event_data &e) { EXPECT_EQ(e.type, VEMO_EVENT_FRONTEND_FOUND); }},
        {"receiver lost", [] { post_to_core(VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{0, 0, 0, {}}); },
         [](const vemo_event_data &e) { EXPECT_EQ(e.type, VEMO_EVENT_FRONTEND_LOST); }},
        {"statistics get their type word", [&] { post_to_core(VEMO_MSG_STATISTICS, statistics); },
         [](const vemo_event_data &e) {
             EXPECT_EQ(e.type, VEMO_EVENT_STATISTICS);
             EXPECT_EQ(e.statistics.frequency, 482000000u);
             EXPECT_EQ(e.statistics.quality, 77);
         }},
        {"weak signal", [] { post_to_core(VEMO_MSG_SIGNAL_REPORT, vemo_msg_signal_report{1}); },
         [](const vemo_event_data &e) { EXPECT_EQ(e.type, VEMO_EVENT_SIGNAL_LOW); }},
        {"signal good again", [] { post_to_core(VEMO_MSG_SIGNAL_REPORT, vemo_msg_signal_report{0}); },
         [](const vemo_event_data &e) { EXPECT_EQ(e.type, VEMO_EVENT_SIGNAL_GOOD); }},
        {"scan progress keeps 40 of 64 names", [&] { post_to_core(VEMO_SI_MSG_SCAN_PROGRESS, progress); },
         [](const vemo_event_data &e) {
             EXPECT_EQ(e.type, VEMO_EVENT_SCAN_PROGRESS);
             EXPECT_EQ(e.scan.progress, 50);
             EXPECT_EQ(e.scan.frequency, 474000000);
             EXPECT_EQ(e.scan.count, VEMO_SCAN_EVENT_NAMES);
             EXPECT_STREQ(e.scan.names[39], "Service 39");
         }},
        {"scan finished", [] { post_to_core(VEMO_SI_MSG_SCAN_FINISHED, std::int32_t{0}); },
         [](const vemo_event_data &e) { EXPECT_EQ(e.type, VEMO_EVENT_SCAN_FINISHED); }},
        {"feeds of an unknown request", [] { post_to_core(VEMO_SI_MSG_FEEDS_OPENED, vemo_si_msg_feeds_answer{1, 999}); },
         [](const vemo_event_data &e) {
             EXPECT_EQ(e.type, VEMO_EVENT_FEEDS_OPENED);
             EXPECT_EQ(e.feeds.result, 1);
             EXPECT_EQ(e.feeds.context, 0u);
         }},
        {"PMT stored", [] { post_to_core(VEMO_SI_MSG_PMT_STORED, vemo_si_msg_pmt_stored{4, 1, 1025}); },
         [](const vemo_event_data &e) {
             EXPECT_EQ(e.type, VEMO_EVENT_FEEDS_CHANGED);
             EXPECT_EQ(e.feeds_changed.provider_id, 4);
             EXPECT_EQ(e.feeds_changed.kind, 1);
             EXPECT_EQ(e.feeds_changed.service_id, 1025);
         }},
        {"programme data changed", [] { post_to_core(VEMO_SI_MSG_EVENTS_CHANGED, vemo_si_msg_events_changed{4, 0, {}}); },
         [](const vemo_event_data &e) { EXPECT_EQ(e.type, VEMO_EVENT_PROGRAM_DATA_UPDATED); }},
        {"guide ready", [] { post_to_core(VEMO_SI_MSG_GUIDE_READY, vemo_si_msg_guide_ready{4, 100}); },
         [](const vemo_event_data &e) {
             EXPECT_EQ(e.type, VEMO_EVENT_GUIDE_READY);
             EXPECT_EQ(e.service_list.provider_id, 4);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = seen.size();
        row.post();
        ASSERT_TRUE(vemo_test::eventually([&] { return seen.size() == before + 1; }));
        row.check(seen.last());
    }
}

// New guide data is not reported before the client allows it; what came meanwhile is
// reported once then, and every later report at once.
TEST_F(CoreTaskTest, GuideReportsWaitUntilUpdatesAreAllowed) {
    const auto updates = [&] {
        std::lock_guard lock(seen.mutex);
        return std::count_if(seen.events.begin(), seen.events.end(),
                             [](const vemo_event_data &e) { return e.type == VEMO_EVENT_PROGRAM_DATA_UPDATED; });
    };
    // Task 1 handles its messages in order: the guide-ready event shows that the two before it
    // were handled.
    const auto settled = [&](std::size_t events) {
        post_to_core(VEMO_SI_MSG_GUIDE_READY, vemo_si_msg_guide_ready{4, 100});
        return vemo_test::eventually([&] { return seen.size() == events; });
    };
    post_to_core(VEMO_SI_MSG_EVENTS_CHANGED, vemo_si_msg_events_changed{4, 0, {}});
    post_to_core(VEMO_SI_MSG_EVENTS_CHANGED, vemo_si_msg_events_changed{4, 0, {}});
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(updates(), 0);

    EXPECT_EQ(vemo_allow_updates(nullptr), MIBU_BAD_ARGUMENT);
    ASSERT_EQ(vemo_allow_updates(handle), 0);
    ASSERT_TRUE(vemo_test::eventually([&] { return updates() == 1; }));
    post_to_core(VEMO_SI_MSG_EVENTS_CHANGED, vemo_si_msg_events_changed{4, 0, {}});
    ASSERT_TRUE(vemo_test::eventually([&] { return updates() == 2; }));
    ASSERT_TRUE(settled(4));
    EXPECT_EQ(updates(), 2);
}

// Feed requests that cannot be posted (no module runs here) or are malformed are refused, and
// leave no context behind for a later answer to pick up.
TEST_F(CoreTaskTest, RefusedFeedRequestsLeaveNoContextBehind) {
    const vemo_esg_object feed{VEMO_ESG_OBJECT_FEED, 7, 1};
    EXPECT_EQ(vemo_feeds_open(&feed, 1, 0xABC), MIBU_ERROR);
    EXPECT_EQ(vemo_feeds_open(&feed, 0, 0xABC), MIBU_BAD_ARGUMENT);
    const vemo_esg_object service{VEMO_ESG_OBJECT_SERVICE, 7, 1};
    EXPECT_EQ(vemo_feeds_open(&service, 1, 0xABC), MIBU_BAD_ARGUMENT);
    post_to_core(VEMO_SI_MSG_FEEDS_OPENED, vemo_si_msg_feeds_answer{0, 1});
    ASSERT_TRUE(vemo_test::eventually([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen.last().feeds.context, 0u);
}

} // namespace
