/* The key-stream service of the middleware core: task 10 (MIBU_TASK_ID_KEY_STREAMS) hands the
 * content keys of protected streams to the modules that registered for them.
 *
 * A module registers with message 775, whose payload is a mibu_keystream_registration; the
 * same three callbacks registered again count once. For every key stream the service opens, it
 * calls each registration's `opened` with the stream's identifier and keeps the handle that
 * call gave; each key of the stream then reaches `key` with that handle, and the stream's end
 * reaches `closed`. The callbacks run on task 10's thread, one at a time. A key message lives
 * only for the call: the service wipes it afterwards, and a module keeps what it copies.
 * Registrations, streams and their handles last until the core stops, which closes every
 * stream first.
 *
 * Nothing in the system supplies keys yet. The injection calls below stand in for the key
 * server, for tests: each returns once the service has called the callbacks.
 *
 * Results: 0 done, 1 failed (core not running, no such stream), 2 bad argument. */
#ifndef VEMO_MIBU_KEYSTREAM_H
#define VEMO_MIBU_KEYSTREAM_H

#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIBU_MSG_KEYSTREAM_REGISTER 775

#define MIBU_KEYSTREAM_KEY_MAX 32
#define MIBU_KEYSTREAM_INDICATOR_MAX 256
#define MIBU_KEYSTREAM_ID_MAX 128 /* identifier characters, the terminating zero included */

/* A content key and the key indicator that names it in the stream's access units. */
typedef struct mibu_key_message {
    uint32_t key_length; /* bytes of `key` in use, at most MIBU_KEYSTREAM_KEY_MAX */
    uint8_t key[MIBU_KEYSTREAM_KEY_MAX];
    uint32_t indicator_length; /* at most MIBU_KEYSTREAM_INDICATOR_MAX */
    uint8_t indicator[MIBU_KEYSTREAM_INDICATOR_MAX];
} mibu_key_message;

/* A key stream opened: the module gives the handle its later calls name; 0, or non-zero when
 * it takes no keys of this stream (it hears nothing more of it). */
typedef int (*mibu_keystream_opened_fn)(const char *stream_id, void **out_handle);
typedef int (*mibu_keystream_closed_fn)(void *handle);
typedef int (*mibu_keystream_key_fn)(void *handle, const mibu_key_message *key);

/* The payload of message 775. */
typedef struct mibu_keystream_registration {
    mibu_keystream_opened_fn opened;
    mibu_keystream_closed_fn closed;
    mibu_keystream_key_fn key;
} mibu_keystream_registration;

/* Opens a key stream named `stream_id` (shorter than MIBU_KEYSTREAM_ID_MAX); *out_stream
 * names it in the calls below. */
VEMO_EXPORT int mibu_keystream_inject_open(const char *stream_id, int32_t *out_stream);
/* Sends a key of an open stream to the registered modules. */
VEMO_EXPORT int mibu_keystream_inject_key(int32_t stream, const mibu_key_message *key);
/* Closes an open stream. */
VEMO_EXPORT int mibu_keystream_inject_close(int32_t stream);

#ifdef __cplusplus
}
#endif

#endif
