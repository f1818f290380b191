// The native video surface a player draws into. It reports mouse presses and releases as
// signals while its events are enabled; the events themselves always go on to the widget's
// own handling and so reach the window it lies in.
#pragma once

#include <QWidget>

class QMouseEvent;

class PlaybackWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlaybackWidget(QWidget *parent = nullptr);
    ~PlaybackWidget() override;

    // While false the widget emits none of its mouse signals.
    void enableEvents(bool enabled);

signals:
    void signal_mousePressEvent(QMouseEvent *event);
    void signal_mouseReleaseEvent(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool eventsEnabled_ = true;
};
