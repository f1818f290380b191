// A category or catalogue label of a content: an id (a dotted key whose first part names the
// family, such as "catalog.personal" or "provider.x"), a display name and a logo address.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vemo/vemo_export.h"

class VEMO_EXPORT Tag {
public:
    Tag() = default;
    Tag(std::string id, std::string name, std::string logoUri = std::string());
    Tag(const Tag &) = default;
    Tag &operator=(const Tag &) = default;
    virtual ~Tag() = default;

    virtual std::string getId() const;
    virtual void setId(std::string id);
    virtual std::string getName() const;
    virtual void setName(std::string name);
    virtual std::string getLogoUri() const;
    virtual void setLogoUri(std::string logoUri);

    // True when the first tag's id sorts before the second's, byte by byte.
    static bool compareTags(const std::shared_ptr<const Tag> &first, const std::shared_ptr<const Tag> &second);
    static std::vector<std::shared_ptr<const Tag>> sortTags(std::vector<std::shared_ptr<const Tag>> tags);

private:
    std::string id_;
    std::string name_;
    std::string logoUri_;
};

// A tag as contents hand it out: shared, so that it lives as long as any reader holds it, and
// never changed once made (a content replaces a tag whose texts change).
using TagPtr = std::shared_ptr<const Tag>;
