#include "bridge/UIOptionGroupHandler.h"

#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionList.h"

bool UIOptionGroupHandler::contains(UIOptionGroup *group) const {
    if (!group)
        return false;
    const QString id = group->getId();
    for (UIOptionGroup *held : groups_)
        if (held == group || (held->getId() == id && held->getParent() == group->getParent()))
            return true;
    return false;
}

bool UIOptionGroupHandler::addUIOptionGroup(UIOptionGroup *group) {
    if (!group || contains(group))
        return false;
    groups_.append(group);
    for (UIOption *member : group->getOptions()) {
        const int category = member->getCategory();
        UIOptionList *&list = categories_[category];
        if (!list) {
            list = new UIOptionList(this);
            list->setCategoryName(category);
        }
        list->addOption(member);
    }
    return true;
}

void UIOptionGroupHandler::removeUIOptionGroup(UIOptionGroup *group) {
    if (!group)
        return;
    groups_.removeOne(group);
    for (UIOption *member : group->getOptions())
        if (UIOptionList *list = categories_.value(member->getCategory()))
            list->removeOption(member);
}
