/* A big-endian bit reader over bytes held in place (network headers, payload headers).
 *
 * Reads take up to 32 bits, most significant first, and count the bits read. A read that would
 * pass the end, or asks for more than 32 bits, fails: it gives 0 and leaves the reader failed,
 * so that every later read gives 0 too. A parser can thus read a whole header and check
 * mibu_bitreader_ok once. The reader never writes to the bytes and never reads past `length`. */
#ifndef VEMO_MIBU_BITS_H
#define VEMO_MIBU_BITS_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mibu_bitreader {
    const uint8_t *data;
    size_t length;   /* bytes */
    size_t position; /* bits read so far */
    int32_t failed;  /* 1 once a read failed */
} mibu_bitreader_t;

/* Starts a reader at the first bit of `data` (`length` bytes; data may be null when length is 0). */
VEMO_EXPORT int mibu_bitreader_init(mibu_bitreader_t *reader, const void *data, size_t length);
/* The next `count` bits (0 to 32) as a number; 0 when the reader is or becomes failed. */
VEMO_EXPORT uint32_t mibu_bitreader_get(mibu_bitreader_t *reader, unsigned count);
/* Passes over `count` bits; 1 (and failed) when fewer remain. */
VEMO_EXPORT int mibu_bitreader_skip(mibu_bitreader_t *reader, size_t count);
/* Moves to the next byte boundary (nothing when on one). */
VEMO_EXPORT int mibu_bitreader_align(mibu_bitreader_t *reader);
/* 1 while no read has failed. */
VEMO_EXPORT int mibu_bitreader_ok(const mibu_bitreader_t *reader);
/* Bits read so far, and bits left (0 once failed). */
VEMO_EXPORT size_t mibu_bitreader_bits_read(const mibu_bitreader_t *reader);
VEMO_EXPORT size_t mibu_bitreader_bits_left(const mibu_bitreader_t *reader);

#ifdef __cplusplus
}
#endif

#endif
