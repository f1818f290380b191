// Reads arbitrary bytes as a theme property file, through the file as the theme engine does,
// and looks up the keys the text names: no read goes past the text, and a look-up of a key
// gives its value or the default, never a crash.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ThemeReader/Properties.h"
#include "vemo_test/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const vemo_test::FuzzInputFile file("theme_properties_fuzz", "fuzz.properties");
    const Properties properties(QString::fromStdString(file.write(data, size)));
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
