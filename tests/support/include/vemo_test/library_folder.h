// A library folder as the engine finds it at start-up: modules linked in under their names, the
// broadcast plug-in's scan configuration and location files. The including test target defines
// TESSAR_LIBRARY_DATA, the source folder of the plug-in's data (the CMake function
// tessar_library_folder gives it, with the paths of the modules and of the fixture multiplexes).
// Header only, for benchmarks too (target vemo_test_headers).
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace vemo_test {

struct Module {
    const char *file;
    const char *name;
};

// Makes `lib` and its "locations" folder, links the modules and copies "scan_conf.txt".
inline void layOutLibrary(const std::filesystem::path &lib, std::initializer_list<Module> modules) {
    std::filesystem::create_directories(lib / "locations");
    for (const Module &m : modules)
        std::filesystem::create_symlink(m.file, lib / m.name);
    std::filesystem::copy_file(TESSAR_LIBRARY_DATA "/scan_conf.txt", lib / "scan_conf.txt");
}

// A location file of `country` listing the frequencies, 8 MHz wide each.
inline void writeLocation(const std::filesystem::path &lib, const std::string &file, const std::string &country,
                          std::initializer_list<int> frequencies) {
    std::ofstream out(lib / "locations" / file, std::ios::trunc);
    out << "COUNTRY " << country << "\nFLAG " << country << ".png\n";
    for (int f : frequencies)
        out << f << " 8000000\n";
}

} // namespace vemo_test
