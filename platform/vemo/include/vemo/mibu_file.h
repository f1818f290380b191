/* Files and folders of the middleware core.
 *
 * Paths are zero-terminated UTF-8 text. Where a result goes into a caller's buffer, the
 * capacity counts the terminating zero, and a result that would not fit is refused with 1:
 * no path is ever cut to fit. Results: 0 success, 1 error, 2 bad argument, 45 (MIBU_NOT_FOUND)
 * for a missing path or the end of a folder listing. */
#ifndef VEMO_MIBU_FILE_H
#define VEMO_MIBU_FILE_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Open files */
typedef struct mibu_file mibu_file_t;

enum { MIBU_FILE_SEEK_SET = 0, MIBU_FILE_SEEK_CUR = 1, MIBU_FILE_SEEK_END = 2 };

/* Opens `path` with a stdio mode: "r", "w" (creates or empties), "a" (creates, appends),
 * each optionally followed by "b" and/or "+". 1 when the file cannot be opened. */
VEMO_EXPORT int mibu_file_open(mibu_file_t **out_file, const char *path, const char *mode);
/* Reads up to `size` bytes; 0 when at least one byte came, 1 at the end of the file or on an
 * error. `out_read` (may be null) gets the count. */
VEMO_EXPORT int mibu_file_read(mibu_file_t *file, void *buffer, size_t size, size_t *out_read);
/* 0 when all `size` bytes were written. */
VEMO_EXPORT int mibu_file_write(mibu_file_t *file, const void *data, size_t size);
VEMO_EXPORT int mibu_file_seek(mibu_file_t *file, int64_t offset, int whence);
VEMO_EXPORT int mibu_file_tell(mibu_file_t *file, int64_t *out_position);
/* Closes and frees the file; 1 when buffered data could not be written. */
VEMO_EXPORT int mibu_file_close(mibu_file_t *file);

/* ---- Paths */
/* 0 when `path` EXISTS (file or folder), 45 when it does not. */
VEMO_EXPORT int mibu_file_exists(const char *path);
/* Removes a file (not a folder); 45 when it does not exist. */
VEMO_EXPORT int mibu_file_remove(const char *path);
/* Creates every missing folder named before a "/" in `path`: for "a/b/c.ts" the folders "a"
 * and "a/b"; a path ending in "/" thus creates that folder itself. 1 when a part exists as
 * something other than a folder or cannot be made. */
VEMO_EXPORT int mibu_file_path_create(const char *path);
/* `folder`, one "/" unless the folder is empty or already ends in one, and `name` without
 * leading slashes, into `out`. `flags` must be 0. 1 when it does not fit `capacity`; `out`
 * then holds the empty text. `out` may be the buffer `folder` lies in. */
VEMO_EXPORT int mibu_file_path_join(char *out, size_t capacity, const char *folder, const char *name, int flags);

/* Sets a damaged file aside, never deleting it: renames `path` to "<path>.damaged", or
 * "<path>.damaged.1" and on when that name is taken, and each companion of it that exists (`path`
 * followed by one of the suffixes of the null-terminated list `companions`, which may be null: a
 * database's logs) to the new name followed by the same suffix. A name is taken when anything
 * (a link included) has it or one of its companion names. `path` itself is moved as it is, a link
 * as the link. Nothing is ever replaced: a name that turns up between the look and the move
 * sends the file and its companions on to the next free name together. The new name goes into
 * `out_aside` when it is not null (`capacity` counts its zero). 0 when `path` was moved; 45 when
 * it does not exist; 1 when it could not be moved (errno tells why) or the new name does not fit
 * `capacity`, and then nothing was moved. */
VEMO_EXPORT int mibu_file_set_aside(const char *path, const char *const *companions, char *out_aside, size_t capacity);

/* Makes the zero-terminated text in `buffer` (at most `capacity` bytes with its zero) a name
 * that cannot leave its folder, always the same for the same text:
 *   mode 0 (MIBU_FILE_LEGALIZE_NAME): one file name; every "/" is replaced.
 *   mode 1 (MIBU_FILE_LEGALIZE_RELATIVE_PATH): a path; "/" separates names and empty names
 *   are dropped. A leading "/" is kept, so that a folder joined with an outside name stays
 *   where the folder is (no ".." survives to climb out of it); a path without one stays relative.
 * In every name, control characters, bytes that are not valid UTF-8 and \ : * ? " < > | become
 * "_"; of two dots in a row the second becomes "_" (".." gives "._"), a name "." becomes "_",
 * and an empty result is "_". A name longer than 255
 * bytes is cut on a character boundary and ends in "~" and eight hexadecimal digits of a hash
 * of the whole name, so that long names that differ only in their tails stay apart.
 * 1 when the result does not fit `capacity` (the buffer is then unchanged); 2 for an unknown
 * mode or a text without a zero inside `capacity`. */
enum { MIBU_FILE_LEGALIZE_NAME = 0, MIBU_FILE_LEGALIZE_RELATIVE_PATH = 1 };
VEMO_EXPORT int mibu_file_legalize_filename(char *buffer, size_t capacity, int mode);

/* ---- Folders */
typedef struct mibu_dir mibu_dir_t;

enum { MIBU_FILE_KIND_OTHER = 0, MIBU_FILE_KIND_FOLDER = 1, MIBU_FILE_KIND_FILE = 2 };

typedef struct mibu_dir_entry {
    int32_t kind;  /* MIBU_FILE_KIND_*; a symbolic link counts as what it points to */
    char name[256];
} mibu_dir_entry_t;

VEMO_EXPORT int mibu_file_directory_open(mibu_dir_t **out_dir, const char *path);
/* The next entry in the order the file system gives ("." and ".." left out); 45 when no
 * entries remain. */
VEMO_EXPORT int mibu_file_directory_read(mibu_dir_t *dir, mibu_dir_entry_t *out_entry);
VEMO_EXPORT int mibu_file_directory_close(mibu_dir_t *dir);
/* Removes a folder with everything in it (links inside are removed, not followed). 45 when
 * it does not exist, 1 when `path` is not a folder, 2 for the root folder. */
VEMO_EXPORT int mibu_file_directory_remove(const char *path);

#ifdef __cplusplus
}
#endif

#endif
