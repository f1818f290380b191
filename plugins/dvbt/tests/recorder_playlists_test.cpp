// The recorder's playlists on fixed dates of the test clock: schedulings by day, recordings by
// week and month, window boundaries, daylight-saving weeks and the daily refresh.
#include "recorder_fixture.h"

#include "RecorderCalendar.h"

namespace recorder_test {
namespace {

namespace calendar = tessar::calendar;
using fake_recorder::library;

const std::vector<std::string> kMonthsBackFromApril = {
    "recordings.playlist.month.march",   "recordings.playlist.month.february", "recordings.playlist.month.january",
    "recordings.playlist.month.december", "recordings.playlist.month.november", "recordings.playlist.month.october",
    "recordings.playlist.month.september", "recordings.playlist.month.august",  "recordings.playlist.month.july",
    "recordings.playlist.month.june",     "recordings.playlist.month.may",
};

struct LayoutCase {
    std::string name;
    int day; // of April 2026
    int weeks;
};

class RecordingLayout : public RecorderFixture, public ::testing::WithParamInterface<LayoutCase> {};

// W week playlists, placeholders up to five, eleven months back and the older ones.
TEST_P(RecordingLayout, FollowsTheWeeksOfTheMonth) {
    const LayoutCase &c = GetParam();
    start(localTime(2026, 4, c.day, 12));
    std::vector<std::string> expected = {"recordings.playlist.weeks.this", "recordings.playlist.weeks.one",
                                         "recordings.playlist.weeks.two",  "recordings.playlist.weeks.three",
                                         "recordings.playlist.weeks.four", "recordings.playlist.weeks.five"};
    expected.resize(static_cast<size_t>(c.weeks));
    while (expected.size() < 5)
        expected.push_back("");
    expected.insert(expected.end(), kMonthsBackFromApril.begin(), kMonthsBackFromApril.end());
    expected.push_back("recordings.playlist.older");
    const std::vector<Playlist *> playlists = recorder->getRecordings();
    EXPECT_EQ(names(playlists), expected);

    const int64_t week = calendar::getStartOfWeek(now());
    for (int i = 0; i < c.weeks; ++i) {
        auto *p = static_cast<tessar::BroadcastRecorderPlaylist *>(playlists[static_cast<size_t>(i)]);
        EXPECT_EQ(p->getStartTime(), week - i * 604800) << i;
        EXPECT_EQ(p->getEndTime(), week - (i - 1) * 604800) << i;
    }
    for (Playlist *p : playlists)
        EXPECT_TRUE(p->hasTag(tessar::BroadcastRecorder::recordedTagId)) << p->getName();
    auto *older = static_cast<tessar::BroadcastRecorderPlaylist *>(playlists.back());
    EXPECT_EQ(older->getStartTime(), localTime(2025, 5, 1) - 1);
    EXPECT_EQ(older->getEndTime(), 0);
    // Playlist ids follow one another from 99001.
    for (size_t i = 0; i < playlists.size(); ++i)
        EXPECT_EQ(playlists[i]->getId(), 99001u + i);
}

INSTANTIATE_TEST_SUITE_P(Days, RecordingLayout,
                         ::testing::Values(LayoutCase{"First", 1, 2}, LayoutCase{"Fifteenth", 15, 4},
                                           LayoutCase{"TwentyEighth", 28, 5}, LayoutCase{"TwentyNinth", 29, 6}),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

TEST_F(RecorderFixture, OnTheFirstOfMarchLastMonthIsFebruaryWhole) {
    start(localTime(2026, 3, 1, 9));
    const std::vector<Playlist *> playlists = recorder->getRecordings();
    ASSERT_EQ(playlists.size(), 17u);
    auto *february = static_cast<tessar::BroadcastRecorderPlaylist *>(playlists[5]);
    EXPECT_EQ(february->getName(), "recordings.playlist.month.february");
    EXPECT_EQ(february->getStartTime(), localTime(2026, 2, 1));
    EXPECT_EQ(february->getEndTime(), localTime(2026, 3, 1));
    EXPECT_EQ(february->getEndTime() - february->getStartTime(), 28 * 86400);
}

// Windows are open at both ends; a recording goes to the first playlist that takes it.
TEST_F(RecorderFixture, RecordingsGoToTheFirstPlaylistWhoseWindowHoldsTheirStart) {
    prepare(localTime(2026, 4, 15, 12)); // a Wednesday
    const int64_t week = calendar::getStartOfWeek(now());
    struct Stored {
        const char *name;
        int64_t start;
    };
    const Stored stored[] = {
        {"this week", week + 3600},
        {"at the week's start", week},
        {"last week", week - 86400},
        {"in March", localTime(2026, 3, 2, 20)},
        {"a year ago", localTime(2025, 3, 2, 20)},
    };
    for (const Stored &s : stored)
        library().addRecording({static_cast<int32_t>(s.start), static_cast<int32_t>(s.start + 1800), s.name, "Vemo One"});
    restartRecorder();
    const std::vector<Playlist *> playlists = recorder->getRecordings();
    std::map<std::string, std::vector<std::string>> where;
    for (Recording *r : recorder->getRecorded())
        where[r->getName()] = holding(playlists, r);
    EXPECT_EQ(where["this week"], std::vector<std::string>{"recordings.playlist.weeks.this"});
    // Sunday 00:00 lies on the border of two week windows and inside no month before this one.
    EXPECT_EQ(where["at the week's start"], std::vector<std::string>{});
    EXPECT_EQ(where["last week"], std::vector<std::string>{"recordings.playlist.weeks.one"});
    EXPECT_EQ(where["in March"], std::vector<std::string>{"recordings.playlist.month.march"});
    EXPECT_EQ(where["a year ago"], std::vector<std::string>{"recordings.playlist.older"});
}

TEST_F(RecorderFixture, SchedulingsAreListedByDayFromToday) {
    start(localTime(2026, 4, 15, 12)); // a Wednesday
    const std::vector<Playlist *> playlists = recorder->getSchedulings();
    EXPECT_EQ(names(playlists),
              (std::vector<std::string>{"schedulings.playlist.all", "schedulings.playlist.wednesday",
                                        "schedulings.playlist.thursday", "schedulings.playlist.friday",
                                        "schedulings.playlist.saturday", "schedulings.playlist.sunday",
                                        "schedulings.playlist.monday", "schedulings.playlist.tuesday"}));
    for (size_t i = 0; i < playlists.size(); ++i)
        EXPECT_EQ(playlists[i]->getChannelNumber(), i == 0 ? 7u : i - 1) << i;

    const int64_t today = localTime(2026, 4, 15);
    Scheduling *midnight = recorder->record(one, static_cast<int>(today), static_cast<int>(today + 1800));
    Scheduling *friday = recorder->record(two, static_cast<int>(localTime(2026, 4, 17, 20)),
                                          static_cast<int>(localTime(2026, 4, 17, 21)));
    Scheduling *nextWeek = recorder->record(one, static_cast<int>(localTime(2026, 4, 23, 20)),
                                            static_cast<int>(localTime(2026, 4, 23, 21)));
    EXPECT_EQ(holding(playlists, midnight), std::vector<std::string>{"schedulings.playlist.all"});
    EXPECT_EQ(holding(playlists, friday),
              (std::vector<std::string>{"schedulings.playlist.all", "schedulings.playlist.friday"}));
    EXPECT_EQ(holding(playlists, nextWeek), std::vector<std::string>{"schedulings.playlist.all"});
}

// Across the change to summer time (Sunday 29 March 2026, 03:00 in Helsinki) the week and the
// month still start at local midnight, and days stay days.
TEST_F(RecorderFixture, CalendarStaysOnLocalMidnightAcrossSummerTime) {
    useZone("Europe/Helsinki");
    prepare(localTime(2026, 3, 31, 0, 30));
    const int64_t time = localTime(2026, 3, 31, 0, 30);
    EXPECT_EQ(calendar::getStartOfWeek(time), localTime(2026, 3, 29));
    EXPECT_EQ(calendar::getStartOfMonth(time), localTime(2026, 3, 1));
    EXPECT_EQ(calendar::getStartOfDay(time, -2), localTime(2026, 3, 29));
    EXPECT_EQ(calendar::getStartOfDay(localTime(2026, 3, 28, 12), 1), localTime(2026, 3, 29));
    EXPECT_EQ(calendar::getStartOfDay(localTime(2026, 3, 29, 12), 1) - localTime(2026, 3, 29), 23 * 3600);
    // That week is an hour short.
    EXPECT_EQ(calendar::getStartOfWeek(time, 1), localTime(2026, 4, 5));
    EXPECT_EQ(calendar::getStartOfWeek(time, 1) - calendar::getStartOfWeek(time), 7 * 86400 - 3600);
    EXPECT_EQ(calendar::getStartOfWeek(time, -1), localTime(2026, 3, 22));

    restartRecorder();
    auto *thisWeek = static_cast<tessar::BroadcastRecorderPlaylist *>(recorder->getRecordings().front());
    EXPECT_EQ(thisWeek->getStartTime(), localTime(2026, 3, 29));
    EXPECT_EQ(thisWeek->getEndTime(), localTime(2026, 4, 5));
}

// Month lengths in local days (Helsinki: summer time from the last Sunday of March to the last
// of October), years counted from 1900; months past either end of a year fall in the next or
// the previous one.
TEST(RecorderCalendar, SecondsInMonths) {
    const vemo_test::TimeZone zone("Europe/Helsinki");
    constexpr int64_t day = 86400;
    struct Row {
        const char *name;
        int first, count, year;
        int64_t seconds;
    };
    const Row rows[] = {
        {"February of a leap year", 1, 0, 124, 29 * day},
        {"February of a common year", 1, 0, 126, 28 * day},
        {"February of a century year", 1, 0, 200, 28 * day},
        {"February of a fourth century year", 1, 0, 100, 29 * day},
        {"March, an hour short", 2, 0, 126, 31 * day - 3600},
        {"October, an hour long", 9, 0, 126, 31 * day + 3600},
        {"the thirteenth month is January", 12, 0, 125, 31 * day},
        {"December and January", 11, 1, 125, 62 * day},
        {"a whole year", 0, 11, 126, 365 * day},
        {"the month before January", 0, -1, 126, 31 * day},
        {"three months back over a leap February", 2, -3, 124, 91 * day},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(calendar::calculateSecondsInMonths(row.first, row.count, row.year), row.seconds);
        if (row.count == 0) {
            EXPECT_EQ(calendar::getSecondsInMonth(row.first, row.year), row.seconds);
        }
    }
}

TEST_F(RecorderFixture, RefreshMovesTheDaysAndLaysTheRecordingsOutAgain) {
    const int64_t evening = localTime(2026, 4, 27, 20);
    prepare(localTime(2026, 4, 28, 12)); // a Tuesday, the fifth week of April
    const int32_t id = library().addRecording({static_cast<int32_t>(evening), static_cast<int32_t>(evening + 1800),
                                               "Monday film", "Vemo One"});
    restartRecorder();
    ASSERT_EQ(recorder->getRecordings().size(), 17u);
    Scheduling *thursday = recorder->record(one, static_cast<int>(localTime(2026, 4, 30, 20)),
                                            static_cast<int>(localTime(2026, 4, 30, 21)));
    const std::vector<Playlist *> before = recorder->getRecordings();

    // The 29th has a sixth week: one playlist more, in the week places.
    advance(86400);
    heard.take();
    recorder->refresh();
    std::vector<Playlist *> after = recorder->getRecordings();
    ASSERT_EQ(after.size(), 18u);
    EXPECT_EQ(after[5]->getName(), "recordings.playlist.weeks.five");
    EXPECT_EQ(after[6]->getName(), "recordings.playlist.month.march");
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[6], before[5]);
    EXPECT_EQ(after.back(), before.back());
    // The film stays in this week's playlist, reported again.
    Recording *film = recorder->getRecorded().front();
    EXPECT_EQ(film->getContentId(), static_cast<unsigned int>(id));
    EXPECT_EQ(holding(after, film), std::vector<std::string>{"recordings.playlist.weeks.this"});
    const std::vector<std::string> reports = heard.take();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "playlist recordings.playlist.weeks.this Monday film"),
              reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "playlist recordings.playlist.weeks.five"), reports.end());
    // Days start from today, Wednesday; Thursday's scheduling is in its day again.
    std::vector<Playlist *> days = recorder->getSchedulings();
    EXPECT_EQ(days[1]->getName(), "schedulings.playlist.wednesday");
    EXPECT_EQ(holding(days, thursday),
              (std::vector<std::string>{"schedulings.playlist.all", "schedulings.playlist.thursday"}));

    // On the first of May two weeks are enough: the list shrinks back to 17.
    advance(2 * 86400);
    recorder->refresh();
    after = recorder->getRecordings();
    ASSERT_EQ(after.size(), 17u);
    EXPECT_EQ(names(after)[1], "recordings.playlist.weeks.one");
    EXPECT_EQ(names(after)[2], "");
    EXPECT_EQ(after[5]->getName(), "recordings.playlist.month.april");
    // Friday the first still belongs to the week of the film.
    EXPECT_EQ(holding(after, film), std::vector<std::string>{"recordings.playlist.weeks.this"});
}

} // namespace
} // namespace recorder_test
