// The base of the interface's wrappers of engine plug-ins: the plug-in's index in the engine's
// list (-1 until the bridge sets it) and the plug-in itself, which the engine owns.
#pragma once

#include <QList>
#include <QObject>

class AbstractNotifier;
class Plugin;

class AbstractPluginHandler : public QObject {
    Q_OBJECT
public:
    explicit AbstractPluginHandler(QObject *parent) : QObject(parent) {}

    virtual void quit() = 0;
    // The handler's notifiers, in the order its configuration object carries them.
    virtual QList<AbstractNotifier *> *getNotifiers() = 0;
    virtual int getPluginId() { return pluginId_; }
    virtual void setPluginId(int id) { pluginId_ = id; }
    virtual Plugin *getPluginPtr() { return plugin_; }
    virtual void setPluginPtr(Plugin *plugin) { plugin_ = plugin; }

private:
    int pluginId_ = -1;
    Plugin *plugin_ = nullptr;
};
