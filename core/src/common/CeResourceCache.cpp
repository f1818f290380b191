#include "morvane/CeResourceLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "DbStatement.h"
#include "ResourceCache.h"
#include "vemo/mibu_db.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

using namespace resource_cache;

namespace {

const char *const cerl_db_schema = "CREATE TABLE resource (isLocal INTEGER,path TEXT,url TEXT,isDownloaded "
                                   "INTEGER,cachePolicy INTEGER,resourceType INTEGER);CREATE TABLE "
                                   "resourceLoader (workingDir TEXT);";
const char *const insertRow = "INSERT INTO resource ( url, path, resourceType, cachePolicy, isDownloaded, isLocal ) "
                              "VALUES (?, ?, ?, ?, ?, ? );";
const char *const deleteRows = "DELETE FROM resource WHERE resource.url = ?;";

mibu_db_value textValue(const std::string &text) {
    mibu_db_value value{};
    value.type = MIBU_DB_TEXT;
    value.text = text.c_str();
    return value;
}

mibu_db_value intValue(int64_t number) {
    mibu_db_value value{};
    value.type = MIBU_DB_INT64;
    value.integer = number;
    return value;
}

} // namespace

namespace resource_cache {

State &state() {
    static State cache;
    return cache;
}

CeMutex &mutex() {
    static CeMutex lock("ResourceCache::mutex", CE_LOCK_RESOURCE_CACHE);
    return lock;
}

bool isCacheFileName(const std::string &name) {
    if (name.size() <= hashDigits || name[hashDigits] != '_')
        return false;
    return std::all_of(name.begin(), name.begin() + hashDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string joinPath(const std::string &dir, const std::string &name) {
    if (!dir.empty() && dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

bool ownsFile(const std::string &path, bool local) {
    if (local || path.empty() || state().dir.empty())
        return false;
    const std::string name = std::filesystem::path(path).filename().string();
    return isCacheFileName(name) && path == joinPath(state().dir, name);
}

int64_t fileSizeOf(const std::string &path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

bool fileExists(const std::string &path) {
    return mibu_file_exists(path.c_str()) == 0;
}

void deleteRowsOf(const std::string &url) {
    if (state().db == nullptr)
        return;
    const mibu_db_value value = textValue(url);
    mibu_db_executep(state().db, deleteRows, nullptr, 1, &value);
    mibu_db_save(state().db);
}

} // namespace resource_cache

// ---- The cache database and the budgets

void CeResourceLoader::setWorkingDirectory(std::string dir) {
    std::lock_guard guard(mutex());
    state().dir = dir;
    if (!dir.empty())
        mibu_file_path_create(joinPath(dir, "").c_str());
    if (!state().dbInit) {
        loadDb(dir);
        state().dbInit = true;
    }
}

bool CeResourceLoader::loadDb(std::string dir) {
    std::lock_guard guard(mutex());
    if (dir.empty())
        return true;
    const std::string path = joinPath(dir, "cerl_db.dat");
    mibu_database *db = nullptr;
    bool created = false;
    // A damaged or incomplete file is set aside and made anew (the core logs it); without any
    // database the cache keeps nothing across runs.
    static const char *const tables[] = {"resource", "resourceLoader"};
    if (!openEngineDb(path, tables, &db, created))
        return true;
    state().db = db;
    if (created) {
        createDb(db);
        mibu_db_save(db);
        return true;
    }
    mibu_db_result *rows = nullptr;
    if (mibu_db_execute(db, "SELECT * FROM resource;", &rows) != 0)
        return true;
    while (mibu_db_result_next_row(rows) == 0) {
        const char *filePath = nullptr;
        const char *url = nullptr;
        int64_t type = 0, policy = 0, downloaded = 0, local = 0;
        if (mibu_db_result_get_text(rows, "path", &filePath) != 0 || *filePath == '\0')
            continue;
        // Rows name only files the cache made in this folder; anything else is left alone.
        if (!isCacheFileName(std::filesystem::path(filePath).filename().string()) ||
            filePath != joinPath(dir, std::filesystem::path(filePath).filename().string()))
            continue;
        // Only a regular file: opening a pipe named like a cache file would wait for ever.
        struct stat status;
        if (::stat(filePath, &status) != 0 || !S_ISREG(status.st_mode) || ::access(filePath, R_OK) != 0)
            continue;
        if (mibu_db_result_get_text(rows, "url", &url) != 0 || *url == '\0')
            continue;
        if (mibu_db_result_get_int(rows, "resourceType", &type) != 0 ||
            mibu_db_result_get_int(rows, "cachePolicy", &policy) != 0 ||
            mibu_db_result_get_int(rows, "isDownloaded", &downloaded) != 0 ||
            mibu_db_result_get_int(rows, "isLocal", &local) != 0 || local != 0)
            continue;
        if (state().store.count(url) != 0)
            continue;
        Resource *resource = new Resource;
        resource->path = filePath;
        resource->url = url;
        resource->type = static_cast<int>(type);
        resource->cachePolicy = static_cast<int>(policy);
        resource->loaded = downloaded != 0;
        resource->downloadState = Resource::STATE_LOADED;
        resource->fileSize = std::max<int64_t>(fileSizeOf(filePath), 0);
        // Counted as persistent, whatever the row says: only persistent downloads are written.
        (isPreview(filePath) ? state().budgets.currentPreviews : state().budgets.currentVideos) += resource->fileSize;
        state().store[url] = resource;
    }
    mibu_db_result_free(rows);
    return true;
}

void CeResourceLoader::createDb(mibu_database *db) {
    mibu_db_execute(db, cerl_db_schema, nullptr);
}

bool CeResourceLoader::addToDb(Resource *resource) {
    std::lock_guard guard(mutex());
    if (state().db == nullptr)
        return false;
    const mibu_db_value values[] = {
        textValue(resource->url),      textValue(resource->path),       intValue(resource->type),
        intValue(resource->cachePolicy), intValue(resource->loaded ? 1 : 0), intValue(resource->local ? 1 : 0),
    };
    if (mibu_db_executep(state().db, insertRow, nullptr, std::size(values), values) != 0)
        return false;
    mibu_db_save(state().db);
    return true;
}

int64_t CeResourceLoader::getCacheSize(int policy, bool previews) {
    std::lock_guard guard(mutex());
    const Budgets &budgets = state().budgets;
    switch (policy) {
    case Resource::POLICY_PERSISTENT:
        return previews ? budgets.previews : budgets.videos;
    case Resource::POLICY_MEMORY:
        return budgets.memory;
    case Resource::POLICY_DISK:
        return budgets.disk;
    default:
        return 0;
    }
}

bool CeResourceLoader::setCacheSize(int64_t size, int policy, bool previews) {
    std::lock_guard guard(mutex());
    Budgets &budgets = state().budgets;
    switch (policy) {
    case Resource::POLICY_PERSISTENT:
        (previews ? budgets.previews : budgets.videos) = size;
        return true;
    case Resource::POLICY_MEMORY:
        budgets.memory = size;
        return true;
    case Resource::POLICY_DISK:
        budgets.disk = size;
        return true;
    default:
        return false;
    }
}

int64_t CeResourceLoader::getCurrentCacheSize(int policy, bool previews) {
    std::lock_guard guard(mutex());
    if (policy != Resource::POLICY_PERSISTENT)
        return -1;
    return previews ? state().budgets.currentPreviews : state().budgets.currentVideos;
}

bool CeResourceLoader::isCacheFull(int policy, bool previews) {
    std::lock_guard guard(mutex());
    if (policy != Resource::POLICY_PERSISTENT)
        return false;
    const Budgets &budgets = state().budgets;
    return previews ? budgets.currentPreviews >= budgets.previews : budgets.currentVideos >= budgets.videos;
}

bool CeResourceLoader::isPreview(std::string path) {
    return path.find("jpg") != std::string::npos;
}

bool CeResourceLoader::modifyCurrentCacheSizeCounter(Resource *resource, bool add) {
    std::lock_guard guard(mutex());
    if (resource->cachePolicy != Resource::POLICY_PERSISTENT)
        return false;
    int64_t &counter =
        isPreview(resource->path) ? state().budgets.currentPreviews : state().budgets.currentVideos;
    counter += add ? resource->fileSize : -resource->fileSize;
    return true;
}

void CeResourceLoader::cleanCache(int, bool previews) {
    std::lock_guard guard(mutex());
    const int64_t now = mibu_time_get_system_time();
    std::vector<Resource *> kind;
    for (auto &[url, resource] : state().store) {
        if (resource->path.empty())
            continue;
        struct stat status {};
        if (::stat(resource->path.c_str(), &status) == 0)
            resource->accessAge = now - status.st_atim.tv_sec;
        if (ownsFile(resource->path, resource->local) && isPreview(resource->path) == previews)
            kind.push_back(resource);
    }
    if (!previews)
        return;
    // Least recently read first; the order of equal ages is kept stable for repeatable runs.
    std::stable_sort(kind.begin(), kind.end(),
                     [](const Resource *a, const Resource *b) { return a->accessAge > b->accessAge; });
    Budgets &budgets = state().budgets;
    for (Resource *resource : kind) {
        if (budgets.currentPreviews <= budgets.previews / 2)
            break;
        if (!fileExists(resource->path))
            continue;
        modifyCurrentCacheSizeCounter(resource, false);
        deleteRowsOf(resource->url);
        mibu_file_remove(resource->path.c_str());
        resource->downloadState = Resource::STATE_NOT_LOADED;
        resource->loaded = false;
    }
}

void CeResourceLoader::resourceFileSizeChanged(std::string path) {
    std::lock_guard guard(mutex());
    for (auto &[url, resource] : state().store) {
        if (resource->path != path || resource->local)
            continue;
        const int64_t size = fileSizeOf(path);
        modifyCurrentCacheSizeCounter(resource, false);
        resource->fileSize = std::max<int64_t>(size, 0);
        modifyCurrentCacheSizeCounter(resource, true);
        return;
    }
}

int CeResourceLoader::close() {
    return deleteDiskFiles();
}

int CeResourceLoader::deleteDiskFiles() {
    std::lock_guard guard(mutex());
    int count = 0;
    for (auto &[url, resource] : state().store) {
        if (resource->cachePolicy != Resource::POLICY_DISK || resource->downloadState != Resource::STATE_LOADED)
            continue;
        ++count;
        if (ownsFile(resource->path, resource->local))
            mibu_file_remove(resource->path.c_str());
    }
    return count;
}

int CeResourceLoader::deleteUnreferencedFiles() {
    std::lock_guard guard(mutex());
    if (state().dir.empty())
        return 0;
    std::vector<std::string> kept;
    for (auto &[url, resource] : state().store) {
        if (resource->downloadState == Resource::STATE_LOADED)
            kept.push_back(resource->path);
        if (!resource->partPath.empty())
            kept.push_back(resource->partPath);
    }
    mibu_dir_t *folder = nullptr;
    if (mibu_file_directory_open(&folder, state().dir.c_str()) != 0)
        return 0;
    int removed = 0;
    mibu_dir_entry_t entry{};
    while (mibu_file_directory_read(folder, &entry) == 0) {
        const std::string path = joinPath(state().dir, entry.name);
        if (entry.kind != MIBU_FILE_KIND_FILE || !isCacheFileName(entry.name) ||
            std::find(kept.begin(), kept.end(), path) != kept.end())
            continue;
        if (mibu_file_remove(path.c_str()) == 0)
            ++removed;
    }
    mibu_file_directory_close(folder);
    return removed;
}
