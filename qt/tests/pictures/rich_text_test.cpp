// What a page shown as rich text names is read only as the theme's files are: its pictures come
// from the picture decoder, when they come, and its style sheets through the checked reading;
// nothing reaches Qt's own loading, which reads any name against the working folder, decodes a
// data: URL in the program and waits for ever on a pipe.
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"
#include "pictures/RichTextDocument.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <future>
#include <atomic>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QSignalSpy>
#include <QtMath>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Utils/ThemeFiles.h"
#include "Utils/UiClock.h"
#include "pictures/PictureDecoder.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/hostile_pictures.h"
#include "vemo_test/qt_render.h"
#include "widgets/TextArea.h"
#include "widgets/ZRTextBrowser.h"

namespace {

const QColor kRedPicture(255, 0, 0);

QByteArray redPngBytes() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kRedPicture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The red pixels of the document as a view paints it, on white.
int redPixels(QTextDocument &document) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        document.drawContents(&painter);
    }
    return vemo_test::pixelsLike(image, kRedPicture);
}

// The views that show rich text, each with the document it shows it in.
struct RichView {
    const char *name;
    std::function<std::pair<std::shared_ptr<void>, QTextDocument *>(const QStringList &searchPaths)> make;
};

const RichView kRichViews[] = {
    {"browser",
     [](const QStringList &paths) {
         auto view = std::make_shared<ZRTextBrowser>();
         view->setSearchPaths(paths);
         return std::pair<std::shared_ptr<void>, QTextDocument *>(view, view->document());
     }},
    {"text area",
     [](const QStringList &paths) {
         auto view = std::make_shared<TextArea>();
         if (auto *document = qobject_cast<RichTextDocument *>(view->document()))
             document->setSearchPaths(paths);
         return std::pair<std::shared_ptr<void>, QTextDocument *>(view, view->document());
     }},
};

class RichTextTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("pages/red.png", redPngBytes().toStdString());
        write("elsewhere/red.png", redPngBytes().toStdString());
    }
    void TearDown() override {
        picture_decoder::setProgram(QString());
        if (!workingFolder.isEmpty())
            QDir::setCurrent(workingFolder);
        ThemeFolderTest::TearDown();
    }
    QString pages() const { return folder() + QStringLiteral("pages"); }

    QString workingFolder;
};

// A red picture named in every way Qt would read itself, but no local file, shows nothing in any
// view: a data: URL, another scheme, a file that is no picture.
TEST_F(RichTextTest, PicturesNamedOutsideTheSearchPathsShowNothing) {
    write("pages/text.png", "not a picture");
    const QString names[] = {
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(redPngBytes().toBase64()),
        QStringLiteral("http://localhost:1/red.png"),
        QStringLiteral("qrc:/red.png"),
        pages() + QStringLiteral("/text.png"),
    };
    for (const RichView &view : kRichViews)
        for (const QString &name : names) {
            SCOPED_TRACE(std::string(view.name) + ": " + name.left(60).toStdString());
            auto [held, document] = view.make({pages() + QStringLiteral("/none")});
            ASSERT_TRUE(qobject_cast<RichTextDocument *>(document));
            document->setHtml(QStringLiteral("<img src=\"%1\" width=\"40\" height=\"40\">").arg(name));
            ASSERT_TRUE(vemo_test::picturesShown());
            EXPECT_EQ(redPixels(*document), 0);
        }
}

// A browser that fits its width measures a copy of its page, which reads nothing itself either:
// a data: picture of 40 x 40 would widen it.
TEST_F(RichTextTest, TheCopyMeasuredForTheWidthReadsNothingItself) {
    ZRTextBrowser browser;
    browser.setScaleMode(ZRTextBrowser::FitWidth);
    browser.setHtml(QStringLiteral("<img src=\"data:image/png;base64,%1\">")
                        .arg(QString::fromLatin1(redPngBytes().toBase64())));
    EXPECT_LT(browser.minimumWidth(), 40);
}

// The same picture in the search paths, named by its path, or by a path below the working folder
// (as a relative theme folder names its logos), is shown once the decoder has it.
TEST_F(RichTextTest, PicturesInTheSearchPathsAreShownWhenTheyCome) {
    workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    const QString names[] = {QStringLiteral("red.png"), pages() + QStringLiteral("/red.png"),
                             QUrl::fromLocalFile(pages() + QStringLiteral("/red.png")).toString(),
                             QStringLiteral("elsewhere/red.png")};
    for (const RichView &view : kRichViews)
        for (const QString &name : names) {
            SCOPED_TRACE(std::string(view.name) + ": " + name.toStdString());
            auto [held, document] = view.make({pages()});
            document->setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(name));
            ASSERT_TRUE(vemo_test::picturesShown());
            EXPECT_GE(redPixels(*document), 38 * 38);
        }
}

// A picture that costs the decoder its limit is not waited for: the page is laid out at once
// without it, and it is refused when the decoder gives up. Asked for again in the run, it is
// refused at once, without the decoder.
TEST_F(RichTextTest, ACostlyPictureIsNotWaitedForNorDecodedTwice) {
    write("pages/logo.svg", vemo_test::svgText(vemo_test::crossingPolygon("logo", 2000, {4096, 4096}), {4096, 4096}));
    const QString logo = pages() + QStringLiteral("/logo.svg");
    ZRTextBrowser browser;
    browser.setHtml(QStringLiteral("<img src=\"%1\"> text").arg(logo));
    browser.document()->size(); // laid out
    EXPECT_EQ(pictures::coming(), 1);
    ASSERT_TRUE(vemo_test::picturesShown());

    bool shown = false;
    pictures::askPixmap(&browser, logo, [&shown](const QPixmap &picture) {
        shown = true;
        EXPECT_TRUE(picture.isNull());
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(pictures::coming(), 0);
}

// A page's pictures that come in one pass are laid out once, whatever their number and however
// their names are spelt: one file under many names is decoded once, a picture that will not come
// is left out once, and pictures are kept whatever their number, not asked again at each paint.
TEST_F(RichTextTest, APagesPicturesAreLaidOutOnceForAllThatCameInAPass) {
    write("pages/broken.png", "not a picture");
    constexpr int kDistinct = 300, kSpellings = 200;
    QString html;
    for (int i = 0; i < kDistinct; ++i) {
        QImage tiny(4, 4, QImage::Format_RGB32);
        tiny.fill(kRedPicture);
        ASSERT_TRUE(tiny.save(pages() + QStringLiteral("/p%1.png").arg(i)));
        html += QStringLiteral("<img src=\"%1/p%2.png\">").arg(pages()).arg(i);
    }
    for (int i = 0; i < kSpellings; ++i)
        html += QStringLiteral("<img src=\"%1/.%2/broken.png\" height=\"20\">").arg(pages(), QString(i, u'/'));
    ASSERT_FALSE(pictures::readPixmap(pages() + QStringLiteral("/red.png")).isNull()); // the decoder is up
    std::atomic<int> sent{0};
    picture_decoder::onRequestSent([&sent](int64_t) { ++sent; });
    ZRTextBrowser browser;
    QSignalSpy laidOut(browser.document(), &QTextDocument::contentsChanged);
    pictures::newPass();
    browser.setHtml(html);
    browser.document()->size(); // laid out
    laidOut.clear();
    vemo_test::decoderAnsweredSoFar();
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_LE(laidOut.size(), 2) << "laid out again for each picture that came";
    EXPECT_EQ(sent.load(), kDistinct + 1 + 1) << "each file once, and the fence";
    EXPECT_GE(redPixels(*browser.document()), 1);
    for (int i = 0; i < 2; ++i)
        browser.document()->size(), redPixels(*browser.document());
    EXPECT_EQ(sent.load(), kDistinct + 2) << "asked again as it was painted";
    picture_decoder::onRequestSent(nullptr);
}

// A large picture shown small is kept at the size it is shown at, not at its own.
TEST_F(RichTextTest, PicturesAreKeptAtTheSizeShown) {
    QImage large(2000, 1000, QImage::Format_RGB32);
    large.fill(kRedPicture);
    ASSERT_TRUE(large.save(pages() + QStringLiteral("/large.png")));
    ZRTextBrowser browser;
    browser.setHtml(QStringLiteral("<img src=\"%1/large.png\" height=\"20\">").arg(pages()));
    browser.document()->size();
    ASSERT_TRUE(vemo_test::picturesShown());
    const QPixmap kept = browser.document()
                             ->resource(QTextDocument::ImageResource, QUrl(pages() + QStringLiteral("/large.png")))
                             .value<QPixmap>();
    const qreal ratio = qGuiApp->devicePixelRatio();
    EXPECT_EQ(kept.height(), qCeil(20 * ratio));
    EXPECT_EQ(kept.width(), qCeil(40 * ratio));
    EXPECT_GE(redPixels(*browser.document()), 38 * 19);
}

// A page laid out while no decoder could start shows its pictures once one can: they are asked
// again when it may be started, not kept as pictures that gave nothing.
TEST_F(RichTextTest, PicturesAskedWhileNoDecoderCouldStartComeOnceOneCan) {
    write("failing", "#!/bin/sh\nexit 1\n");
    ASSERT_EQ(::chmod((dir.path() / "failing").c_str(), 0700), 0);
    picture_decoder::setProgram(folder() + "failing");
    vemo_test::ManualClock clock;
    ZRTextBrowser browser;
    browser.setSearchPaths({pages()});
    browser.setHtml(QStringLiteral("<img src=\"red.png\">"));
    browser.document()->size();
    EXPECT_EQ(redPixels(*browser.document()), 0);
    picture_decoder::setProgram(QString());
    UiClock::advance(picture_decoder::longestRetryMs);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_GE(redPixels(*browser.document()), 38 * 38);
}

// A page's style sheet is read as a theme's text: a pipe named like one is not opened (a writer
// stands ready, so that a read would show rather than hang), nor is a file larger than a text
// may be read.
TEST_F(RichTextTest, AStyleSheetThatIsNoThemeTextIsNotApplied) {
    const std::string red = "p { color: #ff0000; font-size: 40px; }\n";
    write("pages/large.css", red + std::string(size_t(theme_files::maxTextBytes), ' '));
    const std::string pipe = (dir.path() / "pages" / "pipe.css").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] {
        if (const int fd = ::open(pipe.c_str(), O_WRONLY); fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, red.data(), red.size());
            ::close(fd);
        }
    });
    write("pages/red.css", red);
    const struct {
        const char *sheet;
        bool applied;
    } cases[] = {{"pipe.css", false}, {"large.css", false}, {"red.css", true}};
    for (const RichView &view : kRichViews)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(view.name) + ": " + c.sheet);
            auto [held, document] = view.make({pages()});
            document->setHtml(
                QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body><p>MMMM</p></body></html>")
                    .arg(QLatin1String(c.sheet)));
            EXPECT_EQ(redPixels(*document) > 0, c.applied);
        }
    // Lets the writer's open return if nothing opened the pipe.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(reader);
}

} // namespace
