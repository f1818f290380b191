// A channel of the broadcast plug-in: a Service over one guide object of the core. Its name,
// logo address, channel number, protection, quality and rating are read from the core on first
// use and kept; the plug-in owns every service it makes, and each service owns its programmes.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Service.h"
#include "vemo/vemo_types.h"

namespace tessar {

class ProgramImpl;

class ServiceImpl : public Service {
public:
    ServiceImpl(const vemo_esg_object &object, Plugin *plugin);
    // Deletes its programmes.
    ~ServiceImpl() override;

    std::string getName() override;
    // The core's logo address; empty when it has none (a logo database then finds the logo by
    // original network and name).
    std::string getLogoUri() override;
    // The logo as a resource (kind 0) of the engine's resource cache; null for other kinds or
    // without a logo address.
    bool hasResource(int kind) override;
    Resource *getResource(int kind) override;
    std::string getUri() override;
    // The current programme's rating when it is lower than the service's own or the service has
    // none; a programme without a rating leaves the service's in force.
    ParentalRating *getParentalRating() override;
    bool isProtected() override;
    StreamType getStreamType() override;
    // With true every programme by start time; with false those that have not ended yet.
    std::vector<Program *> getPrograms(bool all) override;
    using Service::getPrograms;
    int getQuality() override;
    // Writes what getQuality answers; -1 reads the core's again. The base's setter reaches the
    // same value.
    void setQuality(int quality);
    unsigned int getChannelNumber() override;
    int getOriginalNetwork() override;
    int getSourceID();
    // The programme running now (one starting or ending this second counts); null when none.
    Program *getCurrentProgram() override;

    // The programmes that have not ended yet, in list order.
    std::vector<Program *> getCurrentPrograms();
    // After the current programme; without one, the first that starts later.
    Program *getNextProgram();
    // Takes ownership.
    void addProgram(ProgramImpl *program);
    // Sorts the list by start time and links each programme to the one after it.
    void update();
    // Every programme's title and description are read from the core again.
    void flush();
    // The list as it stands, unsorted.
    std::vector<Program *> getProgramList();
    // The feeds of the service's guide object, in the core's order.
    std::vector<vemo_esg_object> getFeeds();
    static bool containsProgram(const std::vector<Program *> &programs, const vemo_esg_object &event);

    // The signed channel number (read again while it is 0 or less).
    int channelNumber();
    vemo_esg_object getData() const { return object_; }
    const vemo_esg_object *getDataPtr() const { return &object_; }
    void setDataAvailable(bool available) { newDataAvailable_ = available; }
    bool isNewDataAvailable() const { return newDataAvailable_; }

private:
    const vemo_esg_object object_;
    CeMutex lock_{"ServiceImpl::lock_", CE_LOCK_BROADCAST_SERVICE}; // guards the caches below
    bool nameRead_ = false;
    std::string nameCache_;
    std::string logoCache_;
    int numberCache_ = -1;
    bool ratingRead_ = false;
    std::atomic<bool> newDataAvailable_{false};

    void sortPrograms();

    // Guards the programme list and its flag.
    CeMutex programLock_{"ServiceImpl::programLock_", CE_LOCK_BROADCAST_PROGRAMMES};
    std::vector<Program *> programs_;
    bool needsSort_ = true;
};

// True when a programme rated `programme` decides over a service rated `service` (-1: none).
bool programRatingApplies(int service, int programme);

// True when `a` goes before `b`: television by channel number, then radio by channel number
// (equal numbers by name), then the rest by number as unsigned values.
bool logicalChannelNumberSorter(ServiceImpl *a, ServiceImpl *b);

// Orders by content id, the guide object's id.
bool serviceComparation(Service *a, Service *b);

} // namespace tessar
