// The scenes' button: a proxy around a Qt button, with a kind its creator sets.
#pragma once

#include <QGraphicsProxyWidget>

class ButtonBase : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    // The kinds are given out by the view-bar button factory; 0 is no kind.
    enum ButtonType : int { NoType = 0 };

    explicit ButtonBase(QGraphicsItem *parent = nullptr) : QGraphicsProxyWidget(parent) {}

    virtual void setText(const QString &text) = 0;
    virtual void setFont(const QFont &font) = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setButtonStyle(Qt::ToolButtonStyle style) = 0;
    virtual void setIconSize(const QSize &size) = 0;
    virtual void setFocus(Qt::FocusReason reason) = 0;
    virtual void setStyleSheet(QString styleSheet) = 0;
    virtual void click() = 0;

    ButtonType getType() const { return type_; }
    void setType(ButtonType type) { type_ = type; }

signals:
    void clicked(bool checked);

private:
    ButtonType type_ = NoType;
};
