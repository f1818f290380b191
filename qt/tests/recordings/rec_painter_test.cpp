// The recordings cell painter: its rectangles as a pure function, the texts it draws (recorded by
// a paint device that keeps them) and a few pixels painted into images.
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"

#include "ThemeReader/Properties.h"
#include "recording_painter.h"
#include "strip/RecCellRoles.h"
#include "strip/RecViewItemDelegate.h"
#include "theme_fixture.h"

namespace rec_painter_test {
namespace {

using Layout = RecViewItemDelegate::CellLayout;
using recordings_test::RecordingDevice;

// Icons of known colours and sizes.
constexpr const char *kIcons = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="40">
<rect id="icon_record" width="10" height="10" fill="#ff0000"/>
<rect id="icon_lock" x="20" width="20" height="20" fill="#00ffff"/>
</svg>)";

// The literals join into one text of newline-ended entries, so a test can append further keys to
// it. The eight-digit hilite colour carries its alpha last: 00FF00FF is drawn as opaque green (0,
// 255, 0). The title font's 6 is the pixel height that the layout numbers below build on.
constexpr const char *kTheme = "string:hilite-color:00FF00FF\n"
                               "string:selected-color:0000FF\n"
                               "string:vertical-line-color:FF00FF\n"
                               "string:horizontal-line-color:FFFF00\n"
                               "string:title-text-font:Liberation Sans, 6, 1, 0;\n"
                               "string:title-text-font-color:E6E6E6\n"
                               "string:time-text-font:Liberation Sans, 10, 0, 0;\n"
                               "string:time-text-font-color:CCCCCC\n"
                               "string:description-text-font:Liberation Sans, 10, 0, 0;\n"
                               "string:date-text-font:Liberation Sans, 10, 0, 0;\n"
                               "string:date-text-font-color:ABCDEF\n";

// QRect counts pixels inclusively, so right() is 299 and bottom() is 129 here; the line tests
// probe exactly those edges.
constexpr QRect kCell(0, 0, 300, 130);

// One item in a model of its own. An index is valid only as long as its model lives, so a test
// keeps the Cell in a local for as long as it paints.
class Cell {
public:
    explicit Cell(const std::vector<std::pair<int, QVariant>> &data) {
        auto *item = new QStandardItem;
        // Setting a role twice keeps the later value, which is what lets recording() override its
        // defaults by appending.
        for (const auto &[role, value] : data)
            item->setData(value, role);
        // The model takes ownership of the item, so nothing here deletes it.
        model.appendRow(item);
    }
    QModelIndex index() const { return model.index(0, 0); }
    QStandardItemModel model;
};

// A recording: id, title, description, 5400 s, date.
std::vector<std::pair<int, QVariant>> recording(std::vector<std::pair<int, QVariant>> more = {}) {
    std::vector<std::pair<int, QVariant>> data = {{RecCellIdRole, 7},
                                                  {RecCellTitleRole, QStringLiteral("Tatort")},
                                                  {RecCellDescriptionRole, QStringLiteral("Ein Fall")},
                                                  {RecCellDurationRole, 5400u},
                                                  {RecCellDateRole, QStringLiteral("Mo 14.12.")},
                                                  {RecCellStartTimeRole, QStringLiteral("20:00")},
                                                  {RecCellEndTimeRole, QStringLiteral("21:30")}};
    // Appended rather than merged: a role given in more comes after its default and wins when Cell
    // stores the pairs in order. With {RecCellDurationRole, 0u} the item ends up with 0, not 5400.
    data.insert(data.end(), more.begin(), more.end());
    return data;
}

class RecPainterTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kIcons);
        theme(kTheme);
    }
    // Rewrites the theme file and builds a fresh Properties and delegate from it, so a test can
    // switch themes midway. A view mode set on the earlier delegate is gone afterwards.
    void theme(const std::string &text) {
        write("recordings.properties", text);
        properties = std::make_unique<Properties>(folder() + QStringLiteral("recordings.properties"));
        painter = std::make_unique<RecViewItemDelegate>(properties.get());
    }
    QStyleOptionViewItem option(QRect rect = kCell) const {
        QStyleOptionViewItem made;
        made.rect = rect;
        return made;
    }
    // The texts drawn for the cell.
    std::unique_ptr<RecordingDevice> record(const Cell &cell) const {
        auto device = std::make_unique<RecordingDevice>(kCell.size());
        // This painter ends when the function returns; by then the device belongs to the returned
        // pointer, so it outlives the painter that draws on it.
        QPainter p(device.get());
        painter->paint(&p, option(), cell.index());
        return device;
    }
    // Painted again once the pictures the first paint asked for came.
    QImage image(const Cell &cell, QRect rect = kCell) const {
        const auto paint = [&] {
            // The image is enlarged by the cell's offset so that cell coordinates are also image
            // coordinates: a 300 x 130 cell at (10, 10) gets a 310 x 140 image.
            QImage made(rect.size() + QSize(rect.x(), rect.y()), QImage::Format_ARGB32);
            // A new QImage has undefined pixels. Starting transparent makes alpha 0 mean that
            // nothing was painted there, which the pixel tests rely on.
            made.fill(Qt::transparent);
            QPainter p(&made);
            painter->paint(&p, option(rect), cell.index());
            return made;
        };
        return vemo_test::paintedOncePicturesCame(paint);
    }

    // The delegate is handed a raw pointer to these properties. Members are destroyed in reverse
    // order, so declaring them first keeps them alive until the delegate is gone.
    std::unique_ptr<Properties> properties;
    std::unique_ptr<RecViewItemDelegate> painter;
};

// ---- Geometry ----

TEST(RecCellLayout, DefaultThemeCellOf300By130) {
    // Font height 6 and default metrics. In the expectations, two points mean opposite corners,
    // while four numbers mean x, y, width and height.
    const Layout l = RecViewItemDelegate::layoutCell(kCell, 6, {});
    EXPECT_EQ(l.content, QRectF(QPointF(7, 8), QPointF(293, 126)));
    EXPECT_EQ(l.background, QRectF(QPointF(2, 2), QPointF(298, 128)));
    EXPECT_EQ(l.timeColumn, QRectF(7, 8, 55, 118));
    EXPECT_EQ(l.leftColumn, QRectF(QPointF(2, 8), QPointF(62, 126)));
    // Centred in the left column, which runs from 2 to 62: 2 + (60 - 32) / 2 = 16.
    EXPECT_EQ(l.logo, QRectF(16, 8, 32, 32));
    // The right edge is the cell's right() of 299 less 6 and the right margin of 5, so 288; the
    // height is the font's 6.
    EXPECT_EQ(l.title, QRectF(QPointF(64, 8), QPointF(288, 14)));
    // Starts 2 under the title's bottom at 14 and ends at 16 + 88 = 104, which is 10 above the
    // date and time line at 114.
    EXPECT_EQ(l.description, QRectF(64, 16, 224, 88));
    EXPECT_EQ(l.date, QRectF(2, 114, 60, 6));
    EXPECT_EQ(l.time, QRectF(64, 114, 224, 6));
    EXPECT_EQ(l.band, QRectF(2, 2, 296, 8));
    EXPECT_EQ(l.lockArea, QRectF(QPointF(2, 16), QPointF(288, 124)));
    // Reaches from the logo's left edge to the title's left edge, 16 to 64, unlike the ordinary
    // date, which starts at 2.
    EXPECT_EQ(l.blockedDate, QRectF(16, 114, 48, 6));
}

TEST(RecCellLayout, MovesWithTheCellAndFollowsTheMetrics) {
    RecViewItemDelegate::Metrics m;
    m.cellSpacing = 4;
    m.rightMargin = 10;
    m.leftMargin = 3;
    m.bottomMargin = 6;
    m.indicatorHeight = 5;
    const Layout l = RecViewItemDelegate::layoutCell(QRect(100, 50, 241, 130), 13, m);
    // Left column 2 + 55 + 5 = 60 wide; an odd width would leave the logo between pixels.
    EXPECT_EQ(l.logo, QRectF(116, 58, 32, 32));
    // 100 + 240 is the right() of a cell 241 wide; less 6 and the right margin of 10 that gives
    // 324. The bottom is the top plus the font height, 58 + 13 = 71.
    EXPECT_EQ(l.title, QRectF(QPointF(166, 58), QPointF(100 + 240 - 6 - 10, 71)));
    // The gap under the title follows the cell spacing: 71 + 4 = 75. The end at 75 + 81 = 156 is
    // still 10 above the time line at 166.
    EXPECT_EQ(l.description, QRectF(166, 75, l.title.width(), 81));
    EXPECT_EQ(l.time, QRectF(166, 166, l.title.width(), 13));
    // The inset of 2 on each side stays the same when the cell spacing changes; only the height
    // follows the indicator metric.
    EXPECT_EQ(l.band, QRectF(102, 52, 237, 5));
    // The left edge follows the cell spacing, 100 + 4, but the top stays 2 under the title's
    // bottom, 71 + 2.
    EXPECT_EQ(l.lockArea, QRectF(QPointF(104, 73), QPointF(324, 170)));
}

TEST(RecCellLayout, FontWithoutPixelSizeGivesNegativeHeights) {
    // QFont::pixelSize() is -1 for a font whose size was not set in pixels, and the layout takes
    // that value as it comes. The title's bottom becomes 8 - 1 = 7, the description starts at 9
    // and still ends at 104, hence 95.
    const Layout l = RecViewItemDelegate::layoutCell(kCell, -1, {});
    EXPECT_EQ(l.title.height(), -1);
    EXPECT_EQ(l.description.height(), 95);
    EXPECT_EQ(l.date.height(), -1);
    EXPECT_EQ(l.time.height(), -1);
}

// ---- Theme ----

TEST_F(RecPainterTest, MissingKeysGiveDefaultsAndAnUnreadableFontGivesHeightMinusOne) {
    // Without properties the delegate falls back to its built-in values.
    RecViewItemDelegate defaults(nullptr);
    EXPECT_EQ(defaults.titleFont().pixelSize(), 6);
    EXPECT_EQ(defaults.metrics().indicatorHeight, 8);
    EXPECT_EQ(defaults.metrics().rightMargin, 5);
    EXPECT_EQ(defaults.getViewMode(), PlaylistDelegate::DescriptionMode);

    theme("string:title-text-font:not a font\n");
    EXPECT_EQ(painter->titleFont().pixelSize(), -1);
    // The same 95 as in the layout test above, here reached through the font read from the theme.
    EXPECT_EQ(painter->layoutFor(kCell).description.height(), 95);
    Cell cell(recording());
    EXPECT_FALSE(image(cell).isNull()) << "paints without a crash";
}

// ---- Texts ----

TEST_F(RecPainterTest, TimeLineOfRecordingsSchedulingsAndBlockedItems) {
    struct Case {
        const char *name;
        std::vector<std::pair<int, QVariant>> more;
        QString time;
    };
    // 5400 s is 1h 30min. Only a scheduling puts its start and end before the duration, and the
    // blocked form has no spaces around the dash.
    const Case cases[] = {
        {"recording", {}, QStringLiteral("1h 30min")},
        {"scheduling", {{RecCellSchedulingRole, true}}, QStringLiteral("20:00 - 21:30 (1h 30min)")},
        {"blocked scheduling",
         {{RecCellSchedulingRole, true}, {RecCellParentalBlockedRole, true}},
         QStringLiteral("20:00-21:30 (1h 30min)")},
        {"no duration", {{RecCellDurationRole, 0u}}, QStringLiteral("0sec")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Cell cell(recording(c.more));
        const auto device = record(cell);
        const auto *time = device->find(c.time);
        // Stops the test here, because the pointer is dereferenced next; the message lists what
        // was drawn instead.
        ASSERT_NE(time, nullptr) << device->textList().join(" | ").toStdString();
        EXPECT_EQ(time->color, QColor(0xCC, 0xCC, 0xCC));
        // Right-aligned in the time rectangle (64..288).
        const double width = QFontMetricsF(time->font).horizontalAdvance(c.time);
        EXPECT_NEAR(time->baseline.x() + width, 288, 1.5);
        EXPECT_TRUE(device->find(QStringLiteral("Mo 14.12.")));
    }
}

TEST_F(RecPainterTest, TitleSitsOnTheTitleRectanglesBottomAndIsElided) {
    const QString longTitle = QStringLiteral("Ein sehr langer Titel, ").repeated(10);
    const Cell cell(recording({{RecCellTitleRole, longTitle}, {RecCellTitleHighlightRole, 1}}));
    const auto device = record(cell);
    // The title is the first text drawn, so index 0 finds it even though eliding has changed its
    // wording.
    const auto &title = device->engine.texts.at(0);
    EXPECT_EQ(title.baseline, QPointF(64, 14));
    EXPECT_TRUE(title.text.endsWith(QChar(0x2026))) << title.text.toStdString();
    // The title rectangle is 288 - 64 = 224 wide, and the ellipsis has to fit in it too.
    EXPECT_LE(QFontMetrics(title.font).horizontalAdvance(title.text), 224);
    EXPECT_EQ(title.color, QColor(0, 255, 0)) << "highlighted in the hilite colour";
}

TEST_F(RecPainterTest, MarkupInTitlesIsDrawnAsText) {
    // Rich text rendering would swallow the tags, so finding the string with them proves plain
    // drawing.
    const Cell cell(recording({{RecCellTitleRole, QStringLiteral("<b>Nachrichten</b>")}}));
    EXPECT_TRUE(record(cell)->find(QStringLiteral("<b>Nachrichten</b>")));
}

TEST_F(RecPainterTest, WhatEachKindOfCellDraws) {
    struct Case {
        const char *name;
        std::vector<std::pair<int, QVariant>> data;
        PlaylistDelegate::PlaylistViewMode mode;
        QStringList texts;
    };
    // The expected text is the key itself, not a translation.
    const QString blocked = QStringLiteral("parentalcontrol.info.title");
    const Case cases[] = {
        {"full", recording(), PlaylistDelegate::DescriptionMode, {"Tatort", "Ein Fall", "Mo 14.12.", "1h 30min"}},
        {"compact", recording(), PlaylistDelegate::ListMode, {"Tatort"}},
        {"empty cell keeps an old date undrawn",
         {{RecCellDateRole, QStringLiteral("Mo 14.12.")}},
         PlaylistDelegate::DescriptionMode,
         {""}},
        {"blocked: no title, no description",
         recording({{RecCellParentalBlockedRole, true}}),
         PlaylistDelegate::DescriptionMode,
         {blocked, "Mo 14.12.", "1h 30min"}},
        {"blocked compact", recording({{RecCellParentalBlockedRole, true}}), PlaylistDelegate::ListMode, {blocked}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The mode stays on the shared delegate, so each case has to set its own.
        painter->setViewMode(c.mode);
        const Cell cell(c.data);
        QStringList drawn = record(cell)->textList();
        // Empty strings are dropped on both sides, so a case expecting {""} means that no visible
        // text is drawn. The comparison also checks the drawing order.
        drawn.removeAll(QString());
        QStringList expected = c.texts;
        expected.removeAll(QString());
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(RecPainterTest, BlockedTitleIsGreyWhateverTheHighlight) {
    const Cell cell(recording({{RecCellParentalBlockedRole, true}, {RecCellTitleHighlightRole, 1}}));
    const auto device = record(cell);
    EXPECT_EQ(device->engine.texts.at(0).color, QColor(100, 100, 100));
    const auto *date = device->find(QStringLiteral("Mo 14.12."));
    ASSERT_TRUE(date);
    EXPECT_NEAR(date->baseline.x(), 16, 0.5) << "left-aligned in the blocked date rectangle";
}

// ---- Pixels ----

TEST_F(RecPainterTest, FillsBandIconsAndLogo) {
    // Exactly the size of the logo rectangle, so it covers x 16 to 47 and y 8 to 39; the probes
    // below take the first and last of these pixels.
    QPixmap logo(QSize(32, 32));
    logo.fill(QColor(10, 20, 30));
    const Cell focused(recording({{RecCellFocusedRole, true}, {RecCellTitleRole, QString()}}));
    EXPECT_EQ(image(focused).pixelColor(200, 60), QColor(0, 255, 0));

    const Cell both(recording({{RecCellFocusedRole, true}, {RecCellSelectedRole, true}}));
    const QImage selected = image(both);
    EXPECT_EQ(selected.pixelColor(200, 60), QColor(0, 0, 255)) << "selected over focused";
    // This point is inside the background (2 to 298, 2 to 128) but outside the content, which
    // starts at x 7 and ends at y 126.
    EXPECT_EQ(selected.pixelColor(3, 127), QColor(0, 0, 255)) << "whole background";

    const Cell active(recording({{RecCellActiveRecordingRole, true}, {RecCellLogoRole, logo}}));
    const QImage band = image(active);
    EXPECT_EQ(band.pixelColor(150, 5), QColor(0, 0, 255)) << "band in the selected colour";
    EXPECT_EQ(band.pixelColor(150, 12).alpha(), 0) << "band 8 high";
    // Record icon 10 x 10 centred in the 55 x 118 time column: (29, 62).
    EXPECT_EQ(band.pixelColor(30, 63), QColor(255, 0, 0));
    // Still inside the time column, just left of the icon, so the column itself is not filled.
    EXPECT_EQ(band.pixelColor(28, 63).alpha(), 0);
    EXPECT_EQ(band.pixelColor(16, 8), QColor(10, 20, 30)) << "logo at the logo rectangle";
    EXPECT_EQ(band.pixelColor(47, 39), QColor(10, 20, 30));

    const Cell blocked(recording({{RecCellParentalBlockedRole, true}, {RecCellActiveRecordingRole, true}}));
    const QImage lock = image(blocked);
    // Lock 20 x 20 centred in (2, 16)-(288, 124): (135, 60).
    EXPECT_EQ(lock.pixelColor(140, 65), QColor(0, 255, 255));
    EXPECT_EQ(lock.pixelColor(150, 5).alpha(), 0) << "no band on a blocked cell";
    // Comes last because the mode would carry over to any later painting with this delegate.
    painter->setViewMode(PlaylistDelegate::ListMode);
    EXPECT_EQ(image(blocked).pixelColor(140, 65).alpha(), 0) << "no lock in list mode";
}

TEST_F(RecPainterTest, LinesOfFullAndEmptyCells) {
    const QColor vertical(255, 0, 255), horizontal(255, 255, 0);
    const Cell full(recording());
    // The offset shows that the lines follow the cell: the last column is 10 + 300 - 1 = 309 and
    // the last row 10 + 130 - 1 = 139.
    const QImage lines = image(full, QRect(10, 10, 300, 130));
    EXPECT_EQ(lines.pixelColor(10, 70), vertical) << "left line";
    EXPECT_EQ(lines.pixelColor(309, 70), vertical) << "right line";
    EXPECT_EQ(lines.pixelColor(150, 10), horizontal) << "top line";
    EXPECT_EQ(lines.pixelColor(150, 139), horizontal) << "bottom line";

    const Cell noSides(recording({{RecCellNoLeftLineRole, true}, {RecCellNoRightLineRole, true}}));
    const QImage open = image(noSides, QRect(10, 10, 300, 130));
    EXPECT_EQ(open.pixelColor(10, 70).alpha(), 0);
    EXPECT_EQ(open.pixelColor(309, 70).alpha(), 0);

    const Cell empty({});
    EXPECT_EQ(image(empty).pixelColor(150, 0), horizontal) << "empty cells get lines by default";
    // The cell does not depend on the delegate, so the same one can be painted again under the new
    // theme.
    theme(std::string(kTheme) + "int:draw-horizontal-line-to-empty-cell:0\n");
    const QImage bare = image(empty);
    EXPECT_EQ(bare.pixelColor(150, 0).alpha(), 0);
    EXPECT_EQ(bare.pixelColor(150, 129).alpha(), 0);
    EXPECT_EQ(bare.pixelColor(0, 70), vertical) << "vertical lines whatever the flag";
}

} // namespace
} // namespace rec_painter_test
