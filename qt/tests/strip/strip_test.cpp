// The media strip over lists built in memory: the tiles' item data, selection by keys, pages,
// wheel and mouse, confirming, following the list's signals, lazy loading of playlists.
#include "strip/MediaObjectBar.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "log_capture.h"
#include "strip/MediaObjectBarDelegate.h"
#include "strip_fixture.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/qt_render.h"
#include "widgets/Action.h"
#include "widgets/ZRListWidget.h"

using strip_test::ChannelList;
using strip_test::CountingPlaylist;
using strip_test::filled;
using strip_test::settle;

namespace strip_bar_test {
namespace {

using Role = MediaObjectBar::ItemRole;

// Drives one strip inside a graphics scene of 1280 by 720 and reads the results back from its list
// widget, its signals and its log lines. A test makes the strip, fills a list through the base
// fixture, hands it over with addMediaList() and then acts by action codes, mouse and wheel events
// or changes to the list itself. Lists report to the strip by signals, so many tests change only
// the list and look at the tiles. The screen size is set for the whole process, so it is saved
// before each test and put back after it. The strip goes before the base fixture is torn down,
// while the list it shows can still be there.
class MediaStripTest : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
        // A scene without an active view counts as inactive, and its items then report no focus.
        // The activation is sent by hand because most tests show no view, yet Enter is only taken
        // by a strip that has the focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
    }
    void TearDown() override {
        // The strip is destroyed while the scene and the base fixture still stand, so nothing it
        // points to has gone before it.
        bar.reset();
        ScreenGeometryUtils::setScreenSize(screen);
        StripTest::TearDown();
    }
    // A strip in the scene, laid out and shown.
    MediaObjectBar *makeBar() {
        // Tests call this once per case: the assignment destroys the strip of the case before,
        // which also takes it out of the scene. Pointers to the old strip, its tiles or its list
        // widget are dead afterwards, so spies and viewports must be fetched after this call.
        bar = std::make_unique<MediaObjectBar>();
        scene.addItem(bar.get());
        bar->initializeLayout();
        bar->show();
        return bar.get();
    }
    // The row must exist: QListWidget gives null for a row out of range, and data() below would
    // follow that pointer.
    QListWidgetItem *tile(int row) const { return bar->listWidget()->item(row); }
    QVariant data(int row, int role) const { return tile(row)->data(role); }
    // An action of `code` handed to the strip; its code afterwards.
    int act(Action::Actions code) {
        // The strip answers by changing the action: a code of NONE means it was consumed, the code
        // that went in means it was left for someone else. The action lives only for this call.
        Action action(nullptr, code);
        bar->handleAction(&action);
        return action.getAction();
    }
    // Channel numbers start at 1, so the object in row i has number i + 1. The list belongs to the
    // fixture, not to the caller.
    MediaList *withChannels(int count) {
        ChannelList *list = channelList();
        for (int i = 0; i < count; ++i)
            channel(list, "Kanal " + std::to_string(i + 1), unsigned(i + 1));
        return list;
    }

    // The size found before the test, restored in TearDown().
    QSize screen;
    QGraphicsScene scene{0, 0, 1280, 720};
    // Declared after the scene and so destroyed before it. A scene deletes the items still in it,
    // and the strip would otherwise be deleted twice.
    std::unique_ptr<MediaObjectBar> bar;
};

// Puts a channel and three kinds of clip side by side, since title, clip mark and logo size depend
// on the kind of object and on whether it has a logo of its own. Auto load is off so that the
// playlist keeps just the three clips made here.
TEST_F(MediaStripTest, TilesCarryTheirObjectsData) {
    ChannelList *channels = channelList();
    ZRService *kanal = channel(channels, "Kanal Sieben", 7);
    channels->setLogo(kanal, filled(QSize(200, 100), Qt::blue));
    CountingPlaylist *clips = playlist();
    clips->setAutoLoad(false);
    ClipObject *plain = clip(clips, "Clip", 245);
    clips->setDefaultLogo(plain, filled(QSize(64, 64), Qt::gray));
    ClipObject *recording = clip(clips, "Recording", 60, 0, AvContent::AV_TYPE_RECORDING);
    clips->setLogo(recording, filled(QSize(100, 56), Qt::red));
    ClipObject *scheduling = clip(clips, "Scheduling", 60, 0, AvContent::AV_TYPE_SCHEDULING);
    clips->setLogo(scheduling, filled(QSize(100, 56), Qt::red));
    makeBar();

    // What differs from tile to tile; values common to the four tiles are checked in the loop. The
    // logo size is the size after scaling: 200 x 100 becomes 100 x 50, while 64 x 64 is held to a
    // height of 36 and becomes 36 x 36.
    struct Case {
        MediaList *list;
        int row;
        QString title;
        bool showTitle, clip, ownLogo;
        QSize logo;
        QVariant channelNumber;
    };
    const std::vector<Case> cases = {
        // A channel with its own logo shows no title unless the theme asks; only channels carry
        // their number.
        {channels, 0, "Kanal Sieben", false, false, true, QSize(100, 50), 7},
        // Without a logo of its own: the default logo, lower, and the title.
        {clips, 0, "Clip", true, true, false, QSize(36, 36), QVariant()},
        // Recordings and schedulings always show their title.
        {clips, 1, "Recording", true, true, true, QSize(100, 56), QVariant()},
        {clips, 2, "Scheduling", true, false, true, QSize(100, 56), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        bar->addMediaList(c.list);
        MediaObject *object = c.list->getObjectAt(c.row);
        EXPECT_EQ(tile(c.row)->type(), MediaObjectBar::kTileType);
        EXPECT_EQ(data(c.row, Role::TitleRole).toString(), c.title);
        EXPECT_EQ(data(c.row, Role::ShowTitleRole).toBool(), c.showTitle);
        EXPECT_EQ(data(c.row, Role::ClipRole).toBool(), c.clip);
        EXPECT_EQ(data(c.row, Role::OwnLogoRole).toBool(), c.ownLogo);
        EXPECT_EQ(data(c.row, Role::LogoRole).value<QPixmap>().size(), c.logo);
        // A clip must give an invalid variant here, not 0, so that a reader can tell "no number"
        // from a number.
        EXPECT_EQ(data(c.row, Role::ChannelNumberRole), c.channelNumber);
        EXPECT_EQ(data(c.row, Role::IdRole).toInt(), object->getId());
        // Positions are shown counting from 1, rows count from 0.
        EXPECT_EQ(data(c.row, Role::PositionRole).toInt(), c.row + 1);
        EXPECT_EQ(data(c.row, Role::DurationRole).toString(), object->getDurationTimeString());
        EXPECT_EQ(data(c.row, Role::PlayableRole).toBool(), object->isPlayable());
        EXPECT_FALSE(data(c.row, Role::PlayingRole).toBool());
        EXPECT_EQ(data(c.row, Qt::BackgroundRole).value<QColor>(), QColor(Qt::transparent));
        EXPECT_EQ(data(c.row, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
        EXPECT_EQ(data(c.row, Qt::FontRole).value<QFont>().pixelSize(), 12);
        EXPECT_EQ(tile(c.row)->sizeHint(), QSize(110, 80));
    }

    // The playing tile: wider, highlighted, its logo at the playing size.
    bar->addMediaList(channels);
    // Only the list is told; the strip follows by its signal and renders the tile again. The 200 x
    // 100 logo is now fitted to a width of 125, and the height of 62.5 is cut to 62.
    channels->setCurrentObject(kanal);
    EXPECT_TRUE(data(0, Role::PlayingRole).toBool());
    EXPECT_EQ(tile(0)->sizeHint(), QSize(150, 80));
    EXPECT_EQ(data(0, Qt::BackgroundRole).value<QBrush>().color(), QColor(76, 138, 165, 125));
    EXPECT_EQ(data(0, Role::LogoRole).value<QPixmap>().size(), QSize(125, 62));
}

// The theme's default logo comes at the screen's device pixels. The tile scales it into its logo
// box and lays it out by its size in the interface's pixels, where it stands at one device pixel
// to each, and keeps the screen's pixels.
TEST_F(MediaStripTest, ADefaultLogoTakesItsPlaceInTheInterfacesPixels) {
    // A channel that has only a default logo, so the tile must use the smaller logo box.
    ChannelList *channels = channelList();
    ZRService *kanal = channel(channels, "Kanal", 1);
    SvgTool *tool = SvgTool::getInstance();
    // This result is dropped. The icon is taken by the same call further down, after
    // picturesShown() has held, so that the tile gets the finished picture.
    tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 0, 0);
    ASSERT_TRUE(vemo_test::picturesShown());
    channels->setDefaultLogo(kanal, tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 0, 0));
    makeBar();
    bar->addMediaList(channels);

    // 64 x 64 into the default logo's box of 100 x 36.
    const QPixmap logo = data(0, Role::LogoRole).value<QPixmap>();
    // Compared in the interface's pixels, so the check holds on any screen: at a ratio of 2 the
    // pixmap itself would be 72 x 72 and still count as 36 x 36.
    EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(36, 36));
    EXPECT_EQ(logo.devicePixelRatio(), qGuiApp->devicePixelRatio());

    QStyleOptionViewItem option;
    // The tile is painted at the origin of an image of its own size, so image coordinates and
    // layout coordinates are the same and can be compared directly.
    option.rect = QRect(QPoint(0, 0), tile(0)->sizeHint());
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bar->itemDelegate()->paint(&painter, option, bar->listWidget()->model()->index(0, 0));
    // The painter must be finished before the image's pixels are read.
    painter.end();
    // The expected place comes from the strip's own layout function, given the tile's size, title,
    // number, duration and font. The check therefore says that painting follows the layout, and
    // keeps holding if the layout's measures change.
    const MediaObjectBarDelegate::TileLayout layout = MediaObjectBarDelegate::layoutTile(
        option.rect, QSize(36, 36), true, QStringLiteral("Kanal"), QStringLiteral("1"), kanal->getDurationTimeString(),
        data(0, Qt::FontRole).value<QFont>());
    EXPECT_EQ(vemo_test::boundsOfPixelsLike(image, Qt::cyan), layout.logo);
}

// Covers single steps, whole pages and both ends. A page is 1280 / 110 = 11 tiles: from 15 back
// gives 4, and from 15 forward gives 26, which is held to the last tile, 19.
TEST_F(MediaStripTest, SelectionMovesByKeysAndPagesAndStopsAtTheEnds) {
    struct Case {
        int tiles, from;
        Action::Actions code;
        int to;
    };
    const std::vector<Case> cases = {
        {5, 2, Action::RIGHT, 3},
        {5, 2, Action::LEFT, 1},
        {5, 4, Action::RIGHT, 4},          // at the end: stays, and says so again
        {5, 0, Action::LEFT, 0},           // at the start
        {20, 0, Action::PREV_CHANNEL, 11}, // 1280 / 110 tiles a page, forward
        {20, 15, Action::NEXT_CHANNEL, 4}, // and backward
        {20, 15, Action::PREV_CHANNEL, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tiles << " tiles, " << c.from << " by " << int(c.code));
        makeBar();
        MediaList *list = withChannels(c.tiles);
        bar->addMediaList(list);
        bar->selectObject(list, list->getObjectAt(c.from));
        // Made after the starting tile is selected, so that only the action under test is counted.
        QSignalSpy selected(bar.get(), &MediaObjectBar::signal_itemSelected);
        EXPECT_EQ(act(c.code), Action::NONE) << "consumed";
        EXPECT_EQ(bar->selectedIndex(), c.to);
        EXPECT_EQ(bar->listWidget()->currentRow(), c.to);
        // Exactly one signal, also when the selection could not move. The assertion stops the test
        // before the first entry of an empty spy is read.
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0][1].value<MediaObject *>(), list->getObjectAt(c.to));
        EXPECT_EQ(bar->getSelectedObject(), list->getObjectAt(c.to));
    }

    // focusBackward(3) from the first tile stays and signals; an empty list signals nothing.
    QSignalSpy selected(bar.get(), &MediaObjectBar::signal_itemSelected);
    // Uses the strip of the last case, with 20 tiles. The count of 1 after the next step shows
    // that selectObject() itself is silent: only the move by focusBackward() signals.
    bar->selectObject(bar->getCurrentList(), bar->getCurrentList()->getObjectAt(0));
    bar->focusBackward(3);
    EXPECT_EQ(selected.size(), 1);
    // An empty list replaces the full one. The count stays at 1, so neither showing the list nor
    // trying to move in it signals.
    bar->addMediaList(channelList());
    bar->focusForward(1);
    EXPECT_EQ(selected.size(), 1);
    EXPECT_EQ(bar->getSelectedObject(), nullptr);
    EXPECT_FALSE(bar->rightArrow()->isVisible());

    // Hidden: no action is taken.
    bar->hide();
    EXPECT_EQ(act(Action::RIGHT), Action::RIGHT);
}

// Enter without focus must come back unchanged so that the owner can use it. FOCUS_NEXT gives the
// strip the focus but is still passed on, and only then does the same Enter confirm the tile
// chosen before.
TEST_F(MediaStripTest, EnterConfirmsOnlyWithTheListFocused) {
    makeBar();
    MediaList *list = withChannels(5);
    bar->addMediaList(list);
    bar->focusForward(2);
    QSignalSpy clicked(bar.get(), &MediaObjectBar::signal_selectedItemClicked);
    QSignalSpy entered(bar.get(), &MediaObjectBar::signal_selectedItemEnterAction);

    // The focus is taken from the inner list widget; the strip's own hasFocus() has to follow it.
    bar->listWidget()->clearFocus();
    ASSERT_FALSE(bar->hasFocus());
    EXPECT_EQ(act(Action::ENTER), Action::ENTER) << "left to the owner";
    EXPECT_EQ(clicked.size(), 0);

    EXPECT_EQ(act(Action::FOCUS_NEXT), Action::FOCUS_NEXT) << "focus taken, action passed on";
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    ASSERT_EQ(clicked.size(), 1);
    ASSERT_EQ(entered.size(), 1);
    EXPECT_EQ(entered[0][1].value<MediaObject *>(), list->getObjectAt(2));
}

// In click mode the first left release on a tile selects it and a second one on the same tile
// confirms; a release on another tile only moves the selection. With tap and hold one left release
// does both. The right button selects without confirming, the middle button does nothing.
TEST_F(MediaStripTest, ClicksSelectThenConfirmTapAndHoldConfirmsAtOnce) {
    struct Case {
        bool tapAndHold;
        std::vector<std::pair<int, Qt::MouseButton>> releases; // tile, button
        bool doubleClick;
        // Selections count the signals, not the changes: a second release on the selected tile is
        // counted again, hence 2 selections with tile 2 selected throughout.
        int selected, selections, confirmations;
    };
    const std::vector<Case> cases = {
        {false, {{2, Qt::LeftButton}}, false, 2, 1, 0},
        {false, {{2, Qt::LeftButton}, {2, Qt::LeftButton}}, false, 2, 2, 1},
        {false, {{2, Qt::LeftButton}, {3, Qt::LeftButton}}, false, 3, 2, 0},
        {false, {{2, Qt::RightButton}, {2, Qt::RightButton}}, false, 2, 2, 0},
        {false, {{2, Qt::MiddleButton}}, false, 0, 0, 0},
        {false, {}, true, 3, 1, 1},
        {true, {{2, Qt::LeftButton}}, false, 2, 1, 1},
        {true, {{2, Qt::RightButton}}, false, 2, 1, 0},
        {true, {}, true, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.tapAndHold ? "tap and hold, " : "click, ") << c.releases.size()
                                          << " releases" << (c.doubleClick ? ", double click" : ""));
        makeBar();
        bar->useTapAndHoldForSelect(c.tapAndHold);
        bar->addMediaList(withChannels(5));
        QSignalSpy selected(bar.get(), &MediaObjectBar::signal_itemSelected);
        QSignalSpy clicked(bar.get(), &MediaObjectBar::signal_selectedItemClicked);
        QWidget *viewport = bar->listWidget()->viewport();
        for (const auto &[row, button] : c.releases) {
            // Worked out anew for each release, so the right tile is hit even if the selection
            // before it scrolled the strip.
            const QPoint at = bar->listWidget()->visualItemRect(tile(row)).center();
            vemo_test::sendMouse(viewport, QEvent::MouseButtonPress, at, button, button);
            // The button that caused a release is no longer among the buttons held, as Qt reports
            // it for real mice.
            vemo_test::sendMouse(viewport, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        }
        // The signal is raised directly, without the releases a real double click brings, so the
        // counts belong to the double click alone. It confirms in click mode and is ignored with
        // tap and hold.
        if (c.doubleClick)
            emit bar->listWidget()->itemDoubleClicked(tile(3));
        EXPECT_EQ(bar->selectedIndex(), c.selected);
        EXPECT_EQ(selected.size(), c.selections);
        EXPECT_EQ(clicked.size(), c.confirmations);
    }
    // Nothing under the pointer: nothing.
    QSignalSpy selected(bar.get(), &MediaObjectBar::signal_itemSelected);
    // Five tiles of 110 end at 550, so x = 1200 lies over the empty part of the strip.
    vemo_test::release(bar->listWidget()->viewport(), QPointF(1200, 40));
    EXPECT_EQ(selected.size(), 0);
}

TEST_F(MediaStripTest, WheelTurnsOverTheTilesMoveTheSelection) {
    makeBar();
    bar->addMediaList(withChannels(5));
    QGraphicsView view(&scene);
    view.resize(1280, 720);
    view.show();
    // The middle of the first tile, 110 x 80, taken from the strip's coordinates through the scene
    // to the view, where the wheel events arrive.
    const QPoint overTiles = view.mapFromScene(bar->mapToScene(QPointF(55, 40)));
    // Angle of each turn and the selection after it; the turns build on one another. A turn of 50
    // is too small to move, -101 is enough. The last turn starts at the first tile and so ends at
    // 0 in any case.
    const std::vector<std::pair<int, int>> turns = {{120, 1}, {120, 2}, {50, 2}, {-120, 1}, {-101, 0}, {-100, 0}};
    for (const auto &[angle, index] : turns) {
        vemo_test::sendWheel(view.viewport(), QPoint(0, angle), overTiles);
        EXPECT_EQ(bar->selectedIndex(), index) << angle;
    }
    // Forwarded window-system wheels work alike; sideways turns are not the strip's.
    QWheelEvent forwarded(QPointF(), QPointF(), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
    // Sent straight to the strip with no pointer position. One event moves one tile however large
    // its angle: 240 goes from 0 to 1, not to 2.
    EXPECT_TRUE(QCoreApplication::sendEvent(bar.get(), &forwarded));
    EXPECT_EQ(bar->selectedIndex(), 1);
    vemo_test::sendWheel(view.viewport(), QPoint(240, 0), overTiles);
    EXPECT_EQ(bar->selectedIndex(), 1);
}

// Shows which tiles are rendered again by changing names behind the strip's back: a tile keeps its
// old title until it is rendered, so a new title proves rendering and an old one proves that the
// tile was left alone.
TEST_F(MediaStripTest, ListSignalsReRenderOnlyWhatChanged) {
    makeBar();
    CountingPlaylist *list = playlist();
    list->setAutoLoad(false);
    ClipObject *first = clip(list, "First");
    ClipObject *second = clip(list, "Second");
    bar->addMediaList(list);
    // Kept to tell a tile rendered in place from one made anew. It is valid only until the rebuild
    // further down.
    QListWidgetItem *before = tile(0);

    // The same size: the tiles stay.
    emit list->signal_listUpdated(list);
    EXPECT_EQ(tile(0), before);

    // A logo: only its tile is rendered anew.
    clipContents[0]->setName("First renamed");
    clipContents[1]->setName("Second renamed");
    list->setLogo(first, filled(QSize(100, 56), Qt::green));
    EXPECT_EQ(data(0, Role::TitleRole).toString(), "First renamed");
    EXPECT_TRUE(data(0, Role::OwnLogoRole).toBool());
    EXPECT_EQ(data(1, Role::TitleRole).toString(), "Second");
    EXPECT_EQ(tile(0), before) << "rendered in place, not made anew";

    // A state change likewise.
    list->setRecorded(second, true);
    EXPECT_TRUE(data(1, Role::RecordedRole).toBool());
    EXPECT_EQ(data(1, Role::TitleRole).toString(), "Second renamed");

    // Another size rebuilds.
    clip(list, "Third");
    emit list->signal_listUpdated(list);
    EXPECT_EQ(bar->listWidget()->count(), 3);

    // The current object moves the playing mark and the selection, without a signal.
    QSignalSpy selected(bar.get(), &MediaObjectBar::signal_itemSelected);
    // Moved there and back, so that the mark is seen both to arrive on the new tile and to leave
    // the old one. No selection signal may come, since no user chose anything.
    list->setCurrentObject(second);
    EXPECT_EQ(bar->playingIndex(), 1);
    EXPECT_EQ(bar->selectedIndex(), 1);
    list->setCurrentObject(first);
    EXPECT_FALSE(data(1, Role::PlayingRole).toBool());
    EXPECT_TRUE(data(0, Role::PlayingRole).toBool());
    EXPECT_EQ(selected.size(), 0);
}

// A tile rendered anew keeps the selection where the strip shows it: Enter confirms that tile.
TEST_F(MediaStripTest, ATileRenderedAnewLeavesTheSelectionWhereItIs) {
    // Tile 1 is the selected one, so the cases lie before, on and after it. The flag picks the
    // path: a new logo or a changed recorded state.
    const struct {
        const char *what;
        int tile;
        bool logo;
    } cases[] = {
        {"logo of a later tile", 3, true},
        {"logo of an earlier tile", 0, true},
        {"logo of the selected tile", 1, true},
        {"state of a later tile", 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeBar();
        CountingPlaylist *list = playlist();
        list->setAutoLoad(false);
        addClips(list, 5);
        bar->addMediaList(list);
        bar->focusForward(1);
        // Needed for the Enter below, which a strip without focus would leave alone.
        ASSERT_TRUE(bar->hasFocus());
        MediaObject *changed = list->getObjectAt(c.tile);
        if (c.logo)
            list->setLogo(changed, filled(QSize(100, 56), Qt::green));
        else
            list->setRecorded(changed, true);

        // Current row, selected item and the object confirmed are checked separately, because a
        // list widget keeps its current item and its selection apart.
        EXPECT_EQ(bar->listWidget()->currentRow(), 1);
        EXPECT_EQ(bar->listWidget()->selectedItems(), QList<QListWidgetItem *>{tile(1)});
        QSignalSpy entered(bar.get(), &MediaObjectBar::signal_selectedItemEnterAction);
        EXPECT_EQ(act(Action::ENTER), Action::NONE);
        ASSERT_EQ(entered.size(), 1);
        EXPECT_EQ(entered[0][1].value<MediaObject *>(), list->getObjectAt(1));
    }
}

// The request for a logo comes from painting, not from filling the list, so the strip has to be
// rendered to see it. The image's pixels are not looked at.
TEST_F(MediaStripTest, ATileWithoutLogoAsksItsObjectWhenPainted) {
    makeBar();
    CountingPlaylist *list = playlist();
    list->setAutoLoad(false);
    clip(list, "No logo");
    bar->addMediaList(list);
    QSignalSpy asked(bar->itemDelegate(), &MediaObjectBarDelegate::signal_downloadLogo);
    QImage image(1280, 80, QImage::Format_ARGB32);
    QPainter painter(&image);
    bar->listWidget()->render(&painter);
    // At least one, as the same tile may be painted more than once.
    EXPECT_GE(asked.size(), 1);
    settle(); // the request is handled after painting; the clip has no picture to fetch
}

TEST_F(MediaStripTest, PlaylistsAskForMoreWhileTheirTilesAreFew) {
    struct Case {
        int clips;
        bool autoLoad;
        int type;
        // Running totals, not counts per step: 1, 1, 2 means one request on showing, none more at
        // the end of the scroll bar and a second after the rebuild.
        int fetchesWhenShown, fetchesAtTheEnd, fetchesAfterRebuild;
    };
    const std::vector<Case> cases = {
        {10, true, 0, 1, 1, 2}, // 1100 px < 1.5 x 1280: once per rebuild
        {20, true, 0, 0, 0, 0}, // 2200 px: never
        {10, false, 0, 0, 0, 0},
        {10, true, MediaObject::TYPE_GROUP_CHANNELS, 0, 0, 0}, // channels: never
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clips << " clips, auto load " << c.autoLoad << ", type " << c.type);
        makeBar();
        CountingPlaylist *list = playlist();
        list->setAutoLoad(c.autoLoad);
        list->type = c.type;
        addClips(list, c.clips);
        bar->addMediaList(list);
        EXPECT_EQ(list->fetches, c.fetchesWhenShown);
        QScrollBar *scroll = bar->listWidget()->horizontalScrollBar();
        // The slot is called directly, as if the slider had been dragged to the end. With few
        // tiles the request already made on showing must not be repeated.
        bar->slot_sliderMoved(scroll->maximum());
        EXPECT_EQ(list->fetches, c.fetchesAtTheEnd) << "one request per rebuild";
        clip(list, "One more");
        // The added clip changes the size of the list, so the strip rebuilds and may ask again: 11
        // tiles take 1210 px, still below 1920.
        emit list->signal_listUpdated(list);
        bar->slot_sliderMoved(scroll->maximum());
        EXPECT_EQ(list->fetches, c.fetchesAfterRebuild);
    }
}

// A receiver of the selection that moves the strip again is served, not blocked.
TEST_F(MediaStripTest, ReceiversOfTheSelectionMayMoveTheStrip) {
    makeBar();
    bar->addMediaList(withChannels(6));
    std::vector<int> seen;
    // The receiver moves the strip from inside the signal. The second signal then arrives within
    // the first, and the size check keeps the receiver from moving on without end. Seeing 1 and
    // then 3 shows that the inner move was carried out and announced.
    QObject::connect(bar.get(), &MediaObjectBar::signal_itemSelected, bar.get(), [&](MediaList *, MediaObject *) {
        seen.push_back(bar->selectedIndex());
        if (seen.size() == 1)
            bar->focusForward(2);
    });
    bar->focusForward(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(bar->selectedIndex(), 3);
}

TEST_F(MediaStripTest, AListDeletedWhileShownLeavesAStripThatDoesNothing) {
    makeBar();
    CountingPlaylist *list = playlist();
    addClips(list, 4);
    bar->addMediaList(list);
    bar->focusForward(1);
    // Destroys the list under the strip. The calls that follow go through selection, playing, logo
    // requests, scrolling and painting, each of which would otherwise reach for the list or its
    // objects.
    lists.clear();
    settle();
    EXPECT_EQ(bar->getCurrentList(), nullptr);
    QSignalSpy selected(bar.get(), &MediaObjectBar::signal_itemSelected);
    bar->focusForward(1);
    EXPECT_EQ(selected.size(), 0);
    EXPECT_EQ(bar->getSelectedObject(), nullptr);
    EXPECT_EQ(bar->playSelected(), nullptr);
    // Still consumed although there is nothing left to confirm.
    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    bar->slot_downloadLogo(101);
    bar->scrollToPlaying();
    QImage image(1280, 80, QImage::Format_ARGB32);
    QPainter painter(&image);
    bar->listWidget()->render(&painter);
    settle();
}

// Separates misuse that is logged from calls that are quietly ignored, and checks that neither
// changes the selection or the playing index. A null list leaves the shown one in place.
TEST_F(MediaStripTest, WrongListsAndMissingObjectsAreReportedOrIgnored) {
    makeBar();
    MediaList *shown = withChannels(3);
    MediaList *other = withChannels(2);
    bar->addMediaList(shown);
    bar->addMediaList(nullptr);
    EXPECT_EQ(bar->getCurrentList(), shown);

    LogCapture log;
    bar->setPlayingObject(other, other->getObjectAt(0));
    bar->setPlayingObject(shown, nullptr);
    bar->slot_objectStateChanged(other, other->getObjectAt(0));
    // One line per call, in the order of the calls; the assertion guards the indexing below.
    ASSERT_EQ(LogCapture::lines().size(), 3);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/MediaObjectBar : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("setPlayingObject called with wrong list"));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith("setPlayingObject called without object"));
    EXPECT_TRUE(LogCapture::lines()[2].endsWith("objectStateChanged for object which was not contained here"));

    // An object of another list, a null object: nothing, and no report.
    LogCapture::lines().clear();
    // The list is the right one here and only the object is foreign, which is ignored without a
    // report, unlike the foreign list and the missing playing object above.
    bar->setPlayingObject(shown, other->getObjectAt(1));
    bar->selectObject(shown, other->getObjectAt(1));
    bar->selectObject(shown, nullptr);
    bar->slot_objectStateChanged(shown, nullptr);
    bar->slot_logoUpdated(shown, nullptr);
    bar->slot_itemDoubleClicked(nullptr);
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_EQ(bar->playingIndex(), 0);
    EXPECT_TRUE(LogCapture::lines().isEmpty());

    // Stopped: the strip is emptied and rebuilds nothing until started.
    bar->stop();
    EXPECT_EQ(bar->listWidget()->count(), 0);
    bar->addMediaList(shown);
    EXPECT_EQ(bar->listWidget()->count(), 0);
    bar->start();
    // Cleared first, so that the three tiles counted below can only come from the addMediaList()
    // after the start.
    bar->clearList();
    bar->addMediaList(shown);
    EXPECT_EQ(bar->listWidget()->count(), 3);
}

} // namespace
} // namespace strip_bar_test
