// Qt's animations on a clock that moves only when a test says so: while a ManualAnimationClock
// is installed, property animations advance by step() alone, so no test waits out a duration.
#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>

namespace vemo_test {

class ManualAnimationClock : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    // Qt's animation timers stop through two queued calls (the animations' timer, then the
    // unified one). Run them while this clock still drives: a timer left registered keeps a start
    // time on the wall clock, and the next clock's animations would jump by however long the
    // tests in between took.
    ~ManualAnimationClock() override {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        uninstall();
    }
    ManualAnimationClock(const ManualAnimationClock &) = delete;
    ManualAnimationClock &operator=(const ManualAnimationClock &) = delete;

    // Counted from the driver's start, as Qt expects.
    qint64 elapsed() const override { return now_ - startedAt_; }
    // Animations started since the last step join at the current time, then all move `ms` on.
    void step(int ms) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        now_ += ms;
        advance();
    }

protected:
    void start() override {
        startedAt_ = now_;
        QAnimationDriver::start();
    }

private:
    qint64 now_ = 0;
    qint64 startedAt_ = 0;
};

} // namespace vemo_test
