#include "morvane/StreamingPlugin.h"

#include <algorithm>
#include <mutex>

void StreamingPluginListener::notifySearchClips(Plugin *, Playlist *) {}
void StreamingPluginListener::notifySearchPlaylists(Plugin *, int, int, std::vector<Playlist *> *) {}
void StreamingPluginListener::notifyPlaylistUpdate(Plugin *, Playlist *, int, int, std::vector<Clip *> *) {}
void StreamingPluginListener::notifyImageLoaded(Plugin *, Clip *) {}
void StreamingPluginListener::notifyClipPlayingEnded(Plugin *, Clip *) {}
void StreamingPluginListener::notifyPlaylistError(Plugin *, Playlist *, std::string, int) {}
void StreamingPluginListener::notifyClipCreated(Plugin *, Clip *, std::string, bool) {}

StreamingPlugin::StreamingPlugin() = default;

StreamingPlugin::~StreamingPlugin() = default;

Plugin::PluginType StreamingPlugin::getType() {
    return PLUGIN_TYPE_STREAMING;
}

Player *StreamingPlugin::createPlayer(AvContent *, void *, PlayerListener *) {
    return nullptr;
}

bool StreamingPlugin::createClip(std::string, Playlist *) {
    return false;
}

Clip *StreamingPlugin::createClip2(Pool::ClipData *) {
    return nullptr;
}

Playlist *StreamingPlugin::createPlaylist(Pool::PlaylistData *) {
    return nullptr;
}

Clip *StreamingPlugin::getClipFromPool(std::string) {
    return nullptr;
}

void StreamingPlugin::removeClipFromPool(std::string) {}

void StreamingPlugin::searchForPlaylists(Tag, std::vector<std::string>) {}

Playlist *StreamingPlugin::search(std::string, Clip *) {
    return nullptr;
}

Playlist *StreamingPlugin::search(std::string, std::vector<std::string>) {
    return nullptr;
}

Playlist *StreamingPlugin::search(Playlist *, std::vector<std::string>) {
    return nullptr;
}

void StreamingPlugin::addPlaylist(Playlist *playlist) {
    std::lock_guard guard(lock_);
    playlists_.push_back(playlist);
}

void StreamingPlugin::release(Playlist *) {}

void StreamingPlugin::addStreamingPluginListener(StreamingPluginListener *listener, std::string tag) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    streamingListeners_.push_back(listener);
    streamingListenerTags_.push_back(std::move(tag));
}

void StreamingPlugin::removeStreamingPluginListener(StreamingPluginListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    const auto found = std::find(streamingListeners_.begin(), streamingListeners_.end(), listener);
    if (found == streamingListeners_.end())
        return;
    streamingListenerTags_.erase(streamingListenerTags_.begin() + (found - streamingListeners_.begin()));
    streamingListeners_.erase(found);
}
