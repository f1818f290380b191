// The recordings view: column sizing, the table's content from recordings and schedulings
// groups, and moving through it by keys and mouse.
#include <QGraphicsAnchorLayout>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidgetItem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "log_capture.h"
#include "rec_fixture.h"
#include "recordings/RecView.h"
#include "recordings/RecViewHeaderSection.h"
#include "strip/RecCellRoles.h"
#include "strip/RecViewItemDelegate.h"
#include "widgets/AdvancedKineticScroller.h"
#include "widgets/ButtonBase.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/ZRTableWidget.h"
#include <QGraphicsTextItem>

namespace rec_view_test {
namespace {

constexpr const char *kTheme = "string:header-text-font:Liberation Sans, 20, 0, 0\n"
                               "int:program-item-area-small-height:58\n"
                               "int:program-item-area-large-height:112\n"
                               "int:program-item-area-minimum-width:240\n"
                               "int:table-title-area-cell-height:30\n"
                               "string:time-text-format:hh:mm\n"
                               "string:date-text-format:ddd d.M.\n";

class RecViewTest : public recordings_test::RecTest {
protected:
    void SetUp() override {
        RecTest::SetUp();
        write("recordings.properties", kTheme);
        write("general.properties", tapAndHold ? "int:use_tap_and_hold_trigger:1\n" : "");
        view = std::make_unique<RecView>();
    }
    void TearDown() override {
        view.reset();
        RecTest::TearDown();
    }
    // A recordings group with lists of the given lengths, list i titled "List i".
    PlaylistGroup *recordings(const std::vector<int> &lengths,
                              MediaObject::MediaObjectType type = MediaObject::TYPE_GROUP_RECORDINGS) {
        PlaylistGroup *made = group(type);
        for (size_t i = 0; i < lengths.size(); ++i) {
            PlaylistObject *list = addList(made, "List " + std::to_string(i), unsigned(i));
            for (int k = 0; k < lengths[i]; ++k)
                clip(list, "R" + std::to_string(i) + "." + std::to_string(k), 5400, 0,
                     type == MediaObject::TYPE_GROUP_SCHEDULINGS ? AvContent::AV_TYPE_SCHEDULING
                                                                 : AvContent::AV_TYPE_RECORDING);
        }
        return made;
    }
    // The table sized to `width` x `height` and its columns counted again.
    void sizeTable(int width, int height = 600) {
        view->table()->resize(width, height);
        view->initTableColumnSize();
    }
    QVariant cell(int row, int column, int role) const {
        QTableWidgetItem *item = view->table()->item(row, column);
        return item ? item->data(role) : QVariant();
    }
    // The view in an active scene, so that its items can take the keyboard focus.
    void activate(QGraphicsScene &scene) {
        scene.addItem(view.get());
        view->show();
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activation);
    }
    QString titleAt(int row, int column) const { return cell(row, column, RecCellTitleRole).toString(); }

    bool tapAndHold = false;
    std::unique_ptr<RecView> view;
};

// ---- Layout and sizing ----

TEST_F(RecViewTest, ColumnSizingFitsWholeColumnsOfAtLeastTheMinimum) {
    struct Case {
        int width;
        int columnWidth;
        int columns;
        int extraRightMargin;
    };
    for (const Case c : {Case{2400, 240, 10, 0}, Case{2399, 266, 9, 5}, Case{250, 250, 1, 0}, Case{239, 239, 1, 0}}) {
        SCOPED_TRACE(c.width);
        view = std::make_unique<RecView>();
        qreal l, t, before, b, after;
        view->tableLayout()->getContentsMargins(&l, &t, &before, &b);
        sizeTable(c.width);
        view->tableLayout()->getContentsMargins(&l, &t, &after, &b);
        EXPECT_EQ(view->columnWidth(), c.columnWidth);
        EXPECT_EQ(view->visibleColumnCount(), c.columns);
        EXPECT_EQ(after - before, c.extraRightMargin);
    }
}

TEST_F(RecViewTest, ResizeToTheSameSizeChangesNothingAndTheThemeDecidesTheTimeFormat) {
    const QSizeF size = view->viewSize();
    view->resizeLayout(QSize(1280, 720));
    EXPECT_EQ(view->viewSize(), QSizeF(1280, 720));
    EXPECT_EQ(view->topBar()->geometry().width(), 1280);
    const int width = view->columnWidth();
    view->table()->resize(2400, 300);
    view->resizeLayout(QSize(1280, 720));
    EXPECT_EQ(view->columnWidth(), width) << "the same size sizes nothing again";
    EXPECT_NE(size, QSizeF(1280, 720));

    EXPECT_EQ(view->timeFormat(), QStringLiteral("hh:mm"));
    write("recordings.properties", "int:width:1920\n");
    ThemeHandler::cleanup();
    RecView bare;
    EXPECT_EQ(bare.timeFormat(), QString()) << "a theme without the key leaves it empty";
}

// ---- Content ----

TEST_F(RecViewTest, ListsBecomeColumnsAndShortListsEndInEmptyCells) {
    PlaylistGroup *group = recordings({3, 0, 5});
    view->setRecordings(group);
    ZRTableWidget *table = view->table();
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_FALSE(table->isColumnHidden(0));
    EXPECT_TRUE(table->isColumnHidden(1));
    EXPECT_FALSE(table->isColumnHidden(2));
    EXPECT_EQ(view->headerSection()->mediaListGroup(), group);

    EXPECT_FALSE(cell(0, 0, RecCellIdRole).toString().isEmpty());
    EXPECT_EQ(cell(0, 0, RecCellDurationRole).toUInt(), 5400u);
    EXPECT_EQ(cell(0, 0, RecCellSchedulingRole).toBool(), false);
    EXPECT_EQ(cell(3, 0, RecCellIdRole).toString(), QString()) << "empty cell";
    EXPECT_TRUE(cell(3, 0, RecCellLogoRole).value<QPixmap>().isNull());
    EXPECT_FALSE(cell(3, 0, RecCellActiveRecordingRole).toBool());
    EXPECT_EQ(table->rowHeight(0), 112 + 2 + 20);
    EXPECT_EQ(table->columnWidth(0), view->columnWidth());

    QStringList titles;
    for (int r = 0; r < 5; ++r)
        titles << titleAt(r, 2);
    EXPECT_EQ(titles.size(), 5);
    EXPECT_TRUE(titles.contains(QStringLiteral("R2.4"))) << titles.join(',').toStdString();
}

// Lists shorter than the table's height: a page move refreshes every row down to the last.
TEST_F(RecViewTest, APageMoveRefreshesRowsThatEndAboveTheTablesBottom) {
    view->setRecordings(recordings({2, 2}));
    sizeTable(1000, 600);
    ASSERT_LT(view->table()->rowHeight(0) * 2, 600);
    for (int r = 0; r < 2; ++r)
        delete view->table()->takeItem(r, 0);
    view->slot_pageMoved();
    EXPECT_EQ(titleAt(0, 0), QStringLiteral("R0.0"));
    EXPECT_EQ(titleAt(1, 0), QStringLiteral("R0.1"));
}

TEST_F(RecViewTest, SchedulingsSwitchListModeAndGroupUpdates) {
    view->setRecordings(recordings({2}));
    view->setSchedulings(recordings({1, 1}, MediaObject::TYPE_GROUP_SCHEDULINGS));
    view->moveFocus(Action::DOWN);
    QSignalSpy hides(view.get(), &RecView::signal_hideProgramInfoCard);

    view->setRecordingViewMode(true);
    EXPECT_EQ(view->focusPosition(), QPoint(-1, -1)) << "the focus is cleared";
    EXPECT_EQ(hides.count(), 1);
    EXPECT_EQ(view->table()->columnCount(), 2);
    EXPECT_TRUE(cell(0, 0, RecCellSchedulingRole).toBool());
    EXPECT_TRUE(cell(0, 1, RecCellSchedulingRole).toBool());
    view->setRecordingViewMode(false);
    EXPECT_EQ(view->table()->columnCount(), 1);

    // List mode there and back.
    view->toggleView();
    EXPECT_TRUE(view->isListMode());
    EXPECT_EQ(view->itemDelegate()->getViewMode(), PlaylistDelegate::ListMode);
    EXPECT_EQ(view->table()->rowHeight(0), 58);
    view->toggleView();
    EXPECT_EQ(view->itemDelegate()->getViewMode(), PlaylistDelegate::DescriptionMode);
    EXPECT_EQ(view->table()->rowHeight(0), 134);

    // Closed gates: the button only hides the card.
    view->setAllowButtonClicks(false);
    view->slot_listViewButtonClicked(false);
    EXPECT_FALSE(view->isListMode());

    // A list added to the shown group becomes a column.
    PlaylistGroup *shown = static_cast<PlaylistGroup *>(view->currentGroup());
    PlaylistObject *added = addList(shown, "Later", 9);
    clip(added, "Late one", 60, 0, AvContent::AV_TYPE_RECORDING);
    strip_test::settle();
    view->slot_mediaObjectListUpdated(shown, added);
    EXPECT_EQ(view->table()->columnCount(), 2);
}

// Both update slots resize the table to the shown group and fill every cell, as does a refill
// of the visible columns; without a shown group they do nothing.
TEST_F(RecViewTest, UpdatesResizeAndRefillTheShownGroup) {
    using Update = std::function<void(RecView *, MediaListGroup *, MediaList *)>;
    struct Case {
        const char *name;
        Update update;
    };
    const Case cases[] = {
        {"list updated", [](RecView *v, MediaListGroup *g, MediaList *l) { v->slot_mediaObjectListUpdated(g, l); }},
        {"object updated", [](RecView *v, MediaListGroup *, MediaList *l) { v->slot_mediaObjectUpdated(l); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view = std::make_unique<RecView>();
        c.update(view.get(), nullptr, nullptr);
        EXPECT_EQ(view->table()->columnCount(), 0);
        PlaylistGroup *shown = recordings({1});
        view->setRecordings(shown);
        PlaylistObject *added = addList(shown, "Later", 9);
        clip(added, "Late one", 60, 0, AvContent::AV_TYPE_RECORDING);
        clip(added, "Later one", 60, 0, AvContent::AV_TYPE_RECORDING);
        strip_test::settle();
        c.update(view.get(), shown, added);
        EXPECT_EQ(view->table()->columnCount(), 2);
        EXPECT_EQ(view->table()->rowCount(), 2);
        const QStringList titles = {titleAt(0, 1), titleAt(1, 1)};
        EXPECT_TRUE(titles.contains(QStringLiteral("Late one")) && titles.contains(QStringLiteral("Later one")))
            << titles.join(',').toStdString();
        EXPECT_EQ(cell(1, 0, RecCellIdRole).toString(), QString()) << "the shorter list ends in an empty cell";
    }
    sizeTable(1000, 600);
    const QString first = titleAt(0, 1);
    delete view->table()->takeItem(0, 1);
    view->updateVisibleColumns();
    EXPECT_EQ(titleAt(0, 1), first);
}

TEST_F(RecViewTest, TitleAndListButtonSpeakTheUsersLanguage) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("de_DE"));
    view->setRecordings(recordings({1}));
    view->setRecordingViewMode(true);
    EXPECT_EQ(view->titleWidget()->textItem()->toPlainText(), QStringLiteral("Geplante Aufnahmen"));
    view->setRecordingViewMode(false);
    EXPECT_EQ(view->titleWidget()->textItem()->toPlainText(), QStringLiteral("Aufnahmen"));
    view->toggleView();
    dictionary.setLanguage(QStringLiteral("en_US"));
}

TEST_F(RecViewTest, SchedulingsBeforeTheyAreAttachedShowAnEmptyTable) {
    view->setRecordings(recordings({2}));
    view->setRecordingViewMode(true);
    EXPECT_EQ(view->table()->columnCount(), 0);
    EXPECT_EQ(view->headerSection()->mediaListGroup(), nullptr);
}

TEST_F(RecViewTest, ListChangedFromAnotherThreadWhileTheTableRefills) {
    PlaylistGroup *group = recordings({5, 5});
    view->setRecordings(group);
    PlaylistObject *list = static_cast<PlaylistObject *>(group->getMediaListAt(0));
    std::atomic<bool> done{false};
    // The recorder's bridge adds and takes out entries from its own thread.
    ClipObject *extra = clip(list, "Extra", 60, 0, AvContent::AV_TYPE_RECORDING);
    list->removeObject(extra);
    std::thread writer([&] {
        for (int i = 0; i < 1000; ++i) {
            list->insertObject(extra);
            list->removeObject(extra);
        }
        done = true;
    });
    while (!done)
        view->updateTableItems(-1, -1);
    writer.join();
    strip_test::settle();
    view->updateTableItems(-1, -1);
    EXPECT_EQ(list->count(), 5);
    delete extra;
}

// ---- Navigation ----

class RecNavigationTest : public RecViewTest {
protected:
    void SetUp() override {
        RecViewTest::SetUp();
        // Ten lists of six; list 2 empty; four columns of 250 on a page.
        std::vector<int> lengths(10, 6);
        lengths[2] = 0;
        view->setRecordings(recordings(lengths));
        sizeTable(1000, 400);
    }
};

TEST_F(RecNavigationTest, MoveFocusTable) {
    struct Case {
        const char *name;
        QPoint from; // column, row
        Action::Actions code;
        QPoint to;
    };
    const Case cases[] = {
        {"right", {0, 0}, Action::RIGHT, {1, 0}},
        {"right skips the hidden column", {1, 0}, Action::RIGHT, {3, 0}},
        {"left skips it too", {3, 0}, Action::LEFT, {1, 0}},
        {"left at the edge", {0, 2}, Action::LEFT, {0, 2}},
        {"right at the edge", {9, 2}, Action::RIGHT, {9, 2}},
        {"up at the top", {4, 0}, Action::UP, {4, 0}},
        {"down", {4, 0}, Action::DOWN, {4, 1}},
        {"down at the bottom", {4, 5}, Action::DOWN, {4, 5}},
        {"channel up by a page of rows", {4, 2}, Action::NEXT_CHANNEL, {4, 0}},
        {"channel down stops at the last row", {4, 3}, Action::PREV_CHANNEL, {4, 5}},
        {"next group", {1, 0}, Action::NEXT_GROUP, {4, 0}},
        {"next group at the end", {8, 0}, Action::NEXT_GROUP, {9, 0}},
        {"previous group", {5, 0}, Action::PREV_GROUP, {3, 0}},
        {"previous group at the start", {1, 0}, Action::PREV_GROUP, {0, 0}},
        {"other codes", {4, 4}, Action::PLAY, {4, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->scroller()->stopAutoScroll();
        view->focusTableWidgetItem(c.from.y(), c.from.x());
        QSignalSpy hides(view.get(), &RecView::signal_hideProgramInfoCard);
        view->moveFocus(c.code);
        EXPECT_EQ(view->focusPosition(), c.to);
        EXPECT_GE(hides.count(), 1);
        EXPECT_TRUE(cell(c.to.y(), c.to.x(), RecCellFocusedRole).toBool());
    }
}

TEST_F(RecNavigationTest, FirstKeyFocusesTheTopLeftCellAndTheBarTakesTheFocusBack) {
    view->focusTableWidgetItem(-1, -1);
    view->moveFocus(Action::RIGHT);
    EXPECT_EQ(view->focusPosition(), QPoint(0, 0));

    QGraphicsScene scene;
    activate(scene);
    view->moveFocus(Action::DOWN);
    view->table()->setFocus();
    Action next(nullptr, Action::FOCUS_NEXT);
    view->handleAction(&next);
    EXPECT_EQ(next.getAction(), Action::NONE);
    EXPECT_EQ(view->focusPosition(), QPoint(-1, -1));
    EXPECT_EQ(view->lastFocusPosition(), QPoint(0, 1));
    Action back(nullptr, Action::FOCUS_PREVIOUS);
    view->handleAction(&back);
    EXPECT_EQ(view->focusPosition(), QPoint(0, 1));
    scene.removeItem(view.get());
}

TEST_F(RecNavigationTest, EnterOnABarButtonPressesIt) {
    QGraphicsScene scene;
    activate(scene);
    QSignalSpy back(view.get(), &RecView::signal_backButtonClicked);
    view->topBar()->setFocusToWidget(view->backButton());
    Action enter(nullptr, Action::ENTER);
    view->handleAction(&enter);
    EXPECT_EQ(enter.getAction(), Action::NONE);
    EXPECT_EQ(back.count(), 1);

    Action own(view.get(), Action::ENTER);
    view->handleAction(&own);
    EXPECT_EQ(own.getAction(), Action::ENTER) << "the view's own actions are ignored";
    scene.removeItem(view.get());
}

TEST_F(RecNavigationTest, MouseClicksAndGates) {
    QSignalSpy cards(view.get(), &RecView::signal_showProgramInfoCard);
    QSignalSpy backs(view.get(), &RecView::signal_backButtonClicked);
    const auto release = [&](QPoint at, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, at, button, Qt::NoButton, Qt::NoModifier);
        view->slot_mouseReleased(&event);
    };
    release(QPoint(260, 140), Qt::LeftButton);
    ASSERT_EQ(cards.count(), 1);
    EXPECT_EQ(view->focusPosition(), QPoint(1, 1));
    EXPECT_EQ(cards[0][2].toRectF(), QRectF(view->table()->visualItemRect(view->table()->item(1, 1))));

    // A click beyond the rows finds no item and asks for no card.
    view->table()->setRowCount(7);
    release(QPoint(10, 6 * 134 + 10), Qt::LeftButton);
    EXPECT_EQ(cards.count(), 1);

    view->setAllowButtonClicks(false);
    view->slot_backButtonClicked(false);
    EXPECT_EQ(backs.count(), 0);
    view->setAllowButtonClicks(true);
    view->slot_backButtonClicked(false);
    EXPECT_EQ(backs.count(), 1);
    EXPECT_EQ(view->lastShownItemPosition(), QPoint(5, 5));
}

// The time-selector button's slot (the screen has no such button) only hides the card when a
// gate is closed; the table's press slot hides it; the rest change nothing on screen.
TEST_F(RecNavigationTest, SlotsWithoutAButtonOrConnectionChangeNothingElse) {
    view->focusTableWidgetItem(1, 3);
    QSignalSpy hides(view.get(), &RecView::signal_hideProgramInfoCard);
    QSignalSpy selectors(view.get(), &RecView::signal_showTimeSelector);
    QSignalSpy cards(view.get(), &RecView::signal_showProgramInfoCard);
    QSignalSpy plays(view.get(), &RecView::signal_play);
    struct Case {
        const char *name;
        std::function<void()> call;
        int hides;
        int selectors;
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, 10), QPoint(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    const Case cases[] = {
        {"time selector, gates open", [&] { view->slot_timeSelectorBtnClicked(true); }, 1, 1},
        {"time selector, button gate closed",
         [&] {
             view->setAllowButtonClicks(false);
             view->slot_timeSelectorBtnClicked(true);
             view->setAllowButtonClicks(true);
         },
         1, 0},
        {"time selector, mouse gate closed",
         [&] {
             view->setAllowMouseClicks(false);
             view->slot_timeSelectorBtnClicked(true);
             view->setAllowMouseClicks(true);
         },
         1, 0},
        {"table press", [&] { view->slot_tableMousePressedEvent(&press); }, 1, 0},
        {"play key", [&] { view->playFocused(); }, 0, 0},
        {"mouse press", [&] { view->slot_mousePressed(&press); }, 0, 0},
        {"cell press", [&] { view->slot_tableCellPressed(0, 0); }, 0, 0},
        {"item press", [&] { view->slot_updateFocusedTableWidgetItem(view->table()->item(0, 0)); }, 0, 0},
        {"context menu", [&] { view->slot_contextMenuRequested(QPoint(10, 10)); }, 0, 0},
        {"header click", [&] { view->slot_tableHeaderClicked(0); }, 0, 0},
        {"spare buttons",
         [&] {
             view->slot_buttonClicked(true);
             view->slot_testButtonClicked(true);
         },
         0, 0},
        {"timers and content",
         [&] {
             view->startTimers();
             view->stopTimers();
             view->updateContent();
         },
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hides.clear();
        selectors.clear();
        c.call();
        EXPECT_EQ(hides.count(), c.hides);
        EXPECT_EQ(selectors.count(), c.selectors);
        EXPECT_EQ(view->focusPosition(), QPoint(3, 1));
        EXPECT_TRUE(cell(1, 3, RecCellFocusedRole).toBool());
    }
    EXPECT_EQ(cards.count(), 0);
    EXPECT_EQ(plays.count(), 0);
}

// The card is placed by the table's left edge in the view: the proxy's, which the table's own
// geometry already follows.
TEST_F(RecViewTest, TheViewOffsetIsTheTablesLeftEdgeInTheView) {
    write("recordings.properties", std::string(kTheme) + "int:bottom-margin-left:100\n");
    ThemeHandler::cleanup();
    view = std::make_unique<RecView>();
    view->resizeLayout(QSize(1280, 720));
    EXPECT_EQ(view->getViewOffset(), 100);
}

class RecTapAndHoldTest : public RecNavigationTest {
protected:
    void SetUp() override {
        tapAndHold = true;
        RecNavigationTest::SetUp();
    }
};

TEST_F(RecTapAndHoldTest, LeftOnlyFocusesRightShowsTheCard) {
    QSignalSpy cards(view.get(), &RecView::signal_showProgramInfoCard);
    QMouseEvent left(QEvent::MouseButtonRelease, QPoint(260, 10), QPoint(260, 10), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    view->slot_mouseReleased(&left);
    EXPECT_EQ(view->focusPosition(), QPoint(1, 0));
    EXPECT_EQ(cards.count(), 0);
    QMouseEvent right(QEvent::MouseButtonRelease, QPoint(260, 10), QPoint(260, 10), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
    view->slot_mouseReleased(&right);
    EXPECT_EQ(cards.count(), 1);
}

} // namespace
} // namespace rec_view_test
