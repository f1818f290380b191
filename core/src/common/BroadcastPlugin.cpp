#include "morvane/BroadcastPlugin.h"

BroadcastPlugin::BroadcastPlugin() = default;

BroadcastPlugin::~BroadcastPlugin() = default;

void BroadcastPlugin::close() {}

Plugin::PluginType BroadcastPlugin::getType() {
    return PLUGIN_TYPE_BROADCAST;
}

bool BroadcastPlugin::init() {
    return true;
}

bool BroadcastPlugin::init(const char *, const char *) {
    return true;
}

Player *BroadcastPlugin::createPlayer(AvContent *, void *, PlayerListener *) {
    return nullptr;
}

void BroadcastPlugin::update() {}

void BroadcastPlugin::flush() {}

bool BroadcastPlugin::discover_cancel() {
    return true;
}

std::vector<Service *> BroadcastPlugin::getServices() {
    return {};
}

std::vector<Program *> BroadcastPlugin::getPrograms() {
    return programs_;
}

Program *BroadcastPlugin::getProgram(int) {
    return nullptr;
}

std::vector<Program *> BroadcastPlugin::search(std::vector<std::string>) {
    return {};
}

Recorder *BroadcastPlugin::getRecorder() {
    return nullptr;
}

void BroadcastPlugin::updateFavoritePlaylist(Playlist *) {}

bool BroadcastPlugin::allowUpdates() { return false; }

std::vector<Program *> BroadcastPlugin::getProgramsWithTitles(std::vector<std::string>) {
    return {};
}

std::string BroadcastPlugin::getPreferredAudioLanguage() {
    return {};
}

std::string BroadcastPlugin::getPreferredSubtitleLanguage() {
    return {};
}

std::vector<Device *> BroadcastPlugin::getDevices() {
    return {};
}

void BroadcastPlugin::esgUpdateEnable(bool) {}

// Each sender checks the state first and takes the lock only when it sends.
void BroadcastPlugin::sendNotifyDiscover(Plugin *plugin, bool done, bool success, unsigned int progress,
                                         unsigned int frequency, unsigned int found, std::vector<std::string> names) {
    if (getState() != PLUGIN_STATE_DISCOVERING)
        return;
    forEachListener([&](PluginListener *listener) {
        listener->notifyDiscover(plugin, done, success, progress, frequency, found, names);
    });
}

void BroadcastPlugin::sendNotifyStatistics(Plugin *plugin, unsigned int frequency, unsigned int bandwidth,
                                           bool locked, unsigned char quality, unsigned char battery) {
    if (getState() != PLUGIN_STATE_READY)
        return;
    forEachListener([&](PluginListener *listener) {
        listener->notifyStatistics(plugin, frequency, bandwidth, locked, quality, battery);
    });
}

void BroadcastPlugin::sendNotifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services) {
    if (getState() != PLUGIN_STATE_READY)
        return;
    forEachListener([&](PluginListener *listener) { listener->notifyServiceUpdate(plugin, services); });
}

void BroadcastPlugin::sendNotifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs) {
    if (getState() != PLUGIN_STATE_READY)
        return;
    forEachListener([&](PluginListener *listener) { listener->notifyProgramUpdate(plugin, service, programs); });
}

void BroadcastPlugin::sendNotifyProgramStarted(Plugin *plugin, Service *service, Program *program) {
    if (getState() != PLUGIN_STATE_READY)
        return;
    forEachListener([&](PluginListener *listener) { listener->notifyProgramStarted(plugin, service, program); });
}

void BroadcastPlugin::sendNotifyProgramEnded(Plugin *plugin, Service *service, Program *program) {
    if (getState() != PLUGIN_STATE_READY)
        return;
    forEachListener([&](PluginListener *listener) { listener->notifyProgramEnded(plugin, service, program); });
}

void BroadcastPlugin::sendNotifyCurrentProgram(Plugin *plugin, Service *service, Program *program) {
    if (getState() != PLUGIN_STATE_READY)
        return;
    forEachListener([&](PluginListener *listener) { listener->notifyCurrentProgram(plugin, service, program); });
}
