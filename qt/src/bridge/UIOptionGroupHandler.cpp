#include "bridge/UIOptionGroupHandler.h"

#include "bridge/UIOptionGroup.h"

bool UIOptionGroupHandler::contains(UIOptionGroup *group) const {
    const QString id = group->getId();
    for (UIOptionGroup *held : groups_)
        if (held == group || held->getId() == id)
            return true;
    return false;
}

bool UIOptionGroupHandler::addUIOptionGroup(UIOptionGroup *group) {
    if (!group || contains(group))
        return false;
    groups_.append(group);
    return true;
}
