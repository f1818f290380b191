/*
 * Exercises the rules that decide which timers stand in the way of a new one, how a recording's
 * file name and path are built, and when a timer's name counts as a programme's name. The conflict
 * checks run from a table: each row goes to check_conflicts with a fixed clock and a callback that
 * maps services to sources. The file name tests also pass the current time as an argument, so
 * their expected strings can be exact.
 */
#include "rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "text.h"

namespace {

using sorvel::TimerSpan;

constexpr int64_t kHour = 3600;
constexpr int64_t k2000 = 20 * kHour; // 20:00 of the day the times count from

// TV1 and TV2 share source 1; TV3 is on source 2, TV4 on source 3.
int source_of(const std::string &service, uint32_t &source) {
    static const std::map<std::string, uint32_t> sources = {{"TV1", 1}, {"TV2", 1}, {"TV3", 2}, {"TV4", 3}};
    // The two failure codes differ, 45 here and 1 for a service absent from the map, so a row can
    // tell that check_conflicts hands back the callback's own code. Neither failure writes to
    // source.
    if (service == "broken")
        return 45;
    const auto found = sources.find(service);
    if (found == sources.end())
        return 1;
    source = found->second;
    return 0;
}

struct ConflictCase {
    const char *name;
    std::vector<TimerSpan> timers;
    uint32_t source;
    int64_t start, end;
    int32_t frontends;
    int result;
    // Compared as a vector, so order counts. It is empty both for no collision and for a failed
    // source lookup, which is why result is checked too.
    std::vector<uint32_t> handles;
};

class ConflictRules : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(ConflictRules, GiveTheCollidingTimers) {
    const ConflictCase &c = GetParam();
    // 19:00, or 68400. A timer from k2000 - kHour to k2000 is therefore already running, while
    // kTv3Evening is still an hour away.
    const int64_t now = k2000 - kHour;
    const sorvel::Conflicts got = sorvel::check_conflicts(c.timers, c.source, c.start, c.end, now, c.frontends, source_of);
    EXPECT_EQ(got.result, c.result);
    EXPECT_EQ(got.handles, c.handles);
}

const TimerSpan kTv3Evening{1, k2000, k2000 + kHour, false, "TV3"};

// Touching spans do not collide: a request from 21:00 passes a timer ending at 21:00. Other
// sources count once each and collide when they use up the front ends. With two front ends, TV3
// alone leaves one for source 1, TV3 and TV4 leave none and both handles come back, and two timers
// on TV3 still take one. GoogleTest builds test names from the row names, so these must be unique
// and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Timers, ConflictRules,
    ::testing::Values(
        ConflictCase{"OtherSourceOverlapping", {kTv3Evening}, 1, k2000 + kHour / 2, k2000 + 3 * kHour / 2, 1, 0, {1}},
        ConflictCase{"SameSourceOverlapping", {kTv3Evening}, 2, k2000 + kHour / 2, k2000 + 3 * kHour / 2, 1, 0, {}},
        ConflictCase{"StartsWhereTheOtherEnds", {kTv3Evening}, 1, k2000 + kHour, k2000 + 2 * kHour, 1, 0, {}},
        ConflictCase{"EndsWhereTheOtherStarts", {kTv3Evening}, 1, k2000 - kHour, k2000, 1, 0, {}},
        ConflictCase{"Enclosing", {kTv3Evening}, 1, k2000 - kHour / 2, k2000 + 2 * kHour, 1, 0, {1}},
        ConflictCase{"TwoFrontEndsOneOtherSource", {kTv3Evening}, 1, k2000, k2000 + kHour, 2, 0, {}},
        ConflictCase{"TwoFrontEndsTwoOtherSources",
                     {kTv3Evening, {2, k2000, k2000 + kHour, false, "TV4"}}, 1, k2000, k2000 + kHour, 2, 0, {1, 2}},
        ConflictCase{"TwoTimersOnOneOtherSource",
                     {kTv3Evening, {2, k2000, k2000 + kHour, false, "TV3"}}, 1, k2000, k2000 + kHour, 2, 0, {}},
        ConflictCase{"TimeShiftIsNeverInTheWay", {{1, k2000, 0, true, "TV3"}}, 1, k2000, k2000 + kHour, 1, 0, {}},
        // A new time-shift timer runs from now with no end.
        ConflictCase{"TimeShiftDuringATimer", {{1, k2000 - kHour, k2000, false, "TV3"}}, 1, 0, 0, 1, 0, {1}},
        ConflictCase{"TimeShiftBeforeATimer", {kTv3Evening}, 1, 0, 0, 1, 0, {}},
        ConflictCase{"PastStartCountsFromNow", {{1, k2000 - kHour, k2000, false, "TV3"}}, 1, 1, k2000 - kHour / 2, 1, 0,
                     {1}},
        ConflictCase{"UnknownService", {{1, k2000, k2000 + kHour, false, "gone"}}, 1, k2000, k2000 + kHour, 1, 1, {}},
        ConflictCase{"UnreadableSource", {{1, k2000, k2000 + kHour, false, "broken"}}, 1, k2000, k2000 + kHour, 1, 45,
                     {}}),
    [](const ::testing::TestParamInfo<ConflictCase> &info) { return std::string(info.param.name); });

// 2026-01-01 20:00 UTC.
constexpr int64_t kStart = 1767225600 + k2000;

TEST(RecordingFileName, IsAFolderAndAFileOfOneName) {
    EXPECT_EQ(sorvel::recording_file_name(kStart, kStart - 10, "TV1", "News"),
              "2026-01-01T20_00_00_TV1_News/2026-01-01T20_00_00_TV1_News.ts");
    // A start already past (or 0) dates the recording now.
    EXPECT_EQ(sorvel::recording_file_name(0, kStart, "TV1", "News"),
              sorvel::recording_file_name(kStart, kStart, "TV1", "News"));
}

TEST(RecordingFileName, NamesCannotAddFoldersOrClimbOut) {
    for (const auto &[service, title] : std::vector<std::pair<std::string, std::string>>{
             {"../../x", "News"}, {"TV1", "../../../etc/passwd"}, {"/abs", "a/b"}, {"..", ".."}}) {
        const std::string name = sorvel::recording_file_name(kStart, kStart, service, title);
        ASSERT_FALSE(name.empty()) << service << " " << title;
        // The one slash parts folder from file, so none may survive from the service or title.
        EXPECT_EQ(std::count(name.begin(), name.end(), '/'), 1) << name;
        const std::string path = sorvel::recording_path("/rec", name);
        // Normalising resolves dot-dot segments by text alone, without the disk, so a climb out of
        // the folder would show in the result.
        const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
        EXPECT_EQ(normal.string().rfind("/rec/", 0), 0u) << path;
        EXPECT_EQ(normal.parent_path().parent_path(), std::filesystem::path("/rec")) << path;
    }
}

TEST(RecordingFileName, LongNamesAreCutOnACharacterBoundaryInBothHalves) {
    std::string title;
    for (int i = 0; i < 300; ++i)
        title += "\xE2\x82\xAC"; // three bytes each
    const std::string name = sorvel::recording_file_name(kStart, kStart, "TV1", title);
    // The folder name appears twice, plus a slash and ".ts", so 254 bytes allow it 125. The date
    // and "TV1" with their underscores take 24, leaving 101, which holds at most 33 three-byte
    // signs.
    ASSERT_LE(name.size(), 254u);
    const auto slash = name.find('/');
    ASSERT_NE(slash, std::string::npos);
    const std::string folder = name.substr(0, slash);
    EXPECT_EQ(name.substr(slash + 1), folder + ".ts");
    // Whole characters only: the folder ends with a complete euro sign.
    EXPECT_EQ(folder.substr(folder.size() - 3), "\xE2\x82\xAC");
}

TEST(RecordingPath, StoredNamesStayBelowTheRecordingsFolder) {
    EXPECT_EQ(sorvel::recording_path("/rec", "a/a.ts"), "/rec/a/a.ts");
    EXPECT_EQ(std::filesystem::path(sorvel::recording_path("/rec", "../../etc/x.ts")).lexically_normal().string().rfind(
                  "/rec/", 0),
              0u);
}

// Being a prefix is not enough: "Uutiset" and the empty name both begin the longer programme name
// yet do not match, and neither do 200 letters of 300. The euro row has a limit of 254, which
// falls inside the 85th sign, as 84 signs take 252 bytes.
TEST(NamesProgramme, TheSameProgrammeOrItsNameCutToFitTheField) {
    std::string euros;
    for (int i = 0; i < 100; ++i)
        euros += "\xE2\x82\xAC"; // three bytes each
    const std::string letters(300, 'a');
    struct Row {
        const char *what;
        std::string timer, programme;
        bool same;
    } rows[] = {
        {"the same name", "Uutiset", "Uutiset", true},
        {"another name", "Uutiset", "Elokuva: Pitkä matka", false},
        {"a short name that begins the programme's", "Uutiset", "Uutiset ja sää", false},
        {"no name for a named programme", "", "Uutiset", false},
        {"cut by the sender, inside a character", sorvel::cut_utf8(euros, 254), euros, true},
        {"cut by the recorder", sorvel::cut_utf8(letters, sorvel::kNameBytes), letters, true},
        {"a long name that begins another", sorvel::cut_utf8(letters, 254), "b" + letters, false},
        {"a cut too short for the field", sorvel::cut_utf8(letters, 200), letters, false},
    };
    for (const Row &row : rows) {
        // Adds the row's label to a failure message, since all rows share one expectation.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(sorvel::names_programme(row.timer, row.programme), row.same);
    }
}

} // namespace
