/* The manager of the middleware core: interface tables by class, numbered properties with
 * listening tasks, the data and library folders, providers with their databases, module
 * loading and client events.
 *
 * Results: 0 success, 1 error, 2 bad argument (null pointers, out-of-range values). Texts and
 * arrays handed out are blocks of mibu_mem_calloc that the caller frees with mibu_mem_free. */
#ifndef VEMO_MIBU_MANAGER_H
#define VEMO_MIBU_MANAGER_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/mibu_db.h"
#include "vemo/modules/recorder_table.h"
#include "vemo/vemo_export.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Life of the core: starts the timer thread, the client-event dispatcher and the API
 * mailbox (13). Deinit stops every task still running, drops pending time-outs and queued
 * events, closes the provider databases and the modules, forgets registrations, properties
 * and folders, and joins every thread it started; init may run again afterwards. An init
 * called while a deinit is still ending waits for it. Both give 1 on a thread of the core
 * (a task's action, a client-event callback). */
VEMO_EXPORT int mibu_manager_init(void);
VEMO_EXPORT int mibu_manager_deinit(void);

/* ---- Interface tables, registered by class. The core keeps the pointer, not a copy. */
VEMO_EXPORT int mibu_manager_register_interface(int32_t interface_class, void *table);
/* The tables of a class in registration order; *out is null and *count 0 when there are none.
 * The caller frees the array (not the tables). */
VEMO_EXPORT int mibu_manager_get_interfaces(int32_t interface_class, void ***out, uint32_t *count);

/* ---- Properties (numbered, text values). */
/* 1 when the property was never set; otherwise *out is a copy the caller frees. */
VEMO_EXPORT int mibu_manager_get_property(int32_t property, char **out);
/* Stores a copy; when the value changed, every task listening to the property gets message
 * 4365 {property id} (sender: task 1). */
VEMO_EXPORT int mibu_manager_set_property(int32_t property, const char *value);
/* Task `task_id` listens to `property` from now on (once, however often it is added). */
VEMO_EXPORT int mibu_manager_property_listener_add(int32_t property, int32_t task_id);

/* ---- Folders. Get gives a copy the caller frees; 1 while the folder is not set. An empty data
 * folder is set as none: the core keeps nothing (its providers live in memory until deinit),
 * and get gives 1 for it too, so that nothing else looks for a place to keep files. */
VEMO_EXPORT int mibu_manager_set_data_dir(const char *path);
VEMO_EXPORT int mibu_manager_get_data_dir(char **out);
VEMO_EXPORT int mibu_manager_set_lib_dir(const char *path);
VEMO_EXPORT int mibu_manager_get_lib_dir(char **out);

/* ---- Modules: opens every "*.so" of the library folder, in sorted name order, and calls the
 * `mibu_init` of each that exports one, then its `mibu_player_init` when it exports that (the
 * player library's task entry); a file with neither is closed again. *loaded (may be null)
 * receives the number of modules entered. Modules stay open until deinit. */
VEMO_EXPORT int mibu_manager_load_modules(uint32_t *loaded);

/* ---- Providers. The core keeps its providers in the data folder, so they and their
 * databases outlast a restart; each provider has its own database file there (in memory, for
 * this run alone, when the data folder was set as none). After a change of the data folder
 * the operations see that folder's providers; the state records and databases handed out
 * before stay valid (and open) until deinit. */
/* Adds a provider and opens (creates) its database; the core keeps the database open until
 * deinit: callers do not close it. 1 when the data folder is not set or a provider of that
 * name exists. */
VEMO_EXPORT int mibu_manager_add_provider(int32_t type, const char *name, int32_t *out_id,
                              mibu_database **out_db);
/* Every provider in the order added; the caller frees the array. */
VEMO_EXPORT int mibu_manager_get_providers(vemo_provider **out, uint32_t *count);
/* The open database of provider `id`; 1 when there is no such provider. */
VEMO_EXPORT int mibu_manager_get_provider(int32_t id, mibu_database **out_db);
/* Named text attributes of a provider, kept with the provider. `flags` is reserved (0). */
VEMO_EXPORT int mibu_manager_set_provider_attribute(int32_t id, const char *name, const char *value,
                                        uint32_t flags);
VEMO_EXPORT int mibu_manager_get_provider_attribute(int32_t id, const char *name, char **out);

/* ---- The recorder's reads. The recorder registers its operation table
 * (vemo/modules/recorder_table.h) and its database; the core answers attribute reads and feed
 * lists of its objects (timers, recordings and their feeds, owner word MIBU_TASK_ID_RECORDER)
 * through them, with `db` first. One recorder at a time: 1 when another table is registered. */
VEMO_EXPORT int mibu_manager_register_recorder(const vemo_recorder_operations *operations, mibu_database *db);
/* Removes the registration of `operations`. Returns once no read runs through the table; none
 * starts afterwards. 1 when `operations` is not the registered table. */
VEMO_EXPORT int mibu_manager_unregister_recorder(const vemo_recorder_operations *operations);

/* ---- Client events. Callbacks run on the core's one dispatcher thread, for the events of
 * their type in the order dispatched, each event to its callbacks in registration order. A
 * callback may call these operations again. */
/* `handle` is the client's handle or null; the same callback may be added with several user
 * values. A callback added for event 1 (front end found) is first called once for each front
 * end that the events 1 and 2 delivered before left present (event 2 takes one away, never
 * below none), before the events still queued: with the events that follow, it learns of every
 * front end present, whenever it was added. */
VEMO_EXPORT int vemo_callback_add(void *handle, int32_t event_type, vemo_callback_fn callback, void *user);
/* Removes every registration of (handle, type, callback). When one of them is running on the
 * dispatcher, returns only after that call ended (unless called from the callback itself).
 * 1 when nothing matched. */
VEMO_EXPORT int vemo_callback_remove(void *handle, int32_t event_type, vemo_callback_fn callback);
/* Copies the record (`size` at least VEMO_EVENT_DATA_SIZE, else 2) and queues it for the
 * dispatcher. The arrays attached to events 26 and 31 pass to the core with the call, which
 * frees them after the callbacks ran. 1 when the core is not running. */
VEMO_EXPORT int mibu_manager_dispatch_client_event(const vemo_event_data *record, size_t size);

#ifdef __cplusplus
}
#endif

#endif
