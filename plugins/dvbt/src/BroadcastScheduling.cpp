/*
 * Presents one recorder timer to the engine under the timer's id, and reads its metadata only when
 * asked.
 */
#include "BroadcastScheduling.h"

#include "RecorderMetadata.h"

namespace tessar {

BroadcastScheduling::BroadcastScheduling(const vemo_esg_object &object, Plugin *plugin)
    : Scheduling(plugin, static_cast<unsigned int>(object.id), AV_TYPE_SCHEDULING), object_(object) {}

void BroadcastScheduling::fillMetadata() { readRecorderMetadata(*this, object_, "::bcastscheduling::"); }

} // namespace tessar
