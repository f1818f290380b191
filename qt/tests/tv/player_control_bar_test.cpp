#include "tv/PlayerControlBar.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/ViewBarButtonFactory.h"
#include "theme_fixture.h"
#include "vemo_test/qt_input.h"
#include "widgets/Action.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/TextArea.h"
#include "widgets/TextIconButton.h"

namespace player_control_bar_test {
namespace {

using Bar = PlayerControlBar;

// ---- the arithmetic

struct StatusCase {
    const char *name;
    uint position, length, bufferStart, bufferEnd;
    int track;
    int sliderValue, beginWidth, splitX, progressWidth, bufferWidth, progressFill, bufferFill;
};
void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

class StatusArithmetic : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusArithmetic, GivesSliderBarsAndFills) {
    const StatusCase &c = GetParam();
    const uint length = c.length;
    const int value = Bar::sliderValueFor(c.position, length);
    EXPECT_EQ(value, c.sliderValue);
    const int begin = Bar::beginWidthFor(c.bufferStart, length, c.track);
    EXPECT_EQ(begin, c.beginWidth);
    const int splitX = Bar::splitXFor(value, c.track);
    EXPECT_EQ(splitX, c.splitX);
    const Bar::Split split = Bar::splitFor(splitX, begin, c.track);
    EXPECT_EQ(split.progressWidth, c.progressWidth);
    EXPECT_EQ(split.bufferWidth, c.bufferWidth);
    const Bar::Fill fill =
        Bar::fillFor(Bar::bufferRatioFor(c.bufferStart, c.bufferEnd, length), split.progressShare, split.bufferShare);
    EXPECT_EQ(fill.progress, c.progressFill);
    EXPECT_EQ(fill.buffer, c.bufferFill);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PlayerControlBar, StatusArithmetic, ::testing::Values(
    // Half buffered: the progress bar is full, the rest flows a third into the buffer bar.
    StatusCase{"QuarterWayHalfBuffered", 30, 120, 0, 60, 400, 25000, 0, 100, 100, 300, 100000, 33333},
    StatusCase{"ShortBufferFillsPartOfTheProgress", 60, 120, 0, 30, 400, 50000, 0, 200, 200, 200, 50000, 0},
    StatusCase{"EmptyLength", 10, 0, 5, 7, 400, 0, 0, 0, 0, 400, 0, 0},
    StatusCase{"PositionPastTheLength", 200, 120, 0, 120, 400, 100000, 0, 400, 400, 0, 100000, 0},
    // The begin bar takes the part before the buffer; a position inside it hides the progress bar.
    StatusCase{"PositionBeforeTheBufferStart", 15, 120, 30, 60, 400, 12500, 100, 50, 0, 350, 100000, 28571},
    // A buffer that ends before it starts holds nothing.
    StatusCase{"BufferEndBelowItsStart", 60, 120, 50, 40, 400, 50000, 166, 200, 34, 200, 0, 0},
    StatusCase{"NoTrack", 60, 120, 30, 90, 0, 50000, 0, 0, 0, 0, 100000, 0}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });
// clang-format on

TEST(PlayerControlBarArithmetic, TimeTexts) {
    const std::pair<uint, const char *> cases[] = {{0, "0:00"},       {59, "0:59"},      {600, "10:00"},
                                                   {3600, "1:00:00"}, {3725, "1:02:05"}, {86399, "23:59:59"},
                                                   {86400, "0:00"},   {90061, "1:01:01"}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(Bar::secondsToTimeString(seconds).toStdString(), text) << seconds;
}

TEST(PlayerControlBarArithmetic, ValueUnderAPress) {
    EXPECT_EQ(Bar::valueAt(230, 500, 30), 45454);
    EXPECT_EQ(Bar::valueAt(30, 500, 30), 0);
    EXPECT_EQ(Bar::valueAt(5, 500, 30), 0) << "left of the track";
    EXPECT_EQ(Bar::valueAt(490, 500, 30), 100000) << "right of the track";
    EXPECT_EQ(Bar::valueAt(20, 40, 30), 0) << "a slider narrower than its margins";
}

TEST(PlayerControlBarArithmetic, PauseButtonRule) {
    struct Case {
        bool paused;
        int duration;
        uint bufferEnd;
        bool enabled;
    };
    for (const Case &c : {Case{true, 3, 3, false}, Case{true, 3, 4, true}, Case{true, 3, 0, false},
                          Case{true, 0, 0, true}, Case{false, 3, 0, true}, Case{true, -1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.paused << " " << c.duration << " " << c.bufferEnd);
        EXPECT_EQ(Bar::pauseButtonEnabled(c.paused, c.duration, c.bufferEnd), c.enabled);
    }
}

// ---- the bar

// The handle of a slider, where its style draws it.
QRect handleRect(QSlider *slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// A bar with the video view's buttons at the bottom of a 1280 x 800 screen, in an active scene
// (items take the focus only there), with the actions it emits.
class PlayerControlBarTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 800));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        bar = new PlayerControlBar;
        scene.addItem(bar);
        bar->createAndSetDefaultButtons();
        bar->show();
        QObject::connect(bar, &PlayerControlBar::signal_handleAction, [this](Action *action) {
            actions.append({action->getAction(), action->getParam()});
        });
    }
    void TearDown() override {
        delete bar;
        ScreenGeometryUtils::setScreenSize(screen);
        ThemeFolderTest::TearDown();
    }
    QList<int> codes() const {
        QList<int> list;
        for (const auto &a : actions)
            list << a.first;
        return list;
    }
    QString text(TextArea *area) const { return area->getText(); }
    int focusedType() const {
        const int i = bar->focusedIndex();
        return i < 0 ? -1 : bar->buttons().at(i)->getType();
    }

    QSize screen;
    QGraphicsScene scene{0, 0, 1280, 800};
    PlayerControlBar *bar = nullptr;
    QList<std::pair<int, QVariant>> actions;
};

TEST_F(PlayerControlBarTest, LaysOutButtonsAroundTheSlider) {
    EXPECT_EQ(bar->geometry(), QRectF(0, 720, 1280, 80));
    // 1280 px hold 11 cells of 110 with separators of 5: seven go to the slider area.
    EXPECT_EQ(bar->trackWidth(), 7 * 110 + 6 * 5 - 2 * 30);
    QGraphicsLinearLayout *row = bar->mainLayout();
    ASSERT_EQ(row->count(), 9);
    const QList<ButtonBase *> buttons = bar->buttons();
    EXPECT_EQ(row->itemAt(0), buttons[0]);
    EXPECT_EQ(row->itemAt(2), buttons[1]);
    EXPECT_EQ(row->itemAt(4), bar->sliderArea());
    EXPECT_EQ(row->itemAt(6), buttons[2]);
    EXPECT_EQ(row->itemAt(8), buttons[3]);
    QList<int> types;
    for (ButtonBase *b : buttons)
        types << b->getType();
    EXPECT_EQ(types, QList<int>({32, 34, 33, 13}));
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_LT(buttons[i]->x(), buttons[i + 1]->x());
    EXPECT_LT(buttons[1]->x(), bar->sliderArea()->x());
    EXPECT_LT(bar->sliderArea()->x(), buttons[2]->x());
    EXPECT_EQ(bar->slider()->objectName(), QStringLiteral("PlayerControlBar-PlayerSliderWidget"));
    EXPECT_EQ(bar->slider()->value(), 100) << "until the first status";
}

TEST_F(PlayerControlBarTest, TwoButtonsLeaveTheRightSideEmpty) {
    auto *a = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_PLAYER_PAUSE, nullptr);
    auto *b = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_BACK, nullptr);
    const QList<ButtonBase *> old = bar->buttons();
    bar->setButtons({a, b});
    QGraphicsLinearLayout *row = bar->mainLayout();
    ASSERT_EQ(row->count(), 5);
    EXPECT_EQ(row->itemAt(0), a);
    EXPECT_EQ(row->itemAt(2), b);
    EXPECT_EQ(row->itemAt(4), bar->sliderArea());
    EXPECT_EQ(bar->pauseButton(), a);
    for (ButtonBase *gone : old)
        EXPECT_FALSE(gone->isVisible()) << "a replaced button leaves the row";
    EXPECT_TRUE(a->isVisible());
}

TEST_F(PlayerControlBarTest, StatusMovesSliderBarsAndTexts) {
    bar->slot_updatePlayerControl(30, 120, 0, 60);
    const int track = bar->trackWidth();
    EXPECT_EQ(bar->slider()->value(), 25000);
    EXPECT_EQ(bar->seekValue(), 25000);
    EXPECT_EQ(text(bar->positionText()), QStringLiteral("0:30"));
    EXPECT_EQ(text(bar->durationText()), QStringLiteral("2:00"));
    EXPECT_FALSE(bar->beginBar()->isVisible());
    EXPECT_EQ(bar->progressBar()->size().width(), track / 4);
    EXPECT_EQ(bar->progressBar()->x(), bar->trackLeft());
    EXPECT_EQ(bar->bufferBar()->x(), bar->trackLeft() + track / 4);
    EXPECT_EQ(bar->bufferBar()->size().width(), track - track / 4);
    EXPECT_EQ(bar->progressBarLogic()->value(), 100000);
    const Bar::Split split = Bar::splitFor(track / 4, 0, track);
    EXPECT_EQ(bar->bufferBarLogic()->value(), Bar::fillFor(0.5, split.progressShare, split.bufferShare).buffer);
    const QGraphicsProxyWidget *slider = bar->slider()->graphicsProxyWidget();
    EXPECT_DOUBLE_EQ(bar->handle()->x(), slider->x() + (slider->size().width() - 30) / 4);

    // Time-shift: the buffer begins a quarter in.
    bar->slot_updatePlayerControl(60, 120, 30, 90);
    EXPECT_TRUE(bar->beginBar()->isVisible());
    EXPECT_EQ(bar->beginBar()->size().width(), track / 4);
    EXPECT_EQ(bar->progressBar()->x(), bar->trackLeft() + track / 4) << "the progress bar starts after the begin bar";
    EXPECT_EQ(bar->progressBar()->size().width(), track / 2 - track / 4);

    // An empty length empties everything.
    bar->slot_updatePlayerControl(50, 0, 0, 0);
    EXPECT_EQ(bar->slider()->value(), 0);
    EXPECT_FALSE(bar->beginBar()->isVisible());
    EXPECT_EQ(bar->progressBarLogic()->value(), 0);
    EXPECT_EQ(bar->bufferBarLogic()->value(), 0);
    EXPECT_EQ(text(bar->positionText()), QStringLiteral("0:00"));
    EXPECT_EQ(text(bar->durationText()), QStringLiteral("0:00"));

    // A position past the length stands at the end.
    bar->slot_updatePlayerControl(500, 120, 0, 200);
    EXPECT_EQ(bar->slider()->value(), 100000);
    EXPECT_FALSE(bar->bufferBar()->isVisible());
    EXPECT_EQ(text(bar->positionText()), QStringLiteral("2:00"));
    EXPECT_DOUBLE_EQ(bar->handle()->x(), slider->x() + slider->size().width() - 30);
}

TEST_F(PlayerControlBarTest, ClickOnTheTrackSeeksOnce) {
    PlayerControlBar::PlayerSlider slider;
    slider.setMargin(30);
    slider.resize(500, 30);
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    QSignalSpy released(&slider, &QSlider::sliderReleased);
    vemo_test::press(&slider, QPointF(230, 15));
    vemo_test::release(&slider, QPointF(230, 15));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 45454);
    EXPECT_EQ(released.size(), 1);
    EXPECT_EQ(slider.value(), 45454);

    // In the bar: the handle goes there and only the seek is asked for.
    bar->slot_updatePlayerControl(0, 100, 0, 100);
    QSlider *barSlider = bar->slider();
    const double x = barSlider->width() * 0.6;
    vemo_test::press(barSlider, QPointF(x, 15));
    vemo_test::release(barSlider, QPointF(x, 15));
    const int expected = Bar::valueAt(x, barSlider->width(), 30);
    ASSERT_EQ(codes(), QList<int>({Action::SEEK}));
    EXPECT_EQ(actions[0].second.toInt(), expected);
    const QGraphicsProxyWidget *proxy = barSlider->graphicsProxyWidget();
    EXPECT_NEAR(bar->handle()->x(), proxy->x() + (proxy->size().width() - 30) * expected / 100000.0, 0.01);
    // A right-button press seeks nothing.
    actions.clear();
    vemo_test::press(barSlider, QPointF(x / 2, 15), Qt::RightButton);
    vemo_test::release(barSlider, QPointF(x / 2, 15), Qt::RightButton);
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(PlayerControlBarTest, DragSeeksWhileMovingAndOnceOnRelease) {
    bar->slot_updatePlayerControl(10, 100, 0, 50);
    QSlider *slider = bar->slider();
    const QPoint grab = handleRect(slider).center();
    vemo_test::press(slider, grab);
    ASSERT_TRUE(slider->isSliderDown()) << "the press took the handle";
    const QPointF handleAtPress = bar->handle()->pos();
    std::vector<int> dragged;
    for (int dx : {40, 120, 200}) {
        vemo_test::moveTo(slider, grab + QPoint(dx, 0));
        dragged.push_back(slider->value());
    }
    // The player's status goes on but moves neither the slider nor the handle.
    const QPointF handleWhileHeld = bar->handle()->pos();
    EXPECT_GT(handleWhileHeld.x(), handleAtPress.x());
    bar->slot_updatePlayerControl(11, 100, 0, 50);
    EXPECT_EQ(slider->value(), dragged.back());
    EXPECT_EQ(bar->handle()->pos(), handleWhileHeld);
    EXPECT_EQ(text(bar->positionText()), QStringLiteral("0:11")) << "the texts follow the player";
    vemo_test::release(slider, grab + QPoint(200, 0));

    ASSERT_EQ(codes(), QList<int>({Action::SEEK_DRAG, Action::SEEK_DRAG, Action::SEEK_DRAG, Action::SEEK}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(actions[i].second.toInt(), dragged[i]);
    EXPECT_EQ(actions[3].second.toInt(), dragged.back());
    EXPECT_LT(dragged[0], dragged[1]);

    // Released, the status moves it again.
    bar->slot_updatePlayerControl(12, 100, 0, 50);
    EXPECT_EQ(slider->value(), 12000);
}

TEST_F(PlayerControlBarTest, PauseButtonToggles) {
    ButtonBase *pause = bar->pauseButton();
    ASSERT_NE(pause, nullptr);
    auto *tool = static_cast<TextIconButton *>(pause)->toolButton();
    pause->click();
    EXPECT_TRUE(bar->isPaused());
    EXPECT_EQ(tool->text(), QStringLiteral("Play"));
    pause->click();
    EXPECT_FALSE(bar->isPaused());
    EXPECT_EQ(tool->text(), QStringLiteral("Pause"));
    EXPECT_EQ(codes(), QList<int>({Action::PAUSE, Action::RESUME}));

    // The player's own word settles the state, without an action.
    bar->slot_pauseStateChanged(true);
    EXPECT_EQ(tool->text(), QStringLiteral("Play"));
    bar->slot_playbackStarted(true);
    EXPECT_FALSE(bar->isPaused());
    EXPECT_EQ(codes().size(), 2);
}

TEST_F(PlayerControlBarTest, PauseButtonSpeaksTheUsersLanguage) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("de_DE"));
    auto *tool = static_cast<TextIconButton *>(bar->pauseButton())->toolButton();
    bar->slot_pauseStateChanged(true);
    EXPECT_EQ(tool->text(), QStringLiteral("Wiedergabe"));
    bar->slot_pauseStateChanged(false);
    EXPECT_EQ(tool->text(), QStringLiteral("Anhalten"));
}

TEST_F(PlayerControlBarTest, WhilePausedPlayWaitsForTheBuffer) {
    ButtonBase *pause = bar->pauseButton();
    bar->setPauseDisableDuration(3);
    bar->slot_pauseStateChanged(true);
    struct Step {
        uint bufferEnd;
        bool enabled;
    };
    for (const Step &step : {Step{3, false}, Step{4, true}, Step{2, false}}) {
        bar->slot_updatePlayerControl(0, 120, 0, step.bufferEnd);
        EXPECT_EQ(pause->isEnabled(), step.enabled) << step.bufferEnd;
    }
    // Enter on the disabled button does nothing but is taken.
    bar->slot_setInitialFocusedButton();
    Action enter(nullptr, Action::ENTER);
    bar->handleAction(&enter);
    EXPECT_EQ(enter.getAction(), Action::NONE);
    EXPECT_TRUE(actions.isEmpty());

    bar->slot_pauseStateChanged(false);
    EXPECT_TRUE(pause->isEnabled()) << "playing enables it at once";
    bar->slot_pauseStateChanged(true);
    bar->setPauseDisableDuration(0);
    bar->slot_updatePlayerControl(0, 120, 0, 0);
    EXPECT_TRUE(pause->isEnabled()) << "without a duration the rule is off";
}

TEST_F(PlayerControlBarTest, FocusWalksTheButtonsAndWraps) {
    auto key = [this](Action::Actions code, QObject *sender = nullptr) {
        Action action(sender, code);
        bar->handleAction(&action);
        return action.getAction();
    };
    EXPECT_EQ(key(Action::LEFT), Action::NONE);
    EXPECT_EQ(focusedType(), 13) << "left from no focus gives the last";
    bar->show();
    EXPECT_EQ(bar->focusedIndex(), -1) << "showing clears the focus";
    QList<int> walk;
    for (int i = 0; i < 5; ++i) {
        key(Action::RIGHT);
        walk << focusedType();
    }
    EXPECT_EQ(walk, QList<int>({32, 34, 33, 13, 32}));
    EXPECT_TRUE(bar->buttons()[0]->hasFocus());
    EXPECT_FALSE(bar->buttons()[3]->hasFocus());

    // Enter presses the focused button.
    key(Action::RIGHT);
    EXPECT_EQ(key(Action::ENTER), Action::NONE);
    EXPECT_EQ(codes(), QList<int>({Action::REWIND}));

    // The bar's own actions are taken but not acted on; other codes are left alone.
    EXPECT_EQ(key(Action::RIGHT, bar), Action::NONE);
    EXPECT_EQ(focusedType(), 34);
    EXPECT_EQ(key(Action::UP), Action::UP);
    EXPECT_EQ(focusedType(), 34);
}

TEST_F(PlayerControlBarTest, WheelOverTheBarStepsThePlayer) {
    bar->slot_updatePlayerControl(30, 120, 0, 60);
    // Over the slider, which leaves the wheel to the bar, and over a button.
    const QPointF overSlider = bar->slider()->graphicsProxyWidget()->sceneBoundingRect().center();
    const QPointF overButton = bar->buttons()[1]->sceneBoundingRect().center();
    for (const QPointF &at : {overSlider, overButton}) {
        for (int delta : {120, -120, 0}) {
            QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
            wheel.setScenePos(at);
            wheel.setScreenPos(at.toPoint());
            wheel.setDelta(delta);
            wheel.setOrientation(Qt::Vertical);
            QCoreApplication::sendEvent(&scene, &wheel);
        }
    }
    EXPECT_EQ(codes(), QList<int>({39, 38, 38, 39, 38, 38}));
    EXPECT_EQ(bar->slider()->value(), 25000) << "the wheel does not move the slider";
}

TEST_F(PlayerControlBarTest, BarTooNarrowForTheSliderStaysWhole) {
    ScreenGeometryUtils::setScreenSize(QSize(400, 300));
    PlayerControlBar narrow;
    narrow.createAndSetDefaultButtons();
    EXPECT_EQ(narrow.trackWidth(), 0);
    narrow.slot_updatePlayerControl(30, 120, 30, 60);
    EXPECT_GE(narrow.progressBar()->size().width(), 0);
    EXPECT_GE(narrow.bufferBar()->size().width(), 0);
    EXPECT_GE(narrow.sliderArea()->size().width(), 0);
    // Hidden, the bar keeps the focused index for its keys.
    narrow.slot_setInitialFocusedButton();
    EXPECT_EQ(narrow.focusedIndex(), 0);
}

TEST_F(PlayerControlBarTest, NonsenseThemeValuesLeaveAWholeBar) {
    write("playercontrolbar.properties",
          "int:button-width:-110\nint:separator-min-width:-1\n"
          "int:controls-bufferbar-margin:-30\nint:controls-slider-handle-size:2000000000\n"
          "int:controls-progressbar-height:-10\nstring:separator-line-color:zz\n");
    ThemeHandler::cleanup();
    PlayerControlBar odd;
    odd.createAndSetDefaultButtons();
    odd.slot_updatePlayerControl(30, 120, 0, 60);
    EXPECT_GE(odd.trackWidth(), 0);
    EXPECT_GE(odd.trackLeft(), 0);
    EXPECT_GE(odd.bufferBar()->size().width(), 0);
    EXPECT_LE(odd.handle()->size().width(), 4096);
}

} // namespace
} // namespace player_control_bar_test
