// The recordings table's header: the recorder's playlist keys in the user's language, other
// titles unchanged, elided titles and the bottom line.
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "rec_fixture.h"
#include "recording_painter.h"
#include "recordings/RecViewHeaderSection.h"

namespace rec_header_test {
namespace {

using recordings_test::RecordingDevice;

// Exposes the section painter.
class Header : public RecViewHeaderSection {
public:
    using RecViewHeaderSection::mouseReleaseEvent;
    using RecViewHeaderSection::paintSection;
    using RecViewHeaderSection::RecViewHeaderSection;
};

class RecHeaderTest : public recordings_test::RecTest {
protected:
    void SetUp() override {
        RecTest::SetUp();
        write("recordings.properties", "string:table-title-text-font:Liberation Sans, 14, 0, 0;\n"
                                       "string:table-title-text-font-color:112233\n"
                                       "string:table-title-area-horizontal-line-color:00FF00\n"
                                       "int:table-title-area-horizontal-line-width:3\n");
        properties = std::make_unique<Properties>(folder() + QStringLiteral("recordings.properties"));
    }
    std::unique_ptr<Properties> properties;
};

TEST_F(RecHeaderTest, EveryPlaylistKeyIsTranslatedOtherTitlesStayAsTheyAre) {
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("de_DE"));
    const Header header(properties.get(), nullptr);
    ASSERT_EQ(RecViewHeaderSection::titleKeys().size(), 30);
    for (const QString &key : RecViewHeaderSection::titleKeys())
        EXPECT_NE(header.getTitleText(key), key) << key.toStdString();
    EXPECT_EQ(header.getTitleText(QStringLiteral("recordings.playlist.today")), QStringLiteral("Heute"));
    EXPECT_EQ(header.getTitleText(QStringLiteral("recordings.playlist.weeks.this")), QStringLiteral("Diese Woche"));
    EXPECT_EQ(header.getTitleText(QStringLiteral("Meine Filme")), QStringLiteral("Meine Filme"));
    EXPECT_EQ(header.getTitleText(QStringLiteral("Recordings.playlist.today")),
              QStringLiteral("Recordings.playlist.today"))
        << "keys match case-sensitively";
    dictionary.setLanguage(QStringLiteral("en_US"));
}

TEST_F(RecHeaderTest, SectionsShowTheirListsTitleElidedOverALine) {
    PlaylistGroup *recordings = group();
    addList(recordings, "Meine Filme");
    addList(recordings, std::string(200, 'W'));
    Header header(properties.get(), nullptr);
    EXPECT_TRUE(header.sectionsClickable());
    EXPECT_EQ(header.titleRect(QRect(0, 0, 200, 40)), QRectF(5, 2, 190, 36)) << "default margins";

    const auto paintSection = [&](int index) {
        auto device = std::make_unique<RecordingDevice>(QSize(200, 40));
        QPainter p(device.get());
        header.paintSection(&p, QRect(0, 0, 200, 40), index);
        return device;
    };
    EXPECT_TRUE(paintSection(0)->engine.texts.empty()) << "no group, nothing painted";

    header.setMediaListGroup(recordings);
    // The group orders its lists itself.
    const int named = recordings->getMediaListAt(0)->getTitle() == QStringLiteral("Meine Filme") ? 0 : 1;
    const auto first = paintSection(named);
    ASSERT_EQ(first->engine.texts.size(), 1u);
    EXPECT_EQ(first->engine.texts[0].text, QStringLiteral("Meine Filme"));
    EXPECT_EQ(first->engine.texts[0].color, QColor(0x11, 0x22, 0x33));
    EXPECT_NEAR(first->engine.texts[0].baseline.x(), 5, 0.5);

    const auto second = paintSection(1 - named);
    ASSERT_EQ(second->engine.texts.size(), 1u);
    EXPECT_TRUE(second->engine.texts[0].text.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(second->engine.texts[0].font).horizontalAdvance(second->engine.texts[0].text), 190);
    EXPECT_TRUE(paintSection(2)->engine.texts.empty()) << "no list at that column";

    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        header.paintSection(&p, QRect(0, 0, 200, 40), named);
    }
    EXPECT_EQ(image.pixelColor(100, 39), QColor(0, 255, 0)) << "bottom line";
    EXPECT_NE(image.pixelColor(100, 36), QColor(0, 255, 0)) << "three pixels wide, centred on the edge";
}

TEST_F(RecHeaderTest, ClickOnlyReportsTheSection) {
    PlaylistGroup *recordings = group();
    addList(recordings, "recordings.playlist.today");
    Header header(nullptr, recordings);
    header.setModel(nullptr);
    QSignalSpy clicked(&header, &QHeaderView::sectionClicked);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    header.mouseReleaseEvent(&release);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(header.mediaListGroup(), recordings);
}

TEST_F(RecHeaderTest, GroupDeletedUnderTheHeaderPaintsNothing) {
    PlaylistGroup *recordings = group();
    addList(recordings, "recordings.playlist.today");
    Header header(properties.get(), recordings);
    groups.clear();
    strip_test::settle();
    RecordingDevice device(QSize(200, 40));
    QPainter p(&device);
    header.paintSection(&p, QRect(0, 0, 200, 40), 0);
    EXPECT_TRUE(device.engine.texts.empty());
}

} // namespace
} // namespace rec_header_test
