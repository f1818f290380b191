// The property-file grammar: statements, comments, line ends, duplicates and types.
#include <string>

#include <chrono>
#include <future>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ThemeReader/Properties.h"
#include "Utils/ScreenGeometryUtils.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/temp_dir.h"

namespace {

using vemo_test::TempDirTest;
using vemo_test::write_file;

class PropertiesTest : public TempDirTest {
protected:
    Properties load(std::string_view text) {
        const auto path = dir.path() / "test.properties";
        write_file(path, text);
        return Properties(QString::fromStdString(path.string()));
    }
};

// One statement, and what a look-up of its key then reads back.
struct StatementCase {
    const char *name;
    std::string text;
    const char *key;
    const char *expectedString; // nullptr: the default comes back
    int expectedInt;            // kDefault: the default comes back
    int expectedBool;           // -1: the default comes back
    friend void PrintTo(const StatementCase &row, std::ostream *os) { *os << row.name; }
};
constexpr int kDefault = -777;

class StatementTest : public PropertiesTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(StatementTest, ReadsBack) {
    const auto &c = GetParam();
    const Properties p = load(c.text);
    if (c.expectedString)
        EXPECT_EQ(p.getString(c.key, "default"), c.expectedString);
    else
        EXPECT_EQ(p.getString(c.key, "default"), "default");
    EXPECT_EQ(p.getInt(c.key, kDefault, kAnyInt), c.expectedInt);
    EXPECT_EQ(p.getBoolean(c.key, true), c.expectedBool == -1 ? true : c.expectedBool == 1);
    EXPECT_EQ(p.getBoolean(c.key, false), c.expectedBool == -1 ? false : c.expectedBool == 1);
}

const StatementCase kStatements[] = {
    {"Int", "int:top-bar-height:80", "top-bar-height", nullptr, 80, -1},
    {"IntWithUnit", "int:w:12px", "w", nullptr, 12, -1},
    {"IntWithoutDigitsIsZero", "int:w:abc", "w", nullptr, 0, -1},
    {"NegativeInt", "int:w:-5", "w", nullptr, -5, -1},
    {"IntBeyond32BitsSaturates", "int:w:99999999999", "w", nullptr, 2147483647, -1},
    {"String", "string:font-body:Arial,15,0,0", "font-body", "Arial,15,0,0", kDefault, -1},
    {"LeadingBlanksOfValueDropped", "string:k: \t value", "k", "value", kDefault, -1},
    {"SingleColonInValueKept", "string:url:http://host/x", "url", "http://host/x", kDefault, -1},
    {"DoubledColonCollapses", "string:k:a::b", "k", "a:b", kDefault, -1},
    {"TrailingColonLost", "string:k:a:", "k", "a", kDefault, -1},
    {"EmptyValueStoresNothing", "string:k:", "k", nullptr, kDefault, -1},
    {"BlankValueThenColonIsEmptyString", "string:k: :", "k", "", kDefault, -1},
    {"HashAfterValueIsText", "string:k:v # note", "k", "v # note", kDefault, -1},
    {"CommentLine", "#string:k:v", "k", nullptr, kDefault, -1},
    {"CommentEndsAtSemicolon", "# note;string:k:v", "k", "v", kDefault, -1},
    {"BlankBeforeColonSkips", "string :k:v", "k", nullptr, kDefault, -1},
    {"BlankAfterColonJoinsKey", "string: k:v", "k", nullptr, kDefault, -1},
    {"UnknownType", "float:k:1.5", "k", nullptr, kDefault, -1},
    {"TwoPiecesOnly", "string:k", "k", nullptr, kDefault, -1},
    {"BooleanTrue", "boolean:debug_enabled:true", "debug_enabled", nullptr, kDefault, 1},
    {"BooleanCapitalisedIsFalse", "boolean:b:True", "b", nullptr, kDefault, 0},
    {"BooleanOneIsFalse", "boolean:b:1", "b", nullptr, kDefault, 0},
    {"BooleanYesIsFalse", "boolean:b:yes", "b", nullptr, kDefault, 0},
    {"BlockReadsAsStatements", "general {\n  int:k:3;\n}", "k", nullptr, 3, -1},
    {"CrLfLineEnds", "string:a:1\r\nint:k:7\r\n", "k", nullptr, 7, -1},
    {"BytesAfterZeroIgnored", std::string("int:k:1\n", 8) + std::string(1, '\0') + "int:k2:2\nint:k:9", "k2", nullptr, kDefault, -1},
};

INSTANTIATE_TEST_SUITE_P(Grammar, StatementTest, ::testing::ValuesIn(kStatements),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PropertiesTest, CrLfFileReadsLikeLfFile) {
    const std::string lf = "# comment\nint:a:1\nstring:b:x y\nboolean:c:true\nstring:b:second\n";
    std::string crlf;
    for (char ch : lf)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const Properties a = load(lf);
    const Properties b = load(crlf);
    EXPECT_EQ(a.getInt("a", 0, kAnyInt), b.getInt("a", 0, kAnyInt));
    EXPECT_EQ(a.getString("b", ""), b.getString("b", ""));
    EXPECT_EQ(a.getBoolean("c", false), b.getBoolean("c", false));
    EXPECT_EQ(a.getStringList("b", ""), b.getStringList("b", ""));
    EXPECT_EQ(b.getString("b", ""), "x y");
}

TEST_F(PropertiesTest, DuplicatesAndTypesApart) {
    const Properties p = load("string:k:first\nint:k:5\nstring:k:second\nint:k:6\nboolean:k:true\nboolean:k:false");
    EXPECT_EQ(p.getString("k", ""), "first");
    EXPECT_EQ(p.getInt("k", 0, kAnyInt), 5);
    EXPECT_TRUE(p.getBoolean("k", false));
    EXPECT_EQ(p.getStringList("k", "d"), (QStringList{"first", "second"}));
}

TEST_F(PropertiesTest, StringListOfAbsentKey) {
    const Properties withStrings = load("string:other:x\nint:n:1");
    EXPECT_TRUE(withStrings.getStringList("k", "d").isEmpty());
    EXPECT_EQ(withStrings.getString("k", "d"), "d");
    const Properties withoutStrings = load("int:n:1");
    EXPECT_EQ(withoutStrings.getStringList("k", "d"), QStringList{"d"});
}

TEST_F(PropertiesTest, UnreadableSourcesGiveDefaults) {
    write_file(dir.path() / "empty.properties", "");
    for (const QString &path : {QString(), QString::fromStdString(dir.file("missing.properties")),
                                QString::fromStdString(dir.file("empty.properties")),
                                QString::fromStdString(dir.path().string())}) {
        SCOPED_TRACE(path.toStdString());
        const Properties p(path);
        EXPECT_EQ(p.getInt("k", 4, kAnyInt), 4);
        EXPECT_EQ(p.getString("k", "d"), "d");
        EXPECT_TRUE(p.getBoolean("k", true));
        EXPECT_EQ(p.getStringList("k", "d"), QStringList{"d"});
    }
}

// A pipe named like a property file is not waited on: the defaults come at once. (A reader
// that waits gets the pipe's end when the test gives up, so that the test can finish.)
TEST_F(PropertiesTest, APipeNamedLikeAPropertyFileGivesDefaultsAtOnce) {
    const std::string path = dir.file("pipe.properties");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async,
                              [&] { return Properties(QString::fromStdString(path)).getInt("k", 4, kAnyInt); });
    const bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered)
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(answered);
    EXPECT_EQ(reading.get(), 4);
}

TEST_F(PropertiesTest, MalformedLinesAreSkippedAndTheRestRead) {
    const Properties p = load("int:a:1\nnonsense line\nint :b:2\n:::\nstring:c:ok\nint:d:4");
    EXPECT_EQ(p.getInt("a", 0, kAnyInt), 1);
    EXPECT_EQ(p.getInt("b", -1, kAnyInt), -1);
    EXPECT_EQ(p.getString("c", ""), "ok");
    EXPECT_EQ(p.getInt("d", 0, kAnyInt), 4);
}

TEST_F(PropertiesTest, SettersReplaceEveryEntryOfTheirTypeOnly) {
    Properties p = load("int:k:1\nint:k:2\nstring:s:x");
    p.setIntValue("k", 9);
    EXPECT_EQ(p.getInt("k", 0, kAnyInt), 9);
    p.setIntValue("new", 3);
    EXPECT_EQ(p.getInt("new", 0, kAnyInt), 3);
    p.setStringValue("s", "y");
    EXPECT_EQ(p.getStringList("s", ""), QStringList{"y"});
    // The file had no boolean entry, so there is no boolean map to write into.
    p.setBoolValue("b", true);
    EXPECT_FALSE(p.getBoolean("b", false));
}

TEST(PropertiesTokenize, AppendsMaximalRunsWithoutEmptyTokens) {
    std::vector<std::string> tokens{"kept"};
    Properties::tokenize(";;a;b{c}}\n;", tokens, "\n{;}");
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "b", "c"}));
}

} // namespace

namespace {

// A value is read only within the range its use allows; outside it the default stands and one
// log line names the file, the key and the value.
TEST_F(PropertiesTest, IntegersOutsideTheirRangeAreRefusedWithOneLogLine) {
    const Properties p = load("int:low:-1\nint:zero:0\nint:top:16384\nint:high:16385\n"
                              "int:max:2147483647\nint:min:-2147483648");
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    ScreenGeometryUtils::setScreenSize(QSize(0, 0)); // no screen to bound the lengths by
    const struct {
        const char *key;
        int expected; // 7: refused, the default
    } cases[] = {{"low", 7}, {"zero", 0}, {"top", 16384}, {"high", 7}, {"max", 7}, {"min", 7}, {"absent", 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        EXPECT_EQ(p.getInt(c.key, 7, theme_range::length), c.expected);
        if (c.expected == 7 && std::string(c.key) != "absent") {
            ASSERT_EQ(log.lines().size(), 1);
            EXPECT_TRUE(
                log.lines().front().contains(QString::fromStdString((dir.path() / "test.properties").string())));
            EXPECT_TRUE(log.lines().front().contains(QStringLiteral(" %1 is ").arg(c.key)));
        } else {
            EXPECT_TRUE(log.lines().isEmpty());
        }
    }
    ScreenGeometryUtils::setScreenSize(screen);
}

} // namespace

namespace {

// A length longer than the screen shows is brought down to the screen's longer side, silently
// (a theme made for a larger screen is no fault); before the screen is known, the range alone
// bounds it. Positions and other integers keep their value.
TEST_F(PropertiesTest, LengthsBeyondTheScreenAreBroughtDownToIt) {
    const Properties p = load("int:top:16384\nint:wide:900\nint:narrow:700\nint:none:-1");
    const QSize saved = ScreenGeometryUtils::getScreenSize();
    const struct {
        QSize screen;
        const char *key;
        ThemeRange range;
        int expected;
    } cases[] = {
        {QSize(0, 0), "top", theme_range::length, 16384},
        {QSize(800, 600), "top", theme_range::length, 800},
        {QSize(600, 800), "top", theme_range::length, 800},
        {QSize(800, 600), "wide", theme_range::length, 800},
        {QSize(800, 600), "narrow", theme_range::length, 700},
        {QSize(800, 600), "top", theme_range::lengthOrNone, 800},
        {QSize(800, 600), "none", theme_range::lengthOrNone, -1},
        {QSize(800, 600), "top", theme_range::coordinate, 16384},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " on " << c.screen.width() << "x" << c.screen.height());
        ScreenGeometryUtils::setScreenSize(c.screen);
        LogCapture log;
        EXPECT_EQ(p.getInt(c.key, 7, c.range), c.expected);
        EXPECT_TRUE(log.lines().isEmpty());
    }
    ScreenGeometryUtils::setScreenSize(saved);
}

} // namespace
