/*
 * Fills the labels and progress bar of a programme head from a channel and one of its programmes.
 * setMediaContent() casts both, starts the progress widget on the programme and lets updateView()
 * set logo, picture, texts and title. The title is cut to the width the picture leaves, so both
 * ways of setting a picture end in elideTitle(). program_ keeps the programme for that later cut,
 * and reset() clears it with the labels.
 */
#include "extras/ExtrProgramInfoWidget.h"

#include <QHBoxLayout>
#include <QLabel>

#define VEMO_LOG_SOURCE "src/ExtrProgramInfoWidget"
#include "Utils/ErrorLog.h"
#include "extras/ExtrTheme.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/ProgramProgressWidget.h"

// logoHeight_ has to be read before createLayout(), which uses it. The labels start without a
// parent and get one when createLayout() puts them into the layouts.
ExtrProgramInfoWidget::ExtrProgramInfoWidget(Properties *properties, QWidget *parent)
    : ExtrMediaWidget(parent),
      properties_(properties),
      logoLabel_(new QLabel),
      serviceLabel_(plainLabel()),
      previewLabel_(new QLabel),
      titleLabel_(plainLabel()),
      durationLabel_(plainLabel()),
      logoHeight_(extr_theme::integer(properties, "channel-logo-height", 32)),
      progressWidget_(new ProgramProgressWidget(properties)) {
    setObjectName(QStringLiteral("ExtrProgramInfoWidget"));
    VEMO_DEBUG("View name ExtrProgramInfoWidget and address %p", static_cast<void *>(this));
    createLayout();
    setLookAndFeel();
}

void ExtrProgramInfoWidget::createLayout() {
    // Keeps the head line at least as high as the theme's logo, even while no logo is set.
    serviceLabel_->setMinimumHeight(logoHeight_);
    QWidget *container = infoColumn(logoRow(logoLabel_, serviceLabel_), {titleLabel_, durationLabel_, progressWidget_});

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(container);
    row->addWidget(previewLabel_);
    // The height also sets the size of the programme picture: updateView() asks for it at height()
    // and setPreviewImage() scales to height().
    setMinimumHeight(140);
}

void ExtrProgramInfoWidget::setLookAndFeel() {
    ExtrWidgetFactory::setLookAndFeel(durationLabel_,
                                      extr_theme::font(properties_, "duration-text-font", "Arial, 15, 1, 0;"),
                                      extr_theme::colour(properties_, "duration-text-font-color", "FFFFFF"));
    ExtrWidgetFactory::setLookAndFeel(serviceLabel_,
                                      extr_theme::font(properties_, "service-text-font", "Arial, 15, 1, 0;"),
                                      extr_theme::colour(properties_, "service-text-font-color", "FFFFFF"));
    ExtrWidgetFactory::setLookAndFeel(titleLabel_,
                                      extr_theme::font(properties_, "program-text-font", "Arial, 20, 1, 0;"),
                                      extr_theme::colour(properties_, "program-text-font-color", "FFFFFF"));
    setFocusPolicy(Qt::NoFocus);
}

// program_ takes the result of the cast even if it is null, while the labels and the progress
// widget are touched only when both casts succeed.
void ExtrProgramInfoWidget::setMediaContent(MediaList *list, MediaObject *object) {
    auto *service = qobject_cast<ZRService *>(list);
    auto *program = qobject_cast<ZRProgram *>(object);
    program_ = program;
    if (!service || !program)
        return;
    progressWidget_->monitorProgram(program);
    updateView(service, program);
}

void ExtrProgramInfoWidget::updateView(ZRService *service, ZRProgram *program) {
    if (!service || !program)
        return;
    // With a theme height of 32, a logo 96 pixels high at a device pixel ratio of 2 counts as 48
    // and is scaled to 64 pixels, which again shows as 32. Lower logos are not enlarged.
    QPixmap logo = service->getLogo(service, 0, 0);
    if (logo.isNull())
        logo = service->getDefaultLogo(service, 0, 0);
    // The default logo comes at the screen's device pixels, and keeps them: the theme's height is
    // the interface's pixels.
    if (logo.deviceIndependentSize().height() > logoHeight_)
        logo = logo.scaledToHeight(qRound(logoHeight_ * logo.devicePixelRatio()), Qt::FastTransformation);
    logoLabel_->setPixmap(logo);
    // Keeps a long channel name from squeezing the logo.
    logoLabel_->setMinimumWidth(logo.deviceIndependentSize().toSize().width());

    // The label is resized at once, ahead of the layout, because its width is read below: a widget
    // 600 wide with a picture 200 wide leaves 400 for the title.
    const QPixmap image = service->getLogo(program, 0, height());
    if (!image.isNull()) {
        previewLabel_->setPixmap(image);
        previewLabel_->resize(image.size());
    }
    serviceLabel_->setText(service->getTitle());
    durationLabel_->setText(progressWidget_->getTimeText(program));
    elideTitle(program->getTitle(), image.isNull() ? width() : width() - previewLabel_->width());
}

// A null picture skips the scaling and simply empties the label. The title is cut again only when
// there is a picture and a programme to take the full title from.
void ExtrProgramInfoWidget::setPreviewImage(const QPixmap &image) {
    const QPixmap scaled = image.isNull() ? image : image.scaledToHeight(height(), Qt::FastTransformation);
    previewLabel_->setPixmap(scaled);
    previewLabel_->resize(scaled.size());
    if (!scaled.isNull() && program_)
        elideTitle(program_->getTitle(), width() - previewLabel_->width());
}

// Needs the full title from the programme, not the label's text, which may already be shortened.
// It measures with the label's font, so setLookAndFeel() must have run.
void ExtrProgramInfoWidget::elideTitle(const QString &title, int freeWidth) {
    titleLabel_->setText(QFontMetrics(titleLabel_->font()).elidedText(title, Qt::ElideRight, freeWidth));
}

void ExtrProgramInfoWidget::reset() {
    logoLabel_->setPixmap(QPixmap());
    previewLabel_->setPixmap(QPixmap());
    serviceLabel_->clear();
    titleLabel_->clear();
    durationLabel_->clear();
    progressWidget_->reset();
    // With no programme, a picture set later cannot bring the old title back.
    program_ = nullptr;
}
