/* A reader of session descriptions (SDP, RFC 4566).
 *
 * A loaded document is a list of descriptors, the "<type>=<value>" lines in their order, each
 * marked with the section it belongs to: 0 for the session part, n for the n-th medium ("m="
 * line and the lines after it). Lines that are not of that form are left out; a text longer
 * than MIBU_SDP_MAX_TEXT or holding a zero byte is refused. Texts handed out point into the
 * document and stay valid until it is released.
 *
 * Results: 0 success, 1 error, 2 bad argument, 45 (MIBU_NOT_FOUND) for the end of the walk or
 * something the document does not hold. */
#ifndef VEMO_MIBU_SDP_H
#define VEMO_MIBU_SDP_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MIBU_SDP_MAX_TEXT 65536

enum {
    MIBU_SDP_SESSION = 0, /* the session part */
    MIBU_SDP_VIDEO = 1,
    MIBU_SDP_AUDIO = 2,
    MIBU_SDP_OTHER = 3, /* any other medium */
};

typedef struct mibu_sdp mibu_sdp_t;

typedef struct mibu_sdp_descriptor {
    char type;           /* the letter before "=" */
    const char *value;   /* the text after "=", without the line end */
    int32_t media_index; /* 0 for the session part, n for the n-th medium */
    int32_t media_kind;  /* MIBU_SDP_* of that section */
} mibu_sdp_descriptor_t;

typedef struct mibu_sdp_rtpmap {
    int32_t payload_type; /* 0 to 127 */
    char encoding[256];   /* encoding name as written */
    int32_t clock_rate;   /* above 0 */
    int32_t channels;     /* the optional third field, 0 when absent */
} mibu_sdp_rtpmap_t;

typedef struct mibu_sdp_connection {
    char address[64];     /* the medium's "c=" address, or the session's, without "/ttl" */
    char port[8];         /* the port of the "m=" line, without "/count" */
    int32_t first_format; /* the first format of the "m=" line, -1 when it is not a number */
    int32_t media_index;
} mibu_sdp_connection_t;

/* Loads a document from `length` bytes of text, or from the file at `path`. */
VEMO_EXPORT int mibu_sdp_load_text(mibu_sdp_t **out, const char *text, size_t length);
VEMO_EXPORT int mibu_sdp_load_file(mibu_sdp_t **out, const char *path);
VEMO_EXPORT int mibu_sdp_release(mibu_sdp_t *sdp);

/* The walk: the next descriptor in document order, 45 after the last; rewind starts it again. */
VEMO_EXPORT int mibu_sdp_next(mibu_sdp_t *sdp, mibu_sdp_descriptor_t *out);
VEMO_EXPORT int mibu_sdp_rewind(mibu_sdp_t *sdp);

/* 1 when the descriptor is the attribute `name` ("a=name" or "a=name:value", names compared
 * exactly), else 0. */
VEMO_EXPORT int mibu_sdp_is_attribute(const mibu_sdp_descriptor_t *descriptor, const char *name);
/* The text after "name:" of an attribute; 45 when it has none. */
VEMO_EXPORT int mibu_sdp_attribute_value(const mibu_sdp_descriptor_t *descriptor, const char **out);
/* The fields of an "a=rtpmap:<payload type> <encoding>/<clock rate>[/<channels>]" attribute; 1
 * when the value is not of that form or the name does not fit. */
VEMO_EXPORT int mibu_sdp_rtpmap(const mibu_sdp_descriptor_t *descriptor, mibu_sdp_rtpmap_t *out);
/* Where the first medium of `kind` (MIBU_SDP_VIDEO, _AUDIO) is received; 45 when there is no
 * such medium, its port is 0 or it has no address; 1 when a field does not fit. */
VEMO_EXPORT int mibu_sdp_media_connection(mibu_sdp_t *sdp, int32_t kind, mibu_sdp_connection_t *out);

#ifdef __cplusplus
}
#endif

#endif
