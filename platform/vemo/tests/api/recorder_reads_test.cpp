// Attribute reads and feed lists of the recorder's objects, routed through a registered
// operation table. The table here answers with values that name the word called and the id
// passed, and holds each word in the shape the recorder gives it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo/vemo_api.h"

namespace {

using namespace std::chrono_literals;

constexpr int32_t kOwner = MIBU_TASK_ID_RECORDER;
mibu_database *const kDb = reinterpret_cast<mibu_database *>(0xDB);

template <int Word>
int int_word(mibu_database *db, uint32_t id, int32_t *out) {
    if (db != kDb)
        return 1;
    *out = Word * 1000 + static_cast<int32_t>(id);
    return 0;
}

template <int Word>
int text_word(mibu_database *db, uint32_t id, char **out) {
    if (db != kDb)
        return 1;
    *out = mibu_string_duplicate(("w" + std::to_string(Word) + ":" + std::to_string(id)).c_str());
    return 0;
}

// Feed ids of a recording: two per handle.
int feeds_word(mibu_database *db, uint32_t, uint32_t handle, uint32_t **ids, uint32_t *count) {
    if (db != kDb)
        return 1;
    *ids = static_cast<uint32_t *>(mibu_mem_calloc(2 * sizeof(uint32_t)));
    (*ids)[0] = handle * 10 + 1;
    (*ids)[1] = handle * 10 + 2;
    *count = 2;
    return 0;
}

// A read that waits until the test lets it go.
std::promise<void> *g_entered = nullptr;
std::shared_future<void> g_release;
int blocking_word(mibu_database *, uint32_t, char **out) {
    g_entered->set_value();
    g_release.wait();
    *out = mibu_string_duplicate("late");
    return 0;
}

// Every word the recorder fills, each answering with its own word number.
struct Table {
    vemo_recorder_operations ops{};

    Table() {
        ops.recording_feeds = feeds_word;
        ops.timer_end_time = int_word<2>;
        ops.timer_start_time = int_word<3>;
        ops.timer_end_time_text = text_word<4>;
        ops.timer_start_time_text = text_word<5>;
        ops.timer_description = text_word<17>;
        ops.timer_service_name = text_word<19>;
        ops.timer_name = text_word<23>;
        ops.timer_file_location = text_word<36>;
        ops.timer_protocol = int_word<40>;
        ops.timer_alarm_time = int_word<45>;
        ops.timer_char_encoding = text_word<46>;
        ops.timer_is_active = int_word<47>;
        ops.recording_end_time = int_word<51>;
        ops.recording_start_time = int_word<52>;
        ops.recording_end_time_text = text_word<53>;
        ops.recording_start_time_text = text_word<54>;
        ops.recording_description = text_word<66>;
        ops.recording_feeds_again = feeds_word;
        ops.recording_free = int_word<70>;
        ops.recording_protected = int_word<71>;
        ops.recording_name = text_word<72>;
        ops.recording_parental_rating = text_word<73>;
        ops.recording_description_again = text_word<78>;
        ops.recording_file_location = text_word<85>;
        ops.recording_channel_number = int_word<91>;
        ops.recording_char_encoding = text_word<95>;
        ops.recording_is_active = int_word<96>;
        ops.feed_end_time = int_word<100>;
        ops.feed_start_time = int_word<101>;
        ops.feed_language = text_word<109>;
        ops.feed_type = int_word<125>;
        ops.feed_location = text_word<134>;
        ops.feed_pid = int_word<139>;
    }
};

enum class Read { integer, text };

struct Row {
    const char *name;
    int32_t kind;
    int32_t attribute;
    Read read;
    int word; // -1: the read fails
};

std::ostream &operator<<(std::ostream &os, const Row &row) { return os << row.name; }

const Row kRows[] = {
    {"TimerEnd", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_END_TIME, Read::integer, 2},
    {"TimerStart", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_START_TIME, Read::integer, 3},
    {"TimerEndText", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_END_TIME_TEXT, Read::text, 4},
    {"TimerStartText", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_START_TIME_TEXT, Read::text, 5},
    {"TimerDescription", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_DESCRIPTION, Read::text, 17},
    {"TimerServiceName", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_SERVICE_NAME, Read::text, 19},
    {"TimerName", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_NAME, Read::text, 23},
    {"TimerFile", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_FILE_LOCATION, Read::text, 36},
    {"TimerHasNoRating", VEMO_ESG_OBJECT_TIMER, VEMO_ATTRIBUTE_PARENTAL_RATING, Read::text, -1},
    {"RecordingEnd", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_END_TIME, Read::integer, 51},
    {"RecordingStart", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_START_TIME, Read::integer, 52},
    {"RecordingEndText", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_END_TIME_TEXT, Read::text, 53},
    {"RecordingStartText", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_START_TIME_TEXT, Read::text, 54},
    {"RecordingDescription", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_DESCRIPTION, Read::text, 66},
    // Word 68 lists the feeds: the service name is the row's, read through the timer's word.
    {"RecordingServiceName", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_SERVICE_NAME, Read::text, 19},
    {"RecordingFree", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_FREE, Read::integer, 70},
    {"RecordingProtected", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_PROTECTED, Read::integer, 71},
    {"RecordingTitle", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_NAME, Read::text, 72},
    {"RecordingRating", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_PARENTAL_RATING, Read::text, 73},
    {"RecordingFile", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_FILE_LOCATION, Read::text, 85},
    {"RecordingChannelNumber", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_CHANNEL_NUMBER, Read::integer, 91},
    {"FeedEnd", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_END_TIME, Read::integer, 100},
    {"FeedStart", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_START_TIME, Read::integer, 101},
    {"FeedLanguage", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_LANGUAGE, Read::text, 109},
    {"FeedAudioLanguage", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_AUDIO_LANGUAGE, Read::text, 109},
    {"FeedType", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_FEED_TYPE, Read::integer, 125},
    {"FeedFile", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_FILE_LOCATION, Read::text, 134},
    {"FeedPid", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_PID, Read::integer, 139},
    // A text word read as a number, a number read as text, an attribute no word answers.
    {"TitleAsNumber", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_NAME, Read::integer, -1},
    {"StartAsText", VEMO_ESG_OBJECT_RECORDING, VEMO_ATTRIBUTE_START_TIME, Read::text, -1},
    {"UnknownAttribute", VEMO_ESG_OBJECT_RECORDING, 99, Read::text, -1},
    {"FeedOfTimerAttribute", VEMO_ESG_OBJECT_RECORDED_FEED, VEMO_ATTRIBUTE_NAME, Read::text, -1},
};

class RecorderReadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mibu_manager_register_recorder(&table.ops, kDb), 0); }
    void TearDown() override { mibu_manager_unregister_recorder(&table.ops); }

    // The value read, or "error".
    static std::string read(const vemo_esg_object &object, int32_t attribute, Read how) {
        if (how == Read::integer) {
            int64_t value = 0;
            return vemo_attribute_get_int(&object, attribute, &value) == 0 ? std::to_string(value) : "error";
        }
        char *text = nullptr;
        if (vemo_attribute_get_str(&object, attribute, &text) != 0)
            return text ? "error with text" : "error";
        std::string out = text ? text : "<null>";
        mibu_mem_free(text);
        return out;
    }

    Table table;
};

class RecorderWordTest : public RecorderReadsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(RecorderWordTest, ReadGoesThroughItsWord) {
    const Row &row = GetParam();
    const vemo_esg_object object{row.kind, 7, kOwner};
    std::string expected = "error";
    if (row.word >= 0)
        expected = row.read == Read::integer ? std::to_string(row.word * 1000 + 7)
                                             : "w" + std::to_string(row.word) + ":7";
    EXPECT_EQ(read(object, row.attribute, row.read), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RecorderWordTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

TEST_F(RecorderReadsTest, FlagsReadAsBooleans) {
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, 3, kOwner};
    int32_t flag = -1;
    ASSERT_EQ(vemo_attribute_get_bool(&recording, VEMO_ATTRIBUTE_PROTECTED, &flag), 0);
    EXPECT_EQ(flag, 1);
}

TEST_F(RecorderReadsTest, ObjectsNotOwnedByTheRecorderAreRefused) {
    for (int32_t owner : {0, 1, int32_t{kOwner + 1}}) {
        const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, 7, owner};
        EXPECT_EQ(read(recording, VEMO_ATTRIBUTE_NAME, Read::text), "error") << owner;
        vemo_esg_object *feeds = nullptr;
        uint32_t count = 5;
        EXPECT_NE(vemo_esg_object_feeds_get(&recording, &feeds, &count), 0) << owner;
        EXPECT_EQ(feeds, nullptr);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(RecorderReadsTest, RecordingFeedsComeFromWordZero) {
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, 4, kOwner};
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(vemo_esg_object_feeds_get(&recording, &feeds, &count), 0);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(feeds[0].type, VEMO_ESG_OBJECT_RECORDED_FEED);
    EXPECT_EQ(feeds[0].id, 41);
    EXPECT_EQ(feeds[1].id, 42);
    EXPECT_EQ(feeds[1].owner, kOwner);
    EXPECT_EQ(read(feeds[1], VEMO_ATTRIBUTE_FEED_TYPE, Read::integer), "125042");
    mibu_mem_free(feeds);

    // Timers and feeds have no feeds of their own.
    for (int32_t kind : {int32_t{VEMO_ESG_OBJECT_TIMER}, int32_t{VEMO_ESG_OBJECT_RECORDED_FEED}, int32_t{VEMO_ESG_OBJECT_FEED}, 0, -1}) {
        const vemo_esg_object other{kind, 4, kOwner};
        EXPECT_EQ(vemo_esg_object_feeds_get(&other, &feeds, &count), MIBU_BAD_ARGUMENT) << kind;
    }
    EXPECT_EQ(vemo_esg_object_feeds_get(nullptr, &feeds, &count), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(vemo_esg_object_feeds_get(&recording, nullptr, &count), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(vemo_esg_object_feeds_get(&recording, &feeds, nullptr), MIBU_BAD_ARGUMENT);
}

TEST_F(RecorderReadsTest, NothingIsReadOnceTheRecorderIsGone) {
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, 7, kOwner};
    ASSERT_EQ(mibu_manager_unregister_recorder(&table.ops), 0);
    EXPECT_EQ(read(recording, VEMO_ATTRIBUTE_NAME, Read::text), "error");
    EXPECT_EQ(read(recording, VEMO_ATTRIBUTE_START_TIME, Read::integer), "error");
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(vemo_esg_object_feeds_get(&recording, &feeds, &count), MIBU_ERROR);
    // Only the registered table is removed; a second recorder waits for the first to go.
    EXPECT_EQ(mibu_manager_unregister_recorder(&table.ops), MIBU_ERROR);
    Table other;
    ASSERT_EQ(mibu_manager_register_recorder(&other.ops, kDb), 0);
    EXPECT_EQ(mibu_manager_register_recorder(&table.ops, kDb), MIBU_ERROR);
    EXPECT_EQ(mibu_manager_unregister_recorder(&other.ops), 0);
}

TEST_F(RecorderReadsTest, EmptyWordsAreNotCalled) {
    table.ops.recording_name = nullptr;
    table.ops.recording_feeds = nullptr;
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, 7, kOwner};
    EXPECT_EQ(read(recording, VEMO_ATTRIBUTE_START_TIME, Read::integer), "52007");
    EXPECT_EQ(read(recording, VEMO_ATTRIBUTE_NAME, Read::text), "error");
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(vemo_esg_object_feeds_get(&recording, &feeds, &count), MIBU_ERROR);
}

TEST_F(RecorderReadsTest, RemovalWaitsForTheReadInFlight) {
    std::promise<void> entered, release;
    g_entered = &entered;
    g_release = release.get_future().share();
    table.ops.recording_file_location = blocking_word;
    const vemo_esg_object recording{VEMO_ESG_OBJECT_RECORDING, 7, kOwner};
    auto reader = std::async(std::launch::async, [&] { return read(recording, VEMO_ATTRIBUTE_FILE_LOCATION, Read::text); });
    entered.get_future().wait();
    std::atomic<bool> removed{false};
    std::thread remover([&] {
        mibu_manager_unregister_recorder(&table.ops);
        removed = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(removed);
    release.set_value();
    remover.join();
    EXPECT_TRUE(removed);
    EXPECT_EQ(reader.get(), "late");
    EXPECT_EQ(read(recording, VEMO_ATTRIBUTE_FILE_LOCATION, Read::text), "error");
    g_entered = nullptr;
}

} // namespace
