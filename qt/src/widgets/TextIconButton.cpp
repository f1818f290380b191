#include "widgets/TextIconButton.h"

#include <QGraphicsSceneResizeEvent>
#include <QToolButton>

#include "widgets/ExtrWidgetFactory.h"

TextIconButton::TextIconButton(const QString &iconId, const QString &iconFile, QGraphicsObject *parent)
    : TextIconButton(iconId, iconFile, QSize(), QSize(), false, parent) {}

TextIconButton::TextIconButton(const QString &iconId, const QString &iconFile, QSize iconSize, QSize buttonSize,
                               QGraphicsObject *parent)
    : TextIconButton(iconId, iconFile, iconSize, buttonSize, true, parent) {}

TextIconButton::TextIconButton(const QString &iconId, const QString &iconFile, QSize iconSize, QSize buttonSize,
                               bool sized, QGraphicsObject *parent)
    : ButtonBase(parent), iconId_(iconId), iconFile_(iconFile) {
    button_ = ExtrWidgetFactory::createToolButton(iconId, iconFile, iconSize, buttonSize);
    if (sized) {
        button_->resize(buttonSize);
        resize(buttonSize);
    } else {
        fitsText_ = true;
        button_->resize(size().toSize());
    }
    setWidget(button_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button_->show();
    connect(button_, &QToolButton::clicked, this, &TextIconButton::slot_clicked);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void TextIconButton::setText(const QString &text) {
    button_->setText(text);
    if (fitsText_)
        resize(QSizeF(button_->sizeHint().expandedTo(button_->minimumSize())));
    update();
}

void TextIconButton::setFont(const QFont &font) { button_->setFont(font); }

void TextIconButton::setIcon(const QIcon &icon) { button_->setIcon(icon); }

void TextIconButton::setButtonStyle(Qt::ToolButtonStyle style) {
    button_->setToolButtonStyle(style);
    if (style == Qt::ToolButtonTextOnly)
        ExtrWidgetFactory::setTextOnlyLookAndFeel(button_, QSize());
}

void TextIconButton::setIconSize(const QSize &size) {
    ExtrWidgetFactory::setLookAndFeel(button_, iconId_, iconFile_, size, QSize());
}

void TextIconButton::setFocus(Qt::FocusReason reason) {
    button_->setFocus(reason);
    update();
}

void TextIconButton::setStyleSheet(QString styleSheet) { button_->setStyleSheet(styleSheet); }

void TextIconButton::click() {
    button_->click();
    update();
}

void TextIconButton::slot_clicked(bool checked) { emit clicked(checked); }

void TextIconButton::resizeEvent(QGraphicsSceneResizeEvent *event) {
    button_->resize(event->newSize().toSize());
    update();
    QGraphicsProxyWidget::resizeEvent(event);
}
