// Reads of guide-object attributes through the core beyond the plug-in's four attribute getters
// (BroadcastPluginImpl::getIntAttribute and the rest).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BroadcastPluginImpl.h"
#include "vemo/vemo_types.h"

namespace tessar {

// The parental rating (a minimum age) of a guide object; -1 when it has none. The core answers
// "0" for a rating descriptor's "undefined", so only a positive age counts.
int ratingAttribute(const vemo_esg_object &object);
// The feeds of a guide object in the core's order; empty when the core lists none.
std::vector<vemo_esg_object> feedsOf(const vemo_esg_object &object);

} // namespace tessar
