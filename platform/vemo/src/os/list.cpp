#include "vemo/mibu_list.h"

#include "vemo/mibu_os.h"

namespace {

mibu_list_link_t *link_of(const void *element) {
    return static_cast<mibu_list_link_t *>(const_cast<void *>(element));
}

bool contains(const mibu_list_t *list, const mibu_list_link_t *link) {
    for (const mibu_list_link_t *l = list->first; l; l = l->next)
        if (l == link)
            return true;
    return false;
}

} // namespace

extern "C" {

int mibu_list_add(mibu_list_t *list, void *element) {
    if (!list || !element)
        return MIBU_BAD_ARGUMENT;
    mibu_list_link_t *link = link_of(element);
    if (link->next || link->prev || list->first == link)
        return MIBU_ERROR;
    link->prev = list->last;
    if (list->last)
        list->last->next = link;
    else
        list->first = link;
    list->last = link;
    ++list->count;
    return MIBU_OK;
}

int mibu_list_remove(mibu_list_t *list, void *element) {
    if (!list || !element)
        return MIBU_BAD_ARGUMENT;
    mibu_list_link_t *link = link_of(element);
    if (!contains(list, link))
        return MIBU_NOT_FOUND;
    (link->prev ? link->prev->next : list->first) = link->next;
    (link->next ? link->next->prev : list->last) = link->prev;
    link->next = link->prev = nullptr;
    --list->count;
    return MIBU_OK;
}

void *mibu_list_first(const mibu_list_t *list) {
    return list ? list->first : nullptr;
}

void *mibu_list_last(const mibu_list_t *list) {
    return list ? list->last : nullptr;
}

void *mibu_list_next(const void *element) {
    return element ? link_of(element)->next : nullptr;
}

size_t mibu_list_count(const mibu_list_t *list) {
    return list ? list->count : 0;
}

void *mibu_list_find(const mibu_list_t *list, mibu_list_match_fn match, void *context) {
    if (!list || !match)
        return nullptr;
    for (mibu_list_link_t *l = list->first; l; l = l->next)
        if (match(l, context))
            return l;
    return nullptr;
}

int mibu_list_clear(mibu_list_t *list, mibu_list_release_fn release) {
    if (!list)
        return MIBU_BAD_ARGUMENT;
    mibu_list_link_t *l = list->first;
    list->first = list->last = nullptr;
    list->count = 0;
    while (l) {
        mibu_list_link_t *next = l->next;
        l->next = l->prev = nullptr;
        if (release)
            release(l);
        l = next;
    }
    return MIBU_OK;
}

} // extern "C"
