// The live-TV and clip playback scenes on the default theme, with its style sheet, painted into
// PNGs under the tree's screens folder: each overlay group over the background, and the cards
// the views show. Each picture is checked to differ from the bare scene where its overlay lies.
#include <functional>
#include <memory>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "model/ZRServices.h"
#include "strip/MediaObjectBar.h"
#include "tv/InformationDialogView.h"
#include "tv/PlaybackViewControl.h"
#include "tv/PlayerControlBar.h"
#include "tv/TvViewControl.h"
#include "tv/VolumeBarView.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/ButtonBase.h"

namespace tv_pictures_test {
namespace {

using Kind = CtxHubCardKind;
const QColor kVideo(0x20, 0x40, 0x60);

class TvPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    void TearDown() override {
        tv.reset();
        playback.reset();
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenGeometryUtils::setScreenSize(QSize(0, 0));
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // Bars and pop-ups animate on the moved clocks; the cards' transitions run on their own.
    void settle(CtxMainCardControl *hub) {
        for (int i = 0; i < 40; ++i) {
            animations.step(50);
            clock.advance(50);
            QCoreApplication::sendPostedEvents();
        }
        for (Kind kind : {Kind::Notification, Kind::InfoAndMenu})
            ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->getCardView(int(kind))->isRunning(); }, 60000));
    }
    QImage render(QGraphicsScene *scene, CtxMainCardControl *hub) {
        settle(hub);
        return vemo_test::renderScene(*scene, kVideo, QRectF(0, 0, 1920, 1080));
    }
    // Whether the two pictures differ anywhere inside `area`.
    static bool differIn(const QImage &a, const QImage &b, QRect area) {
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return true;
        return false;
    }

    DictionaryHandler dictionary;
    vemo_test::ManualUiClock clock;
    vemo_test::ManualAnimationClock animations;
    std::unique_ptr<vemo_test::CardContent> content;
    std::unique_ptr<TvViewControl> tv;
    std::unique_ptr<PlaybackViewControl> playback;
    QGraphicsView view;
};

TEST_F(TvPictures, TvScenes) {
    content = std::make_unique<vemo_test::CardContent>();
    content->channels()->setCurrentObject(content->channel(0));
    tv = std::make_unique<TvViewControl>();
    tv->initView();
    tv->resize(QSize(1920, 1080));
    QList<MediaListGroup *> groups{content->channels()};
    tv->initContent(&groups);
    tv->start(&view, true);
    tv->informationDialog()->hide();

    const QRect bottom(0, 880, 1920, 199);
    const QRect top(0, 0, 1920, 160);
    const QRect card(1390, 545, 440, 360);
    struct Shot {
        const char *name;
        std::function<void()> show;
        QRect area;
        // What the picture must show besides a change in the area.
        std::function<void(const QImage &)> check = [](const QImage &) {};
    };
    // The player control bar in place of the strip, each of its buttons with its light icon and
    // label.
    // One handle, on the slider's track; the percentage above it uncovered.
    const auto handleOnTheSlider = [&](const QImage &) {
        const QRectF slider = tv->volumeBar()->slider()->graphicsProxyWidget()->sceneBoundingRect();
        const QRectF handle = tv->volumeBar()->handleArea()->sceneBoundingRect();
        EXPECT_TRUE(slider.contains(handle)) << handle.y() << " on " << slider.y();
    };
    const auto playerBarShown = [&](const QImage &image) {
        EXPECT_TRUE(tv->playerBar()->isVisible());
        EXPECT_FALSE(tv->strip()->isShown());
        ASSERT_EQ(tv->playerBar()->buttons().size(), 4);
        for (ButtonBase *button : tv->playerBar()->buttons())
            EXPECT_GT(vemo_test::lightPixels(image, button->sceneBoundingRect().toRect(), 200), 20)
                << button->getType();
    };
    const Shot shots[] = {
        {"tv-strip.png", [&] { tv->toggleChannelBar(); }, bottom},
        {"tv-player-bar.png", [&] { tv->toggleChannelBar(), tv->toggleChannelBar(); }, bottom, playerBarShown},
        {"tv-view-bar.png", [&] { tv->toggleViewBar(); }, top},
        {"tv-volume-bar.png", [&] { tv->showVolumeBar(QPointF(1500, 500)); }, QRect(1300, 200, 500, 700),
         handleOnTheSlider},
        {"tv-channel-card.png", [&] { tv->handlePlaybackStart(content->channel(0), 50); }, card},
        {"tv-parental-card.png", [&] { tv->showParentalControlCard(); }, card},
        {"tv-unplugged-card.png", [&] { tv->slot_pluginStatusChange(2); }, card},
    };
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name);
        tv->hideViews();
        settle(tv->cardHub());
        shot.show();
        const QImage image = render(tv->scene(), tv->cardHub());
        EXPECT_FALSE(vemo_test::savePng(image, QString::fromLatin1(shot.name)).isEmpty());
        shot.check(image);
        // The same scene without its overlays differs where the overlay lies.
        tv->hideViews();
        EXPECT_TRUE(differIn(image, render(tv->scene(), tv->cardHub()), shot.area));
    }
}

TEST_F(TvPictures, NoClipCard) {
    playback = std::make_unique<PlaybackViewControl>();
    playback->initView();
    playback->resize(QSize(1920, 1080));
    playback->start(&view, false);
    playback->informationDialog()->hide();
    const QImage image = render(playback->scene(), playback->cardHub());
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("video-no-clip-card.png")).isEmpty());
    playback->hideViews();
    EXPECT_TRUE(differIn(image, render(playback->scene(), playback->cardHub()), QRect(1390, 545, 440, 360)));
}

} // namespace
} // namespace tv_pictures_test
