// The engine bridge: it creates the content engine, wraps each engine plug-in in a handler,
// publishes the content groups and the plug-ins' configuration objects, and turns the
// engine's callbacks into queued signals. Lives on the GUI thread, without a parent.
//
// So far the operations the application shell uses. This version creates no engine: it loads
// no plug-ins and publishes no content; the engine bridge fills it in.
#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "morvane/Plugin.h"

class AbstractPlayerControl;
class AbstractPluginCfgObject;
class AvContent;
class InputPluginHandler;
class MediaListGroup;
class MediaObject;
class NtfUpdate;
class RecorderHandler;
class UIOptionGroup;

class CeHandler : public QObject {
    Q_OBJECT
public:
    CeHandler();
    ~CeHandler() override;

    // Creates the content engine on the data and library folders of the variable store,
    // registers each option group with it and loads the groups' stored values, which report
    // every stored value that differs from an option's present one. The bridge keeps the
    // groups.
    virtual void initialize(QList<UIOptionGroup *> groups);
    // Wraps every engine plug-in in its handler and publishes their configuration objects and
    // the update notifier. False (with an error line) when there is no engine.
    virtual bool loadPlugins();

    // The content groups: 513 channels, 514 streaming playlists, 515 recordings, 516 scheduled
    // recordings. They stay the bridge's.
    virtual QList<MediaListGroup *> *getContent();
    virtual QList<AbstractPluginCfgObject *> *getPluginConfigurations();
    // Null before loadPlugins.
    virtual NtfUpdate *getUpdateNotifier();
    // The recording bridge of the broadcast plug-in, or null.
    virtual RecorderHandler *getRecorderHandler();
    virtual QString getVersionString();
    // For the broadcast type its plug-in's state; 1 for any other type.
    virtual int getPluginState(Plugin::PluginType type);
    // The player control of the plug-in that owns the media object, or null.
    virtual AbstractPlayerControl *getPlayerControl(MediaObject *media);
    // The engine service shown last, or null.
    virtual AvContent *getLastShownService();
    virtual void setLastShownService(MediaObject *channel);
    // While set, the engine's service and programme updates are ignored.
    virtual void setIsDiscovering(bool discovering);
    // Starts a channel scan of the broadcast plug-in; an empty location lets the plug-in choose.
    virtual void discover(std::string location);
    virtual void discoverCancel();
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
    void signal_pluginConfigurationsUpdated();
    void signal_streamingPlaybackStopped();
    // A receiver is present, but no services.
    void signal_pluginActiveNoDB();
    void signal_startScan();
    void signal_showLocationPage();
    void signal_startReceiverWaitTimer();
    void signal_stopReceiverWaitTimer();

protected:
    // Hosts an engine input plug-in (`pluginIndex` is its place in the engine's list): the
    // first one creates the input host, which every one joins and is started by; a started one
    // gets a configuration object carrying the host's notifiers. Null when the plug-in cannot
    // join or start; the host is then let go unless it serves an input plug-in started before.
    InputPluginHandler *createInputPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                 QByteArray libraryFolder, int);

private:
    std::unique_ptr<InputPluginHandler> inputHost_;
    QList<UIOptionGroup *> optionGroups_;
    QList<MediaListGroup *> content_;
    QList<AbstractPluginCfgObject *> configurations_;
    bool discovering_ = false;
    bool closing_ = false;
};
