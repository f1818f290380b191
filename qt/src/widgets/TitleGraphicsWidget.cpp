#include "widgets/TitleGraphicsWidget.h"

#include <QGraphicsSceneResizeEvent>
#include <QGraphicsTextItem>

TitleGraphicsWidget::TitleGraphicsWidget(QGraphicsWidget *parent)
    : QGraphicsWidget(parent), text_(new QGraphicsTextItem(this)) {}

TitleGraphicsWidget::~TitleGraphicsWidget() { delete text_; }

void TitleGraphicsWidget::setText(QString text) {
    text_->setPlainText(text);
    const QRectF bounds = text_->boundingRect();
    setMinimumHeight(bounds.height());
    setMinimumWidth(bounds.width());
}

void TitleGraphicsWidget::setLeftMargin(int margin) {
    leftMargin_ = margin;
    setText(text_->toPlainText());
}

void TitleGraphicsWidget::setTextColor(QColor color) { text_->setDefaultTextColor(color); }

void TitleGraphicsWidget::setFont(QFont font) { text_->setFont(font); }

// The text item is a child, so it is placed in this widget's own coordinates.
void TitleGraphicsWidget::resizeEvent(QGraphicsSceneResizeEvent *event) {
    QGraphicsWidget::resizeEvent(event);
    const QSizeF size = event->newSize();
    const QRectF bounds = text_->boundingRect();
    const qreal x = leftMargin_ + (size.width() - leftMargin_) / 2 - bounds.width() / 2;
    const qreal y = size.height() / 2 - bounds.height() / 2;
    text_->setPos(int(x), int(y));
}
