// Ties the content engine to the interface's models. initialize() prepares the data folder, the
// engine and the interface's option groups; loadPlugins(), which needs that engine, then creates
// handlers by plug-in type and publishes their notifiers as configuration objects. Signals of the
// broadcast handlers come back to the slots here, which refill the channel list from the engine.
// Two flags steer this: discovering_ holds updates back during a scan, and closing_ turns calls
// away once quit() has begun. quit() empties the models and closes the engine, while the
// destructor frees what remains in dependency order.
#define VEMO_LOG_SOURCE "src/CeHandler"
#include "bridge/CeHandler.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/BroadCastPluginHandler.h"
#include "bridge/DataFolder.h"
#include "bridge/KeepAwake.h"
#include "bridge/NtfBroadcastFindImpl.h"
#include "bridge/NtfReminder.h"
#include "bridge/NtfSettingsImpl.h"
#include "bridge/NtfUpdateImpl.h"
#include "bridge/RecorderHandler.h"
#include "bridge/SocialMediaPluginHandler.h"
#include "bridge/StreamingPlayerControl.h"
#include "bridge/StreamingPluginHandler.h"
#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionGroupHandler.h"
#include "input/InputPluginHandler.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistGroupCollection.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/BroadcastPlugin.h"
#include "morvane/ContentEngine.h"
#include "morvane/Resource.h"
#include "morvane/Service.h"

namespace {
// The result is in the file system's encoding, ready for the engine's C string parameters; folder
// names going back into Qt need QFile::decodeName.
QByteArray folderVariable(const char *name) {
    return QFile::encodeName(VariableHandler::getInstance()->getVariable(QLatin1String(name), false).toString());
}
} // namespace

CeHandler::CeHandler()
    : channels_(new ZRServices(this)),
      playlists_(std::make_unique<PlaylistGroupCollection>()),
      reminderNotifier_(std::make_unique<NtfReminder>()),
      findNotifier_(std::make_unique<NtfBroadcastFindImpl>(this)),
      settingsNotifier_(std::make_unique<NtfSettingsImpl>()),
      optionGroupHandler_(std::make_unique<UIOptionGroupHandler>()) {
    ownNotifiers_ << reminderNotifier_.get() << findNotifier_.get();
    connect(settingsNotifier_.get(), &NtfSettings::signal_saveSettings, this, &CeHandler::slot_saveSettings);
    connect(channels_, &MediaList::signal_listUpdated, this, &CeHandler::slot_eventUpdate);
    // Must be queued: createPlaylistObject() emits the signal before its caller has stored the
    // object in favoritePlaylist_. A direct call would compare against the old value and leave the
    // favourites without their logo.
    connect(this, &CeHandler::signal_loadDefaultLogo, this, &CeHandler::slot_loadDefaultLogo, Qt::QueuedConnection);
    content_ << channels_ << playlists_.get();
    publish(QStringLiteral("CeHandler"), QStringLiteral("CeHandler"), AbstractPluginCfgObject::SYSTEM, ownNotifiers_);
}

// The handlers go first, while the engine that holds their plug-ins is still there; the
// interface's option groups last, after the engine that refers to them.
CeHandler::~CeHandler() {
    keep_awake::uninstall();
    // These lists own their handlers, while handlers_ only borrows the same pointers and is not
    // deleted from.
    qDeleteAll(broadcastHandlers_);
    broadcastHandlers_.clear();
    qDeleteAll(socialHandlers_);
    socialHandlers_.clear();
    streamingHandler_.reset();
    // Built around the engine's updater, so it goes before the engine is freed.
    updateNotifier_.reset();
    // Deleted by hand although it is a child of this object: the QObject destructor would delete
    // it only after this body, when the engine is already gone.
    delete channels_;
    channels_ = nullptr;
    inputHost_.reset();
    ContentEngine::freeInstance();
    playlists_.reset();
    // initialize() took over these groups, so they are deleted here and the caller must not do it
    // as well.
    qDeleteAll(optionGroups_);
    // A private folder goes once nothing has a file open in it.
    ThemeHandler::setDataFolder(-1);
    dataFolder_.reset();
}

// Empty until initialize() has set up the folder; initialize() and loadPlugins() pass the result
// on to the engine and to the handlers.
QByteArray CeHandler::dataFolder() const { return dataFolder_ ? QFile::encodeName(dataFolder_->path()) : QByteArray(); }

QByteArray CeHandler::libraryFolder() {
    const QByteArray folder = folderVariable("MIBU_SYS_VARIABLE_LIB_PATH");
    // An empty variable falls back to the directory of the executable.
    return folder.isEmpty() ? QFile::encodeName(QCoreApplication::applicationDirPath()) : folder;
}

// The object is a child of this handler and is appended to the list that getPluginConfigurations()
// exposes, so it lives as long as the handler. The notifiers are only referred to, and their
// owners must take them out before deleting them earlier than that, as quit() does for streaming.
BasePluginCfgObject *CeHandler::publish(QString name, QString pluginId, int type,
                                        const QList<AbstractNotifier *> &notifiers) {
    auto *configuration = new BasePluginCfgObject(this);
    configuration->setName(std::move(name));
    configuration->setPluginType(AbstractPluginCfgObject::PluginType(type));
    configuration->setPluginId(std::move(pluginId));
    for (AbstractNotifier *notifier : notifiers)
        configuration->addNotifier(notifier);
    getPluginConfigurations()->append(configuration);
    return configuration;
}

// Returns whether data will outlast the run, not whether the engine came up: false means working
// without storage, and loadPlugins() can still follow.
bool CeHandler::initialize(QList<UIOptionGroup *> groups) {
    optionGroups_ = groups;
    keep_awake::install();
    // A second call keeps the folder that is already in use.
    if (!dataFolder_) {
        dataFolder_ = std::make_unique<DataFolder>(QFile::decodeName(folderVariable("MIBU_SYS_VARIABLE_DATA_PATH")));
        // From here on the variable names the folder the run uses, which is a private one when
        // the one asked for cannot be: the theme's logo databases report into it.
        VariableHandler::getInstance()->setVariable(QStringLiteral("MIBU_SYS_VARIABLE_DATA_PATH"), dataFolder_->path(),
                                                    false);
        ThemeHandler::setDataFolder(dataFolder_->descriptor());
    }
    const QByteArray data = dataFolder();
    // The temporary array from libraryFolder() lives until the end of this statement, so its
    // pointer holds for the duration of the call, but not beyond it.
    engine_ = ContentEngine::getInstance(libraryFolder().constData(), data.constData());
    if (!data.isEmpty()) {
        const QString resources = dataFolder_->path() + QStringLiteral("/resources");
        QDir().mkpath(resources);
        Resource::setWorkingDirectory(QFile::encodeName(resources).toStdString());
    }
    // Both parts are needed: a folder that stays and a database in it. With a private folder the
    // result is false without the error line, which is meant for a lasting folder whose database
    // is absent.
    const bool kept = dataFolder_->isKept() && engine_->hasDatabase();
    if (dataFolder_->isKept() && !kept)
        VEMO_ERR("the engine's database cannot be kept in \"%s\": running without storage", data.constData());
    for (UIOptionGroup *group : groups) {
        optionGroupHandler_->addUIOptionGroup(group);
        if (OptionGroup *options = group->getOptionGroup()) {
            // The group has to be known to the engine before its stored values are loaded into it.
            engine_->addOptionGroup(options);
            engine_->loadOptionValues(options);
        }
    }
    versionString_ = QString::fromStdString(engine_->getVersionString());
    return kept;
}

QString CeHandler::getVersionString() { return versionString_; }

bool CeHandler::loadPlugins() {
    if (!engine_) {
        VEMO_ERR("No content Engine loaded. Run CeHandler::initialize first!");
        return false;
    }
    const QByteArray data = dataFolder();
    const QByteArray library = libraryFolder();
    plugins_ = engine_->getPlugins();
    // Every plug-in counts, also one that gets no handler.
    for (int index = 0; index < int(plugins_.size()); ++index) {
        Plugin *plugin = plugins_[size_t(index)];
        AbstractPluginHandler *handler = nullptr;
        // A null entry is treated as a plug-in without type and ends in the default branch, with
        // no handler.
        switch (plugin ? plugin->getType() : Plugin::PLUGIN_TYPE_NONE) {
        case Plugin::PLUGIN_TYPE_BROADCAST:
            handler = createBroadcastPluginHandler(index, plugin, data, library);
            break;
        case Plugin::PLUGIN_TYPE_INPUT:
            handler = createInputPluginHandler(index, plugin, data, library, 0);
            break;
        case Plugin::PLUGIN_TYPE_SOCIAL_MEDIA:
            handler = createSocialMediaPluginHandler(index, plugin, data, library);
            break;
        case Plugin::PLUGIN_TYPE_STREAMING:
            handler = createStreamingPluginHandler(index, plugin, data, library);
            break;
        default:
            break;
        }
        if (!handler)
            continue;
        handler->setPluginId(index);
        handler->setPluginPtr(plugin);
        // The input host serves several plug-ins, so the same pointer can be appended more than
        // once.
        handlers_.append(handler);
    }
    // Done after the loop because the streaming and the social plug-ins can come in either order,
    // and adoptEnginePlaylist() needs the streaming handler to put the playlist into.
    if (streamingHandler_ && !socialHandlers_.isEmpty())
        adoptEnginePlaylist("ce_playlist_recommended", "contentengine.playlist.recommended",
                            PlaylistObject::ROLE_RECOMMENDED);
    updateNotifier_ = std::make_unique<NtfUpdateImpl>(engine_->getUpdater(), dataFolder_->path());
    publish(QStringLiteral("Updater"), QStringLiteral("Updater"), AbstractPluginCfgObject::SYSTEM,
            {updateNotifier_.get()});
    loadOptions(engine_);
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_)) {
        handler->allowUpdates();
        // Handed over a second time: a broadcast plug-in listed before the streaming one got its
        // recorder while favoritePlaylist_ was still null.
        if (RecorderHandler *recorder = handler->getRecorderHandler())
            recorder->setFavoritePlaylist(favoritePlaylist_);
    }
    return true;
}

// Null means the plug-in did not start, and the loop in loadPlugins() skips it. On success the
// handler belongs to broadcastHandlers_, and the returned pointer is borrowed.
BroadCastPluginHandler *CeHandler::createBroadcastPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                                QByteArray libraryFolder) {
    auto handler = std::make_unique<BroadCastPluginHandler>(plugin, std::move(dataFolder), std::move(libraryFolder));
    if (!handler->init(pluginIndex))
        return nullptr;
    // All four connections are made before start(), since the plug-in may report as soon as it is
    // initialised.
    connect(handler.get(), &BroadCastPluginHandler::signal_notifyServiceUpdate, this,
            &CeHandler::slot_notifyServiceUpdate);
    connect(handler.get(), &BroadCastPluginHandler::signal_notifyProgramUpdate, this,
            &CeHandler::slot_notifyProgramUpdate);
    connect(handler.get(), &BroadCastPluginHandler::signal_notifyReminder, this, &CeHandler::slot_notifyReminder);
    connect(handler.get(), &BroadCastPluginHandler::signal_notifyPluginStateChanged, this,
            &CeHandler::slot_PluginStateChanged);
    if (!handler->start()) {
        VEMO_DEBUG("broadcast plug-in %d did not start", pluginIndex);
        // Takes the handler off the plug-in's listeners before the unique_ptr deletes it.
        handler->quit();
        return nullptr;
    }
    // A copy, so that adding the recorder's notifiers below leaves the handler's own list as it
    // is.
    QList<AbstractNotifier *> notifiers = *handler->getNotifiers();
    if (RecorderHandler *recorder = handler->getRecorderHandler()) {
        recorder->setZRServicesGroup(channels_);
        notifiers << *recorder->getNotifiers();
        content_ << recorder->getRecordingsPtr() << recorder->getSchedulingsPtr();
        playlists_->addPlaylistGroup(recorder->getRecordingsPtr());
        recorder->setFavoritePlaylist(favoritePlaylist_);
    }
    BasePluginCfgObject *configuration = publish(QString::fromStdString(plugin->getName()),
                                                 QString::fromStdString(plugin->getId()),
                                                 AbstractPluginCfgObject::BROADCAST, notifiers);
    // Receiver notifiers granted during start() are already in the copied list; this covers those
    // that follow with a later ready state. The captured configuration is a child of this object,
    // so it is still there when the signal arrives.
    connect(handler.get(), &BroadCastPluginHandler::signal_notifiersAdded, this,
            [this, configuration](const QList<AbstractNotifier *> &added) {
                if (closing_)
                    return;
                for (AbstractNotifier *notifier : added)
                    configuration->addNotifier(notifier);
                emit signal_pluginConfigurationsUpdated();
            });
    broadcastHandlers_.append(handler.get());
    return handler.release();
}

// One host serves all input plug-ins. The first one creates it with the folders; for later ones
// the folder arguments go unused, and each gets a configuration object of its own carrying the
// host's notifiers.
InputPluginHandler *CeHandler::createInputPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                        QByteArray libraryFolder, int) {
    if (!inputHost_)
        inputHost_ = std::make_unique<InputPluginHandler>(std::move(dataFolder), std::move(libraryFolder));
    const int index = inputHost_->init(plugin);
    if (index < 0 || !inputHost_->start(unsigned(index))) {
        // The configuration objects of the input plug-ins started before carry the host's
        // notifier: the host stays while it serves one.
        if (!inputHost_->isStarted()) {
            inputHost_->quit();
            inputHost_.reset();
        }
        return nullptr;
    }
    // The host carries one id and one plug-in pointer, so after several input plug-ins they are
    // those of the last one started.
    inputHost_->setPluginId(pluginIndex);
    inputHost_->setPluginPtr(plugin);
    publish(QString::fromStdString(plugin->getName()), QString::fromStdString(plugin->getId()),
            AbstractPluginCfgObject::INPUT, *inputHost_->getNotifiers());
    return inputHost_.get();
}

SocialMediaPluginHandler *CeHandler::createSocialMediaPluginHandler(int, Plugin *plugin, QByteArray dataFolder,
                                                                    QByteArray libraryFolder) {
    auto handler = std::make_unique<SocialMediaPluginHandler>(std::move(dataFolder), std::move(libraryFolder));
    const int index = handler->init(plugin);
    if (index < 0 || !handler->start(unsigned(index))) {
        handler->quit();
        return nullptr;
    }
    publish(QString::fromStdString(plugin->getName()), QString::fromStdString(plugin->getId()),
            AbstractPluginCfgObject::SOCIAL_MEDIA, *handler->getNotifiers());
    socialHandlers_.append(handler.get());
    return handler.release();
}

// Serves a single streaming plug-in; a further one is logged and gets no handler.
StreamingPluginHandler *CeHandler::createStreamingPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                                QByteArray libraryFolder) {
    if (streamingHandler_) {
        VEMO_ERR("a streaming plug-in is served already; \"%s\" is left out", plugin->getName().c_str());
        return nullptr;
    }
    auto handler = std::make_unique<StreamingPluginHandler>(plugin, std::move(dataFolder), std::move(libraryFolder));
    if (!handler->init(pluginIndex))
        return nullptr;
    if (!handler->start()) {
        VEMO_DEBUG("streaming plug-in %d did not start", pluginIndex);
        handler->quit();
        return nullptr;
    }
    // Stored before the next step, because adoptEnginePlaylist() adds the playlist through
    // streamingHandler_.
    streamingHandler_ = std::move(handler);
    favoritePlaylist_ =
        adoptEnginePlaylist("ce_playlist_favorite", "contentengine.playlist.favorite", PlaylistObject::ROLE_FAVORITES);
    // Remembered so that quit() can take the notifiers out of this object before the handler that
    // owns them is deleted.
    streamingConfiguration_ =
        publish(QString::fromStdString(plugin->getName()), QString::fromStdString(plugin->getId()),
                AbstractPluginCfgObject::STREAMING, *streamingHandler_->getNotifiers());
    playlists_->addPlaylistGroup(streamingHandler_->getPlaylistsPtr());
    connect(streamingHandler_.get(), &StreamingPluginHandler::signal_streamingPlaybackStopped, this,
            &CeHandler::slot_streamingPlaybackStopped);
    // Ownership stays with streamingHandler_; the entry made from this pointer in handlers_ is set
    // to null when quit() deletes the handler.
    return streamingHandler_.get();
}

// The name is the key under which the engine finds the playlist, the title a translation key for
// what the user sees. Returns null when there is no engine or no such playlist. The streaming
// handler must exist, as it receives the new object.
PlaylistObject *CeHandler::adoptEnginePlaylist(const char *name, const char *title, PlaylistObject::PlaylistRole role) {
    Playlist *playlist = engine_ ? engine_->getPlaylist(name) : nullptr;
    if (!playlist)
        return nullptr;
    playlist->setName(tr(title).toStdString());
    PlaylistObject *object = createPlaylistObject(playlist, role);
    streamingHandler_->addPlaylist(object);
    return object;
}

PlaylistObject *CeHandler::createPlaylistObject(Playlist *playlist, PlaylistObject::PlaylistRole role) {
    if (!playlist) {
        VEMO_ERR("addPlaylist() - invalid playlist");
        return nullptr;
    }
    auto *object = new PlaylistObject;
    object->init(playlist, -1);
    object->setPlaylistRole(role);
    object->setAutoLoad(false);
    // Emitted for every role; the slot picks out the favourites, so the recommended playlist
    // passes without effect.
    emit signal_loadDefaultLogo(object);
    return object;
}

// The order of the tests matters: the pointer is compared with favoritePlaylist_ before its role
// is read, so the address of an object deleted in the meantime is compared but not followed.
void CeHandler::slot_loadDefaultLogo(PlaylistObject *playlist) {
    // Queued: only the favourite object the bridge still holds (compared by address alone).
    if (!playlist || playlist != favoritePlaylist_.data() ||
        playlist->getPlaylistRole() != PlaylistObject::ROLE_FAVORITES)
        return;
    favoriteLogo_ = QPixmap();
    // Width and height are scaled separately, so the icon need not come out square.
    const QSize size(int(ScreenGeometryUtils::getWidthFor(32.0)), int(ScreenGeometryUtils::getHeightFor(32.0)));
    const QString sheet =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    // The playlist is captured as a QPointer, which turns null when the object is deleted. The
    // callback can therefore run later: it renders the logo again and hands it on only if the
    // playlist still exists.
    pictures::keepShown(
        this, QStringLiteral("favourite logo"), [this, playlist = QPointer<PlaylistObject>(playlist), sheet, size] {
            favoriteLogo_ = SvgTool::getInstance()->getIconPixmap(sheet, QStringLiteral("icon_favorite"), size);
            if (playlist)
                playlist->setDefaultLogo(playlist, favoriteLogo_);
        });
}

void CeHandler::loadOptions(ContentEngine *engine) {
    settingsNotifier_->setVersionString(QString::fromStdString(engine->getVersionString()));
    publish(QStringLiteral("settingsCfgObject"), QStringLiteral("settingsCfgObject"), AbstractPluginCfgObject::SYSTEM,
            {settingsNotifier_.get()});
    engine->loadPluginOptions();
    // The loop walks a copy of the engine's list, so a change to that list while wrappers are
    // being set up cannot invalidate the iteration.
    if (std::vector<OptionGroup *> *groups = engine->getOptions()) {
        // The engine lists the interface's own group too: its second wrapper is refused.
        for (OptionGroup *group : std::vector<OptionGroup *>(*groups)) {
            auto *wrapper = new UIOptionGroup(this);
            wrapper->init(group);
            if (!optionGroupHandler_->addUIOptionGroup(wrapper))
                delete wrapper;
        }
    }
    // Given to the settings notifier only now, when the interface's groups and the engine's are
    // all in the handler.
    settingsNotifier_->setOptionGroupHandler(optionGroupHandler_.get());
}

QList<MediaListGroup *> *CeHandler::getContent() { return &content_; }

QList<AbstractPluginCfgObject *> *CeHandler::getPluginConfigurations() { return &configurations_; }

NtfUpdate *CeHandler::getUpdateNotifier() { return updateNotifier_.get(); }

RecorderHandler *CeHandler::getRecorderHandler() {
    // Only the first broadcast plug-in's recorder is offered here, while scans and list reloads go
    // through all of them.
    return broadcastHandlers_.isEmpty() ? nullptr : broadcastHandlers_.front()->getRecorderHandler();
}

// Types other than broadcast are reported as failed. While running, the first broadcast handler is
// asked and its answer remembered; once closing, that last known state is returned without
// touching the plug-in.
int CeHandler::getPluginState(Plugin::PluginType type) {
    if (type != Plugin::PLUGIN_TYPE_BROADCAST)
        return Plugin::PLUGIN_STATE_FAILED;
    if (!closing_ && !broadcastHandlers_.isEmpty())
        broadcastState_ = broadcastHandlers_.front()->getPluginState();
    return broadcastState_;
}

// The result is a position in handlers_, the same number getPlayerControl() uses to find a media
// object's handler. -1 means that no handler currently carries the plug-in; empty places left by
// quit() are passed over.
int CeHandler::getUIPluginId(Plugin *plugin) {
    for (int id = 0; id < handlers_.size(); ++id)
        if (handlers_[id] && handlers_[id]->getPluginPtr() == plugin)
            return id;
    return -1;
}

// Looks first at the plug-in id of the media object. If that names no handler, the content type
// decides: services, programmes and recordings go to the first broadcast handler, playlists and
// clips to the streaming one. Null when closing or when neither way leads to a control.
AbstractPlayerControl *CeHandler::getPlayerControl(MediaObject *media) {
    if (closing_ || !media)
        return nullptr;
    AvContent *content = media->getAvContent();
    const int id = media->getPluginId();
    if (id >= 0 && id < handlers_.size() && handlers_[id]) {
        Plugin *plugin = handlers_[id]->getPluginPtr();
        if (!plugin)
            return nullptr;
        if (auto *broadcast = dynamic_cast<BroadCastPluginHandler *>(handlers_[id]);
            broadcast && plugin->getType() == Plugin::PLUGIN_TYPE_BROADCAST)
            return broadcast->getPlayerControl(content);
        if (auto *streaming = dynamic_cast<StreamingPluginHandler *>(handlers_[id]);
            streaming && plugin->getType() == Plugin::PLUGIN_TYPE_STREAMING)
            return streaming->getPlayerControl(content);
        // An id that names a handler of another kind ends here; the content type is not tried
        // after it.
        return nullptr;
    }
    if (!content)
        return nullptr;
    switch (content->getAvType()) {
    case AvContent::AV_TYPE_SERVICE:
    case AvContent::AV_TYPE_PROGRAM:
    case AvContent::AV_TYPE_RECORDING:
        return broadcastHandlers_.isEmpty() ? nullptr : broadcastHandlers_.front()->getPlayerControl(content);
    case AvContent::AV_TYPE_PLAYLIST:
    case AvContent::AV_TYPE_CLIP:
        return streamingHandler_ ? streamingHandler_->getPlayerControl(content) : nullptr;
    default:
        return nullptr;
    }
}

void CeHandler::slot_PluginStateChanged(Plugin *plugin, int, int newState) {
    // The plug-in may be gone once quit has begun: it is not asked then.
    if (closing_ || !plugin || plugin->getType() != Plugin::PLUGIN_TYPE_BROADCAST)
        return;
    broadcastState_ = newState;
    if (newState == Plugin::PLUGIN_STATE_READY) {
        // Cleared before the channels are refilled, because getServices() returns an empty list as
        // long as a scan is on.
        discovering_ = false;
        // A plug-in whose handler is not in handlers_ yet gives -1, and the channel list is left
        // alone.
        const int id = getUIPluginId(plugin);
        if (id < 0)
            return;
        channels_->updateContent(getServices(), nullptr, id);
        channels_->startListUpdates();
    } else if (newState == Plugin::PLUGIN_STATE_NO_SERVICES) {
        // A scan that found nothing ends here; without this, later service updates would still be
        // held back.
        discovering_ = false;
        emit signal_pluginActiveNoDB();
    }
}

void CeHandler::slot_saveSettings() { ContentEngine::getInstance()->storeOptionValues(); }

void CeHandler::slot_streamingPlaybackStopped() { emit signal_streamingPlaybackStopped(); }

// Collects the services of all broadcast plug-ins in one engine call. The empty result while
// scanning or closing means "not now" rather than "no channels".
std::vector<Service *> CeHandler::getServices() {
    if (closing_ || discovering_)
        return {};
    std::vector<Plugin *> plugins;
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        plugins.push_back(handler->getPluginPtr());
    return ContentEngine::getInstance()->getServices(plugins, {});
}

// The plug-in's list of changed services is valid only during its own call, so it is not passed
// on from here.
void CeHandler::slot_notifyServiceUpdate(Plugin *plugin, std::vector<Service *> *) {
    if (closing_ || discovering_)
        return;
    const int id = getUIPluginId(plugin);
    // The list is refilled with the services of all broadcast plug-ins, although a single one
    // reported; the id passed along is that of the reporting one.
    if (id >= 0)
        channels_->updateContent(getServices(), nullptr, id);
    channels_->startListUpdates();
}

void CeHandler::slot_notifyProgramUpdate(Plugin *plugin, Service *service, TdProgramsList *) {
    if (closing_ || discovering_)
        return;
    const int id = getUIPluginId(plugin);
    if (id >= 0)
        channels_->updateContent(getServices(), nullptr, id);
    // The guide and the channel card show the new programmes now, not at the next period.
    if (service && channels_->contains(int(service->getObjectId()))) {
        // The channel is marked first and the early update requested afterwards, so that the
        // update finds the mark.
        channels_->setContentUpdated(service);
        channels_->updateSoon();
    }
}

void CeHandler::slot_notifyReminder(Plugin *plugin, AvContent *avContent) {
    if (closing_ || !plugin || plugin->getType() != Plugin::PLUGIN_TYPE_BROADCAST)
        return;
    // One reminder can belong to several objects of the channel list, and each of them gets its
    // own event.
    for (MediaObject *owner : channels_->findOwningMediaObject(avContent))
        if (owner)
            reminderNotifier_->outputReminderEvent(owner);
}

// Runs whenever the channel list reports an update, but reloads the recorders' lists only when the
// number of channels has changed. Going from 0 to 120 channels reloads; a further update with 120
// returns early.
void CeHandler::slot_eventUpdate() {
    if (closing_)
        return;
    const int size = channels_->getSize();
    if (size == rememberedChannelCount_)
        return;
    rememberedChannelCount_ = size;
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        if (RecorderHandler *recorder = handler->getRecorderHandler()) {
            recorder->loadPlaylists();
            recorder->loadScheduled();
        }
    emit signal_pluginContentUpdated(nullptr);
}

// Ignores anything that is not a channel object, and a channel whose content is not a service, so
// the engine's remembered service is replaced only by a real one.
void CeHandler::setLastShownService(MediaObject *channel) {
    if (!channel || channel->getType() != MediaObject::TYPE_SERVICE || !qobject_cast<ZRService *>(channel))
        return;
    if (auto *service = dynamic_cast<Service *>(channel->getAvContent()))
        ContentEngine::getInstance()->setLastShownService(service);
}

Service *CeHandler::getLastShownService() { return ContentEngine::getInstance()->getLastShownService(); }

void CeHandler::setIsDiscovering(bool discovering) { discovering_ = discovering; }

// Starts a scan on every broadcast plug-in, after playback has been stopped and the recorder and
// channel lists emptied. True only if every plug-in accepted the request, and also when there is
// none. The discovering_ flag stays set until a plug-in becomes ready, reports no services, or the
// scan is cancelled.
bool CeHandler::discover(std::string location) {
    if (closing_)
        return false;
    // Set before playback is stopped: updates delivered by the event loop running in there are
    // then ignored and cannot refill the list about to be cleared.
    discovering_ = true;
    // The shell stops playback here, running the event loop, in which the user may quit.
    emit signal_stop();
    if (closing_)
        return false;
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        if (RecorderHandler *recorder = handler->getRecorderHandler())
            recorder->reset();
    // The updater has to stand still before the channels are removed, or it could work on entries
    // that are being deleted.
    channels_->waitForUpdaterStop();
    channels_->clearList();
    // Lets slot_eventUpdate() see a change even if the new scan finds as many channels as before:
    // from 120 to 120 would otherwise count as unchanged and the recorders would stay empty.
    rememberedChannelCount_ = 0;
    bool requested = true;
    // The call stands left of the &&, so each handler is asked even after an earlier one has
    // refused; turned round, the first refusal would skip the rest.
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        requested = handler->discover(location) && requested;
    return requested;
}

bool CeHandler::discoverCancel() {
    if (closing_)
        return false;
    // Cleared whatever the plug-ins answer, so service updates reach the channel list again.
    discovering_ = false;
    bool cancelled = true;
    // As in discover(), the call comes first so that one failed cancel does not spare the other
    // handlers.
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        cancelled = handler->discoverCancel() && cancelled;
    return cancelled;
}

// Asks each broadcast plug-in in turn and joins the hits in handler order, without removing
// duplicates. Text of "evening news" is searched as that one phrase, not as two words.
QList<ZRProgram *> CeHandler::findPrograms(QString text) {
    if (closing_)
        return {};
    // The whole text is one word: a phrase, not words.
    const std::vector<std::string> words{text.toUtf8().toStdString()};
    std::vector<Program *> found;
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        if (auto *plugin = dynamic_cast<BroadcastPlugin *>(handler->getPluginPtr())) {
            const std::vector<Program *> programs = plugin->search(words);
            found.insert(found.end(), programs.begin(), programs.end());
        }
    // The flag is read again after the searches: if closing has begun by then, the found
    // programmes are not wrapped into objects.
    return closing_ ? QList<ZRProgram *>() : channels_->getZRPrograms(found);
}

bool CeHandler::isClosing() const { return closing_; }

// Stops the streaming handler from listening to the engine's playlist updates while everything
// else keeps running; does nothing without a streaming plug-in.
void CeHandler::prepareQuit() {
    if (streamingHandler_)
        streamingHandler_->stopListeningCePlaylistUpdates();
}

void CeHandler::quit() {
    // First of all, so that slots and queries reached during the steps below return early instead
    // of asking plug-ins that are being shut down.
    closing_ = true;
    // Signals are blocked and the updater stopped before clearing, so that no view reacts to the
    // emptying and no update runs into it.
    playlists_->blockSignals(true);
    playlists_->waitForUpdaterStop();
    playlists_->clearList();
    // The broadcast handlers only stop here; the objects themselves remain until the destructor,
    // so their entries in handlers_ stay valid.
    for (BroadCastPluginHandler *handler : std::as_const(broadcastHandlers_))
        handler->quit();
    if (streamingHandler_)
        streamingHandler_->quit();
    for (SocialMediaPluginHandler *handler : std::as_const(socialHandlers_))
        handler->quit();
    if (inputHost_)
        inputHost_->quit();
    // Follows the handlers' quit, when no plug-in report can start another update of the channels.
    channels_->blockSignals(true);
    channels_->waitForUpdaterStop();
    // The channel objects are deleted after the engine has freed their services: on their way
    // out they must not report to listeners, who would read the freed services through them.
    for (int i = 0; i < channels_->getSize(); ++i)
        if (MediaObject *channel = channels_->getObjectAt(i))
            channel->blockSignals(true);
    channels_->clearList();
    // Its playlist objects go with it, before the engine frees the playlists they show; its
    // notifiers leave the published object first, and its place in the list stays empty.
    if (streamingHandler_) {
        if (streamingConfiguration_)
            for (AbstractNotifier *notifier : std::as_const(*streamingHandler_->getNotifiers()))
                streamingConfiguration_->removeNotifier(notifier);
        // The entry is set to null rather than removed, because removing it would shift the ids of
        // the handlers behind it: with three entries and the second one gone, the third keeps
        // position 2. The casts give both values the one type that std::replace expects.
        std::replace(handlers_.begin(), handlers_.end(), static_cast<AbstractPluginHandler *>(streamingHandler_.get()),
                     static_cast<AbstractPluginHandler *>(nullptr));
        streamingHandler_.reset();
    }
    // Comes last, once the handlers have let go of their plug-ins and the channel and playlist
    // objects are gone. The instance itself is freed only in the destructor.
    ContentEngine::getInstance()->close();
}
