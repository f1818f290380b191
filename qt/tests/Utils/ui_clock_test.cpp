// The interface's timers on the core clock: stopped, they fire only as a test moves the clock,
// each at its own time and in the order of their time-outs.
#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "Utils/UiClock.h"
#include "vemo_test/clock.h"

namespace {

class UiClockTest : public ::testing::Test {
protected:
    // The clock time of every time-out of `timer`, counted from the test's start.
    void record(UiTimer &timer, const QString &name) {
        QObject::connect(&timer, &UiTimer::timeout, &timer, [this, name] {
            fired.append(name + QLatin1Char('@') + QString::number(UiClock::nowMs() - start));
        });
    }
    vemo_test::ManualClock clock;
    const int64_t start = UiClock::nowMs();
    QStringList fired;
};

TEST_F(UiClockTest, TimersFireAtTheirOwnTimesInOrder) {
    UiTimer single, repeating, sameTime;
    single.setSingleShot(true);
    sameTime.setSingleShot(true);
    record(single, QStringLiteral("single"));
    record(repeating, QStringLiteral("repeating"));
    record(sameTime, QStringLiteral("same"));
    repeating.start(100);
    single.start(200);
    sameTime.start(200); // the same time-out: after the one started first
    UiClock::advance(99);
    EXPECT_TRUE(fired.isEmpty());
    UiClock::advance(251);
    // A repeating timer counts as started again at each time-out.
    EXPECT_EQ(fired, (QStringList{"repeating@100", "single@200", "same@200", "repeating@200", "repeating@300"}));
    EXPECT_FALSE(single.isActive());
    EXPECT_TRUE(repeating.isActive());
    EXPECT_EQ(repeating.remainingTime(), 50);
    EXPECT_EQ(UiClock::nowMs() - start, 350);
    repeating.stop();
    UiClock::advance(1000);
    EXPECT_EQ(fired.size(), 5);
}

TEST_F(UiClockTest, RestartingMovesTheTimeOutAndReceiversMayStartTimers) {
    UiTimer timer, chained;
    timer.setSingleShot(true);
    chained.setSingleShot(true);
    record(timer, QStringLiteral("timer"));
    record(chained, QStringLiteral("chained"));
    QObject::connect(&timer, &UiTimer::timeout, &chained, [&chained] { chained.start(10); });
    timer.start(100);
    UiClock::advance(60);
    timer.start(); // again from now: due at 160
    UiClock::advance(100);
    EXPECT_EQ(fired, QStringList{"timer@160"});
    EXPECT_EQ(chained.remainingTime(), 10);
    UiClock::advance(10);
    EXPECT_EQ(fired, (QStringList{"timer@160", "chained@170"}));
    // A zero interval falls due at once, but only when the clock is moved.
    timer.start(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired.size(), 2);
    UiClock::advance(0);
    EXPECT_EQ(fired.last(), QStringLiteral("timer@170"));
}

TEST_F(UiClockTest, ASingleShotCallIsDroppedWithItsContext) {
    int calls = 0;
    auto *context = new QObject;
    UiTimer::singleShot(50, context, [&calls] { ++calls; });
    QObject keeper;
    UiTimer::singleShot(50, &keeper, [&calls] { calls += 10; });
    delete context;
    UiClock::advance(50);
    EXPECT_EQ(calls, 10);
}

TEST(UiClockRunning, ATimerStartedOnTheRunningClockIsAQtTimer) {
    UiTimer timer;
    timer.setSingleShot(true);
    int calls = 0;
    QObject::connect(&timer, &UiTimer::timeout, &timer, [&calls] { ++calls; });
    timer.start(0);
    for (int i = 0; i < 100 && calls == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.isActive());
}

} // namespace
