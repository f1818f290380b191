#include "morvane/CeResourceLoader.h"

#include <openssl/sha.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "vemo/mibu_db.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace {

const char *const cerl_db_schema = "CREATE TABLE resource (isLocal INTEGER,path TEXT,url TEXT,isDownloaded "
                                   "INTEGER,cachePolicy INTEGER,resourceType INTEGER);CREATE TABLE "
                                   "resourceLoader (workingDir TEXT);";
const char *const insertRow = "INSERT INTO resource ( url, path, resourceType, cachePolicy, isDownloaded, isLocal ) "
                              "VALUES (?, ?, ?, ?, ?, ? );";
const char *const deleteRows = "DELETE FROM resource WHERE resource.url = ?;";
const char *const downloadsPlaylist = "ce_playlist_downloads";

constexpr size_t poolSize = 5;
constexpr size_t maxUrlLength = 1023;
// Room for the hash prefix within a file name of 255 bytes, with a temporary suffix.
constexpr size_t maxNameTail = 200;
constexpr size_t hashDigits = 16;

struct Budgets {
    int64_t disk = -1;
    int64_t memory = -1;
    int64_t previews = 5120000;
    int64_t videos = 1024000000;
    int64_t currentPreviews = 0;
    int64_t currentVideos = 0;
};

struct Cache {
    std::map<std::string, Resource *> store; // owns every resource
    std::string dir;
    mibu_database *db = nullptr;
    bool dbInit = false;
    Budgets budgets;
    std::vector<CeResourceLoader *> diskLoaders;
    std::vector<CeResourceLoader *> memoryLoaders;
    std::vector<CeResourceLoader *> persistentLoaders;
    std::vector<CeResourceLoader *> priorityLoaders;
};

Cache &cache() {
    static Cache state;
    return state;
}

CeMutex &resourceMutex() {
    static CeMutex mutex;
    return mutex;
}

// A download's query. Its file is first written under a temporary name; whoever deletes the
// query without having kept that file (the client drops cancelled and unstarted queries) removes it.
class ResourceQuery final : public CeHttpQuery {
public:
    ~ResourceQuery() override { discard(); }

    void closeFile() {
        if (file != nullptr)
            std::fclose(file);
        file = nullptr;
    }
    void discard() {
        closeFile();
        if (!partPath.empty())
            std::remove(partPath.c_str());
        partPath.clear();
    }

    Resource *resource = nullptr; // null when the query only completes a load
    std::string partPath;
};

std::string hashPrefix(const std::string &url) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(url.data()), url.size(), digest);
    static const char hex[] = "0123456789abcdef";
    std::string prefix;
    for (size_t i = 0; i < hashDigits / 2; ++i) {
        prefix += hex[digest[i] >> 4];
        prefix += hex[digest[i] & 0xF];
    }
    return prefix;
}

// The file name of an address: a hash of the whole address, so that addresses the
// legalising maps alike keep apart, then the legalised address for people to read.
std::string cacheFileName(const std::string &url) {
    std::string text = url.substr(0, maxUrlLength);
    std::vector<char> buffer(4 * maxUrlLength + 64, '\0');
    std::copy(text.begin(), text.end(), buffer.begin());
    std::string legal = mibu_file_legalize_filename(buffer.data(), buffer.size(), MIBU_FILE_LEGALIZE_NAME) == 0
                            ? std::string(buffer.data())
                            : std::string("_");
    if (legal.size() > maxNameTail) {
        // The tail keeps the extension; the cut must not split a character.
        size_t start = legal.size() - maxNameTail;
        while (start < legal.size() && (static_cast<unsigned char>(legal[start]) & 0xC0) == 0x80)
            ++start;
        legal = legal.substr(start);
    }
    return hashPrefix(url) + "_" + legal;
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

// Only files the cache made in its own folder may be removed by it.
bool ownsFile(const std::string &path, bool local) {
    if (local || path.empty() || cache().dir.empty())
        return false;
    const std::string name = std::filesystem::path(path).filename().string();
    return isCacheFileName(name) && path == joinPath(cache().dir, name);
}

int64_t fileSizeOf(const std::string &path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

bool fileExists(const std::string &path) {
    return mibu_file_exists(path.c_str()) == 0;
}

std::string dataFolder() {
    return ContentEngine::getInstance()->getSystemProperty("system.data_directory");
}

bool startsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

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

void deleteRowsOf(const std::string &url) {
    if (cache().db == nullptr)
        return;
    const mibu_db_value value = textValue(url);
    mibu_db_executep(cache().db, deleteRows, nullptr, 1, &value);
    mibu_db_save(cache().db);
}

} // namespace

// Engine-side bookkeeping that needs the private fields of Resource.
class ResourceAccess {
public:
    static std::vector<ResourceListener *> takeListeners(Resource *resource) {
        std::vector<ResourceListener *> listeners = std::move(resource->listeners);
        resource->listeners.clear();
        resource->listenerTags.clear();
        return listeners;
    }

    static void notifyLoaded(Resource *resource, bool ok) {
        const int requestId = resource->requestId;
        for (ResourceListener *listener : takeListeners(resource))
            listener->notifyResourceLoaded(requestId, resource, ok);
    }

    // The clips of the listed plug-in playlists streamed from this address join the downloads.
    static void addToDownloads(Resource *resource) {
        if (resource->url.empty())
            return;
        ContentEngine *engine = ContentEngine::getInstance();
        Playlist *downloads = engine->getPlaylist(downloadsPlaylist);
        if (downloads == nullptr)
            return;
        for (Playlist *playlist : engine->getPlaylists(engine->getPlugins(), {}))
            for (Clip *clip : playlist->getClips())
                if (clip->getStreamingUrlHttp() == resource->url) {
                    clip->setDownloadedTime(static_cast<long>(mibu_time_get_system_time()));
                    downloads->addClip(clip);
                }
    }

    static void removeFromDownloads(Resource *resource, bool resetTime) {
        if (resource->url.empty())
            return;
        ContentEngine *engine = ContentEngine::getInstance();
        Playlist *downloads = engine->getPlaylist(downloadsPlaylist);
        if (downloads == nullptr)
            return;
        std::vector<Clip *> clips;
        if (resetTime) {
            clips = downloads->getClips();
        } else {
            for (Playlist *playlist : engine->getPlaylists(engine->getPlugins(), {}))
                for (Clip *clip : playlist->getClips())
                    clips.push_back(clip);
        }
        for (Clip *clip : clips)
            if (clip->getStreamingUrlHttp() == resource->url) {
                downloads->removeClip(clip);
                if (resetTime)
                    clip->setDownloadedTime(0);
            }
    }

    // A download that ended without a usable file.
    static void fail(Resource *resource) {
        removeFromDownloads(resource, false);
        resource->loaded = false;
        resource->downloadState = Resource::STATE_NOT_LOADED;
        resource->progress = -1;
        resource->partPath.clear();
        notifyLoaded(resource, false);
    }

    static void stopDownload(Resource *resource, CeHttpClient *client) {
        client->cancel(resource->url);
        if (!resource->partPath.empty())
            std::remove(resource->partPath.c_str());
        resource->partPath.clear();
        resource->downloadState = Resource::STATE_NOT_LOADED;
    }

    // Removes the file of a loaded resource and what the cache remembers of it.
    static void dropFile(Resource *resource) {
        if (!ownsFile(resource->path, resource->local))
            return;
        if (resource->cachePolicy == Resource::POLICY_PERSISTENT)
            deleteRowsOf(resource->url);
        if (fileExists(resource->path)) {
            CeResourceLoader::modifyCurrentCacheSizeCounter(resource, false);
            mibu_file_remove(resource->path.c_str());
        }
        resource->fileSize = 0;
    }

    static Resource *make() { return new Resource; }

    static void completeDownload(Resource *resource, ResourceQuery *query) {
        query->closeFile();
        const bool answered = query->responseCode >= 200 && query->responseCode < 300;
        const int64_t size = query->partPath.empty() ? -1 : fileSizeOf(query->partPath);
        bool stored = false;
        if (answered && size > 0 && std::rename(query->partPath.c_str(), resource->path.c_str()) == 0) {
            query->partPath.clear();
            stored = true;
        }
        query->discard();
        if (!stored) {
            fail(resource);
            return;
        }
        resource->partPath.clear();
        resource->loaded = true;
        resource->downloadState = Resource::STATE_LOADED;
        resource->fileSize = size;
        CeResourceLoader::modifyCurrentCacheSizeCounter(resource, true);
        resource->progress = 100;
        if (resource->cachePolicy == Resource::POLICY_PERSISTENT) {
            CeResourceLoader::addToDb(resource);
            const bool preview = CeResourceLoader::isPreview(resource->path);
            if (CeResourceLoader::isCacheFull(Resource::POLICY_PERSISTENT, preview))
                CeResourceLoader::cleanCache(Resource::POLICY_PERSISTENT, preview);
        }
        notifyLoaded(resource, true);
    }

    static void progress(Resource *resource, ResourceQuery *query, CeHttpClient *client, double received,
                         double total) {
        const int percent = total > 0 ? static_cast<int>(100.0 * received / total) : 0;
        if (percent == resource->lastPercent)
            return;
        if (percent >= 0 && percent <= 100) {
            resource->progress = percent;
            resource->lastPercent = percent;
            if (resource->downloadState != Resource::STATE_LOADING || received == total)
                return;
            const std::vector<ResourceListener *> listeners = resource->listeners;
            for (ResourceListener *listener : listeners)
                listener->notifyResourceProgress(resource->requestId, resource, percent, static_cast<int>(received),
                                                 static_cast<int>(total));
            return;
        }
        // More arrived than was announced: the transfer is stopped before it writes again.
        client->cancel(resource->url);
        query->discard();
        resource->fileSize = 0;
        fail(resource);
    }

    static void evict(Resource *resource) {
        CeResourceLoader::modifyCurrentCacheSizeCounter(resource, false);
        deleteRowsOf(resource->url);
        mibu_file_remove(resource->path.c_str());
        resource->downloadState = Resource::STATE_NOT_LOADED;
        resource->loaded = false;
    }
};

// ---- Resource

ResourceListener::~ResourceListener() = default;
void ResourceListener::notifyResourceLoaded(int, Resource *, bool) {}
void ResourceListener::notifyResourceProgress(int, Resource *, int, int, int) {}

Resource::~Resource() = default;

bool Resource::load(int id, ResourceListener *listener, int policy, std::string tag) {
    std::lock_guard guard(resourceMutex());
    const bool priority = static_cast<unsigned>(type) <= 1;
    // A listener joining a running download stays with the loader that runs it, so that
    // cancelling reaches the transfer.
    if (downloadState == STATE_LOADING && loader != nullptr) {
        requestId = id;
        return loader->load(this, listener, priority, std::move(tag));
    }
    CeResourceLoader *chosen = CeResourceLoader::getResourceLoader(policy, priority);
    if (chosen == nullptr)
        return false;
    requestId = id;
    cachePolicy = policy;
    loader = chosen;
    return chosen->load(this, listener, priority, std::move(tag));
}

bool Resource::load(int id, ResourceListener *listener, int policy, bool, std::string tag) {
    return load(id, listener, policy, std::move(tag));
}

bool Resource::cancel() {
    std::lock_guard guard(resourceMutex());
    if (loader == nullptr)
        return false;
    loader->cancel(this);
    progress = -1;
    return true;
}

bool Resource::cancel(ResourceListener *listener) {
    std::lock_guard guard(resourceMutex());
    if (loader == nullptr)
        return false;
    loader->cancel(this, listener);
    return true;
}

void Resource::pause() {
    std::lock_guard guard(resourceMutex());
    if (downloadState != STATE_LOADING || loader == nullptr)
        return;
    loader->pause(url);
    paused = true;
}

void Resource::resume() {
    std::lock_guard guard(resourceMutex());
    if (downloadState != STATE_LOADING || loader == nullptr)
        return;
    loader->resume(url);
    paused = false;
}

void Resource::deleteResource(std::vector<Playlist *> playlists) {
    std::lock_guard guard(resourceMutex());
    if (loader != nullptr) {
        loader->deleteResource(this, std::move(playlists));
        return;
    }
    // Never loaded in this run: only what an earlier run left can be removed.
    if (local)
        return;
    if (downloadState == STATE_LOADED)
        ResourceAccess::dropFile(this);
    ResourceAccess::removeFromDownloads(this, true);
    loaded = false;
    downloadState = STATE_NOT_LOADED;
    progress = -1;
}

void Resource::setWorkingDirectory(std::string dir) {
    CeResourceLoader::setWorkingDirectory(std::move(dir));
}

std::string Resource::getUrl() {
    std::lock_guard guard(resourceMutex());
    return url;
}

std::string Resource::getPath() {
    std::lock_guard guard(resourceMutex());
    return path;
}

int Resource::getCachePolicy() {
    std::lock_guard guard(resourceMutex());
    return cachePolicy;
}

int Resource::getType() {
    std::lock_guard guard(resourceMutex());
    return type;
}

int Resource::getDownloadState() {
    std::lock_guard guard(resourceMutex());
    return downloadState;
}

int Resource::getProgress() {
    std::lock_guard guard(resourceMutex());
    return progress;
}

bool Resource::isLoaded() {
    std::lock_guard guard(resourceMutex());
    return loaded;
}

bool Resource::isPaused() {
    std::lock_guard guard(resourceMutex());
    return paused;
}

bool Resource::isLocal() {
    std::lock_guard guard(resourceMutex());
    return local;
}

void *Resource::getData() {
    return nullptr;
}

// ---- CeResourceLoader

CeResourceLoader::CeResourceLoader(int cachePolicy) : client_(new CeHttpClient), cachePolicy_(cachePolicy) {
    client_->setName("CeResourceLoader::_httpClient obj");
    client_->setListener(this);
}

CeResourceLoader::~CeResourceLoader() {
    delete client_;
}

Resource *CeResourceLoader::getResource(std::string url, int type) {
    const std::string data = dataFolder();
    std::lock_guard guard(resourceMutex());
    auto found = cache().store.find(url);
    if (found != cache().store.end())
        return found->second;
    Resource *resource = ResourceAccess::make();
    resource->type = type;
    std::string localPath;
    if (startsWith(url, "FILE://") || startsWith(url, "file://"))
        localPath = url.substr(7);
    else if (startsWith(url, "/ROOT/") || startsWith(url, "/root/") || (!data.empty() && startsWith(url, data)))
        localPath = url;
    if (localPath.empty()) {
        resource->url = url;
    } else {
        resource->path = localPath;
        resource->loaded = true;
        resource->downloadState = Resource::STATE_LOADED;
        resource->local = true;
        resource->cachePolicy = Resource::POLICY_PERSISTENT;
    }
    cache().store[url] = resource;
    return resource;
}

CeResourceLoader *CeResourceLoader::getResourceLoader(int cachePolicy, bool priority) {
    std::vector<CeResourceLoader *> *pool = nullptr;
    switch (cachePolicy) {
    case Resource::POLICY_DISK:
        pool = &cache().diskLoaders;
        break;
    case Resource::POLICY_MEMORY:
        pool = &cache().memoryLoaders;
        break;
    case Resource::POLICY_PERSISTENT:
        pool = priority ? &cache().priorityLoaders : &cache().persistentLoaders;
        break;
    default:
        return nullptr;
    }
    std::lock_guard guard(resourceMutex());
    if (cache().dir.empty()) {
        // Downloads never land beside the engine's own files.
        const std::string data = dataFolder();
        if (!data.empty())
            setWorkingDirectory(joinPath(data, "resources"));
    }
    if (pool->size() < poolSize) {
        pool->push_back(new CeResourceLoader(cachePolicy));
        return pool->back();
    }
    CeResourceLoader *chosen = pool->front();
    unsigned fewest = chosen->client_->getQueueSize();
    for (size_t i = 1; i < poolSize; ++i) {
        const unsigned waiting = (*pool)[i]->client_->getQueueSize();
        if (waiting < fewest) {
            fewest = waiting;
            chosen = (*pool)[i];
        }
    }
    return chosen;
}

bool CeResourceLoader::load(Resource *resource, ResourceListener *listener, bool priority, std::string tag) {
    static std::atomic<unsigned> downloads{0};
    std::lock_guard guard(resourceMutex());
    if (listener != nullptr &&
        std::find(resource->listeners.begin(), resource->listeners.end(), listener) == resource->listeners.end()) {
        resource->listeners.push_back(listener);
        resource->listenerTags.push_back(std::move(tag));
    }
    if (resource->downloadState == Resource::STATE_LOADING)
        return true;
    auto *query = new ResourceQuery;
    query->timeout = 0;
    query->followRedirects = true;
    query->reportProgress = true;
    query->group = resource->url;
    if (resource->downloadState == Resource::STATE_NOT_LOADED) {
        query->url = resource->url;
        query->resource = resource;
        if (cachePolicy_ != Resource::POLICY_MEMORY && !cache().dir.empty()) {
            const std::string path = joinPath(cache().dir, cacheFileName(resource->url));
            if (priority)
                query->priority = 1;
            const std::string part = path + "." + std::to_string(++downloads) + ".part";
            query->file = std::fopen(part.c_str(), "wb");
            if (query->file != nullptr) {
                query->partPath = part;
                resource->partPath = part;
            }
            query->filePath = path;
            resource->path = path;
            resource->downloadState = Resource::STATE_LOADING;
            resource->lastPercent = 0;
            ResourceAccess::addToDownloads(resource);
        }
    } else {
        ResourceAccess::addToDownloads(resource);
    }
    client_->httpQuery(query);
    return true;
}

void CeResourceLoader::cancel(Resource *resource) {
    std::lock_guard guard(resourceMutex());
    if (resource->downloadState == Resource::STATE_LOADING)
        ResourceAccess::stopDownload(resource, client_);
}

void CeResourceLoader::cancel(Resource *resource, ResourceListener *listener) {
    std::lock_guard guard(resourceMutex());
    auto found = std::find(resource->listeners.begin(), resource->listeners.end(), listener);
    if (found != resource->listeners.end()) {
        resource->listenerTags.erase(resource->listenerTags.begin() + (found - resource->listeners.begin()));
        resource->listeners.erase(found);
    }
    if (resource->listeners.empty() && resource->downloadState == Resource::STATE_LOADING)
        ResourceAccess::stopDownload(resource, client_);
}

void CeResourceLoader::pause(std::string) {
    client_->pause();
}

void CeResourceLoader::resume(std::string) {
    client_->resume();
}

void CeResourceLoader::deleteResource(Resource *resource, std::vector<Playlist *>) {
    std::lock_guard guard(resourceMutex());
    if (resource->local)
        return;
    if (resource->downloadState == Resource::STATE_LOADING) {
        cancel(resource);
        resource->progress = -1;
    }
    if (resource->downloadState == Resource::STATE_LOADED && resource->cachePolicy != Resource::POLICY_MEMORY)
        ResourceAccess::dropFile(resource);
    ResourceAccess::removeFromDownloads(resource, true);
    resource->loaded = false;
    resource->downloadState = Resource::STATE_NOT_LOADED;
    resource->progress = -1;
}

int CeResourceLoader::getCachePolicy() {
    return cachePolicy_;
}

void CeResourceLoader::closeResourceLoaders() {
    std::vector<CeResourceLoader *> loaders;
    {
        std::lock_guard guard(resourceMutex());
        for (auto *pool :
             {&cache().diskLoaders, &cache().memoryLoaders, &cache().persistentLoaders, &cache().priorityLoaders}) {
            loaders.insert(loaders.end(), pool->begin(), pool->end());
            pool->clear();
        }
    }
    // Without the lock: a worker that is reporting waits for it, and is joined here.
    for (CeResourceLoader *loader : loaders)
        delete loader;
    std::lock_guard guard(resourceMutex());
    for (auto &[url, resource] : cache().store) {
        resource->loader = nullptr;
        resource->paused = false;
        if (resource->downloadState != Resource::STATE_LOADING)
            continue;
        // Its query was dropped unstarted, and its file with it.
        ResourceAccess::takeListeners(resource);
        resource->partPath.clear();
        resource->downloadState = Resource::STATE_NOT_LOADED;
        resource->progress = -1;
    }
}

void CeResourceLoader::releaseAll() {
    closeResourceLoaders();
    std::lock_guard guard(resourceMutex());
    for (auto &[url, resource] : cache().store)
        delete resource;
    cache().store.clear();
    if (cache().db != nullptr) {
        mibu_db_save(cache().db);
        mibu_db_close(cache().db);
    }
    cache().db = nullptr;
    cache().dbInit = false;
    cache().dir.clear();
    cache().budgets = Budgets{};
}

// ---- The cache database and the budgets

void CeResourceLoader::setWorkingDirectory(std::string dir) {
    std::lock_guard guard(resourceMutex());
    cache().dir = dir;
    if (!dir.empty())
        mibu_file_path_create(joinPath(dir, "").c_str());
    if (!cache().dbInit) {
        loadDb(dir);
        cache().dbInit = true;
    }
}

bool CeResourceLoader::loadDb(std::string dir) {
    std::lock_guard guard(resourceMutex());
    if (dir.empty())
        return true;
    const std::string path = joinPath(dir, "cerl_db.dat");
    mibu_database *db = nullptr;
    if (mibu_db_open(path.c_str(), &db, 0) != 0) {
        if (mibu_db_open(path.c_str(), &db, 1) != 0)
            return true;
        createDb(db);
        mibu_db_save(db);
        cache().db = db;
        return true;
    }
    cache().db = db;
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
        FILE *file = std::fopen(filePath, "rb");
        if (file == nullptr)
            continue;
        std::fclose(file);
        if (mibu_db_result_get_text(rows, "url", &url) != 0 || *url == '\0')
            continue;
        if (mibu_db_result_get_int(rows, "resourceType", &type) != 0 ||
            mibu_db_result_get_int(rows, "cachePolicy", &policy) != 0 ||
            mibu_db_result_get_int(rows, "isDownloaded", &downloaded) != 0 ||
            mibu_db_result_get_int(rows, "isLocal", &local) != 0 || local != 0)
            continue;
        if (cache().store.count(url) != 0)
            continue;
        Resource *resource = ResourceAccess::make();
        resource->path = filePath;
        resource->url = url;
        resource->type = static_cast<int>(type);
        resource->cachePolicy = static_cast<int>(policy);
        resource->loaded = downloaded != 0;
        resource->downloadState = Resource::STATE_LOADED;
        resource->fileSize = std::max<int64_t>(fileSizeOf(filePath), 0);
        // Counted as persistent, whatever the row says: only persistent downloads are written.
        (isPreview(filePath) ? cache().budgets.currentPreviews : cache().budgets.currentVideos) += resource->fileSize;
        cache().store[url] = resource;
    }
    mibu_db_result_free(rows);
    return true;
}

void CeResourceLoader::createDb(mibu_database *db) {
    mibu_db_execute(db, cerl_db_schema, nullptr);
}

bool CeResourceLoader::addToDb(Resource *resource) {
    std::lock_guard guard(resourceMutex());
    if (cache().db == nullptr)
        return false;
    const mibu_db_value values[] = {
        textValue(resource->url),      textValue(resource->path),       intValue(resource->type),
        intValue(resource->cachePolicy), intValue(resource->loaded ? 1 : 0), intValue(resource->local ? 1 : 0),
    };
    if (mibu_db_executep(cache().db, insertRow, nullptr, std::size(values), values) != 0)
        return false;
    mibu_db_save(cache().db);
    return true;
}

int64_t CeResourceLoader::getCacheSize(int policy, bool previews) {
    std::lock_guard guard(resourceMutex());
    const Budgets &budgets = cache().budgets;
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
    std::lock_guard guard(resourceMutex());
    Budgets &budgets = cache().budgets;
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
    std::lock_guard guard(resourceMutex());
    if (policy != Resource::POLICY_PERSISTENT)
        return -1;
    return previews ? cache().budgets.currentPreviews : cache().budgets.currentVideos;
}

bool CeResourceLoader::isCacheFull(int policy, bool previews) {
    std::lock_guard guard(resourceMutex());
    if (policy != Resource::POLICY_PERSISTENT)
        return false;
    const Budgets &budgets = cache().budgets;
    return previews ? budgets.currentPreviews >= budgets.previews : budgets.currentVideos >= budgets.videos;
}

bool CeResourceLoader::isPreview(std::string path) {
    return path.find("jpg") != std::string::npos;
}

bool CeResourceLoader::modifyCurrentCacheSizeCounter(Resource *resource, bool add) {
    std::lock_guard guard(resourceMutex());
    if (resource->cachePolicy != Resource::POLICY_PERSISTENT)
        return false;
    int64_t &counter =
        isPreview(resource->path) ? cache().budgets.currentPreviews : cache().budgets.currentVideos;
    counter += add ? resource->fileSize : -resource->fileSize;
    return true;
}

void CeResourceLoader::cleanCache(int, bool previews) {
    std::lock_guard guard(resourceMutex());
    const int64_t now = mibu_time_get_system_time();
    std::vector<Resource *> kind;
    for (auto &[url, resource] : cache().store) {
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
    Budgets &budgets = cache().budgets;
    for (Resource *resource : kind) {
        if (budgets.currentPreviews <= budgets.previews / 2)
            break;
        if (fileExists(resource->path))
            ResourceAccess::evict(resource);
    }
}

void CeResourceLoader::resourceFileSizeChanged(std::string path) {
    std::lock_guard guard(resourceMutex());
    for (auto &[url, resource] : cache().store) {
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
    std::lock_guard guard(resourceMutex());
    int count = 0;
    for (auto &[url, resource] : cache().store) {
        if (resource->cachePolicy != Resource::POLICY_DISK || resource->downloadState != Resource::STATE_LOADED)
            continue;
        ++count;
        if (ownsFile(resource->path, resource->local))
            mibu_file_remove(resource->path.c_str());
    }
    return count;
}

int CeResourceLoader::deleteUnreferencedFiles() {
    std::lock_guard guard(resourceMutex());
    if (cache().dir.empty())
        return 0;
    std::vector<std::string> kept;
    for (auto &[url, resource] : cache().store) {
        if (resource->downloadState == Resource::STATE_LOADED)
            kept.push_back(resource->path);
        if (!resource->partPath.empty())
            kept.push_back(resource->partPath);
    }
    mibu_dir_t *folder = nullptr;
    if (mibu_file_directory_open(&folder, cache().dir.c_str()) != 0)
        return 0;
    int removed = 0;
    mibu_dir_entry_t entry{};
    while (mibu_file_directory_read(folder, &entry) == 0) {
        const std::string path = joinPath(cache().dir, entry.name);
        if (entry.kind != MIBU_FILE_KIND_FILE || !isCacheFileName(entry.name) ||
            std::find(kept.begin(), kept.end(), path) != kept.end())
            continue;
        if (mibu_file_remove(path.c_str()) == 0)
            ++removed;
    }
    mibu_file_directory_close(folder);
    return removed;
}

// ---- Callbacks of the loader's client, on its worker thread

void CeResourceLoader::httpQueryResponse(CeHttpQuery *query, std::string) {
    auto *download = static_cast<ResourceQuery *>(query);
    {
        std::lock_guard guard(resourceMutex());
        Resource *resource = download->resource;
        // A query cancelled while this call waited for the lock belongs to a load given up.
        if (resource != nullptr && !download->cancelled) {
            if (resource->downloadState == Resource::STATE_LOADING)
                ResourceAccess::completeDownload(resource, download);
            else if (resource->downloadState == Resource::STATE_NOT_LOADED)
                ResourceAccess::notifyLoaded(resource, download->responseCode >= 200 && download->responseCode < 300);
        }
    }
    delete download;
}

void CeResourceLoader::httpQueryError(CeHttpQuery *query, std::string, int) {
    auto *download = static_cast<ResourceQuery *>(query);
    {
        std::lock_guard guard(resourceMutex());
        Resource *resource = download->resource;
        if (resource != nullptr && !download->cancelled) {
            download->discard();
            if (resource->downloadState == Resource::STATE_LOADING)
                ResourceAccess::fail(resource);
            else
                ResourceAccess::notifyLoaded(resource, false);
        }
    }
    delete download;
}

void CeResourceLoader::httpProgressMessage(CeHttpQuery *query, double received, double total) {
    auto *download = static_cast<ResourceQuery *>(query);
    std::lock_guard guard(resourceMutex());
    if (download->resource != nullptr && !download->cancelled)
        ResourceAccess::progress(download->resource, download, client_, received, total);
}
