// Every programme the guide passes made, by service and event id: event ids are unique within
// one service only, so two services may carry the same one. The cache does not own the
// programmes (their services do) and takes no lock: the plug-in's service lock guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tessar {

class ProgramImpl;

class ProgramCache {
public:
    // True when the event was read before: made into a programme, or refused.
    bool contains(unsigned int service, int32_t event) const;
    void insert(unsigned int service, int32_t event, ProgramImpl *program);
    // An event whose data could not be used; it is not read again.
    void refuse(unsigned int service, int32_t event);
    ProgramImpl *get(unsigned int service, int32_t event) const;
    // The first programme with that event id, whichever service; null when none.
    ProgramImpl *findByEvent(int32_t event) const;
    // Ascending by event id, then by service id.
    std::vector<ProgramImpl *> all() const;
    void clear() { programs_.clear(); }
    size_t size() const { return programs_.size(); }

private:
    // Keyed (event, service), so that the look-up by event id is a range; refused events map to
    // null.
    std::map<std::pair<int32_t, unsigned int>, ProgramImpl *> programs_;
};

} // namespace tessar
