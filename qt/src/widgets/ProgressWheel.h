// The wheels in a graphics scene: each proxy makes its wheel, embeds and owns it and forwards
// its operations to it.
#pragma once

#include <QGraphicsProxyWidget>

#include "widgets/ProgressWheelLogic.h"

class ProgressWheel : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    ProgressWheel(const QString &name, int frameCount, const QString &svgFile, QSize size,
                  QGraphicsObject *parent = nullptr);
    void setProgress(int value) { logic_->setProgress(value); }
    void setRange(int minimum, int maximum) { logic_->setRange(minimum, maximum); }
    ProgressWheelLogic *logic() const { return logic_; }

private:
    ProgressWheelLogic *logic_;
};

class BusyWheel : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    BusyWheel(const QString &name, int frameCount, const QString &svgFile, QSize size,
              QGraphicsObject *parent = nullptr);
    BusyWheelLogic *logic() const { return logic_; }

public slots:
    void start() { logic_->start(); }
    void stop() { logic_->stop(); }

private:
    BusyWheelLogic *logic_;
};
