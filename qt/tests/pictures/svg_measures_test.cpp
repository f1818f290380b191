// What is kept of the decoder's findings on the theme's sheets, in the data folder, for later
// starts: only what depends on the sheet's content, the rules and the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include <QCoreApplication>

#include "ThemeReader/ThemeHandler.h"
#include "pictures/SvgMeasures.h"
#include "pictures/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

using picture_decoder::Verdict;

picture_decoder::Digest digestNamed(int n) { return pictures::digestOf(QByteArray::number(n)); }

class SvgMeasuresTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        const int fd = ::open(dataFolder().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ThemeHandler::setDataFolder(fd);
        ::close(fd);
    }
    void TearDown() override {
        ThemeHandler::setDataFolder(-1);
        ThemeFolderTest::TearDown();
    }
    std::filesystem::path kept() const { return data.path() / "svg_measures"; }
    std::string keptText() const {
        std::ifstream in(kept());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// A later start (the file read anew) knows what the content decides: a sheet read or refused by
// what it holds, an element's bounds, an element the sheet lacks. What a limit of processor time
// or memory decided holds for the run that met it, and is asked again at the next start; so is
// what got no answer.
TEST_F(SvgMeasuresTest, ARefusalByTimeIsNotKeptForALaterStart) {
    const picture_decoder::Digest read = digestNamed(1), refused = digestNamed(2), slow = digestNamed(3),
                                  lost = digestNamed(4);
    const QRectF bounds(1.5, 2, 30.25, 40);
    const struct {
        const char *name;
        std::function<void(SvgMeasures &)> take;
        std::function<void(SvgMeasures &, bool later)> check;
    } rows[] = {
        {"sheets",
         [&](SvgMeasures &m) {
             m.setSheetReads(read, Verdict::Within);
             m.setSheetReads(refused, Verdict::Refused);
             m.setSheetReads(slow, Verdict::OverLimit);
             m.setSheetReads(lost, Verdict::Unknown);
         },
         [&](SvgMeasures &m, bool later) {
             EXPECT_EQ(m.sheetReads(read), true);
             EXPECT_EQ(m.sheetReads(refused), false);
             EXPECT_EQ(m.sheetReads(slow), later ? std::nullopt : std::optional<bool>(false));
             EXPECT_EQ(m.sheetReads(lost), std::nullopt);
         }},
        {"bounds",
         [&](SvgMeasures &m) {
             m.setBounds(read, "a", Verdict::Within, bounds);
             m.setBounds(read, "absent", Verdict::Within, QRectF());
             m.setBounds(read, "slow", Verdict::OverLimit, QRectF());
             m.setBounds(read, "lost", Verdict::Unknown, QRectF());
         },
         [&](SvgMeasures &m, bool later) {
             EXPECT_EQ(m.bounds(read, "a"), bounds);
             EXPECT_EQ(m.bounds(read, "absent"), QRectF());
             EXPECT_EQ(m.bounds(read, "slow"), later ? std::nullopt : std::optional<QRectF>(QRectF()));
             EXPECT_EQ(m.bounds(read, "lost"), std::nullopt);
         }},
        {"sizes refused",
         [&](SvgMeasures &m) { m.setRefused(read, "a", QSize(64, 64)); },
         [&](SvgMeasures &m, bool later) {
             EXPECT_EQ(m.refused(read, "a", QSize(128, 64)), !later);
             EXPECT_FALSE(m.refused(read, "a", QSize(32, 64))) << "refused at a larger size only";
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(kept());
        SvgMeasures measures;
        row.take(measures);
        row.check(measures, false);
        measures.save();
        measures.forget();
        row.check(measures, true);
    }
}

// The heading names what the file's findings depend on; a file made under other rules or limits
// (or of another kind) is not taken.
TEST_F(SvgMeasuresTest, AFileOfOtherRulesOrLimitsIsNotTaken) {
    SvgMeasures measures;
    measures.setSheetReads(digestNamed(1), Verdict::Refused);
    measures.save();
    const std::string text = keptText();
    const std::string heading = text.substr(0, text.find('\n'));
    for (const std::string &named : {"qt " + std::string(qVersion()), "rules " + std::to_string(theme_files::svgRules),
                                     "element-cpu-ms " + std::to_string(picture_decoder::elementCpuMs),
                                     "sheet-cpu-ms " + std::to_string(picture_decoder::sheetCpuMs)})
        EXPECT_NE(heading.find(named), std::string::npos) << named << " in " << heading;
    const std::string before = "rules " + std::to_string(theme_files::svgRules);
    std::string older = text;
    older.replace(older.find(before), before.size(), "rules " + std::to_string(theme_files::svgRules - 1));
    std::ofstream(kept()) << older;
    measures.forget();
    EXPECT_EQ(measures.sheetReads(digestNamed(1)), std::nullopt);
}

// The new file is made anew: a link put at its name, hard or symbolic, is taken away and the
// file it names left as it was.
TEST_F(SvgMeasuresTest, TheNewFileIsMadeNotWrittenThroughALink) {
    const std::filesystem::path victim = dir.path() / "victim";
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        std::ofstream(victim) << "the user's file";
        const std::filesystem::path aside = data.path() / "svg_measures.new";
        std::filesystem::remove(aside);
        if (hard)
            std::filesystem::create_hard_link(victim, aside);
        else
            std::filesystem::create_symlink(victim, aside);
        SvgMeasures measures;
        measures.setSheetReads(digestNamed(1), Verdict::Within);
        measures.save();
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's file");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
        measures.forget();
        EXPECT_EQ(measures.sheetReads(digestNamed(1)), true);
    }
}

// However much is measured, the file stays below what its reader takes, and what it leaves out
// is the oldest.
TEST_F(SvgMeasuresTest, TheFileKeepsTheNewestBelowWhatItsReaderTakes) {
    SvgMeasures measures;
    const QString longId = QString(900, QLatin1Char('x'));
    constexpr int kMany = 2000;
    for (int i = 0; i < kMany; ++i)
        measures.setBounds(digestNamed(i), longId, Verdict::Within, QRectF(0, 0, i + 1, 1));
    measures.save();
    EXPECT_LT(qint64(std::filesystem::file_size(kept())), theme_files::maxTextBytes);
    measures.forget();
    EXPECT_EQ(measures.bounds(digestNamed(kMany - 1), longId), QRectF(0, 0, kMany, 1));
    EXPECT_EQ(measures.bounds(digestNamed(0), longId), std::nullopt);
}

// What the tool measures while the interface builds a view is written once, after that step,
// not at each measure.
TEST_F(SvgMeasuresTest, TheToolWritesOncePerPassOfTheEventLoop) {
    write("sheet.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                       R"(<rect id="a" width="10" height="10" fill="#ff0000"/>)"
                       R"(<rect id="b" x="20" width="40" height="20" fill="#00ff00"/></svg>)");
    SvgTool *tool = SvgTool::getInstance();
    // The interface waits for the decoder only a while on the core clock, which stands here.
    vemo_test::ManualClock clock;
    for (const char *id : {"a", "b"})
        EXPECT_FALSE(tool->getIconPixmap(folder() + "sheet.svg", id, QSize(16, 16)).isNull());
    EXPECT_FALSE(std::filesystem::exists(kept())) << "written at a measure";
    QCoreApplication::sendPostedEvents();
    const std::string text = keptText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text << "heading, sheet and both elements";
}

} // namespace
