// The theme's style sheet as the application takes it: the pictures it names are decoded as the
// theme's other pictures are, and Qt draws copies of their pixels, never the files again; the
// interface does not wait for them beyond its wait of a pass, and they show when they come.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QWidget>
#include <QRegularExpression>

#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"
#include "pictures/PictureDecoder.h"
#include "Utils/ThemeFiles.h"
#include "pictures/ThemeStyleSheet.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"
#include "vemo_test/hostile_pictures.h"
#include "vemo_test/qt_render.h"

namespace {

// An SVG text that reads a file besides itself, which the decoder does not draw.
std::string outsideSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="4" )"
           R"(height="4"><image width="4" height="4" xlink:href="/etc/hostname"/></svg>)";
}

class ThemeStyleSheetTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        picture("plain.png", Qt::red);
        write("fine.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
        write("outside.svg", outsideSvg());
        write("outside.png", outsideSvg());
        // Seconds of drawing at its own size.
        write("costly.svg", vemo_test::svgText(vemo_test::crossingPolygon("p", 2000, {1500, 1500}), {1500, 1500}));
        // Decoded whole at its own size, as a style sheet's picture is: 5000 x 5000 pixels.
        write("vast.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" width="5000" )"
                          R"(height="5000"><rect width="4" height="4"/></svg>)");
        ASSERT_EQ(::mkfifo((dir.path() / "pipe.png").c_str(), 0600), 0);
    }
    void picture(const std::string &name, Qt::GlobalColor colour) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder() + QString::fromStdString(name), "PNG"));
    }
    QImage pixelsOf(const std::string &name) const {
        return pictures::readPixmap(folder() + QString::fromStdString(name))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    // A sheet that shows `url` as a label's picture.
    static QString sheet(const QString &url) { return QStringLiteral("QLabel { image: %1; }").arg(url); }
    // The sheet `widget` has once `text` is applied to it and the pictures it names have come.
    static QString applied(QWidget &widget, const QString &text) {
        applyStyleSheet(&widget, text);
        EXPECT_TRUE(vemo_test::picturesShown());
        QCoreApplication::processEvents();
        return widget.styleSheet();
    }
};

// The copies of pictures a sheet names.
QStringList copiesIn(const QString &sheet) {
    QStringList copies;
    for (const QRegularExpressionMatch &url :
         QRegularExpression(QStringLiteral(R"re(url\("(:/theme-style-sheet-\d+/0\.png)"\))re")).globalMatch(sheet))
        copies << url.captured(1);
    return copies;
}

// How many requests the decoders were sent while it lives.
class DecoderRequests {
public:
    DecoderRequests() {
        picture_decoder::onRequestSent([this](int64_t) { ++count_; });
    }
    ~DecoderRequests() { picture_decoder::onRequestSent(nullptr); }
    int count() const { return count_; }

private:
    std::atomic<int> count_{0};
};

// Pictures the theme's other pictures would be read from are kept, as a copy of the pixels the
// decoder made, which the sheet names in their place; any other is left out, its url emptied,
// with a log line. Qt reads the sheet with its hexadecimal escapes replaced, so the check reads it
// so too.
TEST_F(ThemeStyleSheetTest, PicturesAreKeptOrLeftOutAsTheThemesOtherPictures) {
    const QString f = folder();
    const QRegularExpression held(
        QStringLiteral(R"re(^QLabel \{ image: url\("(:/theme-style-sheet-\d+/0\.png)"\); \}$)re"));
    const struct {
        QString url;
        const char *kept; // the file whose pixels the copy holds; empty: left out
        QString checked;  // when left out, what the application is given in its place
    } cases[] = {
        {"url(" + f + "plain.png)", "plain.png", {}},
        {"url( '" + f + "fine.svg' )", "fine.svg", {}},
        {"url()", "", "url()"},
        {"url(" + f + "outside.svg)", "", "url()"},
        {"URL(\"" + f + "outside.svg\")", "", "url()"},
        {"url(" + f + "outside.png)", "", "url()"},
        {"url(" + f + "costly.svg)", "", "url()"},
        {"url(" + f + "vast.svg)", "", "url()"},
        {"url(" + f + "pipe.png)", "", "url()"},
        {"url(" + f + "missing.png)", "", "url()"},
        {"\\75rl(" + f + "out\\73ide.svg)", "", "url()"},
        {"url(" + f + "outside.svg", "", "url()" + f + "outside.svg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        LogCapture log;
        QLabel label;
        const QString checked = applied(label, sheet(c.url));
        if (*c.kept != 0) {
            const QRegularExpressionMatch copy = held.match(checked);
            ASSERT_TRUE(copy.hasMatch()) << checked.toStdString();
            EXPECT_EQ(QImage(copy.captured(1)).convertToFormat(QImage::Format_ARGB32), pixelsOf(c.kept));
            EXPECT_TRUE(log.lines().isEmpty());
        } else {
            EXPECT_EQ(checked.toStdString(), sheet(c.checked).toStdString());
            if (c.url == QLatin1String("url()")) {
                EXPECT_TRUE(log.lines().isEmpty());
            } else {
                ASSERT_FALSE(log.lines().isEmpty());
                EXPECT_TRUE(log.lines().back().contains(QLatin1String("left out")));
            }
        }
    }
}

// Qt reads a sheet's pictures when it polishes a widget, long after the check, and would open
// the file again: one swapped for another picture, an SVG that reads another file or a pipe
// (which held the start for ever) after the check. What it draws is the picture decoded then.
TEST_F(ThemeStyleSheetTest, QtDrawsThePictureCheckedWhateverTheFileHasBecome) {
    const struct {
        const char *name;
        std::function<void(const std::filesystem::path &)> swap;
    } cases[] = {
        {"another picture", [this](const std::filesystem::path &path) { picture(path.filename(), Qt::blue); }},
        {"an SVG reading another file",
         [](const std::filesystem::path &path) { vemo_test::write_file(path, outsideSvg()); }},
        {"a pipe", [](const std::filesystem::path &path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    int made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "shown-" + std::to_string(++made) + ".png"; // a file of its own for each
        picture(name, Qt::red);
        QLabel label;
        applied(label,
                QStringLiteral("QLabel { background-image: url(%1); }").arg(folder() + QString::fromStdString(name)));
        std::filesystem::remove(dir.path() / name);
        c.swap(dir.path() / name);
        // Should Qt open the pipe after all, a writer comes and goes after a while, so that the
        // test fails rather than hangs.
        std::promise<void> done;
        std::thread rescue([&, finished = done.get_future()] {
            if (finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
                return;
            ADD_FAILURE() << "the picture's file was opened again";
            for (int i = 0; i < 2; ++i)
                ::close(::open((dir.path() / name).c_str(), O_WRONLY | O_NONBLOCK));
        });
        label.resize(4, 4);
        const QImage shown = label.grab().toImage();
        done.set_value();
        rescue.join();
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red));
    }
}

// An SVG picture becomes pixels at its own size: Qt, which would draw it at the size of the
// widget it fills (this one for seconds at full-screen size), only scales them.
TEST_F(ThemeStyleSheetTest, AnSvgPictureIsGivenToQtAsPixelsOfItsOwnSize) {
    write("small.svg", vemo_test::svgText(vemo_test::crossingPolygon("p", 2000, {64, 64}), {64, 64}));
    QLabel label;
    const QString checked = applied(label, sheet("url(" + folder() + "small.svg)"));
    const QRegularExpressionMatch copy =
        QRegularExpression(QStringLiteral(R"re(url\("(:/theme-style-sheet-\d+/0\.png)"\))re")).match(checked);
    ASSERT_TRUE(copy.hasMatch()) << checked.toStdString();
    EXPECT_EQ(QImage(copy.captured(1)).size(), QSize(64, 64));
}

// One file is one copy however the sheet spells it, read and decoded once; a picture larger than
// the screen, stretched over a widget larger than the screen, is copied at the screen's size, so
// that Qt's cache of pixmaps keeps it decoded rather than decoding it again at each widget's
// polish (3 s a button at 4096 x 4096 before).
TEST_F(ThemeStyleSheetTest, OneFileUnderManySpellingsIsOneCopyNoLargerThanTheScreen) {
    QImage large(2000, 2000, QImage::Format_RGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(folder() + QStringLiteral("large.png"), "PNG"));
    std::filesystem::create_directories(dir.path() / "sub");
    std::filesystem::create_symlink(dir.path() / "large.png", dir.path() / "sub" / "link.png");
    const QString f = folder();
    const QStringList spellings = {f + "large.png", f + "./large.png", f + "/large.png", f + "sub/../large.png",
                                   "'" + f + "large.png'", f + "sub/link.png"};
    QString text;
    for (int i = 0; i < spellings.size(); ++i)
        text += QStringLiteral("QLabel#l%1 { border-image: url(%2); }\n").arg(i).arg(spellings[i]);
    QLabel label;
    label.setObjectName(QStringLiteral("l0"));
    label.resize(5000, 5000);
    const QString checked = applied(label, text);

    const QStringList named = copiesIn(checked);
    ASSERT_EQ(named.size(), spellings.size()) << checked.toStdString();
    const QSet<QString> copies(named.begin(), named.end());
    ASSERT_EQ(copies.size(), 1) << checked.toStdString();
    const QString copy = *copies.begin();
    const QSize screen = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(QImage(copy).size(), QSize(2000, 2000).scaled(screen, Qt::KeepAspectRatio));
    const QPixmap polished(copy), again(copy);
    EXPECT_EQ(again.cacheKey(), polished.cacheKey());
}

// A sheet Qt would read otherwise than the check does is not applied at all: one holding an
// escape Qt reads as the character after it, in a url, a name, a string or a comment, one whose
// escapes, replaced, form further escapes, or one naming a file to be read in its place.
TEST_F(ThemeStyleSheetTest, SheetsReadOtherwiseThanCheckedAreNotApplied) {
    const QString f = folder();
    for (const QString &text :
         {QStringLiteral("QLabel { image: ur\\l(%1deep.svg); }").arg(f),
          QStringLiteral("QLabel { image: url(%1dee\\p.svg); }").arg(f), QStringLiteral("Q\\Label { color: red; }"),
          QStringLiteral("QLabel { image: url(\"%1deep\\\".svg\"); }").arg(f),
          QStringLiteral("/* \\*/ QLabel { image: url(%1deep.svg); } /* */").arg(f),
          QStringLiteral("QLabel { image: \\00005c75rl(%1deep.svg); }").arg(f),
          QStringLiteral("file:///%1style.qss").arg(f.mid(1))}) {
        SCOPED_TRACE(text.toStdString());
        LogCapture log;
        QLabel label;
        label.setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        EXPECT_TRUE(applied(label, text).isEmpty());
        EXPECT_EQ(log.lines().size(), 1);
    }
}

// Applying a sheet waits for its pictures no longer than the interface's wait of a pass, in all,
// however many there are and however long they take (here: as long as the decoder is stopped);
// they show when they come, by the sheet applied again. The clock moves only while the sheet is
// being applied, and stops at five times the wait: the sheet must be applied by then.
TEST_F(ThemeStyleSheetTest, ApplyingASheetWaitsAPassAtMostAndItsPicturesShowWhenTheyCome) {
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    QString text;
    for (int i = 0; i < 5; ++i) {
        picture("late-" + std::to_string(i) + ".png", colours[i]);
        text += QStringLiteral("QLabel#l%1 { border-image: url(%2late-%1.png); }\n").arg(i).arg(folder());
    }
    vemo_test::ManualClock clock;
    ASSERT_FALSE(pictures::readPixmap(folder() + "plain.png").isNull()); // the decoder is up
    const pid_t decoder = pid_t(picture_decoder::decoderPid());
    ASSERT_GT(decoder, 0);
    ASSERT_EQ(::kill(decoder, SIGSTOP), 0);
    const auto goOn = qScopeGuard([decoder] { ::kill(decoder, SIGCONT); });

    std::atomic<bool> asked{false}, appliedAll{false};
    picture_decoder::onRequestSent([&asked](int64_t) { asked = true; });
    const auto quiet = qScopeGuard([] { picture_decoder::onRequestSent(nullptr); });
    const int64_t limitMs = 5 * pictures::pictureWaitMs;
    std::thread mover([&] {
        // The clock moves from the first request on, a millisecond at a time; should the sheet
        // not be applied once it stopped, the decoder goes on, so that the test fails rather than
        // hangs.
        if (!vemo_test::eventually([&] { return asked.load(); }))
            return;
        for (int64_t moved = 0; moved < limitMs && !appliedAll; ++moved) {
            clock.advance(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!vemo_test::eventually([&] { return appliedAll.load(); }, std::chrono::seconds(20)))
            ::kill(decoder, SIGCONT);
    });
    QWidget window;
    QLabel *label = nullptr;
    for (int i = 4; i >= 0; --i) {
        label = new QLabel(&window);
        label->setObjectName(QStringLiteral("l%1").arg(i));
        label->resize(8, 8);
    }
    const int64_t start = int64_t(mibu_time_get_tick());
    applyStyleSheet(&window, text);
    const int64_t tookMs = int64_t(mibu_time_get_tick()) - start;
    const int coming = pictures::coming();
    appliedAll = true;
    mover.join();
    EXPECT_LT(tookMs, limitMs);
    EXPECT_EQ(coming, 5) << "the sheet was applied only once the decoder went on";
    EXPECT_TRUE(copiesIn(window.styleSheet()).isEmpty()) << window.styleSheet().toStdString();

    ::kill(decoder, SIGCONT);
    ASSERT_TRUE(vemo_test::picturesShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(copiesIn(window.styleSheet()).size(), 5) << window.styleSheet().toStdString();
    EXPECT_EQ(label->grab().toImage().pixelColor(4, 4), QColor(Qt::red));
}

// An SVG stretched over a widget as its border-image is drawn by the decoder large enough that Qt
// only makes its pixels smaller: the edge between its halves stays sharp, to the device pixel, on
// a widget nearly 20 times as wide as the picture, where its own 16 pixels stretched would blur
// it. The same at two device pixels to each of the interface's (svg_pixels_at_ratio_2).
TEST_F(ThemeStyleSheetTest, AnSvgBorderImageIsSharpOnALargeWidget) {
    write("halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" width="16" height="16">)"
                        R"(<rect width="8" height="16" fill="#ff0000"/><rect x="8" width="8" height="16" )"
                        R"(fill="#0000ff"/></svg>)");
    QLabel label;
    label.resize(300, 60);
    applied(label, QStringLiteral("QLabel { border: none; border-image: url(%1halves.svg); }").arg(folder()));
    const QImage shown = label.grab().toImage();
    const int ratio = qRound(shown.devicePixelRatio());
    ASSERT_EQ(shown.size(), QSize(300, 60) * ratio);
    const int edge = 150 * ratio, y = 30 * ratio;
    // Qt's smooth scaling may round a level off; a blurred edge mixes the halves.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2 && a.alpha() == b.alpha();
    };
    for (const int x : {0, edge - 1})
        EXPECT_TRUE(near(shown.pixelColor(x, y), Qt::red)) << x << " " << shown.pixelColor(x, y).name().toStdString();
    for (const int x : {edge, 300 * ratio - 1})
        EXPECT_TRUE(near(shown.pixelColor(x, y), Qt::blue)) << x << " " << shown.pixelColor(x, y).name().toStdString();
}

// A border-image is drawn as large as the largest widget its rule may reach shows it, in device
// pixels, not as large as the screen (a 16 x 16 icon on buttons of 40 x 20 took a copy of
// 2160 x 2160 pixels on a screen of 3840 x 2160); a widget the rule does not reach changes
// nothing. As a widget it reaches grows, it is drawn again larger. The same at two device pixels
// to each of the interface's (svg_pixels_at_ratio_2).
TEST_F(ThemeStyleSheetTest, AnSvgBorderImageIsDrawnAsLargeAsTheLargestWidgetItStretchesOver) {
    write("icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                      R"(<rect width="16" height="16" fill="#ff0000"/></svg>)");
    QWidget window;
    window.resize(700, 500);
    auto *icon = new QLabel(&window);
    icon->setObjectName(QStringLiteral("icon"));
    icon->resize(40, 20);
    (new QLabel(&window))->resize(600, 400);
    const qreal ratio = window.devicePixelRatioF();
    const auto copy = [&window] {
        const QStringList copies = copiesIn(window.styleSheet());
        return copies.size() == 1 ? QImage(copies.front()).size() : QSize();
    };
    applied(window, QStringLiteral("QWidget > QLabel#icon:enabled, QPushButton#none { border-image: url(%1icon.svg); }")
                        .arg(folder()));
    EXPECT_EQ(copy(), QSize(40, 40) * ratio) << window.styleSheet().toStdString();

    window.show();
    icon->resize(100, 60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(vemo_test::picturesShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(copy(), QSize(100, 100) * ratio) << window.styleSheet().toStdString();
    EXPECT_EQ(icon->grab().toImage().pixelColor(QPoint(50, 30) * ratio), QColor(Qt::red));
}

// A picture refused in the run is not decoded again: not when the sheet is applied again as
// another of its pictures comes, nor when the theme applies it anew; it stays left out, with its
// line each time. A picture kept is shared, not read again.
TEST_F(ThemeStyleSheetTest, ARefusedPictureIsNotDecodedAgainInTheRun) {
    const QString text =
        QStringLiteral("QLabel { image: url(%1outside.svg); border-image: url(%1plain.png); }").arg(folder());
    DecoderRequests requests;
    QLabel label;
    LogCapture log;
    const QString first = applied(label, text);
    EXPECT_EQ(requests.count(), 2);
    EXPECT_TRUE(first.startsWith(QLatin1String("QLabel { image: url(); border-image: url(\":/theme-style-sheet-")))
        << first.toStdString();
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        log.lines().clear();
        EXPECT_EQ(applied(label, text).toStdString(), first.toStdString());
        EXPECT_EQ(requests.count(), 2);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().front().contains(folder() + "outside.svg")) << log.lines().front().toStdString();
    }
}

} // namespace
