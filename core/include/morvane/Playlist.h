// An ordered list of clips with listeners. Each clip in the list holds one reference of the
// clip. Every operation on the clip list and the tags takes the playlist's recursive lock, so owners, the
// recommendation updater and the user interface may use a list from several threads; listeners
// are never called under the lock, on the thread that caused the notification.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "morvane/AvContent.h"
#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

class Clip;
class Playlist;

class VEMO_EXPORT PlaylistListener {
public:
    virtual ~PlaylistListener();
    virtual void notifyPlaylistUpdated(Playlist *playlist) = 0;
    virtual void notifyPlaylistError(Playlist *playlist, std::string message, int code) = 0;
    // The playlist is being destroyed: a listener that outlives it must not reach it again.
    virtual void notifyPlaylistDeleted(Playlist *playlist);
};

class VEMO_EXPORT Playlist : public AvContent {
public:
    enum SortMode {
        SORT_NONE = 0,
        SORT_FAVORITED = 2,
        SORT_DOWNLOADED = 4
    };

    static constexpr const char *favoriteName = "contentengine.playlist.favorite";
    static constexpr const char *recommendedName = "contentengine.playlist.recommended";
    static constexpr const char *downloadsName = "contentengine.playlist.downloads";
    static constexpr const char *previewName = "contentengine.playlist.preview";
    // The tag of favourite lists.
    static constexpr const char *favoriteTag = "catalog.favorite";
    // A list is refreshed at most once in this many seconds.
    static constexpr int refreshInterval = 600;

    // A capacity of 0 means no limit.
    Playlist(unsigned int id, Plugin *plugin, unsigned int capacity);
    ~Playlist() override;

    // False, without notifying, when the clip is already in the list.
    virtual bool addClip(Clip *clip);
    // Notifies once, also when nothing was added.
    virtual void addClips(std::vector<Clip *> clips);
    virtual std::vector<Clip *> getClips();
    virtual void freeClips();
    virtual void setKeywords(std::vector<std::string> keywords);
    virtual void setExclusionKeywords(std::vector<std::string> keywords);
    virtual std::vector<std::string> getKeywords();
    virtual std::vector<std::string> getExclusionKeywords();
    virtual void cancelAllGetClips();
    virtual void removeClip(Clip *clip);
    virtual void notifyPlaylistError(std::string message, int code);
    virtual void notifyPlaylistUpdated();
    // `count` clips from `first`; empty unless the whole window fits and both are >= 0.
    virtual std::vector<Clip *> getClips2(int first, int count);
    virtual int getSize();
    virtual bool hasMore();
    virtual void loadMore();
    // Swaps the fetched first page in; notifies nobody.
    virtual void releaseClips();
    virtual void release();
    virtual bool isCustom();
    virtual void sortClips(SortMode mode);
    virtual bool hasNew();
    virtual void save();
    virtual void halt();
    // The owner's override fills the new-clips list (with addNewClip) and ends the fetch with
    // one of the two notifications.
    virtual void fetchNew();

    std::string getLogoUri() override;
    void setLogoUri(std::string logoUri) override;
    bool isFavorite() override;
    void setFavorite(bool favorite, long time) override;
    // The tags are read under the playlist's lock when clips are inserted, so they change
    // under it too.
    void addTag(Tag tag) override;
    void removeTag(Tag tag) override;
    bool hasTag(std::string id) override;
    using AvContent::hasTag;
    std::vector<TagPtr> getTags() override;
    bool hasResource(int kind) override;
    Resource *getResource(int kind) override;

    void setHasMore(bool more);
    void setCustom(bool custom);
    // A null listener, or one already registered, is ignored.
    void addListener(PlaylistListener *listener, std::string name);
    void removeListener(PlaylistListener *listener);
    int indexOf(Clip *clip);
    // Puts the clip first, dropping clips from the end so the capacity holds.
    bool addClipToFront(Clip *clip);
    // Starts a fetch when none runs and the last began more than refreshInterval ago; true
    // when a fetch runs.
    bool checkNew();
    // For fetchNew overrides: a clip of the fresh first page.
    void addNewClip(Clip *clip);
    unsigned int getCapacity() const { return capacity_; }

    static bool compareFavoritedAscendingPlaylists(Clip *first, Clip *second);
    static bool compareDownloadedAscendingPlaylists(Clip *first, Clip *second);
    static bool comparePlaylists(Playlist *first, Playlist *second);
    static std::vector<Playlist *> sortPlaylists(std::vector<Playlist *> playlists);

    bool operator<(const Playlist &other) const { return id_ < other.id_; }
    bool operator==(const Playlist &other) const { return id_ == other.id_; }

protected:
    // For sortClips overrides: a stable sort of the clips, notifying nobody.
    void sortClipsBy(bool (*less)(Clip *first, Clip *second));

private:
    bool insert(Clip *clip); // with lock_ held
    void resort();           // with lock_ held
    template <typename Call> void notifyListeners(Call call);

    CeMutex lock_{"Playlist::lock_", CE_LOCK_PLAYLIST};
    std::vector<Clip *> clips_;
    std::vector<Clip *> newClips_;
    bool more_ = false;
    int32_t lastFetch_ = 0;
    int32_t previousFetch_ = 0;
    std::vector<PlaylistListener *> listeners_;
    std::vector<std::string> listenerNames_;
    std::vector<std::string> keywords_;
    std::vector<std::string> exclusionKeywords_;
    unsigned int capacity_;
    bool custom_ = false;
    bool fetching_ = false;
    CeMutex listenersLock_{"Playlist::listenersLock_", CE_LOCK_PLAYLIST_LISTENERS};
};
