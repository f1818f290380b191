/*
 * Serves the guide data of one broadcast event. A getter asks the core for its attribute when the
 * cached value still holds its unread mark, then answers from the cache. All cached values and the
 * link to the following event are guarded by lock_, which stays held during the read from the
 * core, so two threads don't fetch the same value twice. Feeds are the exception: they are looked
 * up anew on each call.
 */
#include "ProgramImpl.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "GuideObject.h"
#include "ServiceImpl.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace tessar {

ProgramImpl::ProgramImpl(const vemo_esg_object &object, ServiceImpl *parent, Plugin *plugin)
    : Program(static_cast<unsigned int>(object.id), plugin),
      object_(object),
      parent_(parent) {
    service_ = parent;
    reset();
}

// Runs without lock_, which is fine only while the constructor is the caller and no other thread
// can know the object.
void ProgramImpl::reset() {
    AvContent::setName(kUnknownTitle);
    AvContent::setDescription(kUnknownTitle);
    startTime_ = kUnknownTime;
    endTime_ = kUnknownTime;
    startTimeT_ = -1;
    endTimeT_ = -1;
    ratingRead_ = false;
    parentalRating_->setValue(-1);
}

std::string ProgramImpl::getTitle() {
    std::lock_guard guard(lock_);
    std::string title = AvContent::getName();
    // The placeholder marks an unread title, so an empty title from the core is kept and not asked
    // for again.
    if (title == kUnknownTitle) {
        title = BroadcastPluginImpl::getStringAttribute(object_, VEMO_ATTRIBUTE_NAME);
        AvContent::setName(title);
    }
    return title;
}

std::string ProgramImpl::getDescription() {
    std::lock_guard guard(lock_);
    std::string description = AvContent::getDescription();
    if (description == kUnknownTitle) {
        description = BroadcastPluginImpl::getStringAttribute(object_, VEMO_ATTRIBUTE_DESCRIPTION);
        AvContent::setDescription(description);
    }
    return description;
}

std::string ProgramImpl::getStartTime() {
    std::lock_guard guard(lock_);
    // The suffix is stored with the text, so later calls don't append it a second time.
    if (startTime_ == kUnknownTime)
        startTime_ = BroadcastPluginImpl::getStringAttribute(object_, VEMO_ATTRIBUTE_START_TIME_TEXT) + "Z";
    return startTime_;
}

std::string ProgramImpl::getEndTime() {
    std::lock_guard guard(lock_);
    if (endTime_ == kUnknownTime)
        endTime_ = BroadcastPluginImpl::getStringAttribute(object_, VEMO_ATTRIBUTE_END_TIME_TEXT) + "Z";
    return endTime_;
}

long ProgramImpl::getStartTimeT() {
    std::lock_guard guard(lock_);
    if (startTimeT_ == -1)
        startTimeT_ = static_cast<int32_t>(BroadcastPluginImpl::getIntAttribute(object_, VEMO_ATTRIBUTE_START_TIME));
    return startTimeT_;
}

long ProgramImpl::getEndTimeT() {
    std::lock_guard guard(lock_);
    if (endTimeT_ == -1)
        endTimeT_ = static_cast<int32_t>(BroadcastPluginImpl::getIntAttribute(object_, VEMO_ATTRIBUTE_END_TIME));
    return endTimeT_;
}

ParentalRating *ProgramImpl::getParentalRating() {
    std::lock_guard guard(lock_);
    // Needs a flag of its own: -1 is also a valid result of the read, so the value can't tell
    // unread from unrated.
    if (!ratingRead_) {
        parentalRating_->setValue(ratingAttribute(object_));
        ratingRead_ = true;
    }
    return parentalRating_;
}

// Leaves times and rating cached, so the order of the service's list, sorted by start time, is not
// disturbed.
void ProgramImpl::flushTexts() {
    std::lock_guard guard(lock_);
    AvContent::setName(kUnknownTitle);
    AvContent::setDescription(kUnknownTitle);
}

std::vector<vemo_esg_object> ProgramImpl::getFeeds() { return feedsOf(object_); }

int ProgramImpl::getFeedType(const vemo_esg_object *feed) {
    return feed ? static_cast<int>(BroadcastPluginImpl::getIntAttribute(*feed, VEMO_ATTRIBUTE_FEED_TYPE)) : 0;
}

std::string ProgramImpl::getFeedAudioLanguage(const vemo_esg_object *feed) {
    return getFeedStringAttribute(feed, VEMO_ATTRIBUTE_AUDIO_LANGUAGE);
}

std::string ProgramImpl::getFeedStringAttribute(const vemo_esg_object *feed, int32_t attribute) {
    return feed ? BroadcastPluginImpl::getStringAttribute(*feed, attribute) : std::string();
}

// ServiceImpl::update() sets this link, with null for the last event. The pointer is not owned.
void ProgramImpl::setNextProgram(ProgramImpl *next) {
    std::lock_guard guard(lock_);
    next_ = next;
}

ProgramImpl *ProgramImpl::getNextProgram() {
    std::lock_guard guard(lock_);
    return next_;
}

std::string ProgramImpl::time_t_to_time_str(long seconds) {
    struct tm local {};
    if (mibu_localtime_s(seconds, &local) != 0)
        return {};
    char text[80];
    // struct tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 prints as
    // 2024-01. No zone suffix is added, as the time is local.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

bool programComparation(Program *a, Program *b) { return a->getId() < b->getId(); }

} // namespace tessar
