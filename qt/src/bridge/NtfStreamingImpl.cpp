#define VEMO_LOG_SOURCE "src/NtfStreamingImpl"
#include "bridge/NtfStreamingImpl.h"

#include "Utils/ErrorLog.h"
#include "bridge/StreamingPluginHandler.h"
#include "model/MediaList.h"

NtfStreamingImpl::NtfStreamingImpl(StreamingPluginHandler *handler, QObject *parent)
    : NtfStreaming(parent),
      handler_(handler) {}

void NtfStreamingImpl::updatePlaylists() {
    if (handler_)
        handler_->updatePlaylists();
}

void NtfStreamingImpl::updateCePlaylists() {
    if (handler_)
        handler_->updateCePlaylists();
}

QList<PlaylistObject *> NtfStreamingImpl::getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const {
    return handler_ ? handler_->getPlaylistsWithRole(role) : QList<PlaylistObject *>();
}

PlaylistObject *NtfStreamingImpl::searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role) {
    return handler_ ? handler_->searchClips(keywords, role) : nullptr;
}

PlaylistObject *NtfStreamingImpl::searchClips(MediaList *list, MediaObject *object, PlaylistObject::PlaylistRole role) {
    if (!object) {
        if (!list) {
            VEMO_ERR("NtfStreamingImpl::searchClips() - invalid service");
            return nullptr;
        }
        object = list->getCurrentObject();
    }
    QString keyword = object ? object->getTitle() : list->getTitle();
    if (keyword.isEmpty())
        keyword = QStringLiteral("Zorbi");
    return searchClips(QStringList{keyword}, role);
}

void NtfStreamingImpl::handleRelatedContentUpdated(Playlist *, std::vector<Clip *> *) {
    emit signal_relatedContentUpdated();
}

void NtfStreamingImpl::handleSearchResultsUpdated(Playlist *, std::vector<Clip *> *) {
    emit signal_searchResultsUpdated();
}
