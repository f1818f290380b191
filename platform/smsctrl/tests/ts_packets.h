// Transport-stream packets for the stick tests: payload-only packets, or packets whose
// adaptation field carries a PCR.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace smsctrl_test {

inline std::vector<uint8_t> packet(uint32_t pid, uint8_t counter, std::optional<uint64_t> pcr = std::nullopt) {
    std::vector<uint8_t> p(188, 0xFF);
    p[0] = 0x47;
    p[1] = static_cast<uint8_t>(pid >> 8 & 0x1F);
    p[2] = static_cast<uint8_t>(pid);
    p[3] = static_cast<uint8_t>((pcr ? 0x30 : 0x10) | (counter & 0x0F));
    if (pcr) {
        const uint64_t base = *pcr / 300, extension = *pcr % 300;
        p[4] = 7;
        p[5] = 0x10;
        p[6] = static_cast<uint8_t>(base >> 25);
        p[7] = static_cast<uint8_t>(base >> 17);
        p[8] = static_cast<uint8_t>(base >> 9);
        p[9] = static_cast<uint8_t>(base >> 1);
        p[10] = static_cast<uint8_t>((base & 1) << 7 | 0x7E | extension >> 8);
        p[11] = static_cast<uint8_t>(extension);
    }
    return p;
}

// Packets cycling through `pids`, `count` in all.
inline std::vector<uint8_t> stream(const std::vector<uint32_t> &pids, size_t count) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i) {
        const auto p = packet(pids[i % pids.size()], static_cast<uint8_t>(i / pids.size()));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

} // namespace smsctrl_test
