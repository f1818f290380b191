// The pop-ups of the full-screen views on the default theme, with its style sheet, painted into
// PNGs under the tree's screens folder for a person to look at.
#include <algorithm>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "cards/ViewBarButtonFactory.h"
#include "tv/InformationDialogView.h"
#include "tv/PlayerControlBar.h"
#include "tv/Toast.h"
#include "tv/ToastCtrl.h"
#include "tv/ViewBarView.h"
#include "tv/VolumeBarView.h"
#include "tv/VolumeIconButton.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "widgets/TextIconButton.h"
#include "widgets/ZRTextBrowser.h"

namespace popup_pictures_test {
namespace {

const QColor kScene(0x0E, 0x15, 0x1B);

class PopupPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(QSize(0, 0));
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    QGraphicsScene scene{0, 0, 1920, 1080};
    DictionaryHandler dictionary;
};

TEST_F(PopupPictures, Toast) {
    ToastCtrl ctrl;
    ctrl.initialize(false);
    scene.addItem(ctrl.getView());
    ctrl.start();
    SocialMediaRecommendation r;
    r.userName = QStringLiteral("<b>Anna</b>");
    r.channelName = QStringLiteral("Channel One");
    r.programTitle = QStringLiteral("Evening News");
    ctrl.slot_notifySocialMediaRecommendations(nullptr, {r});
    ctrl.slot_timeout();
    ASSERT_TRUE(ctrl.isVisible());

    Toast *toast = ctrl.getView();
    const QImage image = vemo_test::renderItem(*toast, kScene, 16);
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("toast.png")).isEmpty());
    // The panel's grey over the scene, just inside its lower left corner.
    const QColor panel = image.pixelColor(16 + 2, image.height() - 16 - 3);
    EXPECT_NEAR(panel.red(), (51 * 207 + 0x0E * 48) / 255, 2);
    // The heading lies on the panel itself, with no box of its own behind it.
    const QPoint heading = toast->headingArea()->graphicsProxyWidget()->pos().toPoint() + QPoint(16 + 2, 16 + 2);
    EXPECT_EQ(image.pixelColor(heading), panel);
    // And nothing of it beyond its right edge.
    EXPECT_EQ(image.pixelColor(image.width() - 8, image.height() / 2), kScene);
    EXPECT_EQ(toast->pos().x() + toast->size().width(), 1920 - 24);
}

TEST_F(PopupPictures, VolumeBar) {
    std::vector<QImage> frames;
    std::vector<QImage> icons;
    for (bool muted : {false, true}) {
        auto *bar = new VolumeBarView;
        scene.addItem(bar);
        bar->initLayout();
        bar->initVolume(60);
        bar->setMuteVolume(muted);
        bar->show();
        frames.push_back(vemo_test::renderItem(*bar, kScene, 16));
        icons.push_back(vemo_test::renderItem(*bar->muteButton(), kScene));
        delete bar;
    }
    EXPECT_FALSE(
        vemo_test::savePng(vemo_test::sideBySide(frames, kScene, 10, {"60", "muted"}), QStringLiteral("volume-bar.png"))
            .isEmpty());
    // The mute state shows another icon than the level.
    EXPECT_NE(icons[0], icons[1]);
    EXPECT_EQ(frames[0].size(), QSize(64 + 32, 363 + 32));
}

TEST_F(PopupPictures, InformationDialog) {
    auto *dialog = new InformationDialogView;
    scene.addItem(dialog);
    dialog->show(QStringLiteral("TV"), 0);
    const QImage image = vemo_test::renderItem(*dialog, kScene, 16);
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("information-dialog.png")).isEmpty());
    // The box is the text's size, not the theme's full-screen one, and painted.
    EXPECT_LT(image.width(), 300);
    EXPECT_NE(image.pixelColor(16 + 3, image.height() / 2), kScene);
    delete dialog;
}

TEST_F(PopupPictures, PlayerBarInTimeShift) {
    auto *bar = new PlayerControlBar;
    scene.addItem(bar);
    bar->createAndSetDefaultButtons();
    bar->show();
    // An hour's bucket: the buffer runs from 10:00 to 40:00, the player stands at 25:00.
    bar->slot_updatePlayerControl(1500, 3600, 600, 2400);
    // The texts' new widths are laid out in the next pass of the event loop.
    QCoreApplication::processEvents();
    const QImage image = vemo_test::renderItem(*bar, kScene);
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("player-bar-timeshift.png")).isEmpty());

    const QPointF area = bar->sliderArea()->pos();
    const int y = static_cast<int>(area.y() + bar->beginBar()->y() + 5);
    auto colourAt = [&](double trackX) {
        return image.pixelColor(static_cast<int>(area.x() + bar->trackLeft() + trackX), y);
    };
    const int track = bar->trackWidth();
    // Before the buffer the begin bar, then the played part of the buffer, then what is
    // buffered beyond the handle, then nothing.
    EXPECT_EQ(colourAt(track * 5 / 100), QColor(0x22, 0x30, 0x3B));
    EXPECT_EQ(colourAt(track * 34 / 100), QColor(0x5F, 0xC3, 0xE4));
    EXPECT_EQ(colourAt(track * 55 / 100), QColor(0x3C, 0x5A, 0x6E));
    EXPECT_NE(colourAt(track * 90 / 100), QColor(0x3C, 0x5A, 0x6E));
    delete bar;
}

TEST_F(PopupPictures, ViewBar) {
    auto *bar = new ViewBarView;
    scene.addItem(bar);
    QList<ButtonBase *> buttons;
    for (ButtonBase::ButtonType type :
         {ButtonBase::BUTTON_TV_TO_VIDEO, ButtonBase::BUTTON_PROGRAMGUIDE, ButtonBase::BUTTON_VOLUME,
          ButtonBase::BUTTON_RECORDINGS, ButtonBase::BUTTON_SCHEDULINGS, ButtonBase::BUTTON_WINDOWMODE,
          ButtonBase::BUTTON_SETTINGS, ButtonBase::BUTTON_EXIT})
        buttons << ViewBarButtonFactory::getButton(type, nullptr);
    bar->setButtons(buttons);
    bar->show();
    const QImage image = vemo_test::renderItem(*bar, kScene);
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("view-bar.png")).isEmpty());

    // The separator after the last button, a line of the theme's blue over the bar, and the
    // clock's text beside it.
    const QRectF clock = bar->clockCell()->geometry();
    const int top = static_cast<int>(clock.top() + 4);
    const QColor beside = image.pixelColor(static_cast<int>(clock.left() - bar->separatorWidth() - 4), top);
    int lineBlue = 0;
    for (int x = static_cast<int>(clock.left() - bar->separatorWidth()); x < clock.left(); ++x)
        lineBlue = std::max(lineBlue, image.pixelColor(x, top).blue());
    EXPECT_GT(lineBlue, beside.blue() + 20);
    bool clockInk = false;
    for (int x = static_cast<int>(clock.left()); x < clock.right(); ++x)
        clockInk |= image.pixelColor(x, static_cast<int>(clock.center().y())).lightness() > 150;
    EXPECT_TRUE(clockInk) << "the time in the clock cell";
    // The stretch between the mode button and the others shows only the bar.
    const int gapX = static_cast<int>(buttons[0]->geometry().right() + 20);
    EXPECT_EQ(image.pixelColor(gapX, 30), image.pixelColor(gapX + 40, 30));
    delete bar;
}

} // namespace
} // namespace popup_pictures_test
