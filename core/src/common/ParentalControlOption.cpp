#include "morvane/ParentalControlOption.h"

namespace {

// A member's listener call runs the group's listeners inside it.
class Member : public Option {
public:
    Member() : Option(CE_LOCK_OPTION_MEMBER_LISTENERS) {}
};

} // namespace

ParentalControlOption::ParentalControlOption() : memberListener_(new ParentalControlOptionListener(this)) {}

ParentalControlOption::~ParentalControlOption() {
    for (Option *member : {enabled_, age_}) {
        if (member)
            member->removeOptionListener(memberListener_);
    }
    delete enabled_;
    delete age_;
    delete memberListener_;
}

void ParentalControlOption::init(std::string ownerId) {
    Option::init(OPTION_TYPE_PARENTAL_CONTROL, OPTION_CATEGORY_GENERAL, std::move(ownerId), groupId,
                 "contentengine.option.parentalcontrol.description", false);
    if (enabled_)
        return;

    // The member listener comes after the first values, so init tells nobody.
    enabled_ = new Member;
    enabled_->init(OPTION_TYPE_BOOLEAN, OPTION_CATEGORY_GENERAL, groupId, enabledId,
                   "contentengine.option.parentalcontrol.enabled.description", false);
    enabled_->setValue(false);
    enabled_->addOptionListener(memberListener_);
    addOption(enabled_);

    age_ = new Member;
    age_->init(OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP, OPTION_CATEGORY_GENERAL, groupId, ageId,
               "contentengine.option.parentalcontrol.age.description", false);
    age_->setValue(0);
    age_->addOptionListener(memberListener_);
    age_->setPossibleIntValuesList({1, 1, 21});
    addOption(age_);
}

void ParentalControlOption::optionChanged(Option *) {
    notifyListeners();
}

void ParentalControlOption::ParentalControlOptionListener::optionChanged(Option *option) {
    group_->optionChanged(option);
}
