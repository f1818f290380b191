// The interface of a plug-in that brings broadcast television into the engine: channel scan,
// services and their programmes, guide search, a recorder, languages, receiver devices.
//
// The senders deliver the plug-in's events to its listeners only in the state each one needs:
// discovery while discovering (4), everything else while ready (3). The state check takes no
// lock; the listeners run under the plug-in lock on the sender's thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "morvane/Plugin.h"
#include "vemo/vemo_export.h"
#include "vemo/vemo_types.h"

class Device;
class Playlist;
class Program;
class Recorder;
class Service;

class VEMO_EXPORT BroadcastPlugin : public Plugin {
public:
    BroadcastPlugin();
    ~BroadcastPlugin() override;

    void close() override;
    PluginType getType() override = 0; // the base body answers 1
    bool init() override;
    bool init(const char *dataFolder, const char *libraryFolder) override = 0;
    Player *createPlayer(AvContent *content, void *nativeWindow, PlayerListener *listener) override = 0;
    void update() override = 0;
    void flush() override = 0;

    virtual bool discover(std::string location, bool flag) = 0;
    virtual bool discover_cancel() = 0;
    // The location name of a scan; the broadcast plug-in also knows "RECEIVER_READY".
    virtual bool requestDiscover(std::string location, bool flag) = 0;
    virtual std::vector<Service *> getServices() = 0;
    // The base returns a copy of programs_.
    virtual std::vector<Program *> getPrograms() = 0;
    virtual Program *getProgram(int contentId) = 0;
    virtual std::vector<Program *> search(std::vector<std::string> words) = 0;
    virtual Recorder *getRecorder();
    virtual void setPlayableStatus(Service *service) = 0;
    virtual void updateFavoritePlaylist(Playlist *playlist);
    // Lets the plug-in start its background updates; whether it could. The base has none: false.
    virtual bool allowUpdates();
    virtual std::map<std::string, std::string> getCountriesAndFlags() = 0;
    virtual std::vector<Program *> getProgramsWithTitles(std::vector<std::string> titles);
    virtual std::string getPreferredAudioLanguage();
    virtual std::string getPreferredSubtitleLanguage();
    virtual std::vector<Device *> getDevices();
    virtual void esgUpdateEnable(bool enable);
    virtual bool discover(const vemo_scan_configuration *configuration, bool flag) = 0;

    void sendNotifyDiscover(Plugin *plugin, bool done, bool success, unsigned int progress, unsigned int frequency,
                            unsigned int found, std::vector<std::string> names);
    void sendNotifyStatistics(Plugin *plugin, unsigned int frequency, unsigned int bandwidth, bool locked,
                              unsigned char quality, unsigned char battery);
    void sendNotifyServiceUpdate(Plugin *plugin, std::vector<Service *> *services);
    void sendNotifyProgramUpdate(Plugin *plugin, Service *service, std::vector<Program *> *programs);
    void sendNotifyProgramStarted(Plugin *plugin, Service *service, Program *program);
    void sendNotifyProgramEnded(Plugin *plugin, Service *service, Program *program);
    void sendNotifyCurrentProgram(Plugin *plugin, Service *service, Program *program);

protected:
    std::vector<Service *> services_; // the published service list, filled by the implementer
    std::vector<Program *> programs_;
};
