// The guide's control over channels of fake broadcast content, offscreen: its action table, the
// delayed play, searches through a fake find notifier (a newer search drops the older answer, a
// content clear drops every answer on its way), stepping through matches that cannot be shown,
// and where the programme card opens.
#include "guide/ESGViewControl.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/NtfBroadcastFind.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "guide/ESGRoles.h"
#include "guide/ESGTableProcessThread.h"
#include "guide/ESGView.h"
#include "guide/TimeSelectorView.h"
#include "guide/guide_fixture.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "vemo_test/qt_animation.h"
#include "widgets/GraphicsWidgetBar.h"

namespace control_test {
namespace {

using guide_test::local;

// Records the searches asked for; the test answers them.
class FakeFind : public NtfBroadcastFind {
public:
    // Only notes the words, so a test decides when, in which order and whether at all a search is
    // answered.
    void slot_findPrograms(QString words) override { asked.append(words); }
    // The words go back with the matches, which is how an answer can be told from that of another
    // search. The tests send the posted events afterwards, before they look at the matches.
    void answer(const QList<ZRProgram *> &programs, const QString &words) {
        emit signal_programsFound(programs, words);
    }
    QStringList asked;
};

class ControlTest : public guide_test::GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // The screen size is global, so the old one is kept and restored in TearDown(). The card
        // test computes its positions from 1280 by 720.
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
        // Animations move only when a test calls step(), so their state does not depend on real
        // time.
        animations = std::make_unique<vemo_test::ManualAnimationClock>();
    }
    // The control is stopped and emptied before it is destroyed, and the base class follows last.
    // The clear test has already done both by then, so stop() and clearContent() must bear a
    // second call.
    void TearDown() override {
        animations.reset();
        if (control) {
            control->stop();
            control->clearContent();
        }
        // The shell owns the actions the control sends.
        qDeleteAll(actions);
        actions.clear();
        control.reset();
        ScreenGeometryUtils::setScreenSize(screen);
        GuideTest::TearDown();
    }

    // Three channels with hourly programmes from 06:00 on 1 June, channel 2 also one on the day
    // before (outside the guide); the clock at noon.
    void make(const std::string &esg = {}) {
        // The settings are written before the theme is cleaned up and the control is built, so
        // that the control sees the ones of this test.
        write("esg.properties", esg);
        ThemeHandler::cleanup();
        pinClock(local(2026, 6, 1, 12));
        // Each channel gets 24 slots of an hour, from 06:00 on 1 June to 06:00 on 2 June.
        std::vector<std::vector<guide_test::Slot>> programmes(3);
        for (auto &channel : programmes)
            for (int h = 0; h < 24; ++h)
                channel.push_back({local(2026, 6, 1, 6).addSecs(h * 3600), 60});
        programmes[2].push_back({local(2026, 5, 31, 12), 60});
        makeChannels(programmes);
        control = std::make_unique<ESGViewControl>();
        control->initView();
        QList<MediaListGroup *> groups = {channels_.get()};
        control->initContent(&groups);
        // The fake has to be in the configuration before configurationUpdated() hands that to the
        // control; the searches reach it this way.
        system.addNotifier(&find);
        QList<AbstractPluginCfgObject *> configurations = {&system};
        control->configurationUpdated(&configurations);
        // Connected before start(), so actions sent from there on are caught.
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction,
                         [this](Action *action) { actions.append(action); });
        control->start(nullptr, false);
        QCoreApplication::sendPostedEvents();
        // Gives the grid a fixed size first and then runs the layout calls directly, so every test
        // begins with the same geometry.
        view()->table()->resize(1000, 560);
        view()->countTableColumnSize();
        view()->initEsgTableSize();
        view()->initKineticScroller();
        view()->updateVisibleColumnsDirectly();
    }
    ESGView *view() const { return control->esgView(); }
    // Rows of the grid are not used as programme indexes: the builder translates row and column
    // into an index within the channel.
    ZRProgram *at(int row, int column) {
        return channels_->getService(column)->getProgram(view()->builder()->getIndexOfProgram(row, column));
    }
    // 12:30 falls inside the extra programme of 31 May, from 12:00 to 13:00. It is a real
    // programme without a cell, which makes it a match that cannot be scrolled to.
    ZRProgram *outsideTheGuide() { return channels_->getService(2)->getProgramAtDateTime(local(2026, 5, 31, 12, 30)); }
    QList<int> emitted() const {
        QList<int> codes;
        for (Action *action : actions)
            codes.append(action->getAction());
        return codes;
    }

    std::unique_ptr<vemo_test::ManualAnimationClock> animations;
    // The find notifier and the configuration are declared before the control and so outlive it,
    // also when TearDown() did not run to its end.
    FakeFind find;
    BasePluginCfgObject system{QStringLiteral("system"), QStringLiteral("sys"), AbstractPluginCfgObject::SYSTEM};
    std::unique_ptr<ESGViewControl> control;
    QList<Action *> actions;
    QSize screen;
};

TEST_F(ControlTest, ActionTable) {
    make();
    // consumed means that the code is NONE afterwards. reacted checks the visible effect; when it
    // is empty, no action may have been sent at all.
    struct Case {
        Action::Actions code;
        bool consumed;
        std::function<bool()> reacted;
    };
    const std::vector<Case> cases = {
        {Action::ACTION1, true, [&] { return control->timeSelector()->isVisible(); }},
        {Action::ACTION2, true, [&] { return view()->isListMode(); }},
        {Action::ACTION3, true, [&] { return view()->findBar()->isVisible(); }},
        {Action::ACTION4, true, [&] { return emitted().contains(Action::PLAY); }},
        {Action::BACK, true, [&] { return emitted().contains(Action::PREVIOUS_VIEW); }},
        {Action::DOWN, true, [&] { return view()->focusedItem() && view()->focusedItem()->row() == 1; }},
        {Action::NEXT_GROUP, true, [&] { return view()->focusedItem() && view()->focusedItem()->column() == 2; }},
        {Action::ENTER, true, [&] { return control->cardControl()->isAnyCardVisible(); }},
        // Consumed only, or left for the shell.
        {Action::SHOW_MMG, true, {}},
        {Action::SHOW_SETTINGS, true, {}},
        {Action::PLAY, false, {}},
        {Action::SHOW_ESG, false, {}},
        {Action::SHOW_EXTRAS, false, {}},
        {Action::SHOW_SEARCH, false, {}},
        {Action::PREVIOUS_VIEW, false, {}},
    };
    // Each action is sent once with the control as its source and once with none. The source makes
    // no difference to whether it is consumed, but an action from the control itself must cause no
    // reaction.
    for (bool own : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << int(c.code) << (own ? " from the control" : ""));
            control->start(nullptr, false);
            view()->focusTableWidgetItem(0, 0);
            // Clears what start() and the focus change may have sent, so that only the action
            // under test is judged.
            qDeleteAll(actions);
            actions.clear();
            Action action(own ? static_cast<QObject *>(control.get()) : nullptr, c.code);
            EXPECT_EQ(control->handleAction(&action), &action);
            EXPECT_EQ(action.getAction() == Action::NONE, c.consumed);
            // A play is sent late, so the clock has to pass the delay before ACTION4 can be
            // judged, and before the other cases can show that they sent nothing.
            clock_->advance(ESGViewControl::kPlayDelay);
            if (c.reacted)
                EXPECT_EQ(c.reacted(), !own);
            else
                EXPECT_TRUE(actions.isEmpty());
            // Undo what a reaction left open.
            if (control->timeSelector()->isVisible())
                emit control->timeSelector()->signal_timeSelected(false);
            if (view()->isListMode())
                view()->toggleView();
            if (view()->findBar()->isVisible())
                view()->closeFindButton()->click();
            control->slot_hideProgramInfoCard();
            // Lets the closing animations run out, so that nothing of this case is still visible
            // in the next.
            animations->step(5000);
        }
    }
}

TEST_F(ControlTest, APlayComesOnceAfterTheHeaderAndPlayDelays) {
    make();
    emit view()->headerSection()->sectionClicked(1);
    // Nothing may come at 999 ms; the one further millisecond completes 1000 and brings the play.
    // Another 2000 ms show that it is not repeated.
    clock_->advance(999);
    EXPECT_TRUE(actions.isEmpty());
    clock_->advance(1);
    ASSERT_EQ(emitted(), QList<int>{Action::PLAY});
    EXPECT_EQ(actions.first()->getMediaObject(), channels_->getService(1));
    clock_->advance(2000);
    EXPECT_EQ(actions.size(), 1);
}

TEST_F(ControlTest, OnlyTheAnswerToTheLatestSearchIsShown) {
    make();
    view()->findOpenByKeyboard();
    control->slot_newFind(QStringLiteral("first"));
    control->slot_newFind(QStringLiteral("second"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(find.asked, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    // The older answer comes first and must leave no trace: its programme gets no mark and does
    // not enter the list of matches.
    find.answer({at(0, 0)}, QStringLiteral("first"));
    find.answer({at(3, 1)}, QStringLiteral("second"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(control->foundPrograms(), QList<ZRProgram *>{at(3, 1)});
    EXPECT_TRUE(at(0, 0)->getData(1).toString().isEmpty());
    // Data slot 1 of a programme holds the words it was found by; it is empty for a programme that
    // is not a match.
    EXPECT_EQ(at(3, 1)->getData(1).toString(), QStringLiteral("second"));
    EXPECT_EQ(control->findIndex(), 0);
    ASSERT_NE(view()->focusedItem(), nullptr);
    // The point is built as column, then row, so (1, 3) is the cell of at(3, 1).
    EXPECT_EQ(QPoint(view()->focusedItem()->column(), view()->focusedItem()->row()), QPoint(1, 3));

    // No matches: nothing to jump to.
    control->slot_newFind(QStringLiteral("none"));
    QCoreApplication::sendPostedEvents();
    find.answer({}, QStringLiteral("none"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(control->findIndex(), -1);
    // An empty answer also takes the mark off the matches of the search before it.
    EXPECT_TRUE(at(3, 1)->getData(1).toString().isEmpty());
}

TEST_F(ControlTest, StepsTryEveryMatchOnceAndStop) {
    make();
    view()->findOpenByKeyboard();
    struct Case {
        std::vector<bool> shown; // per match: can it be scrolled to
        int from;
        bool next;
        int to;
    };
    // Stepping wraps around: previous from 0 among three leads to 2. With only match 1 showable,
    // next from 1 tries 2 and 0 and comes back to 1. With none showable, the index ends on the
    // direct neighbour, 1 for next and 2 for previous.
    const std::vector<Case> cases = {
        {{false, true, false}, 1, true, 1},  {{true, true, true}, 0, false, 2},    {{true, true, true}, -1, false, 2},
        {{false, false, false}, 0, true, 1}, {{false, false, false}, 0, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.next ? " next" : " previous"));
        QList<ZRProgram *> matches;
        // Match i is the programme in row i of the first channel if it can be shown, otherwise the
        // one of the day before.
        for (size_t i = 0; i < c.shown.size(); ++i)
            matches.append(c.shown[i] ? at(int(i), 0) : outsideTheGuide());
        control->slot_newFind(QStringLiteral("x"));
        // An answer that comes while the grid moves leaves the index before the first match.
        if (c.from == -1)
            view()->scroller()->scrollToVPageByItemIndex(view()->table()->rowCount() - 1);
        find.answer(matches, QStringLiteral("x"));
        QCoreApplication::sendPostedEvents();
        // Finishes the scrolling the answer started, so that the steps below do not meet a moving
        // grid.
        animations->step(5000);
        // Steps back until the wanted start is reached, at most three times, once for each match.
        // A start of -1 is left as the answer made it.
        for (int i = 0; i < 3 && c.from >= 0 && control->findIndex() != c.from; ++i)
            control->slot_previousFind();
        ASSERT_EQ(control->findIndex(), c.from);
        if (c.next)
            control->slot_nextFind();
        else
            control->slot_previousFind();
        EXPECT_EQ(control->findIndex(), c.to);
    }
    // Thousands of matches none of which can be shown: one pass, no deep recursion.
    QList<ZRProgram *> many(2000, outsideTheGuide());
    control->slot_newFind(QStringLiteral("y"));
    find.answer(many, QStringLiteral("y"));
    QCoreApplication::sendPostedEvents();
    // The jump to the first match tries all 2000 in vain and has to end with the index at 0.
    EXPECT_EQ(control->findIndex(), 0);
}

TEST_F(ControlTest, AClearDropsMatchesAndAnswersOnTheirWay) {
    make();
    view()->findOpenByKeyboard();
    control->slot_newFind(QStringLiteral("a"));
    find.answer({at(0, 0), at(1, 1)}, QStringLiteral("a"));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(control->foundPrograms().size(), 2);
    control->slot_newFind(QStringLiteral("b"));
    QCoreApplication::sendPostedEvents();
    // The answer is on its way when the channel list goes, as before a scan.
    find.answer({at(2, 2)}, QStringLiteral("b"));
    // Starts a delayed play as well, so that a search answer and a play are both pending when the
    // content goes.
    emit view()->signal_play(channels_->getService(0));
    control->stop();
    control->clearContent();
    EXPECT_TRUE(control->foundPrograms().isEmpty());
    // The updater has to be finished with the channels before they are destroyed. From here on the
    // pending answer points to a programme that is gone, so the control must drop it without
    // reading it.
    channels_->waitForUpdaterStop();
    channels_.reset();
    // Deferred deletions are asked for by type, because a plain sendPostedEvents() outside an
    // event loop leaves them in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(control->foundPrograms().isEmpty());
    clock_->advance(ESGViewControl::kPlayDelay);
    EXPECT_FALSE(emitted().contains(Action::PLAY));
    // Stepping and closing must also work with no matches and no channels, and leave the index at
    // -1.
    control->slot_nextFind();
    control->slot_previousFind();
    control->slot_closeFind();
    EXPECT_EQ(control->findIndex(), -1);
}

TEST_F(ControlTest, TheCardOpensBesideItsCell) {
    make("int:bottom-margin-left:100\nint:bottom-margin-right:100\n");
    CtxContextCard *card = control->cardControl()->getCardView(int(CtxMainCardControl::CardWidgets::InfoAndMenu));
    card->resize(300, 400);
    // The expected positions below rest on this offset of 100 and on the view width of 1280, so
    // the test stops here if either differs.
    ASSERT_EQ(view()->getChannelsViewOffset(), 100);
    ASSERT_EQ(int(view()->geometry().width()), 1280);
    struct Case {
        int left, right;
        int x;
    };
    // Cell edges are relative to the channels, so the offset of 100 is added. In the first case
    // the card starts at 700 + 100 = 800 and ends at 1100, which fits. In the second it would end
    // at 1200, which no longer counts as fitting, so it goes to the left of the cell, at 550 + 100
    // - 300 = 350.
    for (const Case &c : {Case{450, 700, 800}, Case{550, 800, 550 + 100 - 300}}) {
        SCOPED_TRACE(c.right);
        control->slot_showProgramInfoCard(channels_->getService(0), at(0, 0), QRectF(c.left, 0, c.right - c.left, 112));
        EXPECT_EQ(int(card->pos().x()), c.x);
        // The height is independent of the cell: the card is centred on the screen, at 160.
        EXPECT_EQ(int(card->pos().y()), (720 - 400) / 2);
        EXPECT_TRUE(control->cardControl()->isAnyCardVisible());
        control->slot_hideProgramInfoCard();
    }
}

} // namespace
} // namespace control_test
