// Reads arbitrary bytes as a theme property file, through the file as the theme engine does,
// and looks up the keys the text names: no read goes past the text, and a look-up of a key
// gives its value or the default, never a crash.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "ThemeReader/Properties.h"

namespace {

std::string path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    char folder[] = "/tmp/theme_properties_fuzz.XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    path = std::string(folder) + "/fuzz.properties";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const Properties properties(QString::fromStdString(path));
    std::vector<std::string> words;
    Properties::tokenize(std::string_view(reinterpret_cast<const char *>(data), size), words, " :\n\t\r{};");
    for (const std::string &key : words) {
        properties.getInt(key, 0, {INT_MIN, INT_MAX});
        properties.getBoolean(key, false);
        properties.getString(key, "");
        properties.getStringList(key, "d");
    }
    return 0;
}
