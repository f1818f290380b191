// The base of the interface's wrappers of engine plug-ins: the plug-in's index in the engine's
// list (-1 until the bridge sets it) and the plug-in itself, which the engine owns.
//
// The engine frees its plug-ins when it closes, right after the bridge has quit every handler.
// A handler may still be called after that, by a caller that resumes once an event loop it
// entered has run the program's quit; so a handler reaches its plug-ins only through held(),
// which answers null from the end of quit() on, and touches no plug-in afterwards.
#pragma once

#include <atomic>

#include <QList>
#include <QObject>

class AbstractNotifier;
class Plugin;

class AbstractPluginHandler : public QObject {
    Q_OBJECT
public:
    explicit AbstractPluginHandler(QObject *parent) : QObject(parent) {}

    // Ends the handler's use of its plug-ins: release() runs once, while they are still there,
    // and from then on the handler holds none. Further calls do nothing.
    void quit() {
        if (quit_.load())
            return;
        release();
        quit_ = true;
    }
    bool hasQuit() const { return quit_.load(); }
    // The handler's notifiers, in the order its configuration object carries them.
    virtual QList<AbstractNotifier *> *getNotifiers() = 0;
    int getPluginId() const { return pluginId_; }
    void setPluginId(int id) { pluginId_ = id; }
    // Null once the handler has quit.
    Plugin *getPluginPtr() const { return held(plugin_); }
    void setPluginPtr(Plugin *plugin) { plugin_ = plugin; }

protected:
    // The handler's own shut-down: it stops listening to its plug-ins and lets go of what it
    // opened of them. Derived destructors call quit(), which runs it unless it ran already.
    virtual void release() = 0;
    // `plugin` until the handler has quit, then null.
    template <class P> P *held(P *plugin) const { return quit_.load() ? nullptr : plugin; }

private:
    int pluginId_ = -1;
    Plugin *plugin_ = nullptr;
    std::atomic<bool> quit_{false};
};
