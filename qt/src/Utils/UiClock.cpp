#include "Utils/UiClock.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QTimerEvent>

namespace {
// The active timers that wait for UiClock::advance. GUI thread only.
std::vector<UiTimer *> &manualTimers() {
    static std::vector<UiTimer *> timers;
    return timers;
}
uint64_t nextSequence = 0;
} // namespace

namespace UiClock {

void advance(int64_t ms) {
    const int64_t end = nowMs() + std::max<int64_t>(ms, 0);
    for (;;) {
        UiTimer *due = nullptr;
        for (UiTimer *timer : manualTimers())
            if (!due || timer->deadline_ < due->deadline_ ||
                (timer->deadline_ == due->deadline_ && timer->sequence_ < due->sequence_))
                due = timer;
        if (!due || due->deadline_ > end)
            break;
        const int64_t step = due->deadline_ - nowMs();
        if (step > 0)
            mibu_clock_advance(step);
        due->fire();
        QCoreApplication::sendPostedEvents();
    }
    if (end > nowMs())
        mibu_clock_advance(end - nowMs());
}

} // namespace UiClock

UiTimer::UiTimer(QObject *parent) : QObject(parent) {}

UiTimer::~UiTimer() { stop(); }

void UiTimer::setInterval(int ms) { interval_ = std::max(ms, 0); }

int UiTimer::remainingTime() const {
    if (!active_)
        return -1;
    return int(std::max<int64_t>(deadline_ - UiClock::nowMs(), 0));
}

void UiTimer::start(int ms) {
    setInterval(ms);
    start();
}

void UiTimer::start() {
    stop();
    active_ = true;
    manual_ = mibu_clock_is_manual() != 0;
    deadline_ = UiClock::nowMs() + interval_;
    sequence_ = nextSequence++;
    if (manual_)
        manualTimers().push_back(this);
    else
        qtTimer_.start(interval_, Qt::PreciseTimer, this);
}

void UiTimer::stop() {
    if (!active_)
        return;
    active_ = false;
    qtTimer_.stop();
    auto &timers = manualTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void UiTimer::timerEvent(QTimerEvent *event) {
    if (event->timerId() != qtTimer_.timerId())
        return QObject::timerEvent(event);
    fire();
}

void UiTimer::fire() {
    if (singleShot_) {
        stop();
    } else {
        deadline_ += std::max(interval_, 1);
        sequence_ = nextSequence++;
    }
    emit timeout();
}
