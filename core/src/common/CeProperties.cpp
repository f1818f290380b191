#include "morvane/CeProperties.h"

bool CeProperties::getProperty(std::string key, std::string *value) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return false;
    if (value)
        *value = it->second;
    return true;
}

void CeProperties::setProperty(std::string key, std::string value) {
    values_.emplace(std::move(key), std::move(value));
}

std::vector<std::string> CeProperties::getKeys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto &entry : values_)
        keys.push_back(entry.first);
    return keys;
}
