// A channel of the broadcast plug-in: a Service over one guide object of the core. Its name,
// logo address, channel number, protection, quality and rating are read from the core on first
// use and kept; the plug-in owns every service it makes.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Service.h"
#include "vemo/vemo_types.h"

namespace tessar {

class ServiceImpl : public Service {
public:
    ServiceImpl(const vemo_esg_object &object, Plugin *plugin);

    std::string getName() override;
    // The core's logo address; empty when it has none (a logo database then finds the logo by
    // original network and name).
    std::string getLogoUri() override;
    // The logo as a resource (kind 0) of the engine's resource cache; null for other kinds or
    // without a logo address.
    bool hasResource(int kind) override;
    Resource *getResource(int kind) override;
    std::string getUri() override;
    ParentalRating *getParentalRating() override;
    bool isProtected() override;
    StreamType getStreamType() override;
    // Programmes come with the programme guide; until then a service has none.
    std::vector<Program *> getPrograms(bool all) override;
    int getQuality() override;
    unsigned int getChannelNumber() override;
    int getOriginalNetwork() override;

    // The signed channel number (read again while it is 0 or less).
    int channelNumber();
    const vemo_esg_object &object() const { return object_; }

private:
    const vemo_esg_object object_;
    CeMutex lock_; // guards the caches below
    bool nameRead_ = false;
    std::string nameCache_;
    std::string logoCache_;
    int numberCache_ = -1;
    int qualityCache_ = -1;
    bool ratingRead_ = false;
};

// True when `a` goes before `b`: television by channel number, then radio by channel number
// (equal numbers by name), then the rest by number as unsigned values.
bool logicalChannelNumberSorter(ServiceImpl *a, ServiceImpl *b);

} // namespace tessar
