#include "widgets/UITextArea.h"

#include <QGraphicsGridLayout>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTextDocument>

UITextArea::UITextArea(QGraphicsObject *parent) : QGraphicsWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    grid_ = new QGraphicsGridLayout;
    container_ = new QGraphicsWidget(this);
    container_->setFocusPolicy(Qt::NoFocus);
    textItem_ = new QGraphicsTextItem(container_);

    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    grid_->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    container_->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    container_->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    textItem_->document()->setDocumentMargin(0);
    grid_->addItem(container_, 0, 0);
    setLayout(grid_);
}

void UITextArea::relayout() {
    grid_->invalidate();
    grid_->activate();
}

void UITextArea::setPlainText(const QString &text) {
    text_ = text;
    textItem_->setPlainText(text);
    relayout();
}

void UITextArea::setText(const QString &text) {
    setPlainText(text);
    relayout();
}

void UITextArea::setFont(const QFont &font) { textItem_->setFont(font); }

void UITextArea::setFont(const QFont &font, const QColor &colour) {
    textItem_->setFont(font);
    textItem_->setDefaultTextColor(colour);
}

void UITextArea::setDefaultTextColor(const QColor &colour) { textItem_->setDefaultTextColor(colour); }

void UITextArea::setDocumentMargin(int margin) { textItem_->document()->setDocumentMargin(margin); }

void UITextArea::setAlignment(Qt::Alignment alignment) {
    grid_->removeAt(0);
    grid_->addItem(container_, 0, 0, alignment);
    relayout();
    update();
}

void UITextArea::paintBoundaries(QPainter *painter, const QColor &colour, QRectF rect, const QString &, bool fill) {
    painter->setBrush(fill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter->setPen(colour);
    rect.setSize(rect.size() - QSizeF(1, 1));
    painter->drawRect(rect);
}

void UITextArea::resizeEvent(QGraphicsSceneResizeEvent *event) {
    textItem_->setTextWidth(container_->boundingRect().width());
    QGraphicsWidget::resizeEvent(event);
}
