// Providers: kept in "providers.dat" of the data folder, each with its own database file
// there, so that a provider and its guide outlast a restart. A core that keeps nothing has
// them all in memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "manager/core.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace vemo::core {
namespace {

struct Provider {
    vemo_provider_state state{};
    std::string name;
    mibu_database *db = nullptr;
};

struct Providers {
    std::mutex mutex;
    mibu_database *index = nullptr;
    // Empty while the core keeps nothing.
    std::string folder;
    std::vector<std::unique_ptr<Provider>> list;
    // Providers of earlier data folders: callers may still hold their state and database.
    std::vector<std::unique_ptr<Provider>> retired;
};

Providers &providers() {
    static Providers p;
    return p;
}

constexpr const char *kSchema =
    "CREATE TABLE IF NOT EXISTS provider (id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL,"
    " name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS provider_attribute (provider INTEGER NOT NULL, name TEXT NOT NULL,"
    " value TEXT NOT NULL, PRIMARY KEY (provider, name));";

mibu_db_value integer(int64_t v) {
    mibu_db_value value{};
    value.type = MIBU_DB_INT64;
    value.integer = v;
    return value;
}

mibu_db_value text(const char *t) {
    mibu_db_value value{};
    value.type = MIBU_DB_TEXT;
    value.text = t;
    return value;
}

// A database file of the data folder, or one in memory while the core keeps nothing.
int open_file(const Providers &p, const std::string &name, mibu_database **db) {
    if (p.folder.empty())
        return mibu_db_open_memory(db);
    return mibu_db_open_checked((p.folder + "/" + name).c_str(), db, nullptr);
}

// A provider's database is a cache of its broadcast: a damaged one is set aside and made anew,
// and the next scan fills it again.
int open_database(Providers &p, Provider &provider) {
    return open_file(p, "provider_" + std::to_string(provider.state.id) + ".dat", &provider.db);
}

void close_all(Providers &p) {
    for (auto &provider : p.list)
        mibu_db_close(provider->db);
    p.list.clear();
    mibu_db_close(p.index);
    p.index = nullptr;
    p.folder.clear();
}

// Keeps the records and their open databases, but forgets them as this folder's providers.
void retire_all(Providers &p) {
    std::move(p.list.begin(), p.list.end(), std::back_inserter(p.retired));
    p.list.clear();
    close_all(p);
}

// Reads the providers of the data folder on first use; 0 when they are at hand.
int load(Providers &p) {
    if (p.index)
        return MIBU_OK;
    char *folder = nullptr;
    if (mibu_manager_get_data_dir(&folder) != MIBU_OK && !keeps_nothing())
        return MIBU_ERROR;
    p.folder = folder ? folder : "";
    mibu_mem_free(folder);
    // The list of providers holds what scans found: a damaged one is set aside like their
    // databases, and a scan adds the provider again.
    const std::string path = p.folder + "/providers.dat";
    mibu_db_result *rows = nullptr;
    if (open_file(p, "providers.dat", &p.index) != MIBU_OK || mibu_db_execute(p.index, kSchema, nullptr) != MIBU_OK ||
        mibu_db_execute(p.index, "SELECT id, type, name FROM provider ORDER BY id;", &rows) != MIBU_OK) {
        close_all(p);
        return MIBU_ERROR;
    }
    int rc = MIBU_OK;
    while (rc == MIBU_OK && mibu_db_result_next_row(rows) == 0) {
        auto provider = std::make_unique<Provider>();
        int64_t id = 0, type = 0;
        const char *name = nullptr;
        if (mibu_db_result_get_int(rows, "id", &id) != MIBU_OK || mibu_db_result_get_int(rows, "type", &type) != MIBU_OK ||
            mibu_db_result_get_text(rows, "name", &name) != MIBU_OK) {
            rc = MIBU_ERROR;
            break;
        }
        // The file is outside data: a row that no provider record can hold is left out.
        if (id <= 0 || id > INT32_MAX || type < INT32_MIN || type > INT32_MAX || !*name ||
            strnlen(name, VEMO_PROVIDER_NAME_SIZE) >= VEMO_PROVIDER_NAME_SIZE) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "provider row %lld in %s left out: not a valid provider",
                           static_cast<long long>(id), path.c_str());
            continue;
        }
        provider->state.id = static_cast<int32_t>(id);
        provider->state.type = static_cast<int32_t>(type);
        provider->name = name;
        rc = open_database(p, *provider);
        p.list.push_back(std::move(provider));
    }
    mibu_db_result_free(rows);
    if (rc != MIBU_OK)
        close_all(p);
    return rc;
}

Provider *find(Providers &p, int32_t id) {
    auto it = std::find_if(p.list.begin(), p.list.end(), [&](auto &provider) { return provider->state.id == id; });
    return it == p.list.end() ? nullptr : it->get();
}

// The record a caller may hold for `id`: this folder's first, then the newest retired one.
Provider *find_record(Providers &p, int32_t id) {
    if (Provider *provider = find(p, id))
        return provider;
    auto it = std::find_if(p.retired.rbegin(), p.retired.rend(), [&](auto &provider) { return provider->state.id == id; });
    return it == p.retired.rend() ? nullptr : it->get();
}

} // namespace

void providers_retire() {
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    retire_all(p);
}

void providers_close() {
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    close_all(p);
    for (auto &provider : p.retired)
        mibu_db_close(provider->db);
    p.retired.clear();
}

bool provider_state_set(int32_t id, int32_t vemo_provider_state::*word, int32_t value) {
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    load(p);
    Provider *provider = find_record(p, id);
    if (provider)
        provider->state.*word = value;
    return provider != nullptr;
}

bool provider_state_get(int32_t id, int32_t vemo_provider_state::*word, int32_t &value) {
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    load(p);
    const Provider *provider = find_record(p, id);
    if (provider)
        value = provider->state.*word;
    return provider != nullptr;
}

} // namespace vemo::core

using namespace vemo::core;

extern "C" {

int mibu_manager_add_provider(int32_t type, const char *name, int32_t *out_id, mibu_database **out_db) {
    if (!name || !*name || strnlen(name, VEMO_PROVIDER_NAME_SIZE) >= VEMO_PROVIDER_NAME_SIZE || !out_id || !out_db)
        return MIBU_BAD_ARGUMENT;
    *out_db = nullptr;
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    if (load(p) != MIBU_OK)
        return MIBU_ERROR;
    if (std::any_of(p.list.begin(), p.list.end(), [&](auto &provider) { return provider->name == name; }))
        return MIBU_ERROR;
    const mibu_db_value insert[] = {integer(type), text(name)};
    const mibu_db_value key[] = {text(name)};
    mibu_db_result *row = nullptr;
    int64_t id = 0;
    if (mibu_db_executep(p.index, "INSERT INTO provider (type, name) VALUES (?, ?);", nullptr, 2, insert) != MIBU_OK ||
        mibu_db_executep(p.index, "SELECT id FROM provider WHERE name = ?;", &row, 1, key) != MIBU_OK ||
        mibu_db_result_next_row(row) != 0 || mibu_db_result_get_int(row, "id", &id) != MIBU_OK) {
        mibu_db_result_free(row);
        return MIBU_ERROR;
    }
    mibu_db_result_free(row);
    auto provider = std::make_unique<Provider>();
    provider->state.id = static_cast<int32_t>(id);
    provider->state.type = type;
    provider->name = name;
    if (open_database(p, *provider) != MIBU_OK) {
        const mibu_db_value undo[] = {integer(id)};
        mibu_db_executep(p.index, "DELETE FROM provider WHERE id = ?;", nullptr, 1, undo);
        return MIBU_ERROR;
    }
    *out_id = provider->state.id;
    *out_db = provider->db;
    p.list.push_back(std::move(provider));
    return MIBU_OK;
}

int mibu_manager_get_providers(vemo_provider **out, uint32_t *count) {
    if (!out || !count)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    *count = 0;
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    if (load(p) != MIBU_OK)
        return MIBU_ERROR;
    if (p.list.empty())
        return MIBU_OK;
    auto *array = static_cast<vemo_provider *>(mibu_mem_calloc(p.list.size() * sizeof(vemo_provider)));
    if (!array)
        return MIBU_NO_MEMORY;
    for (size_t i = 0; i < p.list.size(); ++i) {
        auto &provider = *p.list[i];
        array[i].id = provider.state.id;
        array[i].type = provider.state.type;
        array[i].state = &provider.state;
        std::memcpy(array[i].name, provider.name.c_str(), provider.name.size() + 1);
    }
    *out = array;
    *count = static_cast<uint32_t>(p.list.size());
    return MIBU_OK;
}

int mibu_manager_get_provider(int32_t id, mibu_database **out_db) {
    if (!out_db)
        return MIBU_BAD_ARGUMENT;
    *out_db = nullptr;
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    Provider *provider = load(p) == MIBU_OK ? find(p, id) : nullptr;
    if (!provider)
        return MIBU_ERROR;
    *out_db = provider->db;
    return MIBU_OK;
}

int mibu_manager_set_provider_attribute(int32_t id, const char *name, const char *value, uint32_t flags) {
    (void)flags;
    if (!name || !*name || !value)
        return MIBU_BAD_ARGUMENT;
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    if (load(p) != MIBU_OK || !find(p, id))
        return MIBU_ERROR;
    const mibu_db_value values[] = {integer(id), text(name), text(value)};
    return mibu_db_executep(p.index, "INSERT OR REPLACE INTO provider_attribute (provider, name, value) VALUES (?, ?, ?);",
                            nullptr, 3, values) == MIBU_OK
               ? MIBU_OK
               : MIBU_ERROR;
}

int mibu_manager_get_provider_attribute(int32_t id, const char *name, char **out) {
    if (!name || !out)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    auto &p = providers();
    std::lock_guard lock(p.mutex);
    if (load(p) != MIBU_OK || !find(p, id))
        return MIBU_ERROR;
    const mibu_db_value key[] = {integer(id), text(name)};
    mibu_db_result *row = nullptr;
    const char *value = nullptr;
    int rc = MIBU_ERROR;
    if (mibu_db_executep(p.index, "SELECT value FROM provider_attribute WHERE provider = ? AND name = ?;", &row, 2, key) ==
            MIBU_OK &&
        mibu_db_result_next_row(row) == 0 && mibu_db_result_get_text(row, "value", &value) == MIBU_OK) {
        *out = mibu_string_duplicate(value);
        rc = *out ? MIBU_OK : MIBU_NO_MEMORY;
    }
    mibu_db_result_free(row);
    return rc;
}

} // extern "C"
