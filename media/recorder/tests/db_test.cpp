/*
 * Tests the recorder's database by writing rows through the sorvel functions or plain SQL and
 * reading them back, mostly through the C getters. Each fixture test opens its own database in a
 * temporary folder, so handles start at 1 and no row carries over from another test. Helpers copy
 * the getters' allocated results into strings and vectors and free them. The second fixture also
 * runs the manager, whose language and recordings folder properties steer some of the reads. The
 * damaged-file test opens its database itself, because its file must exist before the opening.
 */
#include "sorvel/recorder_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rows.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_string.h"
#include "vemo/mibu_os.h"
#include "vemo_test/temp_dir.h"

namespace {

using sorvel::RecordingRow;

class RecorderDb : public vemo_test::TempDirTest {
protected:
    void SetUp() override { ASSERT_EQ(mibu_recorder_db_open(dir.path().c_str(), &db), 0); }
    // Closes whatever db points to at the end, so a test that reopens the database must store the
    // new pointer in the same member.
    void TearDown() override { mibu_db_close(db); }

    // Rows differ only in the name and the two flags; tests below rely on the fixed values, such
    // as the end time 2000 and the file name "a/a.ts". The insert is checked with EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    uint32_t add(const std::string &name, uint32_t is_timer = 1, uint32_t is_recording = 0) {
        RecordingRow row;
        row.protocol = 7;
        row.service_name = "TV1";
        row.start_time = 1000;
        row.end_time = 2000;
        row.activation_alarm_sec = 60;
        row.name = name;
        row.filename = "a/a.ts";
        row.is_timer = is_timer;
        row.is_recording = is_recording;
        EXPECT_EQ(sorvel::insert_recording(db, row), 0);
        return row.handle;
    }

    std::string text(int (*get)(mibu_database *, uint32_t, char **), uint32_t handle) {
        char *out = nullptr;
        if (get(db, handle, &out) != 0)
            return "<none>";
        std::string copy = out;
        mibu_mem_free(out);
        return copy;
    }

    // Both outputs start out empty, so a getter that succeeds without touching them yields an
    // empty vector.
    std::vector<uint32_t> list(int (*get)(mibu_database *, uint32_t **, uint32_t *)) {
        uint32_t *handles = nullptr;
        uint32_t count = 0;
        EXPECT_EQ(get(db, &handles, &count), 0);
        std::vector<uint32_t> out(handles, handles + count);
        mibu_mem_free(handles);
        return out;
    }

    mibu_database *db = nullptr;
};

TEST_F(RecorderDb, HandlesAreTheIdsTheTableAssignsStartingAtOne) {
    EXPECT_EQ(add("first"), 1u);
    EXPECT_EQ(add("second"), 2u);
    EXPECT_EQ(text(mibu_recorder_timer_name_get, 2), "second");
}

TEST_F(RecorderDb, RowsSurviveReopening) {
    const uint32_t handle = add("News");
    // The fixture's own connection is closed and replaced, so the reads below can only come from
    // the file on disk.
    mibu_db_close(db);
    ASSERT_EQ(mibu_recorder_db_open(dir.path().c_str(), &db), 0);
    int32_t start = 0, end = 0, alarm = 0, protocol = 0;
    EXPECT_EQ(mibu_recorder_timer_start_time_get(db, handle, &start), 0);
    EXPECT_EQ(mibu_recorder_timer_end_time_get(db, handle, &end), 0);
    EXPECT_EQ(mibu_recorder_timer_alarm_time_get(db, handle, &alarm), 0);
    EXPECT_EQ(mibu_recorder_timer_protocol_get(db, handle, &protocol), 0);
    EXPECT_EQ((std::vector<int32_t>{start, end, alarm, protocol}), (std::vector<int32_t>{1000, 2000, 60, 7}));
    EXPECT_EQ(text(mibu_recorder_timer_id_get, handle), "TV1");
    // The helper leaves the character encoding empty, and it reads back as "N/A".
    EXPECT_EQ(text(mibu_recorder_recording_char_encoding_get, handle), "N/A");
    // The id sequence continues from the stored rows instead of starting again at 1.
    EXPECT_EQ(add("next"), handle + 1);
}

TEST_F(RecorderDb, TextsAreStoredAsGivenNotAsSql) {
    // If the single quote ended the SQL literal, the rest would run as a statement or break the
    // insert. The equal text proves that nothing was altered, and the list that follows proves
    // that the table is still there.
    const std::string hostile = "It's \"<b>&</b>\"'); DROP TABLE recording; --";
    const uint32_t handle = add(hostile);
    EXPECT_EQ(text(mibu_recorder_timer_name_get, handle), hostile);
    EXPECT_EQ(list(mibu_recorder_timers_get), std::vector<uint32_t>{handle});
}

TEST_F(RecorderDb, LongTextsAreCutOnACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 200; ++i)
        name += "\xC3\xA4"; // two bytes each: 400 in all
    const uint32_t handle = add(name);
    const std::string stored = text(mibu_recorder_timer_name_get, handle);
    // The name field takes 255 bytes, which would split the 128th character. The cut steps back to
    // 254 bytes, which is 127 whole characters.
    EXPECT_EQ(stored.size(), 254u);
    EXPECT_EQ(stored, name.substr(0, 254));
}

TEST_F(RecorderDb, MissingRowsAndEmptyTextsAreNotFound) {
    // A value that differs from the initial zero of other outputs shows that a failed read leaves
    // the caller's variable alone.
    int32_t value = 5;
    EXPECT_NE(mibu_recorder_timer_start_time_get(db, 42, &value), 0);
    EXPECT_EQ(value, 5);
    // Here the row exists and only its name is empty, yet the getter reports failure just as it
    // does for a missing row.
    EXPECT_EQ(text(mibu_recorder_timer_name_get, add("")), "<none>");
}

TEST_F(RecorderDb, ListsSeparateTimersFromRecordings) {
    // Marker values tell an untouched output from a cleared one. The pointer is not valid memory,
    // so it must not be read or freed before a getter has replaced it.
    uint32_t *handles = reinterpret_cast<uint32_t *>(0x1);
    uint32_t count = 9;
    // No timer leaves the outputs as they were; no recording clears them.
    EXPECT_EQ(mibu_recorder_timers_get(db, &handles, &count), 0);
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(mibu_recorder_recordings_get(db, &handles, &count), 0);
    EXPECT_EQ(handles, nullptr);
    EXPECT_EQ(count, 0u);

    const uint32_t waiting = add("waiting");
    const uint32_t finished = add("finished", 0, 0);
    EXPECT_EQ(list(mibu_recorder_timers_get), std::vector<uint32_t>{waiting});
    // Without a row that recorded, the rows that are no longer timers are the recordings.
    EXPECT_EQ(list(mibu_recorder_recordings_get), std::vector<uint32_t>{finished});
    // This row is still a timer, but its recording flag puts it among the recordings. Now that one
    // row has recorded, "finished", whose flag is 0, drops out of the list.
    const uint32_t recording = add("recording", 1, 1);
    EXPECT_EQ(list(mibu_recorder_recordings_get), std::vector<uint32_t>{recording});
}

TEST_F(RecorderDb, ActiveMeansRecordingOrTimeShift) {
    struct Case {
        const char *name;
        uint32_t is_timer, is_recording;
        int32_t active;
    };
    // A row has to be a timer to be active, so the last case is inactive although its recording
    // flag is set. The name "timeshift" stands in for the recording flag: with both flags as in
    // the second case, it turns 0 into 1.
    for (const Case &c : {Case{"news", 1, 1, 1}, Case{"news", 1, 0, 0}, Case{"timeshift", 1, 0, 1},
                          Case{"timeshift", 0, 0, 0}, Case{"news", 0, 1, 0}}) {
        // Neither expected result is -1, so a getter that returns 0 without writing its output
        // fails the test.
        int32_t active = -1;
        EXPECT_EQ(mibu_recorder_timer_is_active(db, add(c.name, c.is_timer, c.is_recording), &active), 0);
        EXPECT_EQ(active, c.active) << c.name << " " << c.is_timer << c.is_recording;
    }
}

TEST_F(RecorderDb, UpdateRewritesOnlyItsRow) {
    const uint32_t kept = add("kept");
    // A fresh row carries only what is set here, and its handle selects the row to rewrite. The
    // untouched neighbour shows that the update is limited to that handle.
    RecordingRow row;
    row.handle = add("before");
    row.service_name = "TV10";
    row.name = "after";
    row.start_time = 3000;
    row.is_timer = 1;
    row.is_recording = 1;
    ASSERT_EQ(sorvel::update_recording(db, row), 0);
    EXPECT_EQ(text(mibu_recorder_timer_name_get, row.handle), "after");
    EXPECT_EQ(text(mibu_recorder_timer_id_get, row.handle), "TV10");
    EXPECT_EQ(text(mibu_recorder_timer_name_get, kept), "kept");
    EXPECT_EQ(list(mibu_recorder_recordings_get), std::vector<uint32_t>{row.handle});
}

TEST_F(RecorderDb, DeleteRemovesTheRowsOfItsHandleInEveryTable) {
    const uint32_t gone = add("gone");
    const uint32_t kept = add("kept");
    // Both handles get a row in each side table, which makes the count below telling: 2 would mean
    // that the table was skipped, 0 that the delete ignored the handle.
    for (uint32_t handle : {gone, kept}) {
        ASSERT_EQ(mibu_db_executef(db, nullptr, "INSERT INTO extra_info (fk_handle) VALUES (%u);", handle), 0);
        ASSERT_EQ(mibu_db_executef(db, nullptr, "INSERT INTO event (fk_handle) VALUES (%u);", handle), 0);
        ASSERT_EQ(mibu_db_executef(db, nullptr, "INSERT INTO feed (fk_handle) VALUES (%u);", handle), 0);
    }
    ASSERT_EQ(sorvel::delete_recording(db, gone), 0);
    for (const char *table : {"extra_info", "event", "feed"}) {
        mibu_db_result *result = nullptr;
        ASSERT_EQ(mibu_db_executef(db, &result, "SELECT fk_handle FROM %s;", table), 0);
        EXPECT_EQ(mibu_db_result_get_row_count(result), 1u) << table;
        uint64_t handle = 0;
        ASSERT_EQ(mibu_db_result_next_row(result), 0);
        EXPECT_EQ(mibu_db_result_get_uint(result, "fk_handle", &handle), 0);
        // The count alone would also be 1 if the wrong row had been removed, so the surviving
        // handle is checked too.
        EXPECT_EQ(handle, kept) << table;
        mibu_db_result_free(result);
    }
    EXPECT_EQ(list(mibu_recorder_timers_get), std::vector<uint32_t>{kept});
}

TEST_F(RecorderDb, EventTextsAreRewrittenInPlaceAndEndTimesMove) {
    const uint32_t handle = add("News");
    ASSERT_EQ(sorvel::write_event(db, handle, {"eng", "News", "N/A"}), 0);
    // The second write for the same handle must replace the first, so the table still holds one
    // row afterwards. The quotes in the name check that the rewriting path stores text as given,
    // as inserting does.
    ASSERT_EQ(sorvel::write_event(db, handle, {"fin", "It's 'news'", "Päivän"}), 0);
    // Start and end are equal at first, as for a recording that has just begun; the update then
    // moves the end from 1000 to 1800.
    ASSERT_EQ(sorvel::insert_extra_info(db, handle, {1000, 1000, 1, 0, "0", 1}), 0);
    ASSERT_EQ(sorvel::update_end_time(db, handle, 1800), 0);
    mibu_db_result *result = nullptr;
    ASSERT_EQ(mibu_db_execute(db, "SELECT * FROM event;", &result), 0);
    ASSERT_EQ(mibu_db_result_get_row_count(result), 1u);
    const char *name = nullptr;
    ASSERT_EQ(mibu_db_result_next_row(result), 0);
    ASSERT_EQ(mibu_db_result_get_text(result, "name", &name), 0);
    // The text is compared before the result is freed and is not freed itself, unlike the strings
    // from the recorder's getters.
    EXPECT_STREQ(name, "It's 'news'");
    mibu_db_result_free(result);
    ASSERT_EQ(mibu_db_execute(db, "SELECT * FROM extra_info;", &result), 0);
    int64_t end = 0;
    ASSERT_EQ(mibu_db_result_next_row(result), 0);
    ASSERT_EQ(mibu_db_result_get_int(result, "end_time", &end), 0);
    EXPECT_EQ(end, 1800);
    mibu_db_result_free(result);
}

TEST_F(RecorderDb, AnUnopenableFileIsRefused) {
    // A separate pointer keeps the fixture's open database out of this test; it must still be null
    // after the failed opening.
    mibu_database *other = nullptr;
    const std::string missing = dir.file("no/such/folder");
    EXPECT_NE(mibu_recorder_db_open(missing.c_str(), &other), 0);
    EXPECT_EQ(other, nullptr);
}

// A damaged file is set aside, not deleted, and a new one takes its place.
TEST(RecorderDbFile, ADamagedFileIsSetAsideAndANewOneMade) {
    vemo_test::TempDir dir;
    const std::string damaged = "not a database, and long enough to look like a header of one........";
    vemo_test::write_file(dir.path() / "recorder.dat", damaged);
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_recorder_db_open(dir.path().c_str(), &db), 0);
    RecordingRow row;
    row.name = "News";
    EXPECT_EQ(sorvel::insert_recording(db, row), 0);
    // Handle 1 shows that the new file starts with an empty table.
    EXPECT_EQ(row.handle, 1u);
    mibu_db_close(db);
    std::ifstream aside(dir.path() / "recorder.dat.damaged");
    // The bytes set aside must equal the original ones exactly, so nothing was written into the
    // damaged file before it was moved.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
}

} // namespace

namespace {

// The reads the core makes of a recording's extra information, programme texts and feeds.
class RecordingReads : public RecorderDb {
protected:
    void SetUp() override {
        // The manager must be running before a test sets its properties. It starts before the
        // database opens and stops after it closes, so it outlasts each connection.
        ASSERT_EQ(mibu_manager_init(), 0);
        RecorderDb::SetUp();
    }
    void TearDown() override {
        RecorderDb::TearDown();
        mibu_manager_deinit();
    }
    // Two different markers separate the ways to go wrong: -100 means that the getter failed, -1
    // that it returned 0 without writing a value.
    int32_t number(int (*get)(mibu_database *, uint32_t, int32_t *), uint32_t key) {
        int32_t out = -1;
        return get(db, key, &out) == 0 ? out : -100;
    }
};

TEST_F(RecordingReads, ProgrammeTextsFollowThePreferredLanguage) {
    const uint32_t handle = add("News", 0, 1);
    // The literal handle 1 is right only because the row added above is the first in a new
    // database.
    ASSERT_EQ(mibu_db_execute(db, "INSERT INTO event (fk_handle, language_code, name, description) VALUES "
                                  "(1, 'fin', 'Uutiset', 'Päivän uutiset'), (1, 'swe', 'Nyheter', 'Dagens nyheter');",
                              nullptr), 0);
    EXPECT_EQ(text(mibu_recorder_recording_name_get, handle), "Uutiset");
    ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_LANGUAGE, "swe"), 0);
    EXPECT_EQ(text(mibu_recorder_recording_name_get, handle), "Nyheter");
    EXPECT_EQ(text(mibu_recorder_recording_description_get, handle), "Dagens nyheter");
    // No row is in this language, so the choice falls back to the first row, the Finnish one.
    ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_LANGUAGE, "deu"), 0);
    EXPECT_EQ(text(mibu_recorder_recording_name_get, handle), "Uutiset");
    EXPECT_EQ(text(mibu_recorder_recording_name_get, 99), "<none>");
}

// A timer shows its own name; its text is that of its programme row only when the row is the
// programme the name names. The row was looked up in the guide at the timer's start and may
// hold another programme.
TEST_F(RecordingReads, ATimersTextIsOnlyThatOfTheProgrammeItNames) {
    // The last case cuts this name to 252 bytes. By the rule in names_programme that is long
    // enough for a cut name, since 252 + 4 reaches 255, so the programme still matches.
    const std::string long_name(300, 'a');
    struct Row {
        const char *what;
        std::string timer;
        std::vector<sorvel::EventRow> events;
        const char *language;
        std::string text;
    } rows[] = {
        {"its programme", "Uutiset", {{"fin", "Uutiset", "Päivän uutiset"}}, "", "Päivän uutiset"},
        {"another programme", "Uutiset", {{"fin", "Elokuva: Pitkä matka", "Seikkailuelokuva."}}, "", "<none>"},
        {"its programme, though another row has the language",
         "Uutiset",
         {{"fin", "Uutiset", "Päivän uutiset"}, {"swe", "Nyheter", "Dagens nyheter"}},
         "swe",
         "Päivän uutiset"},
        {"of its programme's rows, the one in the language",
         "Uutiset",
         {{"fin", "Uutiset", "Päivän uutiset"}, {"swe", "Uutiset", "Dagens nyheter"}},
         "swe",
         "Dagens nyheter"},
        {"a name cut to fit the field", long_name.substr(0, 252), {{"fin", long_name, "Pitkä nimi"}}, "", "Pitkä nimi"},
    };
    // All cases share one database, but each adds its own timer, so programme rows do not mix. The
    // language is set every time because the case before may have left another. In the third case
    // the name outweighs the language; in the fourth both rows bear the name and the language
    // decides.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_LANGUAGE, row.language), 0);
        const uint32_t handle = add(row.timer);
        for (const auto &event : row.events)
            ASSERT_EQ(mibu_db_executef(db, nullptr,
                                       "INSERT INTO event (fk_handle, language_code, name, description) "
                                       "VALUES (%u, '%s', '%s', '%s');",
                                       handle, event.language_code.c_str(), event.name.c_str(),
                                       event.description.c_str()),
                      0);
        EXPECT_EQ(text(mibu_recorder_timer_description_get, handle), row.text);
    }
}

TEST_F(RecordingReads, ExtraInformationAndTimes) {
    const uint32_t handle = add("News", 0, 1);
    // The return value is itself the answer here: 1 until the extra information is written, then
    // 0. An unknown handle and a null database also give 1.
    EXPECT_EQ(mibu_recorder_recording_program_event_id_get(db, handle), 1);
    // The values differ from the helper's 1000 and 2000, so the time reads below show that they
    // come from this row. The protection value 7 must read back as 1, because the getter reports
    // only whether it is set.
    ASSERT_EQ(sorvel::insert_extra_info(db, handle, {1767225600, 1767229200, 0, 7, "12", 41}), 0);
    EXPECT_EQ(mibu_recorder_recording_program_event_id_get(db, handle), 0);
    EXPECT_EQ(mibu_recorder_recording_program_event_id_get(db, 99), 1);
    EXPECT_EQ(mibu_recorder_recording_program_event_id_get(nullptr, handle), 1);
    EXPECT_EQ(number(mibu_recorder_recording_start_time_get, handle), 1767225600);
    EXPECT_EQ(number(mibu_recorder_recording_end_time_get, handle), 1767229200);
    EXPECT_EQ(number(mibu_recorder_recording_is_free, handle), 0);
    EXPECT_EQ(number(mibu_recorder_recording_is_protected, handle), 1);
    EXPECT_EQ(number(mibu_recorder_recording_logical_channel_number_get, handle), 41);
    EXPECT_EQ(text(mibu_recorder_recording_parental_rating_get, handle), "12");
    // The expected text comes from the same conversion function, so the test does not depend on
    // the date format.
    char expected[MIBU_DATE_TIME_STR_SIZE] = "";
    ASSERT_EQ(mibu_time_to_date_time_str(1767225600, expected), 0);
    EXPECT_EQ(text(mibu_recorder_recording_start_time_string_get, handle), expected);
    EXPECT_EQ(number(mibu_recorder_recording_start_time_get, 99), -100);
    // A time-shift recording still grows: it ends now.
    const uint32_t timeshift = add("timeshift", 1, 0);
    // The row holds the end time 2000 from the helper, which the getter must pass over in favour
    // of the current time.
    EXPECT_EQ(number(mibu_recorder_recording_end_time_get, timeshift), mibu_time_get_system_time());
    // The file lies below the recordings folder.
    ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_RECORDINGS_FOLDER, "/rec"), 0);
    EXPECT_EQ(text(mibu_recorder_recording_filename_get, handle), "/rec/a/a.ts");
}

TEST_F(RecordingReads, FeedsByIdAndTheHandleItselfWithoutFeedRows) {
    const uint32_t with = add("News", 0, 1);
    const uint32_t without = add("Other", 0, 1);
    // The three types cover video, audio and a value outside the known 1 to 3, which must read
    // back as type 0 instead of failing.
    ASSERT_EQ(sorvel::insert_feed(db, with, {1, 0x101, "eng"}), 0);
    ASSERT_EQ(sorvel::insert_feed(db, with, {2, 0x102, ""}), 0);
    ASSERT_EQ(sorvel::insert_feed(db, with, {9, 0x103, "fin"}), 0);
    const auto feeds = [&](uint32_t handle) {
        uint32_t *ids = nullptr;
        uint32_t count = 0;
        EXPECT_EQ(mibu_recorder_recording_feeds_get(db, 0, handle, &ids, &count), 0);
        std::vector<uint32_t> out(ids, ids + count);
        mibu_mem_free(ids);
        return out;
    };
    const auto ids = feeds(with);
    // The reads below index up to the third id, so the test has to stop here if there are fewer.
    ASSERT_EQ(ids.size(), 3u);
    // A recording without feed rows still yields one id, its own handle, so a caller does not get
    // an empty list.
    EXPECT_EQ(feeds(without), std::vector<uint32_t>{without});
    EXPECT_EQ(number(mibu_recorder_feed_pid_get, ids[1]), 0x102);
    EXPECT_EQ(number(mibu_recorder_feed_type_get, ids[0]), VEMO_FEED_RECORDED_VIDEO);
    EXPECT_EQ(number(mibu_recorder_feed_type_get, ids[1]), VEMO_FEED_RECORDED_AUDIO);
    EXPECT_EQ(number(mibu_recorder_feed_type_get, ids[2]), 0);
    EXPECT_EQ(text(mibu_recorder_feed_language_get, ids[0]), "eng");
    // An empty language is no error, and nothing is handed out.
    char *language = nullptr;
    // Called directly because the text helper cannot take a success that leaves its output null.
    EXPECT_EQ(mibu_recorder_feed_language_get(db, ids[1], &language), 0);
    EXPECT_EQ(language, nullptr);
}

} // namespace
