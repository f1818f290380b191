// What recordings and schedulings read from their guide object: texts, times and the target
// service's name. A failed read leaves 0 or the empty text.
#pragma once

#include <string>

#include "GuideObject.h"
#include "vemo/vemo_api.h"

namespace tessar {

// `uriPrefix` names the kind of item in its address: "::bcastrecording::" or "::bcastscheduling::".
template <typename Item>
void readRecorderMetadata(Item &item, const vemo_esg_object &object, const char *uriPrefix) {
    item.setName(BroadcastPluginImpl::getStringAttribute(object, VEMO_ATTRIBUTE_NAME));
    item.setDescription(BroadcastPluginImpl::getStringAttribute(object, VEMO_ATTRIBUTE_DESCRIPTION));
    const long start = static_cast<long>(BroadcastPluginImpl::getIntAttribute(object, VEMO_ATTRIBUTE_START_TIME));
    const long end = static_cast<long>(BroadcastPluginImpl::getIntAttribute(object, VEMO_ATTRIBUTE_END_TIME));
    item.setStartTimeT(start);
    item.setEndTimeT(end);
    item.setStartTime(BroadcastPluginImpl::getStringAttribute(object, VEMO_ATTRIBUTE_START_TIME_TEXT) + "Z");
    item.setEndTime(BroadcastPluginImpl::getStringAttribute(object, VEMO_ATTRIBUTE_END_TIME_TEXT) + "Z");
    item.setDuration(static_cast<int>(end - start));
    item.setTargetServiceName(BroadcastPluginImpl::getStringAttribute(object, VEMO_ATTRIBUTE_SERVICE_NAME));
    item.setMainUrl(uriPrefix + item.getName() + "::" + std::to_string(start) + "::" + std::to_string(end));
}

} // namespace tessar
