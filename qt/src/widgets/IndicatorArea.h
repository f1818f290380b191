// The level indicator in a graphics scene; see IndicatorAreaLogic.
#pragma once

#include <QGraphicsProxyWidget>

#include "widgets/IndicatorAreaLogic.h"

class IndicatorArea : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    IndicatorArea(const QString &iconName, const QString &svgFile, QGraphicsObject *parent = nullptr);
    void setErrorText(const QString &text) { logic_->setErrorText(text); }
    void setValue(int value) { logic_->setValue(value); }
    IndicatorAreaLogic *logic() const { return logic_; }

private:
    IndicatorAreaLogic *logic_;
};
