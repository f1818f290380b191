// The main window: where windowed mode puts it, what it stores when, and the actions it asks.
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "shell/ZorbiMainWindow.h"
#include "widgets/Action.h"

namespace {

// Checks the main window in two ways. The placement rule is a static function, so it is tried on a
// table of sizes and positions without building a window. The other tests share a fixture that
// shows a real window and records the settings and actions it signals; a test drives the window,
// then reads the record. Nothing carries out the recorded actions, so asking for one leaves the
// window as it was. The window starts in full-screen mode, so windowed behaviour needs
// setWindowed(true) first.
TEST(MainWindowGeometry, WindowedModeUsesTheStoredGeometryWhenTheScreenHoldsIt) {
    struct Case {
        const char *name;
        QSize stored;
        QPoint position;
        QRect expected;
    };
    const QRect screen(0, 0, 1920, 1080);
    const QSize fallback(640, 480);
    // Size and position are judged apart. A width of 1920 is not below the screen's 1920, so
    // 640x480 replaces the whole size while (10, 10) stays. A y of -5 resets both coordinates to 0
    // but keeps 800x600. A coordinate of 0 still counts as on the screen.
    const Case cases[] = {
        {"nothing stored", fallback, QPoint(0, 0), QRect(0, 0, 640, 480)},
        {"kept", QSize(800, 600), QPoint(300, 200), QRect(300, 200, 800, 600)},
        {"as wide as the screen", QSize(1920, 600), QPoint(10, 10), QRect(10, 10, 640, 480)},
        {"as high as the screen", QSize(800, 1080), QPoint(10, 10), QRect(10, 10, 640, 480)},
        {"negative", QSize(-1, 600), QPoint(10, 10), QRect(10, 10, 640, 480)},
        {"on the left edge", QSize(800, 600), QPoint(0, 300), QRect(0, 300, 800, 600)},
        {"on the top edge", QSize(800, 600), QPoint(300, 0), QRect(300, 0, 800, 600)},
        {"off the screen", QSize(800, 600), QPoint(5000, 300), QRect(0, 0, 800, 600)},
        {"above the screen", QSize(800, 600), QPoint(10, -5), QRect(0, 0, 800, 600)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZorbiMainWindow::windowedGeometry(c.stored, c.position, screen, fallback), c.expected) << c.name;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        QObject::connect(&window, &ZorbiMainWindow::signal_saveSettings, &window,
                         [this](const QString &key, const QVariant &value) { saved.insert(key, value); });
        QObject::connect(&window, &ZorbiMainWindow::signal_handleAction, &window, [this](Action *action) {
            // The receiver owns the action, so its number is copied out before the delete.
            actions.append(int(action->getAction()));
            delete action;
        });
    }
    void doubleClick() {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QCoreApplication::sendEvent(&window, &event);
    }

    ZorbiMainWindow window;
    QMap<QString, QVariant> saved;
    QList<int> actions;
};

TEST_F(MainWindowTest, OnlyLeavingWindowedModeStoresTheGeometry) {
    window.setWindowed(false); // full-screen mode applied again: nothing to keep
    EXPECT_TRUE(saved.isEmpty());
    window.setWindowed(true);
    window.resize(100, 700);
    window.move(30, 40);
    window.setWindowed(false);
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_X).toInt(), window.pos().x());
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_Y).toInt(), window.pos().y());
    // The stored width has a floor of 160: a window still 100 wide is stored as 160, a wider one
    // as it is.
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_WIDTH).toInt(), std::max(window.width(), 160));
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_HEIGHT).toInt(), window.height());
}

TEST_F(MainWindowTest, DoubleClickAndCloseAskForActions) {
    doubleClick(); // full screen: nothing
    // The window refuses the close event and asks for the action instead, so close() answers
    // false.
    EXPECT_TRUE(window.close() == false);
    EXPECT_EQ(actions, QList<int>{Action::CLOSE_ZORBI});
    EXPECT_TRUE(saved.isEmpty()); // closing in full-screen mode stores nothing
    EXPECT_TRUE(window.isVisible());

    actions.clear();
    window.setWindowed(true);
    doubleClick();
    // The double click only asked for full screen, so the window is still windowed here and
    // closing stores its geometry.
    window.close();
    EXPECT_EQ(actions, (QList<int>{Action::SET_FULLSCREEN, Action::CLOSE_ZORBI}));
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_WIDTH).toInt(), window.width());
}

TEST_F(MainWindowTest, AlwaysOnTopAndScreenChangesAreStored) {
    window.setWindowed(true);
    window.setAlwaysOnTop(true);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    window.setAlwaysOnTop(false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Compared as a QVariant because toBool() would also give false for a key that was never
    // stored.
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_ALWAYS_ON_TOP), QVariant(false));

    window.resize(700, 500);
    window.move(50, 50);
    window.screenResolutionChanged();
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_X).toInt(), 0);
    EXPECT_EQ(saved.value(ZorbiMainWindow::REGISTRY_ID_WIDTH).toInt(), 640);
}

// The context menu runs no event loop of its own, where a quit could run: the request comes back
// at once, and the entry does its work when chosen.
TEST_F(MainWindowTest, TheContextMenuWaitsForNoAnswer) {
    window.setWindowed(true);
    bool requestReturned = false;
    bool requestWaited = false;
    // Runs inside the menu's event loop, if it has one, and closes the menu.
    QTimer::singleShot(0, &window, [&] {
        // Still false here only if the timer fires inside the emit below, which takes a nested
        // event loop.
        requestWaited = !requestReturned;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
                menu->close();
    });
    emit window.customContextMenuRequested(QPoint(5, 5));
    requestReturned = true;
    EXPECT_FALSE(requestWaited);
    auto *menu = window.findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    // Stops the test before first() could run on an empty list.
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().first()->trigger();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Lets the pending timer run while the local flags it captures by reference still exist.
    QCoreApplication::processEvents();
}

TEST_F(MainWindowTest, RestoresFromTheStoreOrReportsItsAbsence) {
    LogCapture errors;
    window.restoreSettings(nullptr);
    EXPECT_TRUE(errors.lines().join('\n').contains(QStringLiteral("invalid settings")));

    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vemo Tests"), QStringLiteral("Window"));
    // The store is a file of the user that outlives the run, so keys from an earlier one are
    // dropped first.
    store.clear();
    store.setValue(ZorbiMainWindow::REGISTRY_ID_X, 20);
    store.setValue(ZorbiMainWindow::REGISTRY_ID_Y, 30);
    store.setValue(ZorbiMainWindow::REGISTRY_ID_WIDTH, 300);
    store.setValue(ZorbiMainWindow::REGISTRY_ID_HEIGHT, 200);
    window.restoreSettings(&store);
    window.restoreLastSizeAndPosition(); // not windowed: nothing
    window.setWindowed(true);
    window.restoreLastSizeAndPosition();
    EXPECT_EQ(window.geometry().size(), QSize(300, 200));
    EXPECT_EQ(window.pos(), QPoint(20, 30));
}

} // namespace
