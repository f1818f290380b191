// The catalogue view: which playlists get columns, the three view modes and the stored mode,
// the playing marker, sizes from the unit grid (also before the theme configuration), and the
// navigation between the top bar and the columns by keys, wheel and taps.
#include <QGraphicsSceneWheelEvent>
#include <QSettings>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeConf.h"
#include "extras/MMGView.h"
#include "extras/mmg_fixture.h"
#include "log_capture.h"
#include "vemo_test/temp_dir.h"
#include "widgets/ButtonBase.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/ScrollAreaWidget.h"
#include "widgets/TextIconButton.h"

namespace mmg_view_test {
namespace {

// The unit grid of that unit width, margin and overhead (below 6), on a screen it fits.
void setGrid(int unit, int margin, int overhead) {
    // The width is built so that six units, two margins and the leftover fill it exactly: unit
    // 240, margin 24 and overhead 5 give 48 + 1440 + 5 = 1493. An overhead of 6 or more could be
    // shared out as a wider unit. The screen size found on entry is put back, so only the grid
    // stays changed.
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    ScreenGeometryUtils::setScreenSize(QSize(2 * margin + 6 * unit + overhead, 720));
    ScreenGeometryUtils::calculateDefaultUnitWidth(margin, unit, 0);
    ScreenGeometryUtils::setScreenSize(screen);
}

// Each test gets one configured view, and what that view signals is written into the counters and
// lists below. Tests act on the view and then compare these records, so a test that needs a fresh
// start has to reset them itself.
class CatalogueViewTest : public mmg_test::CatalogueTest {
protected:
    // The base runs first because it sets the 1280 x 720 screen and writes the icon sheet and the
    // card properties, which have to be in place when the view is built.
    void SetUp() override {
        CatalogueTest::SetUp();
        // Kept in the order of setGrid's parameters, so that TearDown can hand the three values
        // straight back.
        grid = {ScreenGeometryUtils::getDefaultUnitWidth(), ScreenGeometryUtils::getMarginWidth(),
                ScreenGeometryUtils::getPixelOverhead()};
        view = makeView(true);
    }
    // The view goes first, while the group and the playlists its columns show still exist; the
    // base resets the group afterwards. The grid is static state that outlives the test, so it is
    // restored here even for tests that never changed it.
    void TearDown() override {
        delete view;
        setGrid(grid[0], grid[1], grid[2]);
        CatalogueTest::TearDown();
    }
    // The caller deletes the view. The scene takes ownership in addItem, but a graphics item
    // removes itself from its scene when destroyed, so an explicit delete does not lead to a
    // second one.
    MMGView *makeView(bool configured) {
        auto *made = new MMGView;
        scene.addItem(made);
        if (configured)
            made->setThemeConf(&conf);
        made->show();
        // The lambdas write to the fixture, not to the view, so a second view made by a test adds
        // to the same counters and lists.
        QObject::connect(made, &MMGView::signal_hideCard, [this] { ++hides; });
        // One signal appends to all three lists, so equal indexes in cards, cardLists and
        // cardRects belong to the same request.
        QObject::connect(made, &MMGView::signal_showCard, [this](MediaList *list, MediaObject *object, QRectF rect) {
            cards << object;
            cardLists << list;
            cardRects << rect;
        });
        // signal_play exists for clips and for playlists, hence the explicit overloads. Both
        // append a title to the same list, which keeps the order between clip and playlist
        // requests visible.
        QObject::connect(made, qOverload<ClipObject *>(&MMGView::signal_play),
                         [this](ClipObject *clip) { played << clip->getTitle(); });
        QObject::connect(made, qOverload<PlaylistObject *>(&MMGView::signal_play),
                         [this](PlaylistObject *list) { played << list->getTitle(); });
        QObject::connect(made, &MMGView::signal_searchButtonClicked, [this] { ++searches; });
        QObject::connect(made, &MMGView::signal_backButtonClicked, [this] { ++backs; });
        return made;
    }
    // Compares playlist pointers, not titles. The result is null for a playlist without a column,
    // and the callers here use it unchecked, so they may only pass playlists that are shown.
    PlaylistWidget *columnOf(PlaylistObject *playlist) const {
        for (PlaylistWidget *column : view->playlistWidgets())
            if (column->getPlaylist() == playlist)
                return column;
        return nullptr;
    }
    // Turns the focus into text that a table can compare: a button gives "mode", "search" or
    // "back", a column gives for example "A row 3", and "none" means that neither holds it. The
    // buttons are asked first.
    std::string where() const {
        const std::pair<ButtonBase *, const char *> buttons[] = {
            {view->viewModeButton(), "mode"}, {view->searchButton(), "search"}, {view->backButton(), "back"}};
        for (const auto &[button, name] : buttons)
            if (button->hasFocus())
                return name;
        for (PlaylistWidget *column : view->playlistWidgets())
            if (column->listWidget()->hasFocus())
                return column->getPlaylist()->getTitle().toStdString() + " row " +
                       std::to_string(column->getCurrentRow());
        return "none";
    }
    // Needs a playlist with a column. The bar gives up its focus before the column takes it, and
    // the row is set last, so it stands whatever row the focus change itself selected.
    void focusColumn(PlaylistObject *playlist, int row) {
        PlaylistWidget *column = columnOf(playlist);
        view->topBar()->resetFocus();
        view->scrollArea()->setFocusToWidget(column, false);
        column->listWidget()->setCurrentRow(row);
    }
    // The bar is told which entry is current, and the button also gets the real item focus,
    // because where() looks at hasFocus().
    void focusButton(ButtonBase *button) {
        view->topBar()->setFocusToWidget(button);
        button->setFocus(Qt::TabFocusReason);
    }

    std::array<int, 3> grid{};
    // The views receive the address of this object, so it has to outlive them; TearDown deletes
    // the fixture's view while the members still exist.
    ThemeConf conf{QStringLiteral("video-catalog-conf")};
    MMGView *view = nullptr;
    int hides = 0;
    int searches = 0;
    int backs = 0;
    QList<MediaObject *> cards;
    QList<MediaList *> cardLists;
    QList<QRectF> cardRects;
    QStringList played;
};

// Eight entries go in and four columns are expected, in the order of the group. The channel list
// stands between "last search" and "favourites", so the expected titles also show that an entry
// which is no playlist is passed over without ending the walk.
TEST_F(CatalogueViewTest, RelatedClipsRecorderListsAndOtherEntriesGetNoColumn) {
    column(PlaylistObject::ROLE_DEFAULT, 1, "default");
    column(PlaylistObject::ROLE_RELATED, 1, "related");
    column(PlaylistObject::ROLE_LAST_SEARCH, 1, "last search");
    group->insertObject(channelList());
    column(PlaylistObject::ROLE_FAVORITES, 1, "favourites");
    column(PlaylistObject::ROLE_RECOMMENDED, 1, "recommended");
    column(PlaylistObject::ROLE_SCHEDULED, 1, "scheduled");
    column(PlaylistObject::ROLE_RECORDINGS, 1, "recordings");
    view->setPlaylistGroup(group.get());
    QStringList titles;
    for (PlaylistWidget *shown : view->playlistWidgets())
        titles << shown->getPlaylist()->getTitle();
    EXPECT_EQ(titles, (QStringList{"default", "last search", "favourites", "recommended"}));
    // A null group is a valid way to empty the view.
    view->setPlaylistGroup(nullptr);
    EXPECT_TRUE(view->playlistWidgets().isEmpty());
}

TEST_F(CatalogueViewTest, ViewModesCycleWithTheirRowHeightTextAndIcon) {
    EXPECT_EQ(view->viewMode(), 1);
    EXPECT_EQ(view->cellHeight(), 108);
    // Without columns the button changes nothing.
    view->toggleView();
    EXPECT_EQ(view->viewMode(), 1);

    // The file has no entry yet, so there is no stored mode to read. The first step below then
    // expects mode 2, not the 1 the view was built with.
    vemo_test::TempDir store;
    QSettings settings(QString::fromStdString((store.path() / "settings.ini").string()), QSettings::IniFormat);
    view->restoreSettings(&settings);
    fillGroup();
    view->setPlaylistGroup(group.get());
    struct Step {
        int mode;
        int cellHeight;
        const char *label;
        QRgb icon;
    };
    // Text and icon announce the mode the next press leads to, not the current one: in mode 2 the
    // button reads "list" and shows the red list icon, and the following step is mode 0. The
    // fourth step equals the first and closes the cycle 2, 0, 1, 2.
    const Step steps[] = {
        {2, 158, "videocatalog.viewmode.list", 0xff0000},
        {0, 50, "videocatalog.viewmode.description", 0x00ff00},
        {1, 108, "videocatalog.viewmode.preview", 0x0000ff},
        {2, 158, "videocatalog.viewmode.list", 0xff0000},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.mode);
        EXPECT_EQ(view->viewMode(), step.mode);
        EXPECT_EQ(view->cellHeight(), step.cellHeight);
        EXPECT_EQ(view->viewModeButton()->toolButton()->text(), QString::fromLatin1(step.label));
        EXPECT_EQ(mmg_test::iconColor(view->viewModeButton()->toolButton()->icon()), step.icon);
        for (PlaylistWidget *shown : view->playlistWidgets())
            EXPECT_EQ(shown->getViewMode(), step.mode);
        // The press at the end of one step produces the mode that the next step checks.
        view->toggleView();
    }
}

TEST_F(CatalogueViewTest, TheStoredModeComesBackAsTheStoreGivesItBack) {
    vemo_test::TempDir store;
    const QString file = QString::fromStdString((store.path() / "settings.ini").string());
    QVariantList saved;
    // Stands in for the shell, which does the storing: the view only signals key and value. The
    // value is also kept as it was sent, before the file turns it into text.
    QObject::connect(view, &MMGView::signal_saveSettings, [&](const QString &key, const QVariant &value) {
        QSettings(file, QSettings::IniFormat).setValue(key, value);
        saved << value;
    });
    // The cases build on one another. "7" expects a height of 50 only because "list" before it
    // left the rows at 50; after "2" the same number would leave them at 158.
    struct Case {
        const char *stored;
        int mode;
        int cellHeight;
    };
    // What is no number reads 0; a number outside the modes is kept without changing the rows.
    for (const Case c : {Case{"0", 0, 50}, Case{"2", 2, 158}, Case{"list", 0, 50}, Case{"7", 7, 50}}) {
        SCOPED_TRACE(c.stored);
        {
            // The inner block destroys the writing QSettings, which flushes the value to the file
            // before the next one reads it.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(MMGView::REGISTRY_ID_VIEW_MODE, QString::fromLatin1(c.stored));
        }
        QSettings settings(file, QSettings::IniFormat);
        view->restoreSettings(&settings);
        EXPECT_EQ(view->viewMode(), c.mode);
        EXPECT_EQ(view->cellHeight(), c.cellHeight);
    }
    // The view still holds 7 from the last case. It sends the list mode as the number 0, but an
    // ini file holds text, so the same setting reads back as the string "0". Restoring therefore
    // has to convert.
    view->setViewMode(PlaylistDelegate::ListMode);
    view->saveSettings();
    EXPECT_EQ(saved, QVariantList{0});
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(MMGView::REGISTRY_ID_VIEW_MODE),
              QVariant(QStringLiteral("0")));
    LogCapture log;
    view->restoreSettings(nullptr);
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(CatalogueViewTest, ThePlayingMarkerIsSetMovedAndCleared) {
    fillGroup();
    // Belongs to the group but gets no column because of its role, which makes it the case of a
    // clip playing outside the view.
    strip_test::CountingPlaylist *related = column(PlaylistObject::ROLE_RELATED, 2, "related");
    view->setPlaylistGroup(group.get());
    // The marker is a data role on the row items, so markedRow can only find it once the columns
    // have their rows.
    for (PlaylistWidget *shown : view->playlistWidgets())
        shown->populate();
    auto clipOf = [](PlaylistObject *list, int i) { return qobject_cast<ClipObject *>(list->getObjectAt(i)); };
    view->setPlayingObject(a, clipOf(a, 1));
    EXPECT_EQ(mmg_test::markedRow(columnOf(a)), 1);
    // Marking a clip in another column has to clear the old mark too; otherwise two rows would
    // show as playing.
    view->setPlayingObject(b, clipOf(b, 3));
    EXPECT_EQ(mmg_test::markedRow(columnOf(a)), -1);
    EXPECT_EQ(mmg_test::markedRow(columnOf(b)), 3);
    // A playlist without a column leaves the existing marker where it is, here on row 3 of B.
    view->setPlayingObject(related, clipOf(related, 0));
    EXPECT_EQ(mmg_test::markedRow(columnOf(b)), 3);
    {
        // A missing playlist and a missing clip are each logged once, and the check after the
        // block shows that neither moved the marker.
        LogCapture log;
        view->setPlayingObject(nullptr, clipOf(a, 0));
        view->setPlayingObject(a, nullptr);
        EXPECT_EQ(log.lines().size(), 2);
    }
    EXPECT_EQ(mmg_test::markedRow(columnOf(b)), 3);
    view->handlePlaybackStop();
    EXPECT_EQ(mmg_test::markedRow(columnOf(b)), -1);
    EXPECT_EQ(view->playingWidget(), nullptr);
}

TEST_F(CatalogueViewTest, ColumnsAndSpacersFollowTheUnitGrid) {
    setGrid(240, 24, 5);
    ASSERT_EQ(ScreenGeometryUtils::getDefaultUnitWidth(), 240);
    ASSERT_EQ(ScreenGeometryUtils::getPixelOverhead(), 5);
    // A second view is needed because the fixture's own was built in SetUp, on the grid that held
    // before.
    MMGView *sized = makeView(true);
    fillGroup();
    sized->setPlaylistGroup(group.get());
    // The margin is wider than the 24 given to setGrid: the overhead of 5 adds its integer half,
    // and 24 + 2 = 26.
    EXPECT_EQ(sized->getMarginWidth(), 26);
    EXPECT_EQ(sized->spacerWidth(), 26);
    EXPECT_EQ(sized->playlistWidgets().first()->width(), 240);
    // Deleted here because TearDown only knows the fixture's view, and this one must be gone
    // before the group is reset.
    delete sized;
}

// Content that comes before the theme configuration is sized from the grid and the theme's
// defaults, not from values never set.
TEST_F(CatalogueViewTest, ContentBeforeTheThemeConfigurationLaysOutSanely) {
    MMGView *early = makeView(false);
    fillGroup();
    early->setPlaylistGroup(group.get());
    ASSERT_FALSE(early->playlistWidgets().isEmpty());
    // Equal minimum and maximum fix the column at one unit, whatever the layout would offer it.
    EXPECT_EQ(early->playlistWidgets().first()->minimumWidth(), ScreenGeometryUtils::getDefaultUnitWidth());
    EXPECT_EQ(early->playlistWidgets().first()->maximumWidth(), ScreenGeometryUtils::getDefaultUnitWidth());
    EXPECT_EQ(early->cellHeight(), 108);
    EXPECT_GT(early->getMarginWidth(), 0);
    delete early;
}

TEST_F(CatalogueViewTest, NavigationTable) {
    fillGroup();
    view->setPlaylistGroup(group.get());
    for (PlaylistWidget *shown : view->playlistWidgets())
        shown->populate();
    // The starting places. The three bar entries first put A on row 3 and then move the focus up,
    // so A has a remembered row to which "down" and "restore focus" can return.
    enum class From {
        A0,
        A3,
        E,
        Mode,
        Search,
        Back
    };
    struct Case {
        const char *name;
        From from;
        std::function<void()> operation;
        std::string focusAfter;
        int rowOfA; // -1: not looked at
        bool hides; // a card signal is asked for
        int searches;
        int backs;
    };
    // All cases run on the same view, and the loop sets up the start of each one anew. The page
    // cases show the page size and the stop at the top: from row 0 down to row 4, but from row 3
    // up only to row 0.
    const Case cases[] = {
        {"up on the first row goes to the view-mode button", From::A0, [&] { view->focusPrevious(); }, "mode", -1,
         false, 0, 0},
        {"up in an empty column goes to the view-mode button", From::E, [&] { view->focusPrevious(); }, "mode", -1,
         false, 0, 0},
        {"up inside a column", From::A3, [&] { view->focusPrevious(); }, "A row 2", 2, true, 0, 0},
        {"up with a bar button focused still moves the column", From::Mode, [&] { view->focusPrevious(); }, "A row 2",
         2, true, 0, 0},
        {"down from the bar returns to the column unmoved", From::Search, [&] { view->focusNext(); }, "A row 3", 3,
         false, 0, 0},
        {"down inside a column", From::A3, [&] { view->focusNext(); }, "A row 4", 4, true, 0, 0},
        {"right along the bar", From::Mode, [&] { view->moveRight(); }, "search", -1, false, 0, 0},
        {"left along the bar", From::Search, [&] { view->moveLeft(); }, "mode", -1, false, 0, 0},
        {"right to the next column", From::A3, [&] { view->moveRight(); }, "B row 0", -1, true, 0, 0},
        {"left at the first column stays", From::A3, [&] { view->moveLeft(); }, "A row 3", 3, true, 0, 0},
        {"page down goes a page of rows on", From::A0, [&] { view->pageDown(); }, "A row 4", 4, true, 0, 0},
        {"page up", From::A3, [&] { view->pageUp(); }, "A row 0", 0, true, 0, 0},
        {"enter on the search button keeps the focus there", From::Search, [&] { view->invokeActionOnSelectedItem(); },
         "search", -1, true, 1, 0},
        {"enter on the back button", From::Back, [&] { view->invokeActionOnSelectedItem(); }, "back", -1, true, 0, 1},
        {"restore focus returns to the remembered row", From::Mode, [&] { view->restoreFocus(); }, "A row 3", 3, false,
         0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        focusColumn(c.from == From::E ? e : a, c.from == From::A0 ? 0 : 3);
        if (c.from == From::Mode)
            focusButton(view->viewModeButton());
        if (c.from == From::Search)
            focusButton(view->searchButton());
        if (c.from == From::Back)
            focusButton(view->backButton());
        // Moving the focus can start scrolling. It is run to its end here, so that no case begins
        // in the middle of a move left over from its preparation or from the case before.
        finishAnimations();
        // Cleared only after the preparation, whose focus changes may themselves ask to hide the
        // card.
        hides = searches = backs = 0;
        c.operation();
        EXPECT_EQ(where(), c.focusAfter);
        if (c.rowOfA >= 0) {
            EXPECT_EQ(columnOf(a)->getCurrentRow(), c.rowOfA);
        }
        // Only a lower bound, because one operation may ask more than once.
        if (c.hides) {
            EXPECT_GE(hides, 1);
        }
        EXPECT_EQ(searches, c.searches);
        EXPECT_EQ(backs, c.backs);
    }
}

TEST_F(CatalogueViewTest, EnterOpensTheCardBesideAClipAndAsksForMoreOnTheLastRow) {
    fillGroup();
    view->setPlaylistGroup(group.get());
    for (PlaylistWidget *shown : view->playlistWidgets())
        shown->populate();
    // Rows count from 0 and titles from 1, so row 2 holds "Clip 3".
    focusColumn(b, 2);
    view->invokeActionOnSelectedItem();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first()->getTitle(), QStringLiteral("Clip 3"));
    EXPECT_EQ(cardLists.first(), b);
    // A column's x is its place in the scrolled content. Taking off the scroll value gives the
    // place where it is seen, and the card has to open beside that.
    PlaylistWidget *column = columnOf(b);
    EXPECT_EQ(cardRects.first(), QRectF(column->x() - view->scrollArea()->getHorizontalScrollValue(), column->y(),
                                        column->width(), column->height()));

    // The row after the clips asks for more instead of a card; so does action 4 there.
    const int fetches = b->fetches;
    // B has eight clips on rows 0 to 7, so row 8 is the one after them. The number of cards has to
    // stay at 1 here.
    focusColumn(b, 8);
    view->invokeActionOnSelectedItem();
    EXPECT_EQ(cards.size(), 1);
    view->itemSelected();
    EXPECT_GT(b->fetches, fetches);

    // On a clip's row the same call plays the clip instead of fetching: row 1 is "Clip 2".
    focusColumn(b, 1);
    view->itemSelected();
    EXPECT_EQ(played, QStringList{QStringLiteral("Clip 2")});
}

TEST_F(CatalogueViewTest, TheWheelFocusesTheColumnUnderItAndEmptySpaceSwallowsIt) {
    fillGroup();
    view->setPlaylistGroup(group.get());
    for (PlaylistWidget *shown : view->playlistWidgets())
        shown->populate();
    // Sends the event straight to the view, with the position in the view's own coordinates. The
    // result is true only if the event was handled and also left accepted.
    auto turn = [&](QPointF at, int delta, Qt::Orientation orientation = Qt::Vertical) {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setPos(at);
        wheel.setDelta(delta);
        wheel.setOrientation(orientation);
        return QCoreApplication::sendEvent(view, &wheel) && wheel.isAccepted();
    };
    // A point 20 to the right of the column's visible left edge and 40 down in the scroll area,
    // mapped to the view. It is computed on each call, because a turn may have scrolled the
    // columns.
    auto over = [&](PlaylistObject *playlist) {
        PlaylistWidget *column = columnOf(playlist);
        return view->scrollArea()->mapToItem(
            view, QPointF(column->x() - view->scrollArea()->getHorizontalScrollValue() + 20, 40));
    };
    focusColumn(a, 3);
    // One notch of the wheel is 120, and a negative value turns towards the user. The focus leaves
    // A and B moves from row 0 to row 1 in the same turn.
    turn(over(b), -120);
    EXPECT_EQ(where(), "B row 1");
    turn(over(b), 120);
    EXPECT_EQ(where(), "B row 0");
    // Below the columns: nothing happens.
    focusColumn(a, 3);
    turn(QPointF(view->size().width() - 2, view->size().height() - 2), -120);
    EXPECT_EQ(where(), "A row 3");
    // Sideways a page on; a tap while the row scrolls plays nothing.
    EXPECT_TRUE(turn(over(a), 120, Qt::Horizontal));
    // The animation clock is not stepped between the turn and the tap, so the move cannot end in
    // between. The assertion makes sure that the tap really falls into it.
    ASSERT_TRUE(view->scrollArea()->isScrolling() || view->scrollArea()->isAboutToScroll());
    emit columnOf(a)->signal_tapGesture(a->getObjectAt(0));
    EXPECT_TRUE(played.isEmpty());
}

TEST_F(CatalogueViewTest, TapsPlayClipsAndListsAndTapAndHoldAsksForTheCard) {
    fillGroup();
    view->setPlaylistGroup(group.get());
    for (PlaylistWidget *shown : view->playlistWidgets())
        shown->populate();
    PlaylistWidget *column = columnOf(a);
    // Index 4 is "Clip 5". The playlist itself stands for playing the whole list, and null plays
    // nothing, so three taps leave two titles.
    emit column->signal_tapGesture(a->getObjectAt(4));
    emit column->signal_tapGesture(a);
    emit column->signal_tapGesture(nullptr);
    EXPECT_EQ(played, (QStringList{QStringLiteral("Clip 5"), QStringLiteral("A")}));
    // The rectangle in the signal is deliberately unlike the column. The card has to get the
    // column's width, not the 3 sent along.
    emit column->signal_tapAndHoldGesture(a, a->getObjectAt(2), QRectF(1, 2, 3, 4), column);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cardRects.first().width(), column->width());
}

TEST_F(CatalogueViewTest, BadInputIsLoggedAndChangesNothing) {
    // Captures from here on, so the count of five further down means one line for each of the five
    // calls.
    LogCapture log;
    view->setThemeConf(nullptr);
    EXPECT_EQ(view->createPlaylistWidget(nullptr), nullptr);
    view->playlistUpdated(nullptr);
    view->addPlaylistGroup(group.get());
    view->removePlaylistGroup(group.get());
    EXPECT_EQ(log.lines().size(), 5);
    EXPECT_TRUE(view->playlistWidgets().isEmpty());
    // Refills for lists without column, and a second configuration, change nothing either.
    fillGroup();
    view->setPlaylistGroup(group.get());
    view->playlistUpdated(playlistWith(PlaylistObject::ROLE_DEFAULT, 3, "elsewhere"));
    // The first configuration has already filled the bar, so a second one must not add its entries
    // again.
    const int entries = view->topBar()->entries().size();
    view->setThemeConf(&conf);
    EXPECT_EQ(view->topBar()->entries().size(), entries);
}

} // namespace
} // namespace mmg_view_test
