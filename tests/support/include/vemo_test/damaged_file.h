// Damage done to database files in tests of whatever opens them: the states a file is found in
// after a full disk, a crash in the middle of a write, or a bad copy.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>

namespace vemo_test {

struct FileDamage {
    const char *name;
    void (*apply)(const std::filesystem::path &path);
    friend void PrintTo(const FileDamage &damage, std::ostream *os) { *os << damage.name; }
};

// The file emptied, cut in half, its header scribbled over, and a page in its middle (the
// second page of a file of two) scribbled over. Pages are SQLite's 4096 bytes.
std::span<const FileDamage> database_damages();

} // namespace vemo_test
