#pragma once

#include <QDateTime>
#include <QString>

namespace vemo_test {

// Writes the simulated stick's demo multiplexes into folder, with a programme guide that begins
// now: the build's own may be old enough that a programme changes while a test runs. Given a
// time, the demo is written as it would have been then (a demo a day old, say). False when the
// fixture tool failed.
bool writeDemoMultiplexes(const QString &folder, const QDateTime &asOf = {});

} // namespace vemo_test
