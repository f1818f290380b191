/*
 * Answers two questions from one map: contains looks only for the key, while the look-ups take a
 * null value as no programme, so a refused event is known yet never handed out.
 */
#include "ProgramCache.h"

namespace tessar {

bool ProgramCache::contains(unsigned int service, int32_t event) const {
    return programs_.count({event, service}) != 0;
}

void ProgramCache::insert(unsigned int service, int32_t event, ProgramImpl *program) {
    // Replaces an earlier entry without deleting its programme.
    programs_[{event, service}] = program;
}

void ProgramCache::refuse(unsigned int service, int32_t event) { programs_[{event, service}] = nullptr; }

ProgramImpl *ProgramCache::get(unsigned int service, int32_t event) const {
    const auto found = programs_.find({event, service});
    return found == programs_.end() ? nullptr : found->second;
}

ProgramImpl *ProgramCache::findByEvent(int32_t event) const {
    // With keys (7,3), (7,9) and (8,1), event 7 visits the first two and stops at the third.
    for (auto it = programs_.lower_bound({event, 0}); it != programs_.end() && it->first.first == event; ++it)
        if (it->second)
            return it->second;
    return nullptr;
}

std::vector<ProgramImpl *> ProgramCache::all() const {
    std::vector<ProgramImpl *> out;
    out.reserve(programs_.size());
    for (const auto &[key, program] : programs_)
        if (program)
            out.push_back(program);
    return out;
}

} // namespace tessar
