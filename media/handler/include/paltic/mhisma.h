/* The content keys of ISMACryp-protected streams: the media handler's key store, which the
 * middleware core's key-stream service (vemo/mibu_keystream.h) fills, and where the payload
 * plug-ins find the key of each access unit by its key indicator.
 *
 * A key stream keeps its last 5 keys. The store keeps its keys in memory only, wipes each one
 * it drops (the 6th key of a stream drops the oldest; a closed stream drops all of its), and
 * never writes one out. Every 200th failed look-up in a row sends client event 33 (content key
 * missing); the first look-up that succeeds after failures sends event 34 (keys available).
 *
 * Results: 0 done, 1 failed or not found, 2 bad argument. */
#ifndef PALTIC_MHISMA_H
#define PALTIC_MHISMA_H

#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIBU_ISMA_KEYS_PER_STREAM 5

/* Registers the store with the key-stream service (message 775 to the core's task 10); again,
 * nothing more is registered. Controls call it when they are made; the core must run. */
VEMO_EXPORT int mibu_isma_init(void);
/* The 16-byte key whose key indicator is the `length` bytes of `indicator`: of the streams in
 * the order opened, their keys from the newest; 0 when found. */
VEMO_EXPORT int mibu_isma_get_key(const uint8_t *indicator, uint32_t length, uint8_t *key);
/* Nothing to open or shut: keys arrive through the registration. */
VEMO_EXPORT int mibu_drm_open_keystream(void);
VEMO_EXPORT int mibu_isma_shutdown(void);

#ifdef __cplusplus
}
#endif

#endif
