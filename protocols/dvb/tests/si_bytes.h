// Helpers of the section tests: views of kit-built sections, and edits that keep the CRC valid.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "mpeg2/mibu_mpeg2.h"
#include "si/bit_reader.h"
#include "ts_kit/bit_writer.h"
#include "ts_kit/sections.h"

namespace kiru_test {

using ts_kit::Bytes;

inline kiru::si::Bytes view(const Bytes &b) { return kiru::si::as_bytes(b.data(), b.size()); }

// Rewrites the CRC after an edit of a long section.
inline void refresh_crc(Bytes &section) {
    const std::uint32_t crc = mibu_mpeg2_crc32(section.data(), section.size() - 4);
    for (int i = 0; i < 4; ++i)
        section[section.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

// Sets the 12-bit length field whose high byte is at `offset` and refreshes the CRC.
inline Bytes with_length_field(Bytes section, std::size_t offset, unsigned length) {
    section[offset] = static_cast<std::uint8_t>((section[offset] & 0xF0) | ((length >> 8) & 0x0F));
    section[offset + 1] = static_cast<std::uint8_t>(length & 0xFF);
    refresh_crc(section);
    return section;
}

// An EIT of service 1025 on transport stream 1 of network 0x20F6, the service of the tests'
// multiplex: one section of the actual present/following table unless the caller sets more.
inline ts_kit::Eit service_eit(std::uint8_t version, std::vector<ts_kit::EitEvent> events = {}) {
    ts_kit::Eit eit;
    eit.service_id = 1025;
    eit.version = version;
    eit.transport_stream_id = 1;
    eit.original_network_id = 0x20F6;
    eit.events = std::move(events);
    return eit;
}

inline Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

} // namespace kiru_test
