#include "morvane/Service.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "morvane/Plugin.h"
#include "morvane/Program.h"

Service::Service(unsigned int id, Plugin *plugin) : AvContent(id, plugin, AV_TYPE_SERVICE) {
    type_ = CONTENT_TYPE_BROADCAST;
}

std::vector<Program *> Service::getPrograms(bool) {
    std::puts("BroadcastPlugin: getPrograms no base class implementation");
    return {};
}

int Service::getQuality() { return static_cast<int>(quality_); }

unsigned int Service::getChannelNumber() { return channelNumber_; }

int Service::getOriginalNetwork() { return -1; }

Program *Service::getCurrentProgram() { return nullptr; }

std::vector<Program *> Service::getPrograms(int from, int to) {
    const std::vector<Program *> all = getPrograms(true);
    if (!plugin_ || plugin_->getState() != Plugin::PLUGIN_STATE_READY)
        return {};
    const auto start = [](Program *program) { return static_cast<int32_t>(program->getStartTimeT()); };
    // The list is sorted by start time; programmes sharing a start time at either edge are all
    // kept.
    const auto first = std::partition_point(all.begin(), all.end(), [&](Program *p) { return start(p) < from; });
    if (first == all.end() || start(*first) >= to)
        return {};
    const auto last = std::partition_point(first, all.end(), [&](Program *p) { return start(p) <= to; });
    return {first, last};
}

std::string Service::getName() { return AvContent::getName(); }

AvContent::StreamType Service::getStreamType() { return streamType_; }

bool Service::isProtected() { return protected_; }

bool Service::equals(Service *other) {
    if (!other || other->getId() != id_)
        return false;
    Plugin *otherPlugin = other->getPlugin();
    if (!plugin_ || !otherPlugin)
        return plugin_ == otherPlugin;
    return plugin_->getId() == otherPlugin->getId();
}
