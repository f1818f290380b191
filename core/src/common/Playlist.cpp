/*
 * Keeps an ordered set of clips without duplicates and tells listeners when it changes. Clips
 * enter through insert(), which takes a reference and re-sorts the two lists that have a fixed
 * order; the removal paths give the reference back. A refresh runs in steps: checkNew() starts it,
 * addNewClip() gathers results aside, notifyPlaylistUpdated() or notifyPlaylistError() ends it,
 * and releaseClips() swaps the gathered clips in. lock_ guards the clips and the fetch state,
 * while listenersLock_ guards the listeners. Both are taken again by a thread that already holds
 * them, so both must be recursive.
 */
#include "morvane/Playlist.h"

#include <algorithm>
#include <mutex>

#include "OnlineServices.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Provider.h"
#include "morvane/StreamingPlugin.h"
#include "vemo/mibu_os.h"

namespace {

// The user property that holds a built-in list's favourite state, or null for other titles.
const char *favoriteProperty(const std::string &title) {
    // Titles are matched exactly, so a list that merely carries one of these titles shares the
    // built-in list's property.
    if (title == Playlist::favoriteName)
        return "favorite.favorite_playlist";
    if (title == Playlist::downloadsName)
        return "favorite.downloads_playlist";
    if (title == Playlist::recommendedName)
        return "favorite.recommended_playlist";
    return nullptr;
}

int32_t now() { return static_cast<int32_t>(mibu_time_get_system_time()); }

// The owner as a streaming plug-in, or null for lists of other owners.
StreamingPlugin *streamingOwner(Plugin *plugin) {
    // The type is checked before the static_cast because the cast itself verifies nothing; a
    // plug-in that reports the streaming type must really be a StreamingPlugin.
    return plugin && plugin->getType() == Plugin::PLUGIN_TYPE_STREAMING ? static_cast<StreamingPlugin *>(plugin)
                                                                        : nullptr;
}

} // namespace

PlaylistListener::~PlaylistListener() = default;

void PlaylistListener::notifyPlaylistDeleted(Playlist *) {}

Playlist::Playlist(unsigned int id, Plugin *plugin, unsigned int capacity)
    : AvContent(id, plugin, AV_TYPE_PLAYLIST),
      capacity_(capacity) {
    type_ = CONTENT_TYPE_LIST;
    // Only a reservation: capacity_ is enforced in addClipToFront() and nowhere else, and 0 means
    // no limit.
    if (capacity_ != 0)
        clips_.reserve(capacity_);
}

Playlist::~Playlist() {
    // By now any derived part is already destroyed, so a listener should use the pointer to forget
    // the list, not to work with it.
    notifyListeners([this](PlaylistListener *listener) { listener->notifyPlaylistDeleted(this); });
}

// Runs the call for each listener while holding listenersLock_. A callback may add or remove
// listeners on the same thread, so the loop uses an index and reads the size afresh each time,
// where iterators would become invalid.
template <typename Call> void Playlist::notifyListeners(Call call) {
    // Under the listener lock only, so that no call for a removed listener runs afterwards.
    std::lock_guard guard(listenersLock_);
    for (size_t i = 0; i < listeners_.size(); ++i) {
        PlaylistListener *listener = listeners_[i];
        if (listener)
            call(listener);
        // With listeners A, B, C and B removing itself at index 1, C moves to index 1; stepping
        // back makes the next round visit it. At index 0 the unsigned value wraps round, and the
        // loop's increment brings it back to 0.
        if (i < listeners_.size() && listeners_[i] != listener)
            --i; // the listener removed itself
    }
}

// The caller must hold lock_. Null and clips already in the list are refused, which keeps clips_
// free of nulls and gives each entry exactly one reference from this method.
bool Playlist::insert(Clip *clip) {
    if (!clip || std::find(clips_.begin(), clips_.end(), clip) != clips_.end())
        return false;
    // The first list whose tags include an id containing "provider" becomes the clip's original
    // list; later lists leave that choice alone.
    if (!clip->getOriginalPlaylist()) {
        for (const TagPtr &tag : AvContent::getTags())
            if (tag->getId().find("provider") != std::string::npos)
                clip->setOriginalPlaylist(this);
    }
    clip->referenceAdd();
    clips_.push_back(clip);
    resort();
    return true;
}

// Only the favourites and downloads lists have a fixed order; other lists keep insertion order. It
// is called with lock_ held, and sortClips() takes lock_ once more.
void Playlist::resort() {
    const std::string name = AvContent::getName();
    if (name == favoriteName)
        sortClips(SORT_FAVORITED);
    else if (name == downloadsName)
        sortClips(SORT_DOWNLOADED);
}

bool Playlist::addClip(Clip *clip) {
    bool added;
    {
        std::lock_guard guard(lock_);
        added = insert(clip);
    }
    // Listeners are called after lock_ is released, so a slow one does not keep other threads from
    // reading the clips.
    if (added)
        notifyListeners([&](PlaylistListener *listener) { listener->notifyPlaylistUpdated(this); });
    return added;
}

void Playlist::addClips(std::vector<Clip *> clips) {
    {
        std::lock_guard guard(lock_);
        for (Clip *clip : clips)
            insert(clip);
    }
    // One notification covers the whole batch, and it is sent even when every clip was refused.
    notifyListeners([&](PlaylistListener *listener) { listener->notifyPlaylistUpdated(this); });
}

std::vector<Clip *> Playlist::getClips() {
    std::lock_guard guard(lock_);
    // The copy holds plain pointers without extra references, so a clip stays valid only as long
    // as someone else holds it.
    return clips_;
}

void Playlist::freeClips() {}

void Playlist::setKeywords(std::vector<std::string> keywords) {
    std::lock_guard guard(lock_);
    keywords_ = std::move(keywords);
}

void Playlist::setExclusionKeywords(std::vector<std::string> keywords) {
    std::lock_guard guard(lock_);
    exclusionKeywords_ = std::move(keywords);
}

std::vector<std::string> Playlist::getKeywords() {
    std::lock_guard guard(lock_);
    return keywords_;
}

std::vector<std::string> Playlist::getExclusionKeywords() {
    std::lock_guard guard(lock_);
    return exclusionKeywords_;
}

void Playlist::cancelAllGetClips() {}

void Playlist::removeClip(Clip *clip) {
    {
        std::lock_guard guard(lock_);
        const auto found = std::find(clips_.begin(), clips_.end(), clip);
        if (found == clips_.end())
            return;
        clips_.erase(found);
        // The clip may lose its last reference here, so it is erased from the list first and not
        // touched afterwards. A null argument never gets this far, because it is not found.
        clip->referenceRemove({});
    }
    notifyListeners([&](PlaylistListener *listener) { listener->notifyPlaylistUpdated(this); });
}

// Ends a failed fetch. Putting the earlier fetch time back lets the next checkNew() try again at
// once instead of waiting a full refreshInterval.
void Playlist::notifyPlaylistError(std::string message, int code) {
    {
        std::lock_guard guard(lock_);
        fetching_ = false;
        lastFetch_ = previousFetch_;
    }
    notifyListeners([&](PlaylistListener *listener) { listener->notifyPlaylistError(this, message, code); });
}

// Ends a successful fetch: clearing fetching_ allows a later checkNew() to start another, and the
// fetch time set there stays.
void Playlist::notifyPlaylistUpdated() {
    {
        std::lock_guard guard(lock_);
        fetching_ = false;
    }
    notifyListeners([&](PlaylistListener *listener) { listener->notifyPlaylistUpdated(this); });
}

std::vector<Clip *> Playlist::getClips2(int first, int count) {
    if (first < 0 || count < 0)
        return {};
    std::lock_guard guard(lock_);
    // All or nothing: with 5 clips, first 3 and count 3 reach 6, so the result is empty rather
    // than the last two. The sum is made in 64 bits because two large ints could overflow.
    if (int64_t{first} + int64_t{count} > static_cast<int64_t>(clips_.size()))
        return {};
    return {clips_.begin() + first, clips_.begin() + first + count};
}

int Playlist::getSize() {
    std::lock_guard guard(lock_);
    return static_cast<int>(clips_.size());
}

bool Playlist::hasMore() {
    std::lock_guard guard(lock_);
    return more_;
}

void Playlist::loadMore() {
    std::lock_guard guard(lock_);
    // Counts as a fetch for checkNew(), which therefore waits refreshInterval from this moment.
    lastFetch_ = now();
}

// Replaces the clips with those gathered by addNewClip(), or just empties the list if there are
// none. It sends no notification itself.
void Playlist::releaseClips() {
    std::lock_guard guard(lock_);
    // A temporary reference protects a clip that is in both the old and the new set. If the list
    // held its only reference, the count goes from 1 to 2 here, to 1 when the old list lets go, to
    // 2 in insert() and back to 1 in the last loop.
    for (Clip *clip : newClips_)
        clip->referenceAdd();
    for (Clip *clip : clips_)
        clip->referenceRemove({});
    clips_.clear();
    more_ = true;
    if (newClips_.empty())
        return;
    for (Clip *clip : newClips_)
        insert(clip);
    newClips_.clear();
    for (Clip *clip : clips_)
        clip->referenceRemove({});
}

void Playlist::release() {
    if (StreamingPlugin *owner = streamingOwner(plugin_))
        owner->release(this);
}

bool Playlist::isCustom() {
    std::lock_guard guard(lock_);
    return custom_;
}

// Modes other than these two leave the order as it is. std::sort gives no promise about clips with
// equal times.
void Playlist::sortClips(SortMode mode) {
    std::lock_guard guard(lock_);
    if (mode == SORT_FAVORITED)
        std::sort(clips_.begin(), clips_.end(), compareFavoritedAscendingPlaylists);
    else if (mode == SORT_DOWNLOADED)
        std::sort(clips_.begin(), clips_.end(), compareDownloadedAscendingPlaylists);
}

void Playlist::sortClipsBy(bool (*less)(Clip *, Clip *)) {
    std::lock_guard guard(lock_);
    // A stable sort keeps clips that compare equal in their present order, so sorting by one key
    // and then by another combines both.
    std::stable_sort(clips_.begin(), clips_.end(), less);
}

bool Playlist::hasNew() {
    std::lock_guard guard(lock_);
    return !newClips_.empty();
}

// Persistence comes first because it is what Pool::saveLists() looks at when it decides whether a
// list is written.
void Playlist::save() {
    setPersistence(true);
    if (StreamingPlugin *owner = streamingOwner(plugin_))
        owner->addPlaylist(this);
}

void Playlist::halt() {}

void Playlist::fetchNew() {}

std::string Playlist::getLogoUri() { return AvContent::getLogoUri(); }

void Playlist::setLogoUri(std::string logoUri) { AvContent::setLogoUri(std::move(logoUri)); }

// For built-in titles the engine property decides and the tag is not consulted; for others the tag
// is the only source.
bool Playlist::isFavorite() {
    const std::string title = getTitle();
    if (const char *property = favoriteProperty(title))
        return ContentEngine::getInstance()->getProperty(property) == "true";
    return hasTag(std::string(favoriteTag));
}

// The tag is changed for every list, and built-in titles also get the property that isFavorite()
// reads. The time argument is ignored.
void Playlist::setFavorite(bool favorite, long) {
    const Tag tag(favoriteTag, "Favorite Playlists");
    if (favorite)
        addTag(tag);
    else
        removeTag(tag);
    if (const char *property = favoriteProperty(getTitle()))
        ContentEngine::getInstance()->setProperty(property, favorite ? "true" : "false");
}

void Playlist::addTag(Tag tag) {
    std::lock_guard guard(lock_);
    AvContent::addTag(std::move(tag));
}

void Playlist::removeTag(Tag tag) {
    std::lock_guard guard(lock_);
    AvContent::removeTag(std::move(tag));
}

bool Playlist::hasTag(std::string id) {
    std::lock_guard guard(lock_);
    return AvContent::hasTag(std::move(id));
}

std::vector<TagPtr> Playlist::getTags() {
    std::lock_guard guard(lock_);
    return AvContent::getTags();
}

// Performs the full lookup of getResource(), so it costs as much as fetching the resource.
bool Playlist::hasResource(int kind) { return getResource(kind) != nullptr; }

// Only kind 0 is served. The list's own logo wins, then the first clip's resource, then the
// provider's logo; null means that none of them exists.
Resource *Playlist::getResource(int kind) {
    if (kind != 0)
        return nullptr;
    if (const std::string logoUri = AvContent::getLogoUri(); !logoUri.empty())
        return loadResource(logoUri, 0);
    // Only the pointer is read under lock_; the clip is asked for its resource after the lock is
    // released.
    Clip *first = nullptr;
    {
        std::lock_guard guard(lock_);
        if (!clips_.empty())
            first = clips_.front();
    }
    if (first && first->hasResource(0))
        return first->getResource(0);
    if (provider_ && !provider_->getLogoUri().empty())
        return loadResource(provider_->getLogoUri(), 0);
    return nullptr;
}

void Playlist::setHasMore(bool more) {
    std::lock_guard guard(lock_);
    more_ = more;
}

void Playlist::setCustom(bool custom) {
    std::lock_guard guard(lock_);
    custom_ = custom;
}

void Playlist::addListener(PlaylistListener *listener, std::string name) {
    if (!listener)
        return;
    std::lock_guard guard(listenersLock_);
    // Adding a listener twice has no effect and keeps the name given first.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        return;
    listeners_.push_back(listener);
    listenerNames_.push_back(std::move(name));
}

void Playlist::removeListener(PlaylistListener *listener) {
    std::lock_guard guard(listenersLock_);
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end())
        return;
    // The two vectors run in parallel, index for index. The name goes first because its index is
    // computed from found, which erasing from listeners_ would invalidate.
    listenerNames_.erase(listenerNames_.begin() + (found - listeners_.begin()));
    listeners_.erase(found);
}

int Playlist::indexOf(Clip *clip) {
    std::lock_guard guard(lock_);
    const auto found = std::find(clips_.begin(), clips_.end(), clip);
    return found == clips_.end() ? -1 : static_cast<int>(found - clips_.begin());
}

// Puts a clip first and drops clips from the end if the list is full. In the favourites and
// downloads lists the sort that follows may move the clip away from the front again.
bool Playlist::addClipToFront(Clip *clip) {
    {
        std::lock_guard guard(lock_);
        if (!clip || std::find(clips_.begin(), clips_.end(), clip) != clips_.end())
            return false;
        if (capacity_ != 0 && clips_.size() >= capacity_) {
            // Makes room for one: with capacity 3 and five clips, those at indexes 2, 3 and 4 are
            // released, leaving two before the new one is added.
            for (auto it = clips_.begin() + (capacity_ - 1); it != clips_.end(); ++it)
                (*it)->referenceRemove({});
            clips_.erase(clips_.begin() + (capacity_ - 1), clips_.end());
        }
        clip->referenceAdd();
        clips_.insert(clips_.begin(), clip);
        resort();
    }
    notifyListeners([&](PlaylistListener *listener) { listener->notifyPlaylistUpdated(this); });
    return true;
}

// Returns true if a fetch is running or was just started, and false if the last one is too recent.
bool Playlist::checkNew() {
    std::lock_guard guard(lock_);
    if (fetching_)
        return true;
    const int32_t current = now();
    // Exactly refreshInterval is still too recent; the difference must be larger. It is taken in
    // 64 bits so that it cannot overflow.
    if (int64_t{current} - lastFetch_ <= refreshInterval)
        return false;
    newClips_.clear();
    // Kept so that notifyPlaylistError() can undo the new time.
    previousFetch_ = lastFetch_;
    lastFetch_ = current;
    // Set before fetchNew(), so that a fetch finishing within the call can clear it again; setting
    // it afterwards would leave the list marked as fetching.
    fetching_ = true;
    fetchNew();
    return true;
}

// Takes no reference and does not look for duplicates; insert() does both when releaseClips()
// moves the clips over.
void Playlist::addNewClip(Clip *clip) {
    std::lock_guard guard(lock_);
    if (clip)
        newClips_.push_back(clip);
}

bool Playlist::compareFavoritedAscendingPlaylists(Clip *first, Clip *second) {
    // Despite the name, the latest comes first: a clip favourited at 300 sorts before one
    // favourited at 100.
    return first->getFavoritedTime() > second->getFavoritedTime();
}

bool Playlist::compareDownloadedAscendingPlaylists(Clip *first, Clip *second) {
    return first->getDownloadedTime() > second->getDownloadedTime();
}

bool Playlist::comparePlaylists(Playlist *first, Playlist *second) { return first->getTitle() < second->getTitle(); }

std::vector<Playlist *> Playlist::sortPlaylists(std::vector<Playlist *> playlists) {
    std::sort(playlists.begin(), playlists.end(), comparePlaylists);
    return playlists;
}
