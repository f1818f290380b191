/* The media handler's pipeline: the contract between libpaltic and the plug-ins of both
 * libraries (libpaltic's own and the decoder-session inputs of libvoska).
 *
 * A stream is a chain of stages, each an instance of a plug-in. A stage hands every buffer it
 * produces to the input streams of the stages after it that take the buffer's data type; when
 * none takes the type yet, the control (paltic/mhcontrol.h) finds a plug-in that does and adds
 * a stage for it, and the producer hands the buffer on again. A type that no plug-in takes is
 * counted and dropped, and the stage remembers it: it never stops the control.
 *
 * Results: 0 success, 1 error or "not now", 2 bad argument, 45 (MH_NO_CONSUMER) nobody takes
 * the type. */
#ifndef PALTIC_MEDIAHANDLER_H
#define PALTIC_MEDIAHANDLER_H

#include <stdint.h>

#include "vemo/mibu_os.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Data types: one code names a buffer's content, a plug-in's input or output, and an open. */
enum {
    MH_TYPE_FILE = 0x1000, /* open subtype: the open text is a file path */
    MH_TYPE_RAW = 0x1001,  /* raw bytes; as an open subtype, text held in memory */
    MH_TYPE_RTP = 0x1002,  /* an RTP packet as received; also the type of an SDP open */
    MH_TYPE_TS = 0x1003,   /* transport-stream bytes */
    MH_TYPE_RTCP = 0x1011,
    MH_TYPE_UDP = 0x1020, /* open type of an address and port text; also an RTP packet of
                           * a static payload type no plug-in handles */
    MH_TYPE_H261 = 0x1021,
    MH_TYPE_H264 = 0x1024,
    MH_TYPE_MP2T = 0x1030,
    MH_TYPE_MPV = 0x1031,
    MH_TYPE_MPA = 0x1032,
    MH_TYPE_MPEG4_AUDIO = 0x1033, /* "mpeg4-generic" audio */
    MH_TYPE_MPEG4_VIDEO = 0x1034, /* "mpeg4-generic" video */
    MH_TYPE_LATM = 0x1035,        /* "MP4A-LATM" */
    MH_TYPE_DYNAMIC = 0x1055,     /* a dynamic payload type with no type configured */
    MH_TYPE_ISMA_KEYS = 0x1069,
    MH_TYPE_ENCRYPTED = 0x100, /* added to a payload type that is ISMACryp-encrypted */
    MH_TYPE_UNKNOWN_ENCODING = 0xf000,
    MH_TYPE_ES_MPEG2_VIDEO = 0x10002,
    MH_TYPE_ES_H264 = 0x10004, /* H.264 and MPEG-4 generic video */
    MH_TYPE_ES_MPEG4_VIDEO = 0x10005,
    MH_TYPE_ES_MPEG_AUDIO = 0x100004,
    MH_TYPE_ES_AAC = 0x100005, /* AAC access units; the first buffer is the decoder config */
    MH_TYPE_ES_LATM = 0x100006,
    MH_TYPE_ES_LATM_CONFIG = 0x109999,
    MH_TYPE_ES_ANY = 0xf00000, /* taken by the elementary-stream input, made by nobody */
};

/* Category codes of plug-ins: the bits say which list of the registry a plug-in is in. */
enum {
    MH_CATEGORY_SOURCES = 0xf000,    /* opened by an open whose type equals the category */
    MH_CATEGORY_SINKS = 0xf0000,     /* searched first for a new data type */
    MH_CATEGORY_PARSERS = 0xf000000, /* searched second */
    MH_CATEGORY_DECODER_INPUT = 0x10001,
    MH_CATEGORY_RTP_PARSER = 0x1000001,
    MH_CATEGORY_ISMA_PARSER = 0x1000003,
    MH_CATEGORY_PAYLOAD = 0xf000000,
};

enum {
    MH_NO_CONSUMER = 45
};

/* The fixed header of an RTP packet and its extension (RFC 3550). */
typedef struct mediahandler_rtp_header {
    uint8_t version;
    uint8_t padding;
    uint8_t extension;
    uint8_t csrc_count;
    uint8_t marker;
    uint8_t payload_type;
    uint16_t sequence;
    uint32_t timestamp;
    uint32_t ssrc;
    uint32_t csrc[15];
    uint16_t extension_profile;
    uint16_t extension_length;     /* in 32-bit words */
    const uint8_t *extension_data; /* inside the packet's data block */
} mediahandler_rtp_header;

/* A data buffer. Made by its producer with mediahandler_buffer_new; the pipeline counts a
 * reference for every consumer it reaches, and each consumer gives its reference back with
 * mediahandler_buffer_release: the last one frees it. */
typedef struct mediahandler_buffer {
    int32_t type;
    const char *source_address;  /* UDP data: the receiver's configured address and port, */
    const char *source_port;     /* valid while the receiver's stage lives */
    mediahandler_rtp_header rtp; /* RTP packets and their payloads */
    uint8_t *payload;            /* the bytes to use: inside the data block */
    uint32_t payload_length;
    uint8_t *data; /* the data block, freed with the buffer */
    uint32_t data_size;
    int32_t references; /* changed by the pipeline only, atomically */
    double pts;         /* presentation time, seconds */
} mediahandler_buffer;

/* A buffer of `type` with a zero-filled data block of `size` bytes that the payload covers;
 * null when there is no memory. */
VEMO_EXPORT mediahandler_buffer *mediahandler_buffer_new(int32_t type, uint32_t size);
/* Gives one reference back (a consumer is done); the last one, or a buffer no consumer ever
 * took, frees the data block and the buffer. */
VEMO_EXPORT void mediahandler_buffer_release(mediahandler_buffer *buffer);

typedef struct mediahandler_stage mediahandler_stage;
typedef struct mediahandler_inputstream mediahandler_inputstream;
/* The control's side of a stream, handed to a plug-in's init and passed on to
 * mediahandler_create. Null for a stage that no control owns. */
typedef struct mediahandler_callbacks mediahandler_callbacks;

/* What a stream was opened with. The texts are never null ("" when absent) and live as long
 * as the stream. */
typedef struct mediahandler_openparams {
    const char *path;    /* a file path, or the text the stream was opened with */
    const char *address; /* an address and a port, for a UDP open */
    const char *port;
    const char *sdp_text; /* an SDP held in memory (subtype MH_TYPE_RAW) */
    uint32_t sdp_length;
    const char *audio_fmtp; /* the "fmtp" values of the SDP's audio and video media */
    const char *video_fmtp;
    int32_t subtype;    /* of the open; for a stream an SDP asked for, its data type */
    int32_t clock_rate; /* from the SDP's "rtpmap", 0 when none */
} mediahandler_openparams;

/* A plug-in's init: makes its stage (with mediahandler_create) for a stream; 0, or 1 when it
 * cannot serve the stream (then nothing is made). */
typedef int (*mediahandler_init_fn)(mediahandler_stage **out, const mediahandler_openparams *params,
                                    mediahandler_callbacks *callbacks);

/* What a plug-in is: filled by its capability function, which returns 0. The type arrays are
 * the plug-in's own; a stage keeps a copy. */
typedef struct mediahandler_capability {
    int32_t category;      /* MH_CATEGORY_* bits, and for a source its open type */
    const int32_t *inputs; /* data types it takes */
    uint32_t input_count;
    const int32_t *outputs; /* data types it produces */
    uint32_t output_count;
    int32_t single_instance; /* 1: one stage per control, shared by every stream */
    mediahandler_init_fn init;
} mediahandler_capability;

typedef int (*mediahandler_capability_fn)(mediahandler_capability *out);

/* What a plug-in does for its stages; a member may be null when the plug-in has nothing to do.
 * `instance` is the plug-in's own record given to mediahandler_create. */
typedef struct mediahandler_plugin_ops {
    /* Begins producing (starts the plug-in's threads); the control calls it once the stage is
     * connected. 0, or 1 when nothing could be started. */
    int (*start)(void *instance, mediahandler_stage *stage);
    /* Ends producing: when it returns, no thread of the plug-in hands anything on any more
     * (its threads have ended). Called again after that, it does nothing. */
    int (*stop)(void *instance, mediahandler_stage *stage);
    /* Frees the instance. Runs after the stage was stopped and after every producer feeding
     * its input streams was stopped. */
    int (*close)(void *instance, mediahandler_stage *stage);
    /* A buffer was queued into `stream` (one of the stage's input streams): runs on the
     * producer's thread, with no lock of the pipeline held. Plug-ins without it take their
     * buffers with pop_data on threads of their own. */
    int (*data_pushed)(mediahandler_stage *stage, mediahandler_inputstream *stream);
    /* An input stream of `type` was made on the stage (create_inputstream); runs under the
     * stage's lock, so it must not hand anything on. */
    int (*add_stream)(mediahandler_stage *stage, mediahandler_inputstream *stream, int32_t type);
} mediahandler_plugin_ops;

/* Made by mediahandler_new_initparams (zero-filled), filled by a plug-in's init for
 * mediahandler_create and freed with mediahandler_delete_initparams. */
typedef struct mediahandler_initparams {
    mediahandler_capability capability;
    const mediahandler_plugin_ops *ops;
    void *instance;
} mediahandler_initparams;

/* The pipeline's operations, the same for every stage (stage->ops). */
typedef struct mediahandler_stage_ops {
    /* The stage's copy of its plug-in's capability record; 1 for no stage. */
    int (*get_capabilities)(mediahandler_stage *stage, const mediahandler_capability **out);
    int (*get_inputdatatypes)(mediahandler_stage *stage, const int32_t **out, uint32_t *count);
    int (*get_outputdatatypes)(mediahandler_stage *stage, const int32_t **out, uint32_t *count);
    /* Makes an input stream of `type` on the stage and calls the plug-in's add_stream; the
     * stream lives as long as the stage. */
    int (*create_inputstream)(mediahandler_stage *stage, mediahandler_inputstream **out, int32_t type);
    /* Queues a buffer (whose reference the caller gives) and calls the owner's data_pushed;
     * 1 when the stream is closed (the buffer stays with the caller). */
    int (*push_data)(mediahandler_inputstream *stream, mediahandler_buffer *buffer);
    /* Takes the first queued buffer (0); the caller releases it. With wait 0, 1 at once when
     * none is queued; with wait 1, waits until one is, or 1 when the stream is closed or its
     * owner is stopping. */
    int (*pop_data)(mediahandler_inputstream *stream, mediahandler_buffer **out, int32_t wait);
    /* Hands a buffer to every output stream of its type: 0 when at least one took it. When
     * none did, the buffer stays with the caller: 1 when a consumer was being added (hand it
     * on again), MH_NO_CONSUMER when nobody takes the type (drop it), 1 when the stage is
     * stopping. */
    int (*output_to_next)(mediahandler_stage *stage, mediahandler_buffer *buffer);
    int (*add_outputstream)(mediahandler_stage *stage, mediahandler_inputstream *stream);
    int (*remove_outputstream)(mediahandler_stage *stage, mediahandler_inputstream *stream);
    /* The plug-in's start; 1 when it has none. */
    int (*start)(mediahandler_stage *stage);
    /* Stops the plug-in (see mediahandler_plugin_ops.stop), then closes every output stream
     * and gives back the buffers queued in them. */
    int (*stop)(mediahandler_stage *stage);
} mediahandler_stage_ops;

struct mediahandler_stage_private;

struct mediahandler_stage {
    const mediahandler_stage_ops *ops;
    const mediahandler_openparams *params; /* of the stream the stage was made for */
    void *instance;                        /* the plug-in's */
    struct mediahandler_stage_private *priv;
};

VEMO_EXPORT mediahandler_initparams *mediahandler_new_initparams(void);
VEMO_EXPORT void mediahandler_delete_initparams(mediahandler_initparams *params);
/* Makes a stage from init parameters for a stream; 0, or 1 when it cannot be made. */
VEMO_EXPORT int mediahandler_create(mediahandler_stage **out, const mediahandler_initparams *init,
                                    const mediahandler_openparams *params, mediahandler_callbacks *callbacks);
/* Closes the plug-in and frees the stage with its input streams; 1 for no stage. */
VEMO_EXPORT int mediahandler_delete(mediahandler_stage *stage);

/* Asks the control for a consumer of `type` after `stage`: 0 when one was added, 1 when not
 * now, MH_NO_CONSUMER when no plug-in takes the type. */
VEMO_EXPORT int mediahandler_inform_new_stream(mediahandler_stage *stage, int32_t type);

/* What a stream asked for by a stage carries besides its open text; null: what the asking
 * stage's stream has. */
typedef struct mediahandler_media {
    const char *audio_fmtp;
    const char *video_fmtp;
    int32_t clock_rate;
} mediahandler_media;

/* Opens a new stream of the control (as mibu_mhcontrol_open), whose subtype is `type`: the
 * open's result. */
VEMO_EXPORT int mediahandler_request_new_stream(mediahandler_stage *stage, int32_t open_type, const char *text,
                                                int32_t type, const mediahandler_media *media);
/* Adds to the stage's stream a source of `open_type` opened on `text` whose output goes into
 * a new input stream of this stage; 0, or 1 when none could be added. */
VEMO_EXPORT int mediahandler_request_inputstream(mediahandler_stage *stage, int32_t open_type, const char *text);

/* ---- The control's playback settings, which the decoder-session inputs hand to their
 * sessions. */
typedef void (*mediahandler_status_fn)(int32_t status, void *context);

typedef struct mediahandler_settings {
    uintptr_t surface;              /* where pictures go (vemo_surface.h); 0: none */
    int32_t x, y, width, height;    /* display; width or height 0: the picture's own size */
    int32_t volume;                 /* 0 to 255 */
    int32_t audio_only, video_only; /* set by an SDP with only that medium */
    mediahandler_status_fn status;  /* the decoder sessions' status, with its context */
    void *status_context;
} mediahandler_settings;

/* A copy of the settings of the stage's control (defaults for a stage without one). */
VEMO_EXPORT int mediahandler_get_settings(const mediahandler_stage *stage, mediahandler_settings *out);
VEMO_EXPORT int mediahandler_set_media_only(mediahandler_stage *stage, int32_t audio_only, int32_t video_only);

/* Volume and size listeners: called with (volume, 0) or (width, height) on the thread that
 * changes the setting, under the settings' lock, which their removal waits for. */
enum {
    MH_LISTEN_VOLUME = 0,
    MH_LISTEN_SIZE = 1
};
typedef void (*mediahandler_listener_fn)(void *context, int32_t first, int32_t second);
/* Installs the listener when the control has none of that kind yet: 0, else 1. */
VEMO_EXPORT int mediahandler_listen(mediahandler_stage *stage, int32_t kind, mediahandler_listener_fn listener,
                                    void *context);
/* Removes the listener of `kind` when it is the one with `context`; when this returns, no call
 * of it runs. */
VEMO_EXPORT int mediahandler_unlisten(mediahandler_stage *stage, int32_t kind, void *context);

#ifdef __cplusplus
}
#endif

#endif
