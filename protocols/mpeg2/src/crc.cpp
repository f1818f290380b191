/*
 * Computes CRC-32/MPEG-2 from tables built at compile time: blocks of eight bytes take one
 * combined step, the up to seven bytes left go singly, and both loops carry the same register.
 */
#include "mpeg2/mibu_mpeg2.h"

#include <array>

namespace {

// Slicing by eight: tables[k][b] is the CRC of byte b followed by k zero bytes, so eight bytes
// are folded in per step.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables make_crc_tables() {
    CrcTables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        tables[0][i] = crc;
    }
    // Each row advances the row before it by one more zero byte, so rows must be filled in
    // ascending order from row 0.
    for (size_t k = 1; k < tables.size(); ++k)
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}

constexpr CrcTables crc_tables = make_crc_tables();

uint32_t big_endian32(const uint8_t *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

extern "C" const uint32_t *const crc_table = crc_tables[0].data();

extern "C" uint32_t mibu_mpeg2_crc32(const uint8_t *data, size_t length) {
    const auto &t = crc_tables;
    uint32_t crc = 0xFFFFFFFFu;
    for (; length >= 8; data += 8, length -= 8) {
        // The register overlaps only the first four bytes. Byte 0 has seven bytes after it and so
        // uses t[7]; byte 7 uses t[0].
        const uint32_t a = crc ^ big_endian32(data);
        const uint32_t b = big_endian32(data + 4);
        crc = t[7][a >> 24] ^ t[6][(a >> 16) & 0xFF] ^ t[5][(a >> 8) & 0xFF] ^ t[4][a & 0xFF] ^
              t[3][b >> 24] ^ t[2][(b >> 16) & 0xFF] ^ t[1][(b >> 8) & 0xFF] ^ t[0][b & 0xFF];
    }
    for (; length > 0; ++data, --length)
        crc = (crc << 8) ^ t[0][(crc >> 24) ^ *data];
    return crc;
}
