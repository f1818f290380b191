// Work done in a process of its own: a fork of the test, for what must happen in another
// process than the one under test (another run saving the same file, a run in a namespace of
// its own).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vemo_test {

// Runs `body` in a child process and gives what it returned, or nullopt when the child did not
// come back (it crashed, or ended itself with another status than 0: a body that finds this
// system lacks what it needs may end with 77). `status` receives the child's wait status.
std::optional<std::string> inChild(const std::function<std::string()> &body, int *status = nullptr);

} // namespace vemo_test
