// The user interface's clock: milliseconds of the core clock's monotonic tick, the wall-clock
// time of the core clock, and timers that run on that tick. Every time a widget measures or
// shows and every time-out it waits for go through here, so tests stop the core clock (a
// ManualClock, as for the engine's times) and move it with UiClock::advance.
#pragma once

#include <cstdint>
#include <utility>

#include <QBasicTimer>
#include <QDateTime>
#include <QObject>

#include "vemo/mibu_os.h"
#include "vemo/vemo_export.h"

namespace UiClock {
inline int64_t nowMs() { return static_cast<int64_t>(mibu_time_get_tick()); }
// Local date and time.
inline QDateTime now() { return QDateTime::fromMSecsSinceEpoch(mibu_time_get_system_time_ms()); }

// Test control, with the core clock stopped: moves it forward by `ms` and fires every timer
// that falls due on the way, in the order of their time-outs (timers due at the same moment in
// the order they were started, a repeating timer counting as started again at each time-out),
// each with the clock standing at its own time-out. Timers that the fired ones start are
// included when they fall due before the end. GUI thread only.
VEMO_EXPORT void advance(int64_t ms);
} // namespace UiClock

// A timer like QTimer, single shot or repeating, that counts on the user interface's clock. A
// timer started while the core clock runs is a Qt timer; one started while it stands still
// fires only from UiClock::advance. Lives and fires in the thread that made it, which must run
// an event loop (the GUI thread).
class VEMO_EXPORT UiTimer : public QObject {
    Q_OBJECT
public:
    explicit UiTimer(QObject *parent = nullptr);
    ~UiTimer() override;

    // A negative interval counts as 0.
    void setInterval(int ms);
    int interval() const { return interval_; }
    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
    bool isSingleShot() const { return singleShot_; }
    bool isActive() const { return active_; }
    // Milliseconds until the next time-out, -1 when the timer is not active.
    int remainingTime() const;

    // (Re)starts the timer: its first time-out comes one interval from now.
    void start();
    void start(int ms);
    void stop();

    // Calls `slot` once, `ms` from now, unless `context` is gone by then.
    template <class Functor> static void singleShot(int ms, QObject *context, Functor &&slot) {
        auto *timer = new UiTimer(context);
        timer->setSingleShot(true);
        connect(timer, &UiTimer::timeout, context, std::forward<Functor>(slot));
        connect(timer, &UiTimer::timeout, timer, &QObject::deleteLater);
        timer->start(ms);
    }

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend void UiClock::advance(int64_t ms);
    // A single-shot timer is inactive before its signal goes out, so that a receiver may start
    // it again; a repeating one is due again one interval (at least 1 ms) later.
    void fire();

    int interval_ = 0;
    bool singleShot_ = false;
    bool active_ = false;
    bool manual_ = false;
    int64_t deadline_ = 0;
    uint64_t sequence_ = 0;
    QBasicTimer qtTimer_;
};
