// One programme event of a service's guide: a Program over one guide object of the core. Its
// texts, times and rating are read from the core on first use and kept; the service owns it.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Program.h"
#include "vemo/vemo_types.h"

namespace tessar {

class ServiceImpl;

class ProgramImpl : public Program {
public:
    // What an unread text holds.
    static constexpr const char *kUnknownTitle = "unknown_program_title";
    static constexpr const char *kUnknownTime = "unknown_program_time";

    ProgramImpl(const vemo_esg_object &object, ServiceImpl *parent, Plugin *plugin);

    std::string getTitle() override;
    std::string getDescription() override;
    // Minimum age; -1 when the broadcast gives none (no text, not a number, or the core's 0).
    ParentalRating *getParentalRating() override;
    // "%Y-%m-%dT%H:%M:%SZ" (UTC).
    std::string getStartTime() override;
    std::string getEndTime() override;
    long getStartTimeT() override;
    long getEndTimeT() override;

    // Puts the title and the description back to unread, so that the next read asks the core.
    void flushTexts();

    // The feeds of the programme's guide object; the service's feeds when the core lists none
    // for the event itself.
    std::vector<vemo_esg_object> getFeeds();
    static int getFeedType(const vemo_esg_object *feed);
    static std::string getFeedAudioLanguage(const vemo_esg_object *feed);
    static std::string getFeedStringAttribute(const vemo_esg_object *feed, int32_t attribute);

    ServiceImpl *getParent() const { return parent_; }
    void setNextProgram(ProgramImpl *next);
    ProgramImpl *getNextProgram();
    const vemo_esg_object &object() const { return object_; }

    // Local time as "YYYY-MM-DDTHH:MM:SS".
    static std::string time_t_to_time_str(long seconds);

private:
    void reset();

    const vemo_esg_object object_;
    ServiceImpl *const parent_;
    CeMutex lock_{"ProgramImpl::lock_", CE_LOCK_BROADCAST_PROGRAMME}; // guards the caches and the link below
    ProgramImpl *next_ = nullptr;
    bool ratingRead_ = false;
};

// Orders by content id, the programme event's id.
bool programComparation(Program *a, Program *b);

} // namespace tessar
