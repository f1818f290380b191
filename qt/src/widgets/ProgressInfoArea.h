// The programme progress area in a graphics scene; see ProgressInfoAreaLogic.
#pragma once

#include <QGraphicsProxyWidget>

#include "widgets/ProgressInfoAreaLogic.h"

class ProgressInfoArea : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    explicit ProgressInfoArea(const QString &name, QGraphicsObject *parent = nullptr);
    void setTime(int seconds, int percent) { logic_->setTime(seconds, percent); }
    void setEnded() { logic_->setEnded(); }
    void setText(const QString &text) { logic_->setText(text); }
    void setValue(int percent) { logic_->setValue(percent); }
    void setFont(const QFont &font) { logic_->setFont(font); }
    void setFont(const QFont &font, const QColor &color) { logic_->setFont(font, color); }
    void setDefaultTextColor(const QColor &color) { logic_->setDefaultTextColor(color); }
    ProgressInfoAreaLogic *logic() const { return logic_; }

private:
    ProgressInfoAreaLogic *logic_;
};
