/*
 * Stacks one of two heads over a description and keeps the widget as tall as both need.
 * setMediaContent() picks and fills the head by the object's type, then hands the description to
 * updateView(), which reset() and dataRemoved() also use. A changed text arrives through
 * textChanged in slot_fitHeightToDocument(), which measures the document and the current head,
 * resizes the widget and emits the total. currentInfoWidget_ is the state shared by both steps: it
 * is null until a first head is chosen and survives reset().
 */
#include "extras/ExtrMediaInfoWidget.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "extras/ExtrClipInfoWidget.h"
#include "extras/ExtrProgramInfoWidget.h"
#include "extras/ExtrTheme.h"
#include "model/MediaObject.h"
#include "model/ZRProgram.h"
#include "widgets/ExtrWidgetFactory.h"
#include "pictures/RichTextDocument.h"
#include "widgets/TextDrags.h"

namespace {
int descriptionSpacing(const Properties *properties) {
    return extr_theme::integer(properties, "info-to-description-area-spacer", 14);
}
} // namespace

ExtrMediaInfoWidget::ExtrMediaInfoWidget(Properties *properties, QWidget *parent)
    : ExtrMediaWidget(parent),
      properties_(properties),
      layout_(new QVBoxLayout),
      programInfoWidget_(new ExtrProgramInfoWidget(properties, this)),
      clipInfoWidget_(new ExtrClipInfoWidget(properties, this)),
      description_(new QTextEdit(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The spacer is item 0 until a head is chosen; chooseHead() inserts the head at 0, so the
    // spacer ends up between head and description.
    layout_->addSpacing(descriptionSpacing(properties_));
    layout_->addWidget(description_);
    layout_->addStretch();
    // Both heads are children of this widget from the start but not yet in the layout, so they
    // must stay hidden or they would lie over the description.
    for (QWidget *head : {static_cast<QWidget *>(programInfoWidget_), static_cast<QWidget *>(clipInfoWidget_)}) {
        head->hide();
        head->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    }
    RichTextDocument::install(description_);
    description_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    setLayout(layout_);

    const QColor colour = extr_theme::colour(properties_, "service-text-font-color", "FFFFFF");
    descriptionFont_ = extr_theme::font(properties_, "description-text-font", "Arial, 15, 0, 0;");
    ExtrWidgetFactory::setLookAndFeel(description_, descriptionFont_, colour);
    // Read-only text gains nothing from automatic formatting, and outside text must not be
    // turned into anything.
    description_->setAutoFormatting(QTextEdit::AutoNone);
    description_->setReadOnly(true);
    refuseTextDrags(description_);
    connect(description_, &QTextEdit::textChanged, this, &ExtrMediaInfoWidget::slot_fitHeightToDocument);
}

// Removing a widget from a layout neither hides it nor changes its parent, hence the explicit
// hide(). The indexOf() test keeps a head that is already in place from being inserted again when
// two objects of the same kind follow each other.
void ExtrMediaInfoWidget::chooseHead(ExtrMediaWidget *head, ExtrMediaWidget *other) {
    currentInfoWidget_ = head;
    layout_->removeWidget(other);
    if (layout_->indexOf(head) < 0)
        layout_->insertWidget(0, head);
    other->hide();
    head->show();
}

// A null object leaves everything as it was. For a type outside the cases the head stays and only
// the description changes. The head is filled before updateView(), because the new text starts the
// height fit, which counts the head.
void ExtrMediaInfoWidget::setMediaContent(MediaList *list, MediaObject *object) {
    if (!object)
        return;
    switch (object->getType()) {
    case MediaObject::TYPE_PROGRAM:
    case MediaObject::TYPE_AUDIO_PROGRAM:
        chooseHead(programInfoWidget_, clipInfoWidget_);
        programInfoWidget_->setMediaContent(list, qobject_cast<ZRProgram *>(object));
        break;
    case MediaObject::TYPE_CLIP:
    case MediaObject::TYPE_PLAYLIST:
        chooseHead(clipInfoWidget_, programInfoWidget_);
        clipInfoWidget_->setMediaContent(list, object);
        break;
    default:
        break;
    }
    updateView(object->getDescription());
}

// For example, "a<b", a line feed and "c" become "a&lt;b<p>c". Replacing first would escape the
// paragraph marks too and show them as text.
void ExtrMediaInfoWidget::updateView(const QString &description) {
    // Escaped first: the paragraph marks are the only markup.
    description_->setHtml(description.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<p>")));
    update();
}

void ExtrMediaInfoWidget::dataRemoved() { updateView(tr("extras.info.nodata")); }

void ExtrMediaInfoWidget::reset() {
    updateView(QString());
    programInfoWidget_->reset();
    clipInfoWidget_->reset();
    programInfoWidget_->hide();
    clipInfoWidget_->hide();
}

void ExtrMediaInfoWidget::setPreviewImage(const QPixmap &pixmap) { clipInfoWidget_->setPreviewImage(pixmap); }

void ExtrMediaInfoWidget::showPreviewImage(bool show) { clipInfoWidget_->showPreviewImage(show); }

// The document is wrapped to the viewport's width first, since its height depends on it. A
// document 200 high, a head of 140 and the default spacer of 14 give 354; with no head chosen yet
// the head counts as 0.
void ExtrMediaInfoWidget::slot_fitHeightToDocument() {
    // The head chosen just now gets its place before it is measured.
    layout_->activate();
    QTextDocument *document = description_->document();
    document->setTextWidth(description_->viewport()->width());
    const int docHeight = qRound(document->size().height());
    const int infoHeight = currentInfoWidget_ ? currentInfoWidget_->geometry().height() : 0;
    const int total = docHeight + infoHeight + descriptionSpacing(properties_);
    description_->setMinimumHeight(docHeight);
    description_->resize(width(), docHeight);
    resize(width(), total);
    updateGeometry();
    emit signal_heightChanged(total);
}

// Passes on widths only. Fitting the height here would call resize() from within the resize event.
void ExtrMediaInfoWidget::resizeEvent(QResizeEvent *event) {
    const int w = event->size().width();
    programInfoWidget_->setMaximumWidth(w);
    clipInfoWidget_->setMaximumWidth(w);
    description_->setMaximumWidth(w);
    description_->resize(w, description_->height());
    ExtrMediaWidget::resizeEvent(event);
}
