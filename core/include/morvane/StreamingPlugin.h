// The interface of a plug-in that brings online clips and clip playlists into the engine.
// Its own listeners (addStreamingPluginListener) are kept apart from the general ones of
// Plugin::addListener; the implementer sends to them while holding lock_.
#pragma once

#include <string>
#include <vector>

#include "morvane/Plugin.h"
#include "morvane/Pool.h"
#include "morvane/Tag.h"
#include "vemo/vemo_export.h"

class Clip;
class Playlist;
class Provider;

class VEMO_EXPORT StreamingPluginListener : public PluginListener {
public:
    virtual void notifySearchClips(Plugin *plugin, Playlist *playlist);
    virtual void notifySearchPlaylists(Plugin *plugin, int first, int second, std::vector<Playlist *> *playlists);
    virtual void notifyPlaylistUpdate(Plugin *plugin, Playlist *playlist, int first, int second,
                                      std::vector<Clip *> *clips);
    virtual void notifyImageLoaded(Plugin *plugin, Clip *clip);
    virtual void notifyClipPlayingEnded(Plugin *plugin, Clip *clip);
    virtual void notifyPlaylistError(Plugin *plugin, Playlist *playlist, std::string error, int code);
    virtual void notifyClipCreated(Plugin *plugin, Clip *clip, std::string url, bool created);
};

class VEMO_EXPORT StreamingPlugin : public Plugin {
public:
    StreamingPlugin();
    ~StreamingPlugin() override;

    PluginType getType() override;
    // Null: the implementer returns the player of its clips.
    Player *createPlayer(AvContent *content, void *nativeWindow, PlayerListener *listener) override;

    // The plug-in's playlists; it keeps ownership of them.
    virtual std::vector<Playlist *> getPluginPlaylists() = 0;
    // True when a clip was made from `url`.
    virtual bool createClip(std::string url, Playlist *playlist);
    virtual Clip *createClip2(Pool::ClipData *data);
    virtual Playlist *createPlaylist(Pool::PlaylistData *data);
    virtual Clip *getClipFromPool(std::string id);
    virtual void removeClipFromPool(std::string id);
    // Empty when the plug-in has no friendly form of the address.
    virtual std::string createFriendlyUri(std::string uri) = 0;
    virtual void searchForPlaylists(Tag tag, std::vector<std::string> keywords);
    virtual void cancelSearches() = 0;
    virtual std::vector<Provider *> getSearchProviders() = 0;
    virtual Playlist *search(std::string query, Clip *clip);
    virtual Playlist *search(std::string name, std::vector<std::string> keywords);
    virtual Playlist *search(Playlist *playlist, std::vector<std::string> keywords);
    virtual void addPlaylist(Playlist *playlist);
    virtual void release(Playlist *playlist);

    // A null listener adds neither it nor its tag; a listener added twice is held twice.
    void addStreamingPluginListener(StreamingPluginListener *listener, std::string tag);
    // Removes the first entry of the listener together with its tag.
    void removeStreamingPluginListener(StreamingPluginListener *listener);

protected:
    std::vector<std::string> reservedTexts_; // for the implementer
    std::vector<StreamingPluginListener *> streamingListeners_;
    std::vector<std::string> streamingListenerTags_; // one per listener, same index
    int reservedNumber_ = 20;
    bool reservedFlags_[2] = {false, false};
    uint32_t reservedCounters_[2] = {0, 0};
    std::vector<Playlist *> playlists_;
};
