#include "widgets/TextArea.h"

#include <cmath>

#include <QGraphicsSceneResizeEvent>
#include <QGraphicsTextItem>
#include <QTextDocument>

#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/RichTextDocument.h"

TextArea::TextArea(QGraphicsWidget *parent) : QGraphicsWidget(parent) {
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    textItem_ = new QGraphicsTextItem(this);
    // A picture that comes after the text is laid out changes its size.
    connect(RichTextDocument::install(textItem_), &QTextDocument::contentsChanged, this, [this] { adjustSize(false); });
    VariableHandler *store = VariableHandler::getInstance();
    textItem_->setFont(store->getVariable(QStringLiteral("MIBU_SYS_FONT_LABEL"), true).value<QFont>());
    textItem_->setDefaultTextColor(store->getVariable(QStringLiteral("MIBU_SYS_COLOR_LABEL"), true).value<QColor>());
    textItem_->document()->setDocumentMargin(0);
    textItem_->setPos(0, 0);
}

void TextArea::setText(const QString &html) {
    text_ = html;
    textItem_->setHtml(html);
    textItem_->document()->setDocumentMargin(0);
    adjustSize(false);
    update();
}

void TextArea::setFont(const QFont &font) {
    textItem_->setFont(font);
    textItem_->setPos(0, 0);
    adjustSize(false);
}

void TextArea::setFont(const QFont &font, const QColor &colour) {
    textItem_->setFont(font);
    textItem_->setPos(0, 0);
    textItem_->setDefaultTextColor(colour);
    adjustSize(false);
}

void TextArea::setFont(const QString &family, int pixelSize, const QColor &colour, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    textItem_->setDefaultTextColor(colour);
    setFont(font);
}

void TextArea::setDefaultTextColor(const QColor &colour) { textItem_->setDefaultTextColor(colour); }

void TextArea::setTextWidth(int width) {
    textItem_->setTextWidth(width);
    adjustSize(false);
}

void TextArea::setMaximumHeight(double height) {
    QGraphicsWidget::setMaximumHeight(height);
    adjustSize(false);
}

void TextArea::adjustSize(bool shrinkToText) {
    if (shrinkToText)
        textItem_->adjustSize();
    const qreal maximum = maximumHeight();
    qreal height;
    if (document()->size().height() < maximum) {
        setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
        height = std::trunc(document()->size().height());
    } else {
        setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
        height = std::trunc(maximum);
    }
    const qreal width = shrinkToText ? std::ceil(document()->size().width()) : std::trunc(size().width());
    resize(width, height);

    const qreal h = size().height();
    const qreal b = textItem_->boundingRect().height();
    if (vAlign_ == Qt::AlignVCenter)
        textItem_->setY((h - b) / 2);
    else if (vAlign_ == Qt::AlignBottom)
        textItem_->setY(h - b);
}

QFont TextArea::font() const { return textItem_->font(); }

QTextDocument *TextArea::document() const { return textItem_->document(); }

void TextArea::resizeEvent(QGraphicsSceneResizeEvent *event) {
    setTextWidth(static_cast<int>(event->newSize().width()));
    QGraphicsWidget::resizeEvent(event);
}

void TextArea::mousePressEvent(QGraphicsSceneMouseEvent *event) { QGraphicsItem::mousePressEvent(event); }
void TextArea::mouseMoveEvent(QGraphicsSceneMouseEvent *event) { QGraphicsItem::mouseMoveEvent(event); }
void TextArea::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) { QGraphicsItem::mouseReleaseEvent(event); }
