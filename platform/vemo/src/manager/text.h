// Texts handed out by the manager.
#pragma once

#include <string>

namespace vemo::core {

// A zero-terminated copy in a block of mibu_mem_calloc, null when out of memory.
char *duplicate(const std::string &text);

} // namespace vemo::core
