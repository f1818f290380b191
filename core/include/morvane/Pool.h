// The persistent store of a streaming plug-in: a clip pool ("clippool_<id>.dat") keeps its
// clips, a list pool ("listpool_<id>.dat") its playlists and which clips each holds. While the
// application runs a pool is also the plug-in's registry from clip string id to clip and from
// playlist address to playlist. The engine creates pools on the plug-in's request and saves and
// closes them when it closes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Tag.h"
#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

class Clip;
class Playlist;
class Plugin;
class StreamingPlugin;

class VEMO_EXPORT Pool {
public:
    enum poolType {
        POOL_TYPE_NONE = 0,
        POOL_TYPE_CLIP = 2,
        POOL_TYPE_LIST = 3
    };

    // What a plug-in builds a clip from; the record owns its tags.
    struct VEMO_EXPORT ClipData {
        ClipData() = default;
        ~ClipData();
        ClipData(const ClipData &) = delete;
        ClipData &operator=(const ClipData &) = delete;

        std::string stringId, title, description, uploader, friendlyUri, httpUri, rtspUri, thumbnailUri, attributes;
        uint32_t duration = 0, viewCount = 0, numericId = 0;
        int32_t favoritedTime = 0, loaded = 0;
        std::vector<Tag *> tags;
        void *pluginData = nullptr; // the plug-in's own; neither filled nor stored by the pool
    };
    struct VEMO_EXPORT PlaylistData {
        PlaylistData() = default;
        ~PlaylistData();
        PlaylistData(const PlaylistData &) = delete;
        PlaylistData &operator=(const PlaylistData &) = delete;

        std::string uri, title, logoUrl, description, baseQuery, queryParams;
        std::vector<Tag *> tags;
        uint32_t lastRefreshed = 0;
    };
    struct RelationData {
        std::string key;
        std::vector<std::string> clipIds;
    };
    struct ServiceData {};
    struct ProgramData {};

    Pool(Plugin *plugin, poolType type);
    // Destroys the pool without saving; the engine's close uses close(true).
    virtual ~Pool();
    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;

    // From the system properties "system.data_directory" and "system.library_directory".
    virtual bool init();
    // Opens (or creates) the pool's file in the data folder and loads it; false for a pool
    // of another type.
    bool init(const char *dataFolder, const char *libraryFolder);
    // True when an existing file was opened; a new file is created with its tables (false).
    bool openPoolDb(std::string fileName);
    void createTables(mibu_database *db);

    // The pool takes the record in every case; null for a record without string id.
    Clip *addClip(ClipData *record);
    Playlist *addPlaylist(PlaylistData *record);
    Clip *getPoolClip(std::string id);
    Playlist *getPoolPlaylist(std::string uri);
    ClipData *getPoolClipData(std::string id);
    void removePoolClip(std::string id);
    void removePlaylist(std::string uri);
    bool flush(std::string uri);
    bool setName(Playlist *playlist, std::string name);
    bool setLogoUrl(Playlist *playlist, std::string url);
    void addRelation(std::string key, std::string clipId);
    void removeRelation(std::string key);
    // The tags of a stored tag text; the caller owns them.
    std::vector<Tag *> parseTags(std::string text);
    std::string serializeClip(Clip *clip);
    std::string addItem(std::string base, std::string key, std::string value);
    bool addService(ServiceData *data);
    bool addProgram(ProgramData *data);
    // Rewrites the file in one transaction; a failure leaves the file as it was.
    bool save(bool strip);
    // Halts the plug-in, saves when asked and destroys the pool: it must not be used after.
    bool close(bool save);

    poolType getPoolType() const { return type_; }
    // The tag text form: id, name and logo of each tag, comma-separated, "%" and "," inside a
    // piece written as "%25" and "%2C".
    static std::string tagText(const std::vector<TagPtr> &tags);

private:
    bool saveLocked(bool strip);
    bool saveClips();
    bool saveLists(bool strip);
    void loadClips();
    void loadLists();
    void clear();

    std::map<std::string, Clip *> clips_;
    std::map<std::string, ClipData *> clipRecords_;
    std::map<std::string, Playlist *> playlists_;
    std::map<std::string, PlaylistData *> playlistRecords_;
    std::vector<RelationData *> relations_;
    poolType type_;
    StreamingPlugin *plugin_;
    std::string pluginId_;
    mibu_database *db_ = nullptr;
    std::string dataFolder_;
    CeMutex lock_{"Pool::lock_", CE_LOCK_POOL};
};
