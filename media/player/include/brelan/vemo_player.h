/* libbrelan, the player library: players of the middleware's feeds.
 *
 * A caller creates a player for a video surface, adds the feeds to play (guide objects: the
 * video, audio and subtitle feeds of a service, or the feeds of a recording), starts, pauses,
 * seeks, resizes and stops it, and destroys it. The library opens and closes the feeds through
 * the core and hands playback to a player-session module (vemo/modules/player_session.h)
 * chosen by what it can play. It reports each player's life as client events naming that
 * player: 38 playback running, 39 player destroyed (sent once its feeds are closed), 40 player
 * error, 41 playback ended.
 *
 * Results: 0 success, 1 failure, 2 bad argument, 5 the media to play is missing, 11 the
 * player's session does not offer the operation. */
#ifndef BRELAN_VEMO_PLAYER_H
#define BRELAN_VEMO_PLAYER_H

#include <stdint.h>

#include "vemo/modules/player_session.h"
#include "vemo/vemo_export.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    VEMO_PLAYER_OK = 0,
    VEMO_PLAYER_FAILED = 1,
    VEMO_PLAYER_BAD_ARGUMENT = 2,
    VEMO_PLAYER_MEDIA_MISSING = 5,
    VEMO_PLAYER_NOT_OFFERED = 11,
};

typedef struct vemo_player_handle *vemo_player;

/* Looks up the player-session modules and calls their init; registers the library's feed
 * callbacks. 1 when no module is registered. */
VEMO_EXPORT int vemo_player_init(void);
VEMO_EXPORT int vemo_player_deinit(void);

/* A new player of 720 x 576 at volume 50; render data may be null. */
VEMO_EXPORT int vemo_player_create(vemo_player *out, const vemo_render_data *render, uintptr_t user);
/* Feeds of types 1, 2, 3 (live) and 6, 7, 8 (recording), at most VEMO_PLAYER_FEEDS_MAX. */
VEMO_EXPORT int vemo_player_feed_add(vemo_player player, const vemo_esg_object *feed);
VEMO_EXPORT int vemo_player_feed_remove(vemo_player player, const vemo_esg_object *feed);
VEMO_EXPORT int vemo_player_start(vemo_player player, int32_t paused);
VEMO_EXPORT int vemo_player_stop(vemo_player player);
VEMO_EXPORT int vemo_player_pause(vemo_player player, int32_t paused);
/* The handle is not to be used after this. */
VEMO_EXPORT int vemo_player_destroy(vemo_player player);
VEMO_EXPORT int vemo_player_volume_set(vemo_player player, int32_t volume);
VEMO_EXPORT int vemo_player_size_set(vemo_player player, int32_t width, int32_t height);
VEMO_EXPORT int vemo_player_seek(vemo_player player, int32_t position);
VEMO_EXPORT int vemo_player_get_duration(vemo_player player, int32_t *seconds);
VEMO_EXPORT int vemo_player_get_position(vemo_player player, int32_t *seconds);
VEMO_EXPORT int vemo_player_render_data_set(vemo_player player, const vemo_render_data *render);
/* Not supported: 1. */
VEMO_EXPORT int vemo_player_location_set(vemo_player player, int32_t x, int32_t y);
VEMO_EXPORT int vemo_player_order_set(vemo_player player, int32_t order);
VEMO_EXPORT int vemo_player_layer_set(vemo_player player, int32_t layer);
VEMO_EXPORT int vemo_player_layer_fill(vemo_player player, uint32_t colour);
VEMO_EXPORT int vemo_player_layer_clear(vemo_player player);

/* The player task (14), started by the core when it loads its modules. */
VEMO_EXPORT int mibu_player_init(void);
VEMO_EXPORT int mibu_player_deinit(void);

#ifdef __cplusplus
}
#endif

#endif
