// The guide view over channels of fake broadcast content, offscreen: column sizing, the top bar
// by width, the cells it writes, the dribbler and the rebuild timer on the moved clock, keys,
// clicks, the delayed play, find, and what a content clear leaves behind.
#include "guide/ESGView.h"

#include <QGraphicsAnchorLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneResizeEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "guide/ESGProgramItemDelegate.h"
#include "guide/ESGRoles.h"
#include "guide/ESGServiceHeaderSection.h"
#include "guide/ESGTableProcessThread.h"
#include "guide/guide_fixture.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "vemo_test/qt_animation.h"
#include "widgets/AdvancedKineticScroller.h"
#include "widgets/ButtonBase.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/TextInputWidget.h"

namespace view_test {
namespace {

using namespace ESGRoles;
using guide_test::local;

class ViewTest : public guide_test::GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
        animations = std::make_unique<vemo_test::ManualAnimationClock>();
    }
    void TearDown() override {
        animations.reset();
        if (view)
            view->clearContent();
        view.reset();
        ScreenGeometryUtils::setScreenSize(screen);
        GuideTest::TearDown();
    }

    // `channels` channels, each with hourly programmes from 06:00 on 1 June for a day; the clock
    // at noon. The table 1000 x 560: four columns of 250, five description rows.
    void make(int channels = 6, const std::string &esg = {}, const std::string &general = {}) {
        pinClock(local(2026, 6, 1, 12));
        std::vector<std::vector<guide_test::Slot>> programmes(static_cast<size_t>(channels));
        for (auto &channel : programmes)
            for (int h = 0; h < 24; ++h)
                channel.push_back({local(2026, 6, 1, 6).addSecs(h * 3600), 60});
        makeChannels(programmes);
        makeView(esg, general);
    }
    // A new view on the channels, reading the theme files given.
    void makeView(const std::string &esg, const std::string &general = {}) {
        if (view)
            view->clearContent();
        view.reset();
        write("esg.properties", esg);
        write("general.properties", general);
        ThemeHandler::cleanup();
        view = std::make_unique<ESGView>();
        QCoreApplication::sendPostedEvents();
        sizeTable(1000, 560);
        view->setServices(channels_.get());
    }
    void sizeTable(int width, int height) {
        view->table()->resize(width, height);
        view->countTableColumnSize();
        view->initEsgTableSize();
        view->initKineticScroller();
    }
    QVariant cell(int row, int column, int role) const {
        QTableWidgetItem *item = view->table()->item(row, column);
        return item ? item->data(role) : QVariant();
    }
    QPoint focus() const {
        QTableWidgetItem *item = view->focusedItem();
        return item ? QPoint(item->column(), item->row()) : QPoint(-1, -1);
    }
    void activate() {
        scene.addItem(view.get());
        view->show();
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activation);
    }
    ZRProgram *programmeAt(int row, int column) {
        return channels_->getService(column)->getProgram(view->builder()->getIndexOfProgram(row, column));
    }

    std::unique_ptr<vemo_test::ManualAnimationClock> animations;
    // Before the view: a view in it leaves it when the view goes.
    QGraphicsScene scene;
    std::unique_ptr<ESGView> view;
    QSize screen;
};

// ---- Layout ----

TEST_F(ViewTest, ColumnsFillTheTableInWholeColumnsOfAtLeastTheMinimum) {
    make(0);
    struct Case {
        int width;
        int columnWidth;
        int perPage;
        int extraMargin;
    };
    for (const Case &c :
         {Case{1000, 250, 4, 0}, Case{1010, 252, 4, 2}, Case{3000, 300, 10, 0}, Case{200, 100, 10, 0}}) {
        SCOPED_TRACE(c.width);
        qreal left = 0, top = 0, right = 0, bottom = 0;
        view->gridLayout()->getContentsMargins(&left, &top, &right, &bottom);
        view->table()->resize(c.width, 560);
        view->countTableColumnSize();
        qreal right2 = 0;
        view->gridLayout()->getContentsMargins(&left, &top, &right2, &bottom);
        EXPECT_EQ(view->columnWidth(), c.columnWidth);
        // A width too narrow for one column keeps the columns per page of before.
        EXPECT_EQ(view->columnsPerPage(), c.perPage);
        EXPECT_EQ(int(right2 - right), c.extraMargin);
    }
}

TEST_F(ViewTest, TopBarShowsDateTimeAndFindByViewWidth) {
    make(0);
    struct Case {
        int width;
        bool date, time, find;
    };
    for (const Case &c : {Case{1023, false, false, false}, Case{1024, false, false, true},
                          Case{1279, false, false, true}, Case{1280, true, true, true}}) {
        SCOPED_TRACE(c.width);
        view->resizeLayout(QSizeF(c.width, 720));
        const QList<QGraphicsWidget *> entries = view->topBar()->entries();
        EXPECT_EQ(entries.contains(view->dateBox()), c.date);
        EXPECT_EQ(entries.contains(view->timeButton()), c.time);
        EXPECT_EQ(entries.contains(view->findButton()), c.find);
        EXPECT_TRUE(entries.contains(view->backButton()));
        EXPECT_TRUE(entries.contains(view->viewModeButton()));
    }
    // The same size again changes nothing.
    const QList<QGraphicsWidget *> before = view->topBar()->entries();
    view->resizeLayout(QSizeF(1280, 720));
    EXPECT_EQ(view->topBar()->entries(), before);
}

// ---- Filling ----

TEST_F(ViewTest, CellsCarryTheProgrammeOfTheirGridPosition) {
    make(2);
    ASSERT_GT(view->table()->rowCount(), 0);
    view->updateVisibleColumnsDirectly();
    for (int row = 0; row < view->table()->rowCount(); ++row) {
        ZRProgram *programme = programmeAt(row, 1);
        SCOPED_TRACE(row);
        if (!programme) {
            EXPECT_TRUE(cell(row, 1, ProgramIdRole).toString().isEmpty());
            continue;
        }
        EXPECT_EQ(cell(row, 1, ProgramIdRole).toInt(), programme->getId());
        EXPECT_EQ(cell(row, 1, ProgramTitleRole).toString(), programme->getTitle());
        EXPECT_EQ(cell(row, 1, StartTimeTextRole).toString(),
                  programme->getStartDateTime().toLocalTime().toString(QStringLiteral("hh:mm")));
        // The clock stands at noon: the 12:00 programme is on air, no other.
        EXPECT_EQ(cell(row, 1, OnAirRole).toBool(),
                  programme->getStartDateTime().toLocalTime() == local(2026, 6, 1, 12));
    }
    EXPECT_TRUE(cell(0, 0, FirstVisibleColumnRole).toBool());
    EXPECT_TRUE(cell(0, 1, LastVisibleColumnRole).toBool());
}

TEST_F(ViewTest, AnEmptiedCellKeepsTheRatingAndOtherRolesAreRewritten) {
    make(1);
    auto *item = new QTableWidgetItem;
    item->setData(ParentalRatingRole, 16);
    item->setData(ProgramTitleRole, QStringLiteral("old"));
    view->table()->setRowCount(view->table()->rowCount() + 1);
    const int last = view->table()->rowCount() - 1;
    view->table()->setItem(last, 0, item);
    view->setDataForTableWidgetItem(item);
    EXPECT_EQ(item->data(ParentalRatingRole).toInt(), 16);
    EXPECT_TRUE(item->data(ProgramTitleRole).toString().isEmpty());
    EXPECT_EQ(item->data(OnAirRole), QVariant(0));
}

// The prime marks (roles 44 and 45) are not drawn on a grid that moves: every cell filled while
// the kinetic scroller runs has neither, and once it stands still they are back.
TEST_F(ViewTest, NoCellIsFilledWithAPrimeMarkWhileTheGridMoves) {
    make(6);
    view->updateVisibleColumnsDirectly();
    // Fills every cell there is again, and counts the prime marks.
    const auto marksAfterFilling = [&] {
        int marks = 0;
        for (int row = 0; row < view->table()->rowCount(); ++row)
            for (int column = 0; column < view->table()->columnCount(); ++column)
                if (QTableWidgetItem *item = view->table()->item(row, column)) {
                    view->setDataForTableWidgetItem(item);
                    marks += int(item->data(TopPrimeRole).toBool()) + int(item->data(BottomPrimeRole).toBool());
                }
        return marks;
    };
    ASSERT_GT(marksAfterFilling(), 0);
    view->scroller()->scrollToNextHPage();
    ASSERT_TRUE(view->isScrolling());
    EXPECT_EQ(marksAfterFilling(), 0);
    for (int step = 0; step < 100 && view->isScrolling(); ++step)
        animations->step(100);
    ASSERT_FALSE(view->isScrolling());
    EXPECT_GT(marksAfterFilling(), 0);
}

TEST_F(ViewTest, FutureDatesInTheInterfaceLanguage) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        std::string esg;
        QString expected;
    };
    make(1);
    for (const Case &c : {Case{"int:show-date-for-future-programs:1\n", QStringLiteral("Di.")},
                          Case{"int:show-date-for-future-programs:0\n", QString()}}) {
        SCOPED_TRACE(c.esg);
        makeView(c.esg);
        view->updateVisibleColumnsDirectly();
        // The last programme starts at 05:00 on Tuesday, 2 June.
        int row = view->table()->rowCount() - 1;
        while (row > 0 && !programmeAt(row, 0))
            --row;
        ASSERT_EQ(programmeAt(row, 0)->getStartDateTime().toLocalTime(), local(2026, 6, 2, 5));
        EXPECT_EQ(cell(row, 0, FutureDateTextRole).toString(), c.expected);
        EXPECT_TRUE(cell(0, 0, FutureDateTextRole).toString().isEmpty());
    }
    QLocale::setDefault(before);
}

TEST_F(ViewTest, TheDribblerFillsAScreenOfRowsPerTick) {
    make(6);
    view->table()->clearContents();
    view->startDribbler(true);
    const int rows = view->table()->rowCount();
    const int perTick = 560 / 112;
    ASSERT_GT(rows, 2 * perTick);
    clock_->advance(ESGView::kDribblerInterval);
    EXPECT_NE(view->table()->item(perTick - 1, 0), nullptr);
    EXPECT_EQ(view->table()->item(perTick, 0), nullptr);
    // Only the visible columns.
    EXPECT_EQ(view->table()->item(0, 4), nullptr);
    // A pass asked for without restart waits for the running one.
    view->startDribbler(false);
    EXPECT_TRUE(view->isDribblerRestartPending());
    clock_->advance(ESGView::kDribblerInterval * ((rows + perTick - 1) / perTick));
    EXPECT_NE(view->table()->item(rows - 1, 3), nullptr);
    EXPECT_FALSE(view->isDribblerRestartPending());
    EXPECT_TRUE(view->isDribblerRunning());
    clock_->advance(ESGView::kDribblerInterval * ((rows + perTick - 1) / perTick));
    EXPECT_FALSE(view->isDribblerRunning());
}

TEST_F(ViewTest, SeveralListUpdatesRebuildOnceAtTheNextTick) {
    make(2);
    QSignalSpy builds(view->builder(), &ESGTableProcessThread::finished);
    for (int i = 0; i < 3; ++i)
        emit channels_->signal_listUpdated(channels_.get());
    EXPECT_EQ(builds.count(), 0);
    clock_->advance(ESGView::kRebuildInterval);
    EXPECT_EQ(builds.count(), 1);
    clock_->advance(ESGView::kRebuildInterval);
    EXPECT_EQ(builds.count(), 1);
}

TEST_F(ViewTest, DragMovesRefillOncePerEventLoopTurn) {
    make(2);
    view->table()->clearContents();
    for (int i = 0; i < 3; ++i)
        emit view->scroller()->signal_pageMoved();
    EXPECT_EQ(view->table()->item(0, 0), nullptr);
    QCoreApplication::sendPostedEvents(view.get(), QEvent::MetaCall);
    EXPECT_NE(view->table()->item(0, 0), nullptr);
    EXPECT_TRUE(view->isDribblerRunning());
}

TEST_F(ViewTest, ChosenTimeMovesTheGridAndTheDateLabel) {
    make(1);
    view->setPrimeTime(local(2026, 6, 1, 18, 30));
    EXPECT_EQ(view->chosenSlot().start, local(2026, 6, 1, 18));
    ASSERT_NE(view->focusedItem(), nullptr);
    EXPECT_EQ(view->focusedItem()->row(), view->builder()->getRowIndexOfPrime(view->chosenSlot()));
    EXPECT_FALSE(view->dateLabel()->toPlainText().isEmpty());
    // A time outside the guide: no slot, no move.
    const QPoint before = focus();
    view->setPrimeTime(local(2026, 5, 20, 12));
    EXPECT_TRUE(view->chosenSlot().isNull());
    EXPECT_EQ(focus(), before);
}

// The last guide day paged to, and the guide rebuilt the next day: the rows of the day gone
// go with their cells; what the view held of them is held by position and reads nothing freed.
TEST_F(ViewTest, ARebuildWithFewerRowsLeavesNoFocusFindOrShownCellBehind) {
    pinClock(local(2026, 6, 1, 23, 59, 58));
    std::vector<std::vector<guide_test::Slot>> programmes(2);
    for (auto &channel : programmes)
        for (int h = 0; h < 24; ++h)
            channel.push_back({local(2026, 6, 1, 6).addSecs(h * 3600), 60});
    makeChannels(programmes);
    makeView({});
    view->updateVisibleColumnsDirectly();
    const int rows = view->table()->rowCount();
    ASSERT_EQ(rows, 24);
    view->slot_findButtonClicked(true);
    ASSERT_TRUE(view->scrollToProgram(programmeAt(rows - 1, 0), true, 0));
    view->focusTableWidgetItem(rows - 1, 1);
    ASSERT_EQ(focus(), QPoint(1, rows - 1));
    view->backButton()->click();

    emit channels_->signal_listUpdated(channels_.get());
    clock_->advance(ESGView::kRebuildInterval);
    ASSERT_EQ(view->table()->rowCount(), 6);
    EXPECT_EQ(view->focusedItem(), nullptr);
    EXPECT_EQ(view->currentFindItem(), nullptr);

    // With its cell gone an arrow starts again at the top-left cell.
    animations->step(2000);
    view->moveFocus(Action::UP);
    EXPECT_EQ(focus(), QPoint(view->table()->columnAt(5), view->table()->rowAt(5)));
    // What the guide's control does each time it opens.
    view->setPrimeTime(UiClock::now());
    EXPECT_NE(view->focusedItem(), nullptr);
    view->highlightProgramText({}, QString(), false);
    view->scrollToCurrentToLastShownItemWidget();
    view->showFocused();
    view->playFocused();
}

// A rescan to more or fewer channels: one column for each channel of the new list.
TEST_F(ViewTest, ColumnsFollowTheNumberOfChannelsAfterARescan) {
    struct Case {
        int before, after;
    };
    for (const Case &c : {Case{2, 5}, Case{5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.before << " to " << c.after);
        if (view)
            view->clearContent();
        view.reset();
        make(c.before);
        ASSERT_EQ(view->table()->columnCount(), c.before);
        view->focusTableWidgetItem(0, c.before - 1);
        view->clearContent();
        channels_->waitForUpdaterStop();
        std::vector<std::vector<guide_test::Slot>> programmes(static_cast<size_t>(c.after));
        for (auto &channel : programmes)
            channel.push_back({local(2026, 6, 1, 12), 60});
        makeChannels(programmes);
        view->setServices(channels_.get());
        emit channels_->signal_listUpdated(channels_.get());
        clock_->advance(ESGView::kRebuildInterval);
        EXPECT_EQ(view->table()->columnCount(), c.after);
        EXPECT_EQ(view->headerSection()->count(), c.after);
        view->updateVisibleColumnsDirectly();
        for (int column = 0; column < c.after; ++column)
            EXPECT_EQ(cell(0, column, ProgramIdRole).toInt(), programmeAt(0, column)->getId()) << column;
        view->moveFocus(Action::RIGHT);
    }
}

// ---- Navigation ----

TEST_F(ViewTest, ArrowsAndPagesMoveTheFocusWithinTheGrid) {
    make(6);
    view->updateVisibleColumnsDirectly();
    const int rows = view->table()->rowCount();
    struct Case {
        QPoint from;
        Action::Actions code;
        QPoint to;
    };
    const std::vector<Case> cases = {
        {{0, 3}, Action::DOWN, {0, 4}},
        {{0, rows - 1}, Action::DOWN, {0, rows - 1}},
        {{0, 0}, Action::UP, {0, 0}},
        {{0, 0}, Action::LEFT, {0, 0}},
        {{5, 0}, Action::RIGHT, {5, 0}},
        {{1, 2}, Action::RIGHT, {2, 2}},
        {{1, 2}, Action::LEFT, {0, 2}},
        {{0, 7}, Action::NEXT_CHANNEL, {0, 2}},
        {{0, 2}, Action::NEXT_CHANNEL, {0, 0}},
        {{0, 2}, Action::PREV_CHANNEL, {0, 7}},
        {{0, rows - 2}, Action::PREV_CHANNEL, {0, rows - 1}},
        {{2, 0}, Action::NEXT_GROUP, {5, 0}},
        {{2, 0}, Action::PREV_GROUP, {0, 0}},
    };
    QSignalSpy hides(view.get(), &ESGView::signal_hideProgramInfoCard);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " code " << int(c.code));
        animations->step(2000);
        view->focusTableWidgetItem(c.from.y(), c.from.x());
        hides.clear();
        view->moveFocus(c.code);
        EXPECT_EQ(focus(), c.to);
        // Also at an edge, where nothing moves.
        EXPECT_EQ(hides.count(), 1);
    }
    // Without a focused cell an arrow focuses the cell under the top-left corner.
    animations->step(2000);
    view->focusTableWidgetItem(-1, -1);
    view->moveFocus(Action::DOWN);
    EXPECT_EQ(focus(), QPoint(view->table()->columnAt(5), view->table()->rowAt(5)));
}

TEST_F(ViewTest, FocusCyclesThroughGridBarsAndHeader) {
    make(3);
    activate();
    view->focusTableWidgetItem(2, 1);
    const auto step = [&](Action::Actions code) {
        Action action(nullptr, code);
        view->handleAction(&action, false);
        EXPECT_EQ(action.getAction(), Action::NONE);
    };
    enum Where {
        Grid,
        Bar,
        Header
    };
    const auto where = [&] {
        if (view->topBar()->getFocusedWidget())
            return Bar;
        return view->headerHasFocus() ? Header : Grid;
    };
    struct Case {
        Action::Actions code;
        std::vector<Where> path;
    };
    for (const Case &c :
         {Case{Action::FOCUS_NEXT, {Bar, Header, Grid}}, Case{Action::FOCUS_PREVIOUS, {Header, Bar, Grid}}}) {
        SCOPED_TRACE(int(c.code));
        for (Where expected : c.path) {
            step(c.code);
            EXPECT_EQ(where(), expected);
            // The cell focus is shown only while the grid has the focus.
            EXPECT_EQ(view->focusedItem() != nullptr, expected == Grid);
        }
        EXPECT_EQ(focus(), QPoint(1, 2));
    }
}

TEST_F(ViewTest, HeaderClickPlaysOnceAfterTheDelay) {
    make(3);
    QSignalSpy plays(view.get(), &ESGView::signal_play);
    emit view->headerSection()->sectionClicked(1);
    clock_->advance(300);
    emit view->headerSection()->sectionClicked(2);
    clock_->advance(199);
    EXPECT_EQ(plays.count(), 0);
    clock_->advance(1);
    ASSERT_EQ(plays.count(), 1);
    EXPECT_EQ(plays.first().first().value<ZRService *>(), channels_->getService(1));
    clock_->advance(1000);
    EXPECT_EQ(plays.count(), 1);
    // Nothing while the time selector holds the clicks.
    view->setAllowMouseClicks(false);
    emit view->headerSection()->sectionClicked(0);
    clock_->advance(1000);
    EXPECT_EQ(plays.count(), 1);
}

TEST_F(ViewTest, ClicksOpenCardsByClickOrByLongPress) {
    struct Case {
        std::string general;
        bool clickOpens;
        bool longPressOpens;
    };
    make(2);
    for (const Case &c : {Case{"int:use_tap_and_hold_trigger:0\n", true, true},
                          Case{"int:use_tap_and_hold_trigger:1\n", false, true}}) {
        SCOPED_TRACE(c.general);
        makeView({}, c.general);
        view->updateVisibleColumnsDirectly();
        QSignalSpy cards(view.get(), &ESGView::signal_showProgramInfoCard);
        QTableWidgetItem *item = view->table()->item(1, 1);
        view->table()->setCurrentItem(item);
        emit view->table()->itemClicked(item);
        EXPECT_EQ(cards.count(), c.clickOpens ? 1 : 0);
        EXPECT_EQ(focus() == QPoint(1, 1), c.clickOpens);
        cards.clear();
        emit view->table()->customContextMenuRequested(view->table()->visualItemRect(item).center());
        EXPECT_EQ(cards.count(), c.longPressOpens ? 1 : 0);
        if (!cards.isEmpty()) {
            EXPECT_EQ(cards.first().at(1).value<ZRProgram *>(), programmeAt(1, 1));
        }
    }
}

// ---- Find ----

TEST_F(ViewTest, FindBarCountsMatchesAndCloses) {
    make(3);
    activate();
    view->updateVisibleColumnsDirectly();
    QSignalSpy finds(view.get(), &ESGView::signal_newFind);
    QSignalSpy closes(view.get(), &ESGView::signal_closeFindClicked);
    view->findOpenByKeyboard();
    EXPECT_TRUE(view->findBar()->isVisible());
    EXPECT_FALSE(view->topBar()->isVisible());
    EXPECT_EQ(view->findBar()->getFocusedWidget(), view->findInput());

    QList<ZRProgram *> matches = {programmeAt(0, 0), programmeAt(4, 2)};
    const QString text = QStringLiteral("c2");
    view->highlightProgramText(matches, text, true);
    ASSERT_TRUE(view->scrollToProgram(matches[1], true, 1));
    EXPECT_EQ(view->matchesButton()->widget()->property("text").toString().section('\n', 1), QStringLiteral("2/2"));
    QTableWidgetItem *current = view->currentFindItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->data(CurrentFindMatchRole).toInt(), 1);
    EXPECT_EQ(current->data(FindTextRole).toString(), text);
    EXPECT_EQ(focus(), QPoint(current->column(), current->row()));

    // With the find bar open, 15 and 16 step through the matches.
    QSignalSpy previous(view.get(), &ESGView::signal_previousFindClicked);
    Action channelUp(nullptr, Action::NEXT_CHANNEL);
    view->handleAction(&channelUp, false);
    EXPECT_EQ(channelUp.getAction(), Action::NONE);
    EXPECT_EQ(previous.count(), 1);

    // Back with text in the focused input leaves the bar open; with an empty input it closes.
    view->findBar()->setFocusToWidget(view->findInput());
    view->findInput()->lineEdit()->setText(QStringLiteral("c2"));
    Action back(nullptr, Action::BACK);
    view->handleAction(&back, false);
    EXPECT_EQ(back.getAction(), Action::NONE);
    EXPECT_TRUE(view->findBar()->isVisible());
    Action enter(nullptr, Action::ENTER);
    view->handleAction(&enter, false);
    ASSERT_EQ(finds.count(), 1);
    EXPECT_EQ(finds.first().first().toString(), QStringLiteral("c2"));
    view->findBar()->setFocusToWidget(view->findInput());
    view->findInput()->lineEdit()->clear();
    Action back2(nullptr, Action::BACK);
    view->handleAction(&back2, false);
    EXPECT_FALSE(view->findBar()->isVisible());
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(view->matchesButton()->widget()->property("text").toString().section('\n', 1), QStringLiteral("0/0"));

    // Removing the highlight clears the cells; highlighting while the bar is closed does nothing.
    view->highlightProgramText(matches, QString(), false);
    view->updateVisibleColumnsDirectly();
    EXPECT_TRUE(current->data(FindTextRole).toString().isEmpty());
    QList<ZRProgram *> again = {programmeAt(0, 0)};
    view->highlightProgramText(again, text, true);
    EXPECT_TRUE(programmeAt(0, 0)->getData(1).toString().isEmpty());
}

TEST_F(ViewTest, AfterAClearNoChannelProgrammeOrMatchIsHeld) {
    make(3);
    view->updateVisibleColumnsDirectly();
    view->slot_findButtonClicked(true);
    ASSERT_TRUE(view->showInfoCard(view->table()->item(1, 1)));
    ASSERT_TRUE(view->scrollToProgram(programmeAt(2, 2), true, 0));
    emit view->headerSection()->sectionClicked(1);
    view->clearContent();
    EXPECT_EQ(view->selectedService(), nullptr);
    EXPECT_EQ(view->currentFindProgram(), nullptr);
    EXPECT_EQ(view->currentFindItem(), nullptr);
    EXPECT_EQ(view->focusedItem(), nullptr);
    // The channel list goes, as on a new scan; what follows touches none of it (ASan).
    channels_->waitForUpdaterStop();
    channels_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSignalSpy plays(view.get(), &ESGView::signal_play);
    clock_->advance(1000);
    EXPECT_EQ(plays.count(), 0);
    emit view->table()->cellPressed(0, 0);
    view->closeFindButton()->click();
    view->highlightProgramText({}, QString(), false);
    view->moveFocus(Action::DOWN);
    EXPECT_TRUE(view->table()->item(0, 0)->data(ProgramTitleRole).toString().isEmpty());
}

} // namespace
} // namespace view_test
