#include "morvane/CeCondition.h"
#include "morvane/CeMutex.h"
#include "morvane/CeThread.h"
#include "vemo_test/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vemo_test::eventually;
using vemo_test::ManualClock;

TEST(CeMutex, AnotherThreadProceedsOnlyAfterTheSecondRelease) {
    CeMutex mutex;
    ASSERT_TRUE(mutex.acquire());
    ASSERT_TRUE(mutex.acquire());

    std::atomic<bool> otherHasIt{false};
    std::thread other([&] {
        mutex.acquire();
        otherHasIt = true;
        mutex.release();
    });
    EXPECT_TRUE(mutex.release());
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(otherHasIt) << "one release of two must keep the lock";
    EXPECT_TRUE(mutex.release());
    other.join();
    EXPECT_TRUE(otherHasIt);
}

class CeConditionTest : public ::testing::Test {
protected:
    // Runs wait(ms) on another thread; the result is -1 while the wait is still blocked.
    void startWaiter(unsigned ms) {
        waiter = std::thread([this, ms] { result = condition.wait(ms) ? 1 : 0; });
    }
    void TearDown() override {
        if (waiter.joinable()) {
            condition.signal();
            waiter.join();
        }
    }

    ManualClock clock;
    CeCondition condition;
    std::atomic<int> result{-1};
    std::thread waiter;
};

TEST_F(CeConditionTest, WaitReportsTimeOutOnlyWhenTheTimeRanOut) {
    startWaiter(1000);
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(result, -1) << "the stopped clock must hold the wait";
    EXPECT_TRUE(eventually([&] {
        clock.advance(1000ms);
        return result != -1;
    }));
    EXPECT_EQ(result, 1);
}

TEST_F(CeConditionTest, SignalGivenBeforeTheWaitEndsItAtOnceWithoutTimeOut) {
    condition.signal();
    startWaiter(1000);
    EXPECT_TRUE(eventually([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
}

TEST_F(CeConditionTest, WaitOfZeroEndsOnlyBySignal) {
    startWaiter(0);
    clock.advance(std::chrono::hours(24 * 60));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(result, -1);
    condition.signal();
    EXPECT_TRUE(eventually([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
}

TEST_F(CeConditionTest, ConstructorWithTimeWaitsThatLong) {
    std::atomic<bool> constructed{false};
    std::thread builder([&] {
        CeCondition waited(500);
        constructed = true;
    });
    std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(constructed);
    EXPECT_TRUE(eventually([&] {
        clock.advance(500ms);
        return constructed.load();
    }));
    builder.join();
}

namespace {

class RecordingThread : public CeThread {
public:
    explicit RecordingThread(void *argument) : CeThread(argument) {}
    void run(void *argument) override {
        seen = argument;
        release.wait(0);
        finished = true;
    }
    std::atomic<void *> seen{nullptr};
    std::atomic<bool> finished{false};
    CeCondition release;
};

} // namespace

TEST(CeThread, JoinOfANeverStartedThreadReturnsAtOnce) {
    CeThread thread;
    EXPECT_EQ(thread.getName(), "Unknown");
    EXPECT_TRUE(thread.join());
    EXPECT_TRUE(thread.stop());
}

TEST(CeThread, RunGetsTheArgumentAndJoinAndStopWaitForItsEnd) {
    for (const bool byStop : {false, true}) {
        SCOPED_TRACE(byStop ? "stop" : "join");
        int argument = 0;
        RecordingThread thread(&argument);
        EXPECT_TRUE(thread.start());
        EXPECT_TRUE(eventually([&] { return thread.seen == &argument; }));

        auto ended = std::async(std::launch::async, [&] { return byStop ? thread.stop() : thread.join(); });
        EXPECT_EQ(ended.wait_for(20ms), std::future_status::timeout) << "the thread is still running";
        thread.release.signal();
        EXPECT_TRUE(ended.get());
        EXPECT_TRUE(thread.finished);
    }
}

TEST(CeThread, ConcurrentStartsAreAllRecordedAndDestructionRemovesThem) {
    constexpr int kThreads = 16;
    const unsigned countBefore = _globalCeThreadCount;
    {
        std::vector<std::unique_ptr<RecordingThread>> objects;
        for (int i = 0; i < kThreads; ++i)
            objects.push_back(std::make_unique<RecordingThread>(nullptr));
        std::vector<std::thread> starters;
        for (auto &object : objects)
            starters.emplace_back([&object] { object->startlow(); });
        for (auto &starter : starters)
            starter.join();

        EXPECT_EQ(_globalCeThreadCount - countBefore, unsigned(kThreads));
        ceThreadListLock().acquire();
        for (auto &object : objects)
            EXPECT_EQ(std::count(_globalCeThreads.begin(), _globalCeThreads.end(), object.get()), 1);
        ceThreadListLock().release();

        for (auto &object : objects) {
            object->release.signal();
            object->join();
        }
    }
    ceThreadListLock().acquire();
    EXPECT_TRUE(_globalCeThreads.empty());
    ceThreadListLock().release();
}
