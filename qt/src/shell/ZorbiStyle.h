// The application style: Fusion, with every focus rectangle and focus frame filled with
// translucent white and drawn without an outline.
#pragma once

#include <QProxyStyle>

class ZorbiStyle : public QProxyStyle {
    Q_OBJECT
public:
    ZorbiStyle();
    ~ZorbiStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
