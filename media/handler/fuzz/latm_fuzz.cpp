// MP4A-LATM payloads: the first byte sets the ISMACryp header (IV length in its low 3 bits,
// key-indicator length in the next 2, selective encryption in bit 6, protection in its top
// bit), the rest is the payload. What goes on lies inside the payload.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "latm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    paltic::isma::Params protection;
    protection.iv_length = data[0] & 7;
    protection.key_indicator_length = (data[0] >> 3) & 3;
    protection.selective = data[0] & 0x40;
    std::vector<uint8_t> payload(data + 1, data + size);
    const auto keys = [](const uint8_t *, uint32_t length, uint8_t(&out)[16]) {
        for (uint8_t &b : out)
            b = 0x11;
        return length != 2;
    };
    const auto out = paltic::latm::payload((data[0] & 0x80) ? &protection : nullptr, payload, keys);
    if (out && (out->data() < payload.data() || out->data() + out->size() > payload.data() + payload.size()))
        std::abort();
    return 0;
}
