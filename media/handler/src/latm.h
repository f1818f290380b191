// The MP4A-LATM payload format (RFC 6416, cpresent=0): the stream's configuration from the fmtp
// "config", and the payload of a packet, ISMACryp-protected ones decrypted. The plug-in
// (latm_plugin.cpp) runs it on its thread; tests and fuzzing call it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "isma.h"
#include "payload.h"

namespace paltic::latm {

// The StreamMuxConfig of the fmtp value's "config" (empty without one); none when it is no
// hexadecimal text.
std::optional<std::vector<uint8_t>> config(std::string_view fmtp);

// The part of a packet's payload that goes on: the whole payload in the clear; for a protected
// stream the payload after its ISMACryp header, decrypted in place. None when the packet is
// dropped: its header does not fit, or its key is not known.
std::optional<std::span<uint8_t>> payload(const isma::Params *protection, std::span<uint8_t> packet,
                                          payload::KeyLookup keys);

} // namespace paltic::latm
