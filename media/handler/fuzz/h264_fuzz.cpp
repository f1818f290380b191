// Sequences of H.264 payloads (records.h) through the depacketizer, in the clear and protected:
// every unit it hands out is whole and bounded, and nothing is read outside a payload.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "h264.h"
#include "records.h"

namespace {

paltic::isma::Params protection() {
    paltic::isma::Params p;
    p.iv_length = 2;
    p.key_indicator_length = 1;
    p.selective = true;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const paltic::isma::Params kProtection = protection();
    paltic::h264::Depacketizer clear, guarded(&kProtection);
    uint16_t sequence = 0;
    bool key = false;
    const auto keys = [&](const uint8_t *, uint32_t length, uint8_t(&out)[16]) {
        if (length != 1 || !key)
            return false;
        for (uint8_t &b : out)
            b = 0x5A;
        return true;
    };
    const auto check = [](std::span<const uint8_t> unit) {
        if (unit.empty() || unit.size() > paltic::h264::kUnitMax)
            std::abort();
    };
    for (const paltic_fuzz::Record &r : paltic_fuzz::records(data, size)) {
        sequence = static_cast<uint16_t>(sequence + (r.step & 3));
        key = (r.step & 0x80) != 0;
        for (paltic::h264::Depacketizer *d : {&clear, &guarded}) {
            std::vector<uint8_t> payload(r.payload.begin(), r.payload.end());
            d->packet(sequence, payload.data(), payload.size(), keys, check);
        }
    }
    return 0;
}
