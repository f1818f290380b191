/* Layout checks of the operation tables that the core and the middleware modules share. A
 * table is an array of pointer-sized words that callers use by position; its struct names the
 * words in order, and these checks hold every named member to its word number and the struct
 * to its length, so that a member added, dropped or retyped cannot move the others. */
#ifndef VEMO_MODULES_TABLE_WORDS_H
#define VEMO_MODULES_TABLE_WORDS_H

#include <stddef.h>

#ifdef __cplusplus
#define VEMO_TABLE_ASSERT static_assert
#else
#define VEMO_TABLE_ASSERT _Static_assert
#endif

/* Member `member` of table `type` is word `word`. */
#define VEMO_TABLE_WORD(type, member, word)                                                                            \
    VEMO_TABLE_ASSERT(offsetof(type, member) % sizeof(void *) == 0 &&                                                  \
                          offsetof(type, member) / sizeof(void *) == (word),                                           \
                      #type "." #member " is word " #word)
/* Table `type` has `words` words. */
#define VEMO_TABLE_LENGTH(type, words)                                                                                 \
    VEMO_TABLE_ASSERT(sizeof(type) == (size_t)(words) * sizeof(void *), #type " has " #words " words")

#endif
