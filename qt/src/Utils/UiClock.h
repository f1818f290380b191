// The user interface's clock: milliseconds of the core clock's monotonic tick, and the wall-clock
// time of the core clock. Every time a widget measures or shows is read here, so tests move it
// with a ManualClock like the engine's times.
#pragma once

#include <cstdint>

#include <QDateTime>

#include "vemo/mibu_os.h"

namespace UiClock {
inline int64_t nowMs() { return static_cast<int64_t>(mibu_time_get_tick()); }
// Local date and time.
inline QDateTime now() { return QDateTime::fromMSecsSinceEpoch(mibu_time_get_system_time_ms()); }
} // namespace UiClock
