/* Receiver devices of the core (network receivers and the like): the device list, the numbered
 * requests with their fixed payloads, and the answers, which come back as client events
 * numbered request type + 41 (42 to 54, laid out in vemo_types.h).
 *
 * Where a request goes is a device's handler: a backend registers each device it drives with
 * vemo_device_register. The handler receives the payload on the requester's thread and answers
 * later with mibu_manager_dispatch_client_event. Payloads may hold secrets (a Wi-Fi key): the
 * core never logs them. */
#ifndef VEMO_DEVICE_H
#define VEMO_DEVICE_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"
#include "vemo/vemo_types.h"

#ifdef __cplusplus
#define VEMO_DEVICE_ASSERT static_assert
extern "C" {
#else
#define VEMO_DEVICE_ASSERT _Static_assert
#endif

/* One device as vemo_device_get reports it; the first field points to its name. */
typedef struct vemo_device {
    char *name;
    int32_t id;
    uint32_t supported; /* bit n set: request type n is supported */
} vemo_device;

enum {
    VEMO_DEVICE_SET_ADDRESS = 1,
    VEMO_DEVICE_GET_DISCOVERY_INFO = 2,
    VEMO_DEVICE_LIST_NETWORKS = 3,
    VEMO_DEVICE_GET_CONFIGURATION = 4,
    VEMO_DEVICE_ADD_ACCESS_POINT = 5,
    VEMO_DEVICE_DELETE_ACCESS_POINT = 6,
    VEMO_DEVICE_SET_IDLE_TIMEOUT = 7,
    VEMO_DEVICE_SET_USB_NETWORK_MODE = 8,
    VEMO_DEVICE_GET_FIRMWARE_VERSION = 9,
    VEMO_DEVICE_UPLOAD_FIRMWARE = 10,
    VEMO_DEVICE_LIST_RECEIVERS = 11,
    VEMO_DEVICE_SELECT_RECEIVER = 12,
    VEMO_DEVICE_RESET_RECEIVERS = 13,
    VEMO_DEVICE_REQUEST_LAST = 13,
    /* The answer to request type n is client event n + VEMO_DEVICE_ANSWER_OFFSET. */
    VEMO_DEVICE_ANSWER_OFFSET = 41,
};

/* Request payloads, little-endian, texts zero-padded (not terminated when they fill their
 * field). Types 2, 3, 4, 9, 11 and 13 carry none. */
#pragma pack(push, 1)
typedef struct vemo_device_address_request { /* 1 */
    char address[48];
    uint16_t port;
} vemo_device_address_request;
#pragma pack(pop)

typedef struct vemo_device_access_point_request { /* 5 */
    char ssid[32];
    int32_t method;
    char key[64];
} vemo_device_access_point_request;

typedef struct vemo_device_ssid_request { /* 6 */
    char ssid[32];
} vemo_device_ssid_request;

typedef struct vemo_device_value_request { /* 7, 8 */
    int32_t value;
} vemo_device_value_request;

typedef struct vemo_device_path_request { /* 10 */
    char path[256];
} vemo_device_path_request;

typedef struct vemo_device_receiver_request { /* 12 */
    int32_t type;
    char name[256];
    uint32_t value;
} vemo_device_receiver_request;

VEMO_DEVICE_ASSERT(sizeof(vemo_device_address_request) == 50, "address request size");
VEMO_DEVICE_ASSERT(offsetof(vemo_device_address_request, port) == 48, "address request port");
VEMO_DEVICE_ASSERT(sizeof(vemo_device_access_point_request) == 100, "access point request size");
VEMO_DEVICE_ASSERT(offsetof(vemo_device_access_point_request, method) == 32, "access point method");
VEMO_DEVICE_ASSERT(offsetof(vemo_device_access_point_request, key) == 36, "access point key");
VEMO_DEVICE_ASSERT(sizeof(vemo_device_ssid_request) == 32, "ssid request size");
VEMO_DEVICE_ASSERT(sizeof(vemo_device_value_request) == 4, "value request size");
VEMO_DEVICE_ASSERT(sizeof(vemo_device_path_request) == 256, "path request size");
VEMO_DEVICE_ASSERT(sizeof(vemo_device_receiver_request) == 264, "receiver request size");
VEMO_DEVICE_ASSERT(offsetof(vemo_device_receiver_request, value) == 260, "receiver request value");

/* Answer events: where each field lies in the event record. */
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_flag, flag) == 4, "device flag");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_discovery, method) == 4, "discovery method");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_networks, count) == 4, "networks count");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_configuration, mode) == 4, "configuration mode");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_configuration, method) == 44, "configuration method");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_configuration, count) == 48, "configuration count");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_configuration, networks) == 52, "configuration networks");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_firmware, text1) == 4, "firmware first text");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_firmware, text2) == 132, "firmware second text");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_firmware, number) == 260, "firmware number");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_receivers, count) == 4, "receivers count");
VEMO_DEVICE_ASSERT(offsetof(vemo_event_device_receivers, receivers) == 8, "receivers records");
VEMO_DEVICE_ASSERT(sizeof(vemo_event_device_networks) <= VEMO_EVENT_DATA_SIZE, "networks fit the record");
VEMO_DEVICE_ASSERT(sizeof(vemo_event_device_configuration) <= VEMO_EVENT_DATA_SIZE, "configuration fits");
VEMO_DEVICE_ASSERT(sizeof(vemo_event_device_receivers) <= VEMO_EVENT_DATA_SIZE, "receivers fit the record");

/* The payload size of a request type; 0 for types without payload and unknown types. */
VEMO_EXPORT size_t vemo_device_request_size(int32_t type);

/* The registered devices, in registration order: an array of `*count` records (with their
 * names) to release with vemo_device_free. 0; 1 without memory; null and 0 when there is none. */
VEMO_EXPORT int vemo_device_get(vemo_device **out, uint32_t *count);
VEMO_EXPORT void vemo_device_free(vemo_device *devices, uint32_t count);
/* 1 when the device (still registered) supports the request type, else 0. */
VEMO_EXPORT int vemo_device_supports_request_type(const vemo_device *device, int32_t type);
/* Sends a request. The payload (vemo_device_request_size bytes from mibu_mem_calloc, or null)
 * passes to the core in every case. 0 sent; 1 refused (device gone, request unsupported, or
 * the handler refused it); 2 bad argument (no device, unknown type, payload missing). */
VEMO_EXPORT int vemo_device_execute_request(vemo_device *device, int32_t type, void *payload);

/* A device's handler: 0 when it takes the request, 1 when it refuses it. `payload` is valid
 * during the call only. */
typedef int (*vemo_device_handler)(void *user, int32_t device_id, int32_t type, const void *payload, size_t size);
/* Adds a device; its id through `out_id`. Once vemo_device_unregister returns, its handler is
 * not called any more. */
VEMO_EXPORT int vemo_device_register(const char *name, uint32_t supported, vemo_device_handler handler, void *user,
                                     int32_t *out_id);
VEMO_EXPORT int vemo_device_unregister(int32_t id);

#undef VEMO_DEVICE_ASSERT

#ifdef __cplusplus
}
#endif

#endif
