#define VEMO_LOG_SOURCE "src/StreamingPluginHandler"
#include "bridge/StreamingPluginHandler.h"

#include <QMutexLocker>

#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "pictures/ThemePictures.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfStreamingImpl.h"
#include "bridge/StreamingPlayerControl.h"
#include "model/PlaylistGroup.h"
#include "morvane/Provider.h"

namespace {
bool isEngineRole(PlaylistObject::PlaylistRole role) {
    return role == PlaylistObject::ROLE_FAVORITES || role == PlaylistObject::ROLE_RECOMMENDED;
}
} // namespace

StreamingPluginHandler::StreamingPluginHandler(Plugin *plugin, QByteArray dataFolder, QByteArray libraryFolder)
    : AbstractPluginHandler(nullptr),
      plugin_(dynamic_cast<StreamingPlugin *>(plugin)),
      dataFolder_(std::move(dataFolder)),
      libraryFolder_(std::move(libraryFolder)),
      notifier_(std::make_unique<NtfStreamingImpl>(this)),
      group_(std::make_unique<PlaylistGroup>()),
      playerControl_(std::make_unique<StreamingPlayerControl>()) {
    group_->setTitle(QStringLiteral("StreamingPlaylistGroup"));
    notifiers_ << playerControl_->getPlayerNotifier() << notifier_.get();
    // Members come in on the plug-in's threads too.
    connect(
        group_.get(), &MediaList::signal_objectInserted, this,
        [this](MediaList *, MediaObject *object) {
            if (auto *playlist = qobject_cast<PlaylistObject *>(object)) {
                std::lock_guard guard(membersLock_);
                members_.append(playlist);
            }
        },
        Qt::DirectConnection);
}

StreamingPluginHandler::~StreamingPluginHandler() {
    quit();
    group_->disconnect(this);
    playerControl_.reset();
    std::lock_guard guard(membersLock_);
    for (const QPointer<PlaylistObject> &member : std::as_const(members_)) {
        if (!member)
            continue;
        // No engine playlist calls the handler once it is gone.
        if (auto *engine = dynamic_cast<Playlist *>(member->getAvContent()))
            engine->removeListener(this);
        delete member.data();
    }
}

bool StreamingPluginHandler::init(int pluginId) {
    setPluginId(pluginId);
    StreamingPlugin *streaming = plugin();
    if (!streaming)
        return false;
    streaming->addStreamingPluginListener(this, "");
    return true;
}

void StreamingPluginHandler::release() {
    if (StreamingPlugin *streaming = plugin())
        streaming->removeStreamingPluginListener(this);
    active_ = false;
}

bool StreamingPluginHandler::start() {
    StreamingPlugin *streaming = plugin();
    if (!streaming)
        return false;
    active_ = true;
    if (!streaming->init(dataFolder_.constData(), libraryFolder_.constData()))
        return false;
    Playlist *lastSearch = customPlaylist("contentengine.playlist.lastsearch");
    Playlist *related = customPlaylist("extras.tab.relatedvideos");
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    const QPointer<PlaylistObject> adopted[] = {adoptCustom(lastSearch, PlaylistObject::ROLE_LAST_SEARCH),
                                                adoptCustom(related, PlaylistObject::ROLE_RELATED)};
    pictures::askPixmap(this, theme + QStringLiteral("/channelicons/youtube-logo.png"),
                           [this, adopted](const QPixmap &logo) {
                               portalLogo_ = logo;
                               group_->setDefaultLogo(portalLogo_);
                               for (PlaylistObject *list : adopted)
                                   if (list)
                                       list->setDefaultLogo(list, portalLogo_);
                           });
    return true;
}

Playlist *StreamingPluginHandler::customPlaylist(const char *key) const {
    // The plug-in is asked by the name the user reads; one that knows its lists by key only
    // still finds them.
    Playlist *playlist = getCustomPlaylist(tr(key));
    return playlist ? playlist : getCustomPlaylist(QString::fromLatin1(key));
}

PlaylistObject *StreamingPluginHandler::adoptCustom(Playlist *playlist, PlaylistObject::PlaylistRole role) {
    if (!playlist)
        return nullptr;
    auto *object = new PlaylistObject;
    if (!object->init(playlist, getPluginId())) {
        delete object;
        return nullptr;
    }
    object->setDefaultLogo(object, portalLogo_);
    object->setPlaylistRole(role);
    group_->insertList(object);
    return object;
}

Playlist *StreamingPluginHandler::getCustomPlaylist(const QString &name) const {
    StreamingPlugin *streaming = plugin();
    if (!streaming || streaming->getName() != kPortalName)
        return nullptr;
    return streaming->search(name.toStdString(), std::vector<std::string>());
}

StreamingPlayerControl *StreamingPluginHandler::getPlayerControl(AvContent *) { return playerControl_.get(); }

void StreamingPluginHandler::addPlaylist(PlaylistObject *playlist) {
    if (!playlist)
        return;
    group_->insertList(playlist);
    if (auto *engine = dynamic_cast<Playlist *>(playlist->getAvContent()))
        engine->addListener(this, "");
}

QList<PlaylistObject *> StreamingPluginHandler::enginePlaylists() const {
    QList<PlaylistObject *> found;
    for (int i = 0; i < group_->count(); ++i)
        if (PlaylistObject *member = group_->getPlaylistAt(i); member && isEngineRole(member->getPlaylistRole()))
            found.append(member);
    return found;
}

void StreamingPluginHandler::stopListeningCePlaylistUpdates() {
    for (PlaylistObject *member : enginePlaylists())
        if (auto *engine = dynamic_cast<Playlist *>(member->getAvContent()))
            engine->removeListener(this);
}

void StreamingPluginHandler::updatePlaylists() {
    if (StreamingPlugin *streaming = plugin()) {
        std::vector<Playlist *> playlists = streaming->getPluginPlaylists();
        if (!playlists.empty()) {
            group_->updateContent(std::move(playlists), getPluginId());
            group_->waitForUpdaterStop();
            group_->startListUpdates();
        }
    }
    updateCePlaylists();
}

void StreamingPluginHandler::updateCePlaylists() {
    if (!active_) {
        VEMO_ERR("updateCePlaylists() - playlist update callback received while handler not active!");
        return;
    }
    for (PlaylistObject *member : enginePlaylists())
        if (auto *engine = dynamic_cast<Playlist *>(member->getAvContent()))
            notifyPlaylistUpdated(engine);
}

QList<PlaylistObject *> StreamingPluginHandler::getPlaylistsWithRole(PlaylistObject::PlaylistRole role) const {
    return group_->getPlaylistsWithRole(role);
}

void StreamingPluginHandler::notifyPlaylistUpdated(Playlist *playlist) {
    if (!active_) {
        VEMO_ERR("notifyPlaylistUpdated() - playlist update callback received while handler not active!");
        return;
    }
    if (!playlist)
        return;
    std::vector<Clip *> clips = playlist->getClips();
    notifyPlaylistUpdate(nullptr, playlist, 0, 0, &clips);
}

void StreamingPluginHandler::notifyPlaylistUpdate(Plugin *, Playlist *playlist, int, int, std::vector<Clip *> *clips) {
    if (!active_)
        return;
    if (!playlist) {
        VEMO_ERR("notifyPlaylistUpdate() - null playlist");
        return;
    }
    if (!clips) {
        VEMO_ERR("notifyPlaylistUpdate() - null clip list");
        return;
    }
    PlaylistObject::PlaylistRole role = PlaylistObject::ROLE_NONE;
    {
        // A search does not take the member away meanwhile, nor give it its role halfway.
        QMutexLocker results(&resultLock_);
        MediaObject *member = group_->getObjectWithId(int(playlist->getObjectId()));
        if (!member) {
            VEMO_ERR("notifyPlaylistUpdate() - unknown media object");
            return;
        }
        auto *object = qobject_cast<PlaylistObject *>(member);
        if (!object) {
            VEMO_ERR("notifyPlaylistUpdate() - invalid media object");
            return;
        }
        object->setLoading(false);
        role = object->getPlaylistRole();
        if (role < PlaylistObject::ROLE_DEFAULT || role > PlaylistObject::ROLE_RECOMMENDED) {
            VEMO_ERR("notifyPlaylistUpdate() - unknown playlist role");
            return;
        }
        group_->updateContent(playlist, clips, getPluginId());
    }
    // Without the lock: a receiver may search again at once.
    if (role == PlaylistObject::ROLE_RELATED)
        notifier_->handleRelatedContentUpdated(playlist, clips);
    else if (role == PlaylistObject::ROLE_LAST_SEARCH)
        notifier_->handleSearchResultsUpdated(playlist, clips);
}

PlaylistObject *StreamingPluginHandler::searchClips(const QStringList &keywords, PlaylistObject::PlaylistRole role) {
    if (!active_ || keywords.isEmpty() || !plugin())
        return nullptr;
    if (role != PlaylistObject::ROLE_RELATED && role != PlaylistObject::ROLE_LAST_SEARCH) {
        VEMO_ERR("searchClips() - playlist role not applicable");
        return nullptr;
    }
    // Playback from a list of this role ends first, also from the previous search's list, which
    // goes next.
    for (PlaylistObject *member : group_->getPlaylistsWithRole(role))
        if (member->getCurrentObject()) {
            playerControl_->stop();
            member->clearCurrentObject();
            emit signal_streamingPlaybackStopped();
        }
    {
        QMutexLocker results(&resultLock_);
        if (PlaylistObject *previous = searchPlaylist(role)) {
            searchPlaylist(role) = nullptr;
            group_->removeObject(previous);
            // Views may still hold it from queued signals.
            previous->deleteLater();
        }
    }
    std::vector<std::string> words;
    for (const QString &keyword : keywords)
        words.push_back(keyword.toStdString());
    // The player's stop and the signal above reach code that may have quit the handler.
    StreamingPlugin *streaming = plugin();
    if (!streaming)
        return nullptr;
    const std::vector<Provider *> providers = streaming->getSearchProviders();
    if (providers.empty() || !providers.front())
        return nullptr;
    Playlist *playlist = providers.front()->search(words.front(), words);
    if (!playlist)
        return nullptr;
    PlaylistObject *object = nullptr;
    {
        QMutexLocker results(&resultLock_);
        std::vector<Clip *> clips = playlist->getClips();
        group_->updateContent(playlist, &clips, getPluginId());
        object = qobject_cast<PlaylistObject *>(group_->getObjectWithId(int(playlist->getObjectId())));
        if (!object)
            return nullptr;
        object->setPlaylistRole(role);
        searchPlaylist(role) = object;
    }
    // The plug-in may report the first page at once, on this thread.
    object->fetchClips();
    return object;
}

QPointer<PlaylistObject> &StreamingPluginHandler::searchPlaylist(PlaylistObject::PlaylistRole role) {
    return role == PlaylistObject::ROLE_RELATED ? relatedSearch_ : lastSearch_;
}

void StreamingPluginHandler::doSearch(PlaylistObject *object, const QStringList &keywords) {
    if (!object) {
        VEMO_ERR("doSearch() - invalid playlist object");
        return;
    }
    auto *playlist = dynamic_cast<Playlist *>(object->getAvContent());
    if (!playlist) {
        VEMO_ERR("doSearch() - invalid list object");
        return;
    }
    playlist->cancelAllGetClips();
    object->clearList();
    object->setLoading(true);
    playlist->releaseClips();
    std::vector<std::string> words;
    for (const QString &keyword : keywords)
        if (const QString simplified = keyword.simplified(); !simplified.isEmpty())
            words.push_back(simplified.toStdString());
    if (words.empty())
        return;
    playlist->setKeywords(words);
    playlist->getClips2(0, 20);
    playlist->loadMore();
}

void StreamingPluginHandler::notifySearchClips(Plugin *, Playlist *) {}

void StreamingPluginHandler::notifyClipPlayingEnded(Plugin *, Clip *) {}

void StreamingPluginHandler::notifyClipCreated(Plugin *, Clip *, std::string, bool) {}

void StreamingPluginHandler::notifyPlaylistError(Playlist *, std::string, int) {}
