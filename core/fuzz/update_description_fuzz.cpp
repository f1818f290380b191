// Feeds arbitrary bytes to the reading of a signed update description and checks what it may
// offer: a package over https with its SHA-256, whose file name stays inside the updates folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "UpdateDescription.h"
#include "vemo/mibu_os.h"

// Most inputs are refused with a log line: a line each would be most of the time spent.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    mibu_debug_set_level(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string xml(reinterpret_cast<const char *>(data), size);
    update::parseDescription(xml);
    const VersionInfo offered = update::offeredPackage(xml);
    if (offered.versionCode == 0)
        return 0;
    const std::string name = update::packageName(offered.link);
    if (offered.versionCode < 0 || offered.link.rfind("https://", 0) != 0 || offered.sha256.size() != 64 ||
        name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        std::abort();
    return 0;
}
