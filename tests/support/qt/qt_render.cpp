#include "vemo_test/qt_render.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>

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

QImage renderScene(QGraphicsScene &scene, QColor background, QRectF area) {
    if (area.isEmpty())
        area = scene.sceneRect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    return image;
}

QImage renderItem(QGraphicsItem &item, QColor background, int margin) {
    if (!item.scene())
        return QImage();
    const QRectF area = item.sceneBoundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    return renderScene(*item.scene(), background, area);
}

QImage sideBySide(const std::vector<QImage> &frames, QColor background, int gap, const std::vector<QString> &captions) {
    const QFontMetrics metrics{QFont()};
    const int captionHeight = captions.empty() ? 0 : metrics.height() + 2 * kCaptionPadding;
    int width = 0, height = 0;
    for (const QImage &frame : frames) {
        width += frame.width();
        height = std::max(height, frame.height());
    }
    width += gap * static_cast<int>(std::max<size_t>(frames.size(), 1) - 1);
    QImage strip(std::max(width, 1), std::max(height + captionHeight, 1), QImage::Format_ARGB32_Premultiplied);
    strip.fill(background);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kCaptionColour);
    int x = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        painter.drawImage(x, 0, frames[i]);
        if (i < captions.size())
            painter.drawText(QRect(x, height, frames[i].width(), captionHeight), Qt::AlignCenter, captions[i]);
        x += frames[i].width() + gap;
    }
    painter.end();
    return strip;
}

QString savePng(const QImage &image, const QString &name) {
    const QString path = name.contains(QLatin1Char('/')) ? name : screensFolder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG") ? path : QString();
}

} // namespace vemo_test
