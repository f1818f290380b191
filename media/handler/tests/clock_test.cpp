// The media clock on the test clock.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

#include "paltic/mhclock.h"
#include "vemo_test/clock.h"

namespace clock_test {
namespace {

using namespace std::chrono_literals;

struct Correction {
    double time, difference;
    int32_t type;
    bool operator==(const Correction &o) const {
        return std::abs(time - o.time) < 1e-9 && std::abs(difference - o.difference) < 1e-9 && type == o.type;
    }
};

void PrintTo(const Correction &c, std::ostream *os) {
    *os << "{" << c.time << ", " << c.difference << ", " << c.type << "}";
}

class MediaClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mibu_mh_create_clock(&clock), 0);
        ASSERT_EQ(clock->ops->register_listener(clock, heard, &corrections), 0);
    }
    void TearDown() override { mibu_mh_delete_clock(clock); }
    static void heard(void *context, double time, double difference, int32_t type) {
        static_cast<std::vector<Correction> *>(context)->push_back({time, difference, type});
    }
    double now() { return clock->ops->get_time(clock); }

    vemo_test::ManualClock test_clock;
    mibu_mh_clock *clock = nullptr;
    std::vector<Correction> corrections;
};

TEST_F(MediaClockTest, RunsWithTheTick) {
    const double start = now();
    EXPECT_DOUBLE_EQ(start, mibu_time_get_tick() / 1000.0);
    test_clock.advance(100ms);
    EXPECT_NEAR(now() - start, 0.1, 1e-9);
    test_clock.advance(2500ms);
    EXPECT_NEAR(now() - start, 2.6, 1e-9);
}

struct HintCase {
    int32_t type;
    double off; // the hint's distance from the clock's time
    bool corrects;
};

TEST_F(MediaClockTest, HintsSetTheClockBeyondTheirTypesThreshold) {
    const HintCase cases[] = {
        {1, 4.9, false}, {1, -5.1, true}, {1, 5.1, true},   {2, 19.9, false}, {2, -20.1, true},
        {3, 2.9, false}, {3, 3.1, true},  {4, 1000, false}, {5, 0, true},     {5, 0.001, true},
    };
    for (const HintCase &c : cases) {
        corrections.clear();
        test_clock.advance(1s);
        const double before = now();
        ASSERT_EQ(clock->ops->hint(clock, before + c.off, c.type), 0);
        if (c.corrects) {
            EXPECT_EQ(corrections, (std::vector<Correction>{{before + c.off, -c.off, c.type}}))
                << "type " << c.type << " off by " << c.off;
            EXPECT_NEAR(now(), before + c.off, 1e-9);
        } else {
            EXPECT_TRUE(corrections.empty()) << "type " << c.type << " off by " << c.off;
            EXPECT_NEAR(now(), before, 1e-9);
        }
        EXPECT_DOUBLE_EQ(clock->ops->get_last_time(clock, c.type), before + c.off);
    }
}

TEST_F(MediaClockTest, EachTypeKeepsItsOwnLastHint) {
    for (int32_t type = 1; type <= MH_CLOCK_HINT_TYPES; ++type)
        EXPECT_EQ(clock->ops->get_last_time(clock, type), -999.0);
    const double t = now();
    for (int32_t type = 1; type <= MH_CLOCK_HINT_TYPES; ++type)
        clock->ops->hint(clock, t + 100 * type, type);
    for (int32_t type = 1; type <= MH_CLOCK_HINT_TYPES; ++type)
        EXPECT_EQ(clock->ops->get_last_time(clock, type), t + 100 * type) << type;
    EXPECT_EQ(clock->ops->hint(clock, t, 0), 2);
    EXPECT_EQ(clock->ops->hint(clock, t, 6), 2);
    EXPECT_EQ(clock->ops->get_last_time(clock, 6), -1);
}

TEST_F(MediaClockTest, ARemovedListenerHearsNothing) {
    EXPECT_EQ(clock->ops->register_listener(clock, heard, &corrections), 1) << "once only";
    ASSERT_EQ(clock->ops->delete_listener(clock, heard, &corrections), 0);
    EXPECT_EQ(clock->ops->delete_listener(clock, heard, &corrections), 45);
    clock->ops->hint(clock, now() + 60, 5);
    EXPECT_TRUE(corrections.empty());
}

TEST(MediaClock, WithoutAClock) {
    EXPECT_EQ(mibu_mh_create_clock(nullptr), 2);
    EXPECT_EQ(mibu_mh_delete_clock(nullptr), 1);
}

} // namespace
} // namespace clock_test
