// Qt's animations on a clock that moves only when a test says so: while a ManualAnimationClock
// is installed, property animations advance by step() alone, so no test waits out a duration.
#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>

namespace vemo_test {

class ManualAnimationClock : public QAnimationDriver {
public:
    // Qt's animation timers outlive the clocks: each clock takes them idle and leaves them idle.
    // Those of animations that ended stop through two queued calls (the animations' timer, then
    // the unified one), run here while this clock still drives; what still runs is run to its end
    // first. A timer left registered keeps a start time on the wall clock, and the next clock's
    // animations would jump by however long the tests in between took.
    ManualAnimationClock() {
        QCoreApplication::sendPostedEvents();
        install();
    }
    ~ManualAnimationClock() override {
        if (isRunning()) {
            now_ += 24 * 3600 * 1000;
            advance();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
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
