#include <QSignalSpy>

#include <gtest/gtest.h>

#include "theme_fixture.h"
#include "tv/VolumeIconButton.h"

namespace volume_test {
namespace {

// Each icon a square of its own colour.
constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="20">
<rect id="icon_mute" x="0" y="0" width="10" height="10" fill="#ff0000"/>
<rect id="icon_vol_0" x="20" y="0" width="10" height="10" fill="#00ff00"/>
<rect id="icon_vol_1" x="40" y="0" width="10" height="10" fill="#0000ff"/>
<rect id="icon_vol_2" x="60" y="0" width="10" height="10" fill="#ffff00"/>
<rect id="icon_vol_3" x="80" y="0" width="10" height="10" fill="#00ffff"/>
</svg>)";

const QList<QString> kIds{"icon_mute", "icon_vol_0", "icon_vol_1", "icon_vol_2", "icon_vol_3"};

class VolumeIconButtonTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kSheet);
    }
    // The colour in the middle of the icon the button shows.
    static QColor shown(VolumeIconButton &button) {
        const QImage image = button.logic()->icon().pixmap(QSize(32, 32)).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    QList<QString> ids = kIds;
};

TEST_F(VolumeIconButtonTest, ShowsTheIconAtTheIndexAndRefusesOthers) {
    VolumeIconButton button(&ids, QStringLiteral("icons/icons.svg"), nullptr);
    EXPECT_EQ(button.logic()->objectName(), QStringLiteral("VolumeIconButton-Logic"));
    EXPECT_EQ(button.logic()->iconSize(), QSize(32, 32));
    EXPECT_EQ(shown(button), QColor(Qt::red));
    struct Step {
        int index;
        QColor colour;
    };
    for (const Step &step : {Step{4, QColor(Qt::cyan)}, Step{-1, QColor(Qt::cyan)}, Step{5, QColor(Qt::cyan)},
                             Step{1, QColor(Qt::green)}, Step{0, QColor(Qt::red)}}) {
        SCOPED_TRACE(step.index);
        button.setIconAt(step.index);
        EXPECT_EQ(shown(button), step.colour);
    }
}

TEST_F(VolumeIconButtonTest, ClickIsReportedOnce) {
    VolumeIconButton button(&ids, QStringLiteral("icons/icons.svg"), nullptr);
    QSignalSpy clicked(&button, &VolumeIconButton::clicked);
    button.logic()->click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_FALSE(clicked.at(0).at(0).toBool());
}

TEST_F(VolumeIconButtonTest, MinimumSizeIsTruncated) {
    VolumeIconButton button(&ids, QStringLiteral("icons/icons.svg"), nullptr);
    button.setMinimumSize(40.9, 40.2);
    EXPECT_EQ(button.logic()->minimumSize(), QSize(40, 40));
}

TEST_F(VolumeIconButtonTest, WithoutIconsOrParentNothingBreaks) {
    VolumeIconButton empty(nullptr, QStringLiteral("icons/icons.svg"), nullptr);
    empty.setIconAt(0);
    EXPECT_TRUE(empty.logic()->icon().isNull());
    EXPECT_EQ(empty.parentItem(), nullptr);

    QGraphicsWidget parent;
    QList<QString> none;
    VolumeIconButton child(&none, QStringLiteral("missing.svg"), &parent);
    EXPECT_EQ(child.parentItem(), &parent);
    child.setIconAt(0);
    EXPECT_TRUE(child.logic()->icon().isNull());
}

} // namespace
} // namespace volume_test
