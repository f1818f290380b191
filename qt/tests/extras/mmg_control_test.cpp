// The catalogue's control over the real card hub: the action table with and without a card,
// the card beside a column or left of one near the edge, requests turned into actions, the
// playing marker from the player's report, and the notifiers it gathers.
#include <QGraphicsView>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeConf.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfStreaming.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "extras/MMGView.h"
#include "extras/MMGViewControl.h"
#include "extras/mmg_fixture.h"
#include "log_capture.h"
#include "widgets/ScrollAreaWidget.h"

namespace mmg_control_test {
namespace {

using Kind = CtxMainCardControl::CardWidgets;

// A streaming notifier that counts the refreshes asked of it.
class CountingNotifier : public NtfStreaming {
public:
    // Counts how often a refresh is asked for; the searches and lookups below answer with null or
    // an empty list, so the notifier itself supplies no playlists and the columns show what the
    // fixture's group holds.
    void updatePlaylists() override { ++updates; }
    PlaylistObject *searchClips(const QStringList &, PlaylistObject::PlaylistRole) override { return nullptr; }
    PlaylistObject *searchClips(MediaList *, MediaObject *, PlaylistObject::PlaylistRole) override { return nullptr; }
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole) const override { return {}; }
    void updateCePlaylists() override {}
    int updates = 0;
};

// Builds a started control over the filled group and records what it sends. The tests then offer
// actions, call slots or emit signals, and compare `emitted`, `media`, the card's visibility or
// the rows of a column.
class CatalogueControlTest : public mmg_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        fillGroup();
        // Both notifiers are in the configuration before `configurationUpdated` hands it to the
        // control further down, because that call is how the control gets to know them.
        streaming.addNotifier(&notifier);
        streaming.addNotifier(&playerStatus);
        control = std::make_unique<MMGViewControl>();
        control->setThemeConf(&conf);
        // The view and the card control are used from here on, so this has to come before the loop
        // over the cards.
        control->initView();
        // The catalogue's cards animate; their transitions run on Qt's time lines in real time,
        // so these tests watch the control's decisions with the cards switched to plain shows.
        for (Kind kind : {Kind::Notification, Kind::Recommendation, Kind::InfoAndMenu})
            if (CtxContextCard *card = control->cardControl()->getCardView(int(kind))) {
                // Remembers whether the cards came with animations on, since the next line
                // switches them off; one card without them turns the flag false for good.
                animated = animated && card->animationsEnabled();
                card->enableAnimations(false);
            }
        // The receiver owns the action it is sent, so code and media object are copied out before
        // the delete. Both vectors grow together: entry n of one belongs to entry n of the other.
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction, [this](Action *sent) {
            emitted.push_back(int(sent->getAction()));
            media.push_back(sent->getMediaObject());
            delete sent;
        });
        QList<AbstractPluginCfgObject *> configurations = {&streaming};
        control->configurationUpdated(&configurations);
        QList<MediaListGroup *> groups = {group.get()};
        control->initContent(&groups);
        emit group->signal_listUpdated(group.get());
        for (PlaylistWidget *column : control->view()->playlistWidgets())
            column->populate();
        // Starts with content and configuration already in place; this start accounts for the
        // single refresh that the notifier test finds after SetUp.
        control->start(&graphicsView, false);
        // A graphics scene passes keyboard focus to its items only while it is active. The event
        // activates it without a window manager, which `focusA` depends on.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(control->scene(), &activate);
    }
    void TearDown() override {
        // The control goes first, while the group, the theme configuration, the notifiers and the
        // recording vectors it reaches through pointers and connections still exist.
        control.reset();
        strip_test::settle();
        CatalogueTest::TearDown();
    }
    bool cardShows() const { return control->cardControl()->isAnyCardVisible(); }
    // Calls the slot directly with the first clip of `a` and the first column's rectangle, then
    // lets the showing finish so that `cardShows` can be asked at once.
    void showCard() {
        PlaylistWidget *column = control->view()->playlistWidgets().first();
        control->slot_showCard(a, a->getObjectAt(0), QRectF(column->geometry()));
        finishAnimations();
    }
    // Gives the first column, the one showing `a`, the focus and makes `row` current, so that
    // actions working on the focused clip have one to work on.
    void focusA(int row) {
        control->view()->scrollArea()->setFocusToWidget(control->view()->playlistWidgets().first(), false);
        control->view()->playlistWidgets().first()->listWidget()->setCurrentRow(row);
    }

    ThemeConf conf{QStringLiteral("video-catalog-conf")};
    bool animated = true;
    CountingNotifier notifier;
    NtfPlayerStatus playerStatus;
    BasePluginCfgObject streaming{QStringLiteral("Fake"), QStringLiteral("fake"), AbstractPluginCfgObject::STREAMING};
    QGraphicsView graphicsView;
    std::unique_ptr<MMGViewControl> control;
    // Vectors: Qt 6.4 compares an emptied QList with an empty one through a null pointer.
    std::vector<int> emitted;
    std::vector<MediaObject *> media;
};

// Offers each code to the control from a foreign sender. A consumed action comes back as the same
// object with its code set to NONE; one left alone keeps its code for whoever handles it next.
TEST_F(CatalogueControlTest, ActionTable) {
    struct Case {
        Action::Actions code;
        bool card;
        bool consumed;
        std::vector<int> sent; // after the queued calls ran
        int cardAfter;         // -1: not looked at
    };
    // A showing card changes the outcome: BACK and ACTION3 then just close it, where without a
    // card they send PREVIOUS_VIEW. ACTION4 sends PLAY without a card but is left unconsumed with
    // one. An offered PLAY or SHOW_SEARCH passes through, although the control sends these codes
    // itself.
    const Case cases[] = {
        {Action::ACTION1, false, true, {}, 0},
        {Action::ACTION2, false, true, {Action::SHOW_SEARCH}, 0},
        {Action::ACTION3, false, true, {Action::PREVIOUS_VIEW}, 0},
        {Action::ACTION3, true, true, {}, 0},
        {Action::BACK, false, true, {Action::PREVIOUS_VIEW}, 0},
        {Action::BACK, true, true, {}, 0},
        {Action::ACTION4, false, true, {Action::PLAY}, 0},
        {Action::ACTION4, true, false, {}, -1},
        {Action::UP, false, true, {}, 0},
        {Action::FOCUS_PREVIOUS, false, true, {}, 0},
        {Action::DOWN, false, true, {}, 0},
        {Action::FOCUS_NEXT, false, true, {}, 0},
        {Action::LEFT, false, true, {}, 0},
        {Action::RIGHT, false, true, {}, 0},
        {Action::NEXT_CHANNEL, false, true, {}, 0},
        {Action::PREV_CHANNEL, false, true, {}, 0},
        {Action::SHOW_ESG, false, true, {}, 0},
        {Action::SHOW_SETTINGS, true, true, {}, -1},
        {Action::ENTER, false, true, {}, 1},
        {Action::PLAY, false, false, {}, 0},
        {Action::SHOW_SEARCH, false, false, {}, 0},
        {Action::CLOSE_ZORBI, false, false, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << (c.card ? " with card" : ""));
        // Each case starts afresh with no card and the third row current, so a card left by ENTER
        // cannot leak into the next one.
        control->cardControl()->hideCards();
        finishAnimations();
        focusA(2);
        if (c.card)
            showCard();
        ASSERT_EQ(cardShows(), c.card);
        // Cleared after the preparation, so that only what the offered action causes is compared.
        emitted.clear();
        Action offered(&stranger, c.code);
        EXPECT_EQ(control->handleAction(&offered), &offered);
        // Some actions are sent through queued calls, so `emitted` and the card are looked at
        // after these have run.
        finishAnimations();
        EXPECT_EQ(offered.getAction(), c.consumed ? Action::NONE : c.code);
        EXPECT_EQ(emitted, c.sent);
        if (c.cardAfter >= 0) {
            EXPECT_EQ(cardShows(), c.cardAfter == 1);
        }
    }
}

// BACK is consumed when a stranger offers it to a running control, as the action table shows. Here
// it keeps its code twice: once because the control is its own sender, once because the control is
// stopped.
TEST_F(CatalogueControlTest, OwnActionsAndActionsWhileInactiveAreLeftAlone) {
    EXPECT_TRUE(animated) << "the catalogue's cards animate";
    Action own(control.get(), Action::BACK);
    control->handleAction(&own);
    EXPECT_EQ(own.getAction(), Action::BACK);
    control->stop();
    Action back(&stranger, Action::BACK);
    control->handleAction(&back);
    EXPECT_EQ(back.getAction(), Action::BACK);
    EXPECT_TRUE(emitted.empty());
}

TEST_F(CatalogueControlTest, TheCardStandsRightOfAColumnAndLeftOfOneNearTheEdge) {
    MMGView *view = control->view();
    CtxContextCard *card = control->cardControl()->getCardView(int(Kind::InfoAndMenu));
    const int width = int(card->geometry().width());
    const int offset = view->getMarginWidth() + 3;
    // The card goes to the right only if the column's right edge plus the card's width stays below
    // this limit. With a limit of 1000 and a card 300 wide, an edge at 699 puts it right, one at
    // 700 already left.
    const int limit = int(view->geometry().width() - 2 * offset);
    struct Case {
        const char *name;
        double right;
        bool onTheRight;
    };
    for (const Case c :
         {Case{"room on the right", double(limit - width - 1), true},
          Case{"exactly at the limit", double(limit - width), false}, Case{"at the edge", double(limit), false}}) {
        SCOPED_TRACE(c.name);
        // A column 240 wide; its top at 80 and bottom at 600 have no influence on the card's
        // height position, which is centred in the view.
        const QRectF column(QPointF(c.right - 240, 80), QPointF(c.right, 600));
        control->slot_showCard(a, a->getObjectAt(1), column);
        EXPECT_TRUE(cardShows());
        // With an offset of 10 and a right edge at 900, the card starts at 910 on the right; on
        // the left it starts at 900 - 240 + 10 - 240 = 430.
        EXPECT_EQ(int(card->pos().x()), c.onTheRight ? int(c.right + offset) : int(c.right - 240 + offset - 240));
        EXPECT_EQ(int(card->pos().y()), int((view->geometry().height() - card->geometry().height()) / 2));
    }
}

TEST_F(CatalogueControlTest, RequestsBecomeActionsOfTheControl) {
    MMGView *view = control->view();
    auto *clip = qobject_cast<ClipObject *>(a->getObjectAt(3));
    struct Case {
        const char *name;
        std::function<void()> request;
        bool card;
        std::vector<int> sent;
        MediaObject *object;
        // Counts the log lines the request causes: a null object is reported once, while an empty
        // list is passed over silently.
        int errors;
    };
    // `signal_play` is overloaded for clips and lists, so the casts choose the overload; a bare
    // nullptr would be ambiguous. With a card showing, a clip request only closes the card,
    // whereas a list request closes it and plays as well.
    const Case cases[] = {
        {"a clip", [&] { emit view->signal_play(clip); }, false, {Action::PLAY}, clip, 0},
        {"a clip while a card shows only hides it", [&] { emit view->signal_play(clip); }, true, {}, nullptr, 0},
        {"a list plays its first clip",
         [&] { emit view->signal_play(static_cast<PlaylistObject *>(b)); },
         true,
         {Action::PLAY},
         b->getObjectAt(0),
         0},
        {"an empty list", [&] { emit view->signal_play(static_cast<PlaylistObject *>(e)); }, false, {}, nullptr, 0},
        {"no clip", [&] { emit view->signal_play(static_cast<ClipObject *>(nullptr)); }, false, {}, nullptr, 1},
        {"no list", [&] { emit view->signal_play(static_cast<PlaylistObject *>(nullptr)); }, false, {}, nullptr, 1},
        {"extras",
         [&] { emit control->cardControl()->signal_extrasButtonPressed(a, clip); },
         false,
         {Action::SHOW_EXTRAS},
         clip,
         0},
        {"extras without object",
         [&] { emit control->cardControl()->signal_extrasButtonPressed(a, nullptr); },
         false,
         {},
         nullptr,
         1},
        {"back", [&] { view->closeView(); }, false, {Action::PREVIOUS_VIEW}, nullptr, 0},
        {"search, once the click has returned",
         [&] { view->openSearchView(); },
         false,
         {Action::SHOW_SEARCH},
         nullptr,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        control->cardControl()->hideCards();
        finishAnimations();
        if (c.card)
            showCard();
        emitted.clear();
        media.clear();
        // Capturing begins after the card has been prepared, so lines logged by that are not
        // counted.
        LogCapture log;
        c.request();
        finishAnimations();
        EXPECT_EQ(emitted, c.sent);
        if (!c.sent.empty()) {
            EXPECT_EQ(media.front(), c.object);
        }
        // Holds for every request, including those made while a card was showing.
        EXPECT_FALSE(cardShows());
        EXPECT_EQ(log.lines().size(), c.errors);
    }
}

TEST_F(CatalogueControlTest, HidingACardIsIgnoredWhileStarting) {
    control->stop();
    showCard();
    // Starting gives the columns the focus, which asks to hide cards.
    control->start(&graphicsView, false);
    // Lets a hide request that was merely delayed take effect before the check, so a card still
    // showing means the request was really dropped.
    finishAnimations();
    EXPECT_TRUE(cardShows());
    // The same request outside of starting does hide the card.
    control->slot_hideCard();
    finishAnimations();
    EXPECT_FALSE(cardShows());
}

TEST_F(CatalogueControlTest, EveryGatheredStreamingNotifierRefreshesOnStart) {
    EXPECT_EQ(notifier.updates, 1);
    QList<AbstractPluginCfgObject *> again = {&streaming};
    control->configurationUpdated(&again);
    control->stop();
    control->start(&graphicsView, false);
    // One refresh from SetUp, then two more from handing over the same configuration again and
    // restarting: 1 + 2 = 3.
    EXPECT_EQ(notifier.updates, 3);
}

TEST_F(CatalogueControlTest, PlaybackMarksThePlayingClipAndStopClearsIt) {
    PlaylistWidget *columnOfA = control->view()->playlistWidgets().first();
    // The report carries no clip. The marker is found through the group's current list and that
    // list's current clip, here `a` and its third row.
    group->setCurrentObject(a);
    a->setCurrentObject(a->getObjectAt(2));
    emit playerStatus.signal_playbackStarted(true);
    EXPECT_EQ(mmg_test::markedRow(columnOfA), 2);
    // A report of false leaves the marker standing; it is `handlePlaybackStop` that clears it, and
    // -1 then means no marked row.
    emit playerStatus.signal_playbackStarted(false);
    EXPECT_EQ(mmg_test::markedRow(columnOfA), 2);
    control->handlePlaybackStop();
    EXPECT_EQ(mmg_test::markedRow(columnOfA), -1);
    // A current list without a current clip marks nothing.
    group->setCurrentObject(b);
    {
        LogCapture log;
        emit playerStatus.signal_playbackStarted(true);
        EXPECT_EQ(mmg_test::markedRow(control->view()->playlistWidgets().at(1)), -1);
    }
    control->clearContent();
    // With the content cleared, the player's report is still received but finds no group, which is
    // logged as one line.
    LogCapture log;
    emit playerStatus.signal_playbackStarted(true);
    EXPECT_EQ(log.lines().size(), 1);
}

// Leaving the screen hands the view mode to the shell's settings under the catalogue's key.
TEST_F(CatalogueControlTest, StopHandsTheViewModeToTheSettings) {
    std::vector<std::pair<QString, QVariant>> saved;
    QObject::connect(control.get(), &AbstractViewControl::signal_saveSettings,
                     [&](const QString &key, const QVariant &value) { saved.emplace_back(key, value); });
    // Toggled before stopping, so the saved value is compared with the mode the view is in on
    // leaving.
    control->view()->toggleView();
    control->stop();
    // Asserted rather than expected, because `front()` below needs an entry.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().first, QStringLiteral("video-catalog/view-mode"));
    EXPECT_EQ(saved.front().second.toInt(), control->view()->viewMode());
}

TEST_F(CatalogueControlTest, RefillsReachOnlyTheirColumn) {
    PlaylistWidget *columnOfB = control->view()->playlistWidgets().at(1);
    const int rows = columnOfB->listWidget()->count();
    // Quietly, or the group would report the change itself.
    auto quietly = [this](const char *title) {
        // Blocks the signals of `b` just for this one insertion; the list has the new clip while
        // its column does not know yet.
        const QSignalBlocker blocker(b);
        clip(b, title);
    };
    quietly("late");
    // An update naming `a` leaves the column of `b` at its old count, although `b` already holds
    // one clip more.
    emit group->signal_containedListUpdated(group.get(), a);
    EXPECT_EQ(columnOfB->listWidget()->count(), rows);
    emit group->signal_containedListUpdated(group.get(), b);
    EXPECT_EQ(columnOfB->listWidget()->count(), rows + 1);
    // After clearContent the group reaches the catalogue no more.
    control->clearContent();
    // `b` now holds two clips more than at the start, yet its column stays at `rows + 1`.
    quietly("later");
    emit group->signal_containedListUpdated(group.get(), b);
    EXPECT_EQ(columnOfB->listWidget()->count(), rows + 1);
}

} // namespace
} // namespace mmg_control_test
