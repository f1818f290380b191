// The library folder's location files and language file: what is taken, what is skipped, and
// the log line that says why.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "ScanFiles.h"
#include "vemo_test/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tessar::Location;

struct Entry {
    // The last two follow the configuration struct's order, not the column order of the file:
    // entries() fills third from symbol_rate and fourth from modulation. A file line "858000000
    // 8000000 1 2" is therefore expected as {858000000, 8000000, 2, 1}.
    int32_t frequency, bandwidth, third, fourth;
    bool operator==(const Entry &) const = default;
};

std::vector<Entry> entries(const Location &location) {
    std::vector<Entry> out;
    // Reads exactly count entries, so the result also shows how many lines the reader accepted,
    // not just their values.
    for (int32_t i = 0; i < location.configuration.count; ++i) {
        const vemo_scan_entry &e = location.configuration.entries[i];
        out.push_back({e.frequency, e.bandwidth, e.symbol_rate, e.modulation});
    }
    return out;
}

// Turns a list into one string such as "(474000000 8000000 0 0)", so that a failed comparison
// shows the numbers of both lists side by side. An empty list gives an empty string.
std::string printed(const std::vector<Entry> &list) {
    std::string out;
    for (const Entry &e : list)
        out += "(" + std::to_string(e.frequency) + " " + std::to_string(e.bandwidth) + " " + std::to_string(e.third) +
               " " + std::to_string(e.fourth) + ")";
    return out;
}

struct LocationCase {
    const char *name;
    std::string text;
    std::string country;
    std::string flag;
    std::vector<Entry> expected;
    // An empty list is a check too: the file must then cause no output on stderr at all.
    std::vector<std::string> logged; // parts of the warnings the file must cause
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the row type. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const LocationCase &row, std::ostream *out) { *out << row.name; }

class LocationFileTest : public vemo_test::TempDirTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(LocationFileTest, ReadsTheValidLinesAndLogsTheRest) {
    const LocationCase &row = GetParam();
    const std::string path = dir.file("country.txt");
    vemo_test::write_file(path, row.text);
    Location location;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(tessar::loadScanConfiguration(path, &location));
    // Fetching the text also ends the capture, so it is done once, straight after the load, and
    // kept for the several searches below.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(location.country, row.country);
    EXPECT_EQ(location.flag, row.flag);
    EXPECT_EQ(printed(entries(location)), printed(row.expected));
    for (const std::string &part : row.logged)
        EXPECT_NE(log.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << log;
    // Without this branch a row with no expected warnings would accept any log, since the loop
    // above has nothing to look for.
    if (row.logged.empty()) {
        EXPECT_EQ(log, "");
    }
}

// Builds a country line and count frequencies 1000 apart, from 100000000 upwards. As no two are
// equal, a comparison shows which lines were kept: with 130 lines the last one is 100129000.
std::string manyLines(int count) {
    std::string text = "COUNTRY Many\n";
    for (int i = 0; i < count; ++i)
        text += std::to_string(100000000 + i * 1000) + " 8000000\n";
    return text;
}

// Must use the same formula as manyLines(). Called with 128 against a file of 130 lines, it ends
// at 100127000, which proves that the first frequencies are kept and the last two dropped.
std::vector<Entry> manyEntries(int count) {
    std::vector<Entry> out;
    for (int i = 0; i < count; ++i)
        out.push_back({100000000 + i * 1000, 8000000, 0, 0});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LocationFileTest,
    ::testing::Values(
        LocationCase{"Example",
                     "COUNTRY Finland\nFLAG fi.svg\n# Digita\n474000000 8000000\n858000000 8000000 1 2\n",
                     "Finland",
                     "fi.svg",
                     {{474000000, 8000000, 0, 0}, {858000000, 8000000, 2, 1}},
                     {}},
        LocationCase{"CountryAfterAnyCharacterAndLastOneCounts",
                     "COUNTRY:Norway\n\n\n474000000 8000000\nCOUNTRY Sweden\n",
                     "Sweden",
                     "",
                     {{474000000, 8000000, 0, 0}},
                     {}},
        LocationCase{"NoCountryLine", "474000000 8000000\n", "", "", {{474000000, 8000000, 0, 0}}, {}},
        LocationCase{"CarriageReturnLineEnds",
                     "COUNTRY Finland\r\nFLAG fi.png\r\n474000000 8000000\r\n",
                     "Finland",
                     "fi.png",
                     {{474000000, 8000000, 0, 0}},
                     {"carriage-return line ends"}},
        LocationCase{"BrokenNumbers",
                     "COUNTRY X\n474000000 8000000\n47400000O 8000000\n482000000 -8000000\n490000000 8000000 x\n"
                     "99999999999 8000000\n0 8000000\n498000000 8000000\n",
                     "X",
                     "",
                     {{474000000, 8000000, 0, 0}, {498000000, 8000000, 0, 0}},
                     {"line 3: \"47400000O 8000000\" has a broken number", "line 4:", "line 5:", "line 6:", "line 7:"}},
        LocationCase{"ShortAndSingleTokenLines",
                     "COUNTRY X\n12\n123\n474000000 8000000\n",
                     "X",
                     "",
                     {{474000000, 8000000, 0, 0}},
                     {"line 2: too short", "line 3: not a frequency and a bandwidth"}},
        LocationCase{"MoreThan128Frequencies",
                     manyLines(130),
                     "Many",
                     "",
                     manyEntries(128),
                     {"more than 128 frequencies; the last 2 are not scanned"}}),
    [](const ::testing::TestParamInfo<LocationCase> &info) { return info.param.name; });

TEST(LocationFiles, AMissingFileAddsNothingAndSaysSo) {
    Location location;
    // A marker value: if it is still there after the failed load, the caller's object was left
    // alone.
    location.country = "kept";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(tessar::loadScanConfiguration("/nonexistent/folder/fi.txt", &location));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open /nonexistent/folder/fi.txt"),
              std::string::npos);
    EXPECT_EQ(location.country, "kept");
}

// A file longer than the reader takes: the line cut at the limit is not read as a frequency.
TEST(LocationFiles, AnOverlongFileEndsAtItsLastWholeLine) {
    vemo_test::TempDir dir;
    std::string text = "COUNTRY Long\n474000000 8000000\n";
    // The two lines so far take 31 bytes, so this adds 65496 '#' characters and a line end,
    // bringing the text to 65528 bytes. Just 8 bytes of the next line, "85800000", fit before the
    // 64 KiB mark. The filler starts with '#' and so counts as a comment line, adding no
    // frequency.
    text += std::string(64 * 1024 - text.size() - 9, '#') + "\n";
    text += "858000000 8000000\n"; // crosses the limit
    vemo_test::write_file(dir.path() / "long.txt", text);
    Location location;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(tessar::loadScanConfiguration(dir.file("long.txt"), &location));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("the rest is not read"), std::string::npos);
    EXPECT_EQ(printed(entries(location)), printed({{474000000, 8000000, 0, 0}}));
}

// What is not a regular file is not read, whatever its name: a pipe would wait for a writer
// for ever, a folder would read as an empty file. Neither makes a country or a language.
struct NotAFileCase {
    const char *name;
    // Creates the object under test at the path it is given; the test body then reads from that
    // same path.
    std::function<void(const std::filesystem::path &)> make;
};

void PrintTo(const NotAFileCase &row, std::ostream *out) { *out << row.name; }

class NotAFileTest : public vemo_test::TempDirTest, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAFileTest, IsRefusedAtOnceWithALogLine) {
    // An ordinary location file name, so a refusal can't be due to the name.
    const std::filesystem::path path = dir.path() / "fi.txt";
    GetParam().make(path);
    // The readers run on their own thread because opening a pipe that has no writer can block
    // without end. The test can then report a timeout instead of hanging.
    auto reading = std::async(std::launch::async, [&] {
        Location location;
        location.country = "kept";
        const bool read = tessar::loadScanConfiguration(path.string(), &location);
        // The first value is true when the load both reports success and replaces the marker
        // country. The language reader runs afterwards on the same path, so a blocking open could
        // happen twice within this task.
        return std::make_pair(read && location.country != "kept", tessar::loadEsgLanguages(path.string()).size());
    });
    const bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Two rounds, one for each reader in the task. O_NONBLOCK keeps this thread from waiting in
    // turn: if nobody is reading the pipe, open returns -1 at once and close merely fails on it.
    if (!answered) // a reader waiting on the pipe gets its end, so that the test can finish
        for (int i = 0; i < 2; ++i)
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(answered);
    // Waits for the task to finish, so it has to come after the pipe has been released above. It
    // also keeps path, which the task captured by reference, alive for as long as it is used.
    const auto [located, languages] = reading.get();
    EXPECT_FALSE(located);
    EXPECT_EQ(languages, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(
        NotAFileCase{"Pipe", [](const std::filesystem::path &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        NotAFileCase{"Folder", [](const std::filesystem::path &p) { std::filesystem::create_directory(p); }},
        NotAFileCase{"LinkToAPipe",
                     [](const std::filesystem::path &p) {
                         // The pipe gets a neighbouring name, fi.txt.pipe, and the link takes the
                         // tested path. The refusal must therefore depend on what the link leads
                         // to.
                         ASSERT_EQ(::mkfifo((p.string() + ".pipe").c_str(), 0600), 0);
                         std::filesystem::create_symlink(p.string() + ".pipe", p);
                     }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocationFiles, FullScanComesFirstThenTheOthersByName) {
    vemo_test::TempDir dir;
    for (const char *name : {"se.txt", "zz.txt", "fullscan.txt", "fi.txt", "notes.md", "a.TXT", ".txt"})
        vemo_test::write_file(dir.path() / name, "x");
    std::filesystem::create_directory(dir.path() / "folder.txt");
    // After the full scan comes plain byte order, where '.' sorts before letters, so ".txt"
    // precedes "fi.txt". Left out are notes.md, a.TXT because the extension is matched by case,
    // and folder.txt because it is a directory. The content "x" is no valid location, yet the
    // files are listed.
    const std::vector<std::string> expected = {dir.file("fullscan.txt"), dir.file(".txt"), dir.file("fi.txt"),
                                               dir.file("se.txt"), dir.file("zz.txt")};
    EXPECT_EQ(tessar::loadLocationFileNames(dir.path().string()), expected);
    // A folder that doesn't exist gives an empty list rather than an exception.
    EXPECT_TRUE(tessar::loadLocationFileNames(dir.file("missing")).empty());
}

// The files shipped in the library folder read without a warning.
TEST(LocationFiles, TheShippedFilesAreClean) {
    const std::vector<std::string> paths = tessar::loadLocationFileNames(TESSAR_LIBRARY_DATA "/locations");
    // Stops the test before front() is called on an empty list, and makes sure the loop below has
    // more than the full scan to check.
    ASSERT_GT(paths.size(), 1u);
    EXPECT_EQ(paths.front(), TESSAR_LIBRARY_DATA "/locations/fullscan.txt");
    // The interface gives the full scan its own cell by this exact name.
    Location full;
    ASSERT_TRUE(tessar::loadScanConfiguration(paths.front(), &full));
    EXPECT_EQ(full.country, "Full Scan");
    for (const std::string &path : paths) {
        // Adds the file's path to any failure inside this round, as the checks themselves don't
        // name it.
        SCOPED_TRACE(path);
        Location location;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(tessar::loadScanConfiguration(path, &location));
        // The capture is started and ended within each round, so a warning is tied to the file
        // that caused it.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(location.country.empty());
        EXPECT_GT(location.configuration.count, 0);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tessar::loadEsgLanguages(TESSAR_LIBRARY_DATA "/scan_conf.txt").front(), "fin");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

struct LanguageCase {
    const char *name;
    std::string text;
    // Expected codes in file order, repeats included.
    std::vector<std::string> codes;
};

void PrintTo(const LanguageCase &row, std::ostream *out) { *out << row.name; }

class LanguageFileTest : public vemo_test::TempDirTest, public ::testing::WithParamInterface<LanguageCase> {};

// The log is captured just to keep it out of the test output; its text is not compared, so a row
// says nothing about warnings.
TEST_P(LanguageFileTest, ListsTheCodesOfTheLangLines) {
    vemo_test::write_file(dir.path() / "scan_conf.txt", GetParam().text);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tessar::loadEsgLanguages(dir.file("scan_conf.txt")), GetParam().codes);
    ::testing::internal::GetCapturedStderr();
}

// "lang:fin:x" fails for having three tokens and "Lang:fin" for its capital letter, while blanks,
// tabs and a carriage return after the code are cut off. A file with no usable line gives an empty
// list, with no default code put in.
INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageFileTest,
    ::testing::Values(LanguageCase{"CommentsSkipped", "lang:fin\nlang:swe\n#lang:eng\n", {"fin", "swe"}},
                      LanguageCase{"OnlyExactTwoTokenLangLines", "lang:fin:x\nLang:fin\nlang:deu\n", {"deu"}},
                      LanguageCase{"TrailingBlanksAndCarriageReturn", "lang:fin \t\r\nlang:swe\r\n", {"fin", "swe"}},
                      LanguageCase{"DuplicatesKept", "lang:fin\nlang:fin\n", {"fin", "fin"}},
                      LanguageCase{"NoUsableLine", "# none\nxx\n", {}}),
    [](const ::testing::TestParamInfo<LanguageCase> &info) { return info.param.name; });

} // namespace
