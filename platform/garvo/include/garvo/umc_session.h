/* libgarvo: decoder sessions over FFmpeg.
 *
 * A session plays one source: a transport stream pushed by the receiver (source kind 3), a
 * transport-stream file it reads itself (0), or elementary streams pushed frame by frame (2).
 * The caller makes the session, fills its settings, starts it, and deletes it at the end.
 * Decoding and output run on the session's own thread; the push calls only copy the data into
 * a bounded queue and return at once (what does not fit is dropped and counted), so they may
 * be called on a receiver's data thread. A session whose pushes come from a reader that may
 * wait (ts_input 1: a file read as fast as it goes) makes a transport-stream push wait for room
 * instead, while the session reads.
 *
 * Video goes to the surface whose handle is the render target (vemo_surface.h), scaled to the
 * display size; with no surface there, pictures are decoded, counted and dropped. Sound goes to
 * ALSA, or to a null output that counts it when no device opens (umc_audio_set_output).
 *
 * The status callback runs on the session's thread with the settings' status context:
 * 0 playback running (the first picture or sound was decoded), 3 error (the source cannot be
 * read or holds nothing to decode), 4 ended (the file was played to its end). After
 * umc_session_delete returns it is not called again.
 *
 * A file that is still being recorded (a time-shift) is one that another open of it holds
 * locked for writing with an open-file-description lock (fcntl F_OFD_SETLK, F_WRLCK), as the
 * recorder does while it writes. Its end is then only where the recording has got to: the
 * session waits there and reads on, its duration follows the file as it grows, and it ends
 * when it reaches the end after the lock is gone.
 *
 * Results: 1 done, 0 not done (no session, not started, nothing to answer), as the callers of
 * the pause, resume, duration and position calls expect. Positions and durations are seconds. */
#ifndef GARVO_UMC_SESSION_H
#define GARVO_UMC_SESSION_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    UMC_SOURCE_FILE = 0,
    UMC_SOURCE_ELEMENTARY = 2,
    UMC_SOURCE_TS_PUSH = 3,
};

enum {
    UMC_STATUS_PLAYING = 0,
    UMC_STATUS_ERROR = 3,
    UMC_STATUS_ENDED = 4,
};

/* Size of the push queue unless the settings give one: 10240 transport-stream packets. */
#define UMC_DEFAULT_BUFFER_SIZE 1925120

/* Codes of pushed elementary-stream data. A code with any of its low 16 bits set is video.
 * AAC comes in ADTS frames, or as bare access units whose first unit is the AudioSpecificConfig.
 * LATM comes in LOAS frames, or as RTP payloads (a PayloadLengthInfo and the access unit) after
 * a StreamMuxConfig pushed with UMC_ES_LATM_CONFIG. Data of any other code is dropped and
 * counted. */
enum {
    UMC_ES_MPEG2_VIDEO = 0x2,
    UMC_ES_MPEG4_VIDEO = 0x4,
    UMC_ES_H264_VIDEO = 0x20,
    UMC_ES_AAC = 0x90000,
    UMC_ES_LATM = 0xb0000,
    UMC_ES_MPEG_AUDIO = 0x400000,
    UMC_ES_LATM_CONFIG = 0x9990000,
};

typedef void (*umc_status_fn)(int32_t status, void *context);

struct umc_session_impl;

/* Settings, filled between umc_session_create and umc_session_start (the order follows the
 * decoder-session record of the player module). */
typedef struct umc_session {
    const char *file_path;         /* file playback: the transport-stream file (copied at start) */
    uintptr_t render_target;       /* surface handle; 0: none */
    int32_t render_word_a;
    int32_t source_kind;           /* UMC_SOURCE_* */
    int32_t buffer_size;           /* bytes of the push queue; 0: UMC_DEFAULT_BUFFER_SIZE */
    int32_t ts_input;              /* 1: a transport-stream push waits for room rather than drop */
    int32_t decoder_option;
    int32_t x, y, width, height;   /* display; width or height 0: the picture's own size */
    int32_t reserved11;
    int32_t video_id;              /* PIDs of the streams to play; 0: the first of its kind */
    int32_t audio_id;
    int32_t subtitle_id;
    int32_t volume;                /* 0 silent ... 100 and above full */
    int32_t paused;
    int32_t start_position;        /* file playback: seconds from the start */
    int32_t audio_only, video_only;
    umc_status_fn status_callback;
    int32_t render_kind_flag;
    int32_t reserved22;
    int32_t render_word_b;
    void *status_context;          /* handed to status_callback */
    int32_t realtime;              /* file playback at the pace of its timestamps (1, the default)
                                    * or as fast as it decodes (0) */
    struct umc_session_impl *impl; /* the library's own */
} umc_session;

/* What a session did so far. Ticks are of the core clock (mibu_time_get_tick), 0 while the
 * thing has not happened. */
typedef struct umc_session_stats {
    uint64_t pushed_bytes;
    uint64_t dropped_packets;      /* pushed transport-stream packets the full queue refused, and
                                    * elementary-stream units refused (queue full, unknown code) */
    uint64_t video_frames;         /* pictures decoded */
    uint64_t frames_delivered;     /* handed to the surface */
    uint64_t frames_dropped;       /* decoded with no surface to take them */
    uint64_t audio_frames;         /* sound frames decoded */
    uint64_t audio_samples;        /* samples per channel written to the output */
    int32_t frame_width, frame_height;   /* of the last picture handed out or dropped */
    int32_t audio_peak;            /* largest sample magnitude of the last sound written */
    int32_t null_audio;            /* 1 while the sound goes to the null output */
    uint64_t start_tick;
    uint64_t first_data_tick;      /* the first data reached the queue */
    uint64_t first_keyframe_tick;  /* the first random-access point of the video was read */
    uint64_t first_frame_tick;     /* the first picture was decoded */
} umc_session_stats;

/* A new session with default settings in *out (realtime 1, volume 100); *out stays null when
 * none could be made. */
VEMO_EXPORT void umc_session_create(umc_session **out);
/* Stops the session's thread, waits for it and frees the session. */
VEMO_EXPORT void umc_session_delete(umc_session *session);
/* Starts playback with the settings; 1 started, 0 not (no session, already started). */
VEMO_EXPORT int umc_session_start(umc_session *session);
/* Selects streams by PID; -1 leaves a slot as it is, 0 clears it. */
VEMO_EXPORT int umc_session_set_ids(umc_session *session, int32_t video, int32_t audio, int32_t subtitle);
/* Transport-stream data of any length (whole packets normally); never waits. */
VEMO_EXPORT int umc_session_push_write(umc_session *session, const uint8_t *data, uint32_t length);
/* One access unit (or a part of one) of an elementary stream with its time in seconds; never
 * waits. */
VEMO_EXPORT int umc_session_push_videodata(umc_session *session, int32_t code, const uint8_t *data,
                                           uint32_t length, double pts);
VEMO_EXPORT int umc_session_push_audiodata(umc_session *session, int32_t code, const uint8_t *data,
                                           uint32_t length, double pts);
VEMO_EXPORT int umc_session_pause(umc_session *session);
VEMO_EXPORT int umc_session_resume(umc_session *session);
VEMO_EXPORT int umc_session_setposition(umc_session *session, int32_t seconds);
VEMO_EXPORT int umc_session_getduration(umc_session *session, int32_t *seconds);
VEMO_EXPORT int umc_session_getposition(umc_session *session, int32_t *seconds);
VEMO_EXPORT int umc_session_setvolume(umc_session *session, int32_t volume);
VEMO_EXPORT int umc_session_resize_display(umc_session *session, int32_t x, int32_t y, int32_t width,
                                           int32_t height);
VEMO_EXPORT int umc_session_set_fullscreen(umc_session *session, int32_t flag);
VEMO_EXPORT int umc_session_get_stats(umc_session *session, umc_session_stats *out);

/* Samples per channel that null outputs took since the process started. */
VEMO_EXPORT uint64_t umc_audio_null_samples(void);

/* Where sessions started from now on send their sound: an ALSA device name, null for
 * "default", or "null" for the null output. */
VEMO_EXPORT void umc_audio_set_output(const char *device);

#ifdef __cplusplus
}
#endif

#endif
