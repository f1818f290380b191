#include "widgets/ScrollAreaWidget.h"

#include <QEasingCurve>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/qt_animation.h"
#include "widgets/SwipeGesture.h"

namespace {

// A viewport 1000 wide over five widgets 400 wide, at x 0, 400, 800, 1200 and 1600.
class ScrollAreaTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        area = new ScrollAreaWidget;
        scene.addItem(area);
        for (QGraphicsItem *child : area->childItems())
            if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(child))
                scrollArea = qobject_cast<QScrollArea *>(proxy->widget());
        ASSERT_NE(scrollArea, nullptr);
        scrollArea->setFrameShape(QFrame::NoFrame);
        area->configureKineticScroller(100, QEasingCurve::Linear, 0);
        for (int i = 0; i < 5; ++i) {
            auto *w = new QWidget;
            w->setObjectName(QString::number(i));
            w->setFixedSize(400, 300);
            w->setFocusPolicy(Qt::StrongFocus);
            area->addWidget(w);
            widgets << w;
        }
        // The viewport is 1000 wide whatever margins the style gives the item.
        area->resize(1000, 300);
        area->resize(2000 - scrollArea->viewport()->width(), 300);
        scrollArea->widget()->layout()->activate();
        ASSERT_EQ(scrollArea->viewport()->width(), 1000);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(widgets[i]->x(), 400 * i);
        ASSERT_EQ(bar()->maximum(), 1000);
    }
    QScrollBar *bar() const { return scrollArea->horizontalScrollBar(); }
    void settle() {
        for (int i = 0; i < 10 && (i == 0 || area->isScrolling()); ++i)
            clock.step(60);
    }
    // The index of the logical focus, -1 for none.
    int focus() const { return int(widgets.indexOf(area->getFocusWidget())); }

    vemo_test::ManualAnimationClock clock;
    QGraphicsScene scene;
    ScrollAreaWidget *area = nullptr;
    QScrollArea *scrollArea = nullptr;
    QList<QWidget *> widgets;
};

struct MoveCase {
    const char *name;
    int value;
    int focusBefore;
    bool forward;
    int focusAfter;
    int valueAfter;
};
void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class ScrollAreaMove : public ScrollAreaTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScrollAreaMove, ScrollsWhenTheFocusLeavesTheView) {
    const MoveCase &row = GetParam();
    bar()->setValue(row.value);
    area->setFocusToWidget(widgets[row.focusBefore], false);
    row.forward ? area->focusNext() : area->focusPrevious();
    settle();
    EXPECT_EQ(focus(), row.focusAfter);
    EXPECT_EQ(bar()->value(), row.valueAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Area, ScrollAreaMove,
    ::testing::Values(MoveCase{"NextInsideTheView", 0, 0, true, 1, 0},
                      MoveCase{"NextPastTheRightEdgeScrollsToIt", 0, 1, true, 2, 800},
                      MoveCase{"NextLeftOfTheViewPagesBack", 1000, 0, true, 1, 0},
                      MoveCase{"NextAtTheLastDoesNothing", 1000, 4, true, 4, 1000},
                      MoveCase{"PreviousAtTheFirstDoesNothing", 0, 0, false, 0, 0},
                      MoveCase{"PreviousInsideTheView", 0, 2, false, 1, 0},
                      MoveCase{"PreviousAtTheLeftEdgeScrollsBack", 800, 2, false, 1, 0},
                      MoveCase{"PreviousRightOfTheViewPagesForward", 0, 4, false, 3, 1000}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST_F(ScrollAreaTest, FirstWidgetHoldsTheFocusWithoutKeyboardFocusAndMovesWaitForAScroll) {
    EXPECT_EQ(focus(), 0);
    EXPECT_FALSE(widgets[0]->hasFocus());
    area->scrollToNextPage();
    ASSERT_TRUE(area->isScrolling());
    area->focusNext();
    area->focusPrevious();
    EXPECT_EQ(focus(), 0);
    settle();
    EXPECT_EQ(bar()->value(), 1000);
}

TEST_F(ScrollAreaTest, SettingTheFocusPagesTowardsTheWidget) {
    bar()->setValue(800);
    area->setFocusToWidget(widgets[2], true);
    settle();
    EXPECT_EQ(bar()->value(), 0) << "a widget at the left edge pages back";
    area->setFocusToWidget(widgets[4], true);
    settle();
    EXPECT_EQ(bar()->value(), 1000);
    QWidget stranger;
    area->setFocusToWidget(&stranger, true);
    EXPECT_EQ(focus(), 4);
    area->slot_currentWidgetChanged(widgets[1]);
    EXPECT_EQ(focus(), 1);
    EXPECT_EQ(bar()->value(), 1000) << "a selection does not scroll";
}

struct SwipeCase {
    const char *name;
    int value;
    SwipeGesture::direction direction;
    int valueAfter;
};
void PrintTo(const SwipeCase &c, std::ostream *os) { *os << c.name; }

class ScrollAreaSwipe : public ScrollAreaTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ScrollAreaSwipe, PagesOneViewportPerSwipe) {
    const SwipeCase &row = GetParam();
    bar()->setValue(row.value);
    SwipeGesture swipe;
    swipe.setSwipeDirection(row.direction);
    area->slot_swipeEvent(&swipe, nullptr);
    settle();
    EXPECT_EQ(bar()->value(), row.valueAfter);
}

// A left swipe at the start asks for -1000, which the scroll bar holds at 0.
INSTANTIATE_TEST_SUITE_P(Area, ScrollAreaSwipe,
                         ::testing::Values(SwipeCase{"RightAsksPlus1000", 0, SwipeGesture::Right, 1000},
                                           SwipeCase{"LeftAsksMinus1000", 1000, SwipeGesture::Left, 0},
                                           SwipeCase{"LeftAtTheStartStays", 0, SwipeGesture::Left, 0},
                                           SwipeCase{"UpDoesNothing", 500, SwipeGesture::Up, 500}),
                         [](const ::testing::TestParamInfo<SwipeCase> &info) { return std::string(info.param.name); });

TEST_F(ScrollAreaTest, FindsTheWidgetUnderAViewportPoint) {
    bar()->setValue(800);
    EXPECT_EQ(area->widgetAt(QPoint(10, 10)), widgets[2]);
    EXPECT_EQ(area->widgetAt(QPoint(799, 10)), widgets[3]);
    EXPECT_EQ(area->widgetAt(QPoint(10, 310)), nullptr);
    bar()->setValue(0);
    EXPECT_EQ(area->widgetAt(QPoint(399, 299)), widgets[0]) << "its last column and row";
    EXPECT_EQ(area->widgetAt(QPoint(400, 0)), widgets[1]);
}

TEST_F(ScrollAreaTest, ResetEmptiesTheRowAndLeavesTheWidgets) {
    QList<QPointer<QWidget>> kept(widgets.begin(), widgets.end());
    area->reset();
    EXPECT_EQ(area->getFocusWidget(), nullptr);
    EXPECT_EQ(scrollArea->widget()->size(), QSize(0, 0));
    EXPECT_EQ(area->widgetAt(QPoint(10, 10)), nullptr);
    area->focusNext();
    EXPECT_EQ(area->getFocusWidget(), nullptr);
    for (const auto &w : kept)
        EXPECT_FALSE(w.isNull());
}

// A removed widget is out of the row for good; deleting it, or a widget its owner never
// removed, leaves the row working.
TEST_F(ScrollAreaTest, RemovedAndDeletedWidgetsLeaveNothingBehind) {
    area->setFocusToWidget(widgets[2], false);
    area->removeWidget(widgets[2]);
    EXPECT_EQ(focus(), 3) << "the right neighbour takes the focus";
    EXPECT_EQ(widgets[2]->parent(), nullptr);
    EXPECT_EQ(scrollArea->widget()->width(), 1600);
    delete widgets.takeAt(2);
    scrollArea->widget()->layout()->activate();
    EXPECT_EQ(area->widgetAt(QPoint(810, 10)), widgets[2]) << "the next widget moved up";

    area->setFocusToWidget(widgets[3], false);
    area->removeWidget(widgets[3]);
    EXPECT_EQ(focus(), 2) << "the last widget hands the focus back";
    delete widgets.takeAt(3);

    delete widgets.takeAt(1);
    area->focusPrevious();
    settle();
    EXPECT_EQ(focus(), 0);
    area->focusNext();
    settle();
    EXPECT_EQ(focus(), 1);
    area->updateWidth();
    EXPECT_EQ(scrollArea->widget()->width(), 800);

    LogCapture log;
    area->removeWidget(nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("removeWidget() - invalid widget"));
    area->addWidget(nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines()[1].contains("src/ScrollAreaWidget"));
}

} // namespace
