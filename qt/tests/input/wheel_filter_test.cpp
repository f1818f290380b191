#include "input/MouseWheelFilter.h"

#include <climits>
#include <vector>

#include <QPointingDevice>
#include <QTest>
#include <QTouchEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "vemo_test/clock.h"
#include "vemo_test/qt_input.h"
#include "widgets/SwipeGesture.h"

namespace {

QPointingDevice *touchPad() {
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    return device;
}

// One input at a time on the clock, counted from the filter's making.
struct Step {
    enum Kind {
        Wheel,
        PadBegin,
        PadEnd,
        PadCancel,
        ScreenBegin,
        ScreenEnd
    } kind;
    int atMs;
    QPoint angle; // of a wheel event
};

std::vector<Step> wheelStream(int fromMs, int count, int stepMs, QPoint angle) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({Step::Wheel, fromMs + i * stepMs, angle});
    return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Swipe directions that a fresh filter gives for the steps, each step at its time counted from
// the filter's making. The clock stands still but for the steps.
class WheelFilterTest : public ::testing::Test {
protected:
    std::vector<int> swipesOf(const std::vector<Step> &steps) {
        MouseWheelFilter filter;
        QObject target;
        std::vector<int> swipes;
        QObject::connect(&filter, &MouseWheelFilter::signal_swipeTriggered, [&](SwipeGesture *swipe, QObject *to) {
            EXPECT_EQ(to, &target);
            EXPECT_EQ(swipe->state(), Qt::GestureFinished);
            swipes.push_back(swipe->getSwipeDirection());
        });
        const int64_t start = UiClock::nowMs();
        auto touch = [&](QEvent::Type type, QPointingDevice *device) {
            QTouchEvent event(type, device);
            filter.registerTouchEvent(&event, &target);
        };
        for (const Step &step : steps) {
            UiClock::advance(start + step.atMs - UiClock::nowMs());
            switch (step.kind) {
            case Step::Wheel: {
                QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), step.angle, Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                filter.filterMouseWheelEvent(&event, &target);
                break;
            }
            case Step::PadBegin:
                touch(QEvent::TouchBegin, touchPad());
                break;
            case Step::PadEnd:
                touch(QEvent::TouchEnd, touchPad());
                break;
            case Step::PadCancel:
                touch(QEvent::TouchCancel, touchPad());
                break;
            case Step::ScreenBegin:
                touch(QEvent::TouchBegin, vemo_test::touchScreen());
                break;
            case Step::ScreenEnd:
                touch(QEvent::TouchEnd, vemo_test::touchScreen());
                break;
            }
        }
        return swipes;
    }

    vemo_test::ManualClock clock;
};

constexpr int Up = SwipeGesture::Up, Down = SwipeGesture::Down, Left = SwipeGesture::Left, Right = SwipeGesture::Right;

TEST_F(WheelFilterTest, EventStreamsGiveAtMostOneSwipePerMovement) {
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<int> swipes;
    };
    const QPoint down(0, -120), up(0, 10);
    const Case cases[] = {
        {"a notch down", {{Step::Wheel, 0, down}}, {Down}},
        {"notches of the other orientation and sign",
         {{Step::Wheel, 0, {120, 0}}, {Step::Wheel, 300, {-120, 0}}},
         {Left, Right}},
        // Each swallowed notch renews the lock-out; 250 ms after the last one the next counts.
        {"notches within the lock-out are swallowed",
         {{Step::Wheel, 0, down}, {Step::Wheel, 200, down}, {Step::Wheel, 400, down}, {Step::Wheel, 650, down}},
         {Down, Down}},
        // The first delta starts the sequence uncounted; 250 ms later the sum (130) is judged;
        // the momentum that follows is swallowed.
        {"a touch pad's stream", wheelStream(100, 40, 20, up), {Up}},
        {"a stream that stops early", wheelStream(100, 10, 20, up) + wheelStream(400, 10, 20, up), {}},
        {"a sum of exactly 120 gives none", wheelStream(100, 12, 20, up) + wheelStream(360, 1, 0, up), {}},
        {"a sum of 121 gives one", wheelStream(100, 12, 20, up) + wheelStream(360, 1, 0, {0, 11}), {Up}},
        {"a touch with 50 gives none",
         std::vector<Step>{{Step::PadBegin, 0, {}}} + wheelStream(10, 5, 10, up) +
             std::vector<Step>{{Step::PadEnd, 100, {}}},
         {}},
        {"a touch with 60 gives one",
         std::vector<Step>{{Step::PadBegin, 0, {}}} + wheelStream(10, 6, 10, {-10, 0}) +
             std::vector<Step>{{Step::PadEnd, 100, {}}},
         {Right}},
        {"a notch during a touch only adds",
         {{Step::PadBegin, 0, {}}, {Step::Wheel, 10, down}, {Step::PadCancel, 20, {}}},
         {}},
        {"a touch keeps a running lock-out until the next wheel event",
         {{Step::Wheel, 0, down},
          {Step::PadBegin, 100, {}},
          {Step::PadEnd, 110, {}},
          {Step::Wheel, 500, down},
          {Step::Wheel, 800, down}},
         {Down, Down}},
        {"a tie is vertical",
         {{Step::PadBegin, 0, {}}, {Step::Wheel, 10, {-60, 0}}, {Step::Wheel, 20, {0, -60}}, {Step::PadEnd, 30, {}}},
         {Down}},
        {"a cancelled touch lets the next notch count",
         {{Step::PadBegin, 0, {}}, {Step::PadCancel, 10, {}}, {Step::Wheel, 20, down}},
         {Down}},
        {"a touch screen changes nothing",
         {{Step::ScreenBegin, 0, {}}, {Step::Wheel, 10, down}, {Step::ScreenEnd, 20, {}}},
         {Down}},
        // Huge deltas neither overflow the sums nor pass for notches.
        {"deltas of any size",
         wheelStream(100, 20, 20, {INT_MIN, INT_MIN}) + wheelStream(1000, 20, 20, {INT_MAX, 0}),
         {Down, Left}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(swipesOf(c.steps), c.swipes);
    }
}

} // namespace
