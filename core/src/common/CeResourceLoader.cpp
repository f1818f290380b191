#include "morvane/CeResourceLoader.h"

#include <openssl/sha.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "ResourceCache.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

using namespace resource_cache;

namespace {

const char *const downloadsPlaylist = "ce_playlist_downloads";

constexpr size_t poolSize = 5;
constexpr size_t maxUrlLength = 1023;
// Room for the hash prefix within a file name of 255 bytes, with a temporary suffix.
constexpr size_t maxNameTail = 200;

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

std::string dataFolder() {
    return ContentEngine::getInstance()->getSystemProperty("system.data_directory");
}

bool startsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The most a download of the address may bring: the budget of its policy and kind. Where the
// policy keeps no budget, files take the persistent budget of their kind and bodies in memory
// the client's default.
int64_t bodyLimit(const std::string &url, int policy) {
    const bool preview = CeResourceLoader::isPreview(url);
    const int64_t budget = CeResourceLoader::getCacheSize(policy, preview);
    if (budget > 0)
        return budget;
    return policy == Resource::POLICY_MEMORY ? CeHttpQuery::defaultMaxBody
                                             : CeResourceLoader::getCacheSize(Resource::POLICY_PERSISTENT, preview);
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
            // Byte counts beyond what an int holds are reported as its largest value.
            const auto bytes = [](double count) { return static_cast<int>(std::min(count, double{INT_MAX})); };
            const std::vector<ResourceListener *> listeners = resource->listeners;
            for (ResourceListener *listener : listeners)
                listener->notifyResourceProgress(resource->requestId, resource, percent, bytes(received), bytes(total));
            return;
        }
        // More arrived than was announced: the transfer is stopped before it writes again.
        client->cancel(resource->url);
        query->discard();
        resource->fileSize = 0;
        fail(resource);
    }
};

// ---- Resource

ResourceListener::~ResourceListener() = default;
void ResourceListener::notifyResourceLoaded(int, Resource *, bool) {}
void ResourceListener::notifyResourceProgress(int, Resource *, int, int, int) {}

Resource::~Resource() = default;

bool Resource::load(int id, ResourceListener *listener, int policy, std::string tag) {
    {
        std::lock_guard guard(mutex());
        const bool priority = static_cast<unsigned>(type) <= 1;
        // A listener joining a running download stays with the loader that runs it, so that
        // cancelling reaches the transfer.
        if (downloadState == STATE_LOADING && loader != nullptr) {
            requestId = id;
            return loader->load(this, listener, priority, std::move(tag));
        }
        if (downloadState != STATE_LOADED) {
            CeResourceLoader *chosen = CeResourceLoader::getResourceLoader(policy, priority);
            if (chosen == nullptr)
                return false;
            requestId = id;
            cachePolicy = policy;
            loader = chosen;
            return chosen->load(this, listener, priority, std::move(tag));
        }
        // Loaded already: its file and policy stay as they are; only the downloads list is
        // brought up to date.
        ResourceAccess::addToDownloads(this);
    }
    // Answered here and kept nowhere, so that no later download of the resource calls it.
    if (listener != nullptr)
        listener->notifyResourceLoaded(id, this, true);
    return true;
}

bool Resource::load(int id, ResourceListener *listener, int policy, bool, std::string tag) {
    return load(id, listener, policy, std::move(tag));
}

bool Resource::cancel() {
    std::lock_guard guard(mutex());
    if (loader == nullptr)
        return false;
    loader->cancel(this);
    progress = -1;
    return true;
}

bool Resource::cancel(ResourceListener *listener) {
    std::lock_guard guard(mutex());
    if (loader == nullptr)
        return false;
    loader->cancel(this, listener);
    return true;
}

void Resource::pause() {
    std::lock_guard guard(mutex());
    if (downloadState != STATE_LOADING || loader == nullptr)
        return;
    loader->pause(url);
    paused = true;
}

void Resource::resume() {
    std::lock_guard guard(mutex());
    if (downloadState != STATE_LOADING || loader == nullptr)
        return;
    loader->resume(url);
    paused = false;
}

void Resource::deleteResource(std::vector<Playlist *> playlists) {
    std::lock_guard guard(mutex());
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
    std::lock_guard guard(mutex());
    return url;
}

std::string Resource::getPath() {
    std::lock_guard guard(mutex());
    return path;
}

int Resource::getCachePolicy() {
    std::lock_guard guard(mutex());
    return cachePolicy;
}

int Resource::getType() {
    std::lock_guard guard(mutex());
    return type;
}

int Resource::getDownloadState() {
    std::lock_guard guard(mutex());
    return downloadState;
}

int Resource::getProgress() {
    std::lock_guard guard(mutex());
    return progress;
}

bool Resource::isLoaded() {
    std::lock_guard guard(mutex());
    return loaded;
}

bool Resource::isPaused() {
    std::lock_guard guard(mutex());
    return paused;
}

bool Resource::isLocal() {
    std::lock_guard guard(mutex());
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
    std::lock_guard guard(mutex());
    auto found = state().store.find(url);
    if (found != state().store.end())
        return found->second;
    Resource *resource = new Resource;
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
    state().store[url] = resource;
    return resource;
}

CeResourceLoader *CeResourceLoader::getResourceLoader(int cachePolicy, bool priority) {
    std::vector<CeResourceLoader *> *pool = nullptr;
    switch (cachePolicy) {
    case Resource::POLICY_DISK:
        pool = &state().diskLoaders;
        break;
    case Resource::POLICY_MEMORY:
        pool = &state().memoryLoaders;
        break;
    case Resource::POLICY_PERSISTENT:
        pool = priority ? &state().priorityLoaders : &state().persistentLoaders;
        break;
    default:
        return nullptr;
    }
    std::lock_guard guard(mutex());
    if (state().dir.empty()) {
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
    std::lock_guard guard(mutex());
    if (resource->downloadState == Resource::STATE_LOADED) {
        ResourceAccess::addToDownloads(resource);
        return true;
    }
    if (listener != nullptr &&
        std::find(resource->listeners.begin(), resource->listeners.end(), listener) == resource->listeners.end()) {
        resource->listeners.push_back(listener);
        resource->listenerTags.push_back(std::move(tag));
    }
    if (resource->downloadState == Resource::STATE_LOADING)
        return true;
    auto *query = new ResourceQuery;
    query->timeout = 0; // the client's longest transfer
    query->maxBody = bodyLimit(resource->url, cachePolicy_);
    query->followRedirects = true;
    query->reportProgress = true;
    query->group = resource->url;
    query->url = resource->url;
    query->resource = resource;
    if (cachePolicy_ != Resource::POLICY_MEMORY && !state().dir.empty()) {
        const std::string path = joinPath(state().dir, cacheFileName(resource->url));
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
    client_->httpQuery(query);
    return true;
}

void CeResourceLoader::cancel(Resource *resource) {
    std::lock_guard guard(mutex());
    if (resource->downloadState == Resource::STATE_LOADING)
        ResourceAccess::stopDownload(resource, client_);
}

void CeResourceLoader::cancel(Resource *resource, ResourceListener *listener) {
    std::lock_guard guard(mutex());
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
    std::lock_guard guard(mutex());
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
        std::lock_guard guard(mutex());
        for (auto *pool :
             {&state().diskLoaders, &state().memoryLoaders, &state().persistentLoaders, &state().priorityLoaders}) {
            loaders.insert(loaders.end(), pool->begin(), pool->end());
            pool->clear();
        }
        // No resource call may reach a loader once its deletion has begun.
        for (auto &[url, resource] : state().store)
            resource->loader = nullptr;
    }
    // Without the lock: a worker that is reporting waits for it, and is joined here.
    for (CeResourceLoader *loader : loaders)
        delete loader;
    std::lock_guard guard(mutex());
    for (auto &[url, resource] : state().store) {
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
    std::lock_guard guard(mutex());
    for (auto &[url, resource] : state().store)
        delete resource;
    state().store.clear();
    if (state().db != nullptr) {
        mibu_db_save(state().db);
        mibu_db_close(state().db);
    }
    state().db = nullptr;
    state().dbInit = false;
    state().dir.clear();
    state().budgets = Budgets{};
}
// ---- Callbacks of the loader's client, on its worker thread

void CeResourceLoader::httpQueryResponse(CeHttpQuery *query, std::string) {
    auto *download = static_cast<ResourceQuery *>(query);
    {
        std::lock_guard guard(mutex());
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
        std::lock_guard guard(mutex());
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
    std::lock_guard guard(mutex());
    if (download->resource != nullptr && !download->cancelled)
        ResourceAccess::progress(download->resource, download, client_, received, total);
}
