#include "ServiceImpl.h"

#include <cstdlib>
#include <mutex>

#include "GuideObject.h"
#include "morvane/CeResourceLoader.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace tessar {

ServiceImpl::ServiceImpl(const vemo_esg_object &object, Plugin *plugin)
    : Service(static_cast<unsigned int>(object.id), plugin),
      object_(object) {}

std::string ServiceImpl::getName() {
    std::lock_guard guard(lock_);
    if (!nameRead_) {
        nameCache_ = stringAttribute(object_, VEMO_ATTRIBUTE_NAME);
        nameRead_ = true;
    }
    return nameCache_;
}

std::string ServiceImpl::getLogoUri() {
    std::lock_guard guard(lock_);
    if (logoCache_.empty())
        logoCache_ = stringAttribute(object_, VEMO_ATTRIBUTE_LOGO_FILE);
    return logoCache_;
}

bool ServiceImpl::hasResource(int kind) {
    if (kind == 0)
        return !getLogoUri().empty();
    std::lock_guard guard(lock_);
    return !logoCache_.empty();
}

Resource *ServiceImpl::getResource(int kind) {
    const std::string logo = getLogoUri();
    return kind == 0 && !logo.empty() ? CeResourceLoader::getResource(logo, 0) : nullptr;
}

std::string ServiceImpl::getUri() {
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    std::string uri;
    if (vemo_esg_object_feeds_get(&object_, &feeds, &count) == 0 && feeds && count > 0)
        uri = stringAttribute(feeds[0], VEMO_ATTRIBUTE_FILE_LOCATION);
    mibu_mem_free(feeds);
    return uri;
}

ParentalRating *ServiceImpl::getParentalRating() {
    std::lock_guard guard(lock_);
    if (!ratingRead_) {
        const std::string text = stringAttribute(object_, VEMO_ATTRIBUTE_PARENTAL_RATING);
        parentalRating_->setValue(text.empty() ? -1 : std::atoi(text.c_str()));
        ratingRead_ = true;
    }
    return parentalRating_;
}

bool ServiceImpl::isProtected() { return boolAttribute(object_, VEMO_ATTRIBUTE_PROTECTED); }

AvContent::StreamType ServiceImpl::getStreamType() {
    const std::vector<int32_t> types = intArrayAttribute(object_, VEMO_ATTRIBUTE_STREAM_TYPES);
    if (types.empty())
        return STREAM_TYPE_NONE;
    return types.front() == STREAM_TYPE_TV      ? STREAM_TYPE_TV
           : types.front() == STREAM_TYPE_RADIO ? STREAM_TYPE_RADIO
                                                : STREAM_TYPE_NONE;
}

std::vector<Program *> ServiceImpl::getPrograms(bool) { return {}; }

int ServiceImpl::getQuality() {
    std::lock_guard guard(lock_);
    if (qualityCache_ == -1)
        qualityCache_ = static_cast<int>(intAttribute(object_, VEMO_ATTRIBUTE_QUALITY));
    return qualityCache_;
}

int ServiceImpl::channelNumber() {
    std::lock_guard guard(lock_);
    if (numberCache_ <= 0)
        numberCache_ = static_cast<int>(intAttribute(object_, VEMO_ATTRIBUTE_CHANNEL_NUMBER));
    return numberCache_;
}

unsigned int ServiceImpl::getChannelNumber() { return static_cast<unsigned int>(channelNumber()); }

int ServiceImpl::getOriginalNetwork() { return static_cast<int>(intAttribute(object_, VEMO_ATTRIBUTE_NETWORK)); }

bool logicalChannelNumberSorter(ServiceImpl *a, ServiceImpl *b) {
    const AvContent::StreamType typeA = a->getStreamType();
    const AvContent::StreamType typeB = b->getStreamType();
    const bool listedA = typeA == AvContent::STREAM_TYPE_TV || typeA == AvContent::STREAM_TYPE_RADIO;
    const bool listedB = typeB == AvContent::STREAM_TYPE_TV || typeB == AvContent::STREAM_TYPE_RADIO;
    if (typeA == typeB && listedA) {
        if (a->channelNumber() != b->channelNumber())
            return a->channelNumber() < b->channelNumber();
        return a->getName() < b->getName();
    }
    if (listedA || listedB)
        return listedA && (!listedB || typeA == AvContent::STREAM_TYPE_TV);
    return a->getChannelNumber() < b->getChannelNumber();
}

} // namespace tessar
