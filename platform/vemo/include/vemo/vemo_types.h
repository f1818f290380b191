/* Records shared by the middleware core, its modules and its clients.
 *
 * Built for 64-bit: pointers are real pointer fields, user values and contexts are uintptr_t,
 * numbers int32_t. Byte offsets are fixed (and checked below) wherever no pointer is involved:
 * the statistics event, the device answer events, the scan configuration and the message
 * header. */
#ifndef VEMO_VEMO_TYPES_H
#define VEMO_VEMO_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Results of the recorder API (the core's own results are in mibu_os.h). */
typedef enum vemo_return_code {
    VEMO_RC_OK = 0,
    VEMO_RC_FAILED = 1,
    VEMO_RC_BAD_ARGUMENT = 2,
    VEMO_RC_PROVIDER_NO_SOURCE = 3,      /* provider not ready: state `source_attached` is 0 */
    VEMO_RC_PROVIDER_NOT_MONITORED = 4,  /* provider not ready: state `monitoring` is 0 */
    VEMO_RC_EMPTY_LIST = 5,
    VEMO_RC_TIMER_CONFLICT = 9,
} vemo_return_code;

/* ---- Task ids. */
enum {
    MIBU_TASK_ID_CORE = 1,
    MIBU_TASK_ID_SI = 8,
    MIBU_TASK_ID_KEY_STREAMS = 10,
    /* Not a task: the mailbox of callers outside any task (the recorder API waits for its
     * replies here). */
    MIBU_TASK_ID_API = 13,
    MIBU_TASK_ID_PLAYER = 14,
    MIBU_TASK_ID_RECORDER = 17,
};

/* ---- Core messages: a 56-byte header, then the payload. */
#define MIBU_MSG_HEADER_SIZE 56u
/* Largest message (header and payload) the core carries. */
#define MIBU_MSG_MAX_SIZE 65536u

typedef struct mibu_msg_header {
    int32_t id;
    int32_t sender;   /* task id of the sender */
    uint32_t size;    /* header and payload in bytes; 0 when the block was not made by mibu_msg_alloc */
    uint8_t reserved[44];
} mibu_msg_header_t;

/* Message sent to a task listening to a property: payload word 0 is the property id. */
#define MIBU_MSG_PROPERTY_CHANGED 4365

/* ---- Middleware property ids (text values). */
enum {
    VEMO_PROPERTY_LANGUAGE = 1,        /* three-letter ISO 639 code of names and event texts */
    VEMO_PROPERTY_AUDIO_LANGUAGE = 2,
    VEMO_PROPERTY_CHAR_ENCODING = 8,   /* of the provider */
    VEMO_PROPERTY_RECORD_ALL_AUDIO = 10,
    VEMO_PROPERTY_RECORDINGS_FOLDER = 11,
    VEMO_PROPERTY_HIDE_MPEG2_VIDEO = 12,
    VEMO_PROPERTY_HIDE_H264_VIDEO = 13,
    VEMO_PROPERTY_HIDE_SCRAMBLED = 14,
    VEMO_PROPERTY_HIDE_RADIO = 15,
    VEMO_PROPERTY_GUIDE_UPDATE = 16,
    VEMO_PROPERTY_DECODER_OPTION = 4096,
};

/* Provider attribute name of the character encoding (same value as provider property 8). */
#define VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING "VEMO_PROPERTY_CHAR_ENCODING"
/* Provider attribute of a scan that started and neither finished nor was cancelled: its
 * vemo_scan_configuration in base64; empty once the scan ended. */
#define VEMO_PROVIDER_ATTRIBUTE_UNFINISHED_SCAN "VEMO_UNFINISHED_SCAN"

/* ---- Guide objects and their attributes. */
typedef struct vemo_esg_object {
    int32_t type;
    int32_t id;
    int32_t owner;
} vemo_esg_object;

enum {
    VEMO_ESG_OBJECT_TIMER = 8,
    VEMO_ESG_OBJECT_RECORDING = 9,
};

typedef enum vemo_attribute {
    VEMO_ATTRIBUTE_END_TIME = 1,
    VEMO_ATTRIBUTE_START_TIME = 2,
    VEMO_ATTRIBUTE_LOGO_FILE = 9,
    VEMO_ATTRIBUTE_LANGUAGE = 10,
    VEMO_ATTRIBUTE_DESCRIPTION = 16,
    VEMO_ATTRIBUTE_FREE = 20,
    VEMO_ATTRIBUTE_PROTECTED = 21,
    VEMO_ATTRIBUTE_NAME = 22,
    VEMO_ATTRIBUTE_PARENTAL_RATING = 23,
    VEMO_ATTRIBUTE_FEED_TYPE = 26,
    VEMO_ATTRIBUTE_FILE_LOCATION = 35, /* text allocated by the core, freed by the reader */
    VEMO_ATTRIBUTE_SOURCE = 36,
    VEMO_ATTRIBUTE_PID = 40,
    VEMO_ATTRIBUTE_CHANNEL_NUMBER = 41,
} vemo_attribute;

typedef enum vemo_feed_type {
    VEMO_FEED_AUDIO = 1,
    VEMO_FEED_VIDEO = 2,
    VEMO_FEED_SUBTITLES = 3,
    VEMO_FEED_RECORDED_VIDEO = 6,
    VEMO_FEED_RECORDED_AUDIO = 7,
    VEMO_FEED_RECORDED_SUBTITLES = 8,
} vemo_feed_type;

/* ---- Providers. */
typedef struct vemo_provider_state {
    int32_t id;
    int32_t type;
    int32_t reserved;
    int32_t source_attached; /* both this and `monitoring` non-zero: recordings can be made */
    int32_t monitoring;
} vemo_provider_state;

#define VEMO_PROVIDER_NAME_SIZE 128

typedef struct vemo_provider {
    int32_t id;
    int32_t type;
    vemo_provider_state *state; /* owned by the core, valid until the core stops (deinit), also
                                 * across a change of the data folder */
    char name[VEMO_PROVIDER_NAME_SIZE];
} vemo_provider;

/* ---- Channel scan configuration (payload of message 260, travels by value). */
#define VEMO_SCAN_MAX_ENTRIES 128

typedef struct vemo_scan_entry {
    int32_t frequency;   /* Hz */
    int32_t bandwidth;   /* Hz */
    int32_t symbol_rate;
    int32_t modulation;
} vemo_scan_entry;

typedef struct vemo_scan_configuration {
    int32_t count; /* 0 to 128 */
    vemo_scan_entry entries[VEMO_SCAN_MAX_ENTRIES];
} vemo_scan_configuration;

/* ---- Client events. */
#define VEMO_EVENT_DATA_SIZE 1308

typedef enum vemo_event_type {
    VEMO_EVENT_FRONTEND_FOUND = 1,
    VEMO_EVENT_FRONTEND_LOST = 2,
    VEMO_EVENT_STATISTICS = 3,
    VEMO_EVENT_SCAN_PROGRESS = 6,
    VEMO_EVENT_SCAN_FINISHED = 7,
    VEMO_EVENT_SERVICE_LIST_CHANGED = 9,
    VEMO_EVENT_FEEDS_OPENED = 19,
    VEMO_EVENT_FEEDS_CLOSED = 22,
    VEMO_EVENT_FEEDS_CHANGED = 24,
    VEMO_EVENT_TIMER_ACTIVATING = 26,
    VEMO_EVENT_TIMER_ACTIVE = 27,
    VEMO_EVENT_TIMER_DEACTIVE = 28,
    VEMO_EVENT_DEVICE_FULL = 29,
    VEMO_EVENT_RECORDER_ERROR = 30,
    VEMO_EVENT_RECORDINGS_CONSISTENCY = 31,
    VEMO_EVENT_PROGRAM_DATA_UPDATED = 32,
    VEMO_EVENT_CONTENT_KEY_MISSING = 33,
    VEMO_EVENT_CONTENT_KEYS_AVAILABLE = 34,
    VEMO_EVENT_PLAYBACK_RUNNING = 38,
    VEMO_EVENT_PLAYER_DESTROYED = 39,
    VEMO_EVENT_PLAYER_ERROR = 40,
    VEMO_EVENT_PLAYBACK_ENDED = 41,
    VEMO_EVENT_DEVICE_FIRST = 42,
    VEMO_EVENT_DEVICE_LAST = 54,
} vemo_event_type;

/* 3: statistics, filled by the receiver module. */
typedef struct vemo_event_statistics {
    int32_t type;
    uint8_t reserved[260];
    uint32_t frequency;  /* Hz, byte 264 */
    uint32_t bandwidth;  /* MHz, byte 268 */
    int32_t status;      /* byte 272 */
    int32_t lock;        /* byte 276, non-zero when locked */
    uint8_t quality;     /* byte 280, 0 to 100 */
    uint8_t strength;    /* byte 281, 0 to 100 */
    uint8_t reserved2[1024];
    uint8_t battery;     /* byte 1306 */
    uint8_t reserved3;
} vemo_event_statistics;

/* 6 scan progress, 7 scan finished. */
#define VEMO_SCAN_EVENT_NAMES 40
typedef struct vemo_event_scan {
    int32_t type;
    int32_t progress;    /* percent */
    int32_t frequency;
    int32_t flag;
    int32_t count;       /* names below, at most 40 */
    char names[VEMO_SCAN_EVENT_NAMES][32];
} vemo_event_scan;

/* 9 service list changed. */
typedef struct vemo_event_service_list {
    int32_t type;
    int32_t provider_id;
} vemo_event_service_list;

/* 19 feeds opened, 22 feeds closed. */
typedef struct vemo_event_feeds {
    int32_t type;
    int32_t result;      /* non-zero: failed */
    uintptr_t context;   /* the context given with the request */
} vemo_event_feeds;

/* 24 feeds changed. */
typedef struct vemo_event_feeds_changed {
    int32_t type;
    int32_t provider_id;
    int32_t kind;
    int32_t service_id;
} vemo_event_feeds_changed;

/* 26 timer activating; 27, 28, 29 use `handle` only. The core frees `handles` (a block of
 * mibu_mem_calloc) after every callback has run: callbacks copy what they keep. */
typedef struct vemo_event_timer {
    int32_t type;
    int32_t handle;
    int32_t alarm;       /* seconds */
    int32_t count;       /* entries of `handles` */
    int32_t *handles;    /* conflicting timers, null when none */
} vemo_event_timer;

/* 30 recorder error. */
typedef struct vemo_event_recorder_error {
    int32_t type;
    int32_t code;        /* 2 file not opened, 9 folder not created */
    int32_t handle;
} vemo_event_recorder_error;

/* 31 recordings consistency. The core frees both arrays and each name (blocks of
 * mibu_mem_calloc) after every callback has run. */
typedef struct vemo_event_consistency {
    int32_t type;
    int32_t count;
    int32_t *handles;
    char **names;
} vemo_event_consistency;

/* 38 playback running, 39 player destroyed, 40 player error. */
typedef struct vemo_event_player {
    int32_t type;
    uintptr_t user;      /* the player's user value */
    void *player;        /* the player handle (39: already freed, compare only) */
} vemo_event_player;

/* Device answers, 42 to 54. A flag is true exactly when it equals 1. */
typedef struct vemo_network_record {
    char name[32];
    int32_t values[4];
} vemo_network_record;

typedef struct vemo_receiver_record {
    int32_t type;
    char name[256];
    uint32_t value;
    int32_t selected;
} vemo_receiver_record;

typedef struct vemo_event_device_flag { /* 42, 46, 47, 48, 49, 51, 53, 54 */
    int32_t type;
    int32_t flag;
} vemo_event_device_flag;

typedef struct vemo_event_device_discovery { /* 43 */
    int32_t type;
    int32_t method;
    char text[VEMO_EVENT_DATA_SIZE - 8];
} vemo_event_device_discovery;

#define VEMO_EVENT_NETWORKS_MAX ((VEMO_EVENT_DATA_SIZE - 8) / 48)
typedef struct vemo_event_device_networks { /* 44 */
    int32_t type;
    uint32_t count;
    vemo_network_record networks[VEMO_EVENT_NETWORKS_MAX];
} vemo_event_device_networks;

#define VEMO_EVENT_CONFIG_NETWORKS_MAX ((VEMO_EVENT_DATA_SIZE - 52) / 48)
typedef struct vemo_event_device_configuration { /* 45 */
    int32_t type;
    int32_t mode;
    uint8_t unused[4];
    char ssid[32];
    int32_t method;
    uint32_t count;
    vemo_network_record networks[VEMO_EVENT_CONFIG_NETWORKS_MAX];
} vemo_event_device_configuration;

typedef struct vemo_event_device_firmware { /* 50 */
    int32_t type;
    char text1[128];
    char text2[128];
    int32_t number;
} vemo_event_device_firmware;

#define VEMO_EVENT_RECEIVERS_MAX ((VEMO_EVENT_DATA_SIZE - 8) / 268)
typedef struct vemo_event_device_receivers { /* 52 */
    int32_t type;
    uint32_t count;
    vemo_receiver_record receivers[VEMO_EVENT_RECEIVERS_MAX];
} vemo_event_device_receivers;

/* The client-event record: zero-filled, the type first, the payload by type. */
typedef union vemo_event_data {
    int32_t type;
    uint8_t bytes[VEMO_EVENT_DATA_SIZE];
    vemo_event_statistics statistics;
    vemo_event_scan scan;
    vemo_event_service_list service_list;
    vemo_event_feeds feeds;
    vemo_event_feeds_changed feeds_changed;
    vemo_event_timer timer;
    vemo_event_recorder_error recorder_error;
    vemo_event_consistency consistency;
    vemo_event_player player;
    vemo_event_device_flag device_flag;
    vemo_event_device_discovery device_discovery;
    vemo_event_device_networks device_networks;
    vemo_event_device_configuration device_configuration;
    vemo_event_device_firmware device_firmware;
    vemo_event_device_receivers device_receivers;
} vemo_event_data;

typedef void (*vemo_callback_fn)(vemo_event_data *event, void *user);

#ifdef __cplusplus
#define VEMO_STATIC_ASSERT static_assert
#else
#define VEMO_STATIC_ASSERT _Static_assert
#endif

VEMO_STATIC_ASSERT(sizeof(mibu_msg_header_t) == MIBU_MSG_HEADER_SIZE, "message header size");
VEMO_STATIC_ASSERT(sizeof(vemo_esg_object) == 12, "guide object size");
VEMO_STATIC_ASSERT(sizeof(vemo_scan_entry) == 16, "scan entry size");
VEMO_STATIC_ASSERT(offsetof(vemo_scan_configuration, entries) == 4, "scan entries offset");
VEMO_STATIC_ASSERT(sizeof(vemo_scan_configuration) == 4 + 128 * 16, "scan configuration size");
VEMO_STATIC_ASSERT(sizeof(vemo_event_data) >= VEMO_EVENT_DATA_SIZE, "event record size");
VEMO_STATIC_ASSERT(sizeof(vemo_event_statistics) == VEMO_EVENT_DATA_SIZE, "statistics size");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, frequency) == 264, "statistics frequency");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, bandwidth) == 268, "statistics bandwidth");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, status) == 272, "statistics status");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, lock) == 276, "statistics lock");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, quality) == 280, "statistics quality");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, strength) == 281, "statistics strength");
VEMO_STATIC_ASSERT(offsetof(vemo_event_statistics, battery) == 1306, "statistics battery");
VEMO_STATIC_ASSERT(offsetof(vemo_event_scan, names) == 20, "scan names");
VEMO_STATIC_ASSERT(sizeof(vemo_event_scan) <= VEMO_EVENT_DATA_SIZE, "scan event size");
VEMO_STATIC_ASSERT(sizeof(vemo_network_record) == 48, "network record");
VEMO_STATIC_ASSERT(sizeof(vemo_receiver_record) == 268, "receiver record");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_discovery, text) == 8, "device text");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_networks, networks) == 8, "device networks");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_configuration, ssid) == 12, "device ssid");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_configuration, method) == 44, "device method");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_configuration, count) == 48, "device count");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_configuration, networks) == 52, "device configuration");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_firmware, text2) == 132, "firmware text");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_firmware, number) == 260, "firmware number");
VEMO_STATIC_ASSERT(offsetof(vemo_event_device_receivers, receivers) == 8, "device receivers");

#undef VEMO_STATIC_ASSERT

#ifdef __cplusplus
}
#endif

#endif
