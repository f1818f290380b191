// The video surface: pictures handed over by a decoder thread, painted letterboxed, and the
// input it reports or lets through.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QWidget>

#include "bridge/PlaybackWidget.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_surface.h"
#include "vemo_test/qt_input.h"

namespace {

uintptr_t handleOf(const PlaybackWidget &surface) { return reinterpret_cast<uintptr_t>(surface.nativeWindowId()); }

// A picture of one colour, as the decoder hands it over.
class Picture {
public:
    Picture(int width, int height, QRgb colour, int padding = 0)
        : width_(width),
          height_(height),
          stride_(width * 4 + padding),
          bytes_(size_t(stride_) * height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<QRgb *>(bytes_.data() + size_t(y) * stride_)[x] = colour;
    }
    vemo_video_frame frame() const { return {width_, height_, stride_, VEMO_FRAME_FORMAT_BGRX, bytes_.data(), 0}; }

private:
    int width_, height_, stride_;
    std::vector<uint8_t> bytes_;
};

// Hands the frames over from a thread of its own, as the decoder does; true when every one was
// taken by a surface.
bool deliverFromDecoder(uintptr_t handle, const std::vector<vemo_video_frame> &frames) {
    bool taken = true;
    std::thread decoder([&] {
        for (const vemo_video_frame &frame : frames)
            taken = vemo_surface_deliver(handle, &frame) == MIBU_OK && taken;
    });
    decoder.join();
    return taken;
}

TEST(PlaybackWidgetTest, EachSurfaceHasAHandleOfItsOwnThatIsNoPointer) {
    PlaybackWidget first, second;
    EXPECT_NE(first.nativeWindowId(), nullptr);
    EXPECT_NE(first.nativeWindowId(), second.nativeWindowId());
    EXPECT_NE(first.nativeWindowId(), static_cast<void *>(&first));
    EXPECT_LT(handleOf(second), uintptr_t(1) << 32);
}

TEST(PlaybackWidgetTest, TheLatestPictureWinsAndIsPaintedLetterboxedOnBlack) {
    PlaybackWidget surface;
    surface.resize(100, 100);
    EXPECT_EQ(surface.grab().toImage().pixel(50, 50), qRgb(0, 0, 0));

    const Picture red(40, 20, qRgb(255, 0, 0)), blue(40, 20, qRgb(0, 0, 255), 12);
    ASSERT_TRUE(deliverFromDecoder(handleOf(surface), {red.frame(), red.frame(), blue.frame()}));
    EXPECT_EQ(surface.frameCounts().delivered, 3u);
    EXPECT_EQ(surface.frameCounts().taken, 0u);
    QCoreApplication::processEvents();
    PlaybackWidget::FrameCounts counts = surface.frameCounts();
    EXPECT_EQ(counts.taken, 1u);
    EXPECT_EQ(counts.replaced, 2u);
    EXPECT_EQ(surface.frameSize(), QSize(40, 20));

    const QImage shown = surface.grab().toImage();
    EXPECT_EQ(surface.frameCounts().painted, 1u);
    // 40 x 20 fills 100 x 50 in the middle; black above and below.
    EXPECT_EQ(shown.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(2, 27), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(50, 10), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(50, 90), qRgb(0, 0, 0));
}

// Each picture is copied into the memory of one the GUI thread no longer shows: a steady stream
// needs two, and the copy never draws over the picture on the screen.
TEST(PlaybackWidgetTest, ASteadyStreamTakesTwoPicturesMemoryAndNeverDrawsOverTheOneShown) {
    PlaybackWidget surface;
    surface.resize(40, 20);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QRgb shown = qRgb(0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        const QRgb next = colours[i % 4];
        const Picture picture(40, 20, next);
        ASSERT_TRUE(deliverFromDecoder(handleOf(surface), {picture.frame()}));
        EXPECT_EQ(surface.grab().toImage().pixel(20, 10), shown) << "picture " << i;
        QCoreApplication::processEvents();
        shown = next;
        EXPECT_EQ(surface.grab().toImage().pixel(20, 10), shown) << "picture " << i;
    }
    EXPECT_EQ(surface.frameCounts().made, 2u);

    const Picture larger(80, 40, qRgb(7, 7, 7));
    ASSERT_TRUE(deliverFromDecoder(handleOf(surface), {larger.frame()}));
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.frameSize(), QSize(80, 40));
    EXPECT_EQ(surface.frameCounts().made, 3u);
}

TEST(PlaybackWidgetTest, PicturesNoDecoderMakesAreDropped) {
    PlaybackWidget surface;
    const Picture good(8, 8, qRgb(1, 2, 3));
    std::vector<vemo_video_frame> bad(5, good.frame());
    bad[0].format = 0;
    bad[1].stride = 8 * 4 - 1;
    bad[2].width = 0;
    bad[3].height = -4;
    bad[4].data = nullptr;
    deliverFromDecoder(handleOf(surface), bad);
    QCoreApplication::processEvents();
    EXPECT_EQ(surface.frameCounts().delivered, 0u);
    EXPECT_TRUE(surface.frameSize().isEmpty());
}

TEST(PlaybackWidgetTest, PicturesForASurfaceThatIsGoneHarmNothing) {
    auto *surface = new PlaybackWidget;
    const uintptr_t handle = handleOf(*surface);
    const Picture picture(16, 9, qRgb(9, 9, 9));
    // One waits in the event loop while the surface goes.
    ASSERT_TRUE(deliverFromDecoder(handle, {picture.frame()}));
    delete surface;
    QCoreApplication::processEvents();
    EXPECT_FALSE(deliverFromDecoder(handle, {picture.frame()}));
}

// Qt's style sheet caches forget a widget when it reports being destroyed; a widget that kept
// that to itself stayed in them, and the next style sheet read it after it was freed.
TEST(PlaybackWidgetTest, ThoseWatchingASurfaceHearThatItIsGone) {
    auto *surface = new PlaybackWidget;
    bool told = false;
    QObject::connect(surface, &QObject::destroyed, [&] { told = true; });
    delete surface;
    EXPECT_TRUE(told);
}

// What one kind of input does with reporting on and off: the signal, and whether the event goes
// on to the window below the surface (made-up wheel turns go to no other widget, so for them the
// surface's answer tells).
struct InputCase {
    const char *name;
    bool reporting;
    QEvent::Type type;
    bool reported;
    bool passedOn;
};

void PrintTo(const InputCase &c, std::ostream *os) { *os << c.name; }

class SurfaceInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(SurfaceInputTest, ReportsOrPassesOn) {
    const InputCase &c = GetParam();
    QWidget window;
    auto *surface = new PlaybackWidget(&window);
    surface->resize(50, 50);
    surface->enableEvents(c.reporting);
    vemo_test::EventProbe below(&window);
    QSignalSpy pressed(surface, &PlaybackWidget::signal_mousePressEvent);
    QSignalSpy released(surface, &PlaybackWidget::signal_mouseReleaseEvent);
    QSignalSpy wheeled(surface, &PlaybackWidget::signal_wheelEvent);
    bool passedOn = false;
    if (c.type == QEvent::Wheel) {
        QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        passedOn = !QApplication::sendEvent(surface, &turn);
    } else {
        vemo_test::sendMouse(surface, c.type, QPointF(5, 5));
        passedOn = below.count(c.type) == 1;
    }
    EXPECT_EQ(int(pressed.count() + released.count() + wheeled.count()), c.reported ? 1 : 0);
    EXPECT_EQ(passedOn, c.passedOn);
    if (!wheeled.isEmpty()) {
        EXPECT_EQ(wheeled.first().at(1).value<QObject *>(), surface);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SurfaceInputTest,
                         ::testing::Values(InputCase{"press reported", true, QEvent::MouseButtonPress, true, false},
                                           InputCase{"press passed on", false, QEvent::MouseButtonPress, false, true},
                                           InputCase{"release reported", true, QEvent::MouseButtonRelease, true, false},
                                           InputCase{"release passed on", false, QEvent::MouseButtonRelease, false,
                                                     true},
                                           InputCase{"wheel reported", true, QEvent::Wheel, true, false},
                                           InputCase{"wheel passed on", false, QEvent::Wheel, false, true}),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(PlaybackWidgetTest, TouchesAreReportedOnlyWhileReportingAndResizesAlways) {
    PlaybackWidget surface;
    surface.resize(80, 60);
    surface.show();
    QSignalSpy touched(&surface, &PlaybackWidget::signal_touchEvent);
    QSignalSpy resized(&surface, &PlaybackWidget::signal_resizeEvent);
    vemo_test::touchSwipe(&surface, QPoint(10, 10), QPoint(40, 10));
    EXPECT_EQ(touched.count(), 3);
    EXPECT_EQ(touched.first().at(1).value<QObject *>(), &surface);

    surface.enableEvents(false);
    touched.clear();
    vemo_test::touchSwipe(&surface, QPoint(10, 10), QPoint(40, 10));
    EXPECT_EQ(touched.count(), 0);
    surface.resize(120, 90);
    EXPECT_EQ(resized.count(), 1);
}

TEST(PlaybackWidgetTest, MovesAndDoubleClicksAreReportedAndGoOnToTheWindow) {
    QWidget window;
    auto *surface = new PlaybackWidget(&window);
    vemo_test::EventProbe below(&window);
    QSignalSpy moved(surface, &PlaybackWidget::signal_mouseMoveEvent);
    QSignalSpy doubled(surface, &PlaybackWidget::signal_mouseDoubleClickEvent);
    QSignalSpy pressed(surface, &PlaybackWidget::signal_mousePressEvent);
    vemo_test::moveTo(surface, QPointF(3, 3));
    vemo_test::sendMouse(surface, QEvent::MouseButtonDblClick, QPointF(3, 3));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(doubled.count(), 1);
    // A double click is a press too, as for any widget.
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(below.count(QEvent::MouseMove), 1);
    EXPECT_EQ(below.count(QEvent::MouseButtonDblClick), 1);
}

// A player's own window laid into the surface: the left button works it and is reported, other
// buttons only reach the surface while it reports.
TEST(PlaybackWidgetTest, AWatchedPlayerWindowsInputIsReportedAsTheSurfaces) {
    PlaybackWidget surface;
    auto *playerWindow = new QWidget(&surface);
    // It takes its presses, as a player's window does.
    playerWindow->setAttribute(Qt::WA_NoMousePropagation);
    vemo_test::EventProbe reached(playerWindow);
    playerWindow->installEventFilter(&surface);
    QSignalSpy pressed(&surface, &PlaybackWidget::signal_mousePressEvent);
    QSignalSpy wheeled(&surface, &PlaybackWidget::signal_wheelEvent);

    vemo_test::press(playerWindow, QPointF(1, 1), Qt::LeftButton);
    vemo_test::press(playerWindow, QPointF(1, 1), Qt::RightButton);
    vemo_test::sendWheel(playerWindow, QPoint(0, 120));
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(wheeled.count(), 1);
    EXPECT_EQ(reached.count(QEvent::MouseButtonPress), 1);
    EXPECT_EQ(reached.count(QEvent::Wheel), 0);

    surface.enableEvents(false);
    vemo_test::press(playerWindow, QPointF(1, 1), Qt::RightButton);
    EXPECT_EQ(pressed.count(), 2);
    EXPECT_EQ(reached.count(QEvent::MouseButtonPress), 2);
}

} // namespace
