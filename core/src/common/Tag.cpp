#include "morvane/Tag.h"

#include <algorithm>

Tag::Tag(std::string id, std::string name, std::string logoUri)
    : id_(std::move(id)), name_(std::move(name)), logoUri_(std::move(logoUri)) {}

std::string Tag::getId() const {
    return id_;
}

void Tag::setId(std::string id) {
    id_ = std::move(id);
}

std::string Tag::getName() const {
    return name_;
}

void Tag::setName(std::string name) {
    name_ = std::move(name);
}

std::string Tag::getLogoUri() const {
    return logoUri_;
}

void Tag::setLogoUri(std::string logoUri) {
    logoUri_ = std::move(logoUri);
}

bool Tag::compareTags(const TagPtr &first, const TagPtr &second) { return first->getId() < second->getId(); }

std::vector<TagPtr> Tag::sortTags(std::vector<TagPtr> tags) {
    std::sort(tags.begin(), tags.end(), compareTags);
    return tags;
}
