/*
 * Checks the core's mutexes, events, threads and clock from several real threads. Most timed tests
 * hold a ManualClock, which stops the core's time until the test advances it, so waits run out at
 * chosen moments instead of after real delays. The usual course is to start a waiter, settle until
 * it sleeps on the clock, check that it has not returned, then advance or signal, and join. A
 * result of -1 stands for a waiter that has not returned yet. The lock-order cases run as
 * parameterised tests, with death tests for the forbidden orders.
 */
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vemo_test::eventually;
using vemo_test::ManualClock;

TEST(Mutex, IsRecursiveAndFreeOnlyAfterTheLastUnlock) {
    mibu_mutex_t m;
    ASSERT_EQ(mibu_mutex_init(&m), MIBU_OK);
    ASSERT_EQ(mibu_mutex_lock(&m), MIBU_OK);
    ASSERT_EQ(mibu_mutex_lock(&m), MIBU_OK);

    // Written by one thread and read by another without the mutex, hence atomic.
    std::atomic<bool> other_has_it{false};
    std::thread other([&] {
        mibu_mutex_lock(&m);
        other_has_it = true;
        mibu_mutex_unlock(&m);
    });
    mibu_mutex_unlock(&m);
    // Gives the other thread time to reach its lock and, if the mutex were free already, to get
    // through.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(other_has_it) << "one unlock of two must keep the mutex";
    // Has to come before the join: the other thread blocks until the second unlock, and joining
    // first would wait for ever.
    mibu_mutex_unlock(&m);
    other.join();
    EXPECT_TRUE(other_has_it);
    EXPECT_EQ(mibu_mutex_destroy(&m), MIBU_OK);
}

// The lock-order check: each case takes (+) and releases (-) mutexes of a small set in turn,
// and either gets through or aborts naming both mutexes.
struct OrderCase {
    // Becomes part of the gtest name, so it must be unique and made of letters and digits only.
    const char *name;
    // Each step is a sign followed by a mutex name; a name other than outer, inner or twin means
    // the unranked mutex.
    std::vector<std::string> steps;
    const char *abort; // the expected message; null when the steps get through
};

// Sets up two ranks, a twin sharing the rank of inner, and one mutex without a rank. Each case
// gets a fresh fixture, and run() plays its steps on those four.
class LockOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override {
#ifndef VEMO_LOCK_ORDER_CHECK
        // Returns from SetUp before a mutex is set up. TearDown still runs and then finds each
        // impl null.
        GTEST_SKIP() << "the lock-order check is built into debug builds only";
#endif
        // In this style the death test starts the test program anew for the child, which runs
        // SetUp again and so has mutexes of its own, instead of going on from a bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        mibu_mutex_init_ranked(&outer_, "outer", 10);
        mibu_mutex_init_ranked(&inner_, "inner", 20);
        mibu_mutex_init_ranked(&twin_, "twin", 20);
        mibu_mutex_init(&plain_);
    }
    void TearDown() override {
        for (mibu_mutex_t *m : {&outer_, &inner_, &twin_, &plain_})
            if (m->impl)
                mibu_mutex_destroy(m);
    }

    // Runs the steps, then releases what they left held.
    void run(const std::vector<std::string> &steps) {
        // Holds one entry per lock, so a mutex taken twice stands in it twice.
        std::vector<mibu_mutex_t *> held;
        for (const std::string &step : steps) {
            mibu_mutex_t *m = mutex(step.substr(1));
            if (step[0] == '+') {
                ASSERT_EQ(mibu_mutex_lock(m), MIBU_OK);
                held.push_back(m);
            } else {
                ASSERT_EQ(mibu_mutex_unlock(m), MIBU_OK);
                // Drops one entry only. A minus step needs an earlier plus for the same mutex, as
                // erasing at end() is undefined.
                held.erase(std::find(held.begin(), held.end(), m));
            }
        }
        // Leaves the mutexes free for TearDown to destroy.
        for (mibu_mutex_t *m : held)
            mibu_mutex_unlock(m);
    }

private:
    mibu_mutex_t *mutex(const std::string &name) {
        return name == "outer" ? &outer_ : name == "inner" ? &inner_ : name == "twin" ? &twin_ : &plain_;
    }

    mibu_mutex_t outer_{}, inner_{}, twin_{}, plain_{};
};

TEST_P(LockOrder, AbortsOnlyWhenAMutexComesBeforeOneHeld) {
    // With a message, the steps run in a child process that must die with stderr matching it; the
    // parent takes no lock. Without one, they run right here and an abort would end the whole test
    // program.
    const OrderCase &c = GetParam();
    if (c.abort)
        EXPECT_DEATH(run(c.steps), c.abort);
    else
        run(c.steps);
}

// A mutex already held may be taken again under a higher one, since its owner cannot block on it.
// Otherwise the new rank must be above the ranks held: 20 after 20 aborts as 10 after 20 does.
// HeldUntilTheLastRelease locks inner twice and releases it once, so inner still bars outer. The
// messages are regular expressions, so their literal parentheses are escaped.
const OrderCase orderCases[] = {
    {"RisingRanks", {"+outer", "+inner"}, nullptr},
    {"LowerAfterHigher",
     {"+inner", "+outer"},
     R"(lock order: "outer" \(rank 10\) taken while holding "inner" \(rank 20\))"},
    {"EqualRankOfAnother", {"+inner", "+twin"}, R"("twin" \(rank 20\) taken while holding "inner" \(rank 20\))"},
    {"HeldMutexAgainUnderAHigherOne", {"+outer", "+inner", "+outer", "+inner"}, nullptr},
    {"UnrankedIsNotChecked", {"+inner", "+plain", "-inner", "+outer", "+plain"}, nullptr},
    {"UnrankedHidesNothing", {"+inner", "+plain", "+outer"}, R"("outer" \(rank 10\) taken while holding "inner")"},
    {"ReleasedMutexIsForgotten", {"+inner", "-inner", "+outer", "+twin"}, nullptr},
    {"ReleasedOutOfOrder", {"+outer", "+inner", "-outer", "-inner", "+outer"}, nullptr},
    {"OutOfOrderReleaseKeepsTheOther",
     {"+outer", "+inner", "-outer", "+outer"},
     R"("outer" \(rank 10\) taken while holding "inner")"},
    {"HeldUntilTheLastRelease", {"+inner", "+inner", "-inner", "+outer"}, R"("outer".*"inner")"},
};

INSTANTIATE_TEST_SUITE_P(Steps, LockOrder, ::testing::ValuesIn(orderCases),
                         [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

// Each call spoils one argument and keeps the others good, so each refusal has a single cause. No
// init succeeds, so there is nothing to destroy.
TEST(Mutex, RankedInitRefusesAMissingNameOrANegativeRank) {
    mibu_mutex_t m{};
    EXPECT_EQ(mibu_mutex_init_ranked(&m, nullptr, 1), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_mutex_init_ranked(&m, "m", -1), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_mutex_init_ranked(nullptr, "m", 1), MIBU_BAD_ARGUMENT);
}

TEST(Event, SignalGivenBeforeTheWaitEndsItAtOnceAndOnlyOnce) {
    ManualClock clock;
    mibu_cond_t c;
    ASSERT_EQ(mibu_cond_init(&c), MIBU_OK);
    mibu_cond_signal(&c);
    mibu_cond_signal(&c); // remembered once, not twice
    // The stopped clock cannot end this wait, so its return proves that the signal was kept.
    EXPECT_EQ(mibu_cond_wait(&c, 1000), MIBU_OK);

    std::atomic<int> result{-1};
    std::thread waiter([&] { result = mibu_cond_wait(&c, 1000); });
    // Makes sure the waiter sleeps on the clock before the check that it has not returned;
    // otherwise -1 might only mean that it had not started.
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(result, -1) << "a stopped clock must not let the wait run out";
    EXPECT_TRUE(eventually([&] {
        clock.advance(1000ms);
        return result != -1;
    }));
    waiter.join();
    EXPECT_EQ(result, MIBU_WAIT_TIMEOUT);
    mibu_cond_destroy(&c);
}

TEST(Event, TryWaitTakesOnlyAPendingSignal) {
    ManualClock clock;
    mibu_cond_t c;
    mibu_cond_init(&c);
    EXPECT_EQ(mibu_cond_try_wait(&c), MIBU_WAIT_TIMEOUT);
    mibu_cond_signal(&c);
    EXPECT_EQ(mibu_cond_try_wait(&c), MIBU_OK);
    EXPECT_EQ(mibu_cond_try_wait(&c), MIBU_WAIT_TIMEOUT) << "the signal is taken once";
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = mibu_cond_wait(&c, 1000); });
    // Nothing settles the waiter first, so it may set its deadline after an advance. The deadline
    // then lies 1000 ms further on, and the next round reaches it.
    EXPECT_TRUE(eventually([&] {
        clock.advance(1000ms);
        return result != -1;
    }));
    waiter.join();
    EXPECT_EQ(result, MIBU_WAIT_TIMEOUT) << "a taken signal must not end a later wait";
    mibu_cond_destroy(&c);
}

TEST(Event, ZeroWaitsWithoutLimitUntilSignalled) {
    ManualClock clock;
    mibu_cond_t c;
    mibu_cond_init(&c);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = mibu_cond_wait(&c, 0); });
    // The waiter may begin before or after this jump; with no limit set, neither order may end the
    // wait.
    clock.advance(24h);
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(result, -1);
    mibu_cond_signal(&c);
    waiter.join();
    EXPECT_EQ(result, MIBU_OK);
    mibu_cond_destroy(&c);
}

// Waits up to a moment of the calendar or of the tick: both end exactly when the stopped clock
// is moved onto the moment, and at once for a moment already reached.
TEST(Event, WaitUntilEndsWhenTheClockReachesTheMoment) {
    // Function pointers let both clocks go through the same steps; the lambdas adapt the unsigned
    // tick to the signed signature.
    struct Case {
        const char *clock;
        int64_t (*now)();
        int (*wait_until)(mibu_cond_t *, int64_t);
    };
    const Case cases[] = {
        {"calendar", mibu_time_get_system_time_ms, mibu_cond_wait_until},
        {"tick", [] { return int64_t(mibu_time_get_tick()); },
         [](mibu_cond_t *c, int64_t at) { return mibu_cond_wait_until_tick(c, uint64_t(at)); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.clock);
        ManualClock clock;
        // Read while the clock stands still, so the moments computed from it below are exact.
        const int64_t now = k.now();
        mibu_cond_t c;
        mibu_cond_init(&c);
        EXPECT_EQ(k.wait_until(&c, now), MIBU_WAIT_TIMEOUT) << "a moment already reached";

        std::atomic<int> result{-1};
        std::thread waiter([&] { result = k.wait_until(&c, now + 10000); });
        // It does not matter whether the waiter has started yet: the moment is absolute, and 9999
        // ms is still one short of it.
        clock.advance(9999ms);
        ASSERT_TRUE(clock.settle(1));
        EXPECT_EQ(result, -1);
        clock.advance(1ms);
        EXPECT_TRUE(eventually([&] { return result != -1; }));
        waiter.join();
        EXPECT_EQ(result, MIBU_WAIT_TIMEOUT);

        // The signal may come before or after the wait begins; an early one is remembered, so both
        // orders give MIBU_OK. The clock stands an hour short of the moment, so a time-out is
        // ruled out.
        std::thread signalled([&] { result = k.wait_until(&c, now + 3600000); });
        mibu_cond_signal(&c);
        signalled.join();
        EXPECT_EQ(result, MIBU_OK);
        EXPECT_EQ(k.wait_until(nullptr, now), MIBU_BAD_ARGUMENT);
        mibu_cond_destroy(&c);
    }
}

TEST(Event, RealClockTimeOutIsRoughlyTheTimeAsked) {
    mibu_cond_t c;
    mibu_cond_init(&c);
    // Taken from the system's steady clock, independent of the tick under test.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mibu_cond_wait(&c, 50), MIBU_WAIT_TIMEOUT);
    const auto took = std::chrono::steady_clock::now() - start;
    // The core's tick counts whole milliseconds: a wait that starts late in one ends as the
    // fiftieth tick after it begins, up to a millisecond short of fifty.
    EXPECT_GE(took, 49ms);
    EXPECT_LT(took, 1000ms);
    mibu_cond_destroy(&c);
}

TEST(Thread, RunsItsEntryAndJoins) {
    std::atomic<int> seen{0};
    // A lambda without captures converts to the plain function pointer the C call takes; its data
    // comes through the void pointer.
    auto entry = [](void *p) { static_cast<std::atomic<int> *>(p)->store(42); };
    for (auto create : {mibu_thread_create, mibu_thread_create_lowprio}) {
        // Cleared so that the second creator cannot pass on the 42 left by the first.
        seen = 0;
        mibu_thread_t t = create(entry, &seen);
        ASSERT_NE(t, 0u);
        EXPECT_EQ(mibu_thread_join(t, nullptr), MIBU_OK);
        EXPECT_EQ(seen, 42);
    }
    EXPECT_EQ(mibu_thread_create(nullptr, nullptr), 0u);
}

TEST(Thread, CannotWaitForItselfAndKeepsItsHandle) {
    // Lives on the test's stack, so the join below must finish before the function returns.
    struct Shared {
        std::atomic<mibu_thread_t> self{0};
        std::atomic<int> result{-1};
    } shared;
    auto entry = [](void *p) {
        auto *s = static_cast<Shared *>(p);
        // The thread may run before create has returned its handle, so it spins until the main
        // thread has stored it.
        while (!s->self)
            std::this_thread::yield();
        // Joining oneself could never end, so it must return an error. It must also leave the
        // handle usable for the real join.
        s->result = mibu_thread_join(s->self, nullptr);
    };
    const mibu_thread_t t = mibu_thread_create(entry, &shared);
    ASSERT_NE(t, 0u);
    shared.self = t;
    EXPECT_EQ(mibu_thread_join(t, nullptr), MIBU_OK) << "the handle must still be good";
    EXPECT_EQ(shared.result, MIBU_ERROR);
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
    ManualClock clock(1000000);
    EXPECT_EQ(mibu_time_get_system_time(), 1000000);
    const uint64_t tick = mibu_time_get_tick();
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(mibu_time_get_tick(), tick);
    // One and a half seconds move the calendar by one whole second, 1000000 to 1000001, and the
    // tick by the full 1500.
    clock.advance(1500ms);
    EXPECT_EQ(mibu_time_get_system_time(), 1000001);
    EXPECT_EQ(mibu_time_get_tick(), tick + 1500);

    std::atomic<bool> slept{false};
    std::thread sleeper([&] {
        // 600000 ms, exactly one of the 600 s advances below.
        mibu_time_sleep(600000);
        slept = true;
    });
    // The sleeper may start its wait after a first advance: keep moving until it wakes.
    EXPECT_TRUE(eventually([&] {
        clock.advance(600s);
        return slept.load();
    }));
    sleeper.join();
}

TEST(Clock, TickNeverGoesBackWhenTheRealClockResumes) {
    uint64_t during;
    {
        // Scoped so that its end lets the real clock resume. The tick then stands an hour ahead of
        // the time really passed and must not fall back.
        ManualClock clock;
        clock.advance(3600s);
        during = mibu_time_get_tick();
    }
    EXPECT_GE(mibu_time_get_tick(), during);
}

// Settling waits for the sleepers to look at the moved clock, and for one that the move sent on
// until it sleeps again.
TEST(Clock, SettleWaitsUntilEverySleeperHasSeenTheMoveAndSleepsAgain) {
    EXPECT_EQ(mibu_clock_settle(0, 0), MIBU_ERROR) << "the clock runs";
    ManualClock clock;
    EXPECT_TRUE(clock.settle());
    EXPECT_FALSE(clock.settle(1, 20ms)) << "nobody sleeps";

    std::promise<void> release;
    std::atomic<int> woke{0};
    // The future is moved into the thread's lambda, and release lets the test decide when the
    // sleeper goes on to its second sleep.
    std::thread sleeper([&, going_on = release.get_future()] {
        mibu_time_sleep(1000);
        ++woke;
        going_on.wait(); // busy elsewhere than on the clock
        mibu_time_sleep(1000);
        ++woke;
    });
    ASSERT_TRUE(clock.settle(1));
    // One millisecond short of the sleep: the sleeper looks at the moved clock and sleeps on.
    clock.advance(999ms);
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(woke, 0);
    clock.advance(1ms);
    EXPECT_FALSE(clock.settle(1, 50ms)) << "the sleeper went on after the move and sleeps no more";
    EXPECT_TRUE(eventually([&] { return woke == 1; }));
    release.set_value();
    // Needed before the next advance: if the second sleep began only after it, the clock would
    // never reach its end and the join would hang.
    ASSERT_TRUE(clock.settle(1));
    clock.advance(1000ms);
    sleeper.join();
    EXPECT_EQ(woke, 2);
}

TEST(BadArguments, NullHandlesAreRefused) {
    EXPECT_EQ(mibu_mutex_init(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_mutex_lock(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_cond_init(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_cond_wait(nullptr, 1), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_cond_signal(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_cond_try_wait(nullptr), MIBU_BAD_ARGUMENT);
    // Zero is also what mibu_thread_create returns on failure, so joining a thread that was never
    // created is refused.
    EXPECT_EQ(mibu_thread_join(0, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_localtime_s(0, nullptr), MIBU_BAD_ARGUMENT);
}
