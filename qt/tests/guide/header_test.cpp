// The service header over channels of fake broadcast content: fills, dimming, logos and badge
// in pixels, and the keys and clicks that pick a channel.
#include "guide/ESGServiceHeaderSection.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "ThemeReader/Properties.h"
#include "guide/guide_fixture.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "vemo_test/qt_render.h"
#include "widgets/Action.h"

namespace header_test {

namespace {

const QColor kSelected(255, 0, 0);
const QColor kLogo(0, 0, 255);

// The sections painted one by one into a transparent image, without the widget's background.
class Header : public ESGServiceHeaderSection {
public:
    using ESGServiceHeaderSection::ESGServiceHeaderSection;
    QImage picture(int sections) const {
        QImage image(sections * 240, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (int i = 0; i < sections; ++i)
            paintSection(&painter, QRect(i * 240, 0, 240, 60), i);
        return image;
    }
};

class HeaderTest : public guide_test::GuideTest {
protected:
    // Three channels; channel 0's logo is 42 x 30, channel 1's 30 x 42. `theme` adds to the
    // header's properties.
    void make(const std::function<void(size_t, engine_test::FakeService *)> &setUp = {},
              const std::string &theme = "") {
        write("esg.properties", "string:selected-color:FF000080\nstring:hilite-color:00FF0080\n"
                                "string:channel-name-text-font-color:FFFFFF\n" +
                                    theme);
        for (const auto &[size, file] : std::vector<std::pair<QSize, std::string>>{{QSize(42, 30), "8710/C0.png"},
                                                                                   {QSize(30, 42), "8711/C1.png"}}) {
            QImage logo(size, QImage::Format_ARGB32);
            logo.fill(kLogo);
            std::filesystem::create_directories((dir.path() / "channelicons" / file).parent_path());
            ASSERT_TRUE(logo.save(QString::fromStdString((dir.path() / "channelicons" / file).string())));
        }
        pinClock(guide_test::local(2026, 6, 1, 12));
        makeChannels({{}, {}, {}}, [&](size_t c, engine_test::FakeService *service) {
            service->originalNetwork = 8710 + int(c);
            if (setUp)
                setUp(c, service);
        });
        properties = std::make_unique<Properties>(folder() + QStringLiteral("esg.properties"));
        header = std::make_unique<Header>(channels_.get(), properties.get());
        header->setModel(&model);
        header->setDefaultSectionSize(240);
        header->resize(800, 60);
    }
    QImage picture() { return header->picture(3); }
    ZRService *channel(int c) { return channels_->getService(c); }
    Action::Actions press(Action::Actions code) {
        Action action(nullptr, code);
        header->handleAction(&action);
        return action.getAction();
    }

    QStandardItemModel model{0, 3};
    std::unique_ptr<Properties> properties;
    std::unique_ptr<Header> header;
};

struct FillCase {
    int current; // -1: no current channel
    std::vector<int> selected;
    std::vector<bool> filled;
};

TEST_F(HeaderTest, SelectedFillMarksTheCurrentChannelUntilChannelsAreSelected) {
    make();
    const std::vector<FillCase> cases = {
        {-1, {2}, {false, false, false}}, // no current channel: not even a selected one
        {1, {}, {false, true, false}},
        {1, {2}, {false, false, true}},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.current);
        if (c.current >= 0)
            channels_->setCurrentService(engineServices_[size_t(c.current)]);
        for (int i = 0; i < 3; ++i)
            channel(i)->setSelected(std::find(c.selected.begin(), c.selected.end(), i) != c.selected.end());
        const QImage image = picture();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(image.pixelColor(i * 240 + 220, 50) == kSelected, c.filled[size_t(i)]) << i; // opaque
    }
}

TEST_F(HeaderTest, FocusFillIsHalfTransparentAndUnplayableChannelsAreDimmed) {
    make([](size_t c, engine_test::FakeService *service) { service->setPlayable(c != 0); });
    channel(0)->setFocused(true);
    const QImage image = picture();
    const QColor focus = image.pixelColor(220, 50);
    EXPECT_EQ(focus.green(), 255);
    EXPECT_NEAR(focus.alpha(), 128, 2);
    // The logo of channel 0 at 0.17 over the fill; its line under the cell at full strength.
    const QColor logo = image.pixelColor(30, 30);
    EXPECT_LT(logo.blue(), 120);
    EXPECT_EQ(image.pixelColor(120, 59), QColor(Qt::white));
}

// The logo box: 42 x 42 at (11.5, 9) in a 240 x 60 section.
TEST_F(HeaderTest, LogoIsCentredWhereItIsSmallerThanItsBox) {
    make();
    const QImage image = picture();
    // 42 x 30: flush left, 6 px down.
    EXPECT_EQ(image.pixelColor(12, 15), kLogo);
    EXPECT_EQ(image.pixelColor(12, 14).alpha(), 0);
    EXPECT_EQ(image.pixelColor(11, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(53, 44), kLogo);
    EXPECT_EQ(image.pixelColor(53, 45).alpha(), 0);
    // 30 x 42: 6 px right, flush top.
    EXPECT_EQ(image.pixelColor(240 + 18, 9), kLogo);
    EXPECT_EQ(image.pixelColor(240 + 17, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(240 + 18, 8).alpha(), 0);
    EXPECT_EQ(image.pixelColor(240 + 47, 50), kLogo);
    EXPECT_EQ(image.pixelColor(240 + 48, 20).alpha(), 0);
}

// Channel 2 has no logo file: it shows the theme's default logo (30 x 20), which comes at the
// screen's device pixels, scaled into its box and centred there by its size in the interface's
// pixels. The box is 42 x 42 at (12, 9) in a 240 x 60 section.
TEST_F(HeaderTest, TheDefaultLogoIsCentredInTheInterfacesPixels) {
    write("icons/icons.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
<rect id="icon_default_video" width="30" height="20" fill="#00ff00"/></svg>)");
    make({}, "int:channel-icon-area-width:56\n");
    EXPECT_EQ(vemo_test::boundsOfPixelsLike(picture(), QColor(0, 255, 0), 20), QRect(480 + 12, 9 + 7, 42, 28));
}

struct AlignCase {
    const char *name;
    QSize pixmap;
    QRectF aligned;
};

// The box 42 x 42 at (11.5, 9): each edge moves in by half of what the logo lacks, never out.
TEST(ServiceHeaderAlignIcon, SmallerLogosAreCentredLargerOnesStartAtTheCorner) {
    const QRectF box(11.5, 9, 42, 42);
    const AlignCase cases[] = {
        {"same size", QSize(42, 42), box},
        {"lower", QSize(42, 30), QRectF(11.5, 15, 42, 36)},
        {"narrower", QSize(30, 42), QRectF(17.5, 9, 36, 42)},
        {"smaller both ways, odd differences", QSize(11, 1), QRectF(27, 29.5, 26.5, 21.5)},
        {"larger both ways", QSize(64, 50), box},
        {"wider, lower", QSize(60, 20), QRectF(11.5, 20, 42, 31)},
        {"narrower, taller", QSize(20, 60), QRectF(22.5, 9, 31, 42)},
        {"empty", QSize(0, 0), QRectF(32.5, 30, 21, 21)},
    };
    for (const AlignCase &c : cases)
        EXPECT_EQ(ESGServiceHeaderSection::alignIcon(box, QRect(QPoint(0, 0), c.pixmap)), c.aligned) << c.name;
}

TEST_F(HeaderTest, ProtectedChannelGetsABadgeAtTheLogosTopRight) {
    make([](size_t c, engine_test::FakeService *service) { service->setProtected(c == 0); });
    const QImage image = picture();
    int white = 0, whiteAbove = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 40; x < 56; ++x)
            (y >= 15 ? white : whiteAbove) += image.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 3);
    EXPECT_EQ(whiteAbove, 0);
}

struct KeyCase {
    int from;
    Action::Actions key;
    int to;
    Action::Actions left;
};

TEST_F(HeaderTest, KeysMoveTheFocusWithinTheChannelsAndEnterPicks) {
    make();
    QSignalSpy clicked(header.get(), &QHeaderView::sectionClicked);
    const std::vector<KeyCase> cases = {
        {0, Action::RIGHT, 1, Action::NONE}, {2, Action::RIGHT, 2, Action::NONE}, {0, Action::LEFT, 0, Action::NONE},
        {2, Action::LEFT, 1, Action::NONE},  {1, Action::UP, 1, Action::NONE},    {1, Action::DOWN, 1, Action::NONE},
        {1, Action::BACK, 1, Action::BACK},
    };
    for (const KeyCase &c : cases) {
        header->moveFocusToColumn(c.from);
        header->setFocusToCurrent(true);
        EXPECT_EQ(press(c.key), c.left) << c.from << "/" << c.key;
        EXPECT_EQ(header->getFocusedColumn(), c.to) << c.from << "/" << c.key;
        if (c.key == Action::LEFT || c.key == Action::RIGHT) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(channel(i)->isFocused(), i == c.to) << c.from << "/" << c.key;
        }
        header->setFocusToCurrent(false);
    }
    EXPECT_EQ(clicked.count(), 0);
    header->moveFocusToColumn(2);
    EXPECT_EQ(press(Action::ENTER), Action::NONE);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 2);

    // Clicks: a section, then past the last one.
    for (const auto &[x, column] : std::vector<std::pair<int, int>>{{300, 1}, {760, -1}}) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, 20), QPointF(x, 20), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &release);
        ASSERT_EQ(clicked.count(), 1);
        EXPECT_EQ(clicked.takeFirst().at(0).toInt(), column);
    }
}

TEST_F(HeaderTest, NoChannelsLeaveCellsEmptyAndKeysHarmless) {
    make();
    header->setServices(nullptr);
    EXPECT_EQ(press(Action::RIGHT), Action::NONE);
    EXPECT_EQ(header->getFocusedColumn(), 0);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(120, 59).alpha() == 255 && image.pixelColor(120, 59) == QColor(Qt::white), false);
}

} // namespace
} // namespace header_test
