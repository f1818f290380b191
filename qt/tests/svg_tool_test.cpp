// SVG elements as pixmaps and icons, and channel logos.
#include <gtest/gtest.h>

#include <QImage>
#include <QSvgRenderer>

#include "Utils/ChannelLogoLookup.h"
#include "theme_fixture.h"

namespace {

// Element "a": 10 x 10 red at the origin; "b": 40 x 20 green away from it.
constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="a" x="0" y="0" width="10" height="10" fill="#ff0000"/>
<rect id="b" x="20" y="20" width="40" height="20" fill="#00ff00"/>
</svg>)";
constexpr const char *kOtherSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
<rect id="a" x="0" y="0" width="10" height="10" fill="#0000ff"/>
</svg>)";

class SvgToolTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("sheet.svg", kSheet);
        write("other.svg", kOtherSheet);
    }
    QString sheet() const { return folder() + "sheet.svg"; }
    SvgTool *tool = SvgTool::getInstance();
};

QRgb pixel(const QPixmap &pixmap, int x, int y) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y); }

TEST_F(SvgToolTest, ElementAtItsOwnSize) {
    const QPixmap a = tool->loadIconFromSvg(sheet(), "a");
    EXPECT_EQ(a.size(), QSize(10, 10));
    EXPECT_EQ(pixel(a, 5, 5), qRgb(255, 0, 0));
    const QPixmap b = tool->loadIconFromSvg(sheet(), "b");
    EXPECT_EQ(b.size(), QSize(40, 20));
    EXPECT_EQ(pixel(b, 0, 0), qRgb(0, 255, 0)) << "drawn from the element's own top-left";
    EXPECT_TRUE(tool->loadIconFromSvg(sheet(), "absent").isNull());
    EXPECT_TRUE(tool->loadIconFromSvg(folder() + "missing.svg", "a").isNull());
    EXPECT_TRUE(tool->isIconValid(sheet(), "b"));
    EXPECT_FALSE(tool->isIconValid(sheet(), "absent"));
    EXPECT_FALSE(tool->isIconValid(folder() + "missing.svg", "a"));
}

TEST_F(SvgToolTest, IconsAreClippedOrPaddedNotScaled) {
    const QPixmap clipped = tool->getIconPixmap(sheet(), "b", QSize(16, 16));
    EXPECT_EQ(clipped.size(), QSize(16, 16));
    EXPECT_EQ(pixel(clipped, 15, 15), qRgb(0, 255, 0));
    const QPixmap padded = tool->getIconPixmap(sheet(), "a", QSize(32, 24));
    EXPECT_EQ(padded.size(), QSize(32, 24));
    EXPECT_EQ(pixel(padded, 9, 9), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(pixel(padded, 20, 20)), 0);
    // A missing element still gives a transparent icon of the size.
    const QPixmap empty = tool->getIconPixmap(sheet(), "absent", QSize(8, 8));
    EXPECT_EQ(empty.size(), QSize(8, 8));
    EXPECT_EQ(qAlpha(pixel(empty, 4, 4)), 0);
    EXPECT_TRUE(tool->getIcon("", "a", QSize(8, 8)).isNull());
    EXPECT_TRUE(tool->getIcon(sheet(), "", QSize(8, 8)).isNull());
    EXPECT_TRUE(tool->getIconPixmap("", "a", QSize(8, 8)).isNull());
}

TEST_F(SvgToolTest, IconsOfOneIdInTwoSheetsStayApart) {
    EXPECT_EQ(pixel(tool->getIconPixmap(sheet(), "a", QSize(16, 16)), 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(tool->getIconPixmap(folder() + "other.svg", "a", QSize(16, 16)), 1, 1), qRgb(0, 0, 255));
    // Sizes whose digits run together alike are two entries too.
    EXPECT_EQ(tool->getIconPixmap(sheet(), "a", QSize(1, 23)).size(), QSize(1, 23));
    EXPECT_EQ(tool->getIconPixmap(sheet(), "a", QSize(12, 3)).size(), QSize(12, 3));
}

TEST_F(SvgToolTest, ASheetMadeLaterIsSeenOnlyAfterCleanup) {
    const QString late = folder() + "late.svg";
    EXPECT_FALSE(tool->isIconValid(late, "a"));
    write("late.svg", kSheet);
    EXPECT_FALSE(tool->isIconValid(late, "a"));
    EXPECT_EQ(tool->getRenderer(late), tool->getRenderer(late));
    tool->cleanup();
    EXPECT_TRUE(tool->isIconValid(late, "a"));
}

TEST_F(SvgToolTest, DefaultChannelIconsByType) {
    write("icons/icons.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="icon_default_video" width="64" height="32" fill="#ff0000"/>
<rect id="icon_default_audio" x="70" width="32" height="32" fill="#00ff00"/>
<rect id="icon_mmg" x="110" width="20" height="40" fill="#0000ff"/>
</svg>)");
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 0, 0).size(), QSize(64, 32));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 32, 0).size(), QSize(32, 16));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 0, 16).size(), QSize(16, 16));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::AV_TYPE_RECORDING, 10, 10).size(), QSize(10, 10));
    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::AV_TYPE_PROGRAM, -1, 30).size(), QSize(64, 32));
    EXPECT_TRUE(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_NONE, 0, 0).isNull());
    EXPECT_TRUE(tool->getDefaultChannelIcon(AvContent::AV_TYPE_SERVICE, 0, 0).isNull());
}

class ChannelLogoTest : public ThemeFolderTest {
protected:
    void writeLogo(const std::string &name, QSize size, QColor colour) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / name).string()), "PNG"));
    }
};

TEST_F(ChannelLogoTest, FoundByNameWhateverTheFileNameCase) {
    writeLogo("channelicons/8710/News_One.PNG", QSize(64, 32), Qt::blue);
    writeLogo("channelicons/8710/news_one.png.missing", QSize(2, 2), Qt::red);
    const QPixmap logo = SvgTool::getInstance()->getChannelIcon("News One", 40, 0);
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(40, 20));
    EXPECT_EQ(pixel(logo, 1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(SvgTool::getInstance()->getChannelIcon("News One", 40, 30).size(), QSize(40, 30));
    EXPECT_EQ(SvgTool::getInstance()->getChannelIcon("News One", -1, 30).size(), QSize(64, 32));
    EXPECT_TRUE(SvgTool::getInstance()->getChannelIcon("Sports Two", 40, 0).isNull());
    EXPECT_TRUE(SvgTool::getInstance()->getChannelIcon("", 40, 0).isNull());
}

TEST_F(ChannelLogoTest, LogoFolderFromTheChannelBarFile) {
    write("channelbar.properties", "string:channel_icons_path:logos");
    writeLogo("logos/Radio_X.png", QSize(8, 8), Qt::green);
    writeLogo("channelicons/radio_x.png", QSize(8, 8), Qt::red);
    EXPECT_EQ(pixel(SvgTool::getInstance()->getChannelIcon("radio x", 0, 0), 1, 1), qRgb(0, 255, 0));
}

TEST_F(ChannelLogoTest, LookupSkipsMarkersAndReturnsTheDiskSpelling) {
    writeLogo("logos/1/zz_news_one.png.missing", QSize(2, 2), Qt::red);
    writeLogo("logos/2/NEWS_ONE_HD.png", QSize(2, 2), Qt::red);
    EXPECT_EQ(findChannelLogo(folder() + "logos", "news one"), folder() + "logos/2/NEWS_ONE_HD.png");
    EXPECT_EQ(findChannelLogo(folder() + "logos", "absent"), QString());
    EXPECT_EQ(findChannelLogo(QString(), "news one"), QString());
    EXPECT_EQ(normalisedLogoName("Yle TV1 (HD)"), "yle_tv1__hd_");
}

TEST_F(ChannelLogoTest, MissingLogoIsLookedForAgainDamagedOneIsKept) {
    SvgTool *tool = SvgTool::getInstance();
    const QString path = folder() + "logo.png";
    EXPECT_TRUE(tool->getChannelIconWithUrl(path).isNull());
    writeLogo("logo.png", QSize(4, 4), Qt::blue);
    EXPECT_FALSE(tool->getChannelIconWithUrl(path).isNull());

    write("broken.png", "not an image");
    EXPECT_TRUE(tool->getChannelIconWithUrl(folder() + "broken.png").isNull());
    writeLogo("broken.png", QSize(4, 4), Qt::blue);
    EXPECT_TRUE(tool->getChannelIconWithUrl(folder() + "broken.png").isNull()) << "kept until the cache is cleared";
    tool->clearChannelIconsCache();
    EXPECT_FALSE(tool->getChannelIconWithUrl(folder() + "broken.png").isNull());
}

} // namespace
