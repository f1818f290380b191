/* A middleware module for the loading tests: with MODULE_NAME defined it exports mibu_init,
 * which registers a table holding that name in class 99; without it, it exports no entry. */
#include <stdint.h>

int mibu_manager_register_interface(int32_t interface_class, void *table);

#ifdef MODULE_NAME
static const char *table[] = {MODULE_NAME};

int mibu_init(void) {
    return mibu_manager_register_interface(99, (void *)table);
}
#else
int plain_module_function(void) {
    return 7;
}
#endif
