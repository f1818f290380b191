// The clip playback view control over the shared card content, with the favourites as the
// streaming playlists, in a scene shown by a stand-in for the full-screen view that counts its
// mask passes: buttons, the missing-clip card, the bar transitions, swipes, clicks, selections,
// and the mask resting after stop.
#include <memory>

#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRService.h"
#include "strip/MediaObjectBar.h"
#include "tv/PlaybackViewControl.h"
#include "tv/PlayerControlBar.h"
#include "tv/ViewBarView.h"
#include "tv/VolumeBarView.h"
#include "tv/view_control_fixture.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/SwipeGesture.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace playback_view_test {
namespace {

using Kind = CtxHubCardKind;

class PlaybackViewTest : public view_control_fixture::ViewControlTest<PlaybackViewControl> {
protected:
    void TearDown() override {
        control.reset();
        playlists.reset();
        ViewControlTest::TearDown();
    }
    // A control laid out; with `clips`, the favourites are the current streaming playlist and
    // their clip its current clip.
    void make(bool clips, std::string general = {}) {
        build(general);
        if (clips) {
            playlists = std::make_unique<PlaylistGroup>();
            playlists->setType(MediaObject::TYPE_GROUP_PLAYLISTS);
            playlists->insertList(content->favourites());
            playlists->setCurrentObject(content->favourites());
            content->favourites()->setCurrentObject(content->clip());
            QList<MediaListGroup *> groups{playlists.get()};
            control->initContent(&groups);
        }
        listen();
    }
    void swipe(SwipeGesture::direction direction, Qt::GestureState state = Qt::GestureFinished) {
        ViewControlTest::swipe(direction, control->background(), state);
    }

    std::unique_ptr<PlaylistGroup> playlists;
};

TEST_F(PlaybackViewTest, ViewBarButtonsFollowTheScreenSize) {
    using B = ButtonBase;
    const QList<int> without{B::BUTTON_VIDEO_TO_TV, B::BUTTON_PROGRAMGUIDE, B::BUTTON_RECORDINGS,
                             B::BUTTON_SETTINGS,    B::BUTTON_WINDOWMODE,   B::BUTTON_EXIT};
    QList<int> with = without;
    with.insert(4, B::BUTTON_VOLUME);
    make(false);
    struct Case {
        QSize size;
        QList<int> buttons;
    };
    for (const Case &c : {Case{{1024, 600}, with}, Case{{1023, 600}, without}, Case{{1024, 599}, without}}) {
        SCOPED_TRACE(c.size.width());
        ScreenGeometryUtils::setScreenSize(c.size);
        control->resize(c.size);
        EXPECT_EQ(viewBarButtons(), c.buttons);
    }
}

TEST_F(PlaybackViewTest, WithoutAClipTheNoClipCardShows) {
    make(false);
    control->start(&view, false);
    EXPECT_TRUE(control->cardHub()->getNotificationControl()->getVisibilityState());
    EXPECT_EQ(notification()->getHeaderArea()->getText(), QStringLiteral("videocatalog.noclip.header"));
    EXPECT_EQ(notification()->getSubheaderArea()->getText(), QStringLiteral("videocatalog.noclip.title"));
}

TEST_F(PlaybackViewTest, StartingWithAClipShowsItsPlaylistInTheStrip) {
    make(true);
    control->start(&view, false);
    EXPECT_FALSE(control->cardHub()->getNotificationControl()->getVisibilityState());
    EXPECT_EQ(control->strip()->getCurrentList(), content->favourites());
    control->stop();
    control->start(&view, true);
    EXPECT_TRUE(cardShown());
    EXPECT_FALSE(control->background()->scene());
}

TEST_F(PlaybackViewTest, TheMaskRestsAfterStop) {
    make(true);
    control->start(&view, true);
    EXPECT_TRUE(control->isMaskTimerActive());
    clock.advance(1000);
    EXPECT_FALSE(view.maskPasses.isEmpty());
    control->stop();
    EXPECT_FALSE(control->isMaskTimerActive());
    view.maskPasses.clear();
    clock.advance(1000);
    QSignalSpy reported(control.get(), &PlaybackViewControl::signal_playbackStarted);
    control->slot_playbackStarted(true);
    control->hideViews();
    clock.advance(1000);
    EXPECT_TRUE(view.maskPasses.isEmpty());
    EXPECT_FALSE(control->isMaskTimerActive());
    EXPECT_EQ(reported.size(), 1);
    EXPECT_TRUE(control->isPlaying());
}

TEST_F(PlaybackViewTest, CompositeRenderingHasNoMaskAndKeepsTheBackground) {
    for (const char *general : {"int:composite_rendering:1\n", "int:composite_rendering:2\n"}) {
        SCOPED_TRACE(general);
        make(true, general);
        const bool composite = std::string(general).find(":1") != std::string::npos;
        EXPECT_EQ(control->isMaskMode(), !composite);
        view.maskPasses.clear();
        control->start(&view, true);
        EXPECT_EQ(control->background()->scene() != nullptr, composite);
        EXPECT_EQ(control->isMaskTimerActive(), !composite);
        EXPECT_EQ(view.maskPasses.isEmpty(), composite);
        control.reset();
        content.reset();
        playlists.reset();
    }
}

TEST_F(PlaybackViewTest, ClipBarTogglesAlternateWhilePlayingAndRememberTheBar) {
    make(true);
    control->start(&view, true);
    control->hideViews();
    control->toggleClipBar();
    EXPECT_TRUE(control->strip()->isVisible());
    control->toggleClipBar();
    EXPECT_TRUE(control->playerBar()->isVisible());
    EXPECT_TRUE(control->isPlayerBarPreferred());
    control->hideViews();
    control->toggleClipBar();
    EXPECT_TRUE(control->playerBar()->isVisible());
    control->toggleClipBar();
    EXPECT_TRUE(control->strip()->isVisible());
    EXPECT_FALSE(control->isPlayerBarPreferred());

    control->slot_playbackStarted(false);
    control->toggleClipBar();
    EXPECT_FALSE(control->strip()->isVisible());
    EXPECT_FALSE(control->playerBar()->isVisible());
}

TEST_F(PlaybackViewTest, SwipesSkipOrWindByTheBarChosenLast) {
    struct Case {
        const char *mode;
        bool playerBar;
        SwipeGesture::direction direction;
        const char *code;
    };
    make(true);
    control->start(&view, true);
    for (const Case &c :
         {Case{"LEFTNEXT", false, SwipeGesture::Left, "15"}, Case{"LEFTNEXT", false, SwipeGesture::Right, "16"},
          Case{"RIGHTNEXT", false, SwipeGesture::Left, "16"}, Case{"RIGHTNEXT", false, SwipeGesture::Right, "15"},
          Case{"LEFTNEXT", true, SwipeGesture::Left, "39"}, Case{"LEFTNEXT", true, SwipeGesture::Right, "38"},
          Case{"RIGHTNEXT", true, SwipeGesture::Left, "38"}, Case{"RIGHTNEXT", true, SwipeGesture::Right, "39"}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.playerBar ? " player bar" : " strip"));
        ScreenGeometryUtils::setSwipeChannelsMode(QString::fromLatin1(c.mode));
        control->hideViews();
        offer(c.playerBar ? Action::SHOW_PLAYERCONTROLS : Action::UP);
        if (!c.playerBar && control->isPlayerBarPreferred())
            control->toggleClipBar();
        control->hideViews();
        ASSERT_EQ(control->isPlayerBarPreferred(), c.playerBar);
        emitted.clear();
        swipe(c.direction);
        EXPECT_EQ(emitted, QStringList{QString::fromLatin1(c.code)});
    }
    emitted.clear();
    swipe(SwipeGesture::Left, Qt::GestureUpdated);
    swipe(SwipeGesture::direction(7));
    control->slot_swipeEvent(nullptr, nullptr);
    EXPECT_TRUE(emitted.isEmpty());
}

TEST_F(PlaybackViewTest, ClicksByTapAndHoldMode) {
    struct Case {
        std::string general;
        Qt::MouseButton button;
        bool volume;
        bool card;
    };
    for (const Case &c : {Case{"", Qt::LeftButton, false, true}, Case{"", Qt::RightButton, true, false},
                          Case{"int:use_tap_and_hold_trigger:1\n", Qt::LeftButton, false, false},
                          Case{"int:use_tap_and_hold_trigger:1\n", Qt::RightButton, false, true},
                          Case{"", Qt::MiddleButton, false, false}}) {
        SCOPED_TRACE(int(c.button));
        make(true, c.general);
        control->start(&view, true);
        control->hideViews();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 200), QPointF(300, 200), c.button, Qt::NoButton,
                            Qt::NoModifier);
        control->slot_mouseReleaseEvent(&release);
        EXPECT_EQ(control->volumeBar()->isVisible(), c.volume);
        EXPECT_EQ(cardShown(), c.card);
        control.reset();
        playlists.reset();
        content.reset();
    }
}

TEST_F(PlaybackViewTest, KeysByTheTransitionTable) {
    struct Case {
        Action::Actions code;
        int left;
        bool playerBar, strip, viewBar, volume;
    };
    make(true);
    control->start(&view, true);
    for (const Case &c : {Case{Action::UP, 0, false, true, false, false},
                          Case{Action::DOWN, int(Action::DOWN), false, false, true, false},
                          Case{Action::SHOW_PLAYERCONTROLS, 0, true, false, false, false},
                          Case{Action::PAUSE, int(Action::PAUSE), true, false, false, false},
                          Case{Action::INCREASE_VOLUME, 0, false, false, false, true},
                          Case{Action::MUTE, int(Action::MUTE), false, false, false, true},
                          Case{Action::BACK, 0, false, false, false, false}}) {
        SCOPED_TRACE(int(c.code));
        control->hideViews();
        if (c.code == Action::UP)
            control->toggleClipBar(), control->toggleClipBar(), control->hideViews(), control->toggleClipBar(),
                control->toggleClipBar(), control->hideViews();
        EXPECT_EQ(offer(c.code), c.left);
        EXPECT_EQ(control->playerBar()->isVisible(), c.playerBar);
        EXPECT_EQ(control->viewBar()->isVisible(), c.viewBar);
        EXPECT_EQ(control->volumeBar()->isVisible(), c.volume);
    }
    // The control's own actions skip the table.
    control->hideViews();
    EXPECT_EQ(offer(Action::PAUSE, {}, true), int(Action::PAUSE));
    EXPECT_FALSE(control->playerBar()->isVisible());
}

TEST_F(PlaybackViewTest, StripClicksPlayClipsAndListsOfTwoOrMore) {
    make(true);
    control->slot_selectedItemClicked(nullptr, content->clip());
    control->slot_selectedItemClicked(nullptr, content->favourites()); // one clip
    control->slot_selectedItemClicked(nullptr, nullptr);
    control->slot_relatedClipClicked(nullptr);
    control->slot_extrasButtonPressed(nullptr, nullptr);
    EXPECT_EQ(emitted, QStringList{QStringLiteral("10:Clip")});
}

TEST_F(PlaybackViewTest, AClipChosenOnTheRelatedVideosCardPlaysAndTheCardGoes) {
    make(true);
    control->start(&view, true);
    CtxRelatedContentCardCtrl *related = control->relatedContentControl();
    related->showRelatedCard();
    ASSERT_TRUE(related->getCardWidget()->isVisible());
    emit related->getRelatedCard()->signal_clipClicked(content->clip());
    EXPECT_EQ(emitted, QStringList{QStringLiteral("10:Clip")});
    EXPECT_FALSE(related->getCardWidget()->isVisible());
    emit related->getRelatedCard()->signal_clipClicked(nullptr);
    EXPECT_EQ(emitted.size(), 1);
}

TEST_F(PlaybackViewTest, TheCardsEchoInTheStripDoesNotReopenTheCard) {
    make(true);
    control->start(&view, true);
    control->strip()->addMediaList(content->favourites());
    control->hideViews();
    control->slot_cardSelectionChanged(content->favourites(), content->clip());
    control->slot_itemSelected(content->favourites(), content->clip());
    EXPECT_FALSE(cardShown());
    // The flag is spent; the user's next selection opens the card.
    control->slot_itemSelected(content->favourites(), content->clip());
    EXPECT_TRUE(cardShown());
}

TEST_F(PlaybackViewTest, ButtonsEmitTheirActions) {
    make(true);
    control->slot_modeButtonClicked(false);
    control->slot_esgButtonClicked(false);
    control->slot_searchButtonClicked(false);
    control->slot_recordingsButtonClicked(false);
    control->slot_settingsButtonClicked(false);
    control->slot_windowButtonClicked(false);
    control->slot_exitButtonClicked(false);
    control->slot_launchAppButtonClicked(false);
    EXPECT_EQ(emitted, (QStringList{"35", "20", "24", "47", "22", "42", "29"}));
}

TEST_F(PlaybackViewTest, EachConfigurationReplacesTheCardSidesAndKeepsNoOldOnes) {
    make(true);
    vemo_test::CardConfiguration configuration;
    QList<AbstractPluginCfgObject *> all = configuration.all();
    const int sides = cardSides();
    for (int i = 0; i < 3; ++i)
        control->configurationUpdated(&all);
    EXPECT_EQ(cardSides(), sides);
    control.reset();
}

TEST_F(PlaybackViewTest, NothingBeforeTheViewIsBuiltAndNoNullCrashes) {
    PlaybackViewControl bare;
    Action action(nullptr, Action::BACK);
    EXPECT_EQ(bare.handleAction(&action)->getAction(), Action::BACK);
    bare.start(&view, true);
    bare.toggleClipBar();
    bare.stop();
    bare.clearContent();
    bare.initContent(nullptr);
    bare.configurationUpdated(nullptr);
    bare.handlePlaybackStart(nullptr, 3);
    make(false);
    control->handleAction(nullptr);
    control->setPlaybackWidget(nullptr);
    control->slot_mouseReleaseEvent(nullptr);
    control->slot_mouseReleaseSceneEvent(nullptr);
    control->slot_wheelEvent(nullptr, nullptr);
    control->slot_cardSelectionChanged(nullptr, nullptr);
    control->slot_itemSelected(nullptr, nullptr);
    control->stop();
    control->stop();
    EXPECT_TRUE(emitted.isEmpty());
}

} // namespace
} // namespace playback_view_test
