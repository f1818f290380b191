#include "widgets/KineticScroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "theme_fixture.h"
#include "vemo_test/qt_input.h"

namespace {

// A scroll area with room to scroll both ways; a probe on its viewport, installed before the
// scroller, sees what the scroller lets through. The timer is stepped by hand.
class KineticTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        setRange(1000);
        probe = std::make_unique<vemo_test::EventProbe>(area.viewport());
    }
    void setRange(int maximum) {
        area.horizontalScrollBar()->setRange(0, maximum);
        area.verticalScrollBar()->setRange(0, maximum);
    }
    std::unique_ptr<KineticScroller> attach(bool nested = false) {
        auto scroller = std::make_unique<KineticScroller>();
        scroller->setScrollable(&area);
        scroller->setNestedScrollArea(nested);
        return scroller;
    }
    static void step(KineticScroller &scroller) { QMetaObject::invokeMethod(&scroller, "slot_timeout"); }
    // A press at `from`, then one move by each offset with a timer step after it. Returns the
    // pointer's last position.
    QPointF drag(KineticScroller &scroller, QPointF from, const std::vector<QPointF> &offsets) {
        vemo_test::press(area.viewport(), from);
        step(scroller);
        for (const QPointF &offset : offsets) {
            from += offset;
            vemo_test::moveTo(area.viewport(), from);
            step(scroller);
        }
        return from;
    }
    int h() const { return area.horizontalScrollBar()->value(); }
    int v() const { return area.verticalScrollBar()->value(); }
    int released() const { return probe->count(QEvent::MouseButtonRelease); }
    int moves() const { return probe->count(QEvent::MouseMove); }

    QAbstractScrollArea area;
    std::unique_ptr<vemo_test::EventProbe> probe;
};

TEST_F(KineticTest, ClickIsNotConsumedAndStartsNoGlide) {
    auto scroller = attach();
    area.verticalScrollBar()->setValue(300);
    const QPointF at = drag(*scroller, {500, 500}, {});
    EXPECT_EQ(probe->count(QEvent::MouseButtonPress), 1);
    vemo_test::release(area.viewport(), at);
    EXPECT_EQ(released(), 1);
    EXPECT_TRUE(scroller->isActive());
    step(*scroller);
    EXPECT_FALSE(scroller->isActive());
    EXPECT_EQ(v(), 300);
}

TEST_F(KineticTest, SlowDragFollowsThePointerAndLeavesNoGlide) {
    auto scroller = attach();
    area.verticalScrollBar()->setValue(500);
    const QPointF at = drag(*scroller, {500, 500}, std::vector<QPointF>(5, {0, -4}));
    EXPECT_EQ(v(), 520);
    EXPECT_EQ(moves(), 2) << "moves are consumed once the drag passed 10 pixels";
    vemo_test::release(area.viewport(), at);
    EXPECT_EQ(released(), 0) << "the release after a drag is consumed";
    step(*scroller);
    EXPECT_FALSE(scroller->isActive());
    EXPECT_EQ(v(), 520);
}

// Each glide step moves 0.95 × the speed and takes a twentieth off the speed, until it is
// below 1 or the content reaches an end.
TEST_F(KineticTest, FlickGlidesLosingFivePercentAStep) {
    setRange(10000);
    auto scroller = attach();
    // Travel of 50 pixels a step: the first step after moving sets no speed, each later one
    // adds 50 ÷ 5 × 0.9 = 9.
    const QPointF at = drag(*scroller, {500, 900}, std::vector<QPointF>(4, {0, -50}));
    ASSERT_EQ(v(), 200);
    vemo_test::release(area.viewport(), at);

    double speed = 27;
    int expected = 200;
    int steps = 0;
    while (speed >= 1) {
        expected = static_cast<int>(expected + 0.95 * speed);
        speed -= speed / 20;
        step(*scroller);
        ASSERT_EQ(v(), expected) << "step " << steps;
        ++steps;
    }
    EXPECT_EQ(steps, 65);
    EXPECT_TRUE(scroller->isActive());
    step(*scroller);
    EXPECT_FALSE(scroller->isActive());
    EXPECT_EQ(v(), expected);
    EXPECT_EQ(h(), 0);
}

// However fast the flick, the speed stays at 100 with the flick's sign: the first glide step
// moves 95 pixels, the next 0.95 × 95.
TEST_F(KineticTest, FlickSpeedIsCappedAtAHundredEitherWay) {
    struct Row {
        const char *name;
        QPointF offset; // travel per move: 200 pixels adds 36 a step, past 100 by the fourth move
    };
    const Row rows[] = {{"up", {0, -200}}, {"down", {0, 200}}, {"left", {-200, 0}}, {"right", {200, 0}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setRange(100000);
        area.horizontalScrollBar()->setValue(50000);
        area.verticalScrollBar()->setValue(50000);
        auto scroller = attach();
        const QPointF at = drag(*scroller, {500, 500}, std::vector<QPointF>(5, row.offset));
        const bool vertical = row.offset.y() != 0;
        QScrollBar *bar = vertical ? area.verticalScrollBar() : area.horizontalScrollBar();
        const double sign = (vertical ? row.offset.y() : row.offset.x()) < 0 ? 1 : -1;
        const int dragged = 50000 + static_cast<int>(sign * 1000);
        ASSERT_EQ(bar->value(), dragged);
        vemo_test::release(area.viewport(), at);

        step(*scroller);
        EXPECT_EQ(bar->value(), dragged + static_cast<int>(sign * 95));
        step(*scroller);
        EXPECT_EQ(bar->value(), static_cast<int>(dragged + sign * 95 + sign * 0.95 * 95));
        EXPECT_EQ((vertical ? area.horizontalScrollBar() : area.verticalScrollBar())->value(), 50000);
    }
}

TEST_F(KineticTest, GlideStopsExactlyAtEitherEnd) {
    for (const double dy : {-50.0, 50.0}) {
        SCOPED_TRACE(dy < 0 ? "towards the end" : "towards the start");
        auto scroller = attach();
        area.verticalScrollBar()->setValue(500);
        const QPointF at = drag(*scroller, {500, 500}, std::vector<QPointF>(4, {0, dy}));
        vemo_test::release(area.viewport(), at);
        for (int i = 0; i < 40 && scroller->isActive(); ++i)
            step(*scroller);
        EXPECT_FALSE(scroller->isActive());
        EXPECT_EQ(v(), dy < 0 ? 1000 : 0);
    }
}

// A diagonal glide shares the step between the axes; without horizontal range the horizontal
// speed is gone after the first step, and the vertical glide goes on at full pace.
TEST_F(KineticTest, DiagonalGlideInAnAreaWithoutHorizontalRange) {
    area.horizontalScrollBar()->setRange(0, 0);
    area.verticalScrollBar()->setRange(0, 10000);
    auto scroller = attach();
    const QPointF at = drag(*scroller, {900, 900}, std::vector<QPointF>(4, {-50, -50}));
    ASSERT_EQ(v(), 200);
    vemo_test::release(area.viewport(), at);
    step(*scroller);
    EXPECT_EQ(v(), 212) << "27 ÷ 54 × 0.95 × 27";
    step(*scroller);
    EXPECT_EQ(v(), 212 + 24) << "0.95 × 25.65";
    EXPECT_EQ(h(), 0);
}

TEST_F(KineticTest, RightClickDuringAGlideStopsItAndGoesOn) {
    auto scroller = attach();
    const QPointF at = drag(*scroller, {500, 900}, std::vector<QPointF>(4, {0, -50}));
    vemo_test::release(area.viewport(), at);
    step(*scroller);
    const int stopped = v();
    vemo_test::press(area.viewport(), at, Qt::RightButton);
    EXPECT_EQ(probe->count(QEvent::MouseButtonPress), 2);
    EXPECT_FALSE(scroller->isActive());
    step(*scroller);
    EXPECT_EQ(v(), stopped);
}

struct NestingCase {
    const char *name;
    bool nested;
    QPointF offset;   // travel per step, five steps
    int movesSeen;    // moves that reached the viewport
    bool releaseSeen; // the release reached the viewport
};
void PrintTo(const NestingCase &c, std::ostream *os) { *os << c.name; }

class KineticNesting : public KineticTest, public ::testing::WithParamInterface<NestingCase> {};

// An outer container sees every move of a nested scroller, and its releases unless the drag
// went upward.
TEST_P(KineticNesting, DecidesWhatGoesOnToTheContainer) {
    const NestingCase &c = GetParam();
    area.horizontalScrollBar()->setValue(500);
    area.verticalScrollBar()->setValue(500);
    auto scroller = attach(c.nested);
    const QPointF at = drag(*scroller, {500, 500}, std::vector<QPointF>(5, c.offset));
    vemo_test::release(area.viewport(), at);
    EXPECT_EQ(moves(), c.movesSeen);
    EXPECT_EQ(released(), c.releaseSeen ? 1 : 0);
    EXPECT_EQ(h(), 500 - 5 * c.offset.x());
    EXPECT_EQ(v(), 500 - 5 * c.offset.y());
}

INSTANTIATE_TEST_SUITE_P(Kinetic, KineticNesting,
                         ::testing::Values(NestingCase{"Up", false, {0, -4}, 2, false},
                                           NestingCase{"Left", false, {-4, 0}, 2, false},
                                           NestingCase{"Down", false, {0, 4}, 5, false},
                                           NestingCase{"Right", false, {4, 0}, 5, false},
                                           NestingCase{"NestedUp", true, {0, -4}, 5, false},
                                           NestingCase{"NestedLeft", true, {-4, 0}, 5, true},
                                           NestingCase{"NestedDown", true, {0, 4}, 5, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// One pixel per wheel unit; a turn that cannot move the content goes on to the area.
TEST_F(KineticTest, WheelTurnAtAnEndGoesOn) {
    auto scroller = attach();
    area.horizontalScrollBar()->setValue(1000);
    vemo_test::sendWheel(area.viewport(), {0, 120});
    EXPECT_EQ(probe->count(QEvent::Wheel), 1) << "towards the top at the top";
    EXPECT_EQ(v(), 0);

    vemo_test::sendWheel(area.viewport(), {0, -120});
    EXPECT_EQ(probe->count(QEvent::Wheel), 1);
    EXPECT_EQ(v(), 120);

    vemo_test::sendWheel(area.viewport(), {-120, 0});
    EXPECT_EQ(probe->count(QEvent::Wheel), 2) << "right at the right end";
    EXPECT_EQ(h(), 1000);
    vemo_test::sendWheel(area.viewport(), {240, 0});
    EXPECT_EQ(probe->count(QEvent::Wheel), 2);
    EXPECT_EQ(h(), 760);
    EXPECT_EQ(v(), 120);
}

TEST_F(KineticTest, MovesBelowTheThemeThresholdMoveNothing) {
    write("general.properties", "int:kinetic_scrolling_threshold:3\n");
    auto scroller = attach();
    area.verticalScrollBar()->setValue(500);
    drag(*scroller, {500, 500}, {{0, -2}, {0, -3}, {-1, -1}});
    EXPECT_EQ(v(), 503) << "the 2-pixel move is not carried over";
    EXPECT_EQ(h(), 0);
}

TEST_F(KineticTest, QuitDetachesFromTheArea) {
    auto scroller = attach();
    scroller->quit();
    area.verticalScrollBar()->setValue(500);
    drag(*scroller, {500, 500}, {{0, -20}});
    EXPECT_EQ(v(), 500);
    EXPECT_FALSE(scroller->isActive());
}

// Moved to a new area, the scroller lets go of the old one: the old one's events drive nothing,
// and deleting it leaves the new one scrolling.
TEST_F(KineticTest, ANewAreaReplacesTheOldOne) {
    auto earlier = std::make_unique<QAbstractScrollArea>();
    earlier->verticalScrollBar()->setRange(0, 1000);
    auto scroller = attach();
    scroller->setScrollable(earlier.get());
    scroller->setScrollable(&area);

    vemo_test::press(earlier->viewport(), {500, 500});
    vemo_test::moveTo(earlier->viewport(), {500, 480});
    vemo_test::release(earlier->viewport(), {500, 480});
    EXPECT_EQ(v(), 0);
    EXPECT_EQ(earlier->verticalScrollBar()->value(), 0);

    earlier.reset();
    const QPointF at = drag(*scroller, {500, 500}, std::vector<QPointF>(5, {0, -20}));
    vemo_test::release(area.viewport(), at);
    EXPECT_EQ(v(), 100);
}

// A scroller goes with whatever is deleted first: itself, its area, or the area it is a child of.
TEST_F(KineticTest, OutlivesItsAreaOrDiesWithIt) {
    for (const char *order : {"scroller first", "area first", "owned by the area"}) {
        SCOPED_TRACE(order);
        auto *owner = new QAbstractScrollArea;
        auto *scroller = new KineticScroller(order == std::string("owned by the area") ? owner : nullptr);
        scroller->setScrollable(owner);
        vemo_test::press(owner->viewport(), {10, 10});
        if (order == std::string("scroller first")) {
            delete scroller;
            delete owner;
        } else if (order == std::string("area first")) {
            delete owner;
            scroller->stop();
            delete scroller;
        } else {
            delete owner;
        }
    }
}

} // namespace
