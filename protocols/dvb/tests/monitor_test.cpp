// The task monitoring a multiplex (RUN) over a receiver that keeps what it is asked: feeds
// opened and closed, a tune the receiver refuses, and the periodic report of the services whose
// programme guide changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "module_ids.h"
#include "si_task_fixture.h"
#include "vemo_test/clock.h"

namespace {

using namespace kiru_test;

// A video feed opens with the service's PAT and PMT feeds beside it; these go with the last
// feed of the receiver that needs them: the PMT feed with the feed it came with, the PAT feed
// when no other feed is left.
TEST_F(SiTaskTest, ClosingFeedsTakesThePmtFeedWithItsFeedAndThePatFeedWithTheLast) {
    const auto [video, video_pid] = component(474000000, 2);
    ASSERT_NE(video, -1);
    const auto audio = static_cast<std::int32_t>(value(
        "SELECT c.id AS v FROM component c WHERE c.fk_program_id = (SELECT fk_program_id FROM component WHERE id = " +
        std::to_string(video) + ") AND c.stream_type NOT IN (2, 27) AND c.present = 1 ORDER BY c.id LIMIT 1;"));
    const auto audio_pid =
        static_cast<std::uint32_t>(value("SELECT pid AS v FROM component WHERE id = " + std::to_string(audio) + ";"));
    const auto pmt_pid = static_cast<std::uint32_t>(
        value("SELECT pmt_pid AS v FROM program WHERE id = (SELECT fk_program_id FROM component WHERE id = " +
              std::to_string(video) + ");"));
    ASSERT_NE(audio, -1);

    struct Row {
        const char *name;
        std::vector<std::vector<std::int32_t>> closes;
        std::vector<std::uint32_t> removed;
    };
    const std::vector<Row> rows{
        {"video, then audio", {{video}, {audio}}, {video_pid, pmt_pid, audio_pid, 0}},
        {"audio, then video", {{audio}, {video}}, {audio_pid, video_pid, pmt_pid, 0}},
        {"both at once", {{video, audio}}, {video_pid, audio_pid, pmt_pid, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        front_end.take();
        ASSERT_EQ(feeds(VEMO_SI_MSG_FEEDS_OPEN, {video}, 1).status, 0);
        ASSERT_EQ(feeds(VEMO_SI_MSG_FEEDS_OPEN, {audio}, 2).status, 0);
        std::vector<std::vector<std::uint32_t>> added;
        for (const FrontEndCall &c : front_end.take())
            if (c.kind == FrontEndCall::add_pes)
                added.push_back(c.pids);
        EXPECT_THAT(added, ::testing::ElementsAre(::testing::UnorderedElementsAre(video_pid, 0u, pmt_pid),
                                                  ::testing::ElementsAre(audio_pid)));
        std::int32_t request = 10;
        for (const auto &ids : row.closes) {
            vemo_si_msg_feeds message{};
            for (const std::int32_t id : ids)
                message.feeds[message.count++] = id;
            message.request = ++request;
            vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_FEEDS_CLOSE, message);
            const Msg closed = core->take(VEMO_SI_MSG_FEEDS_CLOSED);
            ASSERT_TRUE(closed);
            EXPECT_EQ(payload<vemo_si_msg_feeds_answer>(closed).status, 0);
            EXPECT_EQ(payload<vemo_si_msg_feeds_answer>(closed).request, request);
        }
        EXPECT_EQ(pids_of(front_end.calls(), FrontEndCall::remove_pes), row.removed);
    }
}

// The receiver refuses the tune a feed needs: the request fails and nothing of it stays. The
// receiver is then tuned to nothing, so the next request for that multiplex tunes again, and
// opens the feed with its PAT and PMT feeds and the monitor's filters.
TEST_F(SiTaskTest, ARefusedTuneOpensNothingAndTheNextRequestTunesAgain) {
    const auto [video, video_pid] = component(474000000, 2);
    ASSERT_NE(video, -1);
    front_end.tune_result = 1;
    const vemo_si_msg_feeds_answer refused = feeds(VEMO_SI_MSG_FEEDS_OPEN, {video}, 0xBAD);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.request, 0xBAD);
    const std::vector<FrontEndCall> first = front_end.take();
    EXPECT_EQ(pids_of(first, FrontEndCall::tune), std::vector<std::uint32_t>{474000000});
    EXPECT_TRUE(pids_of(first, FrontEndCall::add_pes).empty());
    EXPECT_TRUE(pids_of(first, FrontEndCall::add_section).empty());

    front_end.tune_result = 0;
    const vemo_si_msg_feeds_answer opened = feeds(VEMO_SI_MSG_FEEDS_OPEN, {video}, 0x600D);
    EXPECT_EQ(opened.status, 0);
    const std::vector<FrontEndCall> second = front_end.take();
    EXPECT_EQ(pids_of(second, FrontEndCall::tune), std::vector<std::uint32_t>{474000000});
    const auto sections = pids_of(second, FrontEndCall::add_section);
    EXPECT_THAT(sections, ::testing::IsSupersetOf({0x10u, 0x11u, 0x12u}));
    for (const FrontEndCall &c : second) {
        if (c.kind == FrontEndCall::add_pes) {
            EXPECT_THAT(c.pids, ::testing::UnorderedElementsAre(video_pid, 0u, ::testing::_));
        }
    }
}

// Every ten seconds the task reports the services for which the guide stored events: their ids
// when there are at most 32 of them, none (and the count 0) when there are more.
TEST_F(SiTaskTest, ThePeriodicReportNamesAtMost32ChangedServices) {
    vemo_test::ManualClock clock(mibu_time_get_system_time());
    const std::int32_t feed = component(kManyFrequency, 2, 1).first;
    ASSERT_NE(feed, -1);
    ASSERT_EQ(feeds(VEMO_SI_MSG_FEEDS_OPEN, {feed}, 1).status, 0);
    ASSERT_TRUE(front_end.wait_for(
        [](const FrontEndCall &c) { return c.kind == FrontEndCall::add_section && c.value == 0x12; }));
    vemo_section_filter_request *eit = nullptr;
    for (const FrontEndCall &c : front_end.calls())
        if (c.kind == FrontEndCall::add_section && c.value == 0x12)
            eit = c.request;
    vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_TUNE_RESULT, vemo_msg_tune_result{1, 1, kSource, kManyFrequency});

    // One event, present, for each service 1 to `count`.
    auto guide_of = [&](std::uint16_t count, std::uint8_t version) {
        for (std::uint16_t number = 1; number <= count; ++number) {
            ts_kit::EitEvent event;
            event.event_id = 1;
            event.start = ts_kit::UtcTime(std::chrono::seconds(1767225600));
            event.duration = std::chrono::minutes(30);
            event.descriptors.push_back(ts_kit::short_event_descriptor({"eng", "News", "Today"}));
            ts_kit::Eit table;
            table.service_id = number;
            table.version = version;
            table.transport_stream_id = kManyTs;
            table.original_network_id = kManyOn;
            table.events.push_back(event);
            deliver(ts_kit::build_eit(table), eit);
        }
    };
    auto ids_of = [&](std::uint16_t count) {
        std::set<std::int32_t> ids;
        kiru::db::Rows rows = kiru::db::query(
            db,
            "SELECT p.id AS id FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id WHERE m.frequency = ? "
            "AND p.program_number <= ?;",
            {kManyFrequency, static_cast<std::int64_t>(count)});
        while (rows.next())
            ids.insert(static_cast<std::int32_t>(rows.integer("id")));
        return ids;
    };
    struct Row {
        std::uint16_t services;
        std::int32_t count;
    };
    std::uint8_t version = 0;
    for (const Row row : {Row{32, 32}, Row{33, 0}, Row{1, 1}}) {
        SCOPED_TRACE(row.services);
        guide_of(row.services, version++);
        // Once the task has stored the sections and armed its next tick, past that tick.
        ASSERT_TRUE(clock.settle());
        clock.advance(std::chrono::seconds(11));
        const Msg report = core->take(VEMO_SI_MSG_EVENTS_CHANGED);
        ASSERT_TRUE(report);
        const auto &changed = payload<vemo_si_msg_events_changed>(report);
        EXPECT_EQ(changed.provider, kProvider);
        EXPECT_EQ(changed.count, row.count);
        const std::set<std::int32_t> named(changed.services, changed.services + row.count);
        EXPECT_EQ(named, row.count ? ids_of(row.services) : std::set<std::int32_t>{});
        EXPECT_TRUE(std::all_of(changed.services + row.count, std::end(changed.services),
                                [](std::int32_t id) { return id == 0; }));
    }
}

} // namespace
