// Screen metrics: the unit grid, the colour, font and gradient parsers, millimetres.
#include <ostream>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegularExpression>

#include "Utils/ScreenGeometryUtils.h"
#include "log_capture.h"

namespace {

// The grid is held by ScreenGeometryUtils behind static calls, not by an object a case could own,
// so a case would otherwise start on what the one before it left. A derived case starts with a
// grid calculated for 1920 pixels and no screen size set, and reads results back through
// expectGrid().
class GridTest : public ::testing::Test {
protected:
    // Back to the values at program load, so the cases run in any order in one process.
    void SetUp() override {
        ScreenGeometryUtils::setScreenSize(QSize(0, 0));
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
        // Taking the screen size away does not take the grid away: 1920 less two margins of 24 is
        // 1872, which is 7 units of 264 and 6 spacers of 4. The refusal cases compare with exactly
        // these numbers, so a change of the arguments above must be carried over there.
        ScreenGeometryUtils::setScreenSize(QSize(0, 0));
    }
    // Margin and spacer are read back with the results, so a calculation that is refused but still
    // stores its arguments fails here too. EXPECT rather than ASSERT lets one run show every value
    // that is off.
    static void expectGrid(int width, int count, int overhead, int margin, int spacer) {
        EXPECT_EQ(ScreenGeometryUtils::getDefaultUnitWidth(), width);
        EXPECT_EQ(ScreenGeometryUtils::getDefaultUnitCount(), count);
        EXPECT_EQ(ScreenGeometryUtils::getPixelOverhead(), overhead);
        EXPECT_EQ(ScreenGeometryUtils::getMarginWidth(), margin);
        EXPECT_EQ(ScreenGeometryUtils::getSpacerWidth(), spacer);
    }
};

struct GridCase {
    int screenWidth;
    int unitCount;
    int unitWidth;
    int overhead;
    // GoogleTest finds this by argument-dependent lookup; without it a failing row would be
    // printed as the raw bytes of the struct.
    friend void PrintTo(const GridCase &row, std::ostream *os) { *os << "Width" << row.screenWidth; }
};

// GridTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GridWidthTest : public GridTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridWidthTest, UnitsAcrossTheScreen) {
    const auto &c = GetParam();
    // The height plays no part in the expected numbers, but it must not be 0: a screen of 1280 by
    // 0 counts as not set and is refused.
    ScreenGeometryUtils::setScreenSize(QSize(c.screenWidth, 600));
    ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
    expectGrid(c.unitWidth, c.unitCount, c.overhead, 24, 4);
}

// Worked row: 1366 less 48 for the margins is 1318, less 4 spacers of 4 is 1302, which gives 5
// units of 260 and an overhead of 2. Width 1008 sits on the edge: the 960 pixels between the
// margins hold four units of 240, but not their three spacers too, so the count is 3 and the width
// 948 / 3 = 316. The widths also become the test names, which must be unique, so no width may
// appear twice.
INSTANTIATE_TEST_SUITE_P(ScreenWidths, GridWidthTest,
                         ::testing::Values(GridCase{1920, 7, 264, 0}, GridCase{1680, 6, 268, 4}, GridCase{1440, 5, 275, 1},
                                           GridCase{1366, 5, 260, 2}, GridCase{1280, 5, 243, 1}, GridCase{1024, 4, 241, 0},
                                           GridCase{1008, 3, 316, 0}, GridCase{800, 3, 248, 0}, GridCase{640, 2, 294, 0}),
                         [](const auto &info) { return "Width" + std::to_string(info.param.screenWidth); });

TEST_F(GridTest, RefusalsKeepThePreviousGridAndLogWhy) {
    ScreenGeometryUtils::setScreenSize(QSize(0, 0));
    // The grid of the set-up's 1920 pixels stands until a calculation succeeds.
    struct {
        QSize screen;
        int margin, minimum;
        const char *message;
    } refusals[] = {
        {QSize(0, 0), 24, 240, "calculateDefaultUnitWidth() - screen size not set, using default: 240px"},
        {QSize(1280, 0), 24, 240, "calculateDefaultUnitWidth() - screen size not set, using default: 240px"},
        {QSize(1280, 720), -1, 240, "calculateDefaultUnitWidth() - invalid margin width. Must be zero or greater: -1 Using default: 240px"},
        {QSize(1280, 720), 24, 0, "calculateDefaultUnitWidth() - invalid minimum unit width. Must be greater than zero 0 Using default: 240px"},
        // No unit fits: the width would otherwise be divided by a count of 0.
        {QSize(100, 720), 24, 240, "calculateDefaultUnitWidth() - no unit fits the screen width 100 Using default: 240px"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.message);
        // A new capture for each row, made before the calls, so that the count below covers this
        // row's lines alone.
        LogCapture log;
        ScreenGeometryUtils::setScreenSize(r.screen);
        ScreenGeometryUtils::calculateDefaultUnitWidth(r.margin, r.minimum, 4);
        // The row with margin -1 must still show 24 here: a refused call leaves the stored margin
        // as it was.
        expectGrid(264, 7, 0, 24, 4);
        // ASSERT, because first() below needs a line to be there.
        ASSERT_EQ(log.lines().size(), 1);
        // The time and the source line number are matched only as digits, so that edits to the
        // source file do not break the test; the message alone is compared word for word.
        const QRegularExpression line(QStringLiteral("^\\d+ ms - ERROR - src/Utils/ScreenGeometryUtils : \\d+ - (.*)$"));
        const auto match = line.match(log.lines().first());
        ASSERT_TRUE(match.hasMatch()) << log.lines().first().toStdString();
        EXPECT_EQ(match.captured(1).toStdString(), r.message);
    }
}

// A design height of 0 must give the scale 0.0 and no division by zero. With the full design size
// both axes have the ratio 2/3 (1280/1920 and 720/1080), so the smart scale is the same whichever
// axis it follows. getSizeFor() is expected to return 33 by 44 unscaled, even though that ratio is
// set.
TEST(ScreenScales, ScreenOverDesignAndZeroWithoutDesign) {
    ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
    ScreenGeometryUtils::setThemeScreenSize(QSize(1920, 0));
    EXPECT_DOUBLE_EQ(ScreenGeometryUtils::getWidthScale(), 1280.0 / 1920.0);
    EXPECT_EQ(ScreenGeometryUtils::getHeightScale(), 0.0);
    ScreenGeometryUtils::setThemeScreenSize(QSize(1920, 1080));
    EXPECT_DOUBLE_EQ(ScreenGeometryUtils::getSmartScale(), 1280.0 / 1920.0);
    EXPECT_EQ(ScreenGeometryUtils::getSizeFor(QSize(33, 44)), QSize(33, 44));
}

// One text is given to both parsers, which differ on failure: the RGBA one yields transparent
// black, the RGB one the caller's fallback. An invalid rgbOrNull stands for that fallback, as the
// row cannot know its value.
struct ColourCase {
    const char *name;
    const char *text;
    QColor rgba;      // createColorFromRGBAHex
    QColor rgbOrNull; // createColorFromRGBHex; invalid: the fallback
    friend void PrintTo(const ColourCase &row, std::ostream *os) { *os << row.name; }
};

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, Parses) {
    const auto &c = GetParam();
    // Equal to no colour in the rows, alpha included, so a returned fallback cannot pass for a
    // parsed colour.
    const QColor fallback(1, 2, 3, 4);
    EXPECT_EQ(ScreenGeometryUtils::createColorFromRGBAHex(QString::fromLatin1(c.text)).rgba(), c.rgba.rgba());
    const QColor rgb = ScreenGeometryUtils::createColorFromRGBHex(QString::fromLatin1(c.text), fallback);
    EXPECT_EQ(rgb.rgba(), (c.rgbOrNull.isValid() ? c.rgbOrNull : fallback).rgba());
}

// Worked row: 80c0ff40 reads in pairs as 128, 192, 255 and alpha 64. An alpha pair that is missing
// or unreadable gives 100 on the scale to 255, not opaque, while an unreadable colour pair fails
// the whole text. The names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourTest,
    ::testing::Values(ColourCase{"Opaque", "888888FF", QColor(136, 136, 136, 255), QColor(136, 136, 136)},
                      ColourCase{"AlphaMissingIs100", "00FF00", QColor(0, 255, 0, 100), QColor(0, 255, 0)},
                      ColourCase{"LowerCaseAndBlanks", "  80c0ff40 ", QColor(128, 192, 255, 64), QColor(128, 192, 255)},
                      ColourCase{"BadFirstPair", "ZZ00FF80", QColor(0, 0, 0, 0), QColor()},
                      ColourCase{"BadAlphaPair", "102030ZZ", QColor(16, 32, 48, 100), QColor(16, 32, 48)},
                      ColourCase{"NumberSignFails", "#00FF00", QColor(0, 0, 0, 0), QColor()},
                      ColourCase{"Empty", "", QColor(0, 0, 0, 0), QColor()},
                      ColourCase{"ColourName", "red", QColor(0, 0, 0, 0), QColor()}),
    [](const auto &info) { return std::string(info.param.name); });

// The fields are family, pixel size, bold and italic. Blanks after the commas and a closing
// semicolon are dropped, a blank inside the family name stays, and an italic field of 2 counts as
// set just as 1 would.
TEST(FontParser, FamilySizeBoldItalic) {
    const QFont a = ScreenGeometryUtils::getFont(QStringLiteral("Arial, 15, 0, 0;"), true);
    EXPECT_EQ(a.family(), QStringLiteral("Arial"));
    EXPECT_EQ(a.pixelSize(), 15);
    EXPECT_FALSE(a.bold());
    EXPECT_FALSE(a.italic());
    const QFont b = ScreenGeometryUtils::getFont(QStringLiteral("Arial,18,1,0"), false);
    EXPECT_EQ(b.pixelSize(), 18);
    EXPECT_TRUE(b.bold());
    const QFont c = ScreenGeometryUtils::getFont(QStringLiteral("DejaVu Sans, 11, 0, 2"), true);
    EXPECT_EQ(c.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(c.italic());
}

TEST(FontParser, WrongShapeGivesTheApplicationFont) {
    const QFont app = QGuiApplication::font();
    // Exactly four comma-separated fields are needed: three, five, none, or four parted by
    // semicolons each give the application font whole, not a partly filled one.
    for (const char *text : {"Arial, 15, 0", "Arial,15,0,0,0", "", "Arial;15;0;0"})
        EXPECT_EQ(ScreenGeometryUtils::getFont(QString::fromLatin1(text), true), app) << text;
    // A size the font refuses leaves the size as it was.
    EXPECT_EQ(ScreenGeometryUtils::getFont(QStringLiteral("Arial, x, 1, 0"), true).pixelSize(), app.pixelSize());
}

// The pixel size is a theme length: brought down to what the screen shows, and refused with a
// log line, for the application font's size, beyond the range of lengths or of an int.
TEST(FontParser, PixelSizesAreBoundedLikeLengths) {
    // The screen size outlives the test, so it is put back at the end. The checks in the loop are
    // EXPECTs for that reason too: an ASSERT would return before the size is restored.
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    ScreenGeometryUtils::setScreenSize(QSize(800, 600));
    // Qt reports -1 here when the application font is sized in points; the refused rows then
    // expect that same -1.
    const int app = QGuiApplication::font().pixelSize();
    // The largest accepted length is 16384, brought down without a log line to 800, the longer
    // side of the screen. One more is refused instead of brought down. 2147483647 is the largest
    // int and 99999999999 does not fit one, so the text must be checked before it is narrowed.
    const struct {
        const char *text;
        int pixelSize;
        bool logged;
    } cases[] = {{"Arial, 600, 0, 0", 600, false},        {"Arial, 16384, 0, 0", 800, false},
                 {"Arial, 16385, 0, 0", app, true},       {"Arial, 2147483647, 0, 0", app, true},
                 {"Arial, 99999999999, 0, 0", app, true}, {"Arial, -3, 0, 0", app, true}};
    for (const auto &c : cases) {
        LogCapture log;
        EXPECT_EQ(ScreenGeometryUtils::getFont(QString::fromLatin1(c.text), true).pixelSize(), c.pixelSize) << c.text;
        EXPECT_EQ(log.lines().size(), c.logged ? 1 : 0) << c.text;
    }
    ScreenGeometryUtils::setScreenSize(screen);
}

TEST(GradientParser, StopsFromPositionColourPairs) {
    // Six digits in a stop are opaque, unlike in createColorFromRGBAHex(), where the missing alpha
    // becomes 100.
    const QGradientStops two = ScreenGeometryUtils::getLinearGradient(QStringLiteral("0, FF0000, 1, 0000FF;")).stops();
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0], QGradientStop(0.0, QColor(255, 0, 0, 255)));
    EXPECT_EQ(two[1], QGradientStop(1.0, QColor(0, 0, 255, 255)));

    // Eight characters exactly: RRGGBBAA; with a blank in front the field goes to RRGGBB.
    const QGradientStops alpha = ScreenGeometryUtils::getRadialGradient(QStringLiteral("0,FF000080,1, 0000FF80")).stops();
    // 80 is 128 in the first stop. The second field has nine characters with its blank, so its 80
    // is dropped and the stop is opaque.
    ASSERT_EQ(alpha.size(), 2);
    EXPECT_EQ(alpha[0].second, QColor(255, 0, 0, 128));
    EXPECT_EQ(alpha[1].second, QColor(0, 0, 255, 255));

    // Three fields set no stop: the gradient keeps the stops a new one reports.
    EXPECT_EQ(ScreenGeometryUtils::getLinearGradient(QStringLiteral("0, FF0000, 1")).stops(), QLinearGradient().stops());
    // A lone last position is ignored.
    const QGradientStops odd = ScreenGeometryUtils::getLinearGradient(QStringLiteral("0, FF0000, 1, 00FF00, 0.5")).stops();
    // Five fields make two whole pairs; the 0.5 has no colour and adds no third stop.
    ASSERT_EQ(odd.size(), 2);
    EXPECT_EQ(odd[1].second, QColor(0, 255, 0));
}

// A colour written with a slip reads as before, and the theme value is named once: six digits
// where the alpha pair belongs, or a blank beside a stop's eight digits (their alpha is lost).
TEST(ThemeValueSlips, AreLoggedOncePerKey) {
    // The keys named are remembered for the whole process: each run of this case has its own.
    static int run = 0;
    const QString suffix = QStringLiteral("-%1").arg(++run);
    LogCapture log;
    // The second pass gives the same keys again: it must return the same colours but add no log
    // line.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ScreenGeometryUtils::createColorFromRGBAHex(QStringLiteral("3C5A6E"), "slip-colour" + suffix),
                  QColor(0x3C, 0x5A, 0x6E, 100));
        const QGradientStops stops =
            ScreenGeometryUtils::getLinearGradient(QStringLiteral("0, 2E4050F0, 1,1B2833F0"), "slip-stops" + suffix)
                .stops();
        ASSERT_EQ(stops.size(), 2);
        // The blank before 2E4050F0 costs it its F0, so it comes out opaque; the next field has no
        // blank and keeps alpha F0, which is 240.
        EXPECT_EQ(stops[0].second, QColor(0x2E, 0x40, 0x50, 255));
        EXPECT_EQ(stops[1].second, QColor(0x1B, 0x28, 0x33, 0xF0));
        ScreenGeometryUtils::getRadialGradient(QStringLiteral("0, 2E4050F0, 1, 1B2833F0"), "slip-radial" + suffix);
    }
    // Written whole, or with blanks where they change nothing: no line.
    ScreenGeometryUtils::createColorFromRGBAHex(QStringLiteral("3C5A6EFF"), "whole-colour" + suffix);
    ScreenGeometryUtils::getLinearGradient(QStringLiteral("0,2E4050F0,1,1B2833F0"), "whole-stops" + suffix);
    // Blanks beside six digits lose nothing, as there is no alpha to drop.
    ScreenGeometryUtils::getLinearGradient(QStringLiteral("0, 2E4050, 1, 1B2833"), "opaque-stops" + suffix);
    // Three slipped keys read twice each give three lines, in the order of their first use; the
    // three keys written whole give none.
    ASSERT_EQ(log.lines().size(), 3) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.lines()[0].contains(" ms - ERROR - src/Utils/ScreenGeometryUtils : "));
    EXPECT_TRUE(log.lines()[0].contains("slip-colour")) << log.lines()[0].toStdString();
    EXPECT_TRUE(log.lines()[1].contains("slip-stops")) << log.lines()[1].toStdString();
    EXPECT_TRUE(log.lines()[2].contains("slip-radial")) << log.lines()[2].toStdString();
}

TEST(GradientParser, DimensionsFollowTheItemSize) {
    QLinearGradient linear = ScreenGeometryUtils::getLinearGradient(QStringLiteral("0, FF0000, 1, 0000FF"));
    // The four fields are the start and end points as fractions of the item: the end is 1 * 200
    // and 0.25 * 100, so (200, 25).
    ScreenGeometryUtils::getLinearGradientDimensions(QStringLiteral("0, 0.5, 1, 0.25;"), &linear, QSizeF(200, 100));
    EXPECT_EQ(linear.start(), QPointF(0, 50));
    EXPECT_EQ(linear.finalStop(), QPointF(200, 25));
    // Three fields are one too few and must leave the gradient untouched; had they been applied,
    // the start would have moved to (0, 10).
    ScreenGeometryUtils::getLinearGradientDimensions(QStringLiteral("0, 1, 1"), &linear, QSizeF(10, 10));
    EXPECT_EQ(linear.start(), QPointF(0, 50));

    QRadialGradient radial;
    ScreenGeometryUtils::getRadialGradientDimensions(QStringLiteral("0.5, 0.5, 0.5"), &radial, QSizeF(200, 100));
    EXPECT_EQ(radial.center(), QPointF(100, 50));
    EXPECT_EQ(radial.focalPoint(), QPointF(100, 50));
    // The radius is a fraction of the width: 0.5 * 200 is 100, where the height would give 50.
    EXPECT_EQ(radial.radius(), 100);
}

TEST(GradientParser, TwoColoursOfAStopList) {
    // Both start white, so a colour that was never assigned would show.
    QColor first(Qt::white), second(Qt::white);
    ScreenGeometryUtils::getGradient(QStringLiteral("0, 112233, 1, zz"), &first, &second);
    EXPECT_EQ(first, QColor(0x11, 0x22, 0x33));
    // An unreadable colour is written as opaque black, whereas the two-field text below sets
    // nothing: the first colour stays 112233.
    EXPECT_EQ(second, QColor(0, 0, 0));
    ScreenGeometryUtils::getGradient(QStringLiteral("0, 445566"), &first, &second);
    EXPECT_EQ(first, QColor(0x11, 0x22, 0x33));
}

// 25.4 mm is one inch. At 72 dpi 1 mm is 2.83 pixels, cut to 2. One inch at 96 dpi would be 96
// exactly, but the floating-point result falls just short and is cut to 95; rounding instead would
// change both.
TEST(Millimetres, TruncatedPixels) {
    EXPECT_EQ(ScreenGeometryUtils::milimetersToPixels(25.4, 72), 72);
    EXPECT_EQ(ScreenGeometryUtils::milimetersToPixels(1, 72), 2);
    EXPECT_EQ(ScreenGeometryUtils::milimetersToPixels(25.4, 96), 95);
    EXPECT_DOUBLE_EQ(ScreenGeometryUtils::pixelsToMilimeters(96, 96), 25.4);
    // The resolution depends on the platform, so the expected size is built from it: the width
    // uses the horizontal value and the height the vertical one, which may differ.
    const int dpi = ScreenGeometryUtils::getDpiX();
    EXPECT_EQ(ScreenGeometryUtils::milimetersToPixels(QSizeF(50.8, 25.4)),
              QSize(ScreenGeometryUtils::milimetersToPixels(50.8, dpi), ScreenGeometryUtils::milimetersToPixels(25.4, ScreenGeometryUtils::getDpiY())));
}

} // namespace
