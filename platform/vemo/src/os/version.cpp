#include "vemo/vemo_version.h"

#include <cstdio>

#include "vemo/mibu_os.h"

int vemo_version_info_get(vemo_version_info *info) {
    if (!info)
        return MIBU_BAD_ARGUMENT;
    info->major = VEMO_VERSION_MAJOR;
    info->minor = VEMO_VERSION_MINOR;
    info->patch = VEMO_VERSION_PATCH;
    std::snprintf(info->text, sizeof info->text, "%d.%d.%d", info->major, info->minor, info->patch);
    return MIBU_OK;
}
