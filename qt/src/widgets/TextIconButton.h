// A tool button with an icon from the theme's SVG sheets and text under it, embedded in a scene.
#pragma once

#include "widgets/ButtonBase.h"

class QToolButton;

class TextIconButton : public ButtonBase {
    Q_OBJECT
public:
    // An empty icon id gives a text-only button; iconFile is relative to the theme folder.
    TextIconButton(const QString &iconId, const QString &iconFile, QGraphicsObject *parent = nullptr);
    TextIconButton(const QString &iconId, const QString &iconFile, QSize iconSize, QSize buttonSize,
                   QGraphicsObject *parent = nullptr);

    void setText(const QString &text) override;
    void setFont(const QFont &font) override;
    void setIcon(const QIcon &icon) override;
    void setButtonStyle(Qt::ToolButtonStyle style) override;
    // Rebuilds the icon at the new size; the minimum size goes back to the default.
    void setIconSize(const QSize &size) override;
    void setFocus(Qt::FocusReason reason) override;
    void setStyleSheet(QString styleSheet) override;
    void click() override;

    QToolButton *toolButton() const { return button_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private slots:
    void slot_clicked(bool checked);

private:
    TextIconButton(const QString &iconId, const QString &iconFile, QSize iconSize, QSize buttonSize, bool sized,
                   QGraphicsObject *parent);

    QToolButton *button_;
    QString iconId_;
    QString iconFile_;
    // Made without a size: the button takes the size its text and icon need.
    bool fitsText_ = false;
};
