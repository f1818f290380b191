/* A middleware module for the loading tests: with MODULE_NAME defined it exports mibu_init,
 * which registers a table holding that name in class 99; without it, it exports no entry. */
#include "vemo/mibu_manager.h"

#ifdef MODULE_NAME
static const char *table[] = {MODULE_NAME};

VEMO_EXPORT int mibu_init(void) {
    return mibu_manager_register_interface(99, (void *)table);
}
#else
int plain_module_function(void) {
    return 7;
}
#endif
