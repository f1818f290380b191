#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "card_fixture.h"
#include "cards/CtxBaseCardControl.h"
#include "cards/CtxInvisibleCard.h"
#include "vemo_test/clock.h"
#include "widgets/Action.h"

namespace {

// A controller with one plain card, as the concrete controllers set theirs up.
class PlainControl : public CtxBaseCardControl {
public:
    void initialize() override {
        card = new PlainCard(getCard());
        empty = new CtxInvisibleCard(getCard());
        setCards(card, empty);
    }
    PlainCard *card = nullptr;
    CtxInvisibleCard *empty = nullptr;
};

class ControlTest : public CardTest {
protected:
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        CardTest::TearDown();
    }
    const QSize screen = ScreenGeometryUtils::getScreenSize();
};

struct TimeoutCase {
    const char *name;
    const char *theme;
    int argument;
    int expected; // ms, or -1 for no time-out
};
void PrintTo(const TimeoutCase &c, std::ostream *os) { *os << c.name; }

class ControlTimeouts : public ControlTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ControlTimeouts, TheTimerRunsWithTheChosenTimeout) {
    write("ctxbasecard.properties", GetParam().theme);
    PlainControl control;
    control.initialize();
    control.showCard(GetParam().argument);
    UiTimer *timer = control.getAutoHideTimer();
    if (GetParam().expected < 0) {
        EXPECT_FALSE(timer->isActive());
    } else {
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->interval(), GetParam().expected);
    }
    EXPECT_TRUE(control.getVisibilityState());
    EXPECT_TRUE(control.getCardWidget()->isVisible());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cards, ControlTimeouts, ::testing::Values(
    TimeoutCase{"DefaultFor0", "", 0, 7000},
    TimeoutCase{"LongForMinus1", "", -1, 120000},
    TimeoutCase{"LongForOtherNegatives", "", -7, 120000},
    TimeoutCase{"NeverForMinus2", "", -2, -1},
    TimeoutCase{"GivenMilliseconds", "", 3000, 3000},
    TimeoutCase{"InfiniteThemed30", "int:infinite_hide_timeout:30\n", -2, 30000},
    TimeoutCase{"InfiniteThemed0FallsBackToTheDefault", "int:infinite_hide_timeout:0\n", -2, 7000},
    TimeoutCase{"InfiniteThemedMinus1IsNever", "int:infinite_hide_timeout:-1\n", -2, -1},
    TimeoutCase{"InfiniteThemedMinus5IsNever", "int:infinite_hide_timeout:-5\n", -2, -1},
    TimeoutCase{"DefaultThemed0IsNever", "int:fadeout-time:0\n", 0, -1},
    TimeoutCase{"ThemedLong", "int:long-timeout:9\n", -1, 9000}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ControlTest, ASecondShowRestartsTheTimeoutWithItsArgument) {
    PlainControl control;
    control.initialize();
    control.showCard(0);
    control.showCard(3000);
    EXPECT_EQ(control.getAutoHideTimer()->interval(), 3000);
    EXPECT_EQ(control.getHideTime(), 3000);
}

TEST_F(ControlTest, ACardHidesWhenItsTimeoutRunsOut) {
    vemo_test::ManualClock clock;
    PlainControl control;
    control.initialize();
    QSignalSpy timedOut(&control, &CtxBaseCardControl::signal_visibilityStateChanged);
    QSignalSpy changed(&control, &CtxBaseCardControl::signal_visibilityChanged);
    control.showCard(30);
    UiClock::advance(29);
    EXPECT_EQ(timedOut.size(), 0);
    UiClock::advance(1);
    ASSERT_TRUE(waitFor(timedOut, 1));
    EXPECT_FALSE(control.getVisibilityState());
    EXPECT_FALSE(control.getCardWidget()->isVisible());
    EXPECT_FALSE(control.getAutoHideTimer()->isActive());
    EXPECT_EQ(changed.size(), 2) << "the hide at once, and hideCard's own";
}

TEST_F(ControlTest, DefaultPlaceIsLowerRightOrRightEdgeCentred) {
    write("ctxbasecard.properties", "int:width:400\nint:height:200\n");
    struct Case {
        QSize screen;
        QPoint place;
    };
    for (const Case &c :
         {Case{{1920, 1080}, {1443, 718}}, Case{{800, 600}, {384, 200}}, Case{{1280, 601}, {829, 311}}}) {
        SCOPED_TRACE(c.screen.width());
        ScreenGeometryUtils::setScreenSize(c.screen);
        PlainControl control;
        EXPECT_EQ(control.getCardSize(), QSize(400, 200));
        EXPECT_EQ(control.getCardPosition(), c.place);
        EXPECT_EQ(control.getCardWidget()->pos(), QPointF(c.place));
        EXPECT_EQ(control.getCardWidget()->size(), QSizeF(400, 200));
        EXPECT_FALSE(control.getCardWidget()->isVisible());
        control.setCardPosition(10.7, 20.2);
        EXPECT_EQ(control.getCardPosition(), QPoint(10, 20));
        control.getCardWidget()->setPos(0, 0);
        control.resetPosition();
        EXPECT_EQ(control.getCardWidget()->pos(), QPointF(10, 20));
    }
    ScreenGeometryUtils::setScreenSize({800, 601});
    write("ctxbasecard.properties", "int:height:200\n");
    ThemeHandler::cleanup();
    PlainControl unsized;
    EXPECT_EQ(unsized.getCardSize(), QSize(-1, 200));
    EXPECT_EQ(unsized.getCardPosition(), QPoint(800 - 32 + 1, 601 - 90 - 200));
}

TEST_F(ControlTest, CloseCodesHideAVisibleCardAndAreConsumed) {
    PlainControl control;
    control.initialize();
    for (Action::Actions code : {Action::ACTION1, Action::ACTION2, Action::ACTION3, Action::ACTION4, Action::ENTER,
                                 Action::INFO, Action::BACK, Action::RIGHT}) {
        SCOPED_TRACE(code);
        const bool closes = code != Action::BACK && code != Action::RIGHT;
        Action hiddenCase(nullptr, code);
        control.handleAction(&hiddenCase);
        EXPECT_EQ(hiddenCase.getAction(), code) << "a hidden card passes it on";

        control.showCard(0);
        Action action(nullptr, code);
        control.handleAction(&action);
        EXPECT_EQ(action.getAction(), closes ? Action::NONE : code);
        EXPECT_EQ(control.getCardWidget()->isVisible(), !closes);
        EXPECT_EQ(control.getVisibilityState(), !closes);
        control.hideCard();
    }
    control.handleAction(nullptr);
}

TEST_F(ControlTest, NothingActsAfterStop) {
    PlainControl control;
    control.initialize();
    QSignalSpy changed(&control, &CtxBaseCardControl::signal_visibilityChanged);
    control.showCard(0);
    control.stop();
    EXPECT_FALSE(control.getAutoHideTimer()->isActive());
    const qsizetype reports = changed.size();
    control.hideCard();
    control.slot_timeout();
    Action enter(nullptr, Action::ENTER);
    control.handleAction(&enter);
    EXPECT_EQ(enter.getAction(), Action::ENTER);
    EXPECT_TRUE(control.getVisibilityState());
    control.setVisibilityState(false);
    control.showCard(0);
    EXPECT_FALSE(control.getVisibilityState());
    EXPECT_FALSE(control.getAutoHideTimer()->isActive());
    EXPECT_EQ(changed.size(), reports);
}

TEST_F(ControlTest, ThemedBackgroundColourAndAnimationChoice) {
    write("ctxbasecard.properties", "string:background-color:123456\n");
    PlainControl control;
    EXPECT_EQ(control.getBackgroundColor(), QColor(0x12, 0x34, 0x56));
    control.setAnimation(CtxContextCard::ANIMATION_SCROLL, ANIMATION_DIRECTION_DOWN);
    EXPECT_EQ(control.getCardWidget()->getCurrentAnimation(), CtxContextCard::ANIMATION_SCROLL);
    control.enableAnimations(true);
    EXPECT_TRUE(control.getCardWidget()->animationsEnabled());
}

} // namespace
