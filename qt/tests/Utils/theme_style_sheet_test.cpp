// The theme's style sheet as the application takes it: the pictures it names are decoded as the
// theme's other pictures are, and Qt draws copies of their pixels, never the files again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include "Utils/ThemeFiles.h"
#include "Utils/ThemeStyleSheet.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/hostile_pictures.h"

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
        return theme_files::readPixmap(folder() + QString::fromStdString(name))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    // A sheet that shows `url` as a label's picture.
    static QString sheet(const QString &url) { return QStringLiteral("QLabel { image: %1; }").arg(url); }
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
        const QString checked = checkedStyleSheet(sheet(c.url));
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
        const QString checked = checkedStyleSheet(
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
        QLabel label;
        label.setStyleSheet(checked);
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
    const QString checked = checkedStyleSheet(sheet("url(" + folder() + "small.svg)"));
    const QRegularExpressionMatch copy =
        QRegularExpression(QStringLiteral(R"re(url\("(:/theme-style-sheet-\d+/0\.png)"\))re")).match(checked);
    ASSERT_TRUE(copy.hasMatch()) << checked.toStdString();
    EXPECT_EQ(QImage(copy.captured(1)).size(), QSize(64, 64));
}

// One file is one copy however the sheet spells it, read and decoded once; a picture larger than
// the screen is copied at the screen's size, so that Qt's cache of pixmaps keeps it decoded
// rather than decoding it again at each widget's polish (3 s a button at 4096 x 4096 before).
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
    const QString checked = checkedStyleSheet(text);

    QSet<QString> copies;
    for (const QRegularExpressionMatch &url :
         QRegularExpression(QStringLiteral(R"re(url\("([^"]*)"\))re")).globalMatch(checked))
        copies.insert(url.captured(1));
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
        EXPECT_TRUE(checkedStyleSheet(text).isEmpty());
        EXPECT_EQ(log.lines().size(), 1);
    }
}

} // namespace
