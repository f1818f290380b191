// The host of the engine's input plug-ins (remote controls and the like): it registers as their
// listener, initialises and starts them, and hands their events to its notifier, which turns
// them into actions through each plug-in's event file.
//
// Plug-ins report on threads of their own. The host reads only its started flag there and sends
// the event values over to the GUI thread, where the notifier maps them; so the mappings are
// never read across threads and every action is made on the GUI thread. The host stops
// listening to every plug-in in quit() and when it goes: after that, no call of a plug-in
// reaches it. A plug-in must live until the host's quit() or deletion, whichever comes first;
// after quit() the host touches no plug-in.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "bridge/AbstractPluginHandler.h"
#include "morvane/Plugin.h"

class NtfInputEventImpl;

class InputPluginHandler : public AbstractPluginHandler, public InputPluginListener {
    Q_OBJECT
public:
    // The folders are handed to every plug-in's initialisation.
    InputPluginHandler(QByteArray dataFolder, QByteArray libraryFolder);
    ~InputPluginHandler() override;

    // Adds the plug-in and listens to it; its index (the handle for start), or -1 for a null
    // plug-in or one that is not an input plug-in.
    int init(Plugin *plugin);
    // Initialises the plug-in of that index and loads its event mapping; from then on its
    // events become actions. A plug-in that fails is no longer listened to and leaves the host
    // as it was (started only when an earlier plug-in started). False for an unknown index.
    bool start(unsigned int index);
    QList<AbstractNotifier *> *getNotifiers() override { return &notifiers_; }
    bool isStarted() const { return started_; }
    // None once the host has quit.
    std::vector<InputPlugin *> getPlugins() const;

    // The plug-in's event file: its name followed by "_events.properties". The name comes from
    // the plug-in, so only letters, digits, '_', '.' and '-', not beginning with a dot, make a
    // file name; any other name gives none (and an error line). Empty for a plug-in not added.
    QString getPropertyFileName(void *plugin) const;
    // Listen to an added plug-in again while no event mapping is loaded; stop listening to it
    // while one is.
    void enablePlugin(void *plugin);
    void disablePlugin(void *plugin);

    // Any thread.
    void notifyInputEventReceived(Plugin *plugin, std::vector<InputPluginEvent> events) override;

protected:
    // Stops listening to every plug-in; later events produce nothing.
    void release() override;

private:
    // An added plug-in, until the host has quit.
    InputPlugin *findPlugin(void *plugin) const;
    // Registers or removes the host as the plug-in's listener; it is listened to at most once.
    void listen(InputPlugin *plugin, bool on);
    void detachAll();

    std::atomic<bool> started_{false};
    bool mappingsLoaded_ = false;
    std::vector<InputPlugin *> plugins_;
    // The plug-ins the host is registered with now.
    std::vector<InputPlugin *> listenedTo_;
    QByteArray dataFolder_;
    QByteArray libraryFolder_;
    QList<AbstractNotifier *> notifiers_;
    std::unique_ptr<NtfInputEventImpl> notifier_;
};
