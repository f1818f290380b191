// MPEG-2 payloads: the first byte picks the data type (transport stream, video, audio, or
// another), the rest is the payload. What goes on starts inside it and is never empty.
#include <cstdint>
#include <cstdlib>

#include "mpeg2.h"
#include "paltic/mediahandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    const int32_t types[] = {MH_TYPE_MP2T, MH_TYPE_MPV, MH_TYPE_MPA, MH_TYPE_H264};
    const std::span<const uint8_t> payload(data + 1, size - 1);
    const auto out = paltic::mpeg2::classify(types[data[0] % 4], payload);
    if (out && out->offset >= payload.size())
        std::abort();
    return 0;
}
