#include <QGestureEvent>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "input/TapAndHoldGesture.h"
#include "input/TapAndHoldGestureRecognizer.h"
#include "input/TapGesture.h"
#include "input/TapGestureRecognizer.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/qt_input.h"

namespace {

using R = QGestureRecognizer;
constexpr int Ignore = R::Ignore, MayBe = R::MayBeGesture, Cancel = R::CancelGesture,
              TriggerAndConsume = R::TriggerGesture | R::ConsumeEventHint;

// A synthetic event for recognize(): a mouse event, or any other type.
struct Input {
    QEvent::Type type;
    QPoint at = {};
    Qt::MouseButtons buttons = Qt::LeftButton;
};

// The results of feeding the inputs, in order, to the recogniser with one gesture.
template <class Gesture>
std::vector<int> recognizeAll(QGestureRecognizer &recognizer, Gesture *gesture, QObject *watched,
                              const std::vector<Input> &inputs) {
    std::vector<int> results;
    for (const Input &in : inputs) {
        if (in.type == QEvent::KeyPress) {
            QEvent event(in.type);
            results.push_back(int(recognizer.recognize(gesture, watched, &event)));
            continue;
        }
        QMouseEvent event(in.type, in.at, in.at, in.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          in.type == QEvent::MouseButtonRelease ? Qt::NoButton : in.buttons, Qt::NoModifier);
        event.setAccepted(false);
        results.push_back(int(recognizer.recognize(gesture, watched, &event)));
        if (in.type == QEvent::MouseButtonRelease && results.back() == Cancel) {
            EXPECT_TRUE(event.isAccepted()) << "a cancelling release is accepted";
        }
    }
    return results;
}

// Records the gesture events it receives.
class GestureSink : public QWidget {
public:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::Gesture)
            for (QGesture *g : static_cast<QGestureEvent *>(event)->gestures())
                received.push_back(g);
        return QWidget::event(event);
    }
    std::vector<QPointer<QGesture>> received;
};

class ObjectSink : public QObject {
public:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::Gesture)
            received += int(static_cast<QGestureEvent *>(event)->gestures().size());
        return QObject::event(event);
    }
    int received = 0;
};

class GestureTest : public ThemeFolderTest {
protected:
    vemo_test::ManualClock clock;
};

TEST_F(GestureTest, ATapIsAPressAndAReleaseWithoutMove) {
    struct Case {
        const char *name;
        std::vector<Input> inputs;
        std::vector<int> results;
    };
    const Case cases[] = {
        {"press and release",
         {{QEvent::MouseButtonPress, {5, 5}}, {QEvent::MouseButtonRelease, {30, 40}}},
         {Ignore, TriggerAndConsume}},
        {"a move cancels",
         {{QEvent::MouseButtonPress}, {QEvent::MouseMove, {1, 0}}, {QEvent::MouseButtonRelease}},
         {Ignore, Cancel, Ignore}},
        {"a release without a press", {{QEvent::MouseButtonRelease}}, {Ignore}},
        {"a second press keeps it going",
         {{QEvent::MouseButtonPress}, {QEvent::MouseButtonPress}, {QEvent::MouseButtonRelease, {30, 40}}},
         {Ignore, Ignore, TriggerAndConsume}},
        {"other events", {{QEvent::KeyPress}}, {Ignore}},
    };
    TapGestureRecognizer recognizer;
    QObject target;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QGesture> made(recognizer.create(&target));
        auto *tap = qobject_cast<TapGesture *>(made.get());
        ASSERT_NE(tap, nullptr);
        EXPECT_EQ(tap->getTarget(), &target);
        EXPECT_EQ(recognizeAll(recognizer, tap, &target, c.inputs), c.results);
        EXPECT_FALSE(tap->isStarted());
        if (c.results.back() == TriggerAndConsume) {
            EXPECT_EQ(tap->position(), QPointF(30, 40)) << "the release's position";
        }
    }
}

TEST_F(GestureTest, ATapAndHoldEndsWithAMoveBeyondTheToleranceOrTheRelease) {
    struct Case {
        const char *name;
        std::vector<Input> inputs;
        std::vector<int> results;
    };
    const Case cases[] = {
        {"moves within the tolerance",
         {{QEvent::MouseButtonPress, {100, 100}}, {QEvent::MouseMove, {105, 96}}},
         {MayBe, Ignore}},
        {"a move of the tolerance",
         {{QEvent::MouseButtonPress, {100, 100}}, {QEvent::MouseMove, {95, 105}}},
         {MayBe, Cancel}},
        {"a move with another button held",
         {{QEvent::MouseButtonPress, {100, 100}}, {QEvent::MouseMove, {100, 100}, Qt::LeftButton | Qt::RightButton}},
         {MayBe, Cancel}},
        {"a release", {{QEvent::MouseButtonPress}, {QEvent::MouseButtonRelease}}, {MayBe, Cancel}},
        {"a move or a release without a press", {{QEvent::MouseMove}, {QEvent::MouseButtonRelease}}, {Ignore, Ignore}},
        {"other events", {{QEvent::MouseButtonPress}, {QEvent::KeyPress}}, {MayBe, Ignore}},
    };
    TapAndHoldGestureRecognizer recognizer; // the defaults: 1000 ms, 10 pixels
    QObject watched;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QGesture> made(recognizer.create(nullptr));
        auto *hold = qobject_cast<TapAndHoldGesture *>(made.get());
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(recognizeAll(recognizer, hold, &watched, c.inputs), c.results);
        EXPECT_EQ(hold->getTarget(), c.results.front() == MayBe ? &watched : nullptr);
    }
}

TEST_F(GestureTest, AHoldTriggersAtTheSecondExpiryOfHalfItsTime) {
    TapAndHoldGestureRecognizer recognizer;
    std::unique_ptr<QGesture> made(recognizer.create(nullptr));
    auto *hold = static_cast<TapAndHoldGesture *>(made.get());
    QSignalSpy triggered(hold, &TapAndHoldGesture::signal_triggerTapAndHold);

    hold->start(999);
    UiClock::advance(997);
    EXPECT_EQ(triggered.count(), 0);
    UiClock::advance(1);
    EXPECT_EQ(triggered.count(), 1) << "two expiries of 499 ms";
    UiClock::advance(5000);
    EXPECT_EQ(triggered.count(), 1) << "once per press";
    EXPECT_TRUE(hold->isStarted()) << "until the release";

    // A second press restarts the timing.
    QObject watched;
    recognizeAll(recognizer, hold, &watched, {{QEvent::MouseButtonPress, {10, 10}}});
    UiClock::advance(600);
    recognizeAll(recognizer, hold, &watched, {{QEvent::MouseButtonPress, {10, 10}}});
    UiClock::advance(999);
    EXPECT_EQ(triggered.count(), 1);
    UiClock::advance(1);
    EXPECT_EQ(triggered.count(), 2);

    // Started while timing, it stops.
    hold->stop();
    hold->start(1000);
    hold->start(1000);
    EXPECT_FALSE(hold->isStarted());
    UiClock::advance(2000);
    EXPECT_EQ(triggered.count(), 2);
}

TEST_F(GestureTest, TheDeferredDeliveryPostsNothingForAGestureThatIsGone) {
    TapGestureRecognizer taps;
    TapAndHoldGestureRecognizer holds;
    ObjectSink sink;
    for (QGestureRecognizer *recognizer :
         {static_cast<QGestureRecognizer *>(&taps), static_cast<QGestureRecognizer *>(&holds)}) {
        sink.received = 0;
        QPointer<QGesture> gesture = recognizer->create(&sink);
        auto trigger = [&] {
            if (auto *tap = qobject_cast<TapGesture *>(gesture))
                taps.slot_triggerTapGesture(tap);
            else
                holds.slot_triggerTapAndHold(qobject_cast<TapAndHoldGesture *>(gesture));
        };
        auto press = [&] {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            recognizer->recognize(gesture, &sink, &event);
        };
        trigger();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(sink.received, 0) << "not started";

        press();
        trigger();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(sink.received, 1);

        trigger();
        delete gesture.data();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(sink.received, 1) << "gone before its turn";
    }
}

TEST_F(GestureTest, ACreatedGestureLetsAWidgetTakeTouches) {
    TapGestureRecognizer taps;
    TapAndHoldGestureRecognizer holds;
    QWidget widget;
    QGraphicsWidget item;
    for (QGestureRecognizer *recognizer :
         {static_cast<QGestureRecognizer *>(&taps), static_cast<QGestureRecognizer *>(&holds)}) {
        widget.setAttribute(Qt::WA_AcceptTouchEvents, false);
        delete recognizer->create(&widget);
        EXPECT_TRUE(widget.testAttribute(Qt::WA_AcceptTouchEvents));
        std::unique_ptr<QGesture> forItem(recognizer->create(&item));
        EXPECT_NE(forItem, nullptr);
    }
}

// Registered with Qt's gesture framework: a widget that grabs the returned type receives
// exactly one gesture event for a held press, whether of the mouse or of a finger.
class RegisteredGestureTest : public GestureTest {
protected:
    void SetUp() override {
        GestureTest::SetUp();
        write("general.properties", "int:tap_and_hold_threshold:999\n");
        widget.resize(200, 200);
        widget.show();
    }
    void TearDown() override {
        for (Qt::GestureType type : registered)
            QGestureRecognizer::unregisterRecognizer(type);
        GestureTest::TearDown();
    }
    Qt::GestureType registerAndGrab(QGestureRecognizer *recognizer) {
        const Qt::GestureType type = QGestureRecognizer::registerRecognizer(recognizer);
        registered.push_back(type);
        widget.grabGesture(type);
        return type;
    }
    void advance(int ms) {
        UiClock::advance(ms);
        QCoreApplication::sendPostedEvents();
    }

    GestureSink widget;
    std::vector<Qt::GestureType> registered;
};

TEST_F(RegisteredGestureTest, AHeldMousePressGivesOneGestureEvent) {
    const Qt::GestureType type = registerAndGrab(new TapAndHoldGestureRecognizer);
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    advance(997);
    EXPECT_TRUE(widget.received.empty());
    advance(1);
    ASSERT_EQ(widget.received.size(), 1u);
    auto *hold = qobject_cast<TapAndHoldGesture *>(widget.received[0].data());
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->gestureType(), type);
    EXPECT_EQ(hold->state(), Qt::GestureFinished);
    EXPECT_EQ(hold->position(), QPointF(50, 60));
    advance(5000);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    advance(5000);
    EXPECT_EQ(widget.received.size(), 1u);
}

TEST_F(RegisteredGestureTest, AHeldTouchGivesOneGestureEvent) {
    registerAndGrab(new TapAndHoldGestureRecognizer);
    QTest::touchEvent(&widget, vemo_test::touchScreen()).press(0, QPoint(40, 40));
    advance(998);
    ASSERT_EQ(widget.received.size(), 1u);
    EXPECT_EQ(static_cast<TapAndHoldGesture *>(widget.received[0].data())->position(), QPointF(40, 40));
    QTest::touchEvent(&widget, vemo_test::touchScreen()).release(0, QPoint(40, 40));
    advance(2000);
    EXPECT_EQ(widget.received.size(), 1u);
}

TEST_F(RegisteredGestureTest, ATapIsDeliveredWithItsReleasePosition) {
    const Qt::GestureType type = registerAndGrab(new TapGestureRecognizer);
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    ASSERT_EQ(widget.received.size(), 1u);
    auto *tap = qobject_cast<TapGesture *>(widget.received[0].data());
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->gestureType(), type);
    EXPECT_EQ(tap->position(), QPointF(30, 40));
}

} // namespace
