#include "morvane/CeCondition.h"
#include "morvane/CeMutex.h"
#include "morvane/CeThread.h"
#include "vemo_test/clock.h"

#include <dlfcn.h>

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

namespace {

std::atomic<bool> refuseThreads{false};

// While it lives, the core creates no thread.
struct RefuseThreads {
    RefuseThreads() { refuseThreads = true; }
    ~RefuseThreads() { refuseThreads = false; }
};

template <typename Create> Create *core(const char *name) {
    static Create *const real = reinterpret_cast<Create *>(dlsym(RTLD_NEXT, name));
    return real;
}

} // namespace

// These stand in for the core's thread creation, so that a test can make it fail; otherwise they
// hand the call on to the core.
extern "C" mibu_thread_t mibu_thread_create(mibu_thread_entry_fn entry, void *parameter) {
    return refuseThreads ? 0 : core<decltype(mibu_thread_create)>("mibu_thread_create")(entry, parameter);
}

extern "C" mibu_thread_t mibu_thread_create_lowprio(mibu_thread_entry_fn entry, void *parameter) {
    return refuseThreads ? 0 : core<decltype(mibu_thread_create_lowprio)>("mibu_thread_create_lowprio")(entry, parameter);
}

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
    ASSERT_TRUE(clock.settle(1));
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
    ASSERT_TRUE(clock.settle(1));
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
    ASSERT_TRUE(clock.settle(1));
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

namespace {

size_t listed(const CeThread *object) {
    ceThreadListLock().acquire();
    const auto n = size_t(std::count(_globalCeThreads.begin(), _globalCeThreads.end(), object));
    ceThreadListLock().release();
    return n;
}

} // namespace

TEST(CeThread, StartReportsThatNoThreadWasCreated) {
    for (const bool low : {false, true}) {
        SCOPED_TRACE(low ? "startlow" : "start");
        const unsigned countBefore = _globalCeThreadCount;
        CeThread thread;
        {
            RefuseThreads refuse;
            EXPECT_FALSE(low ? thread.startlow() : thread.start());
        }
        EXPECT_EQ(_globalCeThreadCount, countBefore);
        EXPECT_EQ(listed(&thread), 0u);
        EXPECT_TRUE(thread.join());
        EXPECT_TRUE(thread.start()) << "a later start may still succeed";
        EXPECT_TRUE(thread.join());
    }
}

TEST(CeThread, AnObjectStartedTwiceIsListedOnceAndLeavesNoEntryBehind) {
    const unsigned countBefore = _globalCeThreadCount;
    const CeThread *address = nullptr;
    {
        CeThread thread;
        address = &thread;
        ASSERT_TRUE(thread.start());
        ASSERT_TRUE(thread.startlow());
        EXPECT_EQ(_globalCeThreadCount - countBefore, 2u);
        EXPECT_EQ(listed(&thread), 1u);
        EXPECT_TRUE(thread.join());
    }
    EXPECT_EQ(listed(address), 0u);
}

TEST(CeThread, ConcurrentStartsAreAllRecordedAndDestructionRemovesThem) {
    constexpr int kThreads = 16;
    const unsigned countBefore = _globalCeThreadCount;
    std::vector<const CeThread *> addresses;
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
        for (auto &object : objects) {
            EXPECT_EQ(listed(object.get()), 1u);
            addresses.push_back(object.get());
        }

        for (auto &object : objects) {
            object->release.signal();
            object->join();
        }
    }
    for (const CeThread *address : addresses)
        EXPECT_EQ(listed(address), 0u);
}
