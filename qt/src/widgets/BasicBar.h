// The base of the horizontal bars: a strip as wide as the screen along its top or bottom edge,
// with the theme's background, border line and height ("basicbar.properties"), divided into
// equal button cells for subclasses. With animations enabled it slides and fades in and out
// through a two-state machine driven by zero-interval show and hide timers.
#pragma once

#include <QPen>
#include <QSize>

#include "widgets/View.h"

class QGraphicsLineItem;
class QParallelAnimationGroup;

class BasicBar : public View {
    Q_OBJECT
public:
    enum BasicBar_Orientation {
        BasicBar_Top = 0,
        BasicBar_Bottom = 1,
    };

    explicit BasicBar(QGraphicsObject *parent = nullptr);
    ~BasicBar() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    using View::hide;
    using View::show;
    void show() override;
    void hide() override;

    // What the last show() or hide() asked for: an animated bar becomes visible only once its
    // machine takes the show, and stays visible while it slides out.
    bool isShown() const { return animationsEnabled_ ? shown_ : isVisible(); }

    virtual void enableAnimations(bool enabled) { animationsEnabled_ = enabled; }
    // Takes effect at the next updatePosition(); the next animated show() rebuilds the machine.
    virtual void setOrientation(BasicBar_Orientation orientation);
    // Subclasses lay out their content here once the bar has been placed.
    virtual void resizeLayout(QSize) {}
    virtual void updatePosition(QSize screenSize);

    // Divides the bar's width into cells of buttonWidth with gaps of at least separatorMinWidth;
    // buttonHeight is not used.
    void initSizes(double buttonWidth, double separatorMinWidth, double buttonHeight);
    void showBorderLine(bool visible);

    int buttonCount() const { return buttonCount_; }
    double separatorWidth() const { return separatorWidth_; }
    double marginLeft() const { return marginLeft_; }
    double marginRight() const { return marginRight_; }
    double marginTop() const { return marginTop_; }
    double marginBottom() const { return marginBottom_; }
    BasicBar_Orientation orientation() const { return orientation_; }
    QGraphicsLineItem *borderLine() const { return borderLine_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    // Presses, moves and releases stop at the bar.
    virtual void mousePressEvent(QGraphicsSceneMouseEvent *) override {}
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent *) override {}
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override {}

private:
    void buildShowMachine();
    void dropShowMachine();

    bool animationsEnabled_ = false;
    bool shown_ = false;
    BasicBar_Orientation orientation_ = BasicBar_Bottom;
    bool machineDirty_ = true;
    // Owned by the show machine, like the states and transitions that use it.
    QParallelAnimationGroup *animationGroup_ = nullptr;
    QGraphicsLineItem *borderLine_ = nullptr;
    QPen borderPen_;
    int buttonCount_ = 0;
    int separatorCount_ = 0;
    double separatorWidth_ = 0;
    double marginLeft_ = 0;
    double marginTop_ = 0;
    double marginRight_ = 0;
    double marginBottom_ = 0;
};
