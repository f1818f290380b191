// A small in-memory map of string keys to string values, ordered by key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vemo/vemo_export.h"

class VEMO_EXPORT CeProperties {
public:
    CeProperties() = default;
    virtual ~CeProperties() = default;
    CeProperties(const CeProperties &) = default;
    CeProperties &operator=(const CeProperties &) = default;

    // Copies the value into *value when the key is present; otherwise *value stays as it was.
    bool getProperty(std::string key, std::string *value) const;
    // A key already present keeps its first value.
    void setProperty(std::string key, std::string value);
    // In ascending byte order.
    std::vector<std::string> getKeys() const;

private:
    std::map<std::string, std::string> values_;
};
