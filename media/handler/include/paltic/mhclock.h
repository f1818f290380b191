/* The media clock: seconds that run with the core clock's tick and that time sources correct
 * ("hint") when they disagree with it by more than their type's threshold. Listeners hear of
 * every correction. Nothing in the system makes one; it is offered to users of the handler.
 *
 * Hint types and the difference beyond which a hint sets the clock: 1 more than 5 s, 2 more
 * than 20 s, 3 more than 3 s, 4 never, 5 always. */
#ifndef PALTIC_MHCLOCK_H
#define PALTIC_MHCLOCK_H

#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    MH_CLOCK_HINT_TYPES = 5
};

typedef struct mibu_mh_clock mibu_mh_clock;
struct mibu_mh_clock_state;

/* Called after a correction with the new time, the previous time minus the new one, and the
 * hint's type, under the clock's lock (so that removing a listener waits for its call). */
typedef void (*mibu_mh_clock_listener_fn)(void *context, double time, double difference, int32_t type);

typedef struct mibu_mh_clock_ops {
    /* Adds a listener; 1 when it is there already. */
    int (*register_listener)(mibu_mh_clock *clock, mibu_mh_clock_listener_fn listener, void *context);
    /* Removes it: when this returns, no call of it runs. 45 when it is not there. */
    int (*delete_listener)(mibu_mh_clock *clock, mibu_mh_clock_listener_fn listener, void *context);
    /* A time source's view of the time: recorded as the type's last hint, and set as the
     * clock's time when it differs by more than the type allows. 2 for a type outside 1 to 5. */
    int (*hint)(mibu_mh_clock *clock, double time, int32_t type);
    /* The last hint of a type, -999.0 before the first; -1 without a clock or for another type. */
    double (*get_last_time)(mibu_mh_clock *clock, int32_t type);
    /* The clock's time now: the time last set or read, advanced by the ticks since. -1 without
     * a clock. */
    double (*get_time)(mibu_mh_clock *clock);
} mibu_mh_clock_ops;

struct mibu_mh_clock {
    const mibu_mh_clock_ops *ops;
    struct mibu_mh_clock_state *state;
};

/* A clock at the current tick in seconds. */
VEMO_EXPORT int mibu_mh_create_clock(mibu_mh_clock **out);
/* Frees the clock and its listeners; 1 without a clock. */
VEMO_EXPORT int mibu_mh_delete_clock(mibu_mh_clock *clock);

#ifdef __cplusplus
}
#endif

#endif
