// The strip's tile painter and the playlist painters: geometry through their layout functions,
// pixels painted into images, and the signals that ask for pictures.
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"

#include "ThemeReader/ThemeHandler.h"
#include "log_capture.h"
#include "strip/ClipItemDelegate.h"
#include "strip/MediaObjectBar.h"
#include "strip/MediaObjectBarDelegate.h"
#include "strip/PlaylistWidget.h"
#include "strip_fixture.h"

using strip_test::ChannelList;
using strip_test::CountingPlaylist;
using strip_test::filled;

namespace painter_test {
namespace {

using Tile = MediaObjectBarDelegate::TileLayout;
using Role = MediaObjectBar::ItemRole;
using Row = PlaylistWidget::ItemRole;

// The tests measure text with the delegate's own flags, so the expected heights wrap the same way
// as the title they are compared with.
constexpr int kFlags = MediaObjectBarDelegate::kTitleFlags;

// One item of a model, with the data given.
class OneItem {
public:
    explicit OneItem(const std::vector<std::pair<int, QVariant>> &data) {
        auto *item = new QStandardItem;
        for (const auto &[role, value] : data)
            item->setData(value, role);
        // The model takes ownership of the item here, so the plain new needs no delete.
        model.appendRow(item);
    }
    // The index points into this object's model and is valid only while the OneItem lives. A
    // temporary passed to paint() lives until the end of that statement, which is long enough.
    QModelIndex index() const { return model.index(0, 0); }

    QStandardItemModel model;
};

// What the painter draws for the item into a transparent image of the row's size.
QImage paint(const QStyledItemDelegate &painter, const OneItem &item, QSize size, bool selected = false) {
    QImage image(size, QImage::Format_ARGB32);
    // The clear ground lets a test tell a pixel that was never painted (alpha 0) from one that was
    // painted in any visible colour.
    image.fill(Qt::transparent);
    QPainter p(&image);
    QStyleOptionViewItem option;
    // The row starts at the origin, so a position from a layout function for the same row is also
    // the position of the pixel in the image.
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    painter.paint(&p, option, item.index());
    return image;
}

// ---- The strip's tile painter ----

TEST(TilePainter, LogoAndTitleShareTheTileOrSplitWhenItIsTooLow) {
    const QFont font(QStringLiteral("Liberation Sans"), 12);
    const QFontMetrics metrics(font);
    const QRect tile(0, 0, 110, 80);
    const QSize logo(100, 56);

    // One line: logo and title centred together, the title in the band under the logo.
    const Tile one = MediaObjectBarDelegate::layoutTile(tile, logo, true, "Eins", "1", "", font);
    // The height is measured rather than written down, because it depends on the font the machine
    // provides.
    const int lineHeight = metrics.boundingRect(0, 68, 110, 12, kFlags, "Eins").height();
    EXPECT_EQ(one.logo, QRect(5, int(40 - (56 + lineHeight) / 2.0), 100, 56));
    EXPECT_FALSE(one.titleAtBottom);
    EXPECT_EQ(one.title, QRectF(0, one.logo.top() + 56, 110, 80 - one.logo.top() - 56));

    // Two lines do not fit beside the logo: logo at the top, the title 10 above the bottom.
    const QString twoLines = QStringLiteral("Kanal mit einem sehr langen Namen");
    const Tile two = MediaObjectBarDelegate::layoutTile(tile, logo, true, twoLines, "1", "", font);
    // The 24 is what the tile has left under a logo that stands at its top, 80 - 56.
    const int twoHeight = metrics.boundingRect(QRect(0, 56, 110, 24), kFlags, twoLines).height();
    ASSERT_GT(twoHeight, lineHeight) << "the title wraps";
    EXPECT_TRUE(two.titleAtBottom);
    EXPECT_EQ(two.logo.top(), 0);
    // A title 36 high would start at 80 - 36 - 10 = 34, above the logo's lower edge at 56. In this
    // arrangement the title may therefore overlap the logo.
    EXPECT_EQ(two.title.top(), 80 - twoHeight - 10);

    // Without the title the logo stays centred; an oversize logo is clamped to the tile but
    // placed by its full size.
    EXPECT_EQ(MediaObjectBarDelegate::layoutTile(tile, logo, false, "Eins", "1", "", font).logo, QRect(5, 12, 100, 56));
    const Tile big = MediaObjectBarDelegate::layoutTile(tile, QSize(200, 100), false, "", "1", "", font);
    EXPECT_EQ(big.logo, QRect(55 - 100, 40 - 50, 110, 80));
    EXPECT_TRUE(big.title.isNull());

    // No logo: the title fills the tile.
    EXPECT_EQ(MediaObjectBarDelegate::layoutTile(tile, QSize(), false, "Eins", "1", "", font).title, QRectF(tile));
}

// The logo stands at (5, 12) and ends before x 105 and y 68. The number starts at its top left
// corner, and the duration ends at its bottom right one.
TEST(TilePainter, ClipBadgesSitOnTheLogoCorners) {
    const QFont font(QStringLiteral("Liberation Sans"), 12);
    const QFontMetrics metrics(font);
    const Tile tile =
        MediaObjectBarDelegate::layoutTile(QRect(0, 0, 110, 80), QSize(100, 56), false, "Clip", "12", "4:05", font);
    EXPECT_EQ(tile.number, QRect(5, 12, metrics.horizontalAdvance("12"), metrics.height()));
    const int durationWidth = metrics.horizontalAdvance("4:05");
    EXPECT_EQ(tile.duration, QRect(105 - durationWidth, 68 - metrics.height(), durationWidth, metrics.height()));
    // QRect::right() is the last column inside the rectangle, hence 5 + 100 - 1 = 104 and not 105.
    EXPECT_EQ(tile.protectedMark.right(), 104) << "the mark ends at the logo's right edge";
}

TEST(TilePainter, RecordedOverlayDimmingAndLogoRequests) {
    MediaObjectBarDelegate painter;
    // The spy counts over the whole test, so the later count of two also shows that the recorded
    // tile asked for nothing.
    QSignalSpy requests(&painter, &MediaObjectBarDelegate::signal_downloadLogo);
    const auto tile = [](bool playable, bool recorded, bool ownLogo) {
        return std::make_unique<OneItem>(std::vector<std::pair<int, QVariant>>{
            {Qt::FontRole, QFont(QStringLiteral("Liberation Sans"), 12)},
            {Role::LogoRole, filled(QSize(100, 56), Qt::green)},
            {Role::IdRole, 77},
            {Role::PlayableRole, playable},
            {Role::RecordedRole, recorded},
            {Role::OwnLogoRole, ownLogo},
        });
    };
    const QSize size(110, 80);

    const QImage plain = paint(painter, *tile(true, false, true), size);
    EXPECT_EQ(plain.pixelColor(55, 40), QColor(Qt::green));
    EXPECT_EQ(plain.pixelColor(1, 1).alpha(), 0) << "nothing outside the logo";
    EXPECT_EQ(requests.size(), 0) << "a tile with its own logo asks for nothing";

    // The logo leaves a border of 5 at the sides and 12 above and below, so the pixel at (1, 1)
    // shows the overlay alone and can be compared exactly.
    const QImage recorded = paint(painter, *tile(false, true, true), size);
    EXPECT_EQ(recorded.pixelColor(1, 1), QColor(255, 0, 0, 135)) << "the red overlay covers the whole tile";
    // This works only together with the overlay. The image format keeps colours apart from alpha,
    // so a faint green on a clear ground would still read as green 255 with a low alpha; mixed
    // with the red, the green part itself drops.
    const QColor dimmed = recorded.pixelColor(55, 40);
    EXPECT_LT(dimmed.green(), 100) << "the logo of a tile that cannot be played is drawn at 0.17";
    EXPECT_GT(dimmed.green(), 0);

    // A tile without a logo of its own asks at every paint.
    const auto noLogo = tile(true, false, false);
    paint(painter, *noLogo, size);
    paint(painter, *noLogo, size);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1][0].toInt(), 77);
}

// ---- The playlist painters' base ----

TEST(PlaylistPainterBase, ViewModesStepAndAnyOtherValueGivesList) {
    PlaylistDelegate painter;
    EXPECT_EQ(painter.getViewMode(), PlaylistDelegate::DescriptionMode);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        painter.setNextViewMode();
        seen.push_back(painter.getViewMode());
    }
    // Three steps from DescriptionMode pass through all three values, with 2 wrapping to 0.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
    // A value outside the enumeration is stored as it is; only the next step brings the painter
    // back to a known mode.
    painter.setViewMode(PlaylistDelegate::PlaylistViewMode(7));
    EXPECT_EQ(painter.getViewMode(), 7);
    painter.setNextViewMode();
    EXPECT_EQ(painter.getViewMode(), PlaylistDelegate::ListMode);
}

// At most two units are shown, parts that are zero are left out, and seconds are dropped from an
// hour on: 7230 is 2 h 0 min 30 s and reads "2h". Whole days vanish, so 86400 reads like 0 and
// 86400 + 3661 like 3661.
TEST(PlaylistPainterBase, DurationTextIsCompactAndWrapsAtADay) {
    const std::vector<std::pair<unsigned int, QString>> cases = {
        {0, "0sec"},        {59, "59sec"},         {60, "1min"},    {61, "1min 1sec"},
        {125, "2min 5sec"}, {3599, "59min 59sec"}, {3600, "1h"},    {3661, "1h 1min"},
        {7230, "2h"},       {86399, "23h 59min"},  {86400, "0sec"}, {86400 + 3661, "1h 1min"},
    };
    PlaylistDelegate painter;
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(painter.formatDurationText(seconds), text) << seconds;
}

TEST(PlaylistPainterBase, TextBlockWrapsThenElidesTheRestOnOneLine) {
    const QFont font(QStringLiteral("Liberation Sans"), 14);
    const QFontMetrics metrics(font);
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    // The width comes from the font itself, so the twelve words need several lines whatever the
    // font's size on this machine.
    const int width = metrics.horizontalAdvance(QStringLiteral("three four "));

    // Fits: every line drawn, the extra line empty.
    const PlaylistDelegate::TextBlock fits(words, font, width, 1000, QTextOption());
    // Joining with nothing between gives the text back only if each wrapped line keeps its
    // trailing space. The overflow check below relies on this when it takes the length of the
    // lines as an offset into the words.
    EXPECT_EQ(fits.lines().join(QString()), words);
    EXPECT_TRUE(fits.rest().isEmpty());

    // Lower than one font height: the first line, then the rest elided.
    const PlaylistDelegate::TextBlock low(words, font, width, metrics.height() - 1, QTextOption());
    ASSERT_EQ(low.lines().size(), 1);
    EXPECT_TRUE(low.rest().endsWith(QChar(0x2026)));
    // The limit includes the ellipsis, so the elided line never runs out of the block.
    EXPECT_LE(metrics.horizontalAdvance(low.rest()), width);

    // Overflows after a few lines: the last one ends in an ellipsis and starts where the wrapped
    // lines stopped.
    const PlaylistDelegate::TextBlock over(words, font, width, 3 * metrics.lineSpacing(), QTextOption());
    ASSERT_GE(over.lines().size(), 2);
    const QString shown = over.lines().join(QString());
    ASSERT_TRUE(words.startsWith(shown));
    EXPECT_TRUE(over.rest().endsWith(QChar(0x2026)));
    // Without its ellipsis the last line must be the beginning of what the wrapped lines left
    // over, so no word is lost or shown twice at the seam.
    EXPECT_TRUE(words.mid(shown.size()).startsWith(over.rest().chopped(1)));
    EXPECT_GT(over.wrappedHeight(), 0);
}

// ---- The clip painter ----

class ClipPainterTest : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        // The file has to be written before ThemeHandler is asked for it below. Each part has a
        // colour of its own, so a pixel tells what painted it: green for playing, blue for the
        // separator, red for selected. The three equal gradient colours make a flat fill that can
        // be compared exactly at any place.
        write("mmg.properties", "string:clip-font-color:FFFFFF\n"
                                "string:item-playing-bg-color:00FF00FF\n"
                                "string:top-bottom-separator-line-color:0000FF\n"
                                "string:clip-focus-background-color1:rgba(255,0,0,255)\n"
                                "string:clip-focus-background-color2:rgba(255,0,0,255)\n"
                                "string:clip-focus-background-color3:rgba(255,0,0,255)\n");
        // Each test gets a new painter, so a view mode set in one does not reach the next.
        painter = std::make_unique<ClipItemDelegate>(
            ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("mmg.properties")));
        painter->setLookAndFeel(nullptr);
        // Its icons come from the decoder, which the interface does not wait for.
        ASSERT_TRUE(vemo_test::picturesShown());
    }
    // A clip row's data.
    static std::vector<std::pair<int, QVariant>> clipRow(int stars, int count = 0) {
        // The duration is in seconds, 245 being 4 min 5 sec, and the id 41 is the one the picture
        // request is expected to carry.
        return {{Row::IdRole, 41},       {Row::TitleRole, "A clip"}, {Row::DurationRole, 245u},
                {Row::StarsRole, stars}, {Row::PositionRole, 3},     {Row::RecommendationCountRole, count}};
    }

    std::unique_ptr<ClipItemDelegate> painter;
    const QRect row{0, 0, 400, 100};
};

// A missing alpha means opaque, and a part that cannot be read keeps its default while the others
// still count: "x" as alpha gives (10, 20, 30) with 255. Text without the rgba form, even plain
// hex digits, gives an invalid QColor, which is not equal to black.
TEST_F(ClipPainterTest, ParseColorReadsEachPartItCanAndReportsTheOthers) {
    struct Case {
        QString text;
        QColor color;
        int errors;
        QString quoted;
    };
    QColor partial(10, 20, 30);
    const std::vector<Case> cases = {
        {"rgba(76,138,165,255)", QColor(76, 138, 165, 255), 0, ""},
        {"rgba(10, 20, 30, 50)", QColor(10, 20, 30, 50), 0, ""},
        {"rgba(10,20,30)", QColor(10, 20, 30, 255), 0, ""},
        {"rgba(10,20,30,x)", partial, 1, "\"x\""},
        {"4C8AA5", QColor(), 1, "\"4C8AA5\""},
        {"", QColor(), 1, "\"\" \"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A capture for each case keeps the messages of earlier cases out of the count.
        LogCapture log;
        EXPECT_EQ(ClipItemDelegate::parseColor(c.text), c.color);
        // This must stop the test on a mismatch, because the checks below read the first line and
        // there would be none in an empty list.
        ASSERT_EQ(LogCapture::lines().size(), c.errors);
        if (c.errors) {
            EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ClipItemDelegate : "));
            EXPECT_TRUE(LogCapture::lines()[0].contains("parseColor() - failed to parse color: \"" + c.text + "\""));
            EXPECT_TRUE(LogCapture::lines()[0].endsWith(c.quoted));
        }
    }
}

// Only a number is formatted. Text such as "live" passes through unchanged, and a row without a
// duration gives an empty string.
TEST_F(ClipPainterTest, DurationsShowCompactWhileTheRowKeepsSeconds) {
    EXPECT_EQ(painter->durationText(QVariant(245u)), "4min 5sec");
    EXPECT_EQ(painter->durationText(QVariant(QStringLiteral("live"))), "live");
    EXPECT_EQ(painter->durationText(QVariant()), "");
}

TEST_F(ClipPainterTest, StarsFillUpToTheCount) {
    // The mode is set before the layout is asked, because the layout depends on it; painting then
    // uses the same mode.
    painter->setViewMode(PlaylistDelegate::ListMode);
    const ClipItemDelegate::ClipRowLayout layout = painter->layoutClipRow(row, {});
    for (int stars : {0, 3, 5}) {
        SCOPED_TRACE(stars);
        const QImage image = paint(*painter, OneItem(clipRow(stars)), row.size());
        // The offset of 10 lands inside each star. With a count of 3, stars 0 to 2 must show the
        // filled icon's red and 3 and 4 the empty one's blue.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(image.pixelColor(layout.stars[i] + QPoint(10, 10)), QColor(i < stars ? Qt::red : Qt::blue))
                << "star " << i;
    }
}

TEST_F(ClipPainterTest, RecommendationCountAtTheRightEdgeInListModeElseUnderTheThumbnail) {
    // These must match the theme's count icon, as the expected places below are worked out from
    // them.
    const QSize icon(24, 16);
    const QSize thumbnail(60, 40);
    const int nameHeight = QFontMetrics(painter->nameFont()).height();

    painter->setViewMode(PlaylistDelegate::ListMode);
    const auto without = painter->layoutClipRow(row, {thumbnail, {}, "", "", "1"});
    const auto list = painter->layoutClipRow(row, {thumbnail, {}, "3", "", "1"});
    // Icon and number are centred as one block. With a name font 20 high the icon stands at x 376
    // and y (100 - 16 - 20) / 2 = 32, and the number starts at 48.
    EXPECT_EQ(list.countIcon, QPoint(400 - icon.width(), (100 - icon.height() - nameHeight) / 2));
    EXPECT_EQ(list.text.width(), without.text.width() - icon.width()) << "the title is cut shorter";
    EXPECT_EQ(list.countText.top(), list.countIcon.y() + icon.height());
    EXPECT_TRUE(without.countText.isNull());

    for (auto mode : {PlaylistDelegate::DescriptionMode, PlaylistDelegate::PreviewMode}) {
        painter->setViewMode(mode);
        const auto under = painter->layoutClipRow(row, {thumbnail, {}, "3", "", "1"});
        // The icon is centred under the thumbnail, which starts at 5: 5 + (60 - 24) / 2 = 23
        // across, and 52 down.
        EXPECT_EQ(under.countIcon, QPoint(5 + (60 - 24) / 2, 40 + 10 + 2)) << mode;
        // Here the count takes no room from the title, which stays as wide as in list mode without
        // a count.
        EXPECT_EQ(under.text.width(), without.text.width()) << mode;
    }
}

TEST_F(ClipPainterTest, RowWithoutThumbnailKeepsTheIconSpace) {
    const auto layout = painter->layoutClipRow(row, {});
    // The title starts at 47, as if a picture 32 wide stood at the margin of 5 with a gap of 10,
    // so it lines up with rows that have one.
    EXPECT_EQ(layout.text.left(), 5 + 32 + 10);
}

// The favourites' logo, a clip's thumbnail there, comes from the theme's sheet at the screen's
// device pixels: it takes its place by its size in the interface's pixels, and the text and the
// stars beside it stand where they stand at one device pixel to each.
TEST_F(ClipPainterTest, AThumbnailOfTheThemeTakesItsPlaceInTheInterfacesPixels) {
    const QPixmap thumbnail =
        cameIcon(folder() + QStringLiteral("icons/icons.svg"), QStringLiteral("icon_favorite"), QSize(32, 32));
    // A null pixmap would make this a row without a thumbnail, and the checks below would fail for
    // a misleading reason.
    ASSERT_FALSE(thumbnail.isNull());
    painter->setViewMode(PlaylistDelegate::ListMode);
    std::vector<std::pair<int, QVariant>> data = clipRow(3);
    data.push_back({Row::ThumbnailRole, thumbnail});
    const QImage image = paint(*painter, OneItem(data), row.size());

    const ClipItemDelegate::ClipRowLayout layout = painter->layoutClipRow(row, {QSize(32, 32), {}, "", "", "3"});
    EXPECT_EQ(vemo_test::boundsOfPixelsLike(image, QColor(255, 128, 0), 20), QRect(layout.thumbnail, QSize(32, 32)));
    // The stars stand edge to edge, so the distance between two of them is also a star's width.
    // One less than it reaches the last pixel, since QRect's two-point constructor includes both
    // corners.
    const int star = layout.stars[1].x() - layout.stars[0].x();
    EXPECT_EQ(vemo_test::boundsOfPixelsLike(image, Qt::red, 20),
              QRect(layout.stars[0], layout.stars[2] + QPoint(star - 1, star - 1)));
}

TEST_F(ClipPainterTest, SpecialRowsPerMode) {
    // The special rows are laid out inside a margin of 5, which makes the area 390 x 90 at (5, 5).
    const QRect inner = row.adjusted(5, 5, -5, -5);
    const QSize icon(40, 20);
    const QFontMetrics metrics(painter->descriptionFont());

    painter->setViewMode(PlaylistDelegate::ListMode);
    const auto listMode = painter->layoutLoadMore(inner);
    // In numbers this is (180, 38): centred, then raised by 2.
    EXPECT_EQ(listMode.icon, QPoint(5 + (390 - 40) / 2, 5 + (90 - 20) / 2 - 2));
    EXPECT_TRUE(listMode.text.isNull()) << "the icon alone";

    for (auto mode : {PlaylistDelegate::DescriptionMode, PlaylistDelegate::PreviewMode}) {
        painter->setViewMode(mode);
        const auto more = painter->layoutLoadMore(inner);
        // Icon, gap and text are centred as one block. With a font 18 high the block is 48, so the
        // icon stands at 5 + 21 - 2 = 24 and the text starts at 54.
        EXPECT_EQ(more.icon.y(), 5 + (90 - (20 + 10 + metrics.height())) / 2 - 2) << mode;
        EXPECT_EQ(more.text.top(), more.icon.y() + icon.height() + 10) << mode;
        EXPECT_EQ(more.text.width(), metrics.horizontalAdvance("clip.tap.info")) << mode;
        const auto done = painter->layoutAllDownloaded(inner);
        EXPECT_EQ(done.text.center().y(), inner.center().y()) << "all-downloaded is centred in every mode";
    }

    // Painted: the download icon where the layout puts it.
    const QImage more = paint(*painter, OneItem({{Row::LoadMoreRole, true}}), row.size());
    // The painter is still in the loop's last mode, PreviewMode, for the painting and for this
    // layout alike. The offset of 2 steps inside the icon.
    EXPECT_EQ(more.pixelColor(painter->layoutLoadMore(inner).icon + QPoint(2, 2)), QColor(Qt::magenta));
}

TEST_F(ClipPainterTest, SelectedAndPlayingFillsLeaveTheSeparatorBand) {
    const QRectF fill = painter->fillArea(row);
    EXPECT_EQ(fill.height(), 100 - 2 * 2);
    const auto bottomBand = [&](const QImage &image, QColor fillColour) {
        // A QRectF's bottom() is its top plus its height, without the one less of QRect, so the
        // scan starts at the first row of pixels below the fill.
        for (int y = int(fill.bottom()); y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                if (image.pixelColor(x, y) == fillColour)
                    return false;
        return true;
    };

    const QImage playing =
        paint(*painter, OneItem({{Row::PlayingRole, true}, {Row::AllDownloadedRole, true}}), row.size());
    // The pixel lies near the top edge, well away from the text centred in the row, so it shows
    // only the fill.
    EXPECT_EQ(playing.pixelColor(200, 2), QColor(Qt::green));
    EXPECT_TRUE(bottomBand(playing, Qt::green));
    bool separator = false;
    // The line is dotted, so not every column has to show it. The first column must, and any
    // height inside the band will do.
    for (int y = int(fill.bottom()); y < row.height(); ++y)
        separator = separator || playing.pixelColor(0, y) == QColor(Qt::blue);
    EXPECT_TRUE(separator) << "the dotted separator in the band, from the row's left edge";

    const QImage selected =
        paint(*painter, OneItem({{Row::PlayingRole, true}, {Row::AllDownloadedRole, true}}), row.size(), true);
    // The gradient's colours are opaque, so nothing of the green playing fill shows through.
    EXPECT_EQ(selected.pixelColor(200, 2), QColor(Qt::red)) << "the gradient over the playing fill";
    EXPECT_TRUE(bottomBand(selected, Qt::red));
}

TEST_F(ClipPainterTest, PreviewRowWithoutPictureAsksAtEveryPaint) {
    painter->setViewMode(PlaylistDelegate::PreviewMode);
    QSignalSpy requests(painter.get(), &ClipItemDelegate::signal_downloadLogo);
    const OneItem item(clipRow(2));
    paint(*painter, item, row.size());
    paint(*painter, item, row.size());
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0][0].toInt(), 41);
    // The request carries the size the layout has room for, so a picture can be made to fit the
    // row.
    EXPECT_EQ(requests[0][1].toSize(), painter->layoutClipRow(row, {}).previewRequest);

    // With a picture: none asked, the picture between two bars and the text area narrowed to it.
    auto data = clipRow(2);
    data.push_back({Row::PreviewRole, filled(QSize(200, 80), Qt::cyan)});
    paint(*painter, OneItem(data), row.size());
    // The count stays at the two requests from before, so the row with a picture added none.
    EXPECT_EQ(requests.size(), 2);
    const auto layout = painter->layoutClipRow(row, {{}, QSize(200, 80), "", "", "3"});
    // The picture is centred, so an odd pixel left over stays in the text area: a free width of
    // 300 gives 200, one of 301 gives 201.
    EXPECT_EQ(layout.text.width(), 200 + (painter->layoutClipRow(row, {}).text.width() - 200) % 2);
    EXPECT_EQ(layout.topBar.height(), 24);
}

} // namespace
} // namespace painter_test
