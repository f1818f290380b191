/*
 * Supplies the default behaviour of a plug-in, its listeners and the input variety. Settings are
 * merged into configuration_, and a state change is stored and then passed on to the listeners
 * with the old and new values. lock_ covers the configuration, the listener lists and state
 * changes, while the state itself is atomic and can be read without it. Most other methods do
 * nothing or return an empty result, as a base for more specific plug-ins.
 */
#include "morvane/Plugin.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

Plugin::Plugin() = default;

Plugin::~Plugin() = default;

// Merges rather than replaces: keys missing from properties keep their earlier values. Null means
// there is nothing to apply and counts as success.
bool Plugin::configure(CeProperties *properties) {
    if (!properties)
        return true;
    std::lock_guard guard(lock_);
    for (const std::string &key : properties->getKeys()) {
        // Declared inside the loop so that a lookup that writes nothing stores an empty text, not
        // the value of the previous key.
        std::string value;
        properties->getProperty(key, &value);
        configuration_.setProperty(key, value);
    }
    return true;
}

CeProperties Plugin::getConfiguration() {
    std::lock_guard guard(lock_);
    return configuration_;
}

void Plugin::close() {}

// Playlist and Pool test this value before casting to StreamingPlugin, so it must match the real
// class.
Plugin::PluginType Plugin::getType() {
    return PLUGIN_TYPE_NONE;
}

std::string Plugin::getName() {
    return name_;
}

// Pool builds its database name from the id, here "clippool_vemo_default.dat" before the name is
// legalized; plug-ins with equal ids would use the same name.
std::string Plugin::getId() {
    return "vemo_default";
}

Plugin::PluginState Plugin::getState() {
    return state_.load();
}

void Plugin::addListener(PluginListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    // Duplicates are not refused, so a listener added twice is stored twice; removeListener()
    // takes out both entries.
    listeners_.push_back(listener);
}

void Plugin::removeListener(PluginListener *listener) {
    std::lock_guard guard(lock_);
    std::erase(listeners_, listener);
}

std::vector<OptionGroup *> *Plugin::getOptions() {
    // Points at the plug-in's own vector, so changes show up in the plug-in, and the caller must
    // not delete it or keep it longer than the plug-in.
    return &options_;
}

Player *Plugin::createPlayer(AvContent *, void *, PlayerListener *) {
    return nullptr;
}

int Plugin::getPlayerType(AvContent *) {
    return 0;
}

void Plugin::update() {
    std::fputs("Plugin: Update not implemented", stdout);
    // The message has no line end, so without the flush it could stay in the buffer.
    std::fflush(stdout);
}

void Plugin::flush() {}

AccountManager *Plugin::getAccountManager() {
    return nullptr;
}

void Plugin::closeAccountManager(AccountManager *) {}

void Plugin::halt() {}

void Plugin::setState(PluginState newState) {
    std::lock_guard guard(lock_);
    // Read under the same lock as the write, so two concurrent changes report a proper chain, such
    // as A to B and then B to C.
    const PluginState oldState = getState();
    state_ = newState;
    forEachListener([&](PluginListener *listener) { listener->pluginStateChanged(this, oldState, newState); });
}

void Plugin::notifyReminder(AvContent *content) {
    forEachListener([&](PluginListener *listener) { listener->notifyReminder(this, content); });
}

PluginListener::~PluginListener() = default;
void PluginListener::notifyDiscover(Plugin *, bool, bool, unsigned int, unsigned int, unsigned int,
                                    std::vector<std::string>) {}
void PluginListener::notifyStatistics(Plugin *, unsigned int, unsigned int, bool, unsigned char, unsigned char) {}
void PluginListener::notifyPlayer(Plugin *, bool, bool) {}
void PluginListener::pluginStateChanged(Plugin *, Plugin::PluginState, Plugin::PluginState) {}
void PluginListener::notifyServiceUpdate(Plugin *, std::vector<Service *> *) {}
void PluginListener::notifyProgramUpdate(Plugin *, Service *, std::vector<Program *> *) {}
void PluginListener::notifyReminder(Plugin *, AvContent *) {}
void PluginListener::notifySearch(Plugin *, std::vector<AvContent *>) {}
void PluginListener::notifyProgramStarted(Plugin *, Service *, Program *) {}
void PluginListener::notifyProgramEnded(Plugin *, Service *, Program *) {}
void PluginListener::notifyCurrentProgram(Plugin *, Service *, Program *) {}

void InputPluginListener::notifyInputEventReceived(Plugin *, std::vector<InputPluginEvent>) {}

// Accepts the settings without storing them, so they do not appear in getConfiguration().
bool InputPlugin::configure(CeProperties *) {
    return true;
}

Plugin::PluginType InputPlugin::getType() {
    return PLUGIN_TYPE_INPUT;
}

void InputPlugin::addInputPluginListener(InputPluginListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    // A list of its own beside the general listeners, though both share lock_.
    inputListeners_.push_back(listener);
}

void InputPlugin::removeInputPluginListener(InputPluginListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    std::erase(inputListeners_, listener);
}

std::map<std::string, InputPluginEvent> InputPlugin::getAvailableEventsMap() {
    return {};
}
