/* Operating-system services of the middleware core: memory, recursive mutexes, events,
 * threads, the core clock and the debug log.
 *
 * Results follow the core's convention: 0 success, 1 error, 2 bad argument, and
 * MIBU_WAIT_TIMEOUT (37) when a wait ran out. */
#ifndef VEMO_MIBU_OS_H
#define VEMO_MIBU_OS_H

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    MIBU_OK = 0,
    MIBU_ERROR = 1,
    MIBU_BAD_ARGUMENT = 2,
    MIBU_NO_MEMORY = 5,
    MIBU_WAIT_TIMEOUT = 37,
    MIBU_NOT_FOUND = 45,
};

/* ---- Memory: blocks from mibu_mem_calloc are zero-filled; whoever receives a block frees it. */
VEMO_EXPORT void *mibu_mem_calloc(size_t size);
VEMO_EXPORT void *mibu_mem_realloc(void *block, size_t size);
VEMO_EXPORT void mibu_mem_free(void *block);

/* ---- Mutexes: always recursive. The caller provides the storage, the core initialises it.
 *
 * A mutex may carry a name and a rank (vemo/mibu_lock_rank.h). Debug builds check the order:
 * a thread that asks for a ranked mutex while it holds another ranked mutex of the same or a
 * higher rank is aborted with both names and ranks. Taking again a mutex the thread already
 * holds is always allowed. mibu_mutex_init makes an unranked mutex, which is not checked.
 * `name` must outlive the mutex. */
typedef struct mibu_mutex {
    void *impl;
} mibu_mutex_t;

enum {
    MIBU_LOCK_RANK_NONE = 0
};

VEMO_EXPORT int mibu_mutex_init(mibu_mutex_t *mutex);
VEMO_EXPORT int mibu_mutex_init_ranked(mibu_mutex_t *mutex, const char *name, int rank);
VEMO_EXPORT int mibu_mutex_lock(mibu_mutex_t *mutex);
VEMO_EXPORT int mibu_mutex_unlock(mibu_mutex_t *mutex);
VEMO_EXPORT int mibu_mutex_destroy(mibu_mutex_t *mutex);

/* ---- Events ("conditions"): auto-reset. A signal given while nobody waits is kept and ends
 * the next wait at once; one signal wakes one waiter. */
typedef struct mibu_cond {
    void *impl;
} mibu_cond_t;

VEMO_EXPORT int mibu_cond_init(mibu_cond_t *cond);
/* 0 when signalled, MIBU_WAIT_TIMEOUT when `ms` passed on the core clock; ms 0 waits without limit. */
VEMO_EXPORT int mibu_cond_wait(mibu_cond_t *cond, uint32_t ms);
/* The same up to a moment of the core clock: a calendar moment, `epoch_ms` milliseconds since
 * 1970 (MIBU_WAIT_TIMEOUT once mibu_time_get_system_time_ms() has reached it), or a tick of
 * mibu_time_get_tick(). A deadline read off the clock is best waited for this way: turned into
 * a length first, it would come out too late when the clock moves between the reading and the
 * wait. */
VEMO_EXPORT int mibu_cond_wait_until(mibu_cond_t *cond, int64_t epoch_ms);
VEMO_EXPORT int mibu_cond_wait_until_tick(mibu_cond_t *cond, uint64_t tick);
/* Takes a signal that is pending without waiting: 0 when there was one, MIBU_WAIT_TIMEOUT
 * otherwise. Also serves to clear a signal nobody waited for. */
VEMO_EXPORT int mibu_cond_try_wait(mibu_cond_t *cond);
VEMO_EXPORT int mibu_cond_signal(mibu_cond_t *cond);
VEMO_EXPORT int mibu_cond_destroy(mibu_cond_t *cond);

/* ---- Threads. A handle is 0 when no thread could be created. */
typedef uintptr_t mibu_thread_t;
typedef void (*mibu_thread_entry_fn)(void *parameter);

VEMO_EXPORT mibu_thread_t mibu_thread_create(mibu_thread_entry_fn entry, void *parameter);
VEMO_EXPORT mibu_thread_t mibu_thread_create_lowprio(mibu_thread_entry_fn entry, void *parameter);
/* Waits until the thread has ended and releases the handle. `exit_value` is never written.
 * Called on the thread itself: 1, and the handle stays. */
VEMO_EXPORT int mibu_thread_join(mibu_thread_t thread, void **exit_value);
/* There is no safe way to end a thread from outside: this waits for it like mibu_thread_join. */
VEMO_EXPORT int mibu_thread_destroy(mibu_thread_t thread);

/* ---- The core clock. Every time the core and the modules read comes from here, so that
 * tests can stop it and move it forward. */
VEMO_EXPORT int64_t mibu_time_get_system_time(void); /* seconds since 1970 */
VEMO_EXPORT uint64_t mibu_time_get_tick(void);       /* milliseconds, monotonic */
VEMO_EXPORT int64_t mibu_time_get_system_time_ms(void);
/* Sleeps `ms` milliseconds of the core clock. */
VEMO_EXPORT void mibu_time_sleep(uint32_t ms);
/* Local calendar time of `seconds`; 0 on success. */
VEMO_EXPORT int mibu_localtime_s(int64_t seconds, struct tm *out);
/* Seconds since 1970 of a local calendar time, -1 when it cannot be represented. */
VEMO_EXPORT int64_t mibu_mktime(struct tm *local);

/* Test control: stops the clock at `epoch_ms` milliseconds since 1970 (0: at the present
 * time); from then on it moves only through mibu_clock_advance. */
VEMO_EXPORT void mibu_clock_set_manual(int64_t epoch_ms);
VEMO_EXPORT void mibu_clock_advance(int64_t ms);
/* Back to the real clock. */
VEMO_EXPORT void mibu_clock_set_real(void);
VEMO_EXPORT int mibu_clock_is_manual(void);
/* Test control: waits, at most `limit_ms` of real time, until the core is still: every thread
 * waiting in the core has looked at what it waits for, and at the stopped clock, since the call
 * began and sleeps on, none went on from a wait meanwhile, those that went on after the clock
 * last moved sleep again, and at least `waiters` threads sleep. What has not happened by then
 * does not happen until the clock moves or something beyond the core's waits stirs. MIBU_OK
 * when so, MIBU_WAIT_TIMEOUT when the limit ran out first, MIBU_ERROR while the clock runs. */
VEMO_EXPORT int mibu_clock_settle(uint32_t waiters, uint32_t limit_ms);

/* ---- Debug log. The level is a bit mask of categories; it can be set before anything else
 * exists (-65, for example, enables everything but 0x40). Lines go to standard error. */
enum {
    MIBU_LOG_ERROR = 0x01,
    MIBU_LOG_WARNING = 0x02,
    MIBU_LOG_INFO = 0x04,
    MIBU_LOG_DEBUG = 0x08,
    MIBU_LOG_TRACE = 0x10,
};

VEMO_EXPORT void mibu_debug_set_level(int mask);
VEMO_EXPORT int mibu_debug_get_level(void);
/* The category word of the lines the core's clients write: a client ORs a level into it. */
VEMO_EXPORT extern const int mibu_debug_category;
/* Writes one line when the level enables any bit of `category`, naming the source file and line
 * it came from (MIBU_HERE gives the caller's). */
VEMO_EXPORT void mibu_debug_log(int category, const char *source, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
#define MIBU_HERE __FILE__, __LINE__

#ifdef __cplusplus
}
#endif

#endif
