// The MPEG-2 payload formats (RFC 2250): transport-stream packets whole, and MPEG video and
// audio after their payload headers. The plug-in (mpeg2_plugin.cpp) runs it on the pushing
// thread; tests and fuzzing call it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace paltic::mpeg2 {

struct Output {
    int32_t type = 0;  // the data type it goes on as
    size_t offset = 0; // where it starts in the payload
};

// What a payload of data type `type` (MH_TYPE_MP2T, _MPV or _MPA) goes on as; none when it is
// dropped: another type, or no bytes after the payload header (video: 4 bytes, and 4 more
// when its T bit announces the MPEG-2 extension; audio: 4 bytes).
std::optional<Output> classify(int32_t type, std::span<const uint8_t> payload);

} // namespace paltic::mpeg2
