#include "widgets/ZRTextBrowser.h"

#include <memory>

#include <QTextDocument>

#include "pictures/RichTextDocument.h"

ZRTextBrowser::ZRTextBrowser(QWidget *parent) : QTextBrowser(parent), document_(RichTextDocument::install(this)) {
    setObjectName(QStringLiteral("ZRTextBrowser"));
    setFocusPolicy(Qt::NoFocus);
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    connect(this, &QTextEdit::textChanged, this, &ZRTextBrowser::slot_scaleWidgetToText);
}

// The natural width is taken unwrapped; the frame is added so that the widest line fits the
// viewport and is not wrapped again.
void ZRTextBrowser::fitWidthToDocument() {
    QTextDocument *doc = document();
    // Measured on a copy: the browser's own layout keeps wrapping at the viewport's width. The
    // copy asks its parent, the document, for what the page names.
    const std::unique_ptr<QTextDocument> unwrapped(doc->clone(doc));
    unwrapped->setTextWidth(-1);
    const qreal ideal = unwrapped->idealWidth();
    doc->setTextWidth(ideal);
    const QSize size = doc->size().toSize();
    const int frame = 2 * frameWidth();
    setMinimumWidth(int(ideal) + frame);
    resize(size.width() + frame, height());
    updateGeometry();
}

void ZRTextBrowser::fitHeightToDocument() {
    QTextDocument *doc = document();
    doc->setTextWidth(viewport()->width());
    const QSize size = doc->size().toSize();
    setMinimumHeight(size.height());
    resize(width(), size.height());
    updateGeometry();
}

void ZRTextBrowser::slot_scaleWidgetToText() {
    if (mode_ == FitHeight)
        fitHeightToDocument();
    else if (mode_ == FitWidth)
        fitWidthToDocument();
}

void ZRTextBrowser::setSearchPaths(const QStringList &paths) {
    QTextBrowser::setSearchPaths(paths);
    document_->setSearchPaths(paths);
}

QVariant ZRTextBrowser::loadResource(int type, const QUrl &name) { return document_->loadResource(type, name); }

void ZRTextBrowser::mouseReleaseEvent(QMouseEvent *event) {
    emit signal_clicked();
    QTextBrowser::mouseReleaseEvent(event);
}

void ZRTextBrowser::mouseMoveEvent(QMouseEvent *event) {
    emit signal_clicked();
    QTextBrowser::mouseMoveEvent(event);
}
