// The engine bridge: it creates the content engine, wraps each engine plug-in in a handler,
// publishes the content groups and the plug-ins' configuration objects, and keeps the channel
// group in step with the broadcast plug-ins. Lives on the GUI thread, without a parent.
//
// The handlers' signals come from the engine's threads; the bridge's connections queue them,
// so every slot here runs on the GUI thread. The pointers they carry are the plug-ins'. Once
// quit has begun every slot returns at once and every request answers as if there were no
// plug-in: a caller may resume after the quit ran in an event loop it entered. While a scan
// runs, service and programme reports are ignored and the channel query answers empty, so that
// the channel group, cleared for the scan, is not refilled from a half-built list.
//
// Two ids name a plug-in: its index in the engine's list, which its handler and the objects
// it makes carry, and its user-interface id, the position of its handler in the bridge's list,
// which the channel group's objects carry. They differ once a plug-in before it got no handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include "bridge/BroadCastPluginHandler.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "morvane/Plugin.h"

class AbstractPlayerControl;
class AbstractPluginCfgObject;
class AbstractNotifier;
class AbstractPluginHandler;
class AvContent;
class BasePluginCfgObject;
class ContentEngine;
class DataFolder;
class InputPluginHandler;
class MediaListGroup;
class MediaObject;
class NtfBroadcastFindImpl;
class NtfReminder;
class NtfSettingsImpl;
class NtfUpdate;
class NtfUpdateImpl;
class SocialMediaPluginHandler;
class StreamingPluginHandler;
class PlaylistGroupCollection;
class RecorderHandler;
class Service;
class UIOptionGroup;
class UIOptionGroupHandler;
class ZRServices;

class CeHandler : public QObject {
    Q_OBJECT
public:
    CeHandler();
    // Deletes the handlers, the channel group and the engine; after quit.
    ~CeHandler() override;

    // Settles the data folder (DataFolder: the variable store's when it can be used, else a
    // private one for the run), creates the content engine on it and the library folder,
    // registers each option group with it and loads the groups' stored values, which report
    // every stored value that differs from an option's present one. The bridge keeps the
    // groups. The desktop is kept awake while players live, when there is a session bus.
    // False when the engine runs but keeps nothing for the next start: settings, channels and
    // recordings last only as long as the run.
    virtual bool initialize(QList<UIOptionGroup *> groups);
    // Wraps every engine plug-in in its handler by type and publishes the configuration
    // objects: "CeHandler", one per started plug-in in engine order, "Updater",
    // "settingsCfgObject". False (with an error line) when there is no engine.
    virtual bool loadPlugins();

    // The content groups: the channels, then the playlists. They stay the bridge's.
    virtual QList<MediaListGroup *> *getContent();
    virtual QList<AbstractPluginCfgObject *> *getPluginConfigurations();
    // Null before loadPlugins.
    virtual NtfUpdate *getUpdateNotifier();
    // The recording bridge of the first broadcast plug-in, or null.
    virtual RecorderHandler *getRecorderHandler();
    virtual QString getVersionString();
    // For the broadcast type its first plug-in's state (2 before any, the last one reported once
    // quit has begun); 1 for any other type.
    virtual int getPluginState(Plugin::PluginType type);
    // The position of the plug-in's handler in the bridge's list; -1 when it has none.
    int getUIPluginId(Plugin *plugin);
    // The player control of the plug-in that owns the media object, or null.
    virtual AbstractPlayerControl *getPlayerControl(MediaObject *media);
    ZRServices *getServicesPtr() { return channels_; }
    // The engine's favourite playlist as a playlist object, once a streaming plug-in started;
    // null before and without one.
    PlaylistObject *getFavoritePlaylist() const { return favoritePlaylist_; }

    // A playlist object over an engine playlist, with the role, not loading by itself; its
    // default logo follows through the event loop. Null (with an error line) for no playlist.
    PlaylistObject *createPlaylistObject(Playlist *playlist, PlaylistObject::PlaylistRole role);

    // The channels of the ready broadcast plug-ins in channel order; none while a scan runs.
    std::vector<Service *> getServices();
    // The engine service shown last, or null.
    virtual Service *getLastShownService();
    // Only a channel of the channel group counts.
    virtual void setLastShownService(MediaObject *channel);
    // While set, the engine's service and programme updates are ignored.
    virtual void setIsDiscovering(bool discovering);
    // Starts a channel scan of every broadcast plug-in (an empty location lets each choose)
    // after clearing the channel group; false when one of them refused, and when the program
    // quits meanwhile (signal_stop runs the event loop). The flag stays set until a plug-in
    // reports ready or no services, or the scan is cancelled.
    virtual bool discover(std::string location);
    // True when every broadcast plug-in cancelled.
    virtual bool discoverCancel();
    // The programmes of every broadcast plug-in whose title or description holds the text, as
    // the channel group's items (which stay the group's). Nothing once quit has begun.
    QList<ZRProgram *> findPrograms(QString text);
    // True once quit has begun.
    virtual bool isClosing() const;
    virtual void prepareQuit();
    // Stops the list updaters, lets the plug-in handlers quit and closes the engine; returns
    // when all of that is done.
    virtual void quit();

signals:
    // The channel content changed; emitted on the GUI thread.
    void signal_pluginContentUpdated(void *content);
    // Emitted before the bridge starts a scan itself.
    void signal_stop();
    // A published configuration object gained notifiers (a receiver granted late).
    void signal_pluginConfigurationsUpdated();
    void signal_streamingPlaybackStopped();
    // A receiver is present, but no services.
    void signal_pluginActiveNoDB();
    void signal_startScan();
    void signal_showLocationPage();
    void signal_startReceiverWaitTimer();
    void signal_stopReceiverWaitTimer();
    void signal_loadDefaultLogo(PlaylistObject *playlist);

public slots:
    void slot_PluginStateChanged(Plugin *plugin, int oldState, int newState);
    void slot_saveSettings();
    void slot_streamingPlaybackStopped();
    void slot_notifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services);
    void slot_notifyProgramUpdate(Plugin *plugin, Service *service, TdProgramsList *programs);
    void slot_notifyReminder(Plugin *plugin, AvContent *avContent);
    void slot_eventUpdate();
    // Gives the favourite playlist object its default logo, the theme's favourite icon.
    void slot_loadDefaultLogo(PlaylistObject *playlist);

protected:
    // The factories by plug-in type: `pluginIndex` is the plug-in's place in the engine's
    // list. Each returns its handler registered and started, with its configuration object
    // published; null (and nothing left behind) when the plug-in cannot join or start.
    BroadCastPluginHandler *createBroadcastPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                         QByteArray libraryFolder);
    // The first input plug-in creates the input host, which every one joins and is started by;
    // the host is let go on a failure unless it serves an input plug-in started before.
    InputPluginHandler *createInputPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                 QByteArray libraryFolder, int);
    SocialMediaPluginHandler *createSocialMediaPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                             QByteArray libraryFolder);
    // One streaming plug-in is served, the first that starts; it brings the favourite playlist.
    StreamingPluginHandler *createStreamingPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                         QByteArray libraryFolder);
    // Publishes "settingsCfgObject" and wraps the engine's option groups for the settings.
    void loadOptions(ContentEngine *engine);

private:
    // The engine playlist of that name renamed to the translation of `title`, wrapped with the
    // role and handed to the streaming handler; null when the engine has none.
    PlaylistObject *adoptEnginePlaylist(const char *name, const char *title, PlaylistObject::PlaylistRole role);
    // A configuration object of the bridge (a QObject child), appended to the published ones.
    BasePluginCfgObject *publish(QString name, QString pluginId, int type, const QList<AbstractNotifier *> &notifiers);
    // The folder settled by initialize, as the file system spells it; empty before.
    QByteArray dataFolder() const;
    // The library folder of the variable store, as the file system spells it; never empty (the
    // program's folder stands in).
    static QByteArray libraryFolder();

    int rememberedChannelCount_ = 0;
    std::unique_ptr<DataFolder> dataFolder_;
    std::vector<Plugin *> plugins_;
    QList<BroadCastPluginHandler *> broadcastHandlers_;
    QList<SocialMediaPluginHandler *> socialHandlers_;
    std::unique_ptr<StreamingPluginHandler> streamingHandler_;
    BasePluginCfgObject *streamingConfiguration_ = nullptr;
    std::unique_ptr<NtfUpdateImpl> updateNotifier_;
    std::unique_ptr<InputPluginHandler> inputHost_;
    ZRServices *channels_;
    std::unique_ptr<PlaylistGroupCollection> playlists_;
    ContentEngine *engine_ = nullptr;
    bool discovering_ = false;
    int broadcastState_ = Plugin::PLUGIN_STATE_CLOSED;
    QList<MediaListGroup *> content_;
    QList<AbstractPluginCfgObject *> configurations_;
    QList<AbstractPluginHandler *> handlers_;
    std::unique_ptr<NtfReminder> reminderNotifier_;
    std::unique_ptr<NtfBroadcastFindImpl> findNotifier_;
    QList<AbstractNotifier *> ownNotifiers_;
    std::unique_ptr<NtfSettingsImpl> settingsNotifier_;
    bool closing_ = false;
    std::unique_ptr<UIOptionGroupHandler> optionGroupHandler_;
    QString versionString_ = QStringLiteral("CE Version");
    QList<UIOptionGroup *> optionGroups_;
    QPointer<PlaylistObject> favoritePlaylist_;
    QPixmap favoriteLogo_;
};
