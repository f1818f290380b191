#include <memory>

#include <QGraphicsLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsPixmapItem>
#include <QGuiApplication>
#include <QtMath>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "tv/VolumeBarView.h"
#include "tv/VolumeIconButton.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"

namespace volume_test {
namespace {

// Each icon a square of its own colour.
constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="20">
<rect id="icon_mute" x="0" y="0" width="10" height="10" fill="#ff0000"/>
<rect id="icon_vol_0" x="20" y="0" width="10" height="10" fill="#00ff00"/>
<rect id="icon_vol_1" x="40" y="0" width="10" height="10" fill="#0000ff"/>
<rect id="icon_vol_2" x="60" y="0" width="10" height="10" fill="#ffff00"/>
<rect id="icon_vol_3" x="80" y="0" width="10" height="10" fill="#00ffff"/>
</svg>)";

const QList<QString> kIds{"icon_mute", "icon_vol_0", "icon_vol_1", "icon_vol_2", "icon_vol_3"};

class VolumeIconButtonTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kSheet);
    }
    // The colour in the middle of the icon the button shows.
    static QColor shown(VolumeIconButton &button) {
        const QImage image = button.logic()->icon().pixmap(QSize(32, 32)).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    QList<QString> ids = kIds;
};

TEST_F(VolumeIconButtonTest, ShowsTheIconAtTheIndexAndRefusesOthers) {
    VolumeIconButton button(&ids, QStringLiteral("icons/icons.svg"), nullptr);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(button.logic()->objectName(), QStringLiteral("VolumeIconButton-Logic"));
    EXPECT_EQ(button.logic()->iconSize(), QSize(32, 32));
    EXPECT_EQ(shown(button), QColor(Qt::red));
    struct Step {
        int index;
        QColor colour;
    };
    for (const Step &step : {Step{4, QColor(Qt::cyan)}, Step{-1, QColor(Qt::cyan)}, Step{5, QColor(Qt::cyan)},
                             Step{1, QColor(Qt::green)}, Step{0, QColor(Qt::red)}}) {
        SCOPED_TRACE(step.index);
        button.setIconAt(step.index);
        EXPECT_EQ(shown(button), step.colour);
    }
}

TEST_F(VolumeIconButtonTest, ClickIsReportedOnce) {
    VolumeIconButton button(&ids, QStringLiteral("icons/icons.svg"), nullptr);
    QSignalSpy clicked(&button, &VolumeIconButton::clicked);
    button.logic()->click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_FALSE(clicked.at(0).at(0).toBool());
}

TEST_F(VolumeIconButtonTest, MinimumSizeIsTruncated) {
    VolumeIconButton button(&ids, QStringLiteral("icons/icons.svg"), nullptr);
    button.setMinimumSize(40.9, 40.2);
    EXPECT_EQ(button.logic()->minimumSize(), QSize(40, 40));
}

TEST_F(VolumeIconButtonTest, WithoutIconsOrParentNothingBreaks) {
    VolumeIconButton empty(nullptr, QStringLiteral("icons/icons.svg"), nullptr);
    empty.setIconAt(0);
    EXPECT_TRUE(empty.logic()->icon().isNull());
    EXPECT_EQ(empty.parentItem(), nullptr);

    QGraphicsWidget parent;
    QList<QString> none;
    VolumeIconButton child(&none, QStringLiteral("missing.svg"), &parent);
    EXPECT_EQ(child.parentItem(), &parent);
    child.setIconAt(0);
    EXPECT_TRUE(child.logic()->icon().isNull());
}

} // namespace
} // namespace volume_test

namespace volume_bar_test {
namespace {

class VolumeBarTest : public volume_test::VolumeIconButtonTest {
protected:
    void SetUp() override {
        VolumeIconButtonTest::SetUp();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 800));
        bar = std::make_unique<VolumeBarView>();
        bar->initLayout();
    }
    void TearDown() override {
        bar.reset();
        ScreenGeometryUtils::setScreenSize(QSize(0, 0));
        VolumeIconButtonTest::TearDown();
    }
    std::unique_ptr<VolumeBarView> bar;
};

TEST_F(VolumeBarTest, PlacedCentredOrOnTheTapInsideTheScreen) {
    EXPECT_EQ(bar->size(), QSizeF(64, 363));
    EXPECT_EQ(bar->pos(), QPointF(608, 218));
    struct Case {
        QPoint tap;
        QPoint expected;
    };
    for (const Case &c : {Case{{10, 10}, {0, 0}}, Case{{1275, 795}, {1216, 437}}, Case{{640, 400}, {608, 218}},
                          Case{{0, 0}, {608, 218}}}) {
        SCOPED_TRACE(testing::Message() << c.tap.x() << "," << c.tap.y());
        bar->setTapAndHoldPos(c.tap);
        EXPECT_EQ(bar->popUpPos(), c.expected);
        EXPECT_EQ(bar->pos(), QPointF(c.expected));
    }
    EXPECT_EQ(VolumeBarView::countAligmentPos(40, 30, 5), 0);
    EXPECT_EQ(VolumeBarView::countAligmentPos(10, 31, 2), 12);
}

TEST_F(VolumeBarTest, StepsStopAtTheEnds) {
    bar->initVolume(98);
    bar->volumeUp();
    EXPECT_EQ(bar->sliderValue(), 100);
    bar->initVolume(3);
    bar->volumeDown();
    EXPECT_EQ(bar->sliderValue(), 0);
}

TEST_F(VolumeBarTest, ReportsOncePerTickAndEndsAMute) {
    QStringList reports;
    QObject::connect(bar.get(), &VolumeBarView::signal_volumeChanged,
                     [&](int v) { reports << QString("volume %1").arg(v); });
    QObject::connect(bar.get(), &VolumeBarView::signal_mute, [&](bool m) { reports << QString("mute %1").arg(m); });
    bar->initVolume(40);
    bar->setMuteVolume(true);
    bar->updateVolume();
    EXPECT_TRUE(reports.isEmpty()); // a handed-over volume is not reported
    EXPECT_EQ(bar->percentageText(), QStringLiteral("40%"));
    bar->volumeUp();
    bar->volumeUp();
    bar->volumeUp();
    EXPECT_EQ(bar->percentageText(), QStringLiteral("40%")); // shows what was applied
    bar->updateVolume();
    bar->updateVolume();
    EXPECT_EQ(reports, QStringList({"volume 55", "mute 0"}));
    EXPECT_FALSE(bar->isMuted());
}

TEST_F(VolumeBarTest, TickRunsOnTheClock) {
    vemo_test::ManualUiClock clock;
    bar = std::make_unique<VolumeBarView>();
    bar->initLayout();
    QSignalSpy changed(bar.get(), &VolumeBarView::signal_volumeChanged);
    bar->initVolume(50);
    bar->volumeDown();
    clock.advance(499);
    EXPECT_EQ(changed.size(), 0);
    clock.advance(1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 45);
}

TEST_F(VolumeBarTest, IconFollowsTheAppliedVolumeAndMute) {
    struct Case {
        int volume;
        bool muted;
        int icon;
    };
    for (const Case &c :
         {Case{0, false, 1}, Case{25, false, 1}, Case{26, false, 2}, Case{50, false, 2}, Case{51, false, 3},
          Case{75, false, 3}, Case{76, false, 4}, Case{100, false, 4}, Case{0, true, 0}, Case{80, true, 0}}) {
        SCOPED_TRACE(c.volume);
        bar->initVolume(c.volume);
        bar->setMuteVolume(c.muted);
        EXPECT_EQ(bar->shownIconIndex(), c.icon);
    }
}

TEST_F(VolumeBarTest, MuteButtonToggles) {
    QSignalSpy mute(bar.get(), &VolumeBarView::signal_mute);
    bar->initVolume(60);
    bar->muteButton()->logic()->click();
    bar->muteButton()->logic()->click();
    ASSERT_EQ(mute.size(), 2);
    EXPECT_TRUE(mute.at(0).at(0).toBool());
    EXPECT_FALSE(mute.at(1).at(0).toBool());
    EXPECT_EQ(bar->shownIconIndex(), 3);
}

TEST_F(VolumeBarTest, NoVolumeYetShowsNoNumber) {
    EXPECT_EQ(bar->percentageText(), QStringLiteral("--"));
    QSignalSpy changed(bar.get(), &VolumeBarView::signal_volumeChanged);
    bar->updateVolume();
    EXPECT_EQ(changed.size(), 0);
    // The handle rests at the bottom of the slider, not below it.
    const QRectF slider = bar->slider()->graphicsProxyWidget()->geometry();
    EXPECT_LE(bar->handleArea()->geometry().bottom(), slider.bottom() + 0.5);
}

TEST_F(VolumeBarTest, HandleFollowsTheSlider) {
    bar->initVolume(0);
    const qreal bottom = bar->handleArea()->pos().y();
    bar->initVolume(100);
    const qreal top = bar->handleArea()->pos().y();
    EXPECT_LT(top, bottom);
    bar->setVolume(50, true);
    EXPECT_NEAR(bar->handleArea()->pos().y(), (top + bottom) / 2, 1);
    EXPECT_EQ(bar->sliderValue(), 50);
}

// Layout passes after the handle was placed (as the shown bar's posted one) leave it on the
// slider at the volume, centred on the track and clear of the percentage above.
TEST_F(VolumeBarTest, TheHandleStaysOnTheSliderThroughLaterLayoutPasses) {
    QGraphicsScene scene;
    scene.addItem(bar.get());
    bar->initVolume(60);
    bar->show();
    bar->layout()->invalidate();
    QCoreApplication::sendPostedEvents();
    const QRectF slider = bar->slider()->graphicsProxyWidget()->geometry();
    const QRectF handle = bar->handleArea()->geometry();
    EXPECT_EQ(handle.size(), QSizeF(30, 30));
    EXPECT_NEAR(handle.center().x(), slider.center().x(), 0.5);
    const qreal base = slider.bottom() - handle.height();
    EXPECT_NEAR(handle.top(), base - 0.6 * (base - slider.top()), 0.5);
    EXPECT_GE(handle.top(), slider.top());
    scene.removeItem(bar.get());
}

// The handle is its element scaled to the handle's width, as the picture decoder drew it at the
// screen's device pixels: those pixels are what every repaint shows. One as thin as a line and
// many screens tall is left out, with one line.
TEST_F(VolumeBarTest, TheHandleShowsThePixelsTheDecoderDrew) {
    const struct {
        const char *name;
        const char *handle;
        bool drawn;
    } cases[] = {
        {"square", R"(<rect id="slider_handle" width="10" height="10" fill="#ff0000"/>)", true},
        {"thin and tall", R"(<rect id="slider_handle" width="0.001" height="100" fill="#ff0000"/>)", false},
    };
    const qreal ratio = qGuiApp->devicePixelRatio();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write("icons/icons.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") +
                                     c.handle + "</svg>");
        SvgTool::getInstance()->cleanup();
        LogCapture log;
        VolumeBarView view;
        view.initLayout();
        ASSERT_TRUE(vemo_test::picturesShown());
        QGraphicsPixmapItem *handle = nullptr;
        for (QGraphicsItem *item : view.handleArea()->childItems())
            if (auto *pixels = dynamic_cast<QGraphicsPixmapItem *>(item))
                handle = pixels;
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(log.lines().size(), c.drawn ? 0 : 1) << log.lines().join('\n').toStdString();
        EXPECT_EQ(handle->pixmap().isNull(), !c.drawn);
        if (!c.drawn)
            continue;
        EXPECT_EQ(handle->pixmap().size(), QSize(qCeil(30 * ratio), qCeil(30 * ratio)));
        EXPECT_EQ(handle->pixmap().devicePixelRatio(), ratio);
        EXPECT_EQ(handle->boundingRect().size(), QSizeF(30, 30));
        EXPECT_EQ(vemo_test::pixelAt(handle->pixmap(), 15, 15), qRgb(255, 0, 0));
    }
}

TEST_F(VolumeBarTest, WheelAsksForAVolumeStep) {
    QList<int> codes;
    QObject::connect(bar.get(), &VolumeBarView::signal_handleAction, [&](Action *action) {
        codes << action->getAction();
        delete action;
    });
    bar->initVolume(50);
    QGraphicsScene scene;
    scene.addItem(bar.get());
    for (int delta : {120, -120, 0}) {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setDelta(delta);
        EXPECT_TRUE(scene.sendEvent(bar.get(), &wheel));
    }
    scene.removeItem(bar.get());
    EXPECT_EQ(codes, QList<int>({Action::INCREASE_VOLUME, Action::DECREASE_VOLUME, Action::DECREASE_VOLUME}));
    EXPECT_EQ(bar->sliderValue(), 50);
}

TEST_F(VolumeBarTest, AnimatedShowLandsInTheNextPass) {
    vemo_test::ManualAnimationClock clock;
    VolumeBarView fresh;
    fresh.enableAnimations(true);
    // The machine takes the timer's signal in a later pass than the timer's own.
    auto passes = [&] {
        for (int i = 0; i < 4; ++i)
            clock.step(40);
    };
    fresh.show();
    EXPECT_FALSE(fresh.isVisible());
    passes();
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.opacity(), 1.0);
    fresh.hide();
    passes();
    EXPECT_FALSE(fresh.isVisible());
}

} // namespace
} // namespace volume_bar_test
