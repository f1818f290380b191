// Runs a program without a shell, so no argument is ever interpreted.
#pragma once

#include <string>
#include <vector>

namespace ts_kit {

// Runs args[0] (looked up in PATH) and returns what it wrote to standard output; throws
// std::runtime_error when it cannot start or exits with a status other than 0.
std::string run_program(const std::vector<std::string>& args);

}  // namespace ts_kit
