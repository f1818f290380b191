// The input of the demultiplexer's fuzz target, shared with the tool that cuts its seeds:
// byte 0 holds options, byte 1 seeds the buffer sizes, the rest is the stream.
#pragma once

#include <cstddef>
#include <cstdint>

namespace demux_fuzz {

constexpr std::size_t kOptionBytes = 2;

enum Option : std::uint8_t {
    in_sync = 1,     // five null packets go first
    bypass = 2,      // bypass mode on
    two_sources = 4, // every other buffer comes from source 1, which has the same filters
};

struct SectionFilter {
    std::uint16_t pid;
    std::uint8_t table_id;
    std::uint8_t table_id_mask;
    std::int32_t count;
};

// The SDT filter also tests the version (filter byte 3 in mode 1).
constexpr std::uint16_t kVersionConditionPid = 0x11;
constexpr SectionFilter kSectionFilters[] = {
    {0x00, 0x00, 0xFF, -1}, {0x10, 0x40, 0xFE, -1}, {0x11, 0x42, 0xFB, -1},
    {0x12, 0x4E, 0xC0, 3},  {0x14, 0x70, 0xFC, -1}, {0x100, 0x02, 0xFF, -1},
};
// Its packets go through the stream delivery.
constexpr std::uint16_t kPesPid = 0x101;

} // namespace demux_fuzz
