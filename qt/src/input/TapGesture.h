// A tap (a mouse press and a release without movement) for Qt's gesture framework: the gesture
// carries its target object, a started flag, the position of the release and a state of its own,
// apart from the state the framework keeps. It is a custom gesture, so that the framework gives
// it the type its recogniser is registered under and delivers it to widgets that grab that type.
#pragma once

#include <QGesture>
#include <QPointF>

class TapGesture : public QGesture {
    Q_OBJECT
public:
    explicit TapGesture(QObject *target);

    virtual void start() { started_ = true; }
    virtual bool isStarted() const { return started_; }
    virtual void stop() { started_ = false; }
    // Returns the previous state.
    virtual Qt::GestureState setState(Qt::GestureState state);
    virtual Qt::GestureState state() const { return state_; }
    virtual void setTarget(QObject *target) { target_ = target; }
    virtual QObject *getTarget() const { return target_; }
    QPointF position() const { return position_; }
    void setPosition(QPointF position) { position_ = position; }

signals:
    // Asks the recogniser to deliver the gesture, finished, to its target.
    void signal_triggerTapGesture(TapGesture *gesture);

private:
    bool started_ = false;
    QObject *target_;
    Qt::GestureState state_;
    QPointF position_;
};
