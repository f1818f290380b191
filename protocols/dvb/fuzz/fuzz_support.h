// Shared by the fuzz targets: the input becomes a section whose CRC is right for its declared
// length, so that the fuzzer gets past the CRC check into the tables.
#pragma once

#include <cstdint>
#include <vector>

#include "mpeg2/mibu_mpeg2.h"

inline std::vector<std::uint8_t> with_valid_crc(const std::uint8_t *data, std::size_t size) {
    std::vector<std::uint8_t> section(data, data + size);
    if (size >= 12) {
        const std::size_t total = 3 + ((section[1] & 0x0Fu) << 8 | section[2]);
        if (total >= 12 && total <= size) {
            const std::uint32_t crc = mibu_mpeg2_crc32(section.data(), total - 4);
            for (int i = 0; i < 4; ++i)
                section[total - 4 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        }
    }
    return section;
}
