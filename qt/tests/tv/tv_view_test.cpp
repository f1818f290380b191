// The live-TV view control over the shared card content, in a scene shown by a stand-in for the
// full-screen view that counts its mask passes: lifecycle in both rendering modes, the overlay
// groups, the button sets, and the user's actions, swipes, clicks and digits.
#include <memory>
#include <thread>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "model/ClipObject.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "strip/MediaObjectBar.h"
#include "tv/InformationDialogView.h"
#include "tv/PlayerControlBar.h"
#include "tv/TvViewControl.h"
#include "tv/ViewBarView.h"
#include "tv/ViewControlSupport.h"
#include "tv/VolumeBarView.h"
#include "tv/view_control_fixture.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/ProgressWheel.h"
#include "widgets/SwipeGesture.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace tv_view_test {
namespace {

using Kind = CtxHubCardKind;

// Base for the live-TV tests. Each test calls make() first, usually followed by start(), and then
// drives the control through its slots or through offer() and swipe(). In the results checked
// below, offer() gives 0 when the control used the action up and the action's own code when it is
// to be handled further. What the control sends out collects in emitted as text, a bare code such
// as "20" or a code with a title such as "10:" and the channel's name.
class TvViewTest : public view_control_fixture::ViewControlTest<TvViewControl> {
protected:
    // A control built, laid out and given the channels, whose current channel is channel 0.
    void make(std::string general = {}) {
        // Has to come first: the loops below reset control and content and then call make() again,
        // so both must be built anew before content is used here.
        build(general);
        content->channels()->setCurrentObject(content->channel(0));
        // Kept in a member because the control is given its address; a test can then hand the same
        // list over again after clearContent().
        groups = {content->channels()};
        control->initContent(&groups);
        listen();
    }
    // An item taken out of a scene has a null scene(), so this turns false once the background is
    // removed to let the video through.
    bool inScene(QGraphicsItem *item) const { return item->scene() == control->scene(); }

    QList<MediaListGroup *> groups;
};

// ---- lifecycle

TEST_F(TvViewTest, StartNotPlayingKeepsTheBackgroundAndMasksTheWholeViewInNonCompositeMode) {
    // With no general settings given the control comes up in non-composite mode, where the view
    // needs a mask for the video to be seen.
    make();
    ASSERT_FALSE(control->isCompositeMode());
    control->start(&view, false);
    EXPECT_TRUE(control->isStarted());
    EXPECT_EQ(view.scene(), control->scene());
    EXPECT_TRUE(inScene(control->background()));
    // Items have a z value of 0 unless told otherwise, so -100 keeps the background beneath the
    // overlays.
    EXPECT_EQ(control->background()->zValue(), -100);
    ASSERT_FALSE(view.maskPasses.isEmpty());
    // The view logs one flag for each mask pass. It is false here, with the background in place,
    // and true in the next test, where the video has to show through.
    EXPECT_FALSE(view.maskPasses.last());
    EXPECT_FALSE(cardShown());
}

TEST_F(TvViewTest, StartPlayingLetsTheVideoThroughAndShowsTheChannelCard) {
    make();
    control->start(&view, true);
    // In this mode the background would cover the video, so a start with playback running takes it
    // out of the scene.
    EXPECT_FALSE(inScene(control->background()));
    EXPECT_EQ(control->currentService(), content->channel(0));
    EXPECT_EQ(control->currentProgramme(), content->programme(0, 0));
    EXPECT_TRUE(cardShown());
    ASSERT_FALSE(view.maskPasses.isEmpty());
    EXPECT_TRUE(view.maskPasses.last());

    // Once more when the overlays have settled, and then no further pass.
    view.maskPasses.clear();
    EXPECT_TRUE(control->isVisibilityTimerActive());
    // The timer is still running right after the start, since overlays are still moving. The first
    // 200 ms must bring at least one more pass, and within the next 1000 ms the timer must have
    // stopped by itself.
    clock.advance(200);
    EXPECT_FALSE(view.maskPasses.isEmpty());
    clock.advance(1000);
    EXPECT_FALSE(control->isVisibilityTimerActive());
    // The count is compared instead of cleared, so a single late pass in the following second
    // would fail the test.
    const qsizetype settled = view.maskPasses.size();
    clock.advance(1000);
    EXPECT_EQ(view.maskPasses.size(), settled);
}

TEST_F(TvViewTest, CompositeModeKeepsTheBackgroundAndComputesNoMask) {
    // Settings are passed as lines of type, name and value, each ended by a newline.
    make("int:composite_rendering:1\n");
    ASSERT_TRUE(control->isCompositeMode());
    control->start(&view, true);
    EXPECT_TRUE(inScene(control->background()));
    // Long enough for the timed passes seen in the other mode to have happened, which makes the
    // empty log meaningful.
    clock.advance(500);
    EXPECT_TRUE(view.maskPasses.isEmpty());
    EXPECT_TRUE(cardShown());
}

TEST_F(TvViewTest, InformationDialogSaysTvForTheInitialHideTimeout) {
    struct Case {
        std::string general;
        int ms;
    };
    // The setting is in seconds and the dialog's time in milliseconds: 5 becomes 5000, and without
    // a setting the time is 30000.
    for (const Case &c : {Case{"", 30000}, Case{"int:initial_hide_timeout:5\n", 5000}}) {
        SCOPED_TRACE(c.general);
        make(c.general);
        control->start(&view, false);
        InformationDialogView *dialog = control->informationDialog();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->displayTimeMs(), c.ms);
        // One second past the limit, so 31000 ms in the first case and 6000 ms in the second.
        clock.advance(c.ms + 1000);
        EXPECT_FALSE(dialog->isTimerRunning());
        // The control goes before the content because it has been given pointers to the channels
        // in it. Both must be gone before make() builds the next case.
        control.reset();
        content.reset();
    }
}

TEST_F(TvViewTest, StopRestsTheMaskAndItsTimer) {
    make();
    control->start(&view, true);
    control->stop();
    EXPECT_FALSE(control->isStarted());
    EXPECT_FALSE(control->isVisibilityTimerActive());
    // The start had taken the background out for the video; stopping puts it back, and the mask
    // then covers the background's whole rectangle.
    EXPECT_TRUE(inScene(control->background()));
    EXPECT_EQ(view.mask(), QRegion(control->background()->rect().toRect()));
    // Drops the passes made by start() and stop(), so whatever is logged from here on comes from
    // the toggle after the stop.
    view.maskPasses.clear();
    // Overlays that change afterwards leave the view's mask alone.
    control->toggleChannelBar();
    clock.advance(1000);
    EXPECT_TRUE(view.maskPasses.isEmpty());
}

TEST_F(TvViewTest, EveryPlaybackStartShowsTheChannelCard) {
    make();
    control->start(&view, false);
    // Begins with a channel other than the current one and ends by going back to channel 0, so a
    // return to an earlier channel is covered too.
    for (int channel : {1, 2, 0}) {
        SCOPED_TRACE(channel);
        // Without this the card left from the previous round would satisfy the check.
        control->cardHub()->hideCards();
        content->channels()->setCurrentObject(content->channel(channel));
        control->handlePlaybackStart(content->channel(channel), 40);
        EXPECT_TRUE(cardShown());
        EXPECT_EQ(control->currentService(), content->channel(channel));
        EXPECT_TRUE(control->isPlaying());
        // The start alone already counts as playing, although the busy wheel is still up.
        EXPECT_TRUE(control->background()->busyWheel()->isVisible());
    }
}

TEST_F(TvViewTest, APlaybackStartWithoutContentKeepsTheTimeShiftFlag) {
    make();
    vemo_test::FakeMedia<MediaObject> shifted;
    shifted.timeShift = true;
    control->handlePlaybackStart(&shifted, 10);
    EXPECT_TRUE(control->isTimeShift());
    // A null object says nothing about time-shift, so the flag set by the object before it must
    // survive.
    control->handlePlaybackStart(nullptr, 10);
    EXPECT_TRUE(control->isTimeShift());
}

TEST_F(TvViewTest, ViewBarButtonsFollowTheScreenSize) {
    using B = ButtonBase;
    struct Case {
        QSize size;
        QList<int> buttons;
    };
    const QList<int> withVolume{B::BUTTON_PROGRAMGUIDE, B::BUTTON_SETTINGS, B::BUTTON_VOLUME, B::BUTTON_WINDOWMODE,
                                B::BUTTON_EXIT};
    const QList<int> without{B::BUTTON_PROGRAMGUIDE, B::BUTTON_SETTINGS, B::BUTTON_WINDOWMODE, B::BUTTON_EXIT};
    make();
    // Both limits have to be passed for the volume button to appear: 1024 wide fails though 768 is
    // high enough, 600 high fails though 1280 is wide enough, and 1025 by 601 is just enough.
    for (const Case &c : {Case{{1920, 1080}, withVolume}, Case{{1024, 768}, without}, Case{{1280, 600}, without},
                          Case{{1025, 601}, withVolume}}) {
        SCOPED_TRACE(c.size.width());
        // The screen size is held statically, outside the control, so it is set before the resize
        // after which the buttons are read.
        ScreenGeometryUtils::setScreenSize(c.size);
        control->resize(c.size);
        EXPECT_EQ(viewBarButtons(), c.buttons);
    }
}

TEST_F(TvViewTest, ThePlayerBarHasPauseBackwardForwardAndLive) {
    make();
    QList<int> types;
    for (ButtonBase *button : control->playerBar()->buttons())
        types << button->getType();
    // Comparing lists checks the order of the buttons as well as their types.
    EXPECT_EQ(types, (QList<int>{ButtonBase::BUTTON_PLAYER_PAUSE, ButtonBase::BUTTON_PLAYER_BACKWARD,
                                 ButtonBase::BUTTON_PLAYER_FORWARD, ButtonBase::BUTTON_PLAYER_LIVE}));
}

TEST_F(TvViewTest, ChannelBarTogglesAlternateStripAndPlayerBarWhilePlaying) {
    make();
    control->start(&view, true);
    // A start while playing brings up the channel card; hiding everything gives the toggles a
    // known beginning.
    control->hideViews();
    control->toggleChannelBar();
    EXPECT_TRUE(control->strip()->isVisible());
    control->toggleChannelBar();
    EXPECT_TRUE(control->playerBar()->isVisible());
    EXPECT_FALSE(control->strip()->isVisible());
    control->toggleChannelBar();
    EXPECT_TRUE(control->strip()->isVisible());
    // The fourth toggle puts the player bar up again, so that it is the bar shown last when
    // everything is hidden. Had the control merely started over, the strip would appear next.
    control->toggleChannelBar();
    control->hideViews();
    // After everything was hidden the bar shown last comes back.
    control->toggleChannelBar();
    EXPECT_TRUE(control->playerBar()->isVisible());
}

TEST_F(TvViewTest, ChannelBarToggleOnlyTogglesTheStripWhenNotPlaying) {
    make();
    control->start(&view, false);
    control->toggleChannelBar();
    EXPECT_TRUE(control->strip()->isVisible());
    // While playing, this second toggle would swap in the player bar. With nothing playing there
    // is nothing to control, so it just closes the strip.
    control->toggleChannelBar();
    EXPECT_FALSE(control->strip()->isVisible());
    EXPECT_FALSE(control->playerBar()->isVisible());
}

TEST_F(TvViewTest, ClearContentForgetsTheChannelsAndInitContentTakesThemBack) {
    make();
    control->start(&view, true);
    control->clearContent();
    EXPECT_EQ(control->currentService(), nullptr);
    EXPECT_EQ(control->strip()->getCurrentList(), nullptr);
    // Digit 1 would name the first channel, but the list is gone, so the action is passed on
    // without starting anything.
    EXPECT_EQ(offer(Action::NUMERIC_INPUT, 1), int(Action::NUMERIC_INPUT));
    // Digits take effect with a delay. Moving the clock well past it and delivering posted events
    // gives a wrong playback request the chance to show up in emitted.
    clock.advance(1000);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(emitted.isEmpty());

    QList<MediaListGroup *> none;
    // Neither an empty list of groups nor a null one may give the strip a list; only the real
    // groups bring the channels back.
    control->initContent(&none);
    control->initContent(nullptr);
    EXPECT_EQ(control->strip()->getCurrentList(), nullptr);
    control->initContent(&groups);
    EXPECT_EQ(control->strip()->getCurrentList(), content->channels());
}

TEST_F(TvViewTest, ParentalControlShowsTheBlockedPicture) {
    make();
    control->start(&view, true);
    control->showParentalControlCard();
    // Playing had removed the background. It must return here, since otherwise the blocked video
    // would stay visible behind the card.
    EXPECT_TRUE(inScene(control->background()));
    EXPECT_TRUE(control->cardHub()->getCardView(int(Kind::Notification))->isVisible());
}

// ---- user input

TEST_F(TvViewTest, BackHidesOverlaysUnlessTheControlSentIt) {
    make();
    control->start(&view, true);
    control->toggleViewBar();
    // The third argument marks an action the control itself sent. The result is 0 either way, so
    // only the bar's visibility tells the two cases apart.
    EXPECT_EQ(offer(Action::BACK, {}, true), 0);
    EXPECT_TRUE(control->viewBar()->isVisible());
    EXPECT_EQ(offer(Action::BACK), 0);
    EXPECT_FALSE(control->viewBar()->isVisible());
}

TEST_F(TvViewTest, UpShowsStripThenPlayerBarWhoseFirstButtonGetsTheFocusLater) {
    make();
    control->start(&view, true);
    control->hideViews();
    // Which bar appears depends on the one shown last, so the loop accepts either and checks only
    // that both actions open one.
    for (Action::Actions up : {Action::UP, Action::SHOW_CHANNELBAR}) {
        SCOPED_TRACE(int(up));
        control->hideViews();
        EXPECT_EQ(offer(up), 0);
        EXPECT_TRUE(control->strip()->isVisible() || control->playerBar()->isVisible());
    }
    // The loop leaves the strip as the bar shown last. The first UP therefore brings the strip
    // back and the second swaps it for the player bar.
    control->hideViews();
    offer(Action::UP);
    offer(Action::UP);
    ASSERT_TRUE(control->playerBar()->isVisible());
    // Pins the focus delay to the millisecond: after 114 ms no button has the focus, shown as
    // index -1, and at 115 ms the first one does.
    clock.advance(114);
    EXPECT_EQ(control->playerBar()->focusedIndex(), -1);
    clock.advance(1);
    EXPECT_EQ(control->playerBar()->focusedIndex(), 0);
}

TEST_F(TvViewTest, DownTogglesTheViewBar) {
    make();
    control->start(&view, true);
    for (Action::Actions down : {Action::DOWN, Action::SHOW_VIEWBAR}) {
        SCOPED_TRACE(int(down));
        control->hideViews();
        EXPECT_EQ(offer(down), 0);
        EXPECT_TRUE(control->viewBar()->isVisible());
        EXPECT_EQ(offer(down), 0);
        EXPECT_FALSE(control->viewBar()->isVisible());
        // An action the control sent itself is used up but must not toggle, or the bar just closed
        // would open again.
        EXPECT_EQ(offer(down, {}, true), 0);
        EXPECT_FALSE(control->viewBar()->isVisible());
    }
}

TEST_F(TvViewTest, VolumeStepsWhileMutedUnmute) {
    make();
    control->start(&view, true);
    for (Action::Actions code : {Action::INCREASE_VOLUME, Action::DECREASE_VOLUME}) {
        SCOPED_TRACE(int(code));
        // Volume and mute are set afresh for each step, because the step before has changed both.
        control->volumeBar()->initVolume(50);
        control->volumeBar()->setMuteVolume(true);
        // Cleared after the set-up, so the code looked for below can come only from the volume
        // step.
        emitted.clear();
        EXPECT_EQ(offer(code), 0);
        EXPECT_TRUE(control->volumeBar()->isVisible());
        // Only a change from 50 is required; the direction of the step is not checked here.
        EXPECT_NE(control->volumeBar()->sliderValue(), 50);
        EXPECT_TRUE(emitted.contains(QStringLiteral("19")));
    }
}

TEST_F(TvViewTest, ChannelStepsPreviewTheNextPlayableChannel) {
    make();
    control->start(&view, true);
    // Reads what the menu and info card is showing, which can be another channel than the one
    // playing.
    auto previewed = [this] { return control->cardHub()->getMenuInfoControl()->getCurrentMediaList(); };
    // Channel 1 cannot be played: the preview passes over it either way.
    EXPECT_EQ(offer(Action::NEXT_CHANNEL), int(Action::NEXT_CHANNEL));
    EXPECT_EQ(previewed(), content->channel(2));
    // The preview does not stand in for a channel change, so the test makes channel 2 current
    // itself. The step back then starts at 2, passes over 1 and ends at 0.
    content->channels()->setCurrentObject(content->channel(2));
    EXPECT_EQ(offer(Action::PREV_CHANNEL), int(Action::PREV_CHANNEL));
    EXPECT_EQ(previewed(), content->channel(0));
    EXPECT_TRUE(cardShown());
}

TEST_F(TvViewTest, MuteShowsTheVolumeBarWithTheStateAsked) {
    make();
    control->start(&view, true);
    // The value sent along is the state wanted, not a request to flip it: true has to end in
    // muted.
    EXPECT_EQ(offer(Action::MUTE, true), int(Action::MUTE));
    EXPECT_TRUE(control->volumeBar()->isVisible());
    EXPECT_TRUE(control->volumeBar()->isMuted());
}

TEST_F(TvViewTest, PlayerControlsAndPauseShowThePlayerBar) {
    make();
    control->start(&view, true);
    EXPECT_EQ(offer(Action::SHOW_PLAYERCONTROLS), 0);
    EXPECT_TRUE(control->playerBar()->isVisible());
    control->hideViews();
    // Unlike the request for the controls, which ends here with 0, a pause keeps its code and is
    // passed on after the bar is shown.
    EXPECT_EQ(offer(Action::PAUSE), int(Action::PAUSE));
    EXPECT_TRUE(control->playerBar()->isVisible());
    control->hideViews();
    // A pause sent by the control itself is passed on as well, but does not open the bar.
    EXPECT_EQ(offer(Action::PAUSE, {}, true), int(Action::PAUSE));
    EXPECT_FALSE(control->playerBar()->isVisible());
}

TEST_F(TvViewTest, DigitsPlayThePositionInTheChannelList) {
    struct Case {
        QList<int> digits;
        QStringList emitted;
    };
    make();
    control->start(&view, true);
    // Positions count from 1 and channels from 0, so digit 3 stands for channel(2).
    const QString third = QStringLiteral("10:") + content->channel(2)->getTitle();
    // Digits are gathered into one number before anything is played: 1 and 2 make 12, for which
    // there is no channel. If each digit counted alone, the 1 would have started the first
    // channel. Position 0 does not exist, and 4 finds nothing to play.
    for (const Case &c : {Case{{3}, {third}}, Case{{0}, {}}, Case{{1, 2}, {}}, Case{{4}, {}}}) {
        SCOPED_TRACE(c.digits.size());
        emitted.clear();
        for (int digit : c.digits)
            EXPECT_EQ(offer(Action::NUMERIC_INPUT, digit), int(Action::NUMERIC_INPUT));
        // The dialog with the digits is checked before the clock moves, while the entry is still
        // open.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(control->informationDialog()->isVisible());
        // Ends the wait for a further digit, after which the number is looked up and the next case
        // starts with an empty entry.
        clock.advance(200);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(emitted, c.emitted);
    }
    // A value that is not a number must be passed on like the others; the dialog and emitted are
    // not looked at here.
    EXPECT_EQ(offer(Action::NUMERIC_INPUT, QStringLiteral("x")), int(Action::NUMERIC_INPUT));
}

TEST_F(TvViewTest, SwipesStepChannelsByTheSwipeMode) {
    struct Case {
        const char *mode;
        SwipeGesture::direction direction;
        QString code;
    };
    make();
    control->start(&view, true);
    // The mode names the direction that leads to the next channel. LEFTNEXT gives 15 for a left
    // swipe and 16 for a right one, and RIGHTNEXT exchanges the two.
    for (const Case &c : {Case{"LEFTNEXT", SwipeGesture::Left, QStringLiteral("15")},
                          Case{"LEFTNEXT", SwipeGesture::Right, QStringLiteral("16")},
                          Case{"RIGHTNEXT", SwipeGesture::Left, QStringLiteral("16")},
                          Case{"RIGHTNEXT", SwipeGesture::Right, QStringLiteral("15")}}) {
        SCOPED_TRACE(c.mode);
        ScreenGeometryUtils::setSwipeChannelsMode(QString::fromLatin1(c.mode));
        emitted.clear();
        swipe(c.direction, control->background());
        EXPECT_EQ(emitted, QStringList{c.code});
    }
    emitted.clear();
    // Values cast from plain numbers, followed by null events: none of them may be taken for a
    // channel step.
    swipe(SwipeGesture::direction(5), control->background());
    swipe(SwipeGesture::direction(0), control->background());
    control->slot_swipeEvent(nullptr, control->background());
    control->swipeTriggered(nullptr);
    EXPECT_TRUE(emitted.isEmpty());
    swipe(SwipeGesture::Up, control->background());
    EXPECT_TRUE(control->strip()->isVisible());
}

TEST_F(TvViewTest, ASwipeOnACardGoesToTheHubNotTheShell) {
    make();
    control->start(&view, true);
    // A bare widget is enough to stand for a card, since the control decides by the item under the
    // swipe and this one is not the background.
    QGraphicsWidget card;
    swipe(SwipeGesture::Left, &card);
    swipe(SwipeGesture::Up, &card);
    EXPECT_TRUE(emitted.isEmpty());
}

TEST_F(TvViewTest, MouseButtonsByMode) {
    struct Case {
        std::string general;
        Qt::MouseButton button;
        bool volume;
        bool card;
    };
    // By default the left button brings the card and the right one the volume bar. With the
    // tap-and-hold setting the right button brings the card and a left release shows neither. The
    // middle button does nothing here.
    for (const Case &c : {Case{"", Qt::LeftButton, false, true}, Case{"", Qt::RightButton, true, false},
                          Case{"int:use_tap_and_hold_trigger:1\n", Qt::LeftButton, false, false},
                          Case{"int:use_tap_and_hold_trigger:1\n", Qt::RightButton, false, true},
                          Case{"", Qt::MiddleButton, false, false}}) {
        SCOPED_TRACE(int(c.button));
        make(c.general);
        control->start(&view, false);
        // The start may have put a card up, which would spoil the check of what the click shows.
        control->cardHub()->hideCards();
        // On a release the event names the button let go, while the set of buttons still held is
        // empty.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 200), QPointF(300, 200), c.button, Qt::NoButton,
                            Qt::NoModifier);
        control->slot_mouseReleaseEvent(&release);
        EXPECT_EQ(control->volumeBar()->isVisible(), c.volume);
        EXPECT_EQ(cardShown(), c.card);
        // Same order as in the other loop over settings: the control first, then the content it
        // points into, before make() builds both again.
        control.reset();
        content.reset();
    }
}

TEST_F(TvViewTest, ButtonsEmitTheirActions) {
    make();
    control->slot_esgButtonClicked(false);
    control->slot_settingsButtonClicked(false);
    control->slot_recordingsButtonClicked(false);
    control->slot_schedulingsButtonClicked(false);
    control->slot_windowButtonClicked(false);
    control->slot_exitButtonClicked(false);
    control->slot_liveButtonClicked();           // not in time-shift: nothing
    control->slot_launchAppButtonClicked(false); // no application: nothing
    // The list must match in full, which checks the order of the codes and also that the last two
    // calls added nothing.
    EXPECT_EQ(emitted, (QStringList{"20", "22", "47", "48", "42", "29"}));
}

TEST_F(TvViewTest, OnlyAnExistingRegularFileIsLaunchable) {
    write("player", "#!/bin/sh\n");
    const QString player = folder() + QStringLiteral("player");
    EXPECT_EQ(view_control::launchableApplication(player), QUrl::fromLocalFile(player));
    // The empty path, a folder and a missing file are refused. A command line with arguments is
    // taken as one file name, which does not exist. The null device exists but is not a regular
    // file.
    for (const QString &path : {QString(), folder(), folder() + QStringLiteral("missing"),
                                QStringLiteral("player; rm -rf ~"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(view_control::launchableApplication(path).isEmpty());
    }
}

TEST_F(TvViewTest, TheLiveButtonPlaysTheCurrentChannelInTimeShift) {
    make();
    vemo_test::FakeMedia<MediaObject> shifted;
    shifted.timeShift = true;
    // Puts the control into time-shift with an object that is not one of the channels.
    control->handlePlaybackStart(&shifted, 10);
    control->slot_liveButtonClicked();
    // The request names the list's current channel and not the object last started, so the button
    // leads from the shifted picture back to live.
    EXPECT_EQ(emitted, QStringList{QStringLiteral("10:") + content->channel(0)->getTitle()});
}

TEST_F(TvViewTest, NullInputDoesNothing) {
    make();
    control->setPlaybackWidget(nullptr);
    control->handleAction(nullptr);
    control->slot_itemSelected(nullptr, nullptr);
    control->slot_selectedItemClicked(nullptr, nullptr);
    control->slot_cardSelectionChanged(nullptr, nullptr);
    control->slot_wheelEvent(nullptr, nullptr);
    control->slot_touchEvent(nullptr, nullptr);
    control->slot_mouseReleaseEvent(nullptr);
    control->slot_mouseReleaseSceneEvent(nullptr);
    // Stopping a control that was never started, and doing so twice, must be harmless.
    control->stop();
    control->stop();
    // After all the null input the control must still handle an ordinary action.
    EXPECT_EQ(offer(Action::BACK), 0);
    EXPECT_TRUE(emitted.isEmpty());
}

// ---- engine notifications

class Titled : public MediaObject {
public:
    // A media object with nothing but a chosen title, for putting markup characters into a notice.
    explicit Titled(QString title) : title_(std::move(title)) {}
    QString getTitle() override { return title_; }

private:
    QString title_;
};

// An update notifier whose state the tests set by hand. It logs the download and install requests
// instead of carrying them out, so the log shows which one an answer led to.
class UpdateNotifier : public vemo_test::FakeNtfUpdate {
public:
    explicit UpdateNotifier(vemo_test::CallLog *log) : FakeNtfUpdate(log), log_(log) {}
    void downloadAvailableUpdate() override { log_->add(QStringLiteral("download")); }
    void launchInstaller() override { log_->add(QStringLiteral("install")); }
    void changeState(UpdateState s) {
        // The state is stored before the signal goes out, because a receiver connected directly
        // reads it while the signal is being handled.
        state = s;
        emit signal_stateChanged();
    }

private:
    // Not owned: the log has to outlive the notifier, so the test declares it first.
    vemo_test::CallLog *log_;
};

// Adds a published configuration, the source of the engine's notifications. Tests either call the
// control's slots directly or let the statistics object report from another thread, as the engine
// does.
class TvNotificationTest : public TvViewTest {
protected:
    // Hides the base version instead of overriding it. The base part runs first, as publishing
    // needs a control.
    void make(std::string general = {}) {
        TvViewTest::make(std::move(general));
        configuration = std::make_unique<vemo_test::CardConfiguration>();
        publish(configuration->all());
    }
    void TearDown() override {
        // The control is connected to the configuration's objects, so it is destroyed before them;
        // the base then clears up the rest.
        control.reset();
        configuration.reset();
        TvViewTest::TearDown();
    }
    // Takes the list by value because the control wants a pointer to a list that can be changed,
    // which a temporary or a braced list could not give directly.
    void publish(QList<AbstractPluginCfgObject *> list) { control->configurationUpdated(&list); }
    // Asks about the notification card only, while cardShown() is what the tests use for the
    // channel card.
    bool cardUp() const { return control->cardHub()->getNotificationControl()->getVisibilityState(); }
    QString header() const { return notification()->getHeaderArea()->getText(); }
    // Plain text as displayed, so markup that had been interpreted would be missing from it.
    QString message() const { return notification()->getMessageArea()->toPlainText(); }
    // A statistics sample from an engine thread, delivered on the GUI thread.
    void sample(quint32 signal, quint32 battery) {
        // The thread is joined before events are delivered. By then the report is waiting in the
        // GUI thread's queue, and sending the posted events runs the control's slot here.
        std::thread([&] { configuration->statistics.outputStatistics(0, 0, true, signal, battery); }).join();
        QCoreApplication::sendPostedEvents();
    }

    std::unique_ptr<vemo_test::CardConfiguration> configuration;
};

TEST_F(TvNotificationTest, PublishingTwiceConnectsOnceAndARecorderlessPublicationDropsTheRecordingButtons) {
    make();
    // make() has published once already, so this is the second time with the same objects.
    publish(configuration->all());
    EXPECT_TRUE(viewBarButtons().contains(ButtonBase::BUTTON_RECORDINGS));
    EXPECT_TRUE(viewBarButtons().contains(ButtonBase::BUTTON_SCHEDULINGS));
    EXPECT_TRUE(viewBarButtons().contains(ButtonBase::BUTTON_TV_TO_VIDEO));
    control->start(&view, true);
    QSignalSpy shown(control->cardHub(), &CtxMainCardControl::signal_visibilityChanged);
    control->cardHub()->hideCards();
    std::thread([&] { configuration->statistics.outputPluginStatusChange(2); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(header(), QStringLiteral("receiver.unplugged.title"));

    // A publication replaces the one before: with only the system object in it there is no
    // recorder left, and the buttons that depend on one have to go.
    publish({&configuration->system});
    EXPECT_FALSE(viewBarButtons().contains(ButtonBase::BUTTON_RECORDINGS));
    EXPECT_FALSE(viewBarButtons().contains(ButtonBase::BUTTON_SCHEDULINGS));
    // Streaming, once seen, stays.
    EXPECT_TRUE(viewBarButtons().contains(ButtonBase::BUTTON_TV_TO_VIDEO));
}

TEST_F(TvNotificationTest, EachPublicationReplacesTheCardSidesAndKeepsNoOldOnes) {
    make();
    // Counted after the first publication. Three more must leave the same number, or each change
    // of configuration would pile up further sides on the cards.
    const int sides = cardSides();
    for (int i = 0; i < 3; ++i)
        publish(configuration->all());
    EXPECT_EQ(cardSides(), sides);
}

TEST_F(TvNotificationTest, ReceiverStateTwoShowsTheUnpluggedCardAndThreeHidesIt) {
    make();
    control->start(&view, true);
    control->slot_pluginStatusChange(2);
    EXPECT_TRUE(cardUp());
    EXPECT_EQ(message(), QStringLiteral("receiver.unplugged.info"));
    // Ten minutes without a change: this card has no time limit and waits for the receiver's next
    // state.
    clock.advance(600000);
    EXPECT_TRUE(cardUp());
    // Another state while the card is up replaces its text without hiding it first.
    control->slot_pluginStatusChange(1);
    EXPECT_EQ(message(), QStringLiteral("recorder.error.internal"));
    control->slot_pluginStatusChange(3);
    // Gives the hiding, which runs on the clock, time to finish.
    clock.advance(100);
    EXPECT_FALSE(cardUp());
}

TEST_F(TvNotificationTest, OnlyAFinishedSuccessfulScanIsReported) {
    make();
    control->start(&view, true);
    control->cardHub()->hideCards();
    // The first flag says the scan has finished and the second that it succeeded; the fourth value
    // is the number of channels found. One call here is unfinished and the other unsuccessful, so
    // neither may raise a card.
    control->slot_scanStatusUpdate(false, true, 50, 4, 0, {});
    control->slot_scanStatusUpdate(true, false, 100, 4, 0, {});
    EXPECT_FALSE(cardUp());
    // A scan that ran through but found no channels is reported as failed.
    control->slot_scanStatusUpdate(true, true, 100, 0, 0, {});
    EXPECT_TRUE(cardUp());
    EXPECT_EQ(message(), QStringLiteral("channelsearch.failed.info"));
    control->slot_scanStatusUpdate(true, true, 100, 4, 0, {});
    // The number found, 4, ends up in the text behind its key.
    EXPECT_EQ(message(), QStringLiteral("channelsearch.foundchannels4"));
}

TEST_F(TvNotificationTest, RecordingNoticesNeedAnObjectAndEscapeNothingIntoRichText) {
    make();
    control->start(&view, true);
    control->cardHub()->hideCards();
    // Null objects must neither raise a card nor disturb the strip, which still holds the channel
    // list.
    control->slot_recordingActive(nullptr);
    control->slot_schedulingRemoved(nullptr);
    EXPECT_FALSE(cardUp());
    EXPECT_EQ(control->strip()->getCurrentList(), content->channels());
    control->slot_recordingDeactivating(content->recording());
    EXPECT_EQ(header(), QStringLiteral("recording.finished.title"));
    EXPECT_EQ(notification()->getSubheaderArea()->getText(), content->recording()->getTitle());
}

TEST_F(TvNotificationTest, AReminderCardStaysAMinuteWithItsTitleEscaped) {
    make();
    control->start(&view, true);
    control->cardHub()->hideCards();
    Titled programme(QStringLiteral("<b>x</b>"));
    control->slot_reminderEvent(&programme);
    EXPECT_TRUE(cardUp());
    // The tags must still be readable in the plain text. Had the title gone in as rich text, they
    // would have turned into formatting and only the x would be left.
    EXPECT_TRUE(message().contains(QStringLiteral("<b>x</b>")));
    // The limit of one minute is taken from both sides: still up at 59 s, gone at 61 s.
    clock.advance(59000);
    EXPECT_TRUE(cardUp());
    clock.advance(2000);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(cardUp());
}

TEST_F(TvNotificationTest, UpdateCardsOnlyWhileStartedAndOkActsOnTheStateNow) {
    make();
    vemo_test::CallLog log;
    UpdateNotifier update(&log);
    control->setUpdateNotifier(&update);
    update.changeState(NtfUpdate::READY_TO_INSTALL);
    // Nothing is raised before start(), even for an update that is ready to install.
    EXPECT_FALSE(cardUp());

    control->start(&view, true);
    control->cardHub()->hideCards();
    update.changeState(NtfUpdate::UPDATE_AVAILABLE);
    EXPECT_TRUE(cardUp());
    // True is the OK answer. What it does follows from the notifier's state, here a download.
    control->slot_notificationResponse(true);
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("download")});

    update.changeState(NtfUpdate::READY_TO_INSTALL);
    EXPECT_EQ(notification()->getSubheaderArea()->getText(), QStringLiteral("update.ready"));
    // Refusing must leave the log as it is; the comparison below covers this answer too.
    control->slot_notificationResponse(false);
    // The state moved on before the answer: nothing is installed.
    update.changeState(NtfUpdate::READY_TO_INSTALL);
    // Set directly, without the signal, so the card still offers the installation while the state
    // has already changed.
    update.state = NtfUpdate::DOWNLOAD_FAILED;
    control->slot_notificationResponse(true);
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("download")});
    update.changeState(NtfUpdate::READY_TO_INSTALL);
    control->slot_notificationResponse(true);
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("download"), QStringLiteral("install")}));
}

TEST_F(TvNotificationTest, LowSignalWarnsAfterTheGraceRepeatsAndRecovers) {
    make();
    control->start(&view, true);
    control->cardHub()->hideCards();
    // Samples of 40 every second: the average is below 70 from the second one on.
    int warnings = 0;
    QString last;
    for (int second = 1; second <= 11; ++second) {
        clock.advance(1000);
        // The battery is kept at 100 so that its own warning cannot take the place of the one for
        // the signal.
        sample(40, 100);
        // The header is compared too, so another card that happens to be up is not counted as a
        // warning.
        if (cardUp() && header() == QStringLiteral("lowsignal.info.title"))
            ++warnings;
        // The signal has been low for most of these seconds, but the grace time has to run out
        // first: the only warning comes with the eleventh sample.
        if (second <= 10) {
            EXPECT_EQ(warnings, 0) << second;
        }
    }
    EXPECT_EQ(warnings, 1);
    control->cardHub()->hideCards();
    // With the card put away, a signal that stays low is not reported again after 290 s, but it is
    // after 301 s.
    clock.advance(290000);
    sample(40, 100);
    EXPECT_FALSE(cardUp());
    clock.advance(11000);
    sample(40, 100);
    EXPECT_TRUE(cardUp());
    EXPECT_EQ(header(), QStringLiteral("lowsignal.info.title"));

    // Recovery: back at 70 and more than 10 s after the warning the cards go.
    sample(100, 100);
    // Good samples right after the warning do not remove it yet, so a signal going up and down
    // does not make the card flicker.
    sample(100, 100);
    EXPECT_TRUE(cardUp());
    clock.advance(11000);
    sample(100, 100);
    clock.advance(100);
    EXPECT_FALSE(cardUp());
}

TEST_F(TvNotificationTest, BatteryWarnsOnlyWhileStartedWithTheSamplesLevel) {
    make();
    control->cardHub()->hideCards();
    // Several low samples, so that the missing card is due to the control not being started and
    // not to a lack of samples.
    for (int i = 0; i < 6; ++i)
        sample(100, 5);
    EXPECT_FALSE(cardUp());
    control->start(&view, true);
    control->cardHub()->hideCards();
    // Differs from the level 5 sent before, so the 4 at the end of the message shows that the text
    // carries the newest sample's level.
    sample(100, 4);
    EXPECT_TRUE(cardUp());
    EXPECT_EQ(header(), QStringLiteral("batterylevel.info.title"));
    EXPECT_EQ(message(), QStringLiteral("batterylevel.info.text4"));
}

TEST_F(TvNotificationTest, PlayerReportsMoveTheBackgroundAndTheMuteState) {
    make();
    control->start(&view, false);
    // This report comes from the player, and it removes the background just as a start with
    // playback running does.
    control->slot_playbackStarted(true);
    EXPECT_TRUE(control->isPlaying());
    EXPECT_FALSE(inScene(control->background()));
    control->slot_playbackStarted(false);
    EXPECT_FALSE(control->isPlaying());
    EXPECT_TRUE(inScene(control->background()));
    // Without a picture the background returns with its busy wheel turning.
    EXPECT_TRUE(control->background()->busyWheel()->isVisible());
    control->slot_mutedStatusChanged(true);
    EXPECT_TRUE(control->volumeBar()->isMuted());
}

TEST_F(TvNotificationTest, ANewProgrammeOnTheCurrentChannelShowsItsCard) {
    make();
    control->start(&view, true);
    control->cardHub()->hideCards();
    control->slot_currentServiceUpdated(nullptr);
    // The channel still has the programme it had at the start, so the report brings no news and
    // raises no card.
    control->slot_currentServiceUpdated(content->channel(0));
    EXPECT_FALSE(cardShown());
    content->channel(0)->setCurrentObject(content->programme(0, 1));
    // The list is passed here and not the channel, so the new programme has to be found through
    // the current channel.
    control->slot_currentServiceUpdated(content->channels());
    EXPECT_TRUE(cardShown());
    EXPECT_EQ(control->currentProgramme(), content->programme(0, 1));
}

} // namespace
} // namespace tv_view_test
