/* The ISMA cipher of the middleware core: AES-128 (FIPS 197) over 16-byte blocks, the block
 * function of the counter mode that ISMACryp encrypts access units with. The key's schedule
 * lives only for the call and is wiped before it returns. */
#ifndef VEMO_MIBU_ISMA_H
#define VEMO_MIBU_ISMA_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIBU_ISMA_KEY_SIZE 16
#define MIBU_ISMA_BLOCK_SIZE 16

/* Enciphers `count` blocks of `in`, each on its own, with the 16-byte `key` into `out` (which
 * may be `in`). 0, 2 for a null pointer, 1 when the cipher cannot be used. */
VEMO_EXPORT int mibu_isma_cipher(const uint8_t *key, const uint8_t *in, uint8_t *out, size_t count);

#ifdef __cplusplus
}
#endif

#endif
