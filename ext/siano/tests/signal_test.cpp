#include "signal.h"

#include <gtest/gtest.h>

namespace dunmere {
namespace {

TEST(ReceptionQuality, FollowsTheSnrSteps) {
    const struct {
        int32_t snr;
        uint32_t errors;
        int quality;
    } cases[] = {{30, 0, 100}, {23, 0, 100}, {23, 5, 80}, {21, 0, 80}, {20, 0, 60}, {19, 0, 60},
                 {17, 0, 40}, {16, 0, 20}, {15, 0, 20}, {14, 0, 0}, {-3, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "snr " << c.snr << " errors " << c.errors);
        EXPECT_EQ(reception_quality(c.snr, c.errors), c.quality);
    }
}

TEST(SignalStrength, IsTwiceTheFallOfTheLevelWhileLocked) {
    const struct {
        uint32_t lock;
        int32_t level;
        int strength;
    } cases[] = {{0, -40, 0}, {1, -60, 100}, {1, -10, 20}, {1, -30, 60}, {1, 5, 0}, {1, INT32_MIN, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " level " << c.level);
        EXPECT_EQ(signal_strength(c.lock, c.level), c.strength);
    }
}

} // namespace
} // namespace dunmere
