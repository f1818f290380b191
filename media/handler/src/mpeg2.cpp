#include "mpeg2.h"

#include "paltic/mediahandler.h"

namespace paltic::mpeg2 {

namespace {

constexpr size_t kHeader = 4;

} // namespace

std::optional<Output> classify(int32_t type, std::span<const uint8_t> payload) {
    Output out;
    switch (type) {
    case MH_TYPE_MP2T:
        out = {MH_TYPE_TS, 0};
        break;
    case MH_TYPE_MPV:
        // The T bit: an MPEG-2 video-specific header extension follows.
        out = {MH_TYPE_ES_MPEG2_VIDEO, !payload.empty() && (payload[0] & 0x04) ? 2 * kHeader : kHeader};
        break;
    case MH_TYPE_MPA:
        out = {MH_TYPE_ES_MPEG_AUDIO, kHeader};
        break;
    default:
        return std::nullopt;
    }
    if (payload.size() <= out.offset)
        return std::nullopt;
    return out;
}

} // namespace paltic::mpeg2
