// The surface registry: handles of video widgets and the functions that take their pictures.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "vemo/mibu_os.h"
#include "vemo/vemo_surface.h"

namespace {

struct Surface {
    vemo_surface_fn deliver = nullptr;
    void *user = nullptr;
    std::vector<std::thread::id> callers;  // threads delivering now
};

struct Registry {
    std::mutex mutex;
    std::condition_variable idle;
    uintptr_t next = 1;
    std::unordered_map<uintptr_t, Surface> surfaces;
};

Registry &registry() {
    static Registry r;
    return r;
}

} // namespace

extern "C" {

uintptr_t vemo_surface_register(vemo_surface_fn deliver, void *user) {
    if (!deliver)
        return 0;
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    const uintptr_t handle = r.next++;
    r.surfaces[handle] = Surface{deliver, user, {}};
    return handle;
}

int vemo_surface_unregister(uintptr_t surface) {
    Registry &r = registry();
    std::unique_lock lock(r.mutex);
    auto it = r.surfaces.find(surface);
    if (it == r.surfaces.end())
        return MIBU_NOT_FOUND;
    // A delivery may be running on a decoder thread; wait for it, unless it is our caller.
    r.idle.wait(lock, [&] {
        for (const auto &caller : r.surfaces.find(surface)->second.callers)
            if (caller != std::this_thread::get_id())
                return false;
        return true;
    });
    r.surfaces.erase(surface);
    return MIBU_OK;
}

int vemo_surface_deliver(uintptr_t surface, const vemo_video_frame *frame) {
    if (!frame)
        return MIBU_BAD_ARGUMENT;
    Registry &r = registry();
    vemo_surface_fn deliver = nullptr;
    void *user = nullptr;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.surfaces.find(surface);
        if (it == r.surfaces.end())
            return MIBU_NOT_FOUND;
        it->second.callers.push_back(std::this_thread::get_id());
        deliver = it->second.deliver;
        user = it->second.user;
    }
    deliver(frame, user);
    {
        std::lock_guard lock(r.mutex);
        auto it = r.surfaces.find(surface);
        if (it != r.surfaces.end()) {
            auto &callers = it->second.callers;
            callers.erase(std::find(callers.begin(), callers.end(), std::this_thread::get_id()));
        }
    }
    r.idle.notify_all();
    return MIBU_OK;
}

} // extern "C"
