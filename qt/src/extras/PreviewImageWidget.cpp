/*
 * Draws a preview picture from a scaled copy that is made ahead of painting, with a play symbol on
 * top. A new picture, a new border width and a resize all lead to rescale(), which derives that
 * copy from the kept original, so paintEvent() only has to centre it. The pointer entering or
 * leaving just switches which of two prepared symbols is current.
 */
#include "extras/PreviewImageWidget.h"

#include <QEnterEvent>
#include <QPainter>

#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "extras/ExtrTheme.h"

PreviewImageWidget::PreviewImageWidget(QWidget *parent) : QWidget(parent) {
    pictures::keepShown(this, QStringLiteral("play icon"), [this] {
        // Asked before both symbols are replaced below: if the large one is current, the pointer
        // is over the widget, and the new large one takes its place.
        const bool large = !currentPlayIcon_.isNull() && currentPlayIcon_.cacheKey() == playIconLarge_.cacheKey();
        playIcon_ =
            SvgTool::getInstance()->loadIconFromSvg(extr_theme::iconSheet(), QStringLiteral("icon_youtube_play_big"));
        // The height is cut to whole pixels: 41 gives 61. A null symbol stays null in both sizes,
        // and paintEvent() then leaves it out.
        playIconLarge_ = playIcon_.isNull()
                             ? QPixmap()
                             : playIcon_.scaledToHeight(int(1.5 * playIcon_.height()), Qt::FastTransformation);
        currentPlayIcon_ = large ? playIconLarge_ : playIcon_;
        update();
    });
}

void PreviewImageWidget::setPixmap(const QPixmap &image) {
    if (image.isNull())
        return;
    original_ = image;
    rescale();
    update();
}

void PreviewImageWidget::setBorderWidth(int width) {
    borderWidth_ = width;
    rescale();
}

void PreviewImageWidget::applyPageTheme(const Properties *properties) {
    const QSize size(extr_theme::integer(properties, "preview-image-width", 320),
                     extr_theme::integer(properties, "preview-image-height", 240));
    // Rescales against the old size; the resize() at the end brings resizeEvent(), which scales
    // again for the new one.
    setBorderWidth(extr_theme::integer(properties, "preview-image-border-width", 8));
    setBorderColor(extr_theme::colour(properties, "preview-image-widget-border-color", "cecece"));
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
}

void PreviewImageWidget::reset() {
    original_ = QPixmap();
    pixmap_ = QPixmap();
    update();
}

void PreviewImageWidget::rescale() {
    // Within the border above and below, and never wider than the widget: a wide picture would
    // be painted over its neighbours.
    const QSize room(width() - 2 * borderWidth_, height() - 2 * borderWidth_);
    // With a 320 x 240 widget and a border of 8 the room is 304 x 224, so a 1920 x 1080 picture
    // becomes 304 x 171. Without room only the scaled copy is dropped; the original waits for the
    // widget to grow.
    if (original_.isNull() || room.width() < 1 || room.height() < 1)
        pixmap_ = QPixmap();
    else
        pixmap_ = original_.scaled(room, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void PreviewImageWidget::mouseReleaseEvent(QMouseEvent *event) {
    emit signal_clicked();
    QWidget::mouseReleaseEvent(event);
}

void PreviewImageWidget::enterEvent(QEnterEvent *event) {
    currentPlayIcon_ = playIconLarge_;
    update();
    QWidget::enterEvent(event);
}

void PreviewImageWidget::leaveEvent(QEvent *event) {
    currentPlayIcon_ = playIcon_;
    update();
    QWidget::leaveEvent(event);
}

void PreviewImageWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (pixmap_.isNull()) {
        painter.save();
        painter.setPen(QPen(borderColor_));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRect(1, 1, w - 3, h - 3), 10, 10, Qt::RelativeSize);
        painter.restore();
    } else {
        painter.fillRect(0, 0, w, h, borderColor_);
        painter.drawPixmap((w - pixmap_.width()) / 2, (h - pixmap_.height()) / 2, pixmap_);
    }
    if (playIconShown_ && !currentPlayIcon_.isNull()) {
        // The symbol comes at the screen's device pixels: centred by its size in the widget's.
        const QSize icon = currentPlayIcon_.deviceIndependentSize().toSize();
        painter.drawPixmap((w - icon.width()) / 2, (h - icon.height()) / 2, currentPlayIcon_);
    }
}

void PreviewImageWidget::resizeEvent(QResizeEvent *event) {
    rescale();
    update();
    QWidget::resizeEvent(event);
}
