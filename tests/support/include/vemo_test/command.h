// Output of a shell command a test runs (a checking tool such as ffprobe).
#pragma once

#include <string>

namespace vemo_test {

// The command's standard output; empty when it could not be started.
std::string command_output(const std::string &command);

} // namespace vemo_test
