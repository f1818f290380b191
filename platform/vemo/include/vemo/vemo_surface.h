/* The surface registry: where decoded video goes.
 *
 * A user interface registers each video widget as a surface and hands the handle to a player
 * as its native window; the decoder delivers every picture to the handle. A handle nobody
 * registered (or one already unregistered) takes no picture: the decoder counts it and drops it.
 *
 * Results: 0 success, 2 bad argument, 45 (MIBU_NOT_FOUND) no such surface. */
#ifndef VEMO_VEMO_SURFACE_H
#define VEMO_VEMO_SURFACE_H

#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 32-bit pixels whose bytes lie in memory as blue, green, red, unused (QImage::Format_RGB32 on
 * a little-endian machine). */
#define VEMO_FRAME_FORMAT_BGRX 1

typedef struct vemo_video_frame {
    int32_t width;
    int32_t height;
    int32_t stride;        /* bytes from one line to the next */
    int32_t format;        /* VEMO_FRAME_FORMAT_* */
    const uint8_t *data;   /* valid only during the call */
    int64_t position_ms;   /* presentation time within the stream */
} vemo_video_frame;

/* Runs on the decoder's thread: copy what is kept, never block. */
typedef void (*vemo_surface_fn)(const vemo_video_frame *frame, void *user);

/* A new surface; the handle is never 0 and never handed out again. 0 for a null function. */
VEMO_EXPORT uintptr_t vemo_surface_register(vemo_surface_fn deliver, void *user);
/* When this returns, no call for the surface is running (unless it is called from that call)
 * and none will start. */
VEMO_EXPORT int vemo_surface_unregister(uintptr_t surface);
/* Hands the frame to the surface's function. */
VEMO_EXPORT int vemo_surface_deliver(uintptr_t surface, const vemo_video_frame *frame);

#ifdef __cplusplus
}
#endif

#endif
