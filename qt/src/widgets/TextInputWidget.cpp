#include "widgets/TextInputWidget.h"

#include <QEvent>
#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneResizeEvent>
#include <QLineEdit>

TextInputWidget::TextInputWidget(QGraphicsWidget *parent)
    : QGraphicsWidget(parent), layout_(new QGraphicsGridLayout), proxy_(new QGraphicsProxyWidget),
      edit_(new QLineEdit) {
    setObjectName(QStringLiteral("TextInputWidget"));
    edit_->installEventFilter(this);
    edit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    proxy_->setWidget(edit_);
    setFocusProxy(proxy_);
    setFocusPolicy(Qt::StrongFocus);
    // The editor's maximum height follows this widget's height and comes back up through the
    // proxy and the layout; without a maximum of its own the widget would keep its first height.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout_->setContentsMargins(margin_, margin_, margin_, margin_);
    layout_->setSpacing(0);
    layout_->addItem(proxy_, 0, 0, Qt::AlignVCenter);
    setLayout(layout_);
    layout_->activate();
}

void TextInputWidget::ignoreInput(int count) {
    if (count >= 0)
        ignoreCount_ = count;
}

void TextInputWidget::forceFocus() { edit_->setFocus(); }

void TextInputWidget::reset() { edit_->clear(); }

QString TextInputWidget::getText() const { return edit_->text(); }

bool TextInputWidget::isCursorAtEnd() const { return edit_->cursorPosition() >= edit_->text().size(); }

void TextInputWidget::setFont(QFont font) { edit_->setFont(font); }

bool TextInputWidget::eventFilter(QObject *object, QEvent *event) {
    if (ignoreCount_ > 0 && event->type() == QEvent::KeyPress) {
        --ignoreCount_;
        return true;
    }
    return QGraphicsWidget::eventFilter(object, event);
}

void TextInputWidget::resizeEvent(QGraphicsSceneResizeEvent *event) {
    const QSizeF size = event->newSize();
    edit_->setMaximumHeight(int(size.height() - 2 * margin_));
    edit_->resize(int(size.width() - 2 * margin_), int(size.height() - 2 * margin_));
    QGraphicsWidget::resizeEvent(event);
    update();
}
