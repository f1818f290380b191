// Downloads resources into the cache folder and keeps the cache: the process-wide store of
// resources (one per address), pools of loaders by cache policy, the database "cerl_db.dat"
// that remembers persistent downloads across runs, and the size budgets with their eviction.
//
// Every operation takes one process-wide recursive lock; listeners of resources are called on
// a loader's worker thread with that lock held. The cache only ever removes files it made
// itself inside its folder: a local file handed to it as a resource is never touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "morvane/CeHttpClient.h"
#include "morvane/Resource.h"
#include "vemo/vemo_export.h"

struct mibu_database;
class Playlist;

class VEMO_EXPORT CeResourceLoader final : public CeHttpListener {
public:
    explicit CeResourceLoader(int cachePolicy);
    ~CeResourceLoader() override;

    // The resource of an address, made on first use. Addresses of the form "file://<path>",
    // those under the data folder and those under "/root/" name local files, which count as
    // loaded at once and are never downloaded or removed by the cache. Never null.
    static Resource *getResource(std::string url, int type);
    // A loader of the pool for the policy (0, 1 or 2) and priority; null for another policy.
    static CeResourceLoader *getResourceLoader(int cachePolicy, bool priority);

    // Starts or joins the download; the listener is kept until the outcome is told. For a
    // resource already loaded nothing is kept (Resource::load answers its caller). True.
    bool load(Resource *resource, ResourceListener *listener, bool priority, std::string tag);
    void cancel(Resource *resource);
    void cancel(Resource *resource, ResourceListener *listener);
    void pause(std::string url);
    void resume(std::string url);
    void deleteResource(Resource *resource, std::vector<Playlist *> playlists);
    int getCachePolicy();

    // Ends every loader: a running download fails, waiting ones are dropped, and no loader
    // calls a listener once it returns. Later loads get new loaders.
    static void closeResourceLoaders();
    // closeResourceLoaders, then forgets every resource, the database, the folder and the
    // budgets, as at process start.
    static void releaseAll();

    // The cache folder; the database is opened from the first folder set. The folder is made
    // when it does not exist.
    static void setWorkingDirectory(std::string dir);
    static bool loadDb(std::string dir);
    static void createDb(mibu_database *db);
    static bool addToDb(Resource *resource);

    // Budgets and counters in bytes: policy 2 has one for previews (paths holding "jpg") and
    // one for downloaded videos; policies 0 and 1 only store theirs.
    static int64_t getCacheSize(int policy, bool previews);
    static bool setCacheSize(int64_t size, int policy, bool previews);
    // -1 for any policy but 2.
    static int64_t getCurrentCacheSize(int policy, bool previews);
    static bool isCacheFull(int policy, bool previews);
    static bool isPreview(std::string path);
    static bool modifyCurrentCacheSizeCounter(Resource *resource, bool add);
    // Removes the least recently read preview files until their total is at most half the
    // budget. Downloaded videos are never removed by it.
    static void cleanCache(int policy, bool previews);
    static void resourceFileSizeChanged(std::string path);
    // Removes the disk-policy files; the number of such resources.
    static int close();
    static int deleteDiskFiles();
    // Removes the files of the cache folder that the cache made and no loaded resource uses.
    static int deleteUnreferencedFiles();

    void httpQueryError(CeHttpQuery *query, std::string text, int errorCode) override;
    void httpQueryResponse(CeHttpQuery *query, std::string body) override;
    void httpProgressMessage(CeHttpQuery *query, double received, double total) override;

private:
    CeHttpClient *client_;
    int cachePolicy_;
};
