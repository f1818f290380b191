// The parental-control settings: an "enabled" switch and an age limit from 1 to 21. A change
// of either member is passed to the group's own listeners with the group itself, so a listener
// reads both members from it.
#pragma once

#include <string>

#include "morvane/Option.h"
#include "vemo/vemo_export.h"

class VEMO_EXPORT ParentalControlOption : public OptionGroup {
public:
    static constexpr const char *groupId = "contentengine.option.parentalcontrol.id";
    static constexpr const char *enabledId = "contentengine.option.parentalcontrol.enabled.id";
    static constexpr const char *ageId = "contentengine.option.parentalcontrol.age.id";

    ParentalControlOption();
    ~ParentalControlOption() override;

    // Sets the group up and creates its two members (enabled false, age 0); calls no listener.
    virtual void init(std::string ownerId);
    using OptionGroup::init;
    virtual void optionChanged(Option *option);

private:
    class ParentalControlOptionListener : public OptionListener {
    public:
        explicit ParentalControlOptionListener(ParentalControlOption *group) : group_(group) {}
        void optionChanged(Option *option) override;

    private:
        ParentalControlOption *group_;
    };

    ParentalControlOptionListener *memberListener_;
    // The members init creates; the group owns them.
    Option *enabled_ = nullptr;
    Option *age_ = nullptr;
};
