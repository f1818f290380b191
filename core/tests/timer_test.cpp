#include "morvane/CeTimer.h"
#include "vemo_test/clock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using vemo_test::eventually;
using vemo_test::ManualClock;

namespace {

class Recorder : public TimerListener {
public:
    void timerExpired(CeTimer *timer, void *data) override {
        std::lock_guard lock(mutex_);
        timers_.push_back(timer);
        data_.push_back(data);
    }
    std::vector<void *> data() const {
        std::lock_guard lock(mutex_);
        return data_;
    }
    std::vector<CeTimer *> timers() const {
        std::lock_guard lock(mutex_);
        return timers_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<CeTimer *> timers_;
    std::vector<void *> data_;
};

int p, q, r; // their addresses serve as time-out data

class CeTimerTest : public ::testing::Test {
protected:
    void SetUp() override { timer.addTimerListener(&recorder); }

    // Moves the stopped clock a second at a time until `count` expiries arrived.
    bool advanceUntil(const Recorder &listener, size_t count) {
        return eventually([&] {
            clock.advance(1000ms);
            return listener.data().size() >= count;
        });
    }

    ManualClock clock;
    const int64_t now = clock.now_seconds();
    Recorder recorder;
    CeTimer timer;
};

} // namespace

TEST_F(CeTimerTest, ExpiresInTimeOrderOnTheTimersThread) {
    ASSERT_EQ(timer.addTimeout(now + 3, &r), 0);
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 2, &q), 0);
    ASSERT_TRUE(advanceUntil(recorder, 3));
    EXPECT_THAT(recorder.data(), ElementsAre(&p, &q, &r));
    EXPECT_THAT(recorder.timers(), ElementsAre(&timer, &timer, &timer));
}

TEST_F(CeTimerTest, DoesNotExpireBeforeItsSecondBegins) {
    ASSERT_EQ(timer.addTimeout(now + 2, &p), 0);
    clock.advance(1999ms);
    ASSERT_TRUE(clock.settle());
    EXPECT_THAT(recorder.data(), IsEmpty());
    ASSERT_TRUE(advanceUntil(recorder, 1));
}

TEST_F(CeTimerTest, EqualTimesFireInOnePassOnceEach) {
    ASSERT_EQ(timer.addTimeout(now + 2, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 2, &q), 0);
    ASSERT_TRUE(advanceUntil(recorder, 2));
    timer.stop(); // joins, so a duplicate would be visible now
    EXPECT_THAT(recorder.data(), UnorderedElementsAre(&p, &q));
}

struct RefusalCase {
    const char *name;
    friend void PrintTo(const RefusalCase &row, std::ostream *os) { *os << row.name; }
    int64_t offset;
    int result;
    bool fires;
};

class CeTimerRefusal : public CeTimerTest, public ::testing::WithParamInterface<RefusalCase> {};

// A sentinel due one second from now falls due in the same pass as the checked entry would,
// once the clock jumps past both, and fires first. stop() drops what is still due, so the test
// waits for the entry itself when it is accepted; a refused one would have fired by the time
// stop() has joined the pass that fired the sentinel.
TEST_P(CeTimerRefusal, RefusesTimesNotInTheFutureAndTooFarAhead) {
    const RefusalCase &c = GetParam();
    EXPECT_EQ(timer.addTimeout(now + c.offset, &p), c.result);
    ASSERT_EQ(timer.addTimeout(now + 1, &q), 0);
    clock.advance(std::chrono::seconds(std::max<int64_t>(c.offset, 1)));
    ASSERT_TRUE(advanceUntil(recorder, c.fires ? 2 : 1));
    timer.stop();
    if (c.fires)
        EXPECT_THAT(recorder.data(), ElementsAre(&q, &p));
    else
        EXPECT_THAT(recorder.data(), ElementsAre(&q));
}

INSTANTIATE_TEST_SUITE_P(Rows, CeTimerRefusal,
                         ::testing::Values(RefusalCase{"Now", 0, 1, false}, RefusalCase{"Past", -10, 1, false},
                                           RefusalCase{"LongestAccepted", 4294967, 0, true},
                                           RefusalCase{"TooFarAhead", 4294968, 1, false},
                                           RefusalCase{"FarBeyond", int64_t(1) << 40, 1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct RemovalCase {
    const char *name;
    friend void PrintTo(const RemovalCase &row, std::ostream *os) { *os << row.name; }
    bool byTime; // removeTimeout(when, data) instead of removeTimeout(data)
    std::vector<void *> left;
};

class CeTimerRemoval : public CeTimerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(CeTimerRemoval, RemovesEveryMatchAndKeepsTheRest) {
    const RemovalCase &c = GetParam();
    ASSERT_EQ(timer.addTimeout(now + 1, &q), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(timer.addTimeout(now + 2, &p), 0); // adjacent matches
    ASSERT_EQ(timer.addTimeout(now + 3, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 4, &r), 0);
    EXPECT_TRUE(c.byTime ? timer.removeTimeout(now + 2, &p) : timer.removeTimeout(&p));
    ASSERT_TRUE(advanceUntil(recorder, c.left.size()));
    clock.advance(5000ms);
    ASSERT_TRUE(clock.settle());
    timer.stop();
    EXPECT_EQ(recorder.data(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Rows, CeTimerRemoval,
                         ::testing::Values(RemovalCase{"ByData", false, {&q, &r}},
                                           RemovalCase{"ByTimeAndData", true, {&q, &p, &r}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CeTimerTest, ClearDropsEveryPendingTimeOut) {
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 2, &q), 0);
    EXPECT_TRUE(timer.clear());
    ASSERT_EQ(timer.addTimeout(now + 3, &r), 0);
    ASSERT_TRUE(advanceUntil(recorder, 1));
    timer.stop();
    EXPECT_THAT(recorder.data(), ElementsAre(&r));
}

TEST_F(CeTimerTest, AListenerIsRegisteredOnceAndRemovedForGood) {
    Recorder twice;
    EXPECT_TRUE(timer.addTimerListener(&twice));
    EXPECT_TRUE(timer.addTimerListener(&twice));
    ASSERT_EQ(timer.addTimeout(now + 1, &twice, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 2, &twice, &q), 0);
    ASSERT_TRUE(advanceUntil(twice, 2));
    EXPECT_TRUE(timer.removeTimerListener(&twice));
    EXPECT_FALSE(timer.removeTimerListener(&twice)) << "no longer registered";
    ASSERT_EQ(timer.addTimeout(clock.now_seconds() + 1, &r), 0);
    ASSERT_TRUE(advanceUntil(recorder, 3));
    timer.stop();
    EXPECT_THAT(twice.data(), ElementsAre(&p, &q));
    EXPECT_THAT(recorder.data(), ElementsAre(&p, &q, &r));
}

TEST_F(CeTimerTest, ThreeOperandFormReportsTheAddsResultAndRefusesNullListeners) {
    Recorder other;
    EXPECT_EQ(timer.addTimeout(now, &other, &p), 1);
    EXPECT_FALSE(timer.addTimerListener(nullptr));
    EXPECT_EQ(timer.addTimeout(now + 1, nullptr, &q), 0);
    ASSERT_TRUE(advanceUntil(recorder, 1));
    timer.stop();
    EXPECT_THAT(recorder.data(), ElementsAre(&q));
    EXPECT_THAT(other.data(), ElementsAre(&q));
}

namespace {

// Re-arms from inside the callback, registering a new listener while the timer walks its list.
class Rearming : public Recorder {
public:
    explicit Rearming(Recorder *next) : next_(next) {}
    void timerExpired(CeTimer *timer, void *data) override {
        Recorder::timerExpired(timer, data);
        // A minute ahead: the test keeps moving the clock while this runs.
        if (data == &p)
            result = timer->addTimeout(mibu_time_get_system_time() + 60, next_, &q);
    }
    std::atomic<int> result{-1};

private:
    Recorder *next_;
};

} // namespace

TEST_F(CeTimerTest, ListenerMayAddATimeOutFromInsideItsCallback) {
    Recorder before, next, after;
    Rearming rearming(&next);
    // Four listeners fill the list, so the registration from inside the callback makes it move.
    timer.addTimerListener(&before);
    timer.addTimerListener(&rearming);
    timer.addTimerListener(&after);
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_TRUE(advanceUntil(next, 1));
    timer.stop();
    EXPECT_EQ(rearming.result, 0);
    EXPECT_THAT(rearming.data(), ElementsAre(&p, &q));
    EXPECT_THAT(after.data(), ElementsAre(&p, &q));
    EXPECT_THAT(next.data(), ElementsAre(&q));
}

TEST_F(CeTimerTest, StopDropsPendingTimeOutsAndNoListenerRunsAfterIt) {
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 5, &q), 0);
    CeThread &thread = timer; // stopping through the base must end the timer loop too
    EXPECT_TRUE(thread.stop());
    clock.advance(10000ms);
    ASSERT_TRUE(clock.settle());
    EXPECT_THAT(recorder.data(), IsEmpty());
    EXPECT_TRUE(timer.stop()) << "a second stop only empties the list";
}

namespace {

// Holds the timer's thread inside its callback until released. It waits on a core event, so
// that the stopped clock's settle counts it among the sleepers.
class Blocking : public TimerListener {
public:
    void timerExpired(CeTimer *, void *) override {
        inside = true;
        while (!released)
            release_.wait(0);
        ++calls;
    }
    void release() {
        released = true;
        release_.signal();
    }
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};

private:
    std::atomic<bool> released{false};
    CeCondition release_;
};

} // namespace

TEST_F(CeTimerTest, StopWaitsForARunningListener) {
    Blocking blocking;
    timer.addTimerListener(&blocking);
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 1, &q), 0);
    ASSERT_TRUE(eventually([&] {
        clock.advance(1000ms);
        return blocking.inside.load();
    }));
    auto stopped = std::async(std::launch::async, [&] { return timer.stop(); });
    EXPECT_EQ(stopped.wait_for(30ms), std::future_status::timeout);
    blocking.release();
    EXPECT_TRUE(stopped.get());
    const int calls = blocking.calls;
    EXPECT_GE(calls, 1);
    clock.advance(5000ms);
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(blocking.calls, calls);
}

struct InFlightCase {
    const char *name;
    friend void PrintTo(const InFlightCase &row, std::ostream *os) { *os << row.name; }
    std::function<bool(CeTimer &, TimerListener &blocking, int64_t now)> remove;
    bool waits;                 // the removal must wait for the callback that is running
    std::vector<void *> after;  // what the listener behind the blocked one receives
    int blockingCalls;
};

class CeTimerInFlight : public CeTimerTest, public ::testing::WithParamInterface<InFlightCase> {};

// p and q fall due in one pass; the first listener blocks inside p while the row removes.
TEST_P(CeTimerInFlight, NoCallbackForARemovalRunsOnceItReturned) {
    const InFlightCase &c = GetParam();
    Blocking blocking;
    Recorder after;
    timer.removeTimerListener(&recorder);
    timer.addTimerListener(&blocking);
    timer.addTimerListener(&after);
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 2, &q), 0);
    clock.advance(2000ms);
    ASSERT_TRUE(eventually([&] { return blocking.inside.load(); }));

    auto removed = std::async(std::launch::async, [&] { return c.remove(timer, blocking, now); });
    if (c.waits) {
        // The removal sleeps beside the blocked callback before the callback is let go: released
        // earlier, the callback could end before the removal began.
        EXPECT_TRUE(clock.settle(2));
        EXPECT_EQ(removed.wait_for(0ms), std::future_status::timeout) << "returned while p's callback ran";
    } else {
        EXPECT_EQ(removed.wait_for(10s), std::future_status::ready) << "waited for another time-out's callback";
    }
    blocking.release();
    EXPECT_TRUE(removed.get());
    const int callsAtRemoval = blocking.calls;
    clock.advance(5000ms);
    ASSERT_TRUE(eventually([&] { return after.data().size() >= c.after.size(); }));
    timer.stop();
    EXPECT_EQ(after.data(), c.after);
    EXPECT_EQ(blocking.calls, c.blockingCalls);
    if (c.waits) {
        EXPECT_GE(callsAtRemoval, 1) << "the running callback had ended";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CeTimerInFlight,
    ::testing::Values(
        InFlightCase{"TimeOutByData", [](CeTimer &t, TimerListener &, int64_t) { return t.removeTimeout(&p); }, true,
                     {&q}, 2},
        InFlightCase{"TimeOutByTimeAndData",
                     [](CeTimer &t, TimerListener &, int64_t now) { return t.removeTimeout(now + 1, &p); }, true, {&q},
                     2},
        InFlightCase{"Clear", [](CeTimer &t, TimerListener &, int64_t) { return t.clear(); }, true, {}, 1},
        InFlightCase{"Listener", [](CeTimer &t, TimerListener &l, int64_t) { return t.removeTimerListener(&l); }, true,
                     {&p, &q}, 1},
        // q was already taken for this pass, but had not fired yet.
        InFlightCase{"DueLaterInThePass", [](CeTimer &t, TimerListener &, int64_t) { return t.removeTimeout(&q); },
                     false, {&p}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Removes from inside its own callback, which must neither wait for itself nor let the removed
// registration be called afterwards.
class SelfRemoving : public Recorder {
public:
    explicit SelfRemoving(std::function<bool(CeTimer &, SelfRemoving &)> remove) : remove_(std::move(remove)) {}
    void timerExpired(CeTimer *timer, void *data) override {
        Recorder::timerExpired(timer, data);
        result = remove_(*timer, *this);
    }
    std::atomic<int> result{-1};

private:
    std::function<bool(CeTimer &, SelfRemoving &)> remove_;
};

struct SelfRemovalCase {
    const char *name;
    friend void PrintTo(const SelfRemovalCase &row, std::ostream *os) { *os << row.name; }
    std::function<bool(CeTimer &, SelfRemoving &)> remove;
    std::vector<void *> self;  // what the removing listener receives
    std::vector<void *> after; // what the listener behind it receives
};

} // namespace

class CeTimerSelfRemoval : public CeTimerTest, public ::testing::WithParamInterface<SelfRemovalCase> {};

TEST_P(CeTimerSelfRemoval, RemovalFromInsideTheCallbackNeitherWaitsNorCallsAgain) {
    const SelfRemovalCase &c = GetParam();
    SelfRemoving self(c.remove);
    Recorder after;
    timer.removeTimerListener(&recorder);
    timer.addTimerListener(&self);
    timer.addTimerListener(&after);
    ASSERT_EQ(timer.addTimeout(now + 1, &p), 0);
    ASSERT_EQ(timer.addTimeout(now + 2, &q), 0);
    ASSERT_TRUE(eventually([&] {
        clock.advance(1000ms);
        return self.data().size() >= c.self.size() && after.data().size() >= c.after.size();
    }));
    clock.advance(5000ms);
    ASSERT_TRUE(clock.settle());
    timer.stop();
    EXPECT_EQ(self.result, 1);
    EXPECT_EQ(self.data(), c.self);
    EXPECT_EQ(after.data(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CeTimerSelfRemoval,
    ::testing::Values(
        SelfRemovalCase{"TimeOut", [](CeTimer &t, SelfRemoving &) { return t.removeTimeout(&p); }, {&p, &q}, {&q}},
        SelfRemovalCase{"Clear", [](CeTimer &t, SelfRemoving &) { return t.clear(); }, {&p}, {}},
        SelfRemovalCase{"Listener", [](CeTimer &t, SelfRemoving &s) { return t.removeTimerListener(&s); }, {&p},
                        {&p, &q}}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Replaces the timer loop; its members exist only once its own constructor has run.
class OwnLoop : public CeTimer {
public:
    OwnLoop() : CeTimer(deferredStart), tag_("own loop") { start(); }
    ~OwnLoop() override { stop(); }
    void run(void *) override {
        seenTag = tag_;
        ran = true;
    }
    std::string seenTag;
    std::atomic<bool> ran{false};

private:
    std::string tag_;
};

} // namespace

TEST(CeTimerSubclass, OverriddenRunIsWhatTheThreadRuns) {
    OwnLoop timer;
    ASSERT_TRUE(eventually([&] { return timer.ran.load(); }));
    timer.join();
    EXPECT_EQ(timer.seenTag, "own loop");
}
