// Transport-stream bytes built by hand for the tests: sections with or without CRC, and packets
// with any header field set on purpose (also wrong ones).
#pragma once

#include <mpeg2/mibu_mpeg2.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ts_bytes {

using Bytes = std::vector<uint8_t>;

// A long-form section: table_id, section_length, id, version, section numbers, body and a CRC
// (a wrong one when `good_crc` is false).
inline Bytes section(uint8_t table_id, uint16_t id, uint8_t version, const Bytes &body,
                     bool good_crc = true) {
    const size_t section_length = 5 + body.size() + 4;
    Bytes s{table_id, uint8_t(0xB0 | ((section_length >> 8) & 0x0F)), uint8_t(section_length),
            uint8_t(id >> 8), uint8_t(id), uint8_t(0xC1 | (version << 1)), 0x00, 0x00};
    s.insert(s.end(), body.begin(), body.end());
    uint32_t crc = mibu_mpeg2_crc32(s.data(), s.size());
    if (!good_crc)
        crc ^= 1;
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(uint8_t(crc >> shift));
    return s;
}

// A short-form section without CRC (a TDT, say) with the given body.
inline Bytes short_section(uint8_t table_id, const Bytes &body) {
    Bytes s{table_id, uint8_t(0x70 | ((body.size() >> 8) & 0x0F)), uint8_t(body.size())};
    s.insert(s.end(), body.begin(), body.end());
    return s;
}

inline Bytes filled(size_t n, uint8_t byte) { return Bytes(n, byte); }

struct Header {
    uint16_t pid = 0;
    uint8_t continuity = 0;
    bool unit_start = false;
    uint8_t control = 1;          // adaptation_field_control
    bool error = false;           // transport_error_indicator
    int adaptation_length = -1;   // with control 2 or 3: adaptation_field_length (-1: fill)
};

// One 188-byte packet: header, adaptation field when the control asks for one (stuffed with
// 0xFF), then the payload, padded with 0xFF. A payload that does not fit is cut.
inline Bytes packet(const Header &h, const Bytes &payload = {}) {
    Bytes p(MIBU_MPEG2_TS_PACKET_SIZE, 0xFF);
    p[0] = 0x47;
    p[1] = uint8_t((h.error ? 0x80 : 0) | (h.unit_start ? 0x40 : 0) | ((h.pid >> 8) & 0x1F));
    p[2] = uint8_t(h.pid);
    p[3] = uint8_t((h.control << 4) | (h.continuity & 0x0F));
    size_t at = 4;
    if (h.control == 2 || h.control == 3) {
        const size_t length = h.adaptation_length >= 0 ? size_t(h.adaptation_length)
                              : h.control == 2           ? 183
                                                         : 183 - payload.size();
        p[4] = uint8_t(length);
        if (length > 0)
            p[5] = 0x00; // no adaptation flags; the rest is stuffing
        at = 5 + length;
    }
    for (size_t i = 0; i < payload.size() && at + i < p.size(); ++i)
        p[at + i] = payload[i];
    return p;
}

// The packets of `pid` carrying `sections` back to back from one pointer field, continuity
// counted from `*continuity`.
inline Bytes packetise(uint16_t pid, const Bytes &sections, uint8_t *continuity) {
    Bytes out;
    Bytes data{0x00};
    data.insert(data.end(), sections.begin(), sections.end());
    for (size_t at = 0; at < data.size(); at += 184) {
        const Bytes chunk(data.begin() + at, data.begin() + std::min(data.size(), at + 184));
        const Bytes p = packet({.pid = pid, .continuity = (*continuity)++, .unit_start = at == 0},
                               chunk);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline Bytes null_packets(int n) {
    Bytes out;
    for (int i = 0; i < n; ++i) {
        const Bytes p = packet({.pid = MIBU_MPEG2_NULL_PID});
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace ts_bytes
