// A recording made by the recorder, read back through the core's guide API and played from its
// file through the player library and the decoder-session module.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "garvo_fixture.h"
#include "live_fixture.h"
#include "sorvel/vemo_recorder.h"
#include "vemo/mibu_string.h"
#include "vemo_test/clock.h"
#include "vemo_test/guide.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using garvo_test::CountingSurface;
using vemo_test::eventually;

// 2026-03-02 18:00:05 UTC: "Uutiset" (17:50-18:20) runs on the fixture's first service.
constexpr int64_t kDuringNews = 1772474405;

class RecordingTest : public quorry_test::LiveTest {
protected:
    void TearDown() override {
        clock.reset();
        if (recorder) {
            EXPECT_EQ(vemo_recorder_close(recorder), VEMO_RC_OK);
        }
        LiveTest::TearDown();
    }

    int64_t integer(const vemo_esg_object &object, int32_t attribute) {
        int64_t value = -1;
        return vemo_attribute_get_int(&object, attribute, &value) == 0 ? value : -1;
    }

    std::optional<vemo_test::ManualClock> clock;
    vemo_recorder_handle *recorder = nullptr;
};

TEST_F(RecordingTest, RecordedServiceIsListedReadAndPlayedFromItsFile) {
    start();
    const fs::path folder = dir.path() / "recordings";
    ASSERT_EQ(vemo_property_set(handle, VEMO_PROPERTY_RECORDINGS_FOLDER, folder.c_str()), 0);
    clock.emplace(kDuringNews);
    ASSERT_EQ(vemo_recorder_create(&recorder), VEMO_RC_OK);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    // The guide of the tuned multiplex fills while one of its feeds is open.
    const vemo_esg_object one = service_named("Vemo One");
    const vemo_esg_object live = vemo_test::feed_of(one, VEMO_FEED_VIDEO);
    ASSERT_EQ(vemo_feeds_open(&live, 1, 0), 0);
    ASSERT_FALSE(
        vemo_test::await_guide(one, 1, [&](const std::function<bool()> &condition) { return clock->creep(condition); })
            .empty())
        << "the guide did not come";

    // Recorded from now for a minute of clock time, and ended early by removing the timer.
    vemo_esg_object *timer = nullptr;
    ASSERT_EQ(vemo_recorder_add_timer(recorder, provider.id, &one, VEMO_TIMER_RECORDING, 0,
                                      static_cast<int32_t>(kDuringNews + 60), 0, "Evening", &timer),
              VEMO_RC_OK);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(vemo_test::text_attribute(*timer, VEMO_ATTRIBUTE_SERVICE_NAME), "Vemo One");
    EXPECT_EQ(integer(*timer, VEMO_ATTRIBUTE_END_TIME), kDuringNews + 60);
    const std::string file = vemo_test::text_attribute(*timer, VEMO_ATTRIBUTE_FILE_LOCATION);
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(clock->creep([&] {
        std::error_code ec;
        return fs::file_size(file, ec) > 400'000 && !ec;
    }));
    clock->advance(2s);
    ASSERT_EQ(vemo_recorder_remove_timer(recorder, timer), VEMO_RC_OK);
    mibu_mem_free(timer);
    ASSERT_EQ(vemo_feeds_close(&live, 1, 0), 0);

    vemo_esg_object *recordings = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(vemo_recorder_list_recordings(recorder, &recordings, &count), VEMO_RC_OK);
    ASSERT_EQ(count, 1u);
    const vemo_esg_object recording = recordings[0];
    mibu_mem_free(recordings);
    EXPECT_EQ(recording.type, VEMO_ESG_OBJECT_RECORDING);

    // Its guide texts are the programme's that ran when it started; the times are the
    // recording's own, with their texts in UTC.
    EXPECT_EQ(vemo_test::text_attribute(recording, VEMO_ATTRIBUTE_NAME), "Uutiset");
    EXPECT_EQ(vemo_test::text_attribute(recording, VEMO_ATTRIBUTE_SERVICE_NAME), "Vemo One");
    EXPECT_EQ(vemo_test::text_attribute(recording, VEMO_ATTRIBUTE_FILE_LOCATION), file);
    const int64_t begun = integer(recording, VEMO_ATTRIBUTE_START_TIME);
    const int64_t ended = integer(recording, VEMO_ATTRIBUTE_END_TIME);
    EXPECT_GE(begun, kDuringNews);
    EXPECT_GT(ended, begun);
    EXPECT_LT(ended, kDuringNews + 60);
    EXPECT_EQ(vemo_test::text_attribute(recording, VEMO_ATTRIBUTE_START_TIME_TEXT).substr(0, 17), "2026-03-02T18:00:");
    char text[MIBU_DATE_TIME_STR_SIZE] = "";
    ASSERT_EQ(mibu_time_to_date_time_str(ended, text), 0);
    EXPECT_EQ(vemo_test::text_attribute(recording, VEMO_ATTRIBUTE_END_TIME_TEXT), text);

    // Its feeds: the service's video, its one audio and its subtitles, in the recorded kinds,
    // each pointing at the recording's file.
    vemo_esg_object *feeds = nullptr;
    uint32_t feed_count = 0;
    ASSERT_EQ(vemo_esg_object_feeds_get(&recording, &feeds, &feed_count), 0);
    std::vector<vemo_esg_object> recorded(feeds, feeds + feed_count);
    mibu_mem_free(feeds);
    std::multiset<int64_t> kinds;
    for (const auto &feed : recorded) {
        EXPECT_EQ(feed.type, VEMO_ESG_OBJECT_RECORDED_FEED);
        kinds.insert(integer(feed, VEMO_ATTRIBUTE_FEED_TYPE));
        EXPECT_EQ(vemo_test::text_attribute(feed, VEMO_ATTRIBUTE_FILE_LOCATION), file);
    }
    EXPECT_EQ(kinds, (std::multiset<int64_t>{VEMO_FEED_RECORDED_VIDEO, VEMO_FEED_RECORDED_AUDIO,
                                             VEMO_FEED_RECORDED_SUBTITLES}));
    const auto audio = std::find_if(recorded.begin(), recorded.end(), [&](const vemo_esg_object &f) {
        return integer(f, VEMO_ATTRIBUTE_FEED_TYPE) == VEMO_FEED_RECORDED_AUDIO;
    });
    ASSERT_NE(audio, recorded.end());
    EXPECT_EQ(vemo_test::text_attribute(*audio, VEMO_ATTRIBUTE_AUDIO_LANGUAGE), "fin");
    EXPECT_EQ(integer(*audio, VEMO_ATTRIBUTE_PID), 0x102);

    // Played from the file: pictures reach the surface, and the file ends.
    clock.reset();
    CountingSurface surface;
    const vemo_render_data render{VEMO_RENDER_NATIVE_WINDOW, surface.handle(), 0, 0};
    vemo_player player = nullptr;
    ASSERT_EQ(vemo_player_create(&player, &render, 0x5EC), 0);
    for (const auto &feed : recorded)
        ASSERT_EQ(vemo_player_feed_add(player, &feed), 0);
    ASSERT_EQ(vemo_player_start(player, 0), 0);
    ASSERT_TRUE(eventually([&] { return events_of(VEMO_EVENT_PLAYBACK_RUNNING, 0x5EC).size() == 1; }));
    EXPECT_TRUE(eventually([&] { return surface.frames() >= 25; }, 20s)) << surface.frames();
    EXPECT_TRUE(events_of(VEMO_EVENT_PLAYER_ERROR, 0x5EC).empty());
    EXPECT_EQ(vemo_player_stop(player), 0);
    EXPECT_EQ(vemo_player_destroy(player), 0);
    EXPECT_TRUE(eventually([&] { return events_of(VEMO_EVENT_PLAYER_DESTROYED, 0x5EC).size() == 1; }));
}

TEST_F(RecordingTest, ReadsEndWithTheRecorder) {
    start();
    ASSERT_EQ(vemo_recorder_create(&recorder), VEMO_RC_OK);
    ASSERT_EQ(vemo_recorder_activate(recorder, &provider), VEMO_RC_OK);
    const vemo_esg_object one = service_named("Vemo One");
    vemo_esg_object *timer = nullptr;
    const int32_t start_at = static_cast<int32_t>(mibu_time_get_system_time()) + 3600;
    ASSERT_EQ(vemo_recorder_add_timer(recorder, provider.id, &one, VEMO_TIMER_RECORDING, start_at, start_at + 60, 0,
                                      "Later", &timer),
              VEMO_RC_OK);
    EXPECT_EQ(vemo_test::text_attribute(*timer, VEMO_ATTRIBUTE_NAME), "Later");
    EXPECT_EQ(integer(*timer, VEMO_ATTRIBUTE_START_TIME), start_at);

    // Ids the recorder never gave read as errors, and their feeds lead to no file.
    for (int32_t id : {-1, 0, timer->id + 1000}) {
        SCOPED_TRACE(id);
        const vemo_esg_object unknown{VEMO_ESG_OBJECT_RECORDING, id, MIBU_TASK_ID_RECORDER};
        char *text = nullptr;
        EXPECT_EQ(vemo_attribute_get_str(&unknown, VEMO_ATTRIBUTE_NAME, &text), MIBU_ERROR);
        EXPECT_EQ(integer(unknown, VEMO_ATTRIBUTE_START_TIME), -1);
        vemo_esg_object *feeds = nullptr;
        uint32_t count = 0;
        if (vemo_esg_object_feeds_get(&unknown, &feeds, &count) == 0) {
            for (uint32_t i = 0; i < count; ++i)
                EXPECT_EQ(vemo_attribute_get_str(&feeds[i], VEMO_ATTRIBUTE_FILE_LOCATION, &text), MIBU_ERROR);
        }
        mibu_mem_free(feeds);
    }
    ASSERT_EQ(vemo_recorder_close(recorder), VEMO_RC_OK);
    recorder = nullptr;
    char *text = nullptr;
    EXPECT_EQ(vemo_attribute_get_str(timer, VEMO_ATTRIBUTE_NAME, &text), MIBU_ERROR);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(integer(*timer, VEMO_ATTRIBUTE_START_TIME), -1);
    mibu_mem_free(timer);
}

} // namespace
