// The programme guide without the engine: the order of contents, the programme cache and the
// spaced update queue, over services and programmes that never ask the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ProgramCache.h"
#include "ProgramImpl.h"
#include "ProgramUpdateQueue.h"
#include "ServiceImpl.h"
#include "morvane/ContentEngine.h"
#include "vemo_test/clock.h"

namespace {

using namespace std::chrono_literals;
using tessar::ProgramImpl;
using tessar::ServiceImpl;

constexpr int64_t kSix = 1772474400;

std::unique_ptr<ServiceImpl> service(int id) { return std::make_unique<ServiceImpl>(vemo_esg_object{1, id, 1}, nullptr); }

// Content ids are unsigned: an id past the signed range sorts last.
TEST(ContentOrderTest, ServicesAndProgrammesByContentId) {
    auto high = service(-5);
    auto low = service(7);
    auto middle = service(1025);
    std::vector<Service *> services{high.get(), low.get(), middle.get()};
    std::sort(services.begin(), services.end(), tessar::serviceComparation);
    EXPECT_EQ(services, (std::vector<Service *>{low.get(), middle.get(), high.get()}));

    ProgramImpl late({2, -5, 1}, low.get(), nullptr);
    ProgramImpl early({2, 7, 1}, low.get(), nullptr);
    std::vector<Program *> programmes{&late, &early};
    std::sort(programmes.begin(), programmes.end(), tessar::programComparation);
    EXPECT_EQ(programmes, (std::vector<Program *>{&early, &late}));
}

// Event ids are unique within one service only: the same id on two services is two programmes.
TEST(ProgramCacheTest, TwoServicesWithTheSameEventIdKeepTheirOwnProgrammes) {
    auto one = service(1025);
    auto two = service(1026);
    ProgramImpl first({2, 7, 1}, one.get(), nullptr);
    ProgramImpl second({2, 7, 1}, two.get(), nullptr);
    ProgramImpl other({2, 3, 1}, two.get(), nullptr);
    tessar::ProgramCache cache;
    EXPECT_FALSE(cache.contains(1025, 7));
    cache.insert(1025, 7, &first);
    EXPECT_FALSE(cache.contains(1026, 7));
    cache.insert(1026, 7, &second);
    cache.insert(1026, 3, &other);
    cache.refuse(1025, 9);

    EXPECT_EQ(cache.get(1025, 7), &first);
    EXPECT_EQ(cache.get(1026, 7), &second);
    EXPECT_TRUE(cache.contains(1025, 9));
    EXPECT_EQ(cache.get(1025, 9), nullptr);
    EXPECT_EQ(cache.findByEvent(7), &first);
    EXPECT_EQ(cache.findByEvent(9), nullptr);
    EXPECT_EQ(cache.findByEvent(8), nullptr);
    EXPECT_EQ(cache.all(), (std::vector<ProgramImpl *>{&other, &first, &second}));
    cache.clear();
    EXPECT_FALSE(cache.contains(1025, 7));
    EXPECT_TRUE(cache.all().empty());
}

class UpdateQueueTest : public ::testing::Test {
protected:
    void TearDown() override { ContentEngine::freeInstance(); }

    struct Sent {
        Service *service;
        size_t count;
        int64_t at;
    };
    std::vector<Sent> sent() {
        std::lock_guard guard(mutex);
        return sent_;
    }
    void waitFor(size_t count) {
        ASSERT_TRUE(vemo_test::eventually([&] { return sent().size() == count; })) << sent().size();
    }

    vemo_test::ManualClock clock{kSix};
    std::mutex mutex;
    std::vector<Sent> sent_;
    // Each tick releases a record, as the plug-in's ticks do.
    struct Ticks : TimerListener {
        void timerExpired(CeTimer *, void *data) override {
            static_cast<tessar::ProgramUpdateQueue *>(data)->release();
        }
    } ticks;
    tessar::ProgramUpdateQueue queue{[this](Service *s, std::vector<Program *> *programs) {
                                         std::lock_guard guard(mutex);
                                         sent_.push_back({s, programs->size(), mibu_time_get_system_time()});
                                     },
                                     &ticks};
    std::unique_ptr<ServiceImpl> a = service(1), b = service(2), c = service(3), d = service(4);
    std::vector<Program *> two = {nullptr, nullptr}, three = {nullptr, nullptr, nullptr};
};

TEST_F(UpdateQueueTest, ServicesLeaveOneSecondApartInOrder) {
    ASSERT_TRUE(queue.push(a.get(), two, 1));
    ASSERT_TRUE(queue.push(b.get(), two, 1));
    ASSERT_TRUE(queue.push(c.get(), two, 1));
    // A service that waits already keeps its first list.
    EXPECT_FALSE(queue.push(a.get(), three, 1));
    ASSERT_TRUE(clock.settle());
    EXPECT_TRUE(sent().empty());
    for (size_t i = 1; i <= 3; ++i) {
        clock.advance(1s);
        waitFor(i);
    }
    const std::vector<Sent> out = sent();
    EXPECT_EQ(out[0].service, a.get());
    EXPECT_EQ(out[1].service, b.get());
    EXPECT_EQ(out[2].service, c.get());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].count, 2u);
        EXPECT_EQ(out[i].at, kSix + 1 + static_cast<int64_t>(i));
    }
    // Once it left, the service may be queued again.
    EXPECT_TRUE(queue.push(a.get(), three, 1));
    clock.advance(1s);
    waitFor(4);
    EXPECT_EQ(sent().back().count, 3u);
}

// After a quiet spell the next notification is spaced from now, not from the last one, whose
// moment has passed.
TEST_F(UpdateQueueTest, UpdatesStillLeaveAfterAQuietSpell) {
    ASSERT_TRUE(queue.push(a.get(), two, 1));
    clock.advance(1s);
    waitFor(1);
    clock.advance(10min);
    ASSERT_TRUE(queue.push(b.get(), two, 1));
    ASSERT_TRUE(queue.push(c.get(), two, 1));
    clock.advance(1s);
    waitFor(2);
    clock.advance(1s);
    waitFor(3);
    EXPECT_EQ(sent()[2].at, kSix + 1 + 600 + 2);
}

TEST_F(UpdateQueueTest, ClearDropsWhatWaits) {
    ASSERT_TRUE(queue.push(a.get(), two, 1));
    ASSERT_TRUE(queue.push(b.get(), two, 1));
    queue.clear();
    EXPECT_EQ(queue.size(), 0u);
    clock.advance(3s);
    ASSERT_TRUE(clock.settle());
    EXPECT_TRUE(sent().empty());
    ASSERT_TRUE(queue.push(d.get(), two, 1));
    clock.advance(1s);
    waitFor(1);
    EXPECT_EQ(sent().front().service, d.get());
}

} // namespace
