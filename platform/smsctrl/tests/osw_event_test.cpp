#include <chrono>
#include <future>

#include <gtest/gtest.h>

#include "smsctrl/smsctrl.h"
#include "vemo_test/clock.h"

namespace {

using namespace std::chrono_literals;

class OswEventTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OSW_EventCreate(&event), 0); }
    void TearDown() override { EXPECT_EQ(OSW_EventDelete(&event), 0); }
    OSW_Event event{};
};

TEST_F(OswEventTest, SetBeforeWaitEndsOneWaitAndClearForgetsIt) {
    OSW_EventSet(&event);
    EXPECT_EQ(OSW_EventWait(&event, 0), 0);
    EXPECT_EQ(OSW_EventWait(&event, 0), 1);
    OSW_EventSet(&event);
    OSW_EventClear(&event);
    EXPECT_EQ(OSW_EventWait(&event, 0), 1);
}

TEST_F(OswEventTest, WaitRunsOutOnTheCoreClock) {
    vemo_test::ManualClock clock;
    auto waited = std::async(std::launch::async, [this] { return OSW_EventWait(&event, 5000); });
    EXPECT_EQ(waited.wait_for(50ms), std::future_status::timeout);
    EXPECT_TRUE(vemo_test::eventually([&] {
        clock.advance(1000ms);
        return waited.wait_for(1ms) == std::future_status::ready;
    }));
    EXPECT_EQ(waited.get(), 1);
}

TEST_F(OswEventTest, SetWakesAWaiter) {
    vemo_test::ManualClock clock;
    auto waited = std::async(std::launch::async, [this] { return OSW_EventWait(&event, OSW_WAIT_FOREVER); });
    OSW_EventSet(&event);
    EXPECT_EQ(waited.get(), 0);
}

TEST(OswEvent, BadEventIsRefused) {
    OSW_Event never{};
    EXPECT_EQ(OSW_EventWait(&never, 0), 2);
    EXPECT_EQ(OSW_EventSet(nullptr), 2);
}

} // namespace
