/* What the module exports beside its entry mibu_init, for other modules of the core to call;
 * nothing in the program calls any of it. Any thread may call them.
 *
 * The event state belongs to the task that mibu_init made and is kept on its thread. Called on
 * another thread, an operation on it waits for the task to finish what it is doing and run it:
 * a moment usually, but up to 20 s while the task is held up (a slow disk, a transaction of the
 * caller's on the provider's database, which the task then waits for) or stopped, after which it
 * gives up (the results below say with what). While the task waits in an operation of another
 * module (a receiver's, which may wait for a thread of that module, or a callback the task runs),
 * the operation runs at once on the caller's thread, so a caller on a thread the task waits on
 * is never held up. Before a successful mibu_init there is no task, and the operations on its
 * state keep nothing. */
#ifndef KIRU_MODULE_EXPORTS_H
#define KIRU_MODULE_EXPORTS_H

#include <stdint.h>

#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An event stored from an EIT. */
typedef struct mibu_mpeg2_program_event {
    uint16_t service_id;
    uint16_t event_id;
    int64_t start_time; /* seconds since 1970 */
    uint16_t transport_stream_id;
    uint16_t original_network_id;
} mibu_mpeg2_program_event;

/* The module reads no bouquet (BIT) or content (CDT) table: 0. */
VEMO_EXPORT int mibu_mpeg2_handle_bit(void);
VEMO_EXPORT int mibu_mpeg2_handle_cdt(void);

/* Event state: the versions of the EIT sub-table sections taken, by which the parsers also drop
 * the repeats of a section. It is rebuilt from the database, or emptied when there is none; the
 * versions of the other tables are forgotten. When the task does not answer, nothing changes. */
VEMO_EXPORT void mibu_mpeg2_events_init_state(mibu_database *db);
/* The module keeps no list of the events stored: nothing to empty. */
VEMO_EXPORT void _init_program_event_state(void);
/* 1 when the section of that EIT sub-table holds this version already; otherwise the version is
 * recorded for it and the result is 0 (0 also when the task did not answer). The first two words
 * are not used. */
VEMO_EXPORT int mibu_mpeg2_events_up_to_date(intptr_t unused1, intptr_t unused2, uint16_t ts_id, uint16_t on_id,
                                             uint16_t service_id, uint8_t table_id, uint8_t section_number,
                                             uint8_t version);
/* The entry of the event: its ids and start time as given. */
VEMO_EXPORT mibu_mpeg2_program_event mibu_mpeg2_events_update_state(uint16_t ts_id, uint16_t on_id, uint16_t service_id,
                                                                    uint16_t event_id, int64_t start_time);

/* The guide queries' cached service and event are forgotten. */
VEMO_EXPORT void mibu_mpeg2_metadata_init_state(void);
/* The debug listing needs nothing set up: does nothing. */
VEMO_EXPORT void mibu_mpeg2_debug_init(void);

/* Removes the multiplex with its services, their components, events and texts, and its
 * network name: 0, or 1 when a statement fails (what was removed by then stays removed). */
VEMO_EXPORT int mibu_mpeg2_remove_multiplex(mibu_database *db, int32_t multiplex_id);

/* The frequency of a terrestrial delivery system descriptor: its first 32-bit field (the centre
 * frequency, in units of 10 Hz), in Hz; 0 outside 177.5 to 862 MHz. `body` holds the `length`
 * bytes after the descriptor's tag and length. 0 done, 1 when the body is too short for the field
 * (the frequency is then 0), 2 for a null argument. */
VEMO_EXPORT int _handle_terrestrial_delivery_system_descriptor(const uint8_t *body, intptr_t length,
                                                               uint32_t *frequency);
/* The same for a cable delivery system descriptor, whose first 32-bit field is the frequency in
 * eight BCD digits of MHz, four of them decimals; a field that is not BCD is refused as well (1). */
VEMO_EXPORT int _handle_cable_delivery_system_descriptor(const uint8_t *body, intptr_t length, uint32_t *frequency);
/* 1 when a logo transmission descriptor is too short for what it says it carries, else 0.
 * `length` is its length field: `descriptor`, from its tag on, holds length + 2 bytes. Too short
 * is: no body (length 0 or less, or no descriptor), or of logo transmission type 1 (byte 2) less
 * than 7 bytes of body, or of type 2 less than 3. */
VEMO_EXPORT int _handle_logo_transmission_descriptor(const uint8_t *descriptor, intptr_t length);

/* Sets section filters of a receiver anew while the task monitors its multiplex: with `pid` 17
 * the SDT filter, with 16 the NIT filter, each in place of the one on its PID; with any other PID
 * and `flag` 2 every filter of the receiver goes (the programme guide's too) and its PMT, NIT and
 * SDT filters are set again. Each waits for a version other than the one stored. `task_id` is the
 * module's task (8), `source` the receiver's source id. The task does it when it comes to it; the
 * caller does not wait: 0 handed to the task, 1 no task took it, 2 another task id or a PID above
 * 0x1FFF. A receiver the task does not know, or a task that is not monitoring, changes nothing. */
VEMO_EXPORT int _run_update_filters(int32_t task_id, int32_t source, int32_t pid, int32_t flag);

#ifdef __cplusplus
}
#endif

#endif
