/* SQL databases of the middleware core: file-backed SQLite databases with results that are
 * copied out when a statement runs, so that one handle can serve several threads.
 *
 * Results follow the core's convention: 0 success, 1 error, 2 bad argument.
 *
 * Statements may use the older dialect of the stored schemas: a column declared
 * "<name> [UNSIGNED] INTEGER AUTOINCREMENT" becomes the table's auto-incremented row id, and
 * "DELETE FROM *" empties every table of the database. Everything else is SQLite's SQL. */
#ifndef VEMO_MIBU_DB_H
#define VEMO_MIBU_DB_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mibu_database mibu_database;
typedef struct mibu_db_result mibu_db_result;

/* ---- Opening and closing.
 * create 0: opens an existing database file; a missing or unreadable file, or one that is no
 *           regular file (a pipe would block its first read), gives 1.
 * create 1: as 0, but a missing file is created (empty) and the result is 0. An existing file
 *           that is not a database is never overwritten: the result is 1.
 * On failure *db is null and one line naming the path and the reason goes to the debug log. */
VEMO_EXPORT int mibu_db_open(const char *path, mibu_database **db, int create);
/* ---- Damage: a file that opens as no database (or is no regular file), or whose pages fail
 * SQLite's quick check. A damaged file is never deleted: it is renamed "<path>.damaged"
 * (".damaged.1" and on when that name is taken), its write-ahead log beside it, with one line
 * in the debug log that names it and what was wrong.
 * mibu_db_open_checked: as mibu_db_open with create 1, but a damaged file is set aside and a
 * new, empty one opened in its place; *recreated (may be null) is then 1. A file that cannot
 * be opened for another reason (no right to read it, no folder) is left alone. 1 when no
 * database could be opened. */
VEMO_EXPORT int mibu_db_open_checked(const char *path, mibu_database **db, int *recreated);
/* A new, empty database of this handle's alone, kept in memory: nothing is written anywhere,
 * and it is gone when the handle closes. It is never damaged, so it is never set aside (1). */
VEMO_EXPORT int mibu_db_open_memory(mibu_database **db);
/* 1 when the quick check finds the handle's file damaged; 0 when it is whole or the check could
 * not tell (the file busy, no memory). */
VEMO_EXPORT int mibu_db_is_damaged(mibu_database *db);
/* Sets the handle's file aside and opens a new, empty one in its place under the same handle,
 * for a file found damaged while in use. Not inside a transaction (1). 0 when a new file took
 * its place; otherwise 1 and the handle reads the old file again where it still can. */
VEMO_EXPORT int mibu_db_set_aside(mibu_database *db);
/* Closes the handle (null is accepted). Statements still running on other threads must have
 * returned first. */
VEMO_EXPORT int mibu_db_close(mibu_database *db);
/* Durability point: every change made so far is on disk when it returns 0. Changes are kept
 * by the file from the moment their statement returns, whether or not save is called. */
VEMO_EXPORT int mibu_db_save(mibu_database *db);

/* ---- Statements. *result receives a result for every statement that succeeded (also for
 * statements that return no rows); the caller frees it with mibu_db_result_free. On failure
 * *result is null. `result` may be null when the rows are not wanted. A text may hold several statements separated by ';': they succeed or fail
 * together (a failing text leaves the database as it was). The rows are those of the last
 * statement that returns columns. Statements of one handle run one at a time. */
VEMO_EXPORT int mibu_db_execute(mibu_database *db, const char *sql, mibu_db_result **result);
/* printf-style form of mibu_db_execute; the text has no length limit. Values from outside
 * belong in mibu_db_executep, not in the format's arguments. */
VEMO_EXPORT int mibu_db_executef(mibu_database *db, mibu_db_result **result, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

/* Bound values for mibu_db_executep, one per '?' of the statement, in order. */
typedef enum mibu_db_value_type {
    MIBU_DB_NULL = 0,
    MIBU_DB_INT64 = 1,
    MIBU_DB_TEXT = 2, /* zero-terminated UTF-8 text */
    MIBU_DB_BLOB = 3, /* `size` bytes at `blob` */
} mibu_db_value_type;

typedef struct mibu_db_value {
    mibu_db_value_type type;
    int64_t integer;
    const char *text;
    const void *blob;
    size_t size;
} mibu_db_value;

/* One statement with `count` bound values; the values are copied before it returns. */
VEMO_EXPORT int mibu_db_executep(mibu_database *db, const char *sql, mibu_db_result **result, size_t count,
                     const mibu_db_value *values);

/* ---- Transactions, for batches of writes. A transaction belongs to the thread that began
 * it: statements of other threads on the handle wait until it ends. They nest: only the
 * outermost commit writes, and a rollback at any depth makes the outermost end undo
 * everything (its commit then gives 1). Commit and rollback without a transaction of the
 * calling thread give 1. */
VEMO_EXPORT int mibu_db_begin(mibu_database *db);
VEMO_EXPORT int mibu_db_commit(mibu_database *db);
VEMO_EXPORT int mibu_db_rollback(mibu_database *db);

/* The largest id the auto-incremented column of `table` has assigned so far (0 while none
 * was): right after an insert, the id of that row. 1 when the table does not exist or has no
 * such column. */
VEMO_EXPORT int mibu_db_get_autoincrement_value(mibu_database *db, const char *table, int64_t *value);

/* ---- Results. */
VEMO_EXPORT uint32_t mibu_db_result_get_row_count(const mibu_db_result *result);
/* Moves to the next row, the first call to the first row: 0 while a row is reached, 1 after
 * the last, 2 for a null result. */
VEMO_EXPORT int mibu_db_result_next_row(mibu_db_result *result);
/* Values of the current row by column name. 1 when there is no current row, no such column,
 * or the value is NULL or (for the numbers) not an integer; *out is then unchanged.
 * The text stays valid until the result is freed. Unsigned reads of negative values wrap as
 * C conversions do (-1 reads as UINT64_MAX). */
VEMO_EXPORT int mibu_db_result_get_text(const mibu_db_result *result, const char *column, const char **out);
VEMO_EXPORT int mibu_db_result_get_int(const mibu_db_result *result, const char *column, int64_t *out);
VEMO_EXPORT int mibu_db_result_get_uint(const mibu_db_result *result, const char *column, uint64_t *out);
VEMO_EXPORT int mibu_db_result_get_blob(const mibu_db_result *result, const char *column, const void **data,
                            size_t *size);
VEMO_EXPORT void mibu_db_result_free(mibu_db_result *result);

/* ---- Escaping for values placed between single quotes: doubles every single quote of the
 * zero-terminated text in `buffer`, in place. When the escaped text and its terminator would
 * not fit in `capacity` bytes, gives 1 and leaves the buffer unchanged. */
VEMO_EXPORT int mibu_db_escape_string(char *buffer, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif
