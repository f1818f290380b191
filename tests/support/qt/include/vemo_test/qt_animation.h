// Qt's animations on a clock that moves only when a test says so: while a ManualAnimationClock
// is installed, property animations advance by step() alone, so no test waits out a duration.
#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>

namespace vemo_test {

class ManualAnimationClock : public QAnimationDriver {
public:
    // Qt's animation timer outlives the clocks: each takes it idle and leaves it idle, or it
    // counts the time of one clock, or real time under Qt's own driver, into the animations of
    // the next. Animations that ended stop the timer through posted events; what still runs
    // when the clock goes is run to its end.
    ManualAnimationClock() {
        QCoreApplication::sendPostedEvents();
        install();
    }
    ~ManualAnimationClock() override {
        QCoreApplication::sendPostedEvents();
        if (isRunning()) {
            now_ += 24 * 3600 * 1000;
            advance();
            QCoreApplication::sendPostedEvents();
        }
        uninstall();
    }
    ManualAnimationClock(const ManualAnimationClock &) = delete;
    ManualAnimationClock &operator=(const ManualAnimationClock &) = delete;

    // Counted from the driver's start, as Qt expects.
    qint64 elapsed() const override { return now_ - startedAt_; }
    // Animations started since the last step join at the current time, then all move `ms` on.
    // Without animations the clock only moves, while Qt's own driver would stand: advancing
    // would start this one, and Qt counts a driver's time since its start into the next
    // animation at once.
    void step(int ms) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        now_ += ms;
        if (isRunning())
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
