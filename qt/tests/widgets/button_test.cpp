#include "widgets/ExtrWidgetFactory.h"
#include "widgets/TextIconButton.h"
#include "widgets/ZRGraphicsWidget.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

#include <ostream>

#include <gtest/gtest.h>

#include "theme_fixture.h"
#include "vemo_test/qt_input.h"

namespace {

constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="icon_play" x="0" y="0" width="50" height="50" fill="#ff0000"/>
</svg>)";

class ButtonTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kSheet);
    }
};

struct LookCase {
    const char *name;
    const char *iconId;
    const char *iconFile;
    bool sized;
    const char *objectName;
    Qt::ToolButtonStyle style;
    QSize minimum;
    bool icon;
};
void PrintTo(const LookCase &c, std::ostream *os) { *os << c.name; }


class ButtonLook : public ButtonTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLook, NameStyleMinimumAndIcon) {
    const LookCase &c = GetParam();
    const QString id = QString::fromLatin1(c.iconId), file = QString::fromLatin1(c.iconFile);
    auto button = c.sized ? std::make_unique<TextIconButton>(id, file, QSize(20, 20), QSize(80, 40))
                          : std::make_unique<TextIconButton>(id, file);
    QToolButton *tool = button->toolButton();
    EXPECT_EQ(tool->objectName(), QString::fromLatin1(c.objectName));
    EXPECT_EQ(tool->toolButtonStyle(), c.style);
    EXPECT_EQ(tool->minimumSize(), c.minimum);
    EXPECT_EQ(!tool->icon().isNull(), c.icon);
    EXPECT_EQ(tool->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(button->getType(), ButtonBase::NoType);
    EXPECT_EQ(button->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

INSTANTIATE_TEST_SUITE_P(
    TextIconButton, ButtonLook,
    ::testing::Values(
        LookCase{"Icon", "icon_play", "icons/icons.svg", false, "ExtrWidgetFactory-ToolButton",
                 Qt::ToolButtonTextUnderIcon, {110, 58}, true},
        LookCase{"IconSized", "icon_play", "icons/icons.svg", true, "ExtrWidgetFactory-ToolButton",
                 Qt::ToolButtonTextUnderIcon, {80, 40}, true},
        LookCase{"EmptyId", "", "icons/icons.svg", false, "ExtrWidgetFactory-TextOnlyToolButton",
                 Qt::ToolButtonTextOnly, {100, 42}, false},
        LookCase{"EmptyIdSized", "", "icons/icons.svg", true, "ExtrWidgetFactory-TextOnlyToolButton",
                 Qt::ToolButtonTextOnly, {100, 42}, false},
        LookCase{"NoIcon", "no_icon", "icons/icons.svg", false, "ExtrWidgetFactory-ToolButton",
                 Qt::ToolButtonTextUnderIcon, {110, 58}, false},
        LookCase{"EmptyFileSized", "icon_play", "", true, "ExtrWidgetFactory-ToolButton",
                 Qt::ToolButtonTextUnderIcon, {80, 40}, false},
        // A missing element gives a transparent icon of the same size.
        LookCase{"MissingElement", "icon_none", "icons/icons.svg", false, "ExtrWidgetFactory-ToolButton",
                 Qt::ToolButtonTextUnderIcon, {110, 58}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ButtonTest, IconSizeOfZeroIsKeptAndOnlyNegativeSizesTakeTheDefault) {
    std::unique_ptr<QToolButton> zero(
        ExtrWidgetFactory::createToolButton("icon_play", "icons/icons.svg", QSize(0, 0), QSize(0, 0)));
    EXPECT_EQ(zero->iconSize(), QSize(0, 0));
    EXPECT_EQ(zero->minimumSize(), QSize(110, 58));
    std::unique_ptr<QToolButton> negative(
        ExtrWidgetFactory::createToolButton("icon_play", "icons/icons.svg", QSize(-1, 5), QSize(90, 0)));
    EXPECT_EQ(negative->iconSize(), QSize(32, 32));
    EXPECT_EQ(negative->minimumSize(), QSize(110, 58));
}

TEST_F(ButtonTest, SetIconSizeRebuildsTheIconAndRestoresTheDefaultMinimum) {
    TextIconButton button("icon_play", "icons/icons.svg", QSize(20, 20), QSize(80, 40));
    button.setButtonStyle(Qt::ToolButtonIconOnly);
    EXPECT_EQ(button.toolButton()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(button.toolButton()->objectName(), QStringLiteral("ExtrWidgetFactory-ToolButton"));
    button.setIconSize(QSize(48, 48));
    EXPECT_EQ(button.toolButton()->minimumSize(), QSize(110, 58));
    EXPECT_EQ(button.toolButton()->iconSize(), QSize(48, 48));
    EXPECT_EQ(button.toolButton()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(button.toolButton()->icon().pixmap(QSize(48, 48)).isNull());

    button.setButtonStyle(Qt::ToolButtonTextOnly);
    EXPECT_EQ(button.toolButton()->objectName(), QStringLiteral("ExtrWidgetFactory-TextOnlyToolButton"));
    EXPECT_EQ(button.toolButton()->minimumSize(), QSize(100, 42));
}

TEST_F(ButtonTest, ClickEmitsOnceAndResizeRoundsTheToolButton) {
    TextIconButton button("icon_play", "icons/icons.svg");
    QSignalSpy clicked(&button, &ButtonBase::clicked);
    button.setText(QStringLiteral("Play"));
    button.click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toBool(), false);
    EXPECT_EQ(button.toolButton()->text(), QStringLiteral("Play"));

    button.resize(120.6, 60.4);
    EXPECT_EQ(button.toolButton()->size(), QSize(121, 60));
}

TEST_F(ButtonTest, PressOnTheFillerNeverReachesTheButtonBeneath) {
    QGraphicsScene scene(0, 0, 300, 200);
    auto *button = new TextIconButton("icon_play", "icons/icons.svg", QSize(20, 20), QSize(120, 60));
    scene.addItem(button);
    auto *filler = new ZRGraphicsWidget;
    filler->setGeometry(0, 0, 200, 100);
    filler->setZValue(1);
    scene.addItem(filler);
    QSignalSpy clicked(button, &ButtonBase::clicked);
    int presses = 0, moves = 0, releases = 0;
    QObject::connect(filler, &ZRGraphicsWidget::signal_mousePressEvent, [&](QGraphicsSceneMouseEvent *) { ++presses; });
    QObject::connect(filler, &ZRGraphicsWidget::signal_mouseMoveEvent, [&](QGraphicsSceneMouseEvent *) { ++moves; });
    QObject::connect(filler, &ZRGraphicsWidget::signal_mouseReleaseEvent, [&](QGraphicsSceneMouseEvent *) { ++releases; });

    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(scene.mouseGrabberItem(), filler);
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseMove, {30, 30}, Qt::NoButton, Qt::LeftButton);
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, {30, 30}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicked.size(), 0);

    // Without the filler the same click presses the button.
    delete filler;
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, {30, 30}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.size(), 1);
}

} // namespace
