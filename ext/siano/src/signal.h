// Reception quality and strength (0 to 100) from the stick's statistics record.
#pragma once

#include <cstdint>

namespace dunmere {

inline uint8_t reception_quality(int32_t snr, uint32_t errors) {
    if (snr >= 23 && errors == 0)
        return 100;
    const int32_t steps[][2] = {{21, 80}, {19, 60}, {17, 40}, {15, 20}};
    for (const auto &step : steps) {
        if (snr >= step[0])
            return static_cast<uint8_t>(step[1]);
    }
    return 0;
}

inline uint8_t signal_strength(uint32_t lock, int32_t signal_level) {
    if (lock == 0)
        return 0;
    const int64_t x = -2 * static_cast<int64_t>(signal_level);
    return static_cast<uint8_t>(x < 0 ? 0 : x > 100 ? 100 : x);
}

} // namespace dunmere
