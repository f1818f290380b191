// The layering check: a table says which components each component may include, and the
// source tree is read against it. Every #include of a C or C++ file is resolved to the file it
// names (beside the including file first, then anywhere in the tree by its trailing path; a
// name found nowhere in the tree is a system or generated header and is not checked), and
// every include folder a CMake file names must lie in that file's own component: a component
// reaches another's headers by linking its target, never by a path.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

struct Component {
    std::string folder;             // below the source root; the longest matching folder owns a file
    std::vector<std::string> code;  // the components its code may include (its own always)
    std::vector<std::string> tests; // what its tests, benchmarks, fuzz targets and tools may include besides
};

using Table = std::vector<Component>;

class Tree {
public:
    // Reads the C and C++ files and the CMake files below `root`, leaving out hidden folders and
    // folders named "build".
    Tree(const std::filesystem::path &root, Table table);

    // One line per finding, naming the file (and line) and what is wrong.
    std::vector<std::string> unplaced_files() const;
    std::vector<std::string> include_violations() const;
    std::vector<std::string> include_folder_violations() const;

private:
    const Component *owner(const std::string &path) const;
    bool may_include(const Component &from, bool test_code, const std::string &to) const;

    std::filesystem::path root_;
    Table table_;
    std::vector<std::string> sources_; // relative to the root, '/'-separated
    std::vector<std::string> cmake_files_;
};

// The cycles among the components' code: each as "a -> b -> a". The table of a layered tree has
// none.
std::vector<std::string> cycles(const Table &table);

} // namespace layering
