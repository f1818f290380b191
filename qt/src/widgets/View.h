// The themed view: background colour and gradient, a top band that changes with focus, an
// outline and top and bottom border lines, all read from "view.properties". It paints nothing by
// itself: a subclass calls initLayoutDefaults() in its constructor and paintLayoutDefaults()
// (or single paint operations) from its paint routine. Views that animate showing and hiding
// keep their state machine and its timers in the members below; the view owns them.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QString>

#include "widgets/BaseView.h"

class QPainter;
class QState;
class QStateMachine;
class QTimer;

class View : public BaseView {
    Q_OBJECT
public:
    explicit View(const QString &name, QGraphicsObject *parent = nullptr);
    ~View() override;

    void initLayoutDefaults();
    void paintLayoutDefaults(QPainter *painter);

    void setBackgroundGradientType(int type) { backgroundGradientType_ = type; }
    void setPaintTopGradient(bool on) { paintTopGradient_ = on; }
    void setPaintBackgroundGradient(bool on) { paintBackgroundGradient_ = on; }
    void setPaintOutline(bool on) { paintOutline_ = on; }
    void setPaintTopBorderLine(bool on) { paintTopBorderLine_ = on; }
    void setPaintBottomBorderLine(bool on) { paintBottomBorderLine_ = on; }
    void setBorderLineWidth(double width) { borderLineWidth_ = width; }
    void setOutlineColor(QColor colour) { outlineColor_ = colour; }
    void setBackgroundColor(QColor colour) { backgroundColor_ = colour; }
    void setBorderLineColor(QColor colour) { borderLineColor_ = colour; }

    // An empty description keeps the gradient and the description it was built from. `key` names
    // the theme value the description comes from in the parser's error lines.
    void setTopGradientData(QString data, const QString &key = QString());
    void setTopGradientFocusedData(QString data, const QString &key = QString());
    // Builds the gradient of the current type (1 linear, 2 radial); another type builds nothing.
    void setBackgroundGradientData(QString data, const QString &key = QString());
    // Fractions of the view's size, applied at every paint; stored as given, also when empty.
    void setBackgroundGradientDimensionData(QString data) { backgroundGradientDimensionData_ = data; }

    double getTopGradientHeight() const { return topGradientHeight_; }
    QColor getBackgroundColor() const { return backgroundColor_; }
    QString getWindowName() const { return windowName_; }
    bool isShowMachineRunning() const { return true; }

    // Views draw neither drop shadows nor blur: these accept their arguments and change nothing.
    void setDropShadowEffectEnabled(bool) {}
    void setDropShadowEffectParams(QColor, double, double) {}
    void setDropShadowEffectParams(QString) {}
    void setBlurEffectRadius(int) {}
    void enableBlurEffect() {}
    void disableBlurEffect() {}

    virtual void localizeWindow() {}
    virtual void unloadImages() {}
    // The argument is ignored.
    virtual void show(int);
    // Clears the focus, then hides; the argument is ignored.
    virtual void hide(int);
    virtual void show() { View::show(0); }
    virtual void hide() { View::hide(0); }

    virtual void paintDefaultTopGradient(QPainter *painter);
    virtual void paintDefaultBackgroundGradient(QPainter *painter);
    virtual void paintDefaultBackground(QPainter *painter);
    virtual void paintDefaultOutline(QPainter *painter);
    // Not part of paintLayoutDefaults: a view that wants the lines calls this itself.
    virtual void paintDefaultBorderLine(QPainter *painter);

    virtual void setFocused(bool focused);
    virtual bool isFocused() const { return focused_; }

public slots:
    // A show machine connects its hidden state's propertiesAssigned() here...
    virtual void hideStatePolished() { View::hide(); }
    // ...and its "shown" state's entered() here.
    virtual void shownStateEntered() { View::show(); }

protected:
    QLinearGradient topGradient_;
    QLinearGradient topFocusedGradient_;
    QLinearGradient backgroundLinearGradient_;
    QRadialGradient backgroundRadialGradient_;
    QColor backgroundColor_;
    QColor outlineColor_;
    QColor borderLineColor_;
    QString topGradientData_;
    QString topFocusedGradientData_;
    QString backgroundGradientData_;
    QString backgroundGradientDimensionData_;
    double topGradientHeight_ = 0;
    double outlineWidth_ = 0;
    double borderLineWidth_ = 0;
    int backgroundGradientType_ = 0;
    bool focused_ = false;
    bool paintTopGradient_ = false;
    bool paintBackgroundGradient_ = false;
    bool paintOutline_ = false;
    bool paintTopBorderLine_ = false;
    bool paintBottomBorderLine_ = false;
    QString windowName_;

    QStateMachine *showMachine_ = nullptr;
    QState *shownState_ = nullptr;
    QTimer *showTimer_ = nullptr;
    QTimer *hideTimer_ = nullptr;

private:
    QPen linePen(const QColor &colour, double width) const;
    qreal paintWidth() const;
    qreal paintHeight() const;
};
