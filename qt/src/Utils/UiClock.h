// The user interface's clock: milliseconds of the core clock's monotonic tick. Every time a
// widget measures reads it here, so tests move it with a ManualClock like the engine's times.
#pragma once

#include <cstdint>

#include "vemo/mibu_os.h"

namespace UiClock {
inline int64_t nowMs() { return static_cast<int64_t>(mibu_time_get_tick()); }
} // namespace UiClock
