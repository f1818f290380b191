// The input forms of the payload fuzz targets, which the seed tool writes too.
//
// A packet sequence (H.264) is records of a step byte, a 16-bit length and that many payload
// bytes: the step moves the RTP sequence number on by its low two bits (0 repeats a packet, 2
// skips one), and its top bit asks for the protected depacketizer's key to be known. A length
// past the end takes what is left.
//
// A single packet (MPEG-4 generic, MP4A-LATM, MPEG-2) follows a few bytes that set up its
// parser; see each target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace paltic_fuzz {

struct Record {
    uint8_t step = 1;
    std::span<const uint8_t> payload;
};

inline std::vector<Record> records(const uint8_t *data, size_t size) {
    std::vector<Record> out;
    size_t at = 0;
    while (at + 3 <= size) {
        Record r;
        r.step = data[at];
        const size_t length = std::min<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        r.payload = {data + at + 3, length};
        out.push_back(r);
        at += 3 + length;
    }
    return out;
}

inline void append_record(std::vector<uint8_t> &out, uint8_t step, std::span<const uint8_t> payload) {
    out.push_back(step);
    out.push_back(static_cast<uint8_t>(payload.size() >> 8));
    out.push_back(static_cast<uint8_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

} // namespace paltic_fuzz
