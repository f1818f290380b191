// The fuzz input as a file, for the fuzz targets of readers that take a path: one file a process,
// in a temporary folder of its own, written anew for each input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace vemo_test {

class FuzzInputFile {
public:
    // The file `name` in a new folder /tmp/<folder>.XXXXXX.
    FuzzInputFile(const std::string &folder, const std::string &name) {
        std::string made = "/tmp/" + folder + ".XXXXXX";
        if (!mkdtemp(made.data()))
            std::abort();
        path_ = made + "/" + name;
    }

    // Writes the input into the file and gives its path.
    const std::string &write(const uint8_t *data, size_t size) const {
        FILE *file = std::fopen(path_.c_str(), "wb");
        if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            std::abort();
        return path_;
    }

private:
    std::string path_;
};

} // namespace vemo_test
