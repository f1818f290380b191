// The base of every content plug-in and the interface of those that listen to one.
//
// A plug-in library exports `extern "C" Plugin *ce_init(void)`, which returns the plug-in object
// (ready to be asked for its type, name, id and state, not yet initialised) or null when the
// library offers none. The engine never deletes a plug-in: a plug-in that deletes itself does so
// in close().
//
// Listeners are called on the thread that caused the notification, while the plug-in lock is
// held. The lock is recursive, so a listener may call the plug-in back; once removeListener has
// returned, no call for that listener runs.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/CeProperties.h"
#include "vemo/vemo_export.h"

class AccountManager;
class AvContent;
class OptionGroup;
class Player;
class PlayerListener;
class PluginListener;
class Program;
class Service;

class VEMO_EXPORT Plugin {
public:
    enum PluginType {
        PLUGIN_TYPE_NONE = 0,
        PLUGIN_TYPE_BROADCAST = 1,
        PLUGIN_TYPE_STREAMING = 2,
        PLUGIN_TYPE_SOCIAL_MEDIA = 3,
        PLUGIN_TYPE_INPUT = 4,
    };
    enum PluginState {
        PLUGIN_STATE_NEW = 0,          // constructed, not yet started
        PLUGIN_STATE_FAILED = 1,       // source could not be brought up, or a scan failed
        PLUGIN_STATE_CLOSED = 2,       // source gone or plug-in closed
        PLUGIN_STATE_READY = 3,        // content may be asked for; broadcast notifications flow
        PLUGIN_STATE_DISCOVERING = 4,  // channel scan; discovery notifications flow
        PLUGIN_STATE_NO_SERVICES = 5,  // receiver present, no services known
    };

    Plugin();
    virtual ~Plugin();
    Plugin(const Plugin &) = delete;
    Plugin &operator=(const Plugin &) = delete;

    // Adds every key of `properties` that the configuration does not hold yet; a key already
    // present keeps its value. True.
    virtual bool configure(CeProperties *properties);
    virtual CeProperties getConfiguration();
    virtual void close() = 0;
    virtual PluginType getType() = 0;
    virtual std::string getName() = 0;
    // The base answers "vemo_default".
    virtual std::string getId() = 0;
    virtual PluginState getState();
    // A null listener is ignored; a listener added twice is called twice.
    virtual void addListener(PluginListener *listener);
    // Removes every entry of the listener.
    virtual void removeListener(PluginListener *listener);
    virtual bool init() = 0;
    // Called once by the user interface after loading, with the data and library folders.
    virtual bool init(const char *dataFolder, const char *libraryFolder) = 0;
    // The plug-in's own option groups; the implementer fills them.
    virtual std::vector<OptionGroup *> *getOptions();
    virtual Player *createPlayer(AvContent *content, void *nativeWindow, PlayerListener *listener);
    virtual int getPlayerType(AvContent *content);
    virtual void update() = 0;
    virtual void flush() = 0;
    virtual AccountManager *getAccountManager();
    virtual void closeAccountManager(AccountManager *manager);
    virtual void halt();

    // Stores the state and tells every listener (old, new), also when it did not change.
    void setState(PluginState newState);
    void notifyReminder(AvContent *content);

protected:
    // Calls `notify` on every listener in registration order under the plug-in lock. The list
    // is walked by index, so a listener may remove itself (and only itself) from inside.
    template <typename Notify> void forEachListener(Notify notify) {
        std::lock_guard guard(lock_);
        for (size_t i = 0; i < listeners_.size(); ++i) {
            PluginListener *listener = listeners_[i];
            notify(listener);
            if (i < listeners_.size() && listeners_[i] != listener)
                --i; // the current listener removed itself
        }
    }

    std::string id_;   // for the implementer
    std::string name_; // returned by the base getName
    std::vector<PluginListener *> listeners_;
    CeProperties configuration_;
    std::vector<OptionGroup *> options_;
    // Guards the listener list, the state change and the notification loops.
    CeMutex lock_{"Plugin::lock_", CE_LOCK_PLUGIN_LISTENERS};
    std::atomic<PluginState> state_{PLUGIN_STATE_NEW};
};

class VEMO_EXPORT PluginListener {
public:
    virtual ~PluginListener();
    virtual void notifyDiscover(Plugin *plugin, bool done, bool success, unsigned int progress,
                                unsigned int frequency, unsigned int found, std::vector<std::string> names);
    virtual void notifyStatistics(Plugin *plugin, unsigned int frequency, unsigned int bandwidth, bool locked,
                                  unsigned char quality, unsigned char battery);
    virtual void notifyPlayer(Plugin *plugin, bool first, bool second);
    virtual void pluginStateChanged(Plugin *plugin, Plugin::PluginState oldState, Plugin::PluginState newState);
    // Vectors passed by pointer belong to the sender and are valid during the call only.
    virtual void notifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services);
    virtual void notifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs);
    virtual void notifyReminder(Plugin *plugin, AvContent *content);
    virtual void notifySearch(Plugin *plugin, std::vector<AvContent *> results);
    virtual void notifyProgramStarted(Plugin *plugin, Service *service, Program *program);
    virtual void notifyProgramEnded(Plugin *plugin, Service *service, Program *program);
    virtual void notifyCurrentProgram(Plugin *plugin, Service *service, Program *program);
};

// Codes of input events; the user interface's input mapping turns them into actions.
enum InputPluginEvent : int32_t {
    INPUT_EVENT_UP = 1,
    INPUT_EVENT_DOWN = 2,
    INPUT_EVENT_LEFT = 3,
    INPUT_EVENT_RIGHT = 4,
    INPUT_EVENT_F1 = 5,
    INPUT_EVENT_F2 = 6,
    INPUT_EVENT_F3 = 7,
    INPUT_EVENT_F4 = 8,
    INPUT_EVENT_VOLUME_UP = 9,
    INPUT_EVENT_VOLUME_DOWN = 10,
    INPUT_EVENT_MUTE = 11,
    INPUT_EVENT_CHANNEL_UP = 12,
    INPUT_EVENT_CHANNEL_DOWN = 13,
    INPUT_EVENT_ENTER = 14,
    INPUT_EVENT_RETURN = 15,
    INPUT_EVENT_EXIT = 16,
    INPUT_EVENT_INFO = 17,
    INPUT_EVENT_GUIDE = 18,
    INPUT_EVENT_SETTINGS = 19,
    INPUT_EVENT_MENU = 20,
    INPUT_EVENT_PLAY = 21,
    INPUT_EVENT_STOP = 22,
    INPUT_EVENT_PAUSE = 23,
    INPUT_EVENT_FAST_FORWARD = 24,
    INPUT_EVENT_REWIND = 25,
    INPUT_EVENT_SKIP_FORWARD = 26,
    INPUT_EVENT_SKIP_BACKWARD = 27,
    INPUT_EVENT_RECORD = 28,
    INPUT_EVENT_LEFT_TO_RIGHT = 29,
    INPUT_EVENT_RIGHT_TO_LEFT = 30,
    INPUT_EVENT_DIGIT_0 = 31, // the digits 0 to 9 are 31 to 40
    INPUT_EVENT_DIGIT_9 = 40,
};

class VEMO_EXPORT InputPluginListener : public PluginListener {
public:
    // Called by the input plug-in on the thread that produced the events.
    virtual void notifyInputEventReceived(Plugin *plugin, std::vector<InputPluginEvent> events);
};

// A remote-control source. The implementer sends to inputListeners_ while holding lock_, so
// that once removeInputPluginListener has returned no call for that listener runs.
class VEMO_EXPORT InputPlugin : public Plugin {
public:
    // Stores nothing; true.
    bool configure(CeProperties *properties) override;
    PluginType getType() override;

    // A null listener is ignored; a listener added twice is called twice.
    void addInputPluginListener(InputPluginListener *listener);
    // Removes every entry of the listener, keeping the order of the others.
    void removeInputPluginListener(InputPluginListener *listener);
    // The events the plug-in offers by name; none in the base.
    virtual std::map<std::string, InputPluginEvent> getAvailableEventsMap();

protected:
    std::vector<InputPluginListener *> inputListeners_;
    std::string inputReserved_; // for the implementer
};
