/*
 * Checks the buttons that ViewBarButtonFactory makes by asking for every kind in a table and
 * comparing label, type, icon, style and size with its row. The fixture writes an SVG sheet with
 * one colour per icon into the theme and reads a button's rendered icon back as a colour, so an
 * icon is recognised without a reference picture. Further tests cover kinds outside the table,
 * buttons without a parent, a theme file that changes font and size, the defaults without one, and
 * values chosen by the caller. Theme files are written before the first button is asked for.
 */
#include <map>
#include <string>

#include <QGraphicsWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"
#include "cards/ViewBarButtonFactory.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "widgets/TextIconButton.h"

namespace {

// Selects the style and size checks for a row. Dialog differs from TextOnly by its size alone, 100
// by 42 instead of 110 by 58.
enum class Look {
    Standard,
    IconOnly,
    TextOnly,
    Dialog,
};

// One expected button. A null icon means that none may come out, which iconColour() reports as 0.
// Several rows share an icon, such as 5, 14 and 23 with icon_search, so the colour proves the icon
// but not the type; getType() is compared for that.
struct Row {
    int type;
    const char *label;
    const char *icon;
    Look look;
};

// The kinds as the interface knows them.
// clang-format off
const Row kRows[] = {
    {1, "button.videocatalog", "icon_mmg", Look::Standard},
    {2, "button.programguide", "icon_esg", Look::Standard},
    {3, "button.channels", "icon_channels", Look::Standard},
    {4, "button.volume", "icon_volume", Look::Standard},
    {5, "button.search", "icon_search", Look::Standard},
    {6, "button.settings", "icon_settings", Look::Standard},
    {7, "button.exit", "icon_exit", Look::Standard},
    {8, "", "icon_tv_to_video", Look::IconOnly},
    {9, "", "icon_video_to_tv", Look::IconOnly},
    {10, "button.extras", "icon_extra", Look::Standard},
    {11, "button.favorite.add", "icon_favorite", Look::Standard},
    {12, "button.recommend", "icon_recommend", Look::Standard},
    {13, "button.back", "icon_back", Look::Standard},
    {14, "button.channelsearch", "icon_search", Look::Standard},
    {15, "button.apply", "icon_settings", Look::Standard},
    {16, "button.windowmode", "icon_popout", Look::Standard},
    {17, "button.listview", "icon_listview", Look::Standard},
    {18, "button.descriptionview", "icon_descview", Look::Standard},
    {19, "button.selecttime", "icon_select_time", Look::Standard},
    {20, "button.record.start", "icon_record", Look::Standard},
    {21, "button.record.stop", "icon_record", Look::Standard},
    {22, "button.recordings", "icon_recordings", Look::Standard},
    {23, "button.find", "icon_search", Look::Standard},
    {24, "button.close", "icon_exit", Look::Standard},
    {25, "button.previous", nullptr, Look::TextOnly},
    {26, "button.next", nullptr, Look::TextOnly},
    {27, "button.matches\n0/0", nullptr, Look::TextOnly},
    {28, "button.record.remove", "icon_delete", Look::Standard},
    {29, "button.record.play", "icon_youtube_play", Look::Standard},
    {30, "button.next", nullptr, Look::Dialog},
    {31, "button.schedulings", "icon_schedulings", Look::Standard},
    {32, "playercontrol.button.pause", "icon_player_pause", Look::Standard},
    {33, "playercontrol.button.forward", "icon_player_forward", Look::Standard},
    {34, "playercontrol.button.backward", "icon_player_backward", Look::Standard},
    {35, "button.back", "icon_delete", Look::Standard},
    {36, "button.scheduling.remove", "icon_delete", Look::Standard},
    {37, "button.ok", "icon_ok", Look::Standard},
    {38, "button.cancel", "icon_delete", Look::Standard},
    {39, "button.find", "icon_esg_search", Look::Standard},
};
// clang-format on

// Each icon of the sheet is a square of a colour of its own, so a button's icon tells its id.
class FactoryTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        // This override replaces the base class's set-up, so it has to be called by hand, and
        // before write() is used.
        ThemeFolderTest::SetUp();
        std::string sheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">)";
        int i = 0;
        for (const Row &row : kRows) {
            // An icon used by several rows is drawn once. A second pass would repeat its id in the
            // sheet and overwrite the colour that the tests expect.
            if (!row.icon || colours.count(row.icon))
                continue;
            // The hue grows by 11 for each new icon: 0, 11, 22 and so on. The table names 27
            // different icons, so the last hue is 26 * 11 = 286. Hues end at 359, which leaves
            // room for 33 icons before the step has to shrink.
            const QColor colour = QColor::fromHsv(i++ * 11, 255, 255);
            colours[row.icon] = colour.rgb();
            // All rects cover the same square, so the colours stay apart only because an icon is
            // rendered from its own element and not from the whole sheet.
            sheet += "<rect id=\"" + std::string(row.icon) + "\" width=\"48\" height=\"48\" fill=\"" +
                     colour.name().toStdString() + "\"/>";
        }
        write("icons/icons.svg", sheet + "</svg>");
    }
    static QToolButton *tool(TextIconButton *button) { return button->toolButton(); }
    // The colour in the middle of the button's icon; 0 for none.
    static QRgb iconColour(TextIconButton *button) {
        const QSize size = tool(button)->iconSize();
        // A first look asks for the element; its pixels are read once they came.
        tool(button)->icon().pixmap(size);
        EXPECT_TRUE(vemo_test::picturesShown());
        const QImage image = tool(button)->icon().pixmap(size).toImage();
        // The alpha bits are forced on to match QColor::rgb(), which is opaque. They also keep 0
        // free for a null image: a fully transparent pixel gives 0xFF000000, which is neither 0
        // nor a colour of the sheet.
        return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000;
    }
    std::map<std::string, QRgb> colours;
    // Owns the buttons created under it and deletes them with the fixture, so the tests that pass
    // it need no clean-up.
    QGraphicsWidget parent;
};

TEST_F(FactoryTest, EveryKindHasItsLabelIconAndLook) {
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.type);
        TextIconButton *button =
            ViewBarButtonFactory::getButton(static_cast<ButtonBase::ButtonType>(row.type), &parent);
        EXPECT_EQ(button->getType(), row.type);
        EXPECT_EQ(tool(button)->text(), QString::fromUtf8(row.label));
        EXPECT_EQ(button->objectName(), QStringLiteral("ButtonBase"));
        EXPECT_EQ(button->parentItem(), &parent);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(iconColour(button), row.icon ? colours.at(row.icon) : 0);
        switch (row.look) {
        case Look::Standard:
            EXPECT_EQ(tool(button)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            EXPECT_EQ(tool(button)->objectName(), QStringLiteral("ButtonBase"));
            EXPECT_EQ(button->size(), QSizeF(110, 58));
            EXPECT_EQ(tool(button)->iconSize(), QSize(32, 32));
            break;
        case Look::IconOnly:
            EXPECT_EQ(tool(button)->toolButtonStyle(), Qt::ToolButtonIconOnly);
            // With no text below it the icon fills the whole button, so its size is the button's
            // 110 by 58 and not 32 by 32.
            EXPECT_EQ(tool(button)->iconSize(), QSize(110, 58));
            EXPECT_EQ(button->size(), QSizeF(110, 58));
            break;
        case Look::TextOnly:
            EXPECT_EQ(tool(button)->toolButtonStyle(), Qt::ToolButtonTextOnly);
            EXPECT_EQ(button->size(), QSizeF(110, 58));
            break;
        case Look::Dialog:
            EXPECT_EQ(tool(button)->toolButtonStyle(), Qt::ToolButtonTextOnly);
            EXPECT_EQ(button->size(), QSizeF(100, 42));
            break;
        }
    }
}

TEST_F(FactoryTest, InvalidKindsAreLoggedAndGiveAButtonThatKeepsTheKind) {
    // The table runs from 1 to 39, so these lie just below it, just above it and in the negative
    // range. Each still gives a usable button with a stock text and the icon of kind 1, while
    // getType() returns the number asked for.
    for (int type : {0, 40, 41, -3}) {
        SCOPED_TRACE(type);
        LogCapture log;
        TextIconButton *button = ViewBarButtonFactory::getButton(static_cast<ButtonBase::ButtonType>(type), &parent);
        const QStringList lines = LogCapture::lines().filter(QStringLiteral("ERROR - src/ViewBarButtonFactory : "));
        // Has to be an ASSERT, since the next line reads the first entry and an empty list has
        // none.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - Invalid buttonID")));
        EXPECT_EQ(tool(button)->text(), QStringLiteral("BUTTON"));
        EXPECT_EQ(iconColour(button), colours.at("icon_mmg"));
        EXPECT_EQ(button->getType(), type);
        EXPECT_TRUE(button->isVisible());
    }
}

TEST_F(FactoryTest, AButtonWithoutParentComesBackHidden) {
    // One kind of each look, then an invalid one: 13 is standard, 8 icon only, 27 text only, 30
    // the dialog's and 40 outside the table.
    for (int type : {13, 8, 27, 30, 40}) {
        SCOPED_TRACE(type);
        // No parent item will delete this button, so the test has to own it.
        std::unique_ptr<TextIconButton> button(
            ViewBarButtonFactory::getButton(static_cast<ButtonBase::ButtonType>(type), nullptr));
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(button->parentItem(), nullptr);
    }
}

TEST_F(FactoryTest, ThemedLookReachesEveryButtonButTheDialogs) {
    // The font entry gives family, pixel size and bold in its first three values, as the checks
    // below read them back.
    write("buttonbase.properties",
          "string:button-text-font:Verdana, 12, 1, 0\nint:button-width:130\nint:button-height:64\n");
    TextIconButton *standard = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_RECORD_START, &parent);
    EXPECT_EQ(standard->size(), QSizeF(130, 64));
    EXPECT_EQ(tool(standard)->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(tool(standard)->font().pixelSize(), 12);
    EXPECT_TRUE(tool(standard)->font().bold());
    EXPECT_EQ(tool(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_TV_TO_VIDEO, &parent))->iconSize(),
              QSize(130, 64));
    // The dialog button keeps its fixed size but still takes the theme's font: 12 pixels here,
    // where the default is 10.
    TextIconButton *dialog = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, &parent);
    EXPECT_EQ(dialog->size(), QSizeF(100, 42));
    EXPECT_EQ(tool(dialog)->font().pixelSize(), 12);
}

TEST_F(FactoryTest, WithoutThemeFileButtonsTakeTheDefaultLook) {
    TextIconButton *button = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_EXTRAS, &parent);
    EXPECT_EQ(button->size(), QSizeF(110, 58));
    EXPECT_EQ(tool(button)->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(tool(button)->font().pixelSize(), 10);
    EXPECT_FALSE(tool(button)->font().bold());
}

TEST_F(FactoryTest, CallersMayChooseIconLabelAndSize) {
    TextIconButton *own = ViewBarButtonFactory::getTextIconButton(
        ButtonBase::BUTTON_EXTERNAL_APP, QStringLiteral("icon_ok"), QStringLiteral("Player"), &parent);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(own->getType(), ButtonBase::BUTTON_EXTERNAL_APP);
    EXPECT_EQ(tool(own)->text(), QStringLiteral("Player"));
    EXPECT_EQ(iconColour(own), colours.at("icon_ok"));
    EXPECT_EQ(own->size(), QSizeF(110, 58));

    // The first size is the icon's and the second the button's; swapping them would still compile.
    // The shorter overload above takes neither and ends up with the default 110 by 58.
    TextIconButton *sized = ViewBarButtonFactory::getTextIconButton(
        ButtonBase::BUTTON_OK, QStringLiteral("icon_ok"), QStringLiteral("OK"), QSize(20, 20), QSize(70, 30), &parent);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(sized->size(), QSizeF(70, 30));
    EXPECT_EQ(tool(sized)->iconSize(), QSize(20, 20));
    EXPECT_EQ(iconColour(sized), colours.at("icon_ok"));
}

} // namespace
