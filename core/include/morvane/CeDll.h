// Dynamic libraries. Results are 1 for success and 0 for failure.
#pragma once

#include "vemo/vemo_export.h"

extern "C" {
// Opens the library with lazy binding; *handle is null on failure.
VEMO_EXPORT int ce_dll_open(const char *path, void **handle);
// *address receives the symbol's address; 1 when it is not null.
VEMO_EXPORT int ce_dll_sym(void *handle, const char *name, void **address);
VEMO_EXPORT int ce_dll_close(void *handle);
}
