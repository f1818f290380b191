#include "bridge/BasePluginCfgObject.h"

AbstractNotifier *BasePluginCfgObject::getNotifier(AbstractNotifier::NotifierType type) {
    for (AbstractNotifier *notifier : notifiers_)
        if (notifier && notifier->getType() == type)
            return notifier;
    return nullptr;
}
