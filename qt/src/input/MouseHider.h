// Hides the mouse cursor after a time without mouse or key activity on the objects it listens
// to, and reports the pointer reaching the top or bottom edge of the screen, so that a
// full-screen view can hide its bars while the user watches and show them again at an edge.
// Views install it on their graphics view and playback surface (setListenedObject), arm the
// hiding when playback starts (stop, then start) and call reset on every action they handle.
//
// It works on the application's override cursor, which it sets once and then changes (arrow
// on activity, blank after the idle time) and gives back on stop. Edge reports come from button-
// less moves seen by the filter and from a 150 ms poll of the pointer; after a report the poll
// skips four ticks. GUI thread only; its timers run on the interface's clock.
#pragma once

#include <QObject>
#include <QPoint>

#include "Utils/UiClock.h"

class MouseHider : public QObject {
    Q_OBJECT
public:
    // The hide time is "mouse_cursor_hide_time" (seconds, 10 when absent) of
    // "general.properties".
    explicit MouseHider(QObject *parent = nullptr);
    ~MouseHider() override;

    // Taken by the idle timer at the next start, stop or reset.
    void setCursorHideTime(int milliseconds);
    // The top zone is y < topLimit, the bottom zone y > screen height - bottomLimit; nothing is
    // reported unless `send`.
    void sendMessageOnLimits(bool send, int topLimit, int bottomLimit);
    // Arms the idle hiding.
    void start();
    // Disarms it and gives the override cursor back.
    void stop();
    // Shows the arrow, forgets reported zones and re-arms the idle timer.
    void reset();
    void startLimits();
    void stopLimits();
    // Listens to (or stops listening to) a widget's or graphics widget's mouse and key events;
    // an object is never listened to twice. Null is ignored.
    void setListenedObject(QObject *object);
    void unsetListenedObject(QObject *object);

    // Never consumes an event.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signal_mouseIdleTimeout();
    // True for the top zone, false for the bottom zone.
    void signal_mouseInLimit(bool topLimit);
    // The poll saw the pointer leave a reported zone.
    void signal_mouseMovedOut();

public slots:
    void slot_timeout();
    void slot_limitTimeout();

private:
    void showCursor(Qt::CursorShape shape);
    void giveCursorBack();
    void armIdleTimer(bool run);
    // The first matching case: entering a zone reports it; otherwise a reported zone is
    // forgotten, which the poll reports as a move out.
    void checkZones(QPoint position, bool reportMovedOut);

    bool cursorHidden_ = false;
    UiTimer idleTimer_;
    UiTimer limitTimer_;
    int hideTime_ = 10000;
    bool started_ = false;
    int topLimit_ = 10;
    int bottomLimit_ = 10;
    int skipCounter_ = 0;
    bool hold_ = false;
    bool inTopZone_ = false;
    bool inBottomZone_ = false;
    bool reportEdges_ = false;
    // The override cursor on top of the application's stack is ours.
    bool ownsOverride_ = false;
};
