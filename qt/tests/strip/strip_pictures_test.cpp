// The strip and the playlist widgets on the default theme, with its style sheet and
// translations, painted into PNGs under the build tree's screens folder for a person to look at:
// a channel strip with every kind of tile, a clip strip, and playlist widgets in the three view
// modes with both special last rows. Each picture is checked for the pixels that show its point.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "strip/ClipItemDelegate.h"
#include "strip/MediaObjectBar.h"
#include "strip/PlaylistWidget.h"
#include "strip_fixture.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "widgets/ZRListWidget.h"

using strip_test::CountingPlaylist;
using strip_test::settle;

namespace strip_pictures_test {
namespace {

const QColor kScene(0x0E, 0x15, 0x1B);

// A logo: a coloured card with a short name on it.
QPixmap logo(const QString &name, QColor color, QSize size = QSize(160, 90)) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), size.height() / 4, QFont::Bold));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, name);
    return pixmap;
}

class StripPictures : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        // The default theme beside the programs, not the test's own folder.
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
    }
    void TearDown() override {
        bar.reset();
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
        StripTest::TearDown();
    }
    MediaObjectBar *shownBar(MediaList *list) {
        bar = std::make_unique<MediaObjectBar>();
        scene.addItem(bar.get());
        bar->initializeLayout();
        bar->show();
        bar->addMediaList(list);
        return bar.get();
    }
    // The strip's tiles, painted.
    QImage tiles() {
        QImage image(bar->listWidget()->size(), QImage::Format_ARGB32);
        image.fill(kScene);
        QPainter painter(&image);
        bar->listWidget()->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    QRect tileRect(int row) const { return bar->listWidget()->visualItemRect(bar->listWidget()->item(row)); }

    DictionaryHandler dictionary;
    QSize screen;
    QGraphicsScene scene{0, 0, 1280, 720};
    std::unique_ptr<MediaObjectBar> bar;
};

TEST_F(StripPictures, ChannelStrip) {
    strip_test::ChannelList *list = channelList();
    const std::vector<std::pair<std::string, QColor>> names = {
        {"Playing", QColor(0x20, 0x60, 0xA0)},    {"Selected", QColor(0x30, 0x80, 0x40)},
        {"Recorded", QColor(0x70, 0x50, 0x20)},   {"Protected", QColor(0x60, 0x30, 0x70)},
        {"Unplayable", QColor(0x20, 0x90, 0x90)}, {"No logo", QColor()}};
    std::vector<ZRService *> channels;
    for (const auto &[name, color] : names) {
        channels.push_back(channel(list, name, unsigned(channels.size() + 1)));
        if (color.isValid())
            list->setLogo(channels.back(), logo(QString::fromStdString(name), color));
    }
    channels[2]->setRecorded(true);
    channels[3]->getAvContent()->setProtected(true);
    channels[4]->getAvContent()->setPlayable(false);
    list->setCurrentObject(channels[0]);
    shownBar(list);
    bar->setAlwaysShowTitle(true);
    bar->selectObject(list, channels[1]);
    // Rendered again, now with their titles.
    for (ZRService *channel : channels)
        emit list->signal_logoUpdated(list, channel);

    const QImage image = tiles();
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("strip-channels.png")).isEmpty());
    EXPECT_EQ(tileRect(0).width(), 150) << "the playing tile is wider";
    EXPECT_EQ(tileRect(1).width(), 110);
    const QColor recorded = image.pixelColor(tileRect(2).topLeft() + QPoint(2, 2));
    EXPECT_GT(recorded.red(), recorded.blue() + 60) << "the red overlay of a recorded channel";
    const QColor playing = image.pixelColor(tileRect(0).topLeft() + QPoint(2, 2));
    EXPECT_GT(playing.blue(), kScene.blue() + 40) << "the playing highlight";
    const QColor dimmed = image.pixelColor(tileRect(4).center());
    EXPECT_LT(dimmed.green(), 0x90 / 2) << "the unplayable channel's logo is dimmed";
    // Beside its logo the selected tile is marked; a plain tile shows the strip there.
    const QPoint besideLogo(1, tileRect(1).height() / 2);
    const QColor mark = image.pixelColor(tileRect(1).topLeft() + besideLogo);
    const QColor plain = image.pixelColor(tileRect(5).topLeft() + besideLogo);
    EXPECT_GT(std::abs(mark.red() - plain.red()) + std::abs(mark.green() - plain.green()) +
                  std::abs(mark.blue() - plain.blue()),
              150)
        << "the selected tile's mark " << mark.name().toStdString() << " beside " << plain.name().toStdString();
}

TEST_F(StripPictures, ClipStrip) {
    CountingPlaylist *list = playlist();
    list->setAutoLoad(false);
    for (int i = 0; i < 8; ++i) {
        ClipObject *made = clip(list, "Clip " + std::to_string(i + 1), 65 + 400 * i);
        list->setLogo(made, logo(QStringLiteral("%1").arg(i + 1), QColor::fromHsv(i * 40, 160, 150)));
    }
    list->setCurrentObject(list->getObjectAt(2));
    shownBar(list);
    bar->focusForward(4);

    const QImage image = tiles();
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("strip-clips.png")).isEmpty());
    // The position badge: white on black at the logo's top-left corner (the logos have no black).
    const QRect badge(tileRect(0).left() + 6, tileRect(0).top() + 12, 6, 12);
    int black = 0;
    for (int y = badge.top(); y <= badge.bottom(); ++y)
        for (int x = badge.left(); x <= badge.right(); ++x)
            black += image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(black, 0);
}

TEST_F(StripPictures, PlaylistWidgetsInEveryMode) {
    const int max = PlaylistObject::kMaxClips;
    CountingPlaylist *few = playlist();
    CountingPlaylist *full = playlist(PlaylistObject::ROLE_FAVORITES);
    for (CountingPlaylist *list : {few, full}) {
        const int count = list == few ? 3 : max;
        for (int i = 0; i < count; ++i) {
            ClipObject *made =
                clip(list, "A clip with a rather long title, number " + std::to_string(i + 1), 65 + 400 * i, i * 0.2);
            list->setDefaultLogo(made,
                                 logo(QString::number(i + 1), QColor::fromHsv(i * 40 % 360, 160, 150), QSize(64, 48)));
            list->setRecommendationCount(made, i % 2 ? 3 : 0);
        }
    }
    few->setCurrentObject(few->getObjectAt(0));

    // The rows as high as the catalogue shows them.
    Properties *catalogue = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("mmg.properties"));
    const auto cellHeight = [catalogue](const char *key) { return catalogue->getInt(key, 0, theme_range::length); };
    const std::vector<std::pair<PlaylistDelegate::PlaylistViewMode, int>> modes = {
        {PlaylistDelegate::ListMode, cellHeight("cell-height-list-mode")},
        {PlaylistDelegate::DescriptionMode, cellHeight("cell-height-description-mode")},
        {PlaylistDelegate::PreviewMode, cellHeight("cell-height-preview-mode")}};

    // A compact row's uploader line stands clear of its stars on both screens (the fonts follow
    // the screen, the row height does not).
    for (const QSize size : vemo_test::textFitScreens()) {
        ScreenGeometryUtils::setScreenSize(size);
        PlaylistWidget widget;
        widget.resize(420, 560);
        widget.setCellHeight(modes[0].second);
        widget.setViewMode(PlaylistDelegate::ListMode);
        widget.setPlaylist(few);
        widget.populate();
        const auto *painter = dynamic_cast<ClipItemDelegate *>(widget.getDelegate());
        ASSERT_NE(painter, nullptr);
        const QRect row = widget.listWidget()->visualItemRect(widget.listWidget()->item(0));
        const ClipItemDelegate::ClipRowLayout layout =
            painter->layoutClipRow(row, {QSize(64, 48), {}, {}, QStringLiteral("1min 5sec"), QStringLiteral("1")});
        const QFontMetrics uploaderFont(painter->descriptionFont());
        const QRect uploader(layout.uploaderBaseline.x(), layout.uploaderBaseline.y() - uploaderFont.ascent(),
                             layout.text.width(), uploaderFont.ascent() + uploaderFont.descent());
        const int star = layout.stars[1].x() - layout.stars[0].x();
        const QRect stars(layout.stars[0], QSize(5 * star, star));
        EXPECT_FALSE(uploader.intersects(stars)) << size.height() << " lines: the uploader's line reaches y "
                                                 << uploader.bottom() << ", the stars start at " << stars.top();
    }
    ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
    std::vector<QImage> frames;
    std::vector<QString> captions;
    for (const auto &[mode, height] : modes) {
        for (CountingPlaylist *list : {few, full}) {
            // The list is transparent: the view behind it gives the colour.
            QWidget backdrop;
            backdrop.setAttribute(Qt::WA_StyledBackground);
            backdrop.setStyleSheet(QStringLiteral("background-color: #1B2630;"));
            backdrop.resize(420, 560);
            PlaylistWidget widget(&backdrop);
            // The widget and its list say they paint every pixel, yet the list is transparent:
            // drawn over the backdrop here, as the view holding them would show them.
            widget.setAttribute(Qt::WA_OpaquePaintEvent, false);
            widget.listWidget()->setAttribute(Qt::WA_OpaquePaintEvent, false);
            widget.resize(420, 560);
            widget.setCellHeight(height);
            widget.setViewMode(mode);
            widget.setPlaylist(list);
            backdrop.show();
            widget.populate();
            widget.listWidget()->setCurrentRow(1);
            widget.listWidget()->item(1)->setSelected(true);
            if (mode == PlaylistDelegate::PreviewMode) {
                widget.grab();
                settle(); // the painter's requests for pictures
                list->setLogo(list->getObjectAt(0),
                              logo(QStringLiteral("Preview"), QColor(0x80, 0x40, 0x40), QSize(320, 180)));
            }
            if (list == full)
                widget.listWidget()->scrollToBottom();
            const QImage image = backdrop.grab().toImage();
            frames.push_back(image);
            captions.push_back(QStringLiteral("mode %1, %2 clips").arg(mode).arg(list->count()));
            if (mode == PlaylistDelegate::PreviewMode && list == few) {
                EXPECT_TRUE(widget.previewSize().isValid()) << "the painter asked for the preview size";
            }
            settle();
        }
    }
    const QImage sheet = vemo_test::sideBySide(frames, kScene, 10, captions);
    EXPECT_FALSE(vemo_test::savePng(sheet, QStringLiteral("playlist-widgets.png")).isEmpty());
    EXPECT_EQ(frames.size(), 6u);
}

} // namespace
} // namespace strip_pictures_test
