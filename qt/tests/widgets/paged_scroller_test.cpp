#include "widgets/AdvancedKineticScroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "vemo_test/clock.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/qt_input.h"

using namespace std::chrono_literals;

namespace {

// Four pages of 800 pixels side by side (horizontal maximum 2400) and a tall column; the
// animations and the wheel window run on clocks the test moves.
class PagedTest : public ::testing::Test {
protected:
    void SetUp() override {
        area.horizontalScrollBar()->setRange(0, 2400);
        area.verticalScrollBar()->setRange(0, 3000);
        probe = std::make_unique<vemo_test::EventProbe>(area.viewport());
        scroller = std::make_unique<AdvancedKineticScroller>();
        scroller->setScrollable(&area);
        scroller->setHorizonalPageWidth(800);
        scroller->setHorizonalItemWidth(800);
        finished = std::make_unique<QSignalSpy>(scroller.get(), &AdvancedKineticScroller::signal_autoScrollFinished);
        pageMoved = std::make_unique<QSignalSpy>(scroller.get(), &AdvancedKineticScroller::signal_pageMoved);
    }
    void step() { QMetaObject::invokeMethod(scroller.get(), "slot_timeout"); }
    // Runs the animations `ms` on.
    void animate(int ms) { animations.step(ms); }
    int h() const { return area.horizontalScrollBar()->value(); }
    int v() const { return area.verticalScrollBar()->value(); }
    // A horizontal drag of `dx` pixels from x 1000, released where it ends. Returns whether the
    // release was consumed.
    bool swipe(int dx) {
        vemo_test::press(area.viewport(), {1000, 300});
        if (dx != 0)
            vemo_test::moveTo(area.viewport(), {1000.0 + dx, 300});
        const int before = probe->count(QEvent::MouseButtonRelease);
        vemo_test::release(area.viewport(), {1000.0 + dx, 300});
        return probe->count(QEvent::MouseButtonRelease) == before;
    }

    vemo_test::ManualAnimationClock animations;
    QAbstractScrollArea area;
    std::unique_ptr<vemo_test::EventProbe> probe;
    std::unique_ptr<AdvancedKineticScroller> scroller;
    std::unique_ptr<QSignalSpy> finished, pageMoved;
};

TEST_F(PagedTest, PageArithmetic) {
    EXPECT_EQ(scroller->getHPageCount(), 4);
    EXPECT_EQ(scroller->getHPagePos(-1), 0);
    EXPECT_EQ(scroller->getHPagePos(1), 800);
    EXPECT_EQ(scroller->getHPagePos(3), 2400);
    EXPECT_EQ(scroller->getHPagePos(9), 2400);
    EXPECT_EQ(scroller->getPrevHPagePos(), 0);
    EXPECT_EQ(scroller->getNextHPagePos(), 800);

    area.horizontalScrollBar()->setRange(0, 2000);
    EXPECT_EQ(scroller->getHPageCount(), 3);
    EXPECT_EQ(scroller->getHPagePos(2), 1600);
    EXPECT_EQ(scroller->getHPagePos(3), 2000) << "beyond the count: the maximum, not a multiple";

    scroller->setHorizonalItemWidth(200);
    EXPECT_EQ(scroller->getHPageOfIndex(3), 0);
    EXPECT_EQ(scroller->getHPageOfIndex(4), 1);
    EXPECT_EQ(scroller->getHPageOfIndex(9), 2);

    for (const auto &[value, page] : {std::pair{0, 0}, {1, 1}, {800, 1}, {801, 2}}) {
        area.horizontalScrollBar()->setValue(value);
        scroller->updateCurrentPage();
        EXPECT_EQ(scroller->currentHPage(), page) << "value " << value;
    }

    scroller->setVerticalItemHeight(60);
    scroller->setVerticalPageHeight(250);
    EXPECT_EQ(scroller->getVPagePos(1), 240) << "whole items only";
    EXPECT_EQ(scroller->getVPageOfIndex(4), 1);
    EXPECT_EQ(scroller->getVPageCount(), 13);

    scroller->moveToHPageByItemIndex(9);
    EXPECT_EQ(h(), 1600);
    EXPECT_EQ(scroller->currentHPage(), 2);
    EXPECT_TRUE(finished->isEmpty()) << "moved without animation";
}

// Without page sizes everything is on one page; nothing divides by zero.
TEST(PagedScroller, WithoutPageSizesThereIsOnePage) {
    QAbstractScrollArea area;
    area.horizontalScrollBar()->setRange(0, 500);
    AdvancedKineticScroller scroller;
    scroller.setScrollable(&area);
    area.horizontalScrollBar()->setValue(300);
    scroller.updateCurrentPage();
    EXPECT_EQ(scroller.currentHPage(), 0);
    EXPECT_EQ(scroller.getHPageCount(), 1);
    EXPECT_EQ(scroller.getHPageOfIndex(7), 0);
    EXPECT_EQ(scroller.getHPagePos(1), 500);
}

struct TriggerCase {
    const char *name;
    int startPage;
    int dx;
    int target;   // -1: no animation
    int duration; // of the animation, in ms
};
void PrintTo(const TriggerCase &c, std::ostream *os) { *os << c.name; }

class PagedTrigger : public PagedTest, public ::testing::WithParamInterface<TriggerCase> {};

// Without a trigger width of its own a drag of 0.75 × the item width (600) turns the page with
// the full duration; a shorter drag snaps back in half of it.
TEST_P(PagedTrigger, ReleaseTurnsThePageOrSnapsBack) {
    const TriggerCase &c = GetParam();
    area.horizontalScrollBar()->setValue(c.startPage * 800);
    scroller->updateCurrentPage();
    swipe(c.dx);
    if (c.target < 0) {
        EXPECT_FALSE(scroller->isScrolling());
        animate(1000);
        EXPECT_TRUE(finished->isEmpty());
        return;
    }
    ASSERT_TRUE(scroller->isScrolling());
    animate(c.duration - 1);
    EXPECT_TRUE(finished->isEmpty());
    EXPECT_TRUE(scroller->isScrolling());
    animate(1);
    EXPECT_EQ(finished->size(), 1);
    EXPECT_EQ(h(), c.target);
    EXPECT_EQ(scroller->currentHPage(), c.target / 800);
    EXPECT_FALSE(scroller->isScrolling());
    animate(1000);
    EXPECT_EQ(finished->size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paged, PagedTrigger,
    ::testing::Values(TriggerCase{"Left600", 0, -600, 800, 1000}, TriggerCase{"Left599", 0, -599, 0, 500},
                      TriggerCase{"Right600", 2, 600, 800, 1000}, TriggerCase{"Right599", 2, 599, 1600, 500},
                      TriggerCase{"RightAtFirstPage", 0, 700, -1, 0}, TriggerCase{"NoTravel", 1, 0, -1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PagedTest, NegativeTriggerWidthSnapsEveryDragBackUntilAnItemWidthIsSet) {
    scroller->setHorizonalAutoScrollTriggerWidth(-1);
    swipe(-700);
    animate(499);
    EXPECT_TRUE(finished->isEmpty());
    animate(1);
    EXPECT_EQ(h(), 0);
    scroller->setHorizonalItemWidth(400);
    swipe(-300);
    animate(1000);
    EXPECT_EQ(h(), 800);
    EXPECT_EQ(finished->size(), 2);
}

// One signal per request: after the later of two axes, none for a request that moves nothing.
TEST_F(PagedTest, OneFinishedSignalPerRequest) {
    scroller->scrollTo(0, -1);
    EXPECT_FALSE(scroller->isScrolling());
    animate(2000);
    EXPECT_TRUE(finished->isEmpty());

    scroller->setAnimDuration(400);
    scroller->scrollTo(1600, 900);
    animate(399);
    EXPECT_TRUE(finished->isEmpty());
    animate(1);
    EXPECT_EQ(finished->size(), 1);
    EXPECT_EQ(h(), 1600);
    EXPECT_EQ(v(), 900);

    // The page already shown animates for the full length to the same value.
    scroller->updateCurrentPage();
    scroller->scrollToHPage(2);
    EXPECT_TRUE(scroller->isScrolling());
    animate(399);
    EXPECT_EQ(finished->size(), 1);
    animate(1);
    EXPECT_EQ(finished->size(), 2);

    scroller->scrollToNextHPage();
    animate(400);
    EXPECT_EQ(h(), 2400);
    scroller->scrollToNextHPage();
    animate(400);
    EXPECT_EQ(h(), 2400) << "the last page animates to the maximum";
    EXPECT_EQ(finished->size(), 4);
}

TEST_F(PagedTest, EventsPassUntouchedWhileAnimating) {
    scroller->scrollToHPage(1);
    animate(100);
    const int at = h();
    EXPECT_FALSE(swipe(-300)) << "release passed on";
    EXPECT_EQ(probe->count(QEvent::MouseMove), 1);
    EXPECT_EQ(probe->count(QEvent::MouseButtonPress), 1);
    EXPECT_EQ(h(), at);
    animate(900);
    EXPECT_EQ(h(), 800);
}

TEST_F(PagedTest, VerticalFlickGlidesAndStopsAtTheEnd) {
    area.verticalScrollBar()->setRange(0, 400);
    vemo_test::press(area.viewport(), {500, 500});
    step();
    for (double y : {450, 400, 350, 300}) {
        vemo_test::moveTo(area.viewport(), {500, y});
        step();
    }
    EXPECT_EQ(probe->count(QEvent::MouseMove), 0) << "an upward drag consumes its moves";
    ASSERT_EQ(v(), 200);
    vemo_test::release(area.viewport(), {500, 300});
    EXPECT_EQ(probe->count(QEvent::MouseButtonRelease), 0);
    EXPECT_FALSE(scroller->isScrolling()) << "no horizontal travel, no page move";

    // Three steps of 50 pixels gave a speed of 27; a glide step moves 0.95 × the speed.
    step();
    EXPECT_EQ(v(), 225);
    step();
    EXPECT_EQ(v(), 249);
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(v(), 400);

    // Dragged stays set: from now on every left-button move is consumed, even a sideways one.
    vemo_test::press(area.viewport(), {500, 300});
    vemo_test::moveTo(area.viewport(), {520, 300});
    EXPECT_EQ(probe->count(QEvent::MouseMove), 0);
}

// Wheel events closer than 74 ms to the last one let through are swallowed, by every scroller.
TEST_F(PagedTest, WheelEventsInsideTheWindowAreSwallowed) {
    vemo_test::ManualClock clock;
    QAbstractScrollArea otherArea;
    vemo_test::EventProbe otherProbe(otherArea.viewport());
    AdvancedKineticScroller other;
    other.setScrollable(&otherArea);
    // An earlier case may have left the shared window open: wait until a turn gets through.
    do
        clock.advance(100ms);
    while (!(vemo_test::sendWheel(otherArea.viewport(), {0, -120}), otherProbe.count(QEvent::Wheel)));
    clock.advance(100ms);

    vemo_test::sendWheel(area.viewport(), {0, -120});
    EXPECT_EQ(probe->count(QEvent::Wheel), 1);
    EXPECT_EQ(pageMoved->size(), 1);
    clock.advance(50ms);
    vemo_test::sendWheel(area.viewport(), {0, -120});
    vemo_test::sendWheel(otherArea.viewport(), {0, -120});
    EXPECT_EQ(probe->count(QEvent::Wheel), 1) << "swallowed";
    EXPECT_EQ(otherProbe.count(QEvent::Wheel), 1) << "the window is shared";
    EXPECT_EQ(pageMoved->size(), 1);
    clock.advance(25ms);
    vemo_test::sendWheel(area.viewport(), {0, -120});
    EXPECT_EQ(probe->count(QEvent::Wheel), 2) << "75 ms after the first";
    EXPECT_EQ(pageMoved->size(), 2);
}

// The guide and the recordings view delete their table and its scroller in either order; a new
// area replaces the old one.
TEST(PagedScroller, OutlivesItsAreaOrDiesWithIt) {
    for (const char *order : {"scroller first", "area first", "owned by the area"}) {
        SCOPED_TRACE(order);
        auto *owner = new QAbstractScrollArea;
        auto *scroller = new AdvancedKineticScroller(order == std::string("owned by the area") ? owner : nullptr);
        scroller->setScrollable(owner);
        vemo_test::press(owner->viewport(), {10, 10});
        if (order == std::string("scroller first")) {
            delete scroller;
            delete owner;
        } else if (order == std::string("area first")) {
            delete owner;
            scroller->updateCurrentPage();
            scroller->scrollToNextHPage();
            delete scroller;
        } else {
            delete owner;
        }
    }
}

TEST_F(PagedTest, ANewAreaReplacesTheOldOne) {
    auto later = std::make_unique<QAbstractScrollArea>();
    later->verticalScrollBar()->setRange(0, 3000);
    scroller->setScrollable(later.get());
    scroller->setXScroll(false);
    vemo_test::press(area.viewport(), {500, 500});
    vemo_test::moveTo(area.viewport(), {500, 480});
    EXPECT_EQ(v(), 0) << "the old area is let go";
    EXPECT_EQ(later->verticalScrollBar()->value(), 0);
    vemo_test::press(later->viewport(), {500, 500});
    vemo_test::moveTo(later->viewport(), {500, 480});
    EXPECT_EQ(later->verticalScrollBar()->value(), 20);
}

} // namespace
