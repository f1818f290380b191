// The manager: the core's life, interface tables, properties, folders and modules.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "manager/core.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace vemo::core {
namespace {

struct Manager {
    std::mutex mutex;
    // Held through a whole init or deinit, so that an init never meets a deinit halfway.
    std::mutex life;
    std::atomic<bool> running{false};
    std::shared_ptr<Mailbox> api_box;
    std::map<int32_t, std::vector<void *>> interfaces;
    std::map<int32_t, std::string> properties;
    std::map<int32_t, std::vector<int32_t>> listeners;
    std::string data_dir;
    // The data folder was set as none: the core keeps nothing.
    bool keeps_nothing = false;
    std::string lib_dir;
    std::vector<std::pair<std::string, void *>> modules; // path, dlopen handle
};

Manager &manager() {
    static Manager m;
    return m;
}

// Copies `text` into a new block for the caller.
int hand_out(const std::string &text, char **out) {
    *out = mibu_string_duplicate(text.c_str());
    return *out ? MIBU_OK : MIBU_NO_MEMORY;
}

int get_text(const std::string Manager::*field, char **out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    if ((m.*field).empty())
        return MIBU_ERROR;
    return hand_out(m.*field, out);
}

int set_text(std::string Manager::*field, const char *path) {
    if (!path || !*path)
        return MIBU_BAD_ARGUMENT;
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    m.*field = path;
    return MIBU_OK;
}

} // namespace

bool running() {
    return manager().running;
}

bool keeps_nothing() {
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    return m.keeps_nothing;
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

int mibu_manager_init(void) {
    auto &m = manager();
    // A core thread may be one a deinit in progress is joining.
    if (core_thread)
        return MIBU_ERROR;
    std::lock_guard life(m.life);
    std::lock_guard lock(m.mutex);
    if (m.running)
        return MIBU_ERROR;
    m.api_box = mailbox_open(MIBU_TASK_ID_API);
    if (!m.api_box)
        return MIBU_ERROR;
    timers_start();
    events_start();
    m.running = true;
    keystreams_start();
    return MIBU_OK;
}

int mibu_manager_deinit(void) {
    auto &m = manager();
    if (core_thread)
        return MIBU_ERROR;
    std::lock_guard life(m.life);
    {
        std::lock_guard lock(m.mutex);
        if (!m.running)
            return MIBU_ERROR;
        m.running = false;
    }
    keystreams_stop();
    // Closing the mailboxes first ends any wait for a message that will never come.
    mailboxes_close_all();
    tasks_stop_all();
    timers_stop();
    events_stop();
    providers_close();
    recorder_forget();
    std::vector<std::pair<std::string, void *>> modules;
    {
        std::lock_guard lock(m.mutex);
        modules.swap(m.modules);
        m.api_box.reset();
        m.interfaces.clear();
        m.properties.clear();
        m.listeners.clear();
        m.data_dir.clear();
        m.keeps_nothing = false;
        m.lib_dir.clear();
    }
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        dlclose(it->second);
    return MIBU_OK;
}

int mibu_manager_register_interface(int32_t interface_class, void *table) {
    if (!table || interface_class < 0)
        return MIBU_BAD_ARGUMENT;
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    m.interfaces[interface_class].push_back(table);
    return MIBU_OK;
}

int mibu_manager_get_interfaces(int32_t interface_class, void ***out, uint32_t *count) {
    if (!out || !count || interface_class < 0)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    *count = 0;
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    auto it = m.interfaces.find(interface_class);
    if (it == m.interfaces.end() || it->second.empty())
        return MIBU_OK;
    auto *array = static_cast<void **>(mibu_mem_calloc(it->second.size() * sizeof(void *)));
    if (!array)
        return MIBU_NO_MEMORY;
    std::copy(it->second.begin(), it->second.end(), array);
    *out = array;
    *count = static_cast<uint32_t>(it->second.size());
    return MIBU_OK;
}

int mibu_manager_get_property(int32_t property, char **out) {
    if (!out || property < 0)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    auto it = m.properties.find(property);
    if (it == m.properties.end())
        return MIBU_ERROR;
    return hand_out(it->second, out);
}

int mibu_manager_set_property(int32_t property, const char *value) {
    if (!value || property < 0)
        return MIBU_BAD_ARGUMENT;
    std::vector<int32_t> notify;
    {
        auto &m = manager();
        std::lock_guard lock(m.mutex);
        auto [it, added] = m.properties.try_emplace(property, value);
        if (!added) {
            if (it->second == value)
                return MIBU_OK;
            it->second = value;
        }
        notify = m.listeners[property];
    }
    for (int32_t task : notify) {
        auto *msg = mibu_msg_alloc(MIBU_MSG_PROPERTY_CHANGED, sizeof(int32_t));
        if (!msg)
            return MIBU_NO_MEMORY;
        *static_cast<int32_t *>(mibu_msg_payload(msg)) = property;
        mibu_msg_post_with_task_id(task, msg, MIBU_TASK_ID_CORE);
    }
    return MIBU_OK;
}

int mibu_manager_property_listener_add(int32_t property, int32_t task_id) {
    if (property < 0 || task_id <= 0)
        return MIBU_BAD_ARGUMENT;
    auto &m = manager();
    std::lock_guard lock(m.mutex);
    auto &tasks = m.listeners[property];
    if (std::find(tasks.begin(), tasks.end(), task_id) == tasks.end())
        tasks.push_back(task_id);
    return MIBU_OK;
}

int mibu_manager_set_data_dir(const char *path) {
    if (!path)
        return MIBU_BAD_ARGUMENT;
    {
        auto &m = manager();
        std::lock_guard lock(m.mutex);
        m.data_dir = path;
        m.keeps_nothing = m.data_dir.empty();
    }
    // Providers live in the data folder: the next use reads those of the new one. Retired only
    // once the folder is set, so that a load in between cannot keep the old folder's.
    providers_retire();
    return MIBU_OK;
}

int mibu_manager_get_data_dir(char **out) {
    return get_text(&Manager::data_dir, out);
}

int mibu_manager_set_lib_dir(const char *path) {
    return set_text(&Manager::lib_dir, path);
}

int mibu_manager_get_lib_dir(char **out) {
    return get_text(&Manager::lib_dir, out);
}

int mibu_manager_load_modules(uint32_t *loaded) {
    namespace fs = std::filesystem;
    if (loaded)
        *loaded = 0;
    auto &m = manager();
    std::string folder;
    {
        std::lock_guard lock(m.mutex);
        if (!m.running || m.lib_dir.empty())
            return MIBU_ERROR;
        folder = m.lib_dir;
    }
    std::vector<std::string> paths;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".so" && it->is_regular_file(ec))
            paths.push_back(it->path().string());
    if (ec) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "cannot read the library folder %s: %s", folder.c_str(),
                       ec.message().c_str());
        return MIBU_ERROR;
    }
    std::sort(paths.begin(), paths.end());
    for (const auto &path : paths) {
        {
            std::lock_guard lock(m.mutex);
            if (std::any_of(m.modules.begin(), m.modules.end(), [&](auto &mod) { return mod.first == path; }))
                continue;
        }
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "cannot open %s: %s", path.c_str(), dlerror());
            continue;
        }
        auto init = reinterpret_cast<int (*)(void)>(dlsym(handle, "mibu_init"));
        // The player library has no module entry; its player task starts through this one.
        auto player_init = reinterpret_cast<int (*)(void)>(dlsym(handle, "mibu_player_init"));
        if (!init && !player_init) {
            dlclose(handle);
            continue;
        }
        // A module stays mapped for the life of the process: a thread it started may still be
        // ending after deinit, and the state it keeps stays reachable.
        dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD | RTLD_NODELETE);
        {
            std::lock_guard lock(m.mutex);
            m.modules.emplace_back(path, handle);
        }
        // A module whose entry fails stays open: it may have registered tables already.
        if (const int rc = init ? init() : 0; rc != 0)
            mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "module %s: mibu_init gave %d", path.c_str(), rc);
        if (const int rc = player_init ? player_init() : 0; rc != 0)
            mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "module %s: mibu_player_init gave %d", path.c_str(), rc);
        if (loaded)
            ++*loaded;
    }
    return MIBU_OK;
}

} // extern "C"
