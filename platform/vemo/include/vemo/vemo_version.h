/* Version of the middleware core. */
#ifndef VEMO_VEMO_VERSION_H
#define VEMO_VEMO_VERSION_H

#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vemo_version_info {
    int32_t major;
    int32_t minor;
    int32_t patch;
    char text[32]; /* "major.minor.patch", zero-terminated */
} vemo_version_info;

/* 0 with *info filled; 2 for a null pointer. */
VEMO_EXPORT int vemo_version_info_get(vemo_version_info *info);

#ifdef __cplusplus
}
#endif

#endif
