#include "extras/ExtrClipInfoWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#define VEMO_LOG_SOURCE "src/ExtrClipInfoWidget"
#include "Utils/ErrorLog.h"
#include "extras/ExtrTheme.h"
#include "model/ClipObject.h"
#include "model/MediaList.h"
#include "widgets/ExtrWidgetFactory.h"

ExtrClipInfoWidget::ExtrClipInfoWidget(Properties *properties, QWidget *parent)
    : ExtrMediaWidget(parent),
      properties_(properties),
      logoLabel_(new QLabel),
      listLabel_(plainLabel()),
      previewLabel_(new QLabel),
      titleLabel_(plainLabel()),
      durationLabel_(plainLabel()),
      uploaderLabel_(plainLabel()),
      viewCountLabel_(plainLabel()),
      rowLayout_(new QHBoxLayout),
      logoHeight_(extr_theme::integer(properties, "channel-logo-height", 32)) {
    setObjectName(QStringLiteral("ExtrClipInfoWidget"));
    VEMO_DEBUG("View name ExtrClipInfoWidget and address %p", static_cast<void *>(this));
    createLayout();
    setLookAndFeel();
}

void ExtrClipInfoWidget::createLayout() {
    QWidget *container =
        infoColumn(logoRow(logoLabel_, listLabel_), {titleLabel_, uploaderLabel_, viewCountLabel_, durationLabel_});

    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    rowLayout_->addWidget(container);
    rowLayout_->addWidget(previewLabel_);
    setLayout(rowLayout_);
    setMinimumHeight(140);
}

void ExtrClipInfoWidget::setLookAndFeel() {
    const QFont durationFont = extr_theme::font(properties_, "duration-text-font", "Arial, 15, 0, 0;");
    const QColor serviceColour = extr_theme::colour(properties_, "service-text-font-color", "FFFFFF");
    const QFont titleFont = extr_theme::font(properties_, "program-text-font", "Arial, 20, 1, 0;");
    const QColor titleColour = extr_theme::colour(properties_, "program-text-font-color", "FFFFFF");
    ExtrWidgetFactory::setLookAndFeel(durationLabel_, durationFont,
                                      extr_theme::colour(properties_, "duration-text-font-color", "FFFFFF"));
    ExtrWidgetFactory::setLookAndFeel(
        listLabel_, extr_theme::font(properties_, "service-text-font", "Arial, 15, 1, 0;"), serviceColour);
    ExtrWidgetFactory::setLookAndFeel(titleLabel_, titleFont, titleColour);
    ExtrWidgetFactory::setLookAndFeel(uploaderLabel_, titleFont, titleColour);
    ExtrWidgetFactory::setLookAndFeel(viewCountLabel_, durationFont, serviceColour);
    setFocusPolicy(Qt::NoFocus);
}

void ExtrClipInfoWidget::setMediaContent(MediaList *list, MediaObject *object) {
    if (!object || object->getType() != MediaObject::TYPE_CLIP)
        return;
    clip_ = qobject_cast<ClipObject *>(object);
    if (clip_)
        updateView(list, clip_);
}

void ExtrClipInfoWidget::updateView(MediaList *list, ClipObject *clip) {
    if (!clip)
        return;
    clip_ = clip;
    durationLabel_->setText(tr("extras.clip.info.duration%1").arg(clip->getDurationTimeString()));
    uploaderLabel_->setText(clip->getUploader());
    viewCountLabel_->setText(tr("extras.clip.info.viewcount%n", "", clip->getViewCount()));
    const QPixmap logo = list ? list->getDefaultLogo(clip, 0, logoHeight_) : QPixmap();
    logoLabel_->setPixmap(logo);
    // The favourites' logo comes at the screen's device pixels.
    logoLabel_->setMinimumWidth(logo.deviceIndependentSize().toSize().width());
    const QPixmap image = list ? list->getLogo(clip, 0, height()) : QPixmap();
    if (!image.isNull()) {
        previewLabel_->setPixmap(image);
        previewLabel_->resize(image.size());
    }
    listLabel_->setMinimumHeight(logoHeight_);
    listLabel_->setText(list ? list->getTitle() : QString());
    elideTitle(previewShown_ && !image.isNull() ? width() - image.width() : width());
}

void ExtrClipInfoWidget::setPreviewImage(const QPixmap &image) {
    if (!previewShown_)
        return;
    const QPixmap scaled = image.isNull() ? image : image.scaledToHeight(height(), Qt::FastTransformation);
    previewLabel_->setPixmap(scaled);
    previewLabel_->resize(scaled.size());
    elideTitle(scaled.isNull() ? width() : width() - scaled.width());
}

void ExtrClipInfoWidget::showPreviewImage(bool shown) {
    previewShown_ = shown;
    if (shown) {
        if (rowLayout_->indexOf(previewLabel_) < 0)
            rowLayout_->addWidget(previewLabel_);
        previewLabel_->show();
    } else {
        rowLayout_->removeWidget(previewLabel_);
        previewLabel_->hide();
    }
}

void ExtrClipInfoWidget::elideTitle(int freeWidth) {
    if (!clip_)
        return;
    titleLabel_->setText(QFontMetrics(titleLabel_->font()).elidedText(clip_->getTitle(), Qt::ElideRight, freeWidth));
}

void ExtrClipInfoWidget::resizeEvent(QResizeEvent *event) {
    elideTitle(previewShown_ ? event->size().width() - previewLabel_->width() : event->size().width());
    ExtrMediaWidget::resizeEvent(event);
}

void ExtrClipInfoWidget::reset() {
    durationLabel_->clear();
    logoLabel_->setPixmap(QPixmap());
    listLabel_->clear();
    previewLabel_->setPixmap(QPixmap());
    titleLabel_->clear();
    uploaderLabel_->clear();
    viewCountLabel_->clear();
    clip_ = nullptr;
}
