// The playlist widget over playlists built in memory: the rows it writes, the special last row,
// lazy loading, the painter by role, clicks, marked keys, preview pictures and the playing mark.
#include "strip/PlaylistWidget.h"

#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "strip/ClipItemDelegate.h"
#include "strip/RecViewItemDelegate.h"
#include "strip_fixture.h"
#include "vemo_test/qt_input.h"
#include "widgets/KineticScroller.h"
#include "widgets/TitleWidget.h"
#include "widgets/ZRListWidget.h"

using strip_test::CountingPlaylist;
using strip_test::filled;
using strip_test::settle;

namespace playlist_widget_test {
namespace {

using Row = PlaylistWidget::ItemRole;

class PlaylistWidgetTest : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        widget = std::make_unique<PlaylistWidget>();
        widget->resize(400, 600);
        widget->show();
        widget->setCellHeight(100);
    }
    void TearDown() override {
        widget.reset();
        StripTest::TearDown();
    }
    // A playlist of `count` clips, shown and populated.
    CountingPlaylist *shown(int count, bool autoLoad = true,
                            PlaylistObject::PlaylistRole role = PlaylistObject::ROLE_RELATED) {
        CountingPlaylist *list = playlist(role);
        list->setAutoLoad(autoLoad);
        addClips(list, count);
        widget->setPlaylist(list);
        widget->populate();
        return list;
    }
    ZRListWidget *list() const { return widget->listWidget(); }
    QVariant data(int row, int role) const { return list()->item(row)->data(role); }
    QPoint centre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }
    void click(int row, Qt::MouseButton button = Qt::LeftButton) { click(row, row, button); }
    void click(int pressed, int released, Qt::MouseButton button = Qt::LeftButton) {
        vemo_test::sendMouse(list()->viewport(), QEvent::MouseButtonPress, centre(pressed), button, button);
        vemo_test::sendMouse(list()->viewport(), QEvent::MouseButtonRelease, centre(released), button, Qt::NoButton);
    }
    // A key press on the list with the text given.
    void key(Qt::Key code, const QString &text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(list(), &press);
    }

    std::unique_ptr<PlaylistWidget> widget;
};

TEST_F(PlaylistWidgetTest, RowsCarryTheClipsDataAndRatingStars) {
    const std::vector<std::pair<double, int>> ratings = {{-0.1, 0}, {0.0, 1}, {0.199, 1}, {0.2, 2}, {0.8, 5}, {1.0, 5}};
    CountingPlaylist *list = playlist();
    list->setAutoLoad(false);
    for (const auto &[rating, stars] : ratings)
        clip(list, "Rated " + std::to_string(rating), 245, rating);
    list->setDefaultLogo(list->getObjectAt(1), filled(QSize(64, 36), Qt::gray));
    // An entry that is not a clip gets no row; the clips after it keep their positions.
    clipContents.push_back(std::make_unique<engine_test::FakeClip>(nextId++, &streaming));
    auto *notClip = new MediaObject;
    notClip->init(clipContents.back().get(), 2);
    list->insertObject(notClip);
    ClipObject *last = clip(list, "After");
    list->setCurrentObject(last);
    widget->setPlaylist(list);
    LogCapture log;
    widget->populate();
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("populate() - Related clips, Clip was NULL"));

    ASSERT_EQ(this->list()->count(), 7) << "six rated clips and the one after the skipped entry";
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(data(row, Row::StarsRole).toInt(), ratings[row].second);
        EXPECT_EQ(data(row, Row::PositionRole).toInt(), row + 1);
        EXPECT_FALSE(data(row, Row::PlayingRole).toBool());
    }
    auto *first = static_cast<ClipObject *>(list->getObjectAt(0));
    EXPECT_EQ(data(0, Row::IdRole).toInt(), first->getId());
    EXPECT_EQ(data(0, Row::TitleRole).toString(), first->getTitle());
    EXPECT_EQ(data(0, Row::DescriptionRole).toString(), first->getDescription());
    EXPECT_EQ(data(0, Row::DurationRole), QVariant(245u)) << "the raw seconds, which the recordings painter reads";
    EXPECT_EQ(data(0, Row::UploaderRole).toString(), first->getUploader());
    EXPECT_EQ(data(0, Row::PlaylistIdRole).toInt(), list->getId());
    EXPECT_EQ(data(0, Qt::SizeHintRole).toSize(), QSize(50, 100));
    EXPECT_TRUE(data(0, Row::PreviewRole).value<QPixmap>().isNull()) << "not fetched until the painter asks";
    EXPECT_EQ(data(1, Row::ThumbnailRole).value<QPixmap>().size(), QSize(64, 36));
    EXPECT_EQ(data(6, Row::PositionRole).toInt(), 8);
    EXPECT_TRUE(data(6, Row::PlayingRole).toBool());
    EXPECT_FALSE(widget->titleWidget()->isLoading());
}

TEST_F(PlaylistWidgetTest, SpecialLastRowByCountAndAutoLoading) {
    const int max = PlaylistObject::kMaxClips;
    struct Case {
        int clips;
        bool autoLoad;
        int rows;
        bool loadMore, allDownloaded;
    };
    const std::vector<Case> cases = {
        {3, true, 4, true, false},
        {max, true, max + 1, false, true},
        {3, false, 3, false, false},
        {max, false, max + 1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clips << " clips, auto load " << c.autoLoad);
        shown(c.clips, c.autoLoad);
        ASSERT_EQ(list()->count(), c.rows);
        const int last = c.rows - 1;
        EXPECT_EQ(data(last, Row::LoadMoreRole).toBool(), c.loadMore);
        EXPECT_EQ(data(last, Row::AllDownloadedRole).toBool(), c.allDownloaded);
        list()->setCurrentRow(last);
        EXPECT_EQ(widget->playableItemSelected(), !c.loadMore && !c.allDownloaded);
        EXPECT_EQ(widget->getSelectedClip() != nullptr, !c.loadMore && !c.allDownloaded) << "special rows have no clip";
    }
}

TEST_F(PlaylistWidgetTest, LoadMoreClicksAskOnceUntilPopulated) {
    CountingPlaylist *list = shown(3);
    click(3);
    EXPECT_EQ(list->fetches, 1);
    EXPECT_TRUE(widget->isLoading());
    EXPECT_TRUE(widget->titleWidget()->isLoading());
    EXPECT_TRUE(list->isContentUpdated());
    click(3);
    EXPECT_EQ(list->fetches, 1) << "one request at a time";
    widget->populate();
    EXPECT_FALSE(widget->isLoading());
    click(3);
    EXPECT_EQ(list->fetches, 2);

    // With one clip short of the maximum the rows already reach it.
    CountingPlaylist *almostFull = shown(PlaylistObject::kMaxClips - 1);
    click(PlaylistObject::kMaxClips - 1);
    EXPECT_EQ(almostFull->fetches, 0);

    // The recorder's playlists never load by themselves, whatever their flag says.
    for (auto role : {PlaylistObject::ROLE_SCHEDULED, PlaylistObject::ROLE_RECORDINGS}) {
        CountingPlaylist *recorder = shown(3, true, role);
        EXPECT_NE(dynamic_cast<RecViewItemDelegate *>(widget->getDelegate()), nullptr) << role;
        widget->tryRequestMoreContent();
        click(3);
        EXPECT_EQ(recorder->fetches, 0) << role;
    }
}

TEST_F(PlaylistWidgetTest, UpdatingTheCellHeightKeepsTheRowAndFillsAShortList) {
    CountingPlaylist *list = shown(3);
    this->list()->setCurrentRow(1);
    widget->updateCellHeight(50);
    EXPECT_EQ(this->list()->currentRow(), 1);
    EXPECT_EQ(data(0, Qt::SizeHintRole).toSize(), QSize(this->list()->width(), 50));
    EXPECT_EQ(list->fetches, 1) << "4 rows of 50 do not fill the list";

    CountingPlaylist *tall = shown(12);
    widget->updateCellHeight(100);
    EXPECT_EQ(tall->fetches, 0);
}

TEST_F(PlaylistWidgetTest, ClicksOnOneRowTapDragsAcrossRowsDoNot) {
    shown(6);
    QStringList order;
    QObject::connect(widget.get(), &PlaylistWidget::signal_selected, [&] { order << "selected"; });
    QObject::connect(widget.get(), &PlaylistWidget::signal_tapGesture,
                     [&](MediaObject *clip) { order << "tap:" + clip->getTitle(); });
    QObject::connect(widget.get(), &PlaylistWidget::signal_mouseReleased, [&] { order << "released"; });
    QObject::connect(
        widget.get(), &PlaylistWidget::signal_tapAndHoldGesture,
        [&](MediaList *, MediaObject *clip, QRectF, PlaylistWidget *) { order << "hold:" + clip->getTitle(); });

    click(3, 5);
    EXPECT_EQ(order, QStringList({"selected", "released"}));
    order.clear();
    click(3);
    EXPECT_EQ(order, QStringList({"selected", "tap:Clip 4", "released"}));
    EXPECT_EQ(widget->storedRow(), 3);
    order.clear();
    click(2, Qt::RightButton);
    EXPECT_EQ(order, QStringList({"selected", "selected", "hold:Clip 3", "released"}));
    order.clear();
    click(6, Qt::RightButton);
    EXPECT_EQ(order, QStringList({"selected", "released"})) << "the load-more row holds nothing";

    // The title: selected, and a tap with the playlist while it holds anything.
    order.clear();
    widget->titleClicked();
    EXPECT_EQ(order, QStringList({"selected", "tap:Related clips"}));
    CountingPlaylist *empty = shown(0);
    ASSERT_EQ(empty->count(), 0);
    order.clear();
    widget->titleClicked();
    EXPECT_EQ(order, QStringList({"selected"}));
}

TEST_F(PlaylistWidgetTest, OnlyMarkedKeysMoveTheList) {
    shown(8);
    list()->setCurrentRow(2);
    // Real keys (an arrow without text, a letter) never reach the list.
    struct Case {
        Qt::Key key;
        QString text;
        int row;
    };
    const std::vector<Case> cases = {
        {Qt::Key_Down, "", 2}, {Qt::Key_A, "a", 2}, {Qt::Key_Down, "7", 3}, {Qt::Key_Up, "6", 2}, {Qt::Key_Up, "", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " \"" << c.text.toStdString() << "\"");
        key(c.key, c.text);
        EXPECT_EQ(widget->storedRow(), c.row);
        EXPECT_EQ(list()->currentRow(), c.row);
    }
    key(Qt::Key_PageDown, "7");
    EXPECT_GT(list()->currentRow(), 2) << "the list pages by its own rule";
    EXPECT_EQ(widget->storedRow(), list()->currentRow());
    list()->setCurrentRow(0);
    widget->scrollUp(1);
    EXPECT_EQ(widget->storedRow(), 0) << "nothing above the first row";
}

TEST_F(PlaylistWidgetTest, PainterByRoleWithTheModeSetBefore) {
    widget->setViewMode(PlaylistDelegate::PreviewMode);
    shown(2);
    ASSERT_NE(dynamic_cast<ClipItemDelegate *>(widget->getDelegate()), nullptr);
    EXPECT_EQ(widget->getViewMode(), PlaylistDelegate::PreviewMode);
    widget->setNextViewMode();
    EXPECT_EQ(widget->getDelegate()->getViewMode(), PlaylistDelegate::ListMode);
    EXPECT_EQ(list()->objectName(), "PlaylistWidget-ListWidget");
    EXPECT_EQ(list()->itemDelegate(), widget->getDelegate());

    // A role without a painter of its own is shown as clips, and said so.
    for (int role : {0, 9}) {
        LogCapture log;
        shown(2, true, PlaylistObject::PlaylistRole(role));
        EXPECT_NE(dynamic_cast<ClipItemDelegate *>(widget->getDelegate()), nullptr) << role;
        ASSERT_EQ(LogCapture::lines().size(), 1) << role;
        EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/PlaylistWidget : "));
    }
}

// A playlist shown before lets go of the widget: its painter is freed, its pictures reach no
// row, and a playlist deleted while shown leaves nothing dangling.
TEST_F(PlaylistWidgetTest, APreviousPlaylistLetsGo) {
    CountingPlaylist *before = shown(2);
    QPointer<PlaylistDelegate> oldPainter = widget->getDelegate();
    EXPECT_EQ(widget->kineticScroller()->parent(), widget.get());
    widget->slot_downloadLogo(0, QSize(80, 45));

    CountingPlaylist *after = shown(2);
    settle();
    EXPECT_TRUE(oldPainter.isNull()) << "the replaced painter is freed";
    before->setLogo(before->getObjectAt(0), filled(QSize(160, 90), Qt::red));
    EXPECT_TRUE(data(0, Row::PreviewRole).value<QPixmap>().isNull());

    // The playlist shown delivers: the picture scaled to the size the painter asked for.
    after->setLogo(after->getObjectAt(0), filled(QSize(160, 90), Qt::green));
    EXPECT_EQ(data(0, Row::PreviewRole).value<QPixmap>().size(), QSize(80, 45));
    EXPECT_TRUE(data(1, Row::PreviewRole).value<QPixmap>().isNull());

    lists.clear();
    settle();
    EXPECT_EQ(widget->getPlaylist(), nullptr);
    LogCapture log;
    widget->populate();
    widget->tryRequestMoreContent();
    widget->titleClicked();
    click(0);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("populate() - playlist not set"));
}

TEST_F(PlaylistWidgetTest, PlayingMarkFollowsTheClipGiven) {
    CountingPlaylist *list = shown(3);
    auto *second = static_cast<ClipObject *>(list->getObjectAt(1));
    widget->setPlayingObject(second);
    widget->setPlayingObject(static_cast<ClipObject *>(list->getObjectAt(2)));
    EXPECT_EQ(data(1, Row::PlayingRole).toBool(), true) << "only a reset clears a mark";
    EXPECT_EQ(data(2, Row::PlayingRole).toBool(), true);
    widget->resetPlayingObject();
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(data(row, Row::PlayingRole).toBool()) << row;
}

TEST_F(PlaylistWidgetTest, MissingPlaylistsClipsAndItemsAreReported) {
    LogCapture log;
    widget->setLookAndFeel(nullptr);
    widget->populate();
    widget->setPlaylist(nullptr);
    widget->setPlayingObject(nullptr);
    widget->setPreviewImage(nullptr, nullptr);
    EXPECT_EQ(widget->findClip(nullptr), nullptr);
    EXPECT_EQ(widget->getSelectedClip(), nullptr);
    const QStringList expected = {"setLookAndFeel() - no playlist set", "populate() - playlist not set",
                                  "setPlaylist() - invalid playlist",   "setPlayingObject() - invalid clip",
                                  "setPreviewImage() - invalid clip",   "findClip() - invalid list item",
                                  "findClip() - invalid list item"};
    ASSERT_EQ(LogCapture::lines().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(LogCapture::lines()[i].endsWith(expected[i])) << LogCapture::lines()[i].toStdString();

    QSignalSpy selected(widget.get(), &PlaylistWidget::signal_selected);
    QSignalSpy tapped(widget.get(), &PlaylistWidget::signal_tapGesture);
    widget->titleClicked();
    widget->slot_downloadLogo(5, QSize(10, 10));
    widget->handleTapAndHoldGesture(nullptr);
    widget->reset();
    EXPECT_EQ(selected.size(), 1);
    EXPECT_EQ(tapped.size(), 0);
    EXPECT_EQ(widget->storedRow(), 0);
}

} // namespace
} // namespace playlist_widget_test
