// Ways a database file of the core gets damaged on disk, made on a closed file.
#pragma once

#include <filesystem>

namespace vemo_test {

enum class Damage {
    Empty,     // the file is there with no byte in it
    CutInHalf, // the second half of the file is gone
    HeaderScribbled,
    InnerPages, // every page after the first (the schema) overwritten: it opens, its rows do not read
};

const char *damage_name(Damage damage);
void damage_file(const std::filesystem::path &path, Damage damage);

} // namespace vemo_test
