// Reads arbitrary text as scan_conf.txt: every code it lists is a non-empty text without line
// breaks and without trailing blanks.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScanFiles.h"
#include "vemo/mibu_os.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    mibu_debug_set_level(0); // every skipped line is logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    for (const std::string &code : tessar::parseLanguages("scan_conf.txt", text)) {
        if (code.empty() || code.find_first_of("\n:") != std::string::npos ||
            code.find_last_not_of(" \t\r\n") != code.size() - 1)
            std::abort();
    }
    return 0;
}
