/*
 * Paints scenes and items into images, measures the pixels and saves the pictures with a note of
 * the test that made them. Rendering first waits until no picture is still coming, running an
 * event loop only while some are. An item is rendered as its padded rectangle of the whole scene,
 * so both ways of rendering share one path. Saving puts bare names into the screens folder and
 * then writes the note beside them.
 */
#include "vemo_test/qt_render.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <memory>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureStore.h"

namespace vemo_test {

namespace {
constexpr int kCaptionPadding = 4;
const QColor kCaptionColour(0x84, 0x97, 0xA6);
} // namespace

QString screensFolder() {
    const QString folder = QStringLiteral(VEMO_SCREENS_DIR);
    QDir().mkpath(folder);
    return folder;
}

bool picturesShown(std::chrono::milliseconds limit) {
    // Events are handled only while pictures are coming: a test may paint steps that an event
    // would move on. The store tells when nothing is left coming, its notices run.
    if (pictures::coming() == 0)
        return true;
    QEventLoop loop;
    QObject::connect(pictures::notices(), &pictures::Notices::settled, &loop, &QEventLoop::quit);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(limit);
    // The count is read again after each quit, as more pictures may have been asked for by then.
    // The single-shot timer turns inactive once it fires, which ends the wait at the limit.
    while (pictures::coming() > 0 && bound.isActive())
        loop.exec();
    return pictures::coming() == 0;
}

void decoderAnsweredSoFar() {
    // A promise can't be copied, so the callback holds it through a shared pointer. That also
    // keeps it alive for an answer that arrives after the wait below has given up.
    const auto fence = std::make_shared<std::promise<void>>();
    std::future<void> answered = fence->get_future();
    const QByteArray empty("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    picture_decoder::readSheetWaited(QStringLiteral("fence"), empty, pictures::digestOf(empty),
                                     [fence](picture_decoder::Answer) { fence->set_value(); });
    // The wait blocks this thread without handling its events. A timeout fails the test but leaves
    // only this function: the caller runs on.
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

QImage paintedOncePicturesCame(const std::function<QImage()> &paint) {
    // The result is dropped: this paint is there to make the painted code ask for its pictures.
    // The second paint is the one returned, even when the wait timed out and failed the test.
    paint();
    EXPECT_TRUE(picturesShown());
    return paint();
}

QImage renderScene(QGraphicsScene &scene, QColor background, QRectF area) {
    EXPECT_TRUE(picturesShown());
    if (area.isEmpty())
        area = scene.sceneRect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source and target have the same size, so the scene is drawn at scale one with the area's top
    // left corner at the image's origin.
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    return image;
}

QImage renderItem(QGraphicsItem &item, QColor background, int margin) {
    if (!item.scene())
        return QImage();
    EXPECT_TRUE(picturesShown());
    // Rounded outwards to whole pixels before the margin is added: x 10.5 and width 30 become 10
    // and 31, and a margin of 2 makes them 8 and 35. Neighbouring items within the rectangle are
    // painted too.
    const QRectF area = item.sceneBoundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    return renderScene(*item.scene(), background, area);
}

int lightPixels(const QImage &image, const QRect &area, int grey) {
    // Keeps the reads inside the image. An area wholly outside it gives an empty rectangle, and
    // the count is 0.
    const QRect within = area.intersected(image.rect());
    int light = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            light += qGray(image.pixel(x, y)) > grey;
    return light;
}

namespace {

// Each channel is compared by itself, the tolerance included, and alpha is ignored: with a
// tolerance of 10, a red of 110 matches 100 and 111 does not.
bool isLike(QColor c, QColor colour, int tolerance) {
    return std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
           std::abs(c.blue() - colour.blue()) <= tolerance;
}

} // namespace

int pixelsLike(const QImage &image, QColor colour, int tolerance) {
    int like = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            like += isLike(image.pixelColor(x, y), colour, tolerance);
    return like;
}

QRect boundsOfPixelsLike(const QImage &image, QColor colour, int tolerance) {
    // Starts null, and stays so when no pixel matches. Matches at (3, 5) and (7, 6) give a
    // rectangle at (3, 5), 5 wide and 2 high.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isLike(image.pixelColor(x, y), colour, tolerance))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage sideBySide(const std::vector<QImage> &frames, QColor background, int gap, const std::vector<QString> &captions) {
    const QFontMetrics metrics{QFont()};
    const int captionHeight = captions.empty() ? 0 : metrics.height() + 2 * kCaptionPadding;
    int width = 0, height = 0;
    for (const QImage &frame : frames) {
        width += frame.width();
        height = std::max(height, frame.height());
    }
    // Gaps stand between frames only: widths 100 and 50 with a gap of 10 make 160. Taking at least
    // 1 keeps the unsigned subtraction from wrapping round when there are no frames.
    width += gap * static_cast<int>(std::max<size_t>(frames.size(), 1) - 1);
    QImage strip(std::max(width, 1), std::max(height + captionHeight, 1), QImage::Format_ARGB32_Premultiplied);
    strip.fill(background);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kCaptionColour);
    int x = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        painter.drawImage(x, 0, frames[i]);
        // There may be fewer captions than frames. They are drawn below the tallest frame, so they
        // share one line.
        if (i < captions.size())
            painter.drawText(QRect(x, height, frames[i].width(), captionHeight), Qt::AlignCenter, captions[i]);
        x += frames[i].width() + gap;
    }
    painter.end();
    return strip;
}

QString savePng(const QImage &image, const QString &name) {
    // A name with a slash is taken as a path of its own. A failed save returns an empty string and
    // leaves no note.
    const QString path = name.contains(QLatin1Char('/')) ? name : screensFolder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG"))
        return QString();
    noteMaker(path);
    return path;
}

void noteMaker(const QString &path) {
    // One note per picture: tests that run side by side never write the same file.
    const QString build = QFileInfo(screensFolder()).absolutePath();
    // The path relative to the screens folder's parent, flattened to one file name: with screens
    // in /b/screens, /b/screens/a.png is noted in screens_a.png.txt.
    QString name = QDir(build).relativeFilePath(QFileInfo(path).absoluteFilePath());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = screensFolder() + QStringLiteral("/made-by");
    QDir().mkpath(folder);
    QFile note(folder + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString maker = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Null when no test is running; the note then holds just the program's name.
    if (const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info())
        maker += QStringLiteral(" ") + QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') +
                 QString::fromUtf8(test->name());
    note.write(maker.toUtf8() + '\n');
}

} // namespace vemo_test
