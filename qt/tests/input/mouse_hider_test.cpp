#include "input/MouseHider.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/qt_input.h"

namespace {

// A hider with a hide time of one second on an 800-high screen, on the stopped clock, listening
// to a widget; what it said, in order.
class MouseHiderTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("general.properties", "int:mouse_cursor_hide_time:1\n");
        previousScreen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 800));
        hider = std::make_unique<MouseHider>();
        QObject::connect(hider.get(), &MouseHider::signal_mouseIdleTimeout, [this] { said << "idle"; });
        QObject::connect(hider.get(), &MouseHider::signal_mouseInLimit,
                         [this](bool top) { said << (top ? "top" : "bottom"); });
        QObject::connect(hider.get(), &MouseHider::signal_mouseMovedOut, [this] { said << "out"; });
        hider->setListenedObject(&widget);
    }
    void TearDown() override {
        hider.reset();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        ScreenGeometryUtils::setScreenSize(previousScreen);
        ThemeFolderTest::TearDown();
    }

    // The override cursor's shape, or -1 without one.
    static int cursor() {
        const QCursor *c = QGuiApplication::overrideCursor();
        return c ? int(c->shape()) : -1;
    }
    void move(QPoint to, Qt::MouseButtons buttons = Qt::NoButton) {
        vemo_test::sendMouse(&widget, QEvent::MouseMove, to, Qt::NoButton, buttons);
    }
    void key() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }

    vemo_test::ManualClock clock;
    QSize previousScreen;
    QWidget widget;
    std::unique_ptr<MouseHider> hider;
    QStringList said;
};

TEST_F(MouseHiderTest, TheCursorGoesAfterIdleTimeAndComesBackWithActivity) {
    UiClock::advance(5000);
    EXPECT_EQ(cursor(), -1) << "nothing hides before start";

    hider->start();
    UiClock::advance(999);
    EXPECT_NE(cursor(), int(Qt::BlankCursor));
    UiClock::advance(1);
    EXPECT_EQ(cursor(), int(Qt::BlankCursor));
    EXPECT_EQ(said, QStringList{"idle"});

    move(QPoint(300, 300));
    EXPECT_EQ(cursor(), int(Qt::ArrowCursor));
    UiClock::advance(999);
    key();
    UiClock::advance(999);
    EXPECT_EQ(cursor(), int(Qt::ArrowCursor)) << "the key press re-armed the timer";
    UiClock::advance(1);
    EXPECT_EQ(cursor(), int(Qt::BlankCursor));
    EXPECT_EQ(said, (QStringList{"idle", "idle"}));

    // However often it hides and shows, the hider keeps one override cursor, and stop gives it
    // back.
    for (int i = 0; i < 20; ++i) {
        move(QPoint(300, 300 + i));
        key();
        UiClock::advance(1000);
    }
    hider->reset();
    hider->stop();
    EXPECT_EQ(cursor(), -1);
    UiClock::advance(5000);
    EXPECT_EQ(cursor(), -1) << "nothing hides after stop";
}

TEST_F(MouseHiderTest, ButtonlessMovesNearAnEdgeReportIt) {
    struct Case {
        const char *name;
        QPoint at;
        Qt::MouseButtons buttons;
        QStringList said;
    };
    const Case cases[] = {
        {"top zone", {100, 9}, Qt::NoButton, {"top"}},         {"below the top zone", {100, 10}, Qt::NoButton, {}},
        {"bottom zone", {100, 791}, Qt::NoButton, {"bottom"}}, {"above the bottom zone", {100, 790}, Qt::NoButton, {}},
        {"(0, 0) is no position", {0, 0}, Qt::NoButton, {}},   {"a button held", {100, 9}, Qt::LeftButton, {}},
    };
    hider->sendMessageOnLimits(true, 10, 10);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        move(c.at, c.buttons);
        EXPECT_EQ(said, c.said);
    }
    said.clear();
    vemo_test::sendSceneMouse(&widget, QEvent::GraphicsSceneMouseMove, QPointF(50, 795), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(said, QStringList{"bottom"});

    said.clear();
    hider->sendMessageOnLimits(false, 10, 10);
    move(QPoint(100, 9));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(MouseHiderTest, AnObjectListenedToTwiceIsFilteredOnce) {
    hider->setListenedObject(&widget);
    EXPECT_TRUE(widget.hasMouseTracking());
    hider->sendMessageOnLimits(true, 10, 10);
    move(QPoint(100, 5));
    EXPECT_EQ(said, QStringList{"top"});
    hider->unsetListenedObject(&widget);
    EXPECT_FALSE(widget.hasMouseTracking());
    move(QPoint(100, 5));
    EXPECT_EQ(said, QStringList{"top"});

    QGraphicsWidget item;
    hider->setListenedObject(&item);
    EXPECT_TRUE(item.acceptHoverEvents());
    hider->unsetListenedObject(&item);
    EXPECT_FALSE(item.acceptHoverEvents());
    hider->setListenedObject(nullptr);
}

TEST_F(MouseHiderTest, ThePollReportsAZoneEverySixTicks) {
    const QPoint away = QCursor::pos();
    auto ticks = [this](int count) {
        QStringList perTick;
        for (int i = 0; i < count; ++i) {
            said.clear();
            UiClock::advance(150);
            perTick << said.join(',');
        }
        return perTick;
    };
    hider->startLimits();
    QCursor::setPos(100, 5);
    ASSERT_EQ(QCursor::pos(), QPoint(100, 5)) << "the platform moves no pointer";
    EXPECT_EQ(ticks(3), (QStringList{"", "", ""})) << "edges are not reported yet";

    hider->sendMessageOnLimits(true, 10, 10);
    EXPECT_EQ(ticks(13), (QStringList{"top", "", "", "", "", "out", "top", "", "", "", "", "out", "top"}));
    QCursor::setPos(100, 400);
    EXPECT_EQ(ticks(6), (QStringList{"", "", "", "", "out", ""}));
    QCursor::setPos(100, 795);
    EXPECT_EQ(ticks(1), QStringList{"bottom"});
    QCursor::setPos(0, 0);
    EXPECT_EQ(ticks(12), QStringList(12, QString())) << "(0, 0) is never reported, nor taken for leaving";
    hider->stopLimits();
    QCursor::setPos(100, 5);
    EXPECT_EQ(ticks(6), QStringList(6, QString()));
    QCursor::setPos(away);
    // The platform queues a mouse move for each setPos: taken here, not by the next case.
    QCoreApplication::processEvents();
}

} // namespace
