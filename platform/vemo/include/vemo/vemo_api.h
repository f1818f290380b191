/* The public API of the middleware core that the broadcast plug-in calls: life, providers,
 * guide objects and their attributes, properties, the channel scan and the feeds of players and
 * recorders. Client events (vemo_event_data) reach the handlers on the core's dispatcher thread.
 *
 * Results: 0 success, 1 error, 2 bad argument; arrays and texts handed out are blocks of
 * mibu_mem_calloc that the caller frees with mibu_mem_free, except the service array of
 * vemo_services_get, which is freed with the C library's free. */
#ifndef VEMO_VEMO_API_H
#define VEMO_VEMO_API_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of guide objects the service-information module answers for; their owner word is
 * their provider id. Timers (8), recordings (9) and the feeds of recordings are the
 * recorder's, with the owner word MIBU_TASK_ID_RECORDER; the core reads them through the
 * registered recorder (mibu_manager_register_recorder). */
enum {
    VEMO_ESG_OBJECT_SERVICE = 1,
    VEMO_ESG_OBJECT_PROGRAM_EVENT = 2,
    VEMO_ESG_OBJECT_FEED = 3,
    VEMO_ESG_OBJECT_RECORDED_FEED = 10,
};

/* Attributes read by the plug-in beyond those of vemo_attribute. */
enum {
    VEMO_ATTRIBUTE_END_TIME_TEXT = 3,
    VEMO_ATTRIBUTE_START_TIME_TEXT = 4,
    VEMO_ATTRIBUTE_GENRES = 17,         /* none: no genre is kept */
    VEMO_ATTRIBUTE_SERVICE_NAME = 18,   /* timers and recordings: the recorded service's name */
    VEMO_ATTRIBUTE_STREAM_TYPES = 25,   /* services: one entry, 1 TV, 2 radio */
    VEMO_ATTRIBUTE_AUDIO_LANGUAGE = 30, /* feeds: the language code */
    VEMO_ATTRIBUTE_QUALITY = 43,
    VEMO_ATTRIBUTE_NETWORK = 48,
};

/* Client events the core makes of module reports beyond those of vemo_event_type. */
enum {
    VEMO_EVENT_SIGNAL_LOW = 4,   /* the receiver reports a weak signal */
    VEMO_EVENT_SIGNAL_GOOD = 5,  /* and that it is good again */
    VEMO_EVENT_GUIDE_READY = 8,  /* 4: the provider id */
};

typedef struct vemo_handle vemo_handle;

typedef struct vemo_event_handler {
    int32_t type;
    vemo_callback_fn handler;
} vemo_event_handler;

/* Starts the core with its folders, loads the modules of the library folder, registers the
 * `count` handlers of `handlers` with `user` and attaches the receivers. `reserved` is 0. An
 * empty data folder is none: the core keeps nothing, its providers live in memory for the run
 * and there is no recorder. 1 when the core runs already or a module could not be entered. */
VEMO_EXPORT int vemo_init(vemo_handle **out, int32_t reserved, const char *data_dir, const char *lib_dir,
                          const vemo_event_handler *handlers, uint32_t count, void *user);
/* Lets the core report new guide data (event 32): until then, from vemo_init on, the reports
 * are held back, and one that came meanwhile is sent when updates are allowed. */
VEMO_EXPORT int vemo_allow_updates(vemo_handle *handle);
/* Detaches the receivers, removes the handlers and stops the core. */
VEMO_EXPORT int vemo_deinit(vemo_handle *handle);

/* ---- Providers (records as vemo_provider). */
VEMO_EXPORT int vemo_providers_get(vemo_handle *handle, vemo_provider **out, uint32_t *count);
/* Mount prepares the provider's guide (its tables exist afterwards) and sets the state
 * record's `source_attached`; unmount deactivates the provider when it is monitored and clears
 * `source_attached`, keeping everything stored. Activate hands the provider's database to its
 * module, which then keeps the guide of the tuned multiplex up to date, and sets `monitoring`
 * once the module took it (a provider monitored already: 0 at once); deactivate takes it back and clears `monitoring` (a provider not
 * monitored: 0 at once). Both wait for the module's answer. While a provider is monitored the
 * core asks the receiver for its statistics every 2 seconds (event 3). */
VEMO_EXPORT int vemo_provider_mount(const vemo_provider *provider);
VEMO_EXPORT int vemo_provider_unmount(const vemo_provider *provider);
VEMO_EXPORT int vemo_provider_activate(const vemo_provider *provider);
VEMO_EXPORT int vemo_provider_deactivate(const vemo_provider *provider);
/* The configuration of the provider's last scan when that scan never ended (the process was
 * stopped or killed while it ran, or the receiver left): 0 with *configuration filled. 1 when
 * the last scan finished or was cancelled, or the provider is unknown. */
VEMO_EXPORT int vemo_provider_unfinished_scan(const vemo_provider *provider, vemo_scan_configuration *configuration);

/* ---- Guide objects. */
/* The services to show (the hide properties 12 to 15 apply); the array is freed with free(). */
VEMO_EXPORT int vemo_services_get(const vemo_provider *provider, vemo_esg_object **out, uint32_t *count);
/* 5 when the service has no programme events. */
VEMO_EXPORT int vemo_program_events_get(const vemo_esg_object *service, vemo_esg_object **out, uint32_t *count);
/* The feeds (present components) of a service; of a programme event, those of its service;
 * of a recording, its recorded feeds (feed types 6 to 8, file location 35). Other kinds: 2. */
VEMO_EXPORT int vemo_esg_object_feeds_get(const vemo_esg_object *object, vemo_esg_object **out, uint32_t *count);
VEMO_EXPORT int vemo_attribute_get_int(const vemo_esg_object *object, int32_t attribute, int64_t *out);
VEMO_EXPORT int vemo_attribute_get_bool(const vemo_esg_object *object, int32_t attribute, int32_t *out);
/* *out may be null on success: the object has no such text. */
VEMO_EXPORT int vemo_attribute_get_str(const vemo_esg_object *object, int32_t attribute, char **out);
VEMO_EXPORT int vemo_attribute_get_array_int(const vemo_esg_object *object, int32_t attribute, int32_t **out,
                                             uint32_t *count);
/* *result 1 when the two services cannot be received together. */
VEMO_EXPORT int vemo_services_check_for_conflicts(const vemo_esg_object *a, const vemo_esg_object *b, int32_t *result);

/* ---- Properties (ids of vemo_types.h). */
VEMO_EXPORT int vemo_property_set(vemo_handle *handle, int32_t property, const char *value);
VEMO_EXPORT int vemo_property_get(vemo_handle *handle, int32_t property, char **out);

/* ---- The channel scan: progress and end arrive as client events 6 and 7. A null
 * configuration scans every built-in band. `flag` is reserved. 1 when the scan was refused. */
VEMO_EXPORT int vemo_discover_start(vemo_handle *handle, const vemo_scan_configuration *configuration, int32_t flag);
VEMO_EXPORT int vemo_discover_cancel(vemo_handle *handle);

/* ---- Feeds of players and recorders: 1 to 16 feeds of one multiplex. The answer arrives as
 * client event 19 (opened) or 22 (closed) carrying `context`. */
VEMO_EXPORT int vemo_feeds_open(const vemo_esg_object *feeds, uint32_t count, uintptr_t context);
VEMO_EXPORT int vemo_feeds_close(const vemo_esg_object *feeds, uint32_t count, uintptr_t context);

#ifdef __cplusplus
}
#endif

#endif
