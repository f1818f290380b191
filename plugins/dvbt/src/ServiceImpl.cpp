/*
 * Presents one broadcast service of the guide and owns its programme events. Attributes come from
 * the core, some of them cached under lock_, while the event list and its sorted state are guarded
 * by programLock_. After a batch of addProgram() calls, update() must run: it sorts the list and
 * links each event to its successor, and getNextProgram() follows those links. Methods holding
 * programLock_ call others that take it again, so it has to be a lock its holder can re-enter.
 * Reading an event's times takes that event's own lock inside programLock_.
 */
#include "ServiceImpl.h"

#include <algorithm>
#include <mutex>

#include "GuideObject.h"
#include "ProgramImpl.h"
#include "morvane/CeResourceLoader.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace tessar {

ServiceImpl::ServiceImpl(const vemo_esg_object &object, Plugin *plugin)
    : Service(static_cast<unsigned int>(object.id), plugin),
      object_(object) {
    setQuality(-1);
}

// Events added with addProgram() are deleted here, so pointers from the list getters must not be
// used after the service is gone.
ServiceImpl::~ServiceImpl() {
    std::lock_guard guard(programLock_);
    for (Program *program : programs_)
        delete program;
    programs_.clear();
}

std::string ServiceImpl::getName() {
    std::lock_guard guard(lock_);
    // A flag, not an empty string, marks the name as unread, so a service without a name is asked
    // about just once.
    if (!nameRead_) {
        nameCache_ = BroadcastPluginImpl::getStringAttribute(object_, VEMO_ATTRIBUTE_NAME);
        nameRead_ = true;
    }
    return nameCache_;
}

std::string ServiceImpl::getLogoUri() {
    std::lock_guard guard(lock_);
    // Here an empty string means unread, so a service without a logo asks the core again on each
    // call.
    if (logoCache_.empty())
        logoCache_ = BroadcastPluginImpl::getStringAttribute(object_, VEMO_ATTRIBUTE_LOGO_FILE);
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
    const std::vector<vemo_esg_object> feeds = getFeeds();
    return feeds.empty() ? std::string()
                         : BroadcastPluginImpl::getStringAttribute(feeds.front(), VEMO_ATTRIBUTE_FILE_LOCATION);
}

ParentalRating *ServiceImpl::getParentalRating() {
    {
        // This lock covers only the service's own rating and is released before the event list is
        // searched, so lock_ is not held while programLock_ is taken.
        std::lock_guard guard(lock_);
        if (!ratingRead_) {
            parentalRating_->setValue(ratingAttribute(object_));
            ratingRead_ = true;
        }
    }
    Program *current = getCurrentProgram();
    if (!current)
        return parentalRating_;
    ParentalRating *programme = current->getParentalRating();
    return programRatingApplies(parentalRating_->getValue(), programme->getValue()) ? programme : parentalRating_;
}

bool programRatingApplies(int service, int programme) {
    // Unrated programmes must not lift the service's own limit.
    return programme >= 0 && (service < 0 || programme < service);
}

bool ServiceImpl::isProtected() { return BroadcastPluginImpl::getBoolAttribute(object_, VEMO_ATTRIBUTE_PROTECTED); }

AvContent::StreamType ServiceImpl::getStreamType() {
    const std::vector<int32_t> types = BroadcastPluginImpl::getIntArrayAttribute(object_, VEMO_ATTRIBUTE_STREAM_TYPES);
    // Only the first listed type counts, and a value that is neither TV nor radio is reported as
    // none.
    if (types.empty())
        return STREAM_TYPE_NONE;
    return types.front() == STREAM_TYPE_TV      ? STREAM_TYPE_TV
           : types.front() == STREAM_TYPE_RADIO ? STREAM_TYPE_RADIO
                                                : STREAM_TYPE_NONE;
}

std::vector<Program *> ServiceImpl::getPrograms(bool all) {
    std::lock_guard guard(programLock_);
    sortPrograms();
    return all ? programs_ : getCurrentPrograms();
}

void ServiceImpl::sortPrograms() {
    std::lock_guard guard(programLock_);
    // Sorting is put off until someone needs the order, so adding many events costs one sort and
    // not one per event.
    if (!needsSort_)
        return;
    std::sort(programs_.begin(), programs_.end(),
              [](Program *a, Program *b) { return a->getStartTimeT() < b->getStartTimeT(); });
    needsSort_ = false;
}

std::vector<Program *> ServiceImpl::getCurrentPrograms() {
    const long now = ContentEngine::getInstance()->getTimeI(true);
    std::lock_guard guard(programLock_);
    std::vector<Program *> current;
    // Tests the end time alone, so events that have not begun yet are included as well as the
    // running one.
    for (Program *program : programs_)
        if (program->getEndTimeT() > now)
            current.push_back(program);
    return current;
}

// Binary search over the events sorted by start time, giving null when none covers the present.
// With events 0-10, 10-20 and 30-40 and now = 25, the middle one lies in the past, so low becomes
// 2; the last lies in the future, so high becomes 1 and the loop ends.
Program *ServiceImpl::getCurrentProgram() {
    const long now = ContentEngine::getInstance()->getTimeI(true);
    std::lock_guard guard(programLock_);
    const std::vector<Program *> sorted = getPrograms(true);
    long low = 0;
    long high = static_cast<long>(sorted.size()) - 1;
    while (low <= high) {
        const long middle = (low + high) / 2;
        Program *program = sorted[static_cast<size_t>(middle)];
        // Both comparisons are strict, so an event still matches at the exact second it starts or
        // ends. When one ends as the next begins, the search returns whichever it meets first.
        if (program->getStartTimeT() < now && program->getEndTimeT() < now)
            low = middle + 1;
        else if (program->getStartTimeT() > now && program->getEndTimeT() > now)
            high = middle - 1;
        else
            return program;
    }
    return nullptr;
}

Program *ServiceImpl::getNextProgram() {
    const long now = ContentEngine::getInstance()->getTimeI(true);
    std::lock_guard guard(programLock_);
    if (auto *current = static_cast<ProgramImpl *>(getCurrentProgram()))
        return current->getNextProgram();
    if (programs_.empty())
        return nullptr;
    sortPrograms();
    auto *program = static_cast<ProgramImpl *>(programs_.front());
    // Reached in a gap between events: follows the links from the earliest event to the first that
    // starts after now, or to null when none is left.
    while (program && now >= program->getStartTimeT())
        program = program->getNextProgram();
    return program;
}

// Takes ownership of the event. Its link stays null until update() runs.
void ServiceImpl::addProgram(ProgramImpl *program) {
    std::lock_guard guard(programLock_);
    needsSort_ = true;
    programs_.push_back(program);
}

void ServiceImpl::update() {
    std::lock_guard guard(programLock_);
    sortPrograms();
    for (size_t i = 0; i < programs_.size(); ++i)
        static_cast<ProgramImpl *>(programs_[i])
            ->setNextProgram(i + 1 < programs_.size() ? static_cast<ProgramImpl *>(programs_[i + 1]) : nullptr);
}

void ServiceImpl::flush() {
    // Goes through a copy of the list, so programLock_ is not held while the events take their own
    // locks.
    for (Program *program : getProgramList())
        static_cast<ProgramImpl *>(program)->flushTexts();
}

std::vector<Program *> ServiceImpl::getProgramList() {
    std::lock_guard guard(programLock_);
    return programs_;
}

std::vector<vemo_esg_object> ServiceImpl::getFeeds() { return feedsOf(object_); }

bool ServiceImpl::containsProgram(const std::vector<Program *> &programs, const vemo_esg_object &event) {
    return std::any_of(programs.begin(), programs.end(),
                       [&](Program *p) { return p->getId() == static_cast<unsigned int>(event.id); });
}

int ServiceImpl::getQuality() {
    std::lock_guard guard(lock_);
    // -1 means unread. The constructor stores it through an unsigned conversion, and it must still
    // compare equal to -1 here.
    if (Service::getQuality() == -1)
        setQuality(static_cast<int>(BroadcastPluginImpl::getIntAttribute(object_, VEMO_ATTRIBUTE_QUALITY)));
    return Service::getQuality();
}

void ServiceImpl::setQuality(int quality) { Service::setQuality(static_cast<unsigned int>(quality)); }

int ServiceImpl::channelNumber() {
    std::lock_guard guard(lock_);
    // Only a positive number is kept; zero or less is asked for again on the next call.
    if (numberCache_ <= 0)
        numberCache_ = static_cast<int>(BroadcastPluginImpl::getIntAttribute(object_, VEMO_ATTRIBUTE_CHANNEL_NUMBER));
    return numberCache_;
}

unsigned int ServiceImpl::getChannelNumber() { return static_cast<unsigned int>(channelNumber()); }

int ServiceImpl::getOriginalNetwork() {
    return static_cast<int>(BroadcastPluginImpl::getIntAttribute(object_, VEMO_ATTRIBUTE_NETWORK));
}

int ServiceImpl::getSourceID() {
    return static_cast<int>(BroadcastPluginImpl::getIntAttribute(object_, VEMO_ATTRIBUTE_SOURCE));
}

// Puts TV first, then radio, then the rest, and sorts by channel number within a group: TV 5, TV
// 7, radio 1.
bool logicalChannelNumberSorter(ServiceImpl *a, ServiceImpl *b) {
    const AvContent::StreamType typeA = a->getStreamType();
    const AvContent::StreamType typeB = b->getStreamType();
    const bool listedA = typeA == AvContent::STREAM_TYPE_TV || typeA == AvContent::STREAM_TYPE_RADIO;
    const bool listedB = typeB == AvContent::STREAM_TYPE_TV || typeB == AvContent::STREAM_TYPE_RADIO;
    if (typeA == typeB && listedA) {
        if (a->channelNumber() != b->channelNumber())
            return a->channelNumber() < b->channelNumber();
        // The name decides between equal numbers of the same type, so their order doesn't depend
        // on the input.
        return a->getName() < b->getName();
    }
    // At least one side is TV or radio here and the types differ. TV wins over radio, either wins
    // over the rest, and swapping the arguments gives the opposite answer, as a sort requires.
    if (listedA || listedB)
        return listedA && (!listedB || typeA == AvContent::STREAM_TYPE_TV);
    return a->getChannelNumber() < b->getChannelNumber();
}

bool serviceComparation(Service *a, Service *b) { return a->getId() < b->getId(); }

} // namespace tessar
