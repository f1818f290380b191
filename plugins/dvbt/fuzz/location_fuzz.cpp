// Reads arbitrary text as a location file: the configuration never holds more entries than it
// has slots, and every entry it keeps has a frequency and a bandwidth.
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
    const tessar::Location location = tessar::parseLocation("fuzz.txt", text);
    const vemo_scan_configuration &c = location.configuration;
    if (c.count < 0 || c.count > VEMO_SCAN_MAX_ENTRIES)
        std::abort();
    for (int32_t i = 0; i < c.count; ++i)
        if (c.entries[i].frequency <= 0 || c.entries[i].bandwidth <= 0)
            std::abort();
    if (location.country.find('\n') != std::string::npos || location.flag.find('\n') != std::string::npos)
        std::abort();
    return 0;
}
