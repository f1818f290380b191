// Reads of guide-object attributes through the core. A failed read gives 0, false, an empty
// list or an empty text. Text reads are serialised with one process-wide lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vemo/vemo_types.h"

namespace tessar {

int64_t intAttribute(const vemo_esg_object &object, int32_t attribute);
bool boolAttribute(const vemo_esg_object &object, int32_t attribute);
std::vector<int32_t> intArrayAttribute(const vemo_esg_object &object, int32_t attribute);
std::string stringAttribute(const vemo_esg_object &object, int32_t attribute);
// The parental rating (a minimum age) of a guide object; -1 when it has none. The core answers
// "0" for a rating descriptor's "undefined", so only a positive age counts.
int ratingAttribute(const vemo_esg_object &object);
// The feeds of a guide object in the core's order; empty when the core lists none.
std::vector<vemo_esg_object> feedsOf(const vemo_esg_object &object);

} // namespace tessar
