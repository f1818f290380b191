#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "theme_fixture.h"
#include "vemo_test/qt_input.h"
#include "widgets/ZRGraphicsWidget.h"

namespace {

std::vector<std::string> &warnings() {
    static std::vector<std::string> lines;
    return lines;
}

class SwipeTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(640, 480));
        warnings().clear();
        previousSink = setWarningSink([](const char *text) { warnings().emplace_back(text); });
    }
    void TearDown() override {
        setWarningSink(previousSink);
        ScreenGeometryUtils::setScreenSize(screen);
        ThemeFolderTest::TearDown();
    }
    void setPercent(int percent) {
        write("general.properties", "int:swipe_threshold_percent:" + std::to_string(percent) + "\n");
    }

    QSize screen;
    WarningSink previousSink = nullptr;
};

constexpr int kAbsent = -1000;

struct ThresholdCase {
    const char *name;
    int percent;
    QSize screen;
    int threshold;
    bool warned;
};
void PrintTo(const ThresholdCase &c, std::ostream *os) { *os << c.name; }

class SwipeThreshold : public SwipeTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SwipeThreshold, IsThePercentageOfTheScreenDiagonal) {
    const ThresholdCase &c = GetParam();
    if (c.percent != kAbsent)
        setPercent(c.percent);
    ScreenGeometryUtils::setScreenSize(c.screen);
    SwipeGestureRecognizer recognizer;
    EXPECT_EQ(recognizer.thresholdWidth(), c.threshold);
    if (c.warned) {
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_EQ(warnings()[0], "WARNING: SwipeGestureRecognizer _thresholdWidth is zero or less, defaulting to 50");
    } else {
        EXPECT_TRUE(warnings().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Swipe, SwipeThreshold,
                         ::testing::Values(ThresholdCase{"Default640x480", kAbsent, {640, 480}, 24, false},
                                           ThresholdCase{"Default1280x720", kAbsent, {1280, 720}, 44, false},
                                           ThresholdCase{"Default1920x1080", kAbsent, {1920, 1080}, 66, false},
                                           ThresholdCase{"TenPercent640x480", 10, {640, 480}, 80, false},
                                           ThresholdCase{"ZeroPercent", 0, {640, 480}, 50, true},
                                           ThresholdCase{"NegativePercent", -5, {640, 480}, 50, true},
                                           ThresholdCase{"NoScreen", 3, {0, 0}, 50, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SwipeCase {
    const char *name;
    Qt::MouseButton pressButton;
    QPointF from, to;
    int direction; // 0: no swipe
};
void PrintTo(const SwipeCase &c, std::ostream *os) { *os << c.name; }

class SwipeDecision : public SwipeTest, public ::testing::WithParamInterface<SwipeCase> {};

// The same rule for widget mouse events and graphics-scene mouse events; a completed swipe
// consumes its release, anything else lets it through.
TEST_P(SwipeDecision, AtTheReleaseFromTheEndPoints) {
    const SwipeCase &c = GetParam();
    for (bool scene : {false, true}) {
        SCOPED_TRACE(scene ? "scene events" : "widget events");
        QWidget widget;
        ZRGraphicsWidget item;
        QObject *target = scene ? static_cast<QObject *>(&item) : &widget;
        vemo_test::EventProbe probe(target);
        SwipeGestureRecognizer recognizer;
        target->installEventFilter(&recognizer);
        QSignalSpy swiped(&recognizer, &SwipeGestureRecognizer::signal_swipeTriggered);

        const auto send = [&](QEvent::Type widgetType, QEvent::Type sceneType, QPointF at, Qt::MouseButton button) {
            if (scene)
                vemo_test::sendSceneMouse(target, sceneType, at, button, button);
            else
                vemo_test::sendMouse(target, widgetType, at, button, button);
        };
        send(QEvent::MouseButtonPress, QEvent::GraphicsSceneMousePress, c.from, c.pressButton);
        send(QEvent::MouseButtonRelease, QEvent::GraphicsSceneMouseRelease, c.to, Qt::LeftButton);

        const QEvent::Type releaseType = scene ? QEvent::GraphicsSceneMouseRelease : QEvent::MouseButtonRelease;
        const QEvent::Type pressType = scene ? QEvent::GraphicsSceneMousePress : QEvent::MouseButtonPress;
        EXPECT_EQ(probe.count(pressType), 1) << "presses always go on";
        if (c.direction == 0) {
            EXPECT_EQ(swiped.size(), 0);
            EXPECT_EQ(probe.count(releaseType), 1);
            continue;
        }
        ASSERT_EQ(swiped.size(), 1);
        EXPECT_EQ(probe.count(releaseType), 0) << "the release is consumed";
        auto *gesture = swiped[0][0].value<SwipeGesture *>();
        EXPECT_EQ(swiped[0][1].value<QObject *>(), target);
        EXPECT_EQ(gesture->getSwipeDirection(), c.direction);
        EXPECT_EQ(gesture->state(), Qt::GestureFinished);
        EXPECT_EQ(gesture->getStartPos(), c.from);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Swipe, SwipeDecision,
    ::testing::Values(SwipeCase{"Right25", Qt::LeftButton, {100, 100}, {125, 110}, SwipeGesture::Right},
                      SwipeCase{"Right24", Qt::LeftButton, {100, 100}, {124, 110}, 0},
                      SwipeCase{"Left25", Qt::LeftButton, {100, 100}, {75, 90}, SwipeGesture::Left},
                      SwipeCase{"Left24", Qt::LeftButton, {100, 100}, {76, 90}, 0},
                      SwipeCase{"Down25", Qt::LeftButton, {100, 100}, {90, 125}, SwipeGesture::Down},
                      SwipeCase{"Up25", Qt::LeftButton, {100, 100}, {110, 75}, SwipeGesture::Up},
                      SwipeCase{"Up24", Qt::LeftButton, {100, 100}, {110, 76}, 0},
                      SwipeCase{"Diagonal", Qt::LeftButton, {100, 100}, {200, 200}, 0},
                      SwipeCase{"FractionsTruncated", Qt::LeftButton, {100.9, 100}, {125.8, 100}, 0},
                      SwipeCase{"SamePoint", Qt::LeftButton, {100, 100}, {100, 100}, 0},
                      SwipeCase{"RightButtonPress", Qt::RightButton, {100, 100}, {200, 100}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SwipeTest, GestureStaysValidUntilTheNextPressHasReturnedToTheLoop) {
    QWidget widget;
    vemo_test::EventProbe probe(&widget);
    SwipeGestureRecognizer recognizer;
    widget.installEventFilter(&recognizer);
    QSignalSpy swiped(&recognizer, &SwipeGestureRecognizer::signal_swipeTriggered);

    vemo_test::press(&widget, {0, 0});
    vemo_test::release(&widget, {100, 0});
    vemo_test::release(&widget, {200, 0});
    EXPECT_EQ(probe.count(QEvent::MouseButtonRelease), 1) << "a second release without a press goes on";
    ASSERT_EQ(swiped.size(), 1);
    QPointer<SwipeGesture> first = swiped[0][0].value<SwipeGesture *>();

    vemo_test::press(&widget, {0, 0});
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->getSwipeDirection(), SwipeGesture::Right);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // A cancelled gesture is reused.
    vemo_test::release(&widget, {0, 0});
    vemo_test::press(&widget, {0, 0});
    vemo_test::release(&widget, {0, -30});
    ASSERT_EQ(swiped.size(), 2);
    EXPECT_EQ(swiped[1][0].value<SwipeGesture *>()->getSwipeDirection(), SwipeGesture::Up);
}

// A finger on a touch screen: Qt turns the touch nobody accepts into mouse events, which reach
// a watched widget, and through a graphics view the item under the finger.
TEST_F(SwipeTest, TouchSwipesArriveAsMouseEvents) {
    QWidget widget;
    widget.resize(300, 200);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    SwipeGestureRecognizer onWidget;
    widget.installEventFilter(&onWidget);
    QSignalSpy widgetSwipes(&onWidget, &SwipeGestureRecognizer::signal_swipeTriggered);

    vemo_test::touchSwipe(&widget, {100, 100}, {124, 100});
    EXPECT_EQ(widgetSwipes.size(), 0) << "24 pixels";
    vemo_test::touchSwipe(&widget, {100, 100}, {75, 100});
    ASSERT_EQ(widgetSwipes.size(), 1);
    EXPECT_EQ(widgetSwipes[0][0].value<SwipeGesture *>()->getSwipeDirection(), SwipeGesture::Left);

    QGraphicsScene scene(0, 0, 300, 200);
    ZRGraphicsWidget item;
    item.setGeometry(0, 0, 300, 200);
    scene.addItem(&item);
    QGraphicsView view(&scene);
    view.setFrameStyle(0);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    SwipeGestureRecognizer onItem;
    item.installEventFilter(&onItem);
    QSignalSpy itemSwipes(&onItem, &SwipeGestureRecognizer::signal_swipeTriggered);

    vemo_test::touchSwipe(view.viewport(), {150, 50}, {150, 125});
    ASSERT_EQ(itemSwipes.size(), 1);
    EXPECT_EQ(itemSwipes[0][0].value<SwipeGesture *>()->getSwipeDirection(), SwipeGesture::Down);
    EXPECT_EQ(itemSwipes[0][1].value<QObject *>(), &item);
    scene.removeItem(&item);
}

} // namespace
