/* The player-session interface (manager interface class 14) and the player record it works on.
 *
 * A module that plays feeds registers one table of this shape (the layout is checked below) and
 * keeps it registered while the core runs. The player library chooses a table by its
 * capabilities when a player's first feed is added and calls it with the player's record, on
 * the thread of the player library's caller; the library owns the record, the module reads its
 * fields directly and keeps its own state in `session`. Results are 0 for success. */
#ifndef VEMO_MODULES_PLAYER_SESSION_H
#define VEMO_MODULES_PLAYER_SESSION_H

#include <stdint.h>

#include "vemo/modules/table_words.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VEMO_INTERFACE_PLAYER_SESSION 14
#define VEMO_PLAYER_FEEDS_MAX 10

/* Render kinds of the render data. */
enum {
    VEMO_RENDER_NATIVE_WINDOW = 0,
    VEMO_RENDER_ALTERNATIVE = 1,
};

/* Where a player draws: for kind 0 the target is the surface handle (vemo_surface.h). */
typedef struct vemo_render_data {
    int32_t kind;
    uintptr_t target;
    int32_t word2;
    int32_t word3;
} vemo_render_data;

enum {
    VEMO_PLAYER_CAPABILITY_GENERAL = 1,
    VEMO_PLAYER_CAPABILITY_TS_FEEDS = 2,    /* feed types 1 to 3 */
    VEMO_PLAYER_CAPABILITY_FILE_FEEDS = 4,  /* feed types 6 to 8 */
};

/* Result of start when the file to play is missing. */
#define VEMO_PLAYER_SESSION_FILE_MISSING 45

enum {
    VEMO_PLAYER_RECORD_NEW = 0,
    VEMO_PLAYER_RECORD_START_REQUESTED = 1,  /* set by every start, kept by stop */
    VEMO_PLAYER_RECORD_DESTROYED = 2,
};

enum {
    VEMO_PLAYER_HANDLE_CREATED = 1,  /* also after stop */
    VEMO_PLAYER_HANDLE_RUNNING = 3,
};

struct vemo_player_session_interface;

typedef struct vemo_player_record {
    int32_t state;
    int32_t feed_count;
    vemo_esg_object feeds[VEMO_PLAYER_FEEDS_MAX];  /* in the order added */
    int32_t pending;                               /* feed requests not answered yet */
    vemo_render_data render;
    const struct vemo_player_session_interface *session_interface;
    uintptr_t user;
    int32_t width;
    int32_t height;
    uint8_t volume;
    int32_t seek_position;
    int32_t paused;
    void *session;                                 /* the module's own, made by create */
    struct vemo_player_handle *handle;
} vemo_player_record;

struct vemo_player_handle {
    int32_t state;
    vemo_player_record *record;
};

typedef struct vemo_player_session_interface {
    const char *name;                                                                   /* 0 */
    uintptr_t capabilities;                                                             /* 1 */
    int32_t (*init)(void);                                                              /* 2 */
    int32_t (*deinit)(void);                                                            /* 3 */
    int32_t (*create)(void **session, vemo_player_record *record);                      /* 4 */
    int32_t (*destroy)(void *session, vemo_player_record *record);                      /* 5 */
    int32_t (*feed_add)(void *session, vemo_player_record *record, const vemo_esg_object *feed);    /* 6 */
    int32_t (*feed_remove)(void *session, vemo_player_record *record, const vemo_esg_object *feed); /* 7 */
    int32_t (*start)(void *session, vemo_player_record *record);                        /* 8 */
    int32_t (*stop)(void *session, vemo_player_record *record);                         /* 9 */
    int32_t (*fullscreen_set)(void *session, vemo_player_record *record, int32_t flag); /* 10 */
    int32_t (*mute_set)(void *session, vemo_player_record *record, int32_t flag);       /* 11 */
    int32_t (*volume_set)(void *session, vemo_player_record *record);                   /* 12 */
    int32_t (*size_set)(void *session, vemo_player_record *record);                     /* 13 */
    int32_t (*seek)(void *session, vemo_player_record *record);                         /* 14 */
    int32_t (*pause)(void *session, vemo_player_record *record);                        /* 15 */
    int32_t (*get_duration)(void *session, vemo_player_record *record, int32_t *out);   /* 16 */
    int32_t (*get_position)(void *session, vemo_player_record *record, int32_t *out);   /* 17 */
    void *reserved18[2];
    int32_t (*render_data_set)(void **session, vemo_player_record *record);             /* 20 */
    void *reserved21[4];
} vemo_player_session_interface;

VEMO_TABLE_LENGTH(vemo_player_session_interface, 25);
VEMO_TABLE_WORD(vemo_player_session_interface, name, 0);
VEMO_TABLE_WORD(vemo_player_session_interface, capabilities, 1);
VEMO_TABLE_WORD(vemo_player_session_interface, init, 2);
VEMO_TABLE_WORD(vemo_player_session_interface, deinit, 3);
VEMO_TABLE_WORD(vemo_player_session_interface, create, 4);
VEMO_TABLE_WORD(vemo_player_session_interface, destroy, 5);
VEMO_TABLE_WORD(vemo_player_session_interface, feed_add, 6);
VEMO_TABLE_WORD(vemo_player_session_interface, feed_remove, 7);
VEMO_TABLE_WORD(vemo_player_session_interface, start, 8);
VEMO_TABLE_WORD(vemo_player_session_interface, stop, 9);
VEMO_TABLE_WORD(vemo_player_session_interface, fullscreen_set, 10);
VEMO_TABLE_WORD(vemo_player_session_interface, mute_set, 11);
VEMO_TABLE_WORD(vemo_player_session_interface, volume_set, 12);
VEMO_TABLE_WORD(vemo_player_session_interface, size_set, 13);
VEMO_TABLE_WORD(vemo_player_session_interface, seek, 14);
VEMO_TABLE_WORD(vemo_player_session_interface, pause, 15);
VEMO_TABLE_WORD(vemo_player_session_interface, get_duration, 16);
VEMO_TABLE_WORD(vemo_player_session_interface, get_position, 17);
VEMO_TABLE_WORD(vemo_player_session_interface, render_data_set, 20);

#ifdef __cplusplus
}
#endif

#endif
