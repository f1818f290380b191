#pragma once

#include <QString>

namespace vemo_test {

// Writes the simulated stick's demo multiplexes into folder, with a programme guide that begins
// now: the build's own may be old enough that a programme changes while a test runs. False when
// the fixture tool failed.
bool writeDemoMultiplexes(const QString &folder);

} // namespace vemo_test
