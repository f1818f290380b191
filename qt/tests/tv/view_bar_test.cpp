#include "tv/ViewBarView.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "cards/ViewBarButtonFactory.h"
#include "theme_fixture.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/Separator.h"
#include "widgets/TextArea.h"
#include "widgets/TextIconButton.h"

namespace view_bar_test {
namespace {

using Type = ButtonBase::ButtonType;

// A view bar on a 1280-pixel-wide screen, in an active scene (items take the focus only there).
class ViewBarTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 800));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
    }
    void TearDown() override {
        delete bar;
        ScreenGeometryUtils::setScreenSize(screen);
        ThemeFolderTest::TearDown();
    }
    // A bar shown at once, with buttons of these kinds.
    void make(std::initializer_list<Type> kinds, bool shown = true) {
        bar = new ViewBarView;
        scene.addItem(bar);
        bar->setButtons(buttonsOf(kinds));
        if (shown)
            bar->show();
    }
    static QList<ButtonBase *> buttonsOf(std::initializer_list<Type> kinds) {
        QList<ButtonBase *> list;
        for (Type kind : kinds)
            list << ViewBarButtonFactory::getButton(kind, nullptr);
        return list;
    }
    Action::Actions offer(Action::Actions code, QObject *sender = nullptr) {
        Action action(sender, code);
        bar->handleAction(&action);
        return action.getAction();
    }
    // The layout's row by kind: "spacer", "|" for a separator, "clock", else the button's kind.
    QStringList row() const {
        QStringList items;
        QGraphicsLinearLayout *layout = bar->mainLayout();
        for (int i = 0; i < layout->count(); ++i) {
            QGraphicsLayoutItem *item = layout->itemAt(i);
            if (item == bar->spacer())
                items << QStringLiteral("spacer");
            else if (item == bar->clockCell())
                items << QStringLiteral("clock");
            else if (dynamic_cast<Separator *>(item))
                items << QStringLiteral("|");
            else if (auto *button = dynamic_cast<ButtonBase *>(item))
                items << QString::number(button->getType());
        }
        return items;
    }

    QSize screen;
    QGraphicsScene scene{0, 0, 1280, 800};
    ViewBarView *bar = nullptr;
};

TEST_F(ViewBarTest, RowOn1280Pixels) {
    make({Type::BUTTON_TV_TO_VIDEO, Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_RECORDINGS, Type::BUTTON_EXIT});
    EXPECT_EQ(bar->objectName(), QStringLiteral("viewbarview"));
    EXPECT_EQ(bar->geometry(), QRectF(0, 0, 1280, 80)) << "a top bar";
    EXPECT_EQ(bar->separatorWidth(), 5);
    EXPECT_EQ(bar->marginLeft(), 10);
    EXPECT_EQ(bar->marginRight(), 11);
    EXPECT_EQ(row(), QStringList({"8", "spacer", "2", "|", "22", "|", "7", "|", "clock"}));

    const QList<ButtonBase *> buttons = bar->buttons();
    // Inside the bar's own margins of 5, 11, 5, 11 and the row's of 10 and 11.
    EXPECT_EQ(buttons[0]->geometry().topLeft(), QPointF(5 + 10, 11));
    EXPECT_EQ(bar->clockCell()->geometry(), QRectF(1280 - 5 - 11 - 110, 11, 110, 58));
    auto *last = static_cast<QGraphicsWidget *>(bar->mainLayout()->itemAt(7));
    EXPECT_EQ(last->geometry(), QRectF(bar->clockCell()->x() - 5, 11, 5, 58)) << "the last button's separator";
    EXPECT_EQ(buttons[3]->geometry().right(), last->x());
    EXPECT_GT(buttons[1]->x(), buttons[0]->geometry().right() + 500) << "the stretch keeps the others right";
}

TEST_F(ViewBarTest, WithoutAModeButtonTheRowStartsWithTheStretch) {
    make({Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_TV_TO_VIDEO});
    EXPECT_EQ(row(), QStringList({"spacer", "2", "|", "8", "|", "clock"}));
}

TEST_F(ViewBarTest, FocusWrapsAround) {
    make({Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_RECORDINGS, Type::BUTTON_SETTINGS});
    struct Case {
        int from;
        Action::Actions key;
        int to;
    };
    const Case cases[] = {{-1, Action::RIGHT, 0},     {-1, Action::LEFT, 0},         {2, Action::RIGHT, 0},
                          {0, Action::LEFT, 2},       {1, Action::RIGHT, 2},         {2, Action::LEFT, 1},
                          {0, Action::FOCUS_NEXT, 1}, {0, Action::FOCUS_PREVIOUS, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
        bar->clearButtonFocuses();
        if (c.from >= 0)
            bar->buttons()[c.from]->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(bar->getFocusedButton(), c.from);
        EXPECT_EQ(offer(c.key), Action::NONE);
        EXPECT_EQ(bar->getFocusedButton(), c.to);
    }
    EXPECT_EQ(offer(Action::UP), Action::UP) << "other keys are left alone";
}

TEST_F(ViewBarTest, HiddenBarLeavesTheFocusActionsAlone) {
    make({Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_SETTINGS}, false);
    EXPECT_EQ(offer(Action::FOCUS_NEXT), Action::FOCUS_NEXT);
    EXPECT_EQ(offer(Action::FOCUS_PREVIOUS), Action::FOCUS_PREVIOUS);
    EXPECT_EQ(offer(Action::LEFT), Action::NONE) << "left is taken also while hidden";
    bar->setInitialFocusedButton(Type::BUTTON_SETTINGS);
    EXPECT_EQ(bar->getFocusedButton(), -1) << "a hidden button takes no focus";
}

TEST_F(ViewBarTest, EnterPressesTheFocusedButtonUnlessTheBarSentIt) {
    make({Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_SETTINGS});
    ButtonBase *settings = bar->buttons()[1];
    QSignalSpy clicked(settings, &ButtonBase::clicked);
    EXPECT_EQ(offer(Action::ENTER), Action::NONE) << "no focus: nothing pressed, still taken";
    settings->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(offer(Action::ENTER, bar), Action::NONE);
    EXPECT_EQ(clicked.size(), 0);
    EXPECT_EQ(offer(Action::RIGHT, bar), Action::NONE);
    EXPECT_EQ(bar->getFocusedButton(), 1) << "its own right moves nothing";
    EXPECT_EQ(offer(Action::ENTER), Action::NONE);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(bar->getFocusedButton(), 1) << "the pressed button keeps the focus";
    bar->hide();
}

TEST_F(ViewBarTest, InitialFocusLandsWhenTheShowEnds) {
    vemo_test::ManualAnimationClock clock;
    make({Type::BUTTON_TV_TO_VIDEO, Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_SETTINGS}, false);
    bar->enableAnimations(true);
    bar->show();
    bar->setInitialFocusedButton(Type::BUTTON_PROGRAMGUIDE);
    bar->setInitialFocusedButton(Type::BUTTON_PROGRAMGUIDE);
    EXPECT_EQ(bar->pendingFocusButton(), Type::BUTTON_PROGRAMGUIDE);
    clock.step(0);
    clock.step(399);
    EXPECT_EQ(bar->getFocusedButton(), -1) << "not while it slides in";
    clock.step(1);
    EXPECT_EQ(bar->getFocusedButton(), 1);
    EXPECT_EQ(bar->pendingFocusButton(), Type::NoType);

    // Once shown, at once; a kind not in the row takes the focus away.
    bar->setInitialFocusedButton(Type::BUTTON_SETTINGS);
    EXPECT_EQ(bar->getFocusedButton(), 2);
    bar->setInitialFocusedButton(Type::BUTTON_EXIT);
    EXPECT_EQ(bar->getFocusedButton(), -1);
}

TEST_F(ViewBarTest, InitialFocusWithoutAnimationsIsImmediate) {
    make({Type::BUTTON_VIDEO_TO_TV, Type::BUTTON_SETTINGS});
    bar->setInitialFocusedButton(Type::BUTTON_SETTINGS);
    EXPECT_EQ(bar->getFocusedButton(), 1);
}

TEST_F(ViewBarTest, ClockShowsTheThemesFormatWhileShown) {
    write("view_bar.properties", "string:title-time-text-format:hh:mm:ss\n");
    vemo_test::ManualUiClock clock;
    make({Type::BUTTON_SETTINGS}, false);
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    const QString first = bar->clockText()->getText();
    EXPECT_TRUE(time.match(first).hasMatch()) << first.toStdString();
    clock.advance(1000);
    EXPECT_EQ(bar->clockText()->getText(), first) << "hidden, it stands";
    bar->show();
    clock.advance(ViewBarView::kClockTickMs);
    const QString shown = bar->clockText()->getText();
    EXPECT_NE(shown, first);
    EXPECT_EQ(shown.right(2).toInt(), (first.right(2).toInt() + 1) % 60);
    const double clockX = bar->clockText()->x();
    clock.advance(1000);
    EXPECT_EQ(bar->clockText()->getText().right(2).toInt(), (first.right(2).toInt() + 2) % 60);
    EXPECT_EQ(bar->clockText()->x(), clockX) << "centred once, on the first text";
}

TEST_F(ViewBarTest, ResetTakesTheSeparatorsAlongInTheNextPass) {
    make({Type::BUTTON_TV_TO_VIDEO, Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_SETTINGS});
    QList<QPointer<QGraphicsWidget>> separators;
    for (int i = 0; i < bar->mainLayout()->count(); ++i)
        if (auto *s = dynamic_cast<Separator *>(bar->mainLayout()->itemAt(i)))
            separators << s;
    ASSERT_EQ(separators.size(), 2);
    QPointer<ButtonBase> mode = bar->buttons()[0];
    bar->reset();
    EXPECT_TRUE(mode.isNull());
    EXPECT_TRUE(bar->buttons().isEmpty());
    EXPECT_EQ(row(), QStringList({"spacer", "|", "|", "clock"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &s : separators)
        EXPECT_TRUE(s.isNull());
    EXPECT_EQ(row(), QStringList({"spacer", "clock"}));

    // A new row after the reset.
    bar->setButtons(buttonsOf({Type::BUTTON_EXIT}));
    EXPECT_EQ(row(), QStringList({"spacer", "7", "|", "clock"}));
}

TEST_F(ViewBarTest, ButtonDeletedByItsOwnerLeavesTheRow) {
    make({Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_SETTINGS});
    delete bar->buttons()[0];
    EXPECT_EQ(bar->buttons().size(), 1);
    EXPECT_EQ(offer(Action::RIGHT), Action::NONE);
    EXPECT_EQ(bar->getFocusedButton(), 0);
    bar->reset();
    EXPECT_EQ(offer(Action::RIGHT), Action::NONE) << "an empty row takes the key and does nothing";
    bar->handleAction(nullptr);
}

TEST_F(ViewBarTest, WheelStepsTheFocus) {
    make({Type::BUTTON_PROGRAMGUIDE, Type::BUTTON_RECORDINGS, Type::BUTTON_SETTINGS});
    // Over the stretch: the scene hands the wheel to the bar.
    const QPointF at = bar->spacer()->sceneBoundingRect().center();
    QList<int> focus;
    for (int delta : {120, 120, -120, 0}) {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setScenePos(at);
        wheel.setScreenPos(at.toPoint());
        wheel.setDelta(delta);
        wheel.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(&scene, &wheel);
        focus << bar->getFocusedButton();
    }
    EXPECT_EQ(focus, QList<int>({0, 1, 0, 2}));
}

TEST_F(ViewBarTest, NonsenseThemeValuesLeaveAWholeBar) {
    write("view_bar.properties", "int:top-button-width:-1\nint:top-button-separator-min-width:1\n"
                                 "int:top-hspacer-min-width:-5\nstring:top-button-separator-line-color:zz\n"
                                 "string:title-text-font:nonsense\nstring:title-time-text-format:\n");
    make({Type::BUTTON_TV_TO_VIDEO, Type::BUTTON_SETTINGS});
    EXPECT_EQ(row(), QStringList({"8", "spacer", "6", "|", "clock"}));
    EXPECT_EQ(offer(Action::RIGHT), Action::NONE);
    EXPECT_EQ(bar->getFocusedButton(), 0);
}

} // namespace
} // namespace view_bar_test
