#include "morvane/CeDll.h"

#include <dlfcn.h>

int ce_dll_open(const char *path, void **handle) {
    if (!handle)
        return 0;
    *handle = path ? dlopen(path, RTLD_LAZY) : nullptr;
    if (!*handle) {
        dlerror(); // the reason is not reported; clear it for the next caller
        return 0;
    }
    return 1;
}

int ce_dll_sym(void *handle, const char *name, void **address) {
    if (!handle || !name || !address)
        return 0;
    *address = dlsym(handle, name);
    return *address ? 1 : 0;
}

int ce_dll_close(void *handle) {
    return handle && dlclose(handle) == 0 ? 1 : 0;
}
