// The device registry: the devices the backends drive and the requests sent to them.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo/vemo_device.h"

namespace {

// Keeps one process-wide list of devices, each with a mask of request types and a handler from a
// backend, and passes requests to those handlers. Registering a device gives it an id. Clients
// take a copied list, but their requests are checked by id against the live entries, so a copy can
// go stale without harm to the lookup. One recursive lock guards the list and the id counter, and
// a handler may call these functions again on its own thread.
struct Registered {
    int32_t id;
    std::string name;
    uint32_t supported;
    vemo_device_handler handler;
    void *user;
};

struct Registry {
    // Held while a handler runs, so that an unregistered handler is never called afterwards.
    std::recursive_mutex lock;
    std::vector<Registered> devices;
    int32_t next = 1;
};

Registry &registry() {
    static Registry r;
    return r;
}

// The pointer leads into the vector: it holds only under the lock and until a device is added or
// erased.
Registered *find(Registry &r, int32_t id) {
    for (Registered &device : r.devices)
        if (device.id == id)
            return &device;
    return nullptr;
}

bool supports(uint32_t mask, int32_t type) {
    // The bit number is the type itself, so mask 0x0A (bits 1 and 3) supports types 1 and 3 but
    // not 2. The range is tested first to keep the shift within it.
    return type >= 1 && type <= VEMO_DEVICE_REQUEST_LAST && (mask >> type) & 1u;
}

} // namespace

size_t vemo_device_request_size(int32_t type) {
    switch (type) {
    case VEMO_DEVICE_SET_ADDRESS:
        return sizeof(vemo_device_address_request);
    case VEMO_DEVICE_ADD_ACCESS_POINT:
        return sizeof(vemo_device_access_point_request);
    case VEMO_DEVICE_DELETE_ACCESS_POINT:
        return sizeof(vemo_device_ssid_request);
    case VEMO_DEVICE_SET_IDLE_TIMEOUT:
    case VEMO_DEVICE_SET_USB_NETWORK_MODE:
        return sizeof(vemo_device_value_request);
    case VEMO_DEVICE_UPLOAD_FIRMWARE:
        return sizeof(vemo_device_path_request);
    case VEMO_DEVICE_SELECT_RECEIVER:
        return sizeof(vemo_device_receiver_request);
    default:
        // Zero means no payload is required, and unknown types get it too, so the execute call
        // checks the range of the type itself.
        return 0;
    }
}

int vemo_device_get(vemo_device **out, uint32_t *count) {
    if (!out || !count)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    *count = 0;
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    if (r.devices.empty())
        return MIBU_OK;
    auto *devices = static_cast<vemo_device *>(mibu_mem_calloc(r.devices.size() * sizeof(vemo_device)));
    if (!devices)
        return MIBU_ERROR;
    for (size_t i = 0; i < r.devices.size(); ++i) {
        devices[i].name = mibu_string_duplicate(r.devices[i].name.c_str());
        devices[i].id = r.devices[i].id;
        devices[i].supported = r.devices[i].supported;
    }
    *out = devices;
    *count = static_cast<uint32_t>(r.devices.size());
    return MIBU_OK;
}

void vemo_device_free(vemo_device *devices, uint32_t count) {
    if (!devices)
        return;
    // Each name is its own block, so the count must be the one handed out with the array.
    for (uint32_t i = 0; i < count; ++i)
        mibu_mem_free(devices[i].name);
    mibu_mem_free(devices);
}

int vemo_device_supports_request_type(const vemo_device *device, int32_t type) {
    if (!device)
        return 0;
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    const Registered *registered = find(r, device->id);
    return registered && supports(registered->supported, type) ? 1 : 0;
}

int vemo_device_execute_request(vemo_device *device, int32_t type, void *payload) {
    const size_t size = vemo_device_request_size(type);
    int result;
    if (!device || type < 1 || type > VEMO_DEVICE_REQUEST_LAST || (size > 0 && !payload)) {
        result = MIBU_BAD_ARGUMENT;
    } else {
        Registry &r = registry();
        std::lock_guard guard(r.lock);
        const Registered *registered = find(r, device->id);
        if (!registered || !supports(registered->supported, type) || !registered->handler)
            result = MIBU_ERROR;
        else
            result =
                registered->handler(registered->user, registered->id, type, payload, size) == 0 ? MIBU_OK : MIBU_ERROR;
    }
    // The payload is consumed on every path, refused requests included; the caller must not touch
    // or free it afterwards.
    mibu_mem_free(payload);
    return result;
}

int vemo_device_register(const char *name, uint32_t supported, vemo_device_handler handler, void *user,
                         int32_t *out_id) {
    if (!name || !handler)
        return MIBU_BAD_ARGUMENT;
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    // Ids start at 1 and are not handed out again after an unregister, so an old copy of the list
    // cannot reach a newer device.
    const int32_t id = r.next++;
    r.devices.push_back({id, name, supported, handler, user});
    if (out_id)
        *out_id = id;
    return MIBU_OK;
}

int vemo_device_unregister(int32_t id) {
    Registry &r = registry();
    std::lock_guard guard(r.lock);
    for (auto it = r.devices.begin(); it != r.devices.end(); ++it) {
        if (it->id == id) {
            r.devices.erase(it);
            return MIBU_OK;
        }
    }
    return MIBU_ERROR;
}
