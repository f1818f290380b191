// The full-screen view on its own: keys to actions and to the scene, closing, the mask.
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "shell/FullScreenView.h"
#include "widgets/Action.h"
#include "widgets/BaseView.h"

namespace {

struct Received {
    // Copies of the action's code and parameter, because the action itself is deleted as soon as
    // it has been noted.
    int code;
    QVariant param;
};

class FullScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        VariableHandler::createInstance({QStringLiteral("VemoMTV")});
        ThemeHandler::cleanup();
        makeView();
    }
    void TearDown() override {
        // The view goes first, while the theme handler it read from is still there.
        view.reset();
        ThemeHandler::cleanup();
    }
    // The view reads the rendering mode of the theme when it is made.
    void makeView() {
        // A second call builds the new view before the old one is destroyed. The old view takes
        // its connection with it, so each key is recorded once, and the scene keeps its items.
        view = std::make_unique<FullScreenView>(nullptr);
        QObject::connect(view.get(), &FullScreenView::signal_keyAction, view.get(), [this](Action *action) {
            received.push_back({int(action->getAction()), action->getParam()});
            // The receiver of the signal owns the action, so each one is deleted here.
            delete action;
        });
        view->setScene(&scene);
        view->resize(400, 300);
        view->show();
    }
    void key(int code, bool autoRepeat = false, const QString &text = QString()) {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text, autoRepeat);
        // sendEvent() delivers at once, so `received` is already filled when key() returns.
        QCoreApplication::sendEvent(view.get(), &event);
    }

    // Declared before the view, which holds only a pointer to it, and so destroyed after it.
    QGraphicsScene scene;
    std::unique_ptr<FullScreenView> view;
    std::vector<Received> received;
};

TEST_F(FullScreenViewTest, KeysBecomeActionsAndTypedTextReachesTheSceneButNavigationDoesNot) {
    auto *edit = new QLineEdit;
    QGraphicsProxyWidget *proxy = scene.addWidget(edit);
    // Typed text needs both: the proxy focused in the scene and the line edit focused within the
    // proxy.
    scene.setFocusItem(proxy);
    edit->setFocus();

    key(Qt::Key_Tab); // the focus chain would take it first
    key(Qt::Key_Backtab);
    key(Qt::Key_Backspace, false);
    key(Qt::Key_Backspace, true);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].code, Action::FOCUS_NEXT);
    EXPECT_EQ(received[1].code, Action::FOCUS_PREVIOUS);
    EXPECT_EQ(received[2].code, Action::BACK);
    EXPECT_EQ(received[2].param, QVariant(false));
    EXPECT_EQ(received[3].param, QVariant(true)); // a held key

    received.clear();
    edit->clear();
    key(Qt::Key_Q, false, QStringLiteral("q")); // not bound: only the scene sees it
    key(Qt::Key_E, false, QStringLiteral("e")); // bound: an action, and the scene sees it too
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, Action::SHOW_ESG);
    EXPECT_EQ(edit->text(), QStringLiteral("qe"));
    ASSERT_EQ(edit->cursorPosition(), 2);
    for (int arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        key(arrow);
    EXPECT_EQ(edit->cursorPosition(), 2);
    // SHOW_ESG from before plus four arrows makes five, so index 1 is the left arrow.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[1].code, Action::LEFT);
}

TEST_F(FullScreenViewTest, ClosingAsksToQuitAndKeepsTheView) {
    EXPECT_FALSE(view->close());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, Action::CLOSE_ZORBI);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(FullScreenViewTest, TheDefaultThemeComposesTheViewOverTheVideoWithoutAMask) {
    EXPECT_TRUE(view->isTransparent());
    EXPECT_FALSE(view->autoFillBackground());
    scene.addItem(new BaseView(QStringLiteral("shown")));
    view->slot_handleMask(true);
    EXPECT_TRUE(view->mask().isEmpty());
}

TEST_F(FullScreenViewTest, WithoutCompositionTheMaskCoversTheVisibleViewsOrOnePixel) {
    // Set before makeView(), since the view made by SetUp() has already read the old mode.
    ThemeHandler::getInstance()
        ->getPropertiesFile(QStringLiteral("general.properties"))
        ->setIntValue("composite_rendering", 0);
    makeView();
    ASSERT_FALSE(view->isTransparent());
    view->slot_handleMask(true);
    // Nothing is in the scene yet. An empty region would remove the mask in Qt and uncover the
    // whole window, hence the single pixel.
    EXPECT_EQ(view->mask(), QRegion(0, 0, 1, 1));

    auto *shown = new BaseView(QStringLiteral("shown"));
    // The fractions are cut, not rounded: 10.7, 20.2 gives a mask at 10, 20, still 100 by 50.
    shown->setGeometry(10.7, 20.2, 100, 50);
    auto *hidden = new BaseView(QStringLiteral("hidden"));
    // Inside the 400 by 300 view, so only being hidden keeps it out of the mask.
    hidden->setGeometry(200, 200, 50, 50);
    hidden->hide();
    scene.addItem(shown);
    scene.addItem(hidden);
    view->slot_handleMask(false); // leaves the mask alone
    EXPECT_EQ(view->mask(), QRegion(0, 0, 1, 1));
    view->slot_handleMask(true);
    EXPECT_EQ(view->mask(), QRegion(10, 20, 100, 50));
}

} // namespace
