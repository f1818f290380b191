// SVG elements as pixmaps and icons, and channel logos.
#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtMath>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"
#include "Utils/UiClock.h"
#include "engine_test/fakes.h"
#include "vemo_test/hostile_pictures.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"

namespace {

// The start of a sheet whose definitions hold "l30", a red 10 x 10 square drawn 2^30 times, far
// past what the decoder may spend on an element; the caller ends <defs> and the sheet.
std::string squareDrawnTimes2To30() {
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(width="10" height="10"><defs><rect id="l0" width="10" height="10" fill="#ff0000"/>)";
    for (int level = 1; level <= 30; ++level)
        text += "<g id=\"l" + std::to_string(level) + "\"><use xlink:href=\"#l" + std::to_string(level - 1) +
                "\"/><use xlink:href=\"#l" + std::to_string(level - 1) + "\"/></g>";
    return text;
}

// Element "a": 10 x 10 red at the origin; "b": 40 x 20 green away from it.
constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="a" x="0" y="0" width="10" height="10" fill="#ff0000"/>
<rect id="b" x="20" y="20" width="40" height="20" fill="#00ff00"/>
</svg>)";
constexpr const char *kOtherSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
<rect id="a" x="0" y="0" width="10" height="10" fill="#0000ff"/>
</svg>)";

// The interface waits for the decoder only a while on the core clock (PictureStore.h), which
// stands here: each call gets its answer. SvgWaitTest shows what the interface does without it.
class SvgToolTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("sheet.svg", kSheet);
        write("other.svg", kOtherSheet);
    }
    void TearDown() override {
        picture_decoder::setProgram(QString());
        ThemeFolderTest::TearDown();
    }
    QString sheet() const { return folder() + "sheet.svg"; }
    SvgTool *tool = SvgTool::getInstance();
    vemo_test::ManualClock clock;
};

// What the program shows of an element is what the decoder drew, at the screen's device pixels,
// kept by the sheet's content, the element and the size: shown again (in this file or another of
// the same content) it is the same pixels, with no decoder at all.
TEST_F(SvgToolTest, ShownPixelsAreTheDecodersKeptByContentElementAndSize) {
    write("copy.svg", kSheet);
    const qreal ratio = qGuiApp->devicePixelRatio();
    const QPixmap icon = tool->getIconPixmap(sheet(), "a", QSize(16, 16));
    const QPixmap own = tool->loadIconFromSvg(sheet(), "b");
    const QPixmap stretched = tool->elementPixmap(sheet(), "b", QSizeF(30, 7.5));
    EXPECT_EQ(icon.size(), QSize(qCeil(16 * ratio), qCeil(16 * ratio)));
    EXPECT_EQ(stretched.size(), QSize(qCeil(30 * ratio), qCeil(7.5 * ratio)));
    for (const QPixmap &pixmap : {icon, own, stretched}) {
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
        const QImage image = pixmap.toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1).alpha(), 255) << "filled to the edge";
    }

    picture_decoder::setProgram(folder() + "no-decoder");
    LogCapture log;
    for (const QString &file : {sheet(), folder() + "copy.svg"}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(file, "a", QSize(16, 16)), 8, 8), qRgb(255, 0, 0));
        EXPECT_EQ(tool->loadIconFromSvg(file, "b").cacheKey(), own.cacheKey());
        EXPECT_EQ(tool->elementPixmap(file, "b", QSizeF(30, 7.5)).cacheKey(), stretched.cacheKey());
    }
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    // A size never drawn needs the decoder.
    EXPECT_TRUE(tool->elementPixmap(sheet(), "b", QSizeF(8, 4)).isNull());
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not be started")).size(), 1);
}

// An animation counts from a renderer's first drawing, so what it shows and costs depends on when
// that is: the program shows the sheet as it stands before any animation, and the file's renderer
// reads it so, asking for no repaints.
TEST_F(SvgToolTest, AnimatedSheetsAreShownAsTheyStandBeforeAnyAnimation) {
    write("animated.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                          R"(<rect id="a" width="10" height="10" fill="#ff0000">)"
                          R"(<animateColor attributeName="fill" from="#00ff00" to="#00ff00" begin="0s" dur="1000s"/>)"
                          R"(<animateTransform attributeName="transform" type="scale" from="0.1" to="0.1" )"
                          R"(begin="0s" dur="1000s"/></rect></svg>)");
    const QString file = folder() + "animated.svg";
    for (const QPixmap &shown : {tool->getIconPixmap(file, "a", QSize(16, 16)), tool->loadIconFromSvg(file, "a")})
        EXPECT_EQ(vemo_test::pixelAt(shown, shown.width() - 2, shown.height() - 2), qRgb(255, 0, 0));
    EXPECT_TRUE(tool->getRenderer(file)->isValid());
    EXPECT_FALSE(tool->getRenderer(file)->animated());
}

// A sheet the decoder gave no answer about (it failed to start here) is asked about again,
// later rather than at every call, on a timer: a still screen that showed its element once shows
// it when it came, with no call needed. The file's renderer reads it then.
TEST_F(SvgToolTest, ASheetWithNoAnswerIsAskedAboutAgainLater) {
    write("failing", "#!/bin/sh\nexit 1\n");
    ASSERT_EQ(::chmod((dir.path() / "failing").c_str(), 0700), 0);
    picture_decoder::setProgram(folder() + "failing");
    LogCapture log;
    QObject screen;
    QRgb shown = 0;
    pictures::keepShown(&screen, QStringLiteral("icon"),
                        [&] { shown = vemo_test::pixelAt(tool->getIconPixmap(sheet(), "a", QSize(16, 16)), 8, 8); });
    EXPECT_EQ(qAlpha(shown), 0);
    QSvgRenderer *renderer = tool->getRenderer(sheet());
    EXPECT_FALSE(tool->isIconValid(sheet(), "a"));
    picture_decoder::setProgram(QString());
    EXPECT_FALSE(tool->isIconValid(sheet(), "a")) << "asked again at once";
    // What was asked so far has been answered and taken before the test clock moves, so that each
    // time to ask again is set on the clock as it stood, and no decoder's start spans the move.
    vemo_test::decoderAnsweredSoFar();
    QCoreApplication::processEvents();
    UiClock::advance(std::chrono::milliseconds(std::chrono::minutes(1)).count());
    EXPECT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(shown, qRgb(255, 0, 0));
    EXPECT_TRUE(tool->isIconValid(sheet(), "a"));
    EXPECT_EQ(tool->getRenderer(sheet()), renderer);
    EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(sheet(), "a", QSize(16, 16)), 8, 8), qRgb(255, 0, 0));
}

// A decoder killed from outside (the kernel's memory killer, a user) says nothing of what it was
// drawing: the element is not drawn this time, with a line saying so, and may be asked again;
// however often that happens, the sheet stays open. Only what its content costs counts toward
// its bound (three decoders gone past their limits close it).
TEST_F(SvgToolTest, DecodersKilledFromOutsideDoNotCloseASheet) {
    std::string body = squareDrawnTimes2To30() + "</defs>";
    for (int i = 0; i < 3; ++i)
        body += "<g id=\"e" + std::to_string(i) + "\"><use xlink:href=\"#l24\"/></g>";
    write("killed.svg", body + R"(<rect id="e3" width="10" height="10" fill="#ff0000"/></svg>)");
    const QString file = folder() + "killed.svg";
    ASSERT_TRUE(tool->isIconValid(file, "e3"));
    // Every request sent while the three are asked for is killed (one the decoder answered
    // before the signal came is answered).
    std::atomic<bool> killing{true};
    std::atomic<int> kills{0};
    picture_decoder::onRequestSent([&](int64_t pid) {
        if (killing && ::kill(pid_t(pid), SIGKILL) == 0)
            ++kills;
    });
    LogCapture log;
    for (const char *id : {"e0", "e1", "e2"})
        EXPECT_EQ(qAlpha(vemo_test::pixelAt(tool->getIconPixmap(file, id, QSize(16, 16)), 8, 8)), 0) << id;
    killing = false;
    picture_decoder::onRequestSent(nullptr);
    EXPECT_GE(kills.load(), 3);
    EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(file, "e3", QSize(16, 16)), 8, 8), qRgb(255, 0, 0));
    const QStringList lines = log.lines();
    ASSERT_GE(lines.size(), 3) << lines.join('\n').toStdString();
    // A kill that came as the decoder answered a sheet is seen when the sheet's element finds a
    // decoder that lost it: not drawn this time either.
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QLatin1String("not drawn this time, the decoder "))) << line.toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QLatin1String("not drawn this time, the decoder was killed from outside"));
    })) << lines.join('\n').toStdString();
}

// An SVG whose elements each use the one below `perLevel` times: `levels` levels of <use> above
// a rect.
std::string useChain(int levels, int perLevel = 2) { return vemo_test::useChain(levels, perLevel); }

// `levels` groups with ids, each in the one before and each holding a <use> of the first.
std::string nest(int levels) {
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                       R"(<rect id="top" width="10" height="10" fill="#ff0000"/>)";
    for (int i = 0; i < levels; ++i)
        text += "<g id=\"g" + std::to_string(i) + "\"><use href=\"#top\"/>";
    for (int i = 0; i < levels; ++i)
        text += "</g>";
    return text + "</svg>";
}

// Elements that use others draw what they use again: levels of them multiply. What that costs is
// the decoder's to find out: a chain that draws a few elements is drawn, one that draws millions
// is refused at the size asked, with one log line naming the file. A loop of uses, which Qt
// stops itself, draws nothing.
TEST_F(SvgToolTest, UseChainsAreDrawnOrRefusedByWhatTheyCost) {
    const QRgb red = qRgb(255, 0, 0);
    const struct {
        const char *name;
        std::string text;
        QRgb drawn;
        int lines;
    } cases[] = {
        {"shallow.svg", useChain(3), red, 0},
        {"nested.svg", nest(100), red, 0},
        {"fewer.svg", useChain(2, 200), red, 0},
        {"deep.svg", useChain(30), 0, 1},
        {"thousands.svg", useChain(4, 1000), 0, 1},
        {"loop.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="red"/>)"
         R"(<g id="top"><use href="#b"/></g><g id="b"><use href="#top"/></g></svg>)",
         0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        const QString file = folder() + c.name;
        LogCapture log;
        EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(file, "top", QSize(10, 10)), 5, 5), c.drawn);
        ASSERT_EQ(log.lines().size(), c.lines) << log.lines().join('\n').toStdString();
        if (c.lines > 0) {
            EXPECT_TRUE(log.lines().front().contains(file));
        }
    }
}

// An icon sheet of `icons` icons, each drawing `rows` x `perRow` uses of one shared element
// (`shared`, with the id "p"), and of a small red square "top" beside them.
std::string sheetOfUses(const std::string &shared, int icons, int rows, int perRow) {
    std::string text =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000"><defs>)" + shared + R"(<g id="row">)";
    for (int i = 0; i < perRow; ++i)
        text += R"(<use href="#p"/>)";
    text += R"(</g><g id="block">)";
    for (int i = 0; i < rows; ++i)
        text += R"(<use href="#row"/>)";
    text += R"(</g></defs><rect id="top" width="10" height="10" fill="#ff0000"/>)";
    for (int i = 0; i < icons; ++i)
        text += "<g id=\"icon_" + std::to_string(i) + "\"><use href=\"#block\"/></g>";
    return text + "</svg>";
}

// A path stroked along `segments` short segments going round a small square, with `attributes` of
// its own.
std::string longPath(int segments, const std::string &attributes) {
    const char *sides[] = {" l1 1", " l1 -1", " l-1 -1", " l-1 1"};
    std::string d = "M0 0";
    for (int i = 0; i < segments; ++i)
        d += sides[i % 4];
    return R"(<path id="p" fill="none" stroke="#000" stroke-width="0.5" )" + attributes + R"( d=")" + d + R"("/>)";
}

// Few elements can still each be a long stroke: one dashed path of 100,000 segments drawn 400
// times in each of 80 icons was still being stroked after two minutes. Such an icon, dashed or
// not, is refused by the decoder's limits with one log line; the sheet's small icons are drawn.
TEST_F(SvgToolTest, IconsTooHeavyToDrawAreRefusedUndrawn) {
    for (const char *dashes : {R"(stroke-dasharray="0.2 0.1")", ""}) {
        SCOPED_TRACE(dashes);
        write("heavy.svg", sheetOfUses(longPath(100000, dashes), 80, 20, 20));
        SvgTool::getInstance()->cleanup();
        const QString file = folder() + "heavy.svg";
        LogCapture log;
        EXPECT_FALSE(tool->mayDraw(file, "icon_0", QSizeF(48, 48)));
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().front().contains(file));
        EXPECT_TRUE(log.lines().front().contains(QStringLiteral("icon_0")));
        EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(file, "top", QSize(10, 10)), 5, 5), qRgb(255, 0, 0));
    }
}

// Each element that goes past the decoder's limits holds the decoder up to the limit: a sheet does
// so a few times in a run, then no more of its elements are asked for, with one line. What
// was drawn before stays shown. (The clock stands: the time the decoder took is not counted.)
TEST_F(SvgToolTest, ASheetHoldsTheDecoderAFewTimesAtMost) {
    // Five elements each drawing a square 2^30 times.
    std::string text = squareDrawnTimes2To30();
    text += R"(</defs><rect id="top" width="10" height="10" fill="#ff0000"/>)";
    for (int k = 0; k < 5; ++k)
        text += "<use id=\"heavy" + std::to_string(k) + "\" xlink:href=\"#l30\"/>";
    write("heavy.svg", text + "</svg>");
    const QString file = folder() + "heavy.svg";
    const QPixmap top = tool->getIconPixmap(file, "top", QSize(10, 10));
    LogCapture log;
    std::atomic<int> sent{0};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        if (k == 3)
            picture_decoder::onRequestSent([&sent](int64_t) { ++sent; });
        EXPECT_EQ(qAlpha(vemo_test::pixelAt(tool->getIconPixmap(file, QStringLiteral("heavy%1").arg(k), {10, 10}), 5, 5)), 0);
    }
    picture_decoder::onRequestSent(nullptr);
    EXPECT_EQ(sent.load(), 0) << "the decoder was asked about a closed sheet";
    ASSERT_EQ(log.lines().size(), 4) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().back().contains(QStringLiteral("no more of its elements")));
    EXPECT_EQ(tool->getIconPixmap(file, "top", QSize(10, 10)).cacheKey(), top.cacheKey());
}

QByteArray svgWithImage(const QByteArray &href) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" )"
           R"(height="10"><image id="top" width="10" height="10" xlink:href=")" +
           href + R"("/></svg>)";
}

// What Qt would read beyond the text is not read at all, not even by the decoder: a compressed
// text (which the check cannot read), references written without their "#" (Qt drops the first
// character, whatever it is), and pictures an <image> reads, whether a file, an SVG it holds or a
// raster picture. The sheet is refused whole, with one log line.
TEST_F(SvgToolTest, WhatQtWouldReadBeyondTheTextIsRefused) {
    QByteArray png;
    {
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(red.save(&buffer, "PNG"));
    }
    const QByteArray chain = QByteArray::fromStdString(useChain(3));
    const QByteArray names[] = {"compressed.svg", "unhashed.svg", "file.svg", "held-svg.svg", "held-png.svg"};
    const QByteArray texts[] = {vemo_test::gzipStored(chain), QByteArray(chain).replace("\"#l", "\"xl"),
                                svgWithImage(QFile::encodeName(folder() + "sheet.svg")),
                                svgWithImage("data:image/svg+xml;base64," + chain.toBase64()),
                                svgWithImage("data:image/png;base64," + png.toBase64())};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i].constData());
        write(names[i].toStdString(), texts[i].toStdString());
        LogCapture log;
        EXPECT_FALSE(tool->isIconValid(folder() + names[i], "top"));
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().front().contains(folder() + names[i]));
    }
}

// A theme picture is an SVG text when its content says so, whatever its name says: such a one
// is read as the icon sheets are, and drawn under the decoder's limits.
TEST_F(SvgToolTest, PicturesReadAsPixelsAreReadLikeSheets) {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder() + "plain.png"));
    write("costly.png", vemo_test::svgText(vemo_test::crossingPolygon("top", 3000, {3000, 3000}), {3000, 3000}));
    write("outside.png", svgWithImage(QFile::encodeName(folder() + "plain.png")).toStdString());
    write("fine.png", useChain(3));
    for (const char *name : {"costly.png", "outside.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_TRUE(pictures::readPixmap(folder() + name).isNull());
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().front().contains(folder() + name));
    }
    for (const char *name : {"plain.png", "fine.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pictures::readPixmap(folder() + name).toImage().pixel(2, 2), qRgb(255, 0, 0));
    }
}

// Theme files that are not regular files are not read: a pipe named like an SVG sheet or a logo
// would wait for a writer for ever.
TEST_F(SvgToolTest, PipesNamedLikeSheetsOrLogosAreNotWaitedOn) {
    for (const char *name : {"pipe.svg", "pipe.png"})
        ASSERT_EQ(::mkfifo((dir.path() / name).c_str(), 0600), 0);
    const QString sheet = folder() + "pipe.svg", logo = folder() + "pipe.png";
    auto reading = std::async(std::launch::async, [&] {
        return std::make_pair(SvgTool::getInstance()->isIconValid(sheet, "a"),
                              SvgTool::getInstance()->getChannelIconWithUrl(logo).isNull());
    });
    const bool answered = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered)
        for (int i = 0; i < 2; ++i)
            for (const QString &path : {sheet, logo})
                ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(answered);
    const auto [valid, noLogo] = reading.get();
    EXPECT_FALSE(valid);
    EXPECT_TRUE(noLogo);
}

TEST_F(SvgToolTest, ElementAtItsOwnSize) {
    const QPixmap a = tool->loadIconFromSvg(sheet(), "a");
    EXPECT_EQ(a.size(), QSize(10, 10));
    EXPECT_EQ(vemo_test::pixelAt(a, 5, 5), qRgb(255, 0, 0));
    const QPixmap b = tool->loadIconFromSvg(sheet(), "b");
    EXPECT_EQ(b.size(), QSize(40, 20));
    EXPECT_EQ(vemo_test::pixelAt(b, 0, 0), qRgb(0, 255, 0)) << "drawn from the element's own top-left";
    EXPECT_TRUE(tool->loadIconFromSvg(sheet(), "absent").isNull());
    EXPECT_TRUE(tool->loadIconFromSvg(folder() + "missing.svg", "a").isNull());
    EXPECT_TRUE(tool->isIconValid(sheet(), "b"));
    EXPECT_FALSE(tool->isIconValid(sheet(), "absent"));
    EXPECT_FALSE(tool->isIconValid(folder() + "missing.svg", "a"));
}

// An element's own size is the theme's: one larger than the screen shows is drawn into a
// picture no larger, whole.
TEST_F(SvgToolTest, ElementsLargerThanTheScreenAreDrawnAtMostScreenSized) {
    write("large.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="3000">)"
                       R"(<rect id="a" width="4000" height="3000" fill="#ff0000"/></svg>)");
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    ScreenGeometryUtils::setScreenSize(QSize(800, 600));
    const QPixmap a = tool->loadIconFromSvg(folder() + "large.svg", "a");
    ScreenGeometryUtils::setScreenSize(screen);
    EXPECT_EQ(a.size(), QSize(800, 800));
    EXPECT_EQ(vemo_test::pixelAt(a, 400, 400), qRgb(255, 0, 0));
    EXPECT_EQ(vemo_test::pixelAt(a, 400, 50), 0u) << "scaled into the picture, not cut off";
}

// An element is scaled into the size asked for, keeping its aspect, and centred in it.
TEST_F(SvgToolTest, IconsAreDrawnWholeIntoTheSizeAsked) {
    const struct {
        const char *id;
        QSize size;
        QRect drawn; // where the element lands; the rest stays transparent
    } rows[] = {
        {"b", QSize(16, 16), QRect(0, 4, 16, 8)},  // shrunk, a band across the middle
        {"a", QSize(32, 24), QRect(4, 0, 24, 24)}, // grown, a square in the middle
        {"b", QSize(80, 40), QRect(0, 0, 80, 40)}, // same aspect: fills it
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.id) + " at " + std::to_string(row.size.width()) + "x" +
                     std::to_string(row.size.height()));
        const QImage icon =
            tool->getIconPixmap(sheet(), row.id, row.size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), row.size);
        const QRgb colour = row.id == std::string("a") ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                if (row.drawn.contains(x, y))
                    ASSERT_EQ(icon.pixel(x, y), colour) << x << "," << y;
                else
                    ASSERT_EQ(qAlpha(icon.pixel(x, y)), 0) << x << "," << y;
            }
    }
    // A missing element still gives a transparent icon of the size.
    const QPixmap empty = tool->getIconPixmap(sheet(), "absent", QSize(8, 8));
    EXPECT_EQ(empty.size(), QSize(8, 8));
    EXPECT_EQ(qAlpha(vemo_test::pixelAt(empty, 4, 4)), 0);
    EXPECT_TRUE(tool->getIcon("", "a", QSize(8, 8)).isNull());
    EXPECT_TRUE(tool->getIcon(sheet(), "", QSize(8, 8)).isNull());
    EXPECT_TRUE(tool->getIconPixmap("", "a", QSize(8, 8)).isNull());
}

TEST_F(SvgToolTest, IconsOfOneIdInTwoSheetsStayApart) {
    EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(sheet(), "a", QSize(16, 16)), 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(folder() + "other.svg", "a", QSize(16, 16)), 1, 1), qRgb(0, 0, 255));
    // Sizes whose digits run together alike are two entries too.
    EXPECT_EQ(tool->getIconPixmap(sheet(), "a", QSize(1, 23)).size(), QSize(1, 23));
    EXPECT_EQ(tool->getIconPixmap(sheet(), "a", QSize(12, 3)).size(), QSize(12, 3));
}

TEST_F(SvgToolTest, ASheetMadeLaterIsSeenOnlyAfterCleanup) {
    const QString late = folder() + "late.svg";
    EXPECT_FALSE(tool->isIconValid(late, "a"));
    write("late.svg", kSheet);
    EXPECT_FALSE(tool->isIconValid(late, "a"));
    EXPECT_EQ(tool->getRenderer(late), tool->getRenderer(late));
    tool->cleanup();
    EXPECT_TRUE(tool->isIconValid(late, "a"));
}

TEST_F(SvgToolTest, DefaultChannelIconsByType) {
    write("icons/icons.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="icon_default_video" width="64" height="32" fill="#ff0000"/>
<rect id="icon_default_audio" x="70" width="32" height="32" fill="#00ff00"/>
<rect id="icon_mmg" x="110" width="20" height="40" fill="#0000ff"/>
</svg>)");
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 0, 0).size(), QSize(64, 32));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 32, 0).size(), QSize(32, 16));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 0, 16).size(), QSize(16, 16));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::AV_TYPE_RECORDING, 10, 10).size(), QSize(10, 10));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::AV_TYPE_PROGRAM, -1, 30).size(), QSize(64, 32));
    EXPECT_TRUE(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_NONE, 0, 0).isNull());
    EXPECT_TRUE(tool->getDefaultChannelIcon(AvContent::AV_TYPE_SERVICE, 0, 0).isNull());

    // A content gives its stream type's icon.
    engine_test::FakeBroadcastPlugin broadcast;
    const QPixmap radio =
        tool->getDefaultChannelIcon(broadcast.addService(1, "Radio X", 1, AvContent::STREAM_TYPE_RADIO), 0, 0);
    EXPECT_EQ(radio.size(), QSize(32, 32));
    EXPECT_EQ(vemo_test::pixelAt(radio, 1, 1), qRgb(0, 255, 0));
    EXPECT_TRUE(tool->getDefaultChannelIcon(static_cast<AvContent *>(nullptr), 0, 0).isNull());
}

// The interface on the core clock as it runs: it waits for the decoder a pass's wait at most.
class SvgWaitTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)";
        for (int k = 0; k < kElements; ++k)
            text += "<rect id=\"e" + std::to_string(k) + R"(" width="10" height="10" fill="#ff0000"/>)";
        write("many.svg", text + "</svg>");
    }
    void TearDown() override {
        if (stopped > 0)
            ::kill(pid_t(stopped), SIGCONT);
        ThemeFolderTest::TearDown();
    }
    QString many() const { return folder() + "many.svg"; }
    static QString element(int k) { return QStringLiteral("e%1").arg(k); }
    // Reads the sheet and stops the decoder: nothing more is answered until it goes on.
    void stopTheDecoder() {
        SvgTool *tool = SvgTool::getInstance();
        tool->isIconValid(many(), "e0");
        ASSERT_TRUE(vemo_test::picturesShown());
        ASSERT_TRUE(tool->isIconValid(many(), "e0"));
        stopped = picture_decoder::decoderPid();
        ASSERT_GT(stopped, 0);
        ASSERT_EQ(::kill(pid_t(stopped), SIGSTOP), 0);
        pictures::newPass();
    }
    void goOn() {
        ASSERT_EQ(::kill(pid_t(stopped), SIGCONT), 0);
        stopped = 0;
    }

    static constexpr int kElements = 40;
    int64_t stopped = 0;
};

// Elements the decoder does not answer about (it is stopped) hold the interface a pass's wait in
// all, however many are asked for in that pass: each gives at once what it has, a transparent
// icon of its size, and is asked for once. When the answers come, the asker hears of it once,
// and the icons given meanwhile show the decoder's pixels at their next paint.
TEST_F(SvgWaitTest, ElementsNotReadyInAPassHoldTheInterfaceItsWaitAndAreShownWhenTheyCome) {
    SvgTool *tool = SvgTool::getInstance();
    // Their bounds known: what is asked below is their pixels.
    for (int k = 0; k < kElements; ++k)
        tool->elementBounds(many(), element(k));
    ASSERT_TRUE(vemo_test::picturesShown());
    for (int k = 0; k < kElements; ++k)
        ASSERT_FALSE(tool->elementBounds(many(), element(k)).isEmpty()) << k;
    stopTheDecoder();
    QObject holder;
    int shows = 0;
    std::vector<QIcon> icons;
    int64_t took = 0;
    pictures::keepShown(&holder, QStringLiteral("icons"), [&] {
        ++shows;
        icons.clear();
        const int64_t start = int64_t(mibu_time_get_tick());
        for (int k = 0; k < kElements; ++k) {
            icons.push_back(tool->getIcon(many(), element(k), QSize(16, 16)));
            const QPixmap now = tool->getIconPixmap(many(), element(k), QSize(16, 16));
            ASSERT_EQ(now.deviceIndependentSize(), QSizeF(16, 16));
            if (shows == 1) {
                EXPECT_EQ(qAlpha(vemo_test::pixelAt(now, 8, 8)), 0);
            }
        }
        took = int64_t(mibu_time_get_tick()) - start;
    });
    // The pass's wait, and what the calls cost the interface besides on a busy machine; one
    // element waited for to its deadline takes many times that.
    EXPECT_LE(took, pictures::pictureWaitMs + 1000);
    EXPECT_EQ(pictures::coming(), kElements);

    goOn();
    vemo_test::decoderAnsweredSoFar();
    EXPECT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(shows, 2);
    for (const QIcon &icon : icons)
        EXPECT_EQ(vemo_test::pixelAt(icon.pixmap(QSize(16, 16)), 8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(vemo_test::pixelAt(tool->getIconPixmap(many(), element(0), QSize(16, 16)), 8, 8), qRgb(255, 0, 0));
}

// An element the decoder refused (past its limits here) is asked about once in the run: not again
// while its answer is coming, nor after it. A refusal shows nothing new, and its asker hears
// nothing.
TEST_F(SvgWaitTest, ARefusedElementIsAskedAboutOnceInTheRun) {
    std::string text = squareDrawnTimes2To30();
    write("heavy.svg", text + R"(</defs><use id="heavy" xlink:href="#l30"/></svg>)");
    const QString file = folder() + "heavy.svg";
    SvgTool *tool = SvgTool::getInstance();
    tool->isIconValid(file, "heavy");
    ASSERT_TRUE(vemo_test::picturesShown());
    ASSERT_TRUE(tool->isIconValid(file, "heavy"));
    std::atomic<int> sent{0};
    picture_decoder::onRequestSent([&sent](int64_t) { ++sent; });
    LogCapture log;
    QObject holder;
    int shows = 0;
    pictures::keepShown(&holder, QStringLiteral("bounds"), [&] {
        ++shows;
        EXPECT_TRUE(tool->elementBounds(file, "heavy").isEmpty());
    });
    // A later pass, the answer still coming: it takes the decoder its limit.
    pictures::newPass();
    EXPECT_TRUE(tool->elementBounds(file, "heavy").isEmpty());
    EXPECT_EQ(pictures::coming(), 1);
    EXPECT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(tool->elementBounds(file, "heavy").isEmpty());
    EXPECT_TRUE(tool->getIconPixmap(file, "heavy", QSize(10, 10)).isNull() ||
                qAlpha(vemo_test::pixelAt(tool->getIconPixmap(file, "heavy", QSize(10, 10)), 5, 5)) == 0);
    EXPECT_EQ(pictures::coming(), 0);
    picture_decoder::onRequestSent(nullptr);
    EXPECT_EQ(sent.load(), 1);
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().front().contains(file));
}

// A caller that gave what it had without an answer hears of the answer when it came, also when
// another call asked for it meanwhile: what it keeps shows the element. The later call, in a pass
// of its own, does not wait again for what an earlier pass waited for.
TEST_F(SvgWaitTest, ACallerThatGaveUpHearsOfAnAnswerAnotherCallTook) {
    SvgTool *tool = SvgTool::getInstance();
    stopTheDecoder();
    QObject holder;
    QPixmap shown;
    int shows = 0;
    pictures::keepShown(&holder, QStringLiteral("e1"), [&] {
        ++shows;
        shown = tool->getIconPixmap(many(), element(1), QSize(16, 16));
    });
    EXPECT_EQ(qAlpha(vemo_test::pixelAt(shown, 8, 8)), 0);
    pictures::newPass();
    {
        // On a stopped clock a call that waited would wait until its answer came.
        vemo_test::ManualClock clock;
        EXPECT_EQ(qAlpha(vemo_test::pixelAt(tool->getIconPixmap(many(), element(1), QSize(16, 16)), 8, 8)), 0);
    }
    goOn();
    EXPECT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(vemo_test::pixelAt(shown, 8, 8), qRgb(255, 0, 0));
}

class ChannelLogoTest : public ThemeFolderTest {
protected:
    void writeLogo(const std::string &name, QSize size, QColor colour) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / name).string()), "PNG"));
    }
    engine_test::FakeService *service(std::string name, int network) {
        engine_test::FakeService *made = broadcast.addService(1, std::move(name), 1);
        made->originalNetwork = network;
        return made;
    }
    // The logo once the decoder gave it: the interface does not wait for it.
    template <typename Channel> QPixmap logo(Channel channel, int width, int height) {
        tool->getChannelIcon(channel, width, height);
        EXPECT_TRUE(vemo_test::picturesShown());
        return tool->getChannelIcon(channel, width, height);
    }
    engine_test::FakeBroadcastPlugin broadcast;
    SvgTool *tool = SvgTool::getInstance();
};

TEST_F(ChannelLogoTest, FoundByNameOrByServiceWhateverTheFileNameCase) {
    writeLogo("channelicons/8710/News_One.PNG", QSize(64, 32), Qt::blue);
    writeLogo("channelicons/8710/news_one.png.missing", QSize(2, 2), Qt::red);
    engine_test::FakeService *news = service("News One", 8710);
    for (const QPixmap &found : {logo("News One", 40, 0), logo(news, 40, 0)}) {
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found.size(), QSize(40, 20));
        EXPECT_EQ(vemo_test::pixelAt(found, 1, 1), qRgb(0, 0, 255));
    }
    EXPECT_EQ(logo("News One", 40, 30).size(), QSize(40, 30));
    EXPECT_EQ(logo(news, -1, 30).size(), QSize(64, 32));
    EXPECT_TRUE(tool->getChannelIcon("Sports Two", 40, 0).isNull());
    EXPECT_TRUE(tool->getChannelIcon(std::string(), 40, 0).isNull());
    EXPECT_TRUE(tool->getChannelIcon(static_cast<AvContent *>(nullptr), 40, 0).isNull());
}

TEST_F(ChannelLogoTest, LogoFolderFromTheChannelBarFile) {
    write("channelbar.properties", "string:channel_icons_path:logos");
    writeLogo("logos/Radio_X.png", QSize(8, 8), Qt::green);
    writeLogo("channelicons/radio_x.png", QSize(8, 8), Qt::red);
    EXPECT_EQ(vemo_test::pixelAt(logo("radio x", 0, 0), 1, 1), qRgb(0, 255, 0));
}

TEST_F(ChannelLogoTest, MissingLogosAreReportedInTheDataFolderNotInTheTheme) {
    write("channelbar.properties", "string:channel_icons_path:logos/tv");
    std::filesystem::create_directories(dir.path() / "logos/tv");
    engine_test::FakeService *sports = service("Sports Two", 42);
    EXPECT_TRUE(tool->getChannelIcon(sports, 40, 0).isNull());
    EXPECT_TRUE(tool->getChannelIcon(sports, 40, 0).isNull());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "logos_tv/42/sports_two.png.missing"));

    ThemeHandler::cleanup();
    std::ifstream report(data.path() / "logos_tv/missing_logos.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(report), {}), "42/sports_two.png // for service: Sports Two\n");
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir.path()), {}), 3)
        << "the theme holds only what the test wrote";
}

TEST_F(ChannelLogoTest, AContentsLogoAddressIsOpenedOnlyInsideTheLogoFolder) {
    writeLogo("channelicons/own/logo.png", QSize(8, 8), Qt::blue);
    writeLogo("outside.png", QSize(8, 8), Qt::red);
    std::filesystem::create_symlink(dir.path() / "outside.png", dir.path() / "channelicons/own/link.png");
    const struct {
        QString address;
        bool shown;
    } cases[] = {
        {folder() + "channelicons/own/logo.png", true},
        {folder() + "channelicons/own/../own/logo.png", true},
        {folder() + "channelicons/../outside.png", false},
        {folder() + "outside.png", false},
        {folder() + "channelicons/own/link.png", false},
        {"http://logos.example/logo.png", false},
    };
    engine_test::FakeService *news = service("News One", 8710);
    for (const auto &c : cases) {
        news->setLogoUri(c.address.toStdString());
        EXPECT_EQ(!logo(news, 0, 0).isNull(), c.shown) << c.address.toStdString();
    }
}

TEST_F(ChannelLogoTest, MissingLogoIsLookedForAgainDamagedOneIsKept) {
    SvgTool *tool = SvgTool::getInstance();
    const QString path = folder() + "logo.png";
    EXPECT_TRUE(tool->getChannelIconWithUrl(path).isNull());
    writeLogo("logo.png", QSize(4, 4), Qt::blue);
    EXPECT_FALSE(cameLogo(path).isNull());

    // A damaged one stays left out while it is the same file (ALogoLeftOutIsNotDecodedAgainInTheRun);
    // another version of the file is another picture.
    const QString broken = folder() + "broken.png";
    write("broken.png", "not an image");
    EXPECT_TRUE(cameLogo(broken).isNull());
    writeLogo("broken.png", QSize(4, 4), Qt::blue);
    EXPECT_FALSE(cameLogo(broken).isNull());
}

} // namespace
