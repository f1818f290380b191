// The extras on the default theme with its style sheet and English texts at 1920 x 1080, painted
// into PNGs under the build tree's screens folder for a person to look at: a programme's
// information, a clip's information with its picture and recommenders, the related-videos tab
// with the strip, and the notice without a streaming plug-in. Each picture is checked for the
// pixels that show its point.
#include <QApplication>
#include <QGraphicsScene>
#include <QListWidget>
#include <QPainter>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/ScmRecommenderListWidget.h"
#include "extras/ExtrMediaInfoPage.h"
#include "extras/ExtrRelatedVideosPage.h"
#include "extras/ExtrasView.h"
#include "extras/PreviewImageWidget.h"
#include "extras/extras_control_fixture.h"
#include "strip/MediaObjectBar.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "widgets/ZRListWidget.h"

namespace extras_screen_pictures_test {
namespace {

const QColor kBackground(0x0E, 0x15, 0x1B);

// A picture: a coloured card with a name on it.
QPixmap picture(const QString &name, QColor colour, QSize size = QSize(640, 360)) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), size.height() / 6, QFont::Bold));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, name);
    return pixmap;
}

// Pixels of the image that differ from the colour.
int pixelsOtherThan(const QImage &image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != colour;
    return count;
}

class ExtrasPictures : public extras_test::ControlTest {
protected:
    void prepareTheme() override {
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    void TearDown() override {
        ControlTest::TearDown();
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
    }
    QImage shot(const QString &name) {
        control->resize(QSize(1920, 1080));
        QCoreApplication::processEvents();
        const QImage image = vemo_test::renderScene(*control->scene(), kBackground, QRectF(0, 0, 1920, 1080));
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty());
        return image;
    }
    void recommendations(const std::string &title) {
        social.recommend(title, "Anna Berg", "Kanal Eins");
        social.recommend(title, "Bert <Kuhn>");
        social.recommend(title, "Carla Dorn", "Kanal Zwei");
    }

    DictionaryHandler dictionary;
    QSize screen;
};

TEST_F(ExtrasPictures, ProgrammeInformation) {
    ZRProgram *shown = programme();
    shown->getAvContent()->setDescription("Ein Abend mit Musik & Gästen.\nAm Ende: <die Überraschung>.");
    recommendations(shown->getTitle().toStdString());
    configure(all());
    open(shown);
    const QImage image = shot(QStringLiteral("extras-programme-information.png"));
    EXPECT_EQ(control->programView()->getCurrentPage(), control->programInfoPage());
    EXPECT_EQ(control->programInfoPage()->recommenderList()->getList()->count(), 3);
    EXPECT_GT(pixelsOtherThan(image.copy(0, 0, 1920, 800), kBackground.rgb()), 10000);
}

TEST_F(ExtrasPictures, ClipInformationWithPictureAndRecommenders) {
    extras_test::LogoPlaylist *list = playlist("Musik");
    ClipObject *clip =
        this->clip(list, "Konzert im Park", 3725, 1000, "Ein Mitschnitt vom Sommerfest.\nMit allen Zugaben.");
    list->logos[clip] = picture(QStringLiteral("Konzert"), QColor(0x30, 0x60, 0x90));
    list->defaultLogo = picture(QStringLiteral("M"), QColor(0x90, 0x30, 0x30), QSize(64, 64));
    recommendations("Konzert im Park");
    configure(all());
    open(clip);
    shot(QStringLiteral("extras-clip-information.png"));
    ExtrMediaInfoPage *page = control->clipInfoPage();
    ASSERT_FALSE(page->previewImage()->shownPixmap().isNull());
    EXPECT_EQ(page->recommenderList()->getList()->count(), 3);
    // The picture sits in its border of the theme's colour.
    const QImage grabbed = page->previewImage()->grab().toImage();
    EXPECT_EQ(QColor(grabbed.pixel(grabbed.width() / 2, 3)), QColor(0xce, 0xce, 0xce));
    EXPECT_EQ(QColor(grabbed.pixel(20, grabbed.height() / 2)).blue(), 0x90);
}

TEST_F(ExtrasPictures, RelatedVideosWithTheStrip) {
    configure(all());
    open(programme());
    deliver({"Erstes Video", "Zweites Video", "Drittes Video", "Viertes Video"});
    // The strip stands still for its picture (the default theme animates it).
    control->mediaBar()->enableAnimations(false);
    act(Action::RIGHT);
    ASSERT_EQ(control->programView()->getCurrentPage(), control->relatedVideosPage());
    ASSERT_TRUE(control->mediaBar()->isVisible());
    const QImage image = shot(QStringLiteral("extras-related-videos.png"));
    EXPECT_EQ(control->mediaBar()->listWidget()->count(), 4);
    const QRect strip = control->mediaBar()->sceneBoundingRect().toRect().intersected(image.rect());
    ASSERT_FALSE(strip.isEmpty());
    EXPECT_GT(pixelsOtherThan(image.copy(strip), kBackground.rgb()), strip.width() * strip.height() / 4);
}

TEST_F(ExtrasPictures, TheNoticeWithoutStreaming) {
    configure({&broadcastConfig, &socialConfig});
    ExtrRelatedVideosPage *page = control->relatedVideosPage();
    page->resize(1200, 400);
    QImage image(page->size(), QImage::Format_ARGB32);
    image.fill(kBackground);
    page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("extras-notice.png")).isEmpty());
    ASSERT_NE(page->notice(), nullptr);
    EXPECT_GT(pixelsOtherThan(image.copy(0, 0, 600, 150), kBackground.rgb()), 500);
}

} // namespace
} // namespace extras_screen_pictures_test
