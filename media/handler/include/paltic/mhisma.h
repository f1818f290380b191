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

#include <stddef.h>
#include <stdint.h>

#include "vemo/mibu_bits.h"
#include "vemo/mibu_list.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIBU_ISMA_KEYS_PER_STREAM 5

/* The ISMACryp parameters of one protected stream, as its fmtp value gives them. */
typedef struct mibu_isma_params {
    uint32_t iv_length;            /* bytes of the IV of a packet's first access unit (4) */
    uint32_t delta_iv_length;      /* bytes of the IV delta of later ones; nothing sets it (0) */
    uint32_t key_indicator_length; /* bytes (0) */
    int32_t selective;             /* each access unit says whether it is encrypted (0) */
    int32_t indicator_per_au;      /* every access unit carries its key indicator (0) */
    uint8_t salt[8];               /* zero */
} mibu_isma_params;

/* The ISMACryp header of one access unit. A list of headers links them through `link`. */
typedef struct mibu_isma_header {
    mibu_list_link_t link;
    int32_t encrypted;
    uint64_t iv; /* the access unit's offset in the stream's bytes */
    uint32_t key_indicator_length;
    uint8_t key_indicator[256];
    uint32_t previous_size; /* bytes of the access unit before this one in its packet; the caller's */
} mibu_isma_header;

/* Reads a stream's parameters from an fmtp value over the defaults. 1 when the stream cannot be
 * taken (an IV longer than 8 bytes, a key indicator longer than 256, a salt that is no Base64
 * of at most 8 bytes, a value that is no number). */
VEMO_EXPORT int mibu_isma_parse_fmtp(mibu_isma_params *params, const char *fmtp);
/* Reads the header of access unit `index` of a packet into `header`. For a later unit (index
 * above 0) `header` holds the unit before it, whose size the caller put in previous_size: its IV
 * and, unless every unit sends one, its key indicator carry on. `bits` gets the header's size.
 * 1 when the reader ran out. */
VEMO_EXPORT int mibu_isma_parse_header(const mibu_isma_params *params, mibu_bitreader_t *reader, uint32_t index,
                                       mibu_isma_header *header, uint32_t *bits);
/* Decrypts `length` bytes in place as the access unit at stream offset `iv`, with the 16-byte
 * key and the 8-byte salt. 1 when the cipher failed: the bytes are of no use then. */
VEMO_EXPORT int mibu_isma_decrypt(uint8_t *data, size_t length, const uint8_t *key, const uint8_t *salt, uint64_t iv);
/* Unlinks and frees (mibu_mem_free) every header of the list; 1 for no list. */
VEMO_EXPORT int mibu_isma_free_header_list(mibu_list_t *headers);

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
