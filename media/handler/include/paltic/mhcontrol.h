/* The media handler's control: a registry of plug-ins, opens of media files, UDP addresses and
 * session descriptions as streams, and the growth of each stream by data types
 * (paltic/mediahandler.h).
 *
 * A control runs until it is deleted; stop ends every stream and no open is taken after it.
 * Streams of one control share its playback settings and its single-instance plug-ins (the
 * decoder-session inputs). Its calls run on the caller's thread; streams grow on the threads of
 * their producers.
 *
 * Results: 0 success, 1 error, 2 bad argument. */
#ifndef PALTIC_MHCONTROL_H
#define PALTIC_MHCONTROL_H

#include <stdint.h>

#include "paltic/mediahandler.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mibu_mhcontrol mibu_mhcontrol;

/* A control holding the built-in plug-ins and those registered so far. */
VEMO_EXPORT int mibu_mhcontrol_create(mibu_mhcontrol **out);
/* Stops every stream and frees the control. */
VEMO_EXPORT int mibu_mhcontrol_delete(mibu_mhcontrol *control);
/* Stops every stream (their threads have ended when it returns); nothing opens any more. */
VEMO_EXPORT int mibu_mhcontrol_stop(mibu_mhcontrol *control);

/* Registers a plug-in for controls created from now on: 0, or 1 when the 12 places are taken.
 * Registering one that is registered already does nothing. */
VEMO_EXPORT int mibu_mhcontrol_register_plugin(mediahandler_capability_fn capability);
/* Removes a registration: controls created from now on do not see the plug-in (those created
 * before keep it). 45 when it is not registered. */
VEMO_EXPORT int mibu_mhcontrol_unregister_plugin(mediahandler_capability_fn capability);

/* Opens a stream with the source whose category is `open_type` on `text` (for MH_TYPE_UDP an
 * address and a port separated by blanks; for MH_TYPE_RTP with subtype MH_TYPE_RAW an SDP;
 * otherwise a path). 0 when it runs; 1 when no source serves the type, the text does not
 * suit it or the source cannot open it: then no stream is left. */
VEMO_EXPORT int mibu_mhcontrol_open(mibu_mhcontrol *control, int32_t open_type, const char *text, int32_t subtype);
/* A transport-stream file, played in a loop. */
VEMO_EXPORT int mibu_mhcontrol_open_mediafile(mibu_mhcontrol *control, const char *path);
/* RTP received on "<address> <port>". */
VEMO_EXPORT int mibu_mhcontrol_open_udp(mibu_mhcontrol *control, const char *address_and_port);
/* The audio and video media of an SDP, each received as RTP on its own address and port. */
VEMO_EXPORT int mibu_mhcontrol_open_sdpstring(mibu_mhcontrol *control, const char *sdp);
VEMO_EXPORT int mibu_mhcontrol_open_sdpfile(mibu_mhcontrol *control, const char *path);

/* Where and how the streams opened from now on are shown. */
typedef struct mibu_mh_output {
    uintptr_t surface;           /* the surface handle of the pictures (vemo_surface.h) */
    int32_t x, y, width, height; /* display; width or height 0: the picture's own size */
    mediahandler_status_fn status;
    void *status_context;
} mibu_mh_output;
VEMO_EXPORT int mibu_mhcontrol_set_output(mibu_mhcontrol *control, const mibu_mh_output *output);

/* Volume (its low 8 bits: 0 to 255; 255 until set) and display size, passed on to the
 * decoder sessions at once. */
VEMO_EXPORT int mibu_mhcontrol_volume_set(mibu_mhcontrol *control, int32_t volume);
VEMO_EXPORT int mibu_mhcontrol_size_set(mibu_mhcontrol *control, int32_t width, int32_t height);

typedef struct mibu_mh_stats {
    uint32_t streams;
    uint32_t stages;
    uint64_t no_consumer; /* buffers dropped because no plug-in takes their type */
    uint64_t dropped;     /* packets and units the payload plug-ins dropped: malformed, lost
                           * in part, or encrypted with a key not known */
} mibu_mh_stats;
VEMO_EXPORT int mibu_mhcontrol_get_stats(mibu_mhcontrol *control, mibu_mh_stats *out);

#ifdef __cplusplus
}
#endif

#endif
