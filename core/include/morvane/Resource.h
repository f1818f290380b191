// A downloadable thing (a logo, a preview picture, a downloaded clip) known by its address.
// There is one Resource per address in the process, handed out by
// CeResourceLoader::getResource; its bytes are only ever available as the file getPath() names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vemo/vemo_export.h"

class CeResourceLoader;
class Playlist;
class Resource;

// Told of a load's progress and outcome on the loader's worker thread, with the cache's lock
// held: it may call back into resources, but must not wait for another thread that does.
class VEMO_EXPORT ResourceListener {
public:
    virtual ~ResourceListener();
    virtual void notifyResourceLoaded(int requestId, Resource *resource, bool ok);
    virtual void notifyResourceProgress(int requestId, Resource *resource, int percent, int received, int total);
};

class VEMO_EXPORT Resource {
public:
    // Cache policies.
    enum { POLICY_DISK = 0, POLICY_MEMORY = 1, POLICY_PERSISTENT = 2 };
    // Download states.
    enum { STATE_NOT_LOADED = 0, STATE_LOADING = 1, STATE_LOADED = 2 };

    virtual ~Resource();

    // Starts (or joins) the download; the listener is told once of the outcome. A resource
    // already loaded answers at once, on the caller's thread before this returns, with this
    // call's request id, and keeps nothing. True.
    bool load(int requestId, ResourceListener *listener, int cachePolicy, std::string tag);
    bool load(int requestId, ResourceListener *listener, int cachePolicy, bool unused, std::string tag);
    // Stops a running download; false when the resource was never loaded.
    bool cancel();
    // Forgets the listener; the download stops when it was the last one.
    bool cancel(ResourceListener *listener);
    void pause();
    void resume();
    // Drops the downloaded file and its record; the resource stays known.
    void deleteResource(std::vector<Playlist *> playlists);
    static void setWorkingDirectory(std::string dir);

    std::string getUrl();
    std::string getPath();
    int getCachePolicy();
    int getType();
    int getDownloadState();
    int getProgress();
    bool isLoaded();
    bool isPaused();
    bool isLocal();
    // Always null: the bytes are in the file.
    void *getData();

private:
    friend class CeResourceLoader;
    friend class ResourceAccess;
    Resource() = default;

    int cachePolicy = POLICY_DISK;
    int type = 3;
    std::string url;
    bool loaded = false;
    bool local = false;
    bool paused = false;
    int downloadState = STATE_NOT_LOADED;
    int progress = -1;
    int64_t accessAge = 0;
    std::vector<ResourceListener *> listeners;
    std::vector<std::string> listenerTags;
    std::string path;
    int requestId = 0;
    CeResourceLoader *loader = nullptr;
    int64_t fileSize = 0;
    int lastPercent = 0;  // the last percentage reported for the running download
    std::string partPath; // where the running download writes until it is complete
};
