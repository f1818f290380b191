// Hand-made RTP and RTCP datagrams.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace paltic_test {

inline void put32(std::vector<uint8_t> &b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<uint8_t>(v >> shift));
}

// An RTP packet, described field by field: Rtp().type(33).seq(7).bytes().
struct Rtp {
    uint8_t payload_type = 96;
    uint16_t sequence = 1;
    uint32_t timestamp = 0;
    uint32_t ssrc = 0x11111111;
    std::vector<uint32_t> csrcs;
    bool marker = false;
    int extension_words = -1; // -1: no extension
    uint8_t padding = 0;      // padding bytes at the end (the last one holds the count)
    std::vector<uint8_t> payload = {0xAB, 0xCD};

    Rtp &type(uint8_t v) { return payload_type = v, *this; }
    Rtp &seq(uint16_t v) { return sequence = v, *this; }
    Rtp &at(uint32_t v) { return timestamp = v, *this; }
    Rtp &from(uint32_t v) { return ssrc = v, *this; }
    Rtp &contributors(std::vector<uint32_t> v) { return csrcs = std::move(v), *this; }
    Rtp &marked() { return marker = true, *this; }
    Rtp &extension(int words) { return extension_words = words, *this; }
    Rtp &padded(uint8_t bytes) { return padding = bytes, *this; }
    Rtp &carrying(std::vector<uint8_t> v) { return payload = std::move(v), *this; }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> b;
        b.push_back(
            static_cast<uint8_t>(0x80 | (padding ? 0x20 : 0) | (extension_words >= 0 ? 0x10 : 0) | csrcs.size()));
        b.push_back(static_cast<uint8_t>((marker ? 0x80 : 0) | payload_type));
        b.push_back(static_cast<uint8_t>(sequence >> 8));
        b.push_back(static_cast<uint8_t>(sequence));
        put32(b, timestamp);
        put32(b, ssrc);
        for (const uint32_t c : csrcs)
            put32(b, c);
        if (extension_words >= 0) {
            put32(b, 0xBEDE0000u | static_cast<uint32_t>(extension_words));
            for (int i = 0; i < extension_words; ++i)
                put32(b, 0xEEEEEEEE);
        }
        b.insert(b.end(), payload.begin(), payload.end());
        for (int i = 1; i < padding; ++i)
            b.push_back(0);
        if (padding)
            b.push_back(padding);
        return b;
    }
};

// A sender report (packet type 200) without report blocks: 28 bytes.
inline std::vector<uint8_t> sender_report(uint32_t ssrc, uint32_t ntp_seconds, uint32_t ntp_fraction,
                                          uint32_t rtp_timestamp, uint32_t packets = 0) {
    std::vector<uint8_t> b = {0x80, 200, 0, 6};
    put32(b, ssrc);
    put32(b, ntp_seconds);
    put32(b, ntp_fraction);
    put32(b, rtp_timestamp);
    put32(b, packets);
    put32(b, packets * 100);
    return b;
}

// An application-defined RTCP packet (type 204).
inline std::vector<uint8_t> rtcp_app(uint32_t ssrc) {
    std::vector<uint8_t> b = {0x80, 204, 0, 3};
    put32(b, ssrc);
    put32(b, 0x54455354); // "TEST"
    put32(b, 0);
    return b;
}

} // namespace paltic_test
