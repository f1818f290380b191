/* Intrusive doubly linked lists of the middleware core.
 *
 * An element is any record whose FIRST member is a mibu_list_link_t; the list links the
 * records themselves and never allocates or frees them. A zero-filled mibu_list_t is an empty
 * list. An element belongs to at most one list at a time. The list takes no lock: callers that
 * share one between threads guard it themselves. */
#ifndef VEMO_MIBU_LIST_H
#define VEMO_MIBU_LIST_H

#include <stddef.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mibu_list_link {
    struct mibu_list_link *next;
    struct mibu_list_link *prev;
} mibu_list_link_t;

typedef struct mibu_list {
    mibu_list_link_t *first;
    mibu_list_link_t *last;
    size_t count;
} mibu_list_t;

/* Appends `element` (a record beginning with a mibu_list_link_t) at the end. 2 for a null
 * list or element, 1 when the element is already in this list or still has neighbours. */
VEMO_EXPORT int mibu_list_add(mibu_list_t *list, void *element);
/* Unlinks `element`; 45 when it is not in this list. */
VEMO_EXPORT int mibu_list_remove(mibu_list_t *list, void *element);

/* Walking: first and last element, and the neighbours of one; null at the ends. */
VEMO_EXPORT void *mibu_list_first(const mibu_list_t *list);
VEMO_EXPORT void *mibu_list_last(const mibu_list_t *list);
VEMO_EXPORT void *mibu_list_next(const void *element);
VEMO_EXPORT size_t mibu_list_count(const mibu_list_t *list);

/* First element for which `match`(element, context) returns non-zero, or null. */
typedef int (*mibu_list_match_fn)(const void *element, void *context);
VEMO_EXPORT void *mibu_list_find(const mibu_list_t *list, mibu_list_match_fn match, void *context);

/* Unlinks every element in order and hands each to `release` (may be null: then the elements
 * are only unlinked). The release function may free the element. */
typedef void (*mibu_list_release_fn)(void *element);
VEMO_EXPORT int mibu_list_clear(mibu_list_t *list, mibu_list_release_fn release);

#ifdef __cplusplus
}
#endif

#endif
