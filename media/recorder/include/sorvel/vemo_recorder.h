/* The recorder API: timers (scheduled recordings and time-shift) and recordings of a provider.
 * Apart from creating, closing and the lists, every call is a request to the recorder task,
 * answered on the calling thread within 20 seconds of the core clock.
 *
 * Results are vemo_return_code values. Arrays and objects handed out are blocks of
 * mibu_mem_calloc that the caller frees. Times are seconds of the core's system time. */
#ifndef SORVEL_VEMO_RECORDER_H
#define SORVEL_VEMO_RECORDER_H

#include <stdint.h>

#include "vemo/modules/recorder_table.h"
#include "vemo/vemo_export.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { VEMO_RECORDER_CLOSED = 0, VEMO_RECORDER_CREATED = 1, VEMO_RECORDER_ACTIVE = 2 };
enum { VEMO_TIMER_RECORDING = 0, VEMO_TIMER_TIMESHIFT = 1 };

/* The recorder object: its operation table (attribute reads, by word) and its database. */
typedef struct vemo_recorder_object {
    int32_t one;
    const vemo_recorder_operations *operations;
    void *database;
} vemo_recorder_object;

typedef struct vemo_recorder_handle {
    int32_t state;
    vemo_recorder_object *object;
} vemo_recorder_handle;

VEMO_EXPORT int vemo_recorder_create(vemo_recorder_handle **handle);
VEMO_EXPORT int vemo_recorder_close(vemo_recorder_handle *handle);
VEMO_EXPORT int vemo_recorder_activate(vemo_recorder_handle *handle, const vemo_provider *provider);
VEMO_EXPORT int vemo_recorder_deactivate(vemo_recorder_handle *handle, const vemo_provider *provider);
/* `type` VEMO_TIMER_TIMESHIFT records from now until removed, named "timeshift". */
VEMO_EXPORT int vemo_recorder_add_timer(vemo_recorder_handle *handle, int32_t provider_id,
                                        const vemo_esg_object *service, int32_t type, int32_t start, int32_t end,
                                        int32_t alarm, const char *name, vemo_esg_object **out);
VEMO_EXPORT int vemo_recorder_modify_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer,
                                           int32_t start, int32_t end, int32_t alarm, const char *name);
VEMO_EXPORT int vemo_recorder_remove_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer);
VEMO_EXPORT int vemo_recorder_remove_recording(vemo_recorder_handle *handle, const vemo_esg_object *recording);
VEMO_EXPORT int vemo_recorder_pause_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer);
VEMO_EXPORT int vemo_recorder_resume_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer);
VEMO_EXPORT int vemo_recorder_check_conflicts(vemo_recorder_handle *handle, const vemo_provider *provider,
                                              const vemo_esg_object *service, int32_t start, int32_t end,
                                              vemo_esg_object **out, uint32_t *count);
/* The recordings whose file is missing arrive as client event 31. */
VEMO_EXPORT int vemo_recorder_check_recordings_consistency(vemo_recorder_handle *handle);
VEMO_EXPORT int vemo_recorder_list_timers(vemo_recorder_handle *handle, vemo_esg_object **out, uint32_t *count);
VEMO_EXPORT int vemo_recorder_list_recordings(vemo_recorder_handle *handle, vemo_esg_object **out, uint32_t *count);
VEMO_EXPORT int vemo_recorder_get_recording(vemo_recorder_handle *handle, const vemo_esg_object *object,
                                            vemo_esg_object **out);
VEMO_EXPORT int vemo_recorder_add_program_timer(void);

#ifdef __cplusplus
}
#endif

#endif
