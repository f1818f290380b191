// The guide's cell painter: pixels of one cell painted into an image over a theme folder whose
// icons are plain coloured squares.
#include "vemo_test/qt_render.h"
#include "guide/ESGProgramItemDelegate.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include "ThemeReader/Properties.h"
#include "pictures/SvgTool.h"
#include "guide/ESGRoles.h"
#include "theme_fixture.h"

namespace painter_test {
namespace {

using namespace ESGRoles;

const QColor kFocus(Qt::white);
const QColor kSelected(76, 138, 165);
const QColor kFindMatch(128, 128, 128);
const QColor kWatch(255, 0, 0), kRecommend(0, 255, 0), kRecord(0, 0, 255), kRemind(255, 0, 255), kFavorite(0, 255, 255),
    kLock(255, 128, 0);
const QSize kCell(240, 112);

using Data = std::vector<std::pair<int, QVariant>>;

class PainterTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="40">
<rect id="icon_watch" x="0" width="20" height="20" fill="#ff0000"/>
<rect id="icon_recommend" x="30" width="20" height="20" fill="#00ff00"/>
<rect id="icon_record" x="60" width="20" height="20" fill="#0000ff"/>
<rect id="icon_remind" x="90" width="20" height="20" fill="#ff00ff"/>
<rect id="icon_favorite" x="120" width="20" height="20" fill="#00ffff"/>
<rect id="icon_lock" x="150" width="30" height="30" fill="#ff8000"/>
</svg>)");
        SvgTool::getInstance()->cleanup();
    }

    // The painter over an esg.properties of these lines.
    std::unique_ptr<ESGProgramItemDelegate> painter(const std::string &lines = {}) {
        write("esg.properties", lines);
        properties = std::make_unique<Properties>(folder() + QStringLiteral("esg.properties"));
        return std::make_unique<ESGProgramItemDelegate>(nullptr, properties.get());
    }

    // A programme cell with the roles given on top of an id and a start time, painted again once
    // the pictures its first paint asked for came.
    static QImage paint(const ESGProgramItemDelegate &delegate, const Data &data, bool programme = true) {
        return vemo_test::paintedOncePicturesCame([&] { return paintOnce(delegate, data, programme); });
    }
    static QImage paintOnce(const ESGProgramItemDelegate &delegate, const Data &data, bool programme) {
        QStandardItemModel model;
        auto *item = new QStandardItem;
        if (programme) {
            item->setData(7, ProgramIdRole);
            item->setData(QStringLiteral("20:15"), StartTimeTextRole);
        }
        for (const auto &[role, value] : data)
            item->setData(value, role);
        model.appendRow(item);
        QImage image(kCell, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), kCell);
        delegate.paint(&p, option, model.index(0, 0));
        return image;
    }

    static int count(const QImage &image, const QRect &area, const QColor &color) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += image.pixelColor(x, y) == color;
        return found;
    }

    std::unique_ptr<Properties> properties;
};

struct FillCase {
    bool focused, selected, findMatch;
    QColor expected;
};

TEST_F(PainterTest, StateFillCoversTheFillBoxInPriorityOrder) {
    const auto delegate = painter();
    const std::vector<FillCase> cases = {
        {true, false, false, kFocus},   {true, true, false, kSelected},   {false, true, false, kSelected},
        {true, true, true, kFindMatch}, {false, false, true, kFindMatch}, {false, false, false, Qt::transparent},
    };
    for (const FillCase &c : cases) {
        const QImage image = paint(
            *delegate,
            {{FocusedRole, c.focused}, {ProgramSelectedRole, c.selected}, {CurrentFindMatchRole, int(c.findMatch)}});
        SCOPED_TRACE(c.expected.name().toStdString());
        // The fill box of a 240 x 112 cell is (2, 2, 236, 108).
        EXPECT_EQ(image.pixelColor(2, 50), c.expected);
        EXPECT_EQ(image.pixelColor(237, 109), c.expected);
        EXPECT_EQ(image.pixelColor(1, 50).alpha(), 0);
        EXPECT_EQ(image.pixelColor(238, 50).alpha(), 0);
    }
}

struct IndicationCase {
    int state;
    int mode;
    bool strip;
    QColor icon;
};

TEST_F(PainterTest, IndicationStripAndTheIconOfTheHighestBit) {
    const auto delegate = painter();
    // A first paint of each icon asks for it: the decoder's pixels come before the cases paint.
    delegate->setViewMode(PlaylistDelegate::PlaylistViewMode(1));
    for (int bit = 0; bit < 5; ++bit)
        paint(*delegate, {{IndicationStateRole, 1 << bit}});
    ASSERT_TRUE(vemo_test::picturesShown());
    const std::vector<IndicationCase> cases = {
        {3, 1, true, kRecommend}, {24, 1, true, kFavorite}, {1, 1, true, kWatch},
        {12, 1, true, kRemind},   {32, 1, true, QColor()},  {0, 1, false, QColor()},
        {-1, 1, false, QColor()}, {24, 0, true, QColor()}, // mode 0: the strip alone
    };
    for (const IndicationCase &c : cases) {
        SCOPED_TRACE(c.state * 10 + c.mode);
        delegate->setViewMode(PlaylistDelegate::PlaylistViewMode(c.mode));
        const QImage image = paint(*delegate, {{IndicationStateRole, c.state}});
        // The strip (2, 2, 236, 8); the icon centred in the time column (7, 4, 55, 104).
        EXPECT_EQ(image.pixelColor(120, 6) == kSelected, c.strip);
        if (c.icon.isValid())
            EXPECT_EQ(count(image, QRect(24, 46, 20, 20), c.icon), 400);
        else
            for (const QColor &icon : {kWatch, kRecommend, kRecord, kRemind, kFavorite})
                EXPECT_EQ(count(image, QRect(7, 4, 55, 104), icon), 0);
    }
}

TEST_F(PainterTest, PrimeLinesTrianglesAndBubble) {
    const auto delegate = painter();
    // A slot's first row in the last visible column: dotted top line, triangle top-right, no right
    // line.
    QImage image = paint(*delegate, {{TopPrimeRole, true}, {LastVisibleColumnRole, true}});
    EXPECT_EQ(image.pixelColor(237, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(225, 6).alpha(), 0); // below the triangle's diagonal
    const int dots = count(image, QRect(0, 1, 200, 1), Qt::white);
    EXPECT_GT(dots, 40);
    EXPECT_LT(dots, 160);
    EXPECT_EQ(image.pixelColor(239, 60).alpha(), 0);
    EXPECT_EQ(image.pixelColor(0, 60), QColor(128, 128, 128)); // the left line

    // A slot's last row in the first visible column: dotted bottom line, bubble with the slot
    // time bottom-left, no left line.
    image =
        paint(*delegate,
              {{BottomPrimeRole, true}, {FirstVisibleColumnRole, true}, {PrimeTimeTextRole, QStringLiteral("03:00")}});
    EXPECT_EQ(image.pixelColor(3, 100), QColor(Qt::white));
    EXPECT_GT(count(image, QRect(0, 93, 64, 18), QColor(136, 136, 136)), 0); // the slot time
    EXPECT_EQ(image.pixelColor(0, 60).alpha(), 0);
    EXPECT_EQ(image.pixelColor(239, 60), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(200, 0), QColor(147, 147, 147)); // a plain top line

    // Bottom prime in the last column: the lower triangle.
    image = paint(*delegate, {{BottomPrimeRole, true}, {LastVisibleColumnRole, true}});
    EXPECT_EQ(image.pixelColor(237, 109), QColor(Qt::white));
    // The only visible column: no vertical lines at all.
    image = paint(*delegate, {{FirstVisibleColumnRole, true}, {LastVisibleColumnRole, true}});
    EXPECT_EQ(image.pixelColor(0, 60).alpha(), 0);
    EXPECT_EQ(image.pixelColor(239, 60).alpha(), 0);
}

TEST_F(PainterTest, EmptyCellsGetHorizontalLinesOnlyWhenTheThemeSays) {
    for (const auto &[lines, expected] : std::vector<std::pair<std::string, bool>>{
             {"", true}, {"int:program-item-draw-horizontal-line-to-empty-cell:0\n", false}}) {
        const auto delegate = painter(lines);
        const QImage empty = paint(*delegate, {}, false);
        EXPECT_EQ(empty.pixelColor(120, 0) == QColor(147, 147, 147), expected) << lines;
        EXPECT_EQ(empty.pixelColor(120, 111) == QColor(147, 147, 147), expected) << lines;
        EXPECT_EQ(empty.pixelColor(239, 60), QColor(128, 128, 128)); // vertical lines always
        // A slot edge shows in an empty cell as well.
        const QImage prime = paint(*delegate, {{TopPrimeRole, true}}, false);
        EXPECT_GT(count(prime, QRect(0, 1, 200, 1), Qt::white), 40);
        // A programme cell always has its lines.
        EXPECT_EQ(paint(*delegate, {}).pixelColor(120, 0), QColor(147, 147, 147));
    }
}

struct TitleColourCase {
    const char *what;
    bool onAir, selected, blocked;
    bool inSelectedColour; // else in the name colour
};

// A programme on air stands out by its title in the selected colour; once selected, its cell is
// filled with that colour, and the title keeps the name colour so that it still shows.
TEST_F(PainterTest, TheTitleOfAProgrammeOnAirTakesTheSelectedColourUnlessSelected) {
    const QColor name(255, 215, 0);
    const auto delegate = painter("string:program-name-font-color:FFD700\n");
    const std::vector<TitleColourCase> cases = {
        {"off air", false, false, false, false},
        {"on air", true, false, false, true},
        {"on air, selected", true, true, false, false},
        {"off air, selected", false, true, false, false},
        {"blocked, off air", false, false, true, false},
        {"blocked, on air", true, false, true, true},
        {"blocked, on air, selected", true, true, true, false},
    };
    for (const TitleColourCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = paint(*delegate, {{ProgramTitleRole, QStringLiteral("Evening news")},
                                               {OnAirRole, c.onAir},
                                               {ProgramSelectedRole, c.selected},
                                               {ParentalBlockedRole, c.blocked}});
        // The title box, (64, 6)-(228, 19) with its descenders; blocked, (69, 16)-(228, 48).
        const QRect title = c.blocked ? QRect(69, 14, 160, 36) : QRect(64, 0, 170, 22);
        if (c.inSelectedColour) {
            EXPECT_GT(count(image, title, kSelected), 30);
            EXPECT_EQ(count(image, title, name), 0);
        } else {
            EXPECT_GT(count(image, title, name), 30);
            if (!c.selected) {
                EXPECT_EQ(count(image, title, kSelected), 0);
            }
        }
    }
}

TEST_F(PainterTest, FindTextIsHighlightedInTitleAndDescriptionInAnyCase) {
    const auto delegate = painter();
    const QRect title(64, 0, 170, 22);
    const QRect description(64, 22, 170, 86);
    const auto yellow = [&](const Data &data, const QRect &area) {
        return count(paint(*delegate, data), area, Qt::yellow);
    };
    const QString shortTitle = QStringLiteral("Evening news");
    const QString longTitle =
        QStringLiteral("A very long title that will never fit into one cell of the guide, ending in news");
    EXPECT_EQ(yellow({{ProgramTitleRole, shortTitle}}, title), 0);
    EXPECT_EQ(yellow({{ProgramTitleRole, shortTitle}, {FindTextRole, QStringLiteral("cinema")}}, title), 0);
    EXPECT_GT(yellow({{ProgramTitleRole, shortTitle}, {FindTextRole, QStringLiteral("NEWS")}}, title), 30);
    // Found only past the ellipsis: the ellipsis alone, at the title's right end.
    const QImage cut = paint(*delegate, {{ProgramTitleRole, longTitle}, {FindTextRole, QStringLiteral("news")}});
    EXPECT_GT(count(cut, QRect(200, 0, 34, 22), Qt::yellow), 5);
    EXPECT_EQ(count(cut, QRect(64, 0, 120, 22), Qt::yellow), 0);

    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("word ");
    EXPECT_GT(yellow({{ProgramDescriptionRole, QStringLiteral("A report on the Weather")},
                      {FindTextRole, QStringLiteral("weather")}},
                     description),
              30);
    // Only in the cut-off part of a long description: its last line's ellipsis.
    const QImage cutDescription = paint(*delegate, {{ProgramDescriptionRole, longText + QStringLiteral("finale")},
                                                    {FindTextRole, QStringLiteral("finale")}});
    EXPECT_GT(count(cutDescription, description, Qt::yellow), 5);
    // Mode 0 draws no description.
    delegate->setViewMode(PlaylistDelegate::ListMode);
    EXPECT_EQ(yellow({{ProgramDescriptionRole, QStringLiteral("Weather")}, {FindTextRole, QStringLiteral("weather")}},
                     description),
              0);
}

TEST_F(PainterTest, LineFeedsInADescriptionAreSpaces) {
    const auto delegate = painter();
    EXPECT_EQ(paint(*delegate, {{ProgramDescriptionRole, QStringLiteral("first\nsecond\nthird")}}),
              paint(*delegate, {{ProgramDescriptionRole, QStringLiteral("first second third")}}));
}

TEST_F(PainterTest, BlockedProgrammeHidesTitleAndDescriptionAndShowsTheLock) {
    // No catalogue loaded: the message's key stands for its text.
    const QString notice = QStringLiteral("parentalcontrol.info.title");
    EXPECT_EQ(ESGProgramItemDelegate::blockedTitle(-1), notice);
    EXPECT_EQ(ESGProgramItemDelegate::blockedTitle(0), notice + QStringLiteral(" (0)"));
    EXPECT_EQ(ESGProgramItemDelegate::blockedTitle(16), notice + QStringLiteral(" (16)"));
    const auto delegate = painter();
    const Data blocked = {{ParentalBlockedRole, true}, {ParentalRatingRole, 16}};
    Data a = blocked, b = blocked;
    a.push_back({ProgramTitleRole, QStringLiteral("Secret one")});
    a.push_back({ProgramDescriptionRole, QStringLiteral("Hidden")});
    b.push_back({ProgramTitleRole, QStringLiteral("Other title")});
    EXPECT_EQ(paint(*delegate, a), paint(*delegate, b));
    // The lock, 30 x 30, centred in the lock area (2, 50)-(228, 106).
    EXPECT_EQ(count(paint(*delegate, blocked), QRect(100, 63, 30, 30), kLock), 900);
    delegate->setViewMode(PlaylistDelegate::ListMode);
    EXPECT_EQ(count(paint(*delegate, blocked), QRect(0, 0, 240, 112), kLock), 0);
}

} // namespace
} // namespace painter_test
