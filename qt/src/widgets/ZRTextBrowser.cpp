#include "widgets/ZRTextBrowser.h"

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include "Utils/ThemeFiles.h"

ZRTextBrowser::ZRTextBrowser(QWidget *parent) : QTextBrowser(parent) {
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
    // Measured on a copy: the browser's own layout keeps wrapping at the viewport's width.
    const std::unique_ptr<QTextDocument> unwrapped(doc->clone());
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

QVariant ZRTextBrowser::loadResource(int type, const QUrl &name) {
    if (type != QTextDocument::ImageResource)
        return QTextBrowser::loadResource(type, name);
    if (!name.scheme().isEmpty() && !name.isLocalFile())
        return {};
    const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
    if (QDir::isAbsolutePath(path))
        return theme_files::readPixmap(path);
    for (const QString &folder : searchPaths())
        if (const QString file = QDir(folder).filePath(path); QFileInfo::exists(file))
            return theme_files::readPixmap(file);
    return {};
}

void ZRTextBrowser::mouseReleaseEvent(QMouseEvent *event) {
    emit signal_clicked();
    QTextBrowser::mouseReleaseEvent(event);
}

void ZRTextBrowser::mouseMoveEvent(QMouseEvent *event) {
    emit signal_clicked();
    QTextBrowser::mouseMoveEvent(event);
}
