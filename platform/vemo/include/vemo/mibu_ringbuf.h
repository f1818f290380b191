/* Bounded ring buffer of fixed-size blocks between one producer and one consumer thread.
 *
 * A block is `block_size` bytes copied in by write and out by read; a block usually carries a
 * pointer to data the consumer frees. Blocks still queued when the buffer is flushed or
 * released are handed to the release function, which frees what they point to. */
#ifndef VEMO_MIBU_RINGBUF_H
#define VEMO_MIBU_RINGBUF_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses besides 0 (done), 2 (bad argument) and MIBU_WAIT_TIMEOUT (37). */
enum {
    MIBU_RING_BUFFER_FULL = 70,   /* write without waiting found no free block */
    MIBU_RING_BUFFER_EMPTY = 71,  /* read without waiting found no block */
    MIBU_RING_BUFFER_CLOSED = 72, /* the buffer is being released */
};

typedef struct mibu_ring_buffer mibu_ring_buffer_t;
/* Called with a queued block's bytes when it is dropped by flush or dealloc, with the
 * buffer's lock held: it must not call the buffer. */
typedef void (*mibu_ring_buffer_release_fn)(void *block);

/* A buffer of `block_count` blocks of `block_size` bytes; null for a zero count or size, or
 * when memory runs out. `name` (may be null) names the buffer in log lines; `release` may be null. */
VEMO_EXPORT mibu_ring_buffer_t *mibu_ring_buffer_alloc(const char *name, uint32_t block_count, uint32_t block_size,
                                           mibu_ring_buffer_release_fn release);

/* Queues a copy of `block_size` bytes from `block`. When every block is taken: with `wait` 0
 * refuses at once (MIBU_RING_BUFFER_FULL), otherwise waits for room or for the buffer to close.
 * The result is also stored in `status` when that is not null. */
VEMO_EXPORT int mibu_ring_buffer_write(mibu_ring_buffer_t *rb, const void *block, int wait, int *status);

/* Takes the oldest block into `block`. When none is queued: with `wait` 0 returns
 * MIBU_RING_BUFFER_EMPTY, otherwise waits `timeout_ms` of the core clock (0: without limit)
 * and returns MIBU_WAIT_TIMEOUT when none came. A buffer being released ends the wait with
 * MIBU_RING_BUFFER_CLOSED. The result is also stored in `status` when that is not null. */
VEMO_EXPORT int mibu_ring_buffer_read(mibu_ring_buffer_t *rb, void *block, int wait, int *status, uint32_t timeout_ms);

/* Number of queued blocks. */
VEMO_EXPORT uint32_t mibu_ring_buffer_count(mibu_ring_buffer_t *rb);

/* Drops every queued block through the release function. */
VEMO_EXPORT int mibu_ring_buffer_flush(mibu_ring_buffer_t *rb);

/* Drops the queued blocks through the release function, wakes a blocked reader and writer
 * (they return MIBU_RING_BUFFER_CLOSED), waits until they have left, and frees the buffer.
 * No call may start on the buffer once this has begun. */
VEMO_EXPORT int mibu_ring_buffer_dealloc(mibu_ring_buffer_t *rb);

#ifdef __cplusplus
}
#endif

#endif
