// MPEG-4 generic packets through the AU splitter: the first 11 bytes set the AU header fields
// (sizeLength, indexLength, indexDeltaLength, CTSDeltaLength, DTSDeltaLength, streamState,
// auxiliaryDataSizeLength, randomAccess, each modulo 33; a 16-bit constantSize; a byte whose
// top bit protects the stream), the rest is the payload. Every AU lies inside the payload, in
// order, and a packet holds at most kAusMax of them.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mpeg4.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    constexpr size_t kSetup = 11;
    if (size < kSetup)
        return 0;
    paltic::mpeg4::Params p;
    uint32_t *fields[] = {&p.size_length,      &p.index_length,        &p.index_delta_length,   &p.cts_delta_length,
                          &p.dts_delta_length, &p.stream_state_length, &p.auxiliary_size_length};
    for (size_t i = 0; i < 7; ++i)
        *fields[i] = data[i] % 33;
    p.random_access = data[7] & 1;
    p.constant_size = uint32_t(data[8]) << 8 | data[9];
    paltic::isma::Params protection;
    protection.iv_length = data[10] & 7;
    protection.key_indicator_length = (data[10] >> 3) & 3;
    protection.indicator_per_au = data[10] & 0x20;
    protection.selective = data[10] & 0x40;
    const bool guarded = data[10] & 0x80;
    std::vector<uint8_t> payload(data + kSetup, data + size);
    std::vector<paltic::mpeg4::Au> aus;
    const auto keys = [](const uint8_t *, uint32_t length, uint8_t(&out)[16]) {
        for (uint8_t &b : out)
            b = static_cast<uint8_t>(length);
        return length % 2 == 0;
    };
    const paltic::mpeg4::Split split =
        paltic::mpeg4::split(p, guarded ? &protection : nullptr, payload.data(), payload.size(), keys, aus);
    if (split.taken == aus.empty() || aus.size() > paltic::mpeg4::kAusMax || split.undecrypted > aus.size())
        std::abort();
    size_t end = 0;
    for (const paltic::mpeg4::Au &au : aus) {
        if (au.offset < end || au.size == 0 || au.offset + au.size > payload.size())
            std::abort();
        end = au.offset + au.size;
    }
    return 0;
}
