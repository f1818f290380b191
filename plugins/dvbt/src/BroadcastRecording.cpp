/*
 * Copies a guide object into an engine recording that carries the object's id, and asks the
 * recorder for texts, rating and feeds only when a method needs them.
 */
#include "BroadcastRecording.h"

#include "RecorderMetadata.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace tessar {

BroadcastRecording::BroadcastRecording(const vemo_esg_object &object, Plugin *plugin)
    : Recording(plugin, static_cast<unsigned int>(object.id), AV_TYPE_RECORDING),
      object_(object),
      scheduled_(object.type == VEMO_ESG_OBJECT_TIMER) {}

void BroadcastRecording::fillMetadata() {
    readRecorderMetadata(*this, object_, "::bcastrecording::");
    // Stores -1 when the object has no usable rating.
    getParentalRating()->setValue(ratingAttribute(object_));
}

std::vector<vemo_esg_object> BroadcastRecording::getFeeds() { return feedsOf(object_); }

} // namespace tessar
