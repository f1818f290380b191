// What the user interface asks the engine for: services in channel order, playlists by name
// (with the four built-ins), tags, providers, what was shown last, and the pools.
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "EngineLocks.h"
#include "OnlineServices.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "morvane/Provider.h"
#include "morvane/Service.h"
#include "morvane/StreamingPlugin.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

// Ranked as CE_LOCK_FAVOURITES. getPlaylist() takes it before engineLock_, which builtin()
// acquires inside, so other code needing both must keep that order.
CeMutex &favoriteMutex() {
    static CeMutex lock("favoriteMutex", CE_LOCK_FAVOURITES);
    return lock;
}

namespace {

// The hook and its argument belong together; the lock keeps a reader from pairing a new hook with
// an old argument.
struct KeepAwake {
    std::mutex lock;
    ContentEngine::KeepAwakeHook hook = nullptr;
    void *user = nullptr;
};

// A function static, so there is one hook for the whole process, not one per engine.
KeepAwake &keepAwakeState() {
    static KeepAwake state;
    return state;
}

const char *const favoriteKey = "ce_playlist_favorite";
const char *const recommendedKey = "ce_playlist_recommended";
const char *const downloadsKey = "ce_playlist_downloads";
const char *const previewKey = "ce_playlist_preview";

} // namespace

// Replaces the previous hook; passing null turns the call off.
void ContentEngine::setKeepAwakeHook(KeepAwakeHook hook, void *user) {
    KeepAwake &state = keepAwakeState();
    std::lock_guard guard(state.lock);
    state.hook = hook;
    state.user = user;
}

void ContentEngine::keepAwake() {
    KeepAwake &state = keepAwakeState();
    KeepAwakeHook hook;
    void *user;
    {
        // The pair is copied out and the hook called after the lock is released, since std::mutex
        // is not recursive and the hook may itself call setKeepAwakeHook(). A call already under
        // way can therefore still use the old pair just after a replacement, so the old argument
        // must outlive it.
        std::lock_guard guard(state.lock);
        hook = state.hook;
        user = state.user;
    }
    if (hook)
        hook(user);
}

// Builds the lists from a table of member pointers; a further built-in also needs an entry in
// deleteBuiltinPlaylists() and a key in getPlaylist(). The three personal ones receive a
// "catalog." tag, which is how getCatalogs() comes to report "catalog.personal"; the preview list
// gets none.
void ContentEngine::createBuiltinPlaylists() {
    const struct {
        Playlist *ContentEngine::*member;
        unsigned int id;
        const char *name;
        unsigned int capacity;
        bool personal;
    } builtins[] = {
        {&ContentEngine::favoritePlaylist_, 1000, Playlist::favoriteName, 0, true},
        {&ContentEngine::recommendedPlaylist_, 1001, Playlist::recommendedName, 50, true},
        {&ContentEngine::downloadsPlaylist_, 1002, Playlist::downloadsName, 50, true},
        {&ContentEngine::previewPlaylist_, 1003, Playlist::previewName, 50, false},
    };
    for (const auto &entry : builtins) {
        auto *playlist = new Playlist(entry.id, nullptr, entry.capacity);
        playlist->setName(entry.name);
        // Not shared yet, so without the playlist's lock: the engine may be made while a
        // caller holds a lock ranked after it.
        if (entry.personal)
            playlist->AvContent::addTag(Tag("catalog.personal", "Personal"));
        this->*entry.member = playlist;
    }
}

// Runs under engineLock_ throughout, so builtin() sees a list's pointer either before its deletion
// or as null.
void ContentEngine::deleteBuiltinPlaylists() {
    std::lock_guard guard(engineLock_);
    for (Playlist *ContentEngine::*member : {&ContentEngine::favoritePlaylist_, &ContentEngine::recommendedPlaylist_,
                                             &ContentEngine::downloadsPlaylist_, &ContentEngine::previewPlaylist_}) {
        // Must precede the delete: getLastShownPlaylist() returns this pointer without looking it
        // up again.
        if (lastShownPlaylist_ == this->*member)
            lastShownPlaylist_ = nullptr;
        delete (this->*member);
        // Nulling makes later lookups return null and a second call harmless, as deleting null
        // does nothing.
        this->*member = nullptr;
    }
}

Playlist *ContentEngine::builtin(Playlist *ContentEngine::*member) {
    std::lock_guard guard(engineLock_);
    return this->*member;
}

// Gathers TV and radio services from the broadcast plugins that are ready, then puts them in
// channel order with radio last. The string list has no effect on the result.
std::vector<Service *> ContentEngine::getServices(std::vector<Plugin *> plugins, std::vector<std::string>) {
    std::vector<Service *> kept;
    for (Plugin *plugin : plugins) {
        // The type test also protects the static_cast below, which is valid only for broadcast
        // plugins.
        if (!plugin || plugin->getType() != Plugin::PLUGIN_TYPE_BROADCAST ||
            plugin->getState() != Plugin::PLUGIN_STATE_READY)
            continue;
        for (Service *service : static_cast<BroadcastPlugin *>(plugin)->getServices()) {
            if (!service)
                continue;
            const AvContent::StreamType type = service->getStreamType();
            if (type == AvContent::STREAM_TYPE_TV || type == AvContent::STREAM_TYPE_RADIO)
                kept.push_back(service);
        }
    }
    return sortServices(kept, false, true);
}

// With radioLast, radio services form a second group after all others. TV 5, radio 1, TV 2 becomes
// TV 2, TV 5, radio 1; without it, radio 1, TV 2, TV 5. The first bool is ignored, and entries
// must not be null.
std::vector<Service *> ContentEngine::sortServices(std::vector<Service *> services, bool, bool radioLast) {
    std::vector<Service *> first;
    std::vector<Service *> second;
    for (Service *service : services)
        (radioLast && service->getStreamType() == AvContent::STREAM_TYPE_RADIO ? second : first).push_back(service);
    const auto byNumber = [](Service *a, Service *b) { return a->getChannelNumber() < b->getChannelNumber(); };
    // A stable sort keeps services with equal channel numbers in the order their plugins delivered
    // them.
    std::stable_sort(first.begin(), first.end(), byNumber);
    std::stable_sort(second.begin(), second.end(), byNumber);
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The TV service with the lowest channel number, or the lowest radio one if there is no TV.
Service *ContentEngine::getFirstService() {
    const std::vector<Service *> services = getServices(getPlugins(), {});
    return services.empty() ? nullptr : services.front();
}

// Stores the name, not the pointer, so the service may disappear and return under another object.
// Null leaves the previous choice in place.
void ContentEngine::setLastShownService(Service *service) {
    if (service)
        setSystemProperty("system.last_shown_service", service->getName());
}

// Only services available now are searched; if two share the name, the earlier in channel order
// wins.
Service *ContentEngine::getLastShownService() {
    const std::string name = getSystemProperty("system.last_shown_service");
    for (Service *service : getServices(getPlugins(), {}))
        if (service->getName() == name)
            return service;
    return nullptr;
}

// Collects from ready streaming plugins the unprotected playlists of TV or radio stream type, in
// plugin order, unsorted and with repeats left in.
std::vector<Playlist *> ContentEngine::getPlaylists(std::vector<Plugin *> plugins, std::vector<std::string>) {
    std::vector<Playlist *> kept;
    for (Plugin *plugin : plugins) {
        if (!plugin || plugin->getType() != Plugin::PLUGIN_TYPE_STREAMING ||
            plugin->getState() != Plugin::PLUGIN_STATE_READY)
            continue;
        for (Playlist *playlist : static_cast<StreamingPlugin *>(plugin)->getPluginPlaylists()) {
            if (!playlist || playlist->isProtected())
                continue;
            const AvContent::StreamType type = playlist->getStreamType();
            if (type == AvContent::STREAM_TYPE_TV || type == AvContent::STREAM_TYPE_RADIO)
                kept.push_back(playlist);
        }
    }
    return kept;
}

std::vector<Playlist *> ContentEngine::pluginPlaylists() { return getPlaylists(getPlugins(), {}); }

// Plugin playlists are searched first, so one named like a built-in key hides that built-in.
// Built-ins answer to their keys here, whatever name they carry.
Playlist *ContentEngine::getPlaylist(std::string name) {
    for (Playlist *playlist : pluginPlaylists())
        if (playlist->getName() == name)
            return playlist;
    // From here on only built-ins remain, and none is handed out while the engine is closing.
    if (closing_)
        return nullptr;
    // Marks a built-in favourite again while no unknown name has been asked for. A list that
    // carries the tag already is left as it is: callers may hold its tags.
    const auto refreshFavorite = [this](Playlist *playlist) {
        if (playlist && !fav_ && playlist->isFavorite() && !playlist->hasTag(std::string(Playlist::favoriteTag)))
            playlist->setFavorite(true, 0);
        return playlist;
    };
    if (name == favoriteKey) {
        // Held across both the plugin updates and the refresh, so two callers cannot fill the
        // favourites at the same time.
        std::lock_guard favorites(favoriteMutex());
        Playlist *favorite = builtin(&ContentEngine::favoritePlaylist_);
        if (!favorite)
            return nullptr;
        for (Plugin *plugin : getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST))
            static_cast<BroadcastPlugin *>(plugin)->updateFavoritePlaylist(favorite);
        return refreshFavorite(favorite);
    }
    // The recommended list exists from the start but is offered only while there is a social media
    // plugin.
    if (name == recommendedKey) {
        if (getPluginsOfType(Plugin::PLUGIN_TYPE_SOCIAL_MEDIA).empty())
            return nullptr;
        return refreshFavorite(builtin(&ContentEngine::recommendedPlaylist_));
    }
    if (name == downloadsKey)
        return refreshFavorite(builtin(&ContentEngine::downloadsPlaylist_));
    // Returned as it is, without the favourite refresh the other three receive.
    if (name == previewKey)
        return builtin(&ContentEngine::previewPlaylist_);
    // An unknown name switches off refreshFavorite() for later calls. A stored title that
    // getLastShownPlaylist() cannot match ends up here too.
    fav_ = true;
    return nullptr;
}

// Favourites, recommended, downloads, in that order, leaving out those that are unavailable. The
// preview list is not included, so tag searches do not see it.
std::vector<Playlist *> ContentEngine::builtinPlaylistsByName() {
    std::vector<Playlist *> found;
    for (const char *key : {favoriteKey, recommendedKey, downloadsKey})
        if (Playlist *playlist = getPlaylist(key))
            found.push_back(playlist);
    return found;
}

// One matching tag is enough for a playlist to be kept. Null tags are passed over, and an empty
// tag list gives an empty result.
std::vector<Playlist *> ContentEngine::getPlaylists(std::vector<TagPtr> tags) {
    std::vector<Playlist *> all = pluginPlaylists();
    for (Playlist *playlist : builtinPlaylistsByName())
        all.push_back(playlist);
    std::vector<Playlist *> kept;
    for (Playlist *playlist : all) {
        const bool tagged =
            std::any_of(tags.begin(), tags.end(), [&](const TagPtr &tag) { return tag && playlist->hasTag(*tag); });
        // The duplicate test is needed because a plugin playlist named like a built-in key is
        // found twice: by the plugin search and again by key.
        if (tagged && std::find(kept.begin(), kept.end(), playlist) == kept.end())
            kept.push_back(playlist);
    }
    return Playlist::sortPlaylists(kept);
}

// Remembers both the title, as a system property, and the pointer, which getLastShownPlaylist()
// prefers.
void ContentEngine::setLastShownPlaylist(Playlist *playlist) {
    if (!playlist)
        return;
    setSystemProperty("system.last_shown_playlist", playlist->getTitle());
    lastShownPlaylist_ = playlist;
}

Playlist *ContentEngine::getLastShownPlaylist() {
    if (Playlist *held = lastShownPlaylist_)
        return held;
    const std::string title = getSystemProperty("system.last_shown_playlist");
    for (Playlist *playlist : pluginPlaylists())
        if (playlist->getTitle() == title)
            return playlist;
    // The same text now serves as a name or built-in key, as getPlaylist() compares names where
    // the loop above compared titles.
    return getPlaylist(title);
}

void ContentEngine::setLastShownClip(Clip *clip) {
    if (clip)
        setSystemProperty("system.last_shown_clip", clip->getStringId());
}

// Looks only inside the last shown playlist, so a clip stored while another list was shown is
// found only if this list holds it too.
Clip *ContentEngine::getLastShownClip() {
    Playlist *playlist = getLastShownPlaylist();
    if (!playlist)
        return nullptr;
    const std::string id = getSystemProperty("system.last_shown_clip");
    for (Clip *clip : playlist->getClips())
        if (clip->getStringId() == id)
            return clip;
    return nullptr;
}

// Matches the text anywhere in a tag's id, not just at its start, and empty text matches every id.
std::vector<TagPtr> ContentEngine::getTags(std::string text) {
    std::vector<Playlist *> all = pluginPlaylists();
    for (Playlist *playlist : builtinPlaylistsByName())
        all.push_back(playlist);
    std::vector<TagPtr> found;
    for (Playlist *playlist : all) {
        for (const TagPtr &tag : playlist->getTags()) {
            const std::string id = tag->getId();
            if (id.find(text) == std::string::npos)
                continue;
            // Playlists often share tags, so each id is reported once, by the first tag object
            // met; plugin playlists come before built-ins.
            if (std::none_of(found.begin(), found.end(), [&](const TagPtr &known) { return known->getId() == id; }))
                found.push_back(tag);
        }
    }
    return found;
}

std::vector<TagPtr> ContentEngine::getCatalogs() { return getTags("catalog."); }

// Puts two fixed ids in front and leaves the rest in sortTags() order. With "provider.abc",
// "provider.break" and "provider.youtube" the result is break, youtube, abc.
std::vector<TagPtr> ContentEngine::getProviders() {
    std::vector<TagPtr> sorted = Tag::sortTags(getTags("provider."));
    std::vector<TagPtr> ordered;
    for (const char *first : {"provider.break", "provider.youtube"}) {
        const auto found =
            std::find_if(sorted.begin(), sorted.end(), [&](const TagPtr &tag) { return tag->getId() == first; });
        if (found != sorted.end()) {
            ordered.push_back(*found);
            // Taken out of the sorted list so that the final insert does not add it again.
            sorted.erase(found);
        }
    }
    ordered.insert(ordered.end(), sorted.begin(), sorted.end());
    return ordered;
}

// One provider object per name, the first met; built-in playlists are not consulted.
std::vector<Provider *> ContentEngine::getProviderObjects() {
    std::vector<Provider *> found;
    for (Playlist *playlist : pluginPlaylists()) {
        Provider *provider = playlist->getProvider();
        if (!provider)
            continue;
        const std::string name = provider->getName();
        if (std::none_of(found.begin(), found.end(), [&](Provider *known) { return known->getName() == name; }))
            found.push_back(provider);
    }
    return found;
}

// Asks the streaming plugins in turn and returns the first non-empty answer; empty means that none
// had one or the engine is closing.
std::string ContentEngine::createFriendlyUri(std::string uri) {
    if (closing_)
        return {};
    // Held while the plugins are called, so createFriendlyUri() in a plugin runs under
    // engineLock_.
    std::lock_guard guard(engineLock_);
    for (Plugin *plugin : plugins_) {
        if (plugin->getType() != Plugin::PLUGIN_TYPE_STREAMING)
            continue;
        std::string friendly = static_cast<StreamingPlugin *>(plugin)->createFriendlyUri(uri);
        if (!friendly.empty())
            return friendly;
    }
    return {};
}

// Registers the new pool by type so that flushPools() can reach it. Callers must expect null for
// other types and while closing.
Pool *ContentEngine::createPool(Plugin *plugin, Pool::poolType type) {
    if (closing_ || (type != Pool::POOL_TYPE_CLIP && type != Pool::POOL_TYPE_LIST))
        return nullptr;
    auto *pool = new Pool(plugin, type);
    std::lock_guard guard(poolsLock_);
    (type == Pool::POOL_TYPE_CLIP ? clipPools_ : listPools_).push_back(pool);
    return pool;
}

// Without close, the pools are saved and stay registered; with close, both lists end up empty.
// poolsLock_ is held throughout, so createPool() on another thread waits.
void ContentEngine::flushPools(bool close) {
    std::lock_guard guard(poolsLock_);
    if (!close) {
        for (Pool *pool : listPools_)
            pool->save(false);
        for (Pool *pool : clipPools_)
            pool->save(false);
        return;
    }
    // The lists first: their strip passes decide which clips the clip pools keep.
    for (std::vector<Pool *> *pools : {&listPools_, &clipPools_}) {
        while (!pools->empty()) {
            Pool *pool = pools->back();
            // Removed before close(), so the list no longer holds a pool that is being closed.
            // Within each list the newest goes first.
            pools->pop_back();
            pool->close(true);
        }
    }
}

void ContentEngine::update() {
    for (Plugin *plugin : getPlugins())
        plugin->update();
}

void ContentEngine::flush() {
    for (Plugin *plugin : getPlugins())
        plugin->flush();
}

ContentEngine::AvProperties ContentEngine::getProperties() {
    std::lock_guard guard(engineLock_);
    // Written afresh on each call, so a change made to properties_ elsewhere does not survive the
    // next one.
    properties_ = {"dut", "fin", "HIGH", "OFF"};
    return properties_;
}

void ContentEngine::notifyFileSizeChanged(std::string path) { resourceFileSizeChanged(path); }

// Each character of delimiters separates on its own, and runs of them count as one: "a,,b" gives
// "a" and "b", unlike Clip::getKeywords(). Results are appended, so pieces keeps what it already
// held. With no delimiters, non-empty text is one piece.
void ContentEngine::tokenize(std::string text, std::vector<std::string> *pieces, std::string delimiters) {
    if (!pieces)
        return;
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        pieces->push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

// Creates a missing folder with an empty Global.location in it, so a first call can already return
// that name. An existing folder gets no such file, even when it is empty.
std::vector<std::string> ContentEngine::loadProfileNames(std::string folder) {
    if (mibu_file_exists(folder.c_str()) != MIBU_OK && mibu_file_path_create((folder + "/").c_str()) == MIBU_OK) {
        // "a" creates the file; the mode "rw" would not.
        if (FILE *file = std::fopen((folder + "/Global.location").c_str(), "a"))
            std::fclose(file);
    }
    std::vector<std::string> names;
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, folder.c_str()) != MIBU_OK)
        return names;
    mibu_dir_entry_t entry;
    // The names are returned without the folder but with their ending. The text may stand
    // anywhere, so "Home.location.old" counts as well.
    while (mibu_file_directory_read(dir, &entry) == MIBU_OK)
        if (entry.kind == MIBU_FILE_KIND_FILE && std::string(entry.name).find(".location") != std::string::npos)
            names.emplace_back(entry.name);
    mibu_file_directory_close(dir);
    return names;
}

// The list holds one null entry, so its size says nothing about usable plugins; getServices() and
// getPlaylists() skip such entries.
std::vector<Plugin *> ContentEngine::loadStaticLibraries() { return {nullptr}; }
