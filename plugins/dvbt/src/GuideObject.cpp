/*
 * Reads guide-object attributes and feed lists from the core and turns a failed read into a
 * neutral value: 0, false, empty text, an empty list, or -1 for a rating. Texts and lists are
 * copied into the function's own container before the core's buffer is released, so results stay
 * valid afterwards.
 */
#include "GuideObject.h"

#include <charconv>
#include <mutex>

#include "morvane/CeMutex.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace tessar {

// A stored 0 and a failed read look the same to the caller.
int64_t BroadcastPluginImpl::getIntAttribute(const vemo_esg_object &object, int32_t attribute) {
    int64_t value = 0;
    return vemo_attribute_get_int(&object, attribute, &value) == 0 ? value : 0;
}

bool BroadcastPluginImpl::getBoolAttribute(const vemo_esg_object &object, int32_t attribute) {
    int32_t value = 0;
    // Only exactly 1 is true; another non-zero value reads as false.
    return vemo_attribute_get_bool(&object, attribute, &value) == 0 && value == 1;
}

std::vector<int32_t> BroadcastPluginImpl::getIntArrayAttribute(const vemo_esg_object &object, int32_t attribute) {
    int32_t *values = nullptr;
    uint32_t count = 0;
    std::vector<int32_t> out;
    if (vemo_attribute_get_array_int(&object, attribute, &values, &count) == 0 && values)
        out.assign(values, values + count);
    mibu_mem_free(values);
    return out;
}

std::string BroadcastPluginImpl::getStringAttribute(const vemo_esg_object &object, int32_t attribute) {
    static CeMutex *getstring = new CeMutex("getstring", CE_LOCK_GUIDE_TEXT); // kept to the end of the process
    // Held until the text is copied and its buffer released.
    std::lock_guard guard(*getstring);
    char *text = nullptr;
    std::string out;
    if (vemo_attribute_get_str(&object, attribute, &text) == 0 && text)
        out = text;
    mibu_mem_free(text);
    return out;
}

int ratingAttribute(const vemo_esg_object &object) {
    const std::string text = BroadcastPluginImpl::getStringAttribute(object, VEMO_ATTRIBUTE_PARENTAL_RATING);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 1 to 255: "12" gives 12, while "0", "12+" and "256"
    // give -1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0 || value > 255)
        return -1;
    return value;
}

std::vector<vemo_esg_object> feedsOf(const vemo_esg_object &object) {
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    std::vector<vemo_esg_object> out;
    if (vemo_esg_object_feeds_get(&object, &feeds, &count) == 0 && feeds)
        out.assign(feeds, feeds + count);
    mibu_mem_free(feeds);
    return out;
}

} // namespace tessar
