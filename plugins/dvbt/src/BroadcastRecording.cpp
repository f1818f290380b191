#include "BroadcastRecording.h"

#include <charconv>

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
    // No rating text, or one that is no number, leaves the recording unrated.
    const std::string text = stringAttribute(object_, VEMO_ATTRIBUTE_PARENTAL_RATING);
    int rating = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rating);
    if (error != std::errc() || end != text.data() + text.size())
        rating = -1;
    getParentalRating()->setValue(rating);
}

std::vector<vemo_esg_object> BroadcastRecording::getFeeds() {
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    std::vector<vemo_esg_object> out;
    if (vemo_esg_object_feeds_get(&object_, &feeds, &count) == 0 && feeds)
        out.assign(feeds, feeds + count);
    mibu_mem_free(feeds);
    return out;
}

} // namespace tessar
