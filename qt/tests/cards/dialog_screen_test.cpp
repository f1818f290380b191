// The quit question on a real X server at 1920 x 1080 (the test runs under Xvfb): the dialog
// shows as a card in the middle of the screen, its picture is saved as
// build/<tree>/screens/quit-question-xvfb.png, and the pointer answers it through the X server
// (xdotool), once with OK and once with Cancel.
#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "cards/CtxNotificationCard.h"
#include "cards/MessageCard.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "widgets/ButtonBase.h"

namespace dialog_screen_test {
namespace {

QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

class DialogScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under Xvfb";
        // As the program takes it at start-up.
        ScreenGeometryUtils::setScreenSize(QGuiApplication::primaryScreen()->geometry().size());
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(QSize());
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }

    DictionaryHandler dictionary;
};

TEST_F(DialogScreen, TheQuitQuestionShowsCentredAndThePointerAnswersIt) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    const QImage empty = grabScreen();
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MessageCard dialog;
        dialog.setContent(QCoreApplication::translate("UIControl", "messagecard.question.ongoing.recordings"),
                          QCoreApplication::translate("UIControl", "messagecard.confirm.following.recordings.stop"),
                          QStringLiteral("\nKanal Eins 1 (Kanal Eins)\n"), true, true, true, QString(), QString());
        QImage shot;
        QRect placed;
        bool clicked = false;
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                if (!QTest::qWaitForWindowExposed(&dialog))
                    return;
                placed = dialog.frameGeometry();
                // Painted once the screen shows something where the dialog is.
                // Checked by the pixels of the shot below.
                static_cast<void>(QTest::qWaitFor(
                    [&] { return grabScreen().pixel(placed.center()) != empty.pixel(placed.center()); }, 5000));
                shot = grabScreen();
                ButtonBase *button = ok ? dialog.getCard()->getOkButton() : dialog.getCard()->getCancelButton();
                QGraphicsView *view = dialog.getView();
                const QPoint at =
                    view->viewport()->mapToGlobal(view->mapFromScene(button->sceneBoundingRect().center()));
                clicked = QProcess::startDetached(
                    QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
            },
            Qt::QueuedConnection);
        // A click that never arrives ends the dialog with neither answer.
        QTimer::singleShot(30000, &dialog, [&dialog] { dialog.done(-1); });
        EXPECT_EQ(dialog.exec(), ok ? 1 : 0);
        EXPECT_TRUE(clicked) << "xdotool (scripts/install-deps)";
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_FALSE(shot.isNull());
        if (ok) {
            EXPECT_FALSE(vemo_test::savePng(shot, QStringLiteral("quit-question-xvfb.png")).isEmpty());
        }
        EXPECT_NEAR(placed.center().x(), 960, 1) << "centred";
        EXPECT_NEAR(placed.center().y(), 540, 1);
        EXPECT_GE(placed.width(), dialog.getCardSize().width());
        EXPECT_NE(shot.pixel(placed.center()), empty.pixel(placed.center())) << "the card shows";
        EXPECT_EQ(shot.pixel(20, 20), empty.pixel(20, 20)) << "nothing else does";
    }
}

} // namespace
} // namespace dialog_screen_test
