#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"
#include "widgets/BackGroundGraphicsWidget.h"

#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"
#include "theme_fixture.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/qt_render.h"
#include "widgets/ProgressWheel.h"

namespace {

const QColor kPicture(200, 0, 0);
const QColor kMarker(0, 0, 255);
const QColor kBorder(0, 255, 0);
const QColor kLogo(255, 255, 0);

class SceneBackgroundTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        savedScreen = ScreenGeometryUtils::getScreenSize();
        picture("images/design.png", QSize(800, 600));
        picture("images/small.png", QSize(400, 300));
        picture("images/wide.png", QSize(1000, 200));
        QImage logo(10, 10, QImage::Format_RGB32);
        logo.fill(kLogo);
        logo.save(folder() + QStringLiteral("images/logo.png"));
    }
    void TearDown() override {
        item.reset();
        ScreenGeometryUtils::setScreenSize(savedScreen);
        ThemeFolderTest::TearDown();
    }
    // A solid picture with a marker pixel in its bottom-right corner, to tell stretching.
    void picture(const char *name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kPicture);
        image.setPixelColor(size.width() - 1, size.height() - 1, kMarker);
        std::filesystem::create_directories(dir.path() / "images");
        ASSERT_TRUE(image.save(folder() + QString::fromLatin1(name)));
    }
    void make(QSize screen, const std::string &extra = "") {
        write("general.properties", extra + "string:background:images/design.png\n"
                                    "string:background_scanning:images/small.png\n"
                                    "string:background_blocked:images/missing.png\n"
                                    "string:logo:images/none.png\n"
                                    "string:background_border_color:00FF0080\n");
        ScreenGeometryUtils::setScreenSize(screen);
        item = std::make_unique<BackGroundGraphicsWidget>();
    }
    QImage render() {
        QImage image(item->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item->paint(&painter, nullptr, nullptr);
        return image;
    }

    QSize savedScreen;
    std::unique_ptr<BackGroundGraphicsWidget> item;
};

TEST_F(SceneBackgroundTest, WheelsFollowTheScaledPicture) {
    struct Case {
        const char *name;
        QSize screen;
        bool scaled;
        QSizeF wheel;
        QPoint position;
    };
    for (const Case &c : {Case{"unscaled", QSize(800, 600), false, QSizeF(100, 100), QPoint(350, 250)},
                          Case{"800x600 at 1600x900", QSize(1600, 900), true, QSizeF(200, 150), QPoint(700, 375)}}) {
        make(c.screen);
        item->setBackgroundUrl(item->currentPicturePath(), c.scaled);
        ASSERT_TRUE(vemo_test::picturesShown());
        item->enableBusyWheel();
        EXPECT_EQ(item->wheelSize(), c.wheel) << c.name;
        EXPECT_EQ(item->wheelPosition(), c.position) << c.name;
        EXPECT_EQ(item->busyWheel()->pos(), QPointF(c.position)) << c.name;
        EXPECT_EQ(item->busyWheel()->size(), c.wheel) << c.name;
    }
}

// The wheels' size comes from the theme, and grows with a picture stretched to the screen: either
// way the wheels, and the frames drawn at the theme's size, stay within what the screen shows,
// their width within its width and their height within its height (16384 pixels square made
// frames of a gibibyte each at the first paint; bounded by the longer side on both axes, still a
// square of it).
TEST_F(SceneBackgroundTest, WheelsAndTheirFramesStayWithinTheScreen) {
    picture("images/dot.png", QSize(2, 2));
    const struct {
        const char *name;
        std::string theme;
        QSizeF wheel;
        QSize frames;
    } cases[] = {
        {"theme width", "int:scanning_widget_size_x:16384\nint:scanning_widget_size_y:300\n", QSizeF(800, 300),
         QSize(800, 300)},
        {"theme height", "int:scanning_widget_size_x:300\nint:scanning_widget_size_y:16384\n", QSizeF(300, 600),
         QSize(300, 600)},
        {"theme size", "int:scanning_widget_size_x:16384\nint:scanning_widget_size_y:16384\n", QSizeF(800, 600),
         QSize(800, 600)},
        {"stretched picture", "string:background:images/dot.png\n", QSizeF(800, 600), QSize(100, 100)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ThemeHandler::cleanup(); // the theme file is written anew
        make(QSize(800, 600), c.theme);
        item->setDefaultBackground();
        ASSERT_TRUE(vemo_test::picturesShown());
        item->enableBusyWheel();
        // Checked before any frame is drawn: unbounded, they would not fit in memory.
        ASSERT_EQ(item->wheelSize(), c.wheel);
        for (const QPixmap &frame : item->busyWheel()->logic()->frames())
            EXPECT_EQ(frame.size(), c.frames);
    }
}

TEST_F(SceneBackgroundTest, StretchedPictureFillsTheItem) {
    make(QSize(1000, 700));
    item->setDefaultBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    const QImage image = render();
    EXPECT_EQ(item->picturePosition(), QPoint(0, 0));
    EXPECT_EQ(image.pixelColor(0, 0), kPicture);
    EXPECT_EQ(image.pixelColor(999, 699), kMarker);
}

TEST_F(SceneBackgroundTest, UnscaledPicturesSitCentredOnTheBorderColour) {
    struct Case {
        const char *name;
        const char *file;
        QPoint at;
        QPoint border;
    };
    for (const Case &c : {Case{"smaller", "images/small.png", QPoint(200, 150), QPoint(100, 100)},
                          Case{"wide and short", "images/wide.png", QPoint(0, 200), QPoint(400, 100)}}) {
        make(QSize(800, 600));
        item->setBackgroundUrl(folder() + QString::fromLatin1(c.file), false);
        ASSERT_TRUE(vemo_test::picturesShown());
        const QImage image = render();
        EXPECT_EQ(item->picturePosition(), c.at) << c.name;
        // The border colour's alpha is not read: it paints opaque.
        EXPECT_EQ(image.pixelColor(c.border), kBorder) << c.name;
        EXPECT_EQ(image.pixelColor(c.at), kPicture) << c.name;
    }
    // The wide picture is cut at the right: its marker lies outside the item.
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(799, 399), kPicture);
    EXPECT_EQ(image.pixelColor(400, 599), kBorder);
}

TEST_F(SceneBackgroundTest, ResizeKeepsAStretchedPictureStretched) {
    make(QSize(800, 600));
    item->setDefaultBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    item->resize(1200, 900);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(item->picturePosition(), QPoint(0, 0));
    EXPECT_EQ(item->pictureSize(), QSize(1200, 900));
    EXPECT_EQ(render().pixelColor(1199, 899), kMarker);

    item->setScanningBackground(); // unscaled in this theme
    ASSERT_TRUE(vemo_test::picturesShown());
    item->resize(1000, 700);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(item->picturePosition(), QPoint(300, 200));
    EXPECT_EQ(item->pictureSize(), QSize(400, 300));
}

TEST_F(SceneBackgroundTest, ResizeWhileHiddenChangesNothing) {
    make(QSize(800, 600));
    item->setScanningBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    item->hide();
    item->resize(1000, 700);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(item->picturePosition(), QPoint(200, 150));
}

TEST_F(SceneBackgroundTest, LogoIsDrawnOverThePicture) {
    make(QSize(800, 600), "string:logo:images/logo.png\nint:logo_position_x:20\nint:logo_position_y:30\n");
    item->setScanningBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(25, 35), kLogo);
    item->clearBackGround();
    EXPECT_EQ(render().pixelColor(25, 35), QColor(Qt::transparent));
}

// Backgrounds of one file and size share one picture while any holds it; a changed file or size
// gives a fresh one, and an item still holding the old picture keeps it until it is set again.
TEST_F(SceneBackgroundTest, ItemsShareTheirPictureYetFollowTheFileAndTheSize) {
    make(QSize(800, 600));
    item->setDefaultBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    BackGroundGraphicsWidget other;
    other.setDefaultBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    const QString path = item->currentPicturePath();
    // Held by the items, so given at once.
    const auto asked = [this, &path](QSize size) {
        QPixmap given;
        pictures::askScaledPixmap(item.get(), path, size, [&given](const QPixmap &p) { given = p; });
        return given;
    };
    const QPixmap held = asked(QSize(800, 600));
    EXPECT_FALSE(held.isNull());
    EXPECT_EQ(asked(QSize(800, 600)).cacheKey(), held.cacheKey());
    EXPECT_TRUE(asked(QSize()).isNull());

    // Replaced the way an installer does, by a new file under the old name.
    QImage replacement(800, 600, QImage::Format_RGB32);
    replacement.fill(kLogo);
    ASSERT_TRUE(replacement.save(folder() + QStringLiteral("images/new.png")));
    ASSERT_EQ(::rename(QFile::encodeName(folder() + QStringLiteral("images/new.png")).constData(),
                       QFile::encodeName(path).constData()),
              0);
    item->setDefaultBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(render().pixelColor(10, 10), kLogo);
    QImage otherShown(800, 600, QImage::Format_ARGB32);
    {
        QPainter painter(&otherShown);
        other.paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(otherShown.pixelColor(10, 10), kPicture);

    item->resize(1000, 700);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(item->pictureSize(), QSize(1000, 700));
    EXPECT_EQ(render().pixelColor(999, 699), kLogo);
}

// A picture shown for a moment (the scanning picture, while a channel starts) is held by the
// item only while it shows it: once let go of, the picture store alone keeps it, within its
// bound, and it leaves memory when the store drops it. Here it is stretched to the size it has,
// so the picture as read and as stretched are one.
TEST_F(SceneBackgroundTest, APictureLetGoOfIsKeptByThePictureStoreAlone) {
    make(QSize(400, 300), "boolean:background_scanning_scaling:true\n");
    item->setScanningBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    // The pixels, watched without holding the picture itself.
    QImage pixels;
    pictures::askPixmap(item.get(), item->currentPicturePath(),
                           [&pixels](const QPixmap &p) { pixels = p.toImage(); });
    ASSERT_FALSE(pixels.isNull());
    pictures::clear();
    EXPECT_FALSE(pixels.isDetached()) << "the item holds what it shows";
    item->clearBackGround();
    EXPECT_TRUE(pixels.isDetached());
}

TEST_F(SceneBackgroundTest, MissingPictureShowsNothingButWheelsStillWork) {
    make(QSize(800, 600));
    item->setBlockedBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_TRUE(item->pictureSize().isEmpty());
    const QImage image = render();
    EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::transparent));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::transparent));
    item->enableProgressWheel();
    EXPECT_TRUE(item->progressWheel()->isVisible());
    EXPECT_EQ(item->wheelPosition(), QPoint(350, 250));
}

// A pipe named like a picture would hold the GUI thread until some writer came; it is not read.
TEST_F(SceneBackgroundTest, APipeNamedLikeThePictureIsNotWaitedOn) {
    make(QSize(800, 600));
    const QString pipe = folder() + QStringLiteral("images/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should the read wait after all, a writer comes and goes after a while so that the test
    // fails rather than hangs.
    std::promise<void> done;
    std::thread rescue([&, finished = done.get_future()] {
        if (finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
            return;
        ADD_FAILURE() << "the picture's pipe was waited on";
        for (int i = 0; i < 2; ++i)
            ::close(::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK));
    });
    item->setBackgroundUrl(pipe, false);
    ASSERT_TRUE(vemo_test::picturesShown());
    done.set_value();
    rescue.join();
    EXPECT_TRUE(item->pictureSize().isEmpty());
}

TEST_F(SceneBackgroundTest, AtMostOneWheelShowsAndHidingStopsThem) {
    make(QSize(800, 600));
    item->setScanningBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    item->enableBusyWheel();
    EXPECT_TRUE(item->busyWheel()->isVisible());
    EXPECT_FALSE(item->progressWheel()->isVisible());
    item->enableProgressWheel();
    item->setProgress(40);
    EXPECT_FALSE(item->busyWheel()->isVisible());
    EXPECT_TRUE(item->progressWheel()->isVisible());
    item->setScanningBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_FALSE(item->progressWheel()->isVisible());

    item->enableBusyWheel();
    QGraphicsScene scene;
    scene.addItem(item.get());
    item->hide();
    EXPECT_FALSE(item->busyWheel()->isVisible());
    EXPECT_FALSE(item->busyWheel()->logic()->animation()->state() == QAbstractAnimation::Running);
    scene.removeItem(item.get());
}

TEST_F(SceneBackgroundTest, WheelEventIsConsumedAndReportedWithTheItem) {
    make(QSize(800, 600));
    QSignalSpy wheel(item.get(), &BackGroundGraphicsWidget::signal_wheelEvent);
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_TRUE(item->event(&event));
    ASSERT_EQ(wheel.count(), 1);
    EXPECT_EQ(wheel.at(0).at(1).value<QObject *>(), item.get());
}

} // namespace
