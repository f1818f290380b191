/* Text services of the middleware core: Base64, copies, UTF-8 checks and lower case, conversion of
 * broadcast character sets to UTF-8, and the date and time forms of the core. */
#ifndef VEMO_MIBU_STRING_H
#define VEMO_MIBU_STRING_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes a Base64 text of `length` input bytes needs, its terminating zero included. */
#define MIBU_BASE64_ENCODED_SIZE(length) ((((size_t)(length) + 2) / 3) * 4 + 1)

/* Standard alphabet with "=" filling, zero-terminated into `out`. 1 when `capacity` is too
 * small (nothing usable is written then). `out_length` (may be null) gets the text length. */
VEMO_EXPORT int mibu_base64_encode(const void *data, size_t length, char *out, size_t capacity, size_t *out_length);

/* Decodes `length` characters of standard Base64 with "=" filling. 1 for a character outside
 * the alphabet, a length that is not a multiple of 4, misplaced filling, or a result larger
 * than `capacity` (at most length / 4 * 3 bytes are needed). */
VEMO_EXPORT int mibu_base64_decode(const char *text, size_t length, void *out, size_t capacity, size_t *out_length);

/* A copy allocated with mibu_mem_calloc that the caller frees; null for null or no memory. */
VEMO_EXPORT char *mibu_string_duplicate(const char *text);

/* Bytes of the well-formed UTF-8 character at the start of `text`, of which `length` bytes can
 * be read: 1 to 4; 0 when the bytes there begin none, or it is cut off. Overlong forms,
 * surrogates and values past U+10FFFF are no character. */
VEMO_EXPORT size_t mibu_utf8_char_length(const char *text, size_t length);

/* 1 when `length` bytes of `text` are well-formed UTF-8 with no zero byte, a text that readers of
 * zero-terminated UTF-8 take whole and never step past; else 0. */
VEMO_EXPORT int mibu_utf8_valid(const char *text, size_t length);

/* Lowers, in place, the upper-case letters of ASCII, Latin-1, Latin Extended-A, Greek and
 * Cyrillic in zero-terminated UTF-8 text. The text never grows; other characters and bytes
 * that are not valid UTF-8 stay as they are. */
VEMO_EXPORT int mibu_utf8_to_lower(char *text);

/* Converts `length` bytes in the character set `charset` (an iconv name such as
 * "ISO-8859-15") to zero-terminated UTF-8 allocated with mibu_mem_calloc, which the caller
 * frees. Invalid or cut-off sequences become U+FFFD and the conversion goes on. 1 for a
 * character set iconv does not know; `*out_text` is then null. */
VEMO_EXPORT int mibu_string_to_utf8(const char *charset, const char *text, size_t length, char **out_text);

/* UTC "YYYY-MM-DDTHH:MM:SS" of `seconds` since 1970 into `buffer`, which holds at least
 * MIBU_DATE_TIME_STR_SIZE bytes. 1 for a time outside the years 0 to 9999. */
#define MIBU_DATE_TIME_STR_SIZE 22
VEMO_EXPORT int mibu_time_to_date_time_str(int64_t seconds, char *buffer);

/* Seconds since 1970 of a DVB UTC time: a Modified Julian Date (16 bits) and hours, minutes
 * and seconds as six BCD digits (0xHHMMSS). 1 for a digit above 9 or an hour, minute or
 * second out of range; 2 for values wider than 16 or 24 bits or a null output. */
VEMO_EXPORT int mibu_utc_time_to_mibu_time(uint32_t mjd, uint32_t bcd_time, int64_t *out_seconds);

#ifdef __cplusplus
}
#endif

#endif
