#include "widgets/BasicBar.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QTimer>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "theme_fixture.h"
#include "vemo_test/qt_animation.h"

namespace {

class TestBar : public BasicBar {
public:
    using View::hideTimer_;
    using View::showMachine_;
    using View::showTimer_;
};

class BarTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        ThemeFolderTest::TearDown();
    }
    QSize screen;
};

struct CellCase {
    const char *name;
    double width, buttonWidth, separatorMinWidth;
    int cells;
    double separatorWidth, marginLeft, marginRight;
};
void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

class BarCells : public BarTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(BarCells, DividesTheWidthIntoCells) {
    const CellCase &c = GetParam();
    BasicBar bar;
    bar.resize(c.width, 80);
    bar.initSizes(c.buttonWidth, c.separatorMinWidth, 60);
    EXPECT_EQ(bar.buttonCount(), c.cells);
    EXPECT_EQ(bar.separatorWidth(), c.separatorWidth);
    EXPECT_EQ(bar.marginLeft(), c.marginLeft);
    EXPECT_EQ(bar.marginRight(), c.marginRight);
    EXPECT_EQ(bar.marginTop(), 0);
    EXPECT_EQ(bar.marginBottom(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bar, BarCells,
                         ::testing::Values(CellCase{"Width1000", 1000, 100, 10, 9, 10, 10, 11},
                                           CellCase{"Width1280", 1280, 120, 8, 10, 7, 8, 9}),
                         [](const ::testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

TEST_F(BarTest, LiesAlongTheBottomUntilPlacedAtTheTop) {
    BasicBar bar;
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(bar.geometry(), QRectF(0, 1000, 1920, 80));
    EXPECT_FALSE(bar.borderLine()->isVisibleTo(&bar));
    EXPECT_EQ(bar.borderLine()->line(), QLineF(0, 0, 1920, 0)) << "along the upper edge";

    bar.setOrientation(BasicBar::BasicBar_Top);
    EXPECT_EQ(bar.geometry().y(), 1000) << "not moved before updatePosition";
    bar.updatePosition(QSize(1280, 720));
    EXPECT_EQ(bar.geometry(), QRectF(0, 0, 1280, 80));
    EXPECT_EQ(bar.borderLine()->line(), QLineF(0, 80, 1280, 80)) << "along the lower edge";
    bar.showBorderLine(true);
    EXPECT_TRUE(bar.borderLine()->isVisibleTo(&bar));
}

TEST_F(BarTest, HeightComesFromTheTheme) {
    write("basicbar.properties", "int:height:120\n");
    BasicBar bar;
    EXPECT_EQ(bar.geometry(), QRectF(0, 960, 1920, 120));
}

TEST_F(BarTest, AnimatedBottomBarSlidesAndFadesInAndOut) {
    vemo_test::ManualAnimationClock clock;
    TestBar bar;
    bar.enableAnimations(true);
    bar.show();
    clock.step(0);
    EXPECT_EQ(bar.y(), 1180);
    EXPECT_EQ(bar.opacity(), 0);
    EXPECT_TRUE(bar.isVisible()) << "shown as the slide starts";
    clock.step(200);
    EXPECT_GT(bar.y(), 1000);
    EXPECT_LT(bar.y(), 1180);
    clock.step(200);
    EXPECT_EQ(bar.y(), 1000);
    EXPECT_EQ(bar.opacity(), 1);

    QSignalSpy hides(bar.hideTimer_, &QTimer::timeout);
    bar.hide();
    bar.hide();
    clock.step(0);
    clock.step(200);
    EXPECT_TRUE(bar.isVisible()) << "visible while it slides out";
    clock.step(200);
    clock.step(0);
    EXPECT_EQ(bar.y(), 1180);
    EXPECT_EQ(bar.opacity(), 0);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(hides.count(), 1) << "two hides start the slide once";
}

TEST_F(BarTest, WithoutAMachineHideActsOnlyOnceAnAnimatedShowBuiltOne) {
    TestBar bar;
    bar.show();
    bar.enableAnimations(true);
    bar.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.showMachine_, nullptr);
}

// A new orientation rebuilds the machine; the old one goes with everything it ran.
TEST_F(BarTest, RebuildingTheMachineFreesTheOldOne) {
    vemo_test::ManualAnimationClock clock;
    TestBar bar;
    bar.enableAnimations(true);
    bar.show();
    clock.step(400);
    QPointer<QStateMachine> machine = bar.showMachine_;
    QPointer<QTimer> showTimer = bar.showTimer_, hideTimer = bar.hideTimer_;
    QPointer<QParallelAnimationGroup> group = machine->findChild<QParallelAnimationGroup *>();
    QList<QPointer<QState>> states;
    for (QState *s : machine->findChildren<QState *>())
        states << s;
    ASSERT_TRUE(group);
    ASSERT_EQ(states.size(), 3);

    bar.setOrientation(BasicBar::BasicBar_Top);
    bar.updatePosition(QSize(1920, 1080));
    bar.show();
    EXPECT_TRUE(machine.isNull());
    EXPECT_TRUE(showTimer.isNull());
    EXPECT_TRUE(hideTimer.isNull());
    EXPECT_TRUE(group.isNull());
    for (const auto &s : states)
        EXPECT_TRUE(s.isNull());
    clock.step(0);
    clock.step(400);
    EXPECT_EQ(bar.y(), 0) << "the new machine holds the top bar's places";
    bar.hide();
    clock.step(0);
    clock.step(400);
    EXPECT_EQ(bar.y(), -100);
    EXPECT_FALSE(bar.isVisible());
}

class PressCounter : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override {
        ++presses;
        event->accept();
    }
};

TEST_F(BarTest, PressesStopAtTheBar) {
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto *beneath = new PressCounter(0, 0, 1920, 1080);
    scene.addItem(beneath);
    auto *bar = new BasicBar;
    scene.addItem(bar);
    bar->show();
    auto press = [&scene](QPointF at) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        QCoreApplication::sendEvent(&scene, &event);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setScenePos(at);
        release.setButton(Qt::LeftButton);
        QCoreApplication::sendEvent(&scene, &release);
    };
    press(QPointF(500, 1040));
    EXPECT_EQ(beneath->presses, 0);
    press(QPointF(500, 500));
    EXPECT_EQ(beneath->presses, 1);
}

} // namespace
