#include "morvane/AvContent.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "morvane/ContentEngine.h"
#include "morvane/Provider.h"
#include "morvane/StreamingPlugin.h"

namespace {
std::atomic<int> UNIQUE_OBJECT_ID{0};
} // namespace

Content::Content(unsigned int id, Plugin *plugin) : objectId_(UNIQUE_OBJECT_ID++), id_(id), plugin_(plugin) {}

Content::~Content() = default;

bool Content::hasResource(int) { return false; }

Resource *Content::getResource(int) { return nullptr; }

AvContent::AvContent(unsigned int id, Plugin *plugin, AvType type)
    : Content(id, plugin),
      avType_(type),
      parentalRating_(new ParentalRating(ParentalRating::PARENTAL_RATING_SYSTEM_DEFAULT, -1)) {}

AvContent::~AvContent() { delete parentalRating_; }

std::string AvContent::getTitle() { return AvContent::getName(); }
std::string AvContent::getDescription() { return lockedCopy(fieldsLock_, description_); }
void AvContent::setDescription(std::string description) {
    lockedStore(fieldsLock_, description_, std::move(description));
}
std::string AvContent::getUri() { return lockedCopy(fieldsLock_, uri_); }
void AvContent::setUri(std::string uri) { lockedStore(fieldsLock_, uri_, std::move(uri)); }
std::string AvContent::getLogoUri() { return lockedCopy(fieldsLock_, logoUri_); }
void AvContent::setLogoUri(std::string logoUri) { lockedStore(fieldsLock_, logoUri_, std::move(logoUri)); }

ParentalRating *AvContent::getParentalRating() { return parentalRating_; }

bool AvContent::isBlockedByParentalControl() {
    int limit = 0;
    if (!ContentEngine::getInstance()->getParentalControlStatus(&limit))
        return false;
    const ParentalRating *rating = getParentalRating();
    const int value = rating ? rating->getValue() : -1;
    return value != -1 && value >= limit;
}

bool AvContent::isProtected() { return protected_; }
bool AvContent::isPlayable() { return playable_; }
void AvContent::setPlayable(bool playable) { playable_ = playable; }
bool AvContent::isPlaying() { return playing_; }
void AvContent::setPlaying(bool playing) { playing_ = playing; }
std::vector<std::string> AvContent::getGenres() { return {}; }
std::string AvContent::getDate(DateType) { return {}; }
AvContent::StreamType AvContent::getStreamType() { return streamType_; }

std::string AvContent::getName() { return lockedCopy(fieldsLock_, name_); }
void AvContent::setName(std::string name) { lockedStore(fieldsLock_, name_, std::move(name)); }

void AvContent::setPersistence(bool persistent) { persistence_ = persistent; }
bool AvContent::getPersistence() { return persistence_; }
int AvContent::getDuration() { return lockedCopy(fieldsLock_, duration_); }
void AvContent::setDuration(int seconds) { lockedStore(fieldsLock_, duration_, seconds); }

void AvContent::setFavorite(bool, long) {}
bool AvContent::isFavorite() { return false; }
long AvContent::getFavoritedTime() { return 0; }
void AvContent::setDownloadedTime(long) {}
long AvContent::getDownloadedTime() { return 0; }
void AvContent::setRecommendationsCount(int count) { recommendationsCount_ = count; }
int AvContent::getRecommendationsCount() { return recommendationsCount_; }

void AvContent::addTag(Tag tag) {
    const std::string id = tag.getId();
    std::lock_guard guard(fieldsLock_);
    for (TagPtr &stored : tags_) {
        if (stored->getId() != id)
            continue;
        // Replaced in its place, never written: a reader keeps the tag it was handed.
        if (stored->getName() != tag.getName() || stored->getLogoUri() != tag.getLogoUri())
            stored = std::make_shared<const Tag>(id, tag.getName(), tag.getLogoUri());
        return;
    }
    tags_.push_back(std::make_shared<const Tag>(id, tag.getName(), tag.getLogoUri()));
}

void AvContent::addTags(std::vector<Tag *> tags) {
    for (Tag *tag : tags)
        if (tag)
            addTag(*tag);
}

void AvContent::removeTag(Tag tag) {
    const std::string id = tag.getId();
    std::lock_guard guard(fieldsLock_);
    const auto found =
        std::find_if(tags_.begin(), tags_.end(), [&](const TagPtr &stored) { return stored->getId() == id; });
    if (found != tags_.end())
        tags_.erase(found);
}

bool AvContent::hasTag(std::string id) {
    std::lock_guard guard(fieldsLock_);
    return std::any_of(tags_.begin(), tags_.end(), [&](const TagPtr &stored) { return stored->getId() == id; });
}

bool AvContent::hasTag(Tag tag) { return hasTag(tag.getId()); }

std::vector<TagPtr> AvContent::getTags() { return lockedCopy(fieldsLock_, tags_); }

void AvContent::setProvider(Provider *provider) { provider_ = provider; }

Provider *AvContent::getProvider() { return provider_; }

Provider::Provider(StreamingPlugin *plugin, Tag tag, std::string name, std::string logoUri, bool searchable)
    : plugin_(plugin),
      tag_(std::move(tag)),
      name_(std::move(name)),
      logoUri_(std::move(logoUri)),
      searchable_(searchable) {}

Provider::~Provider() = default;

Tag Provider::getTag() { return tag_; }
void Provider::setTag(Tag tag) {
    tag_.setId(tag.getId());
    tag_.setName(tag.getName());
    tag_.setLogoUri(tag.getLogoUri());
}
std::string Provider::getName() { return name_; }
void Provider::setName(std::string name) { name_ = std::move(name); }
std::string Provider::getLogoUri() { return logoUri_; }
void Provider::setLogoUri(std::string logoUri) { logoUri_ = std::move(logoUri); }
bool Provider::isSearchable() { return searchable_; }
Playlist *Provider::search(std::string query, std::vector<std::string> words) {
    return plugin_ ? plugin_->search(query, words) : nullptr;
}
