#include "pat_fill.h"

#include <algorithm>
#include <array>

namespace garvo {

namespace {

constexpr std::size_t kPacket = 188;
constexpr std::uint8_t kTablePmt = 0x02;
constexpr std::size_t kMostPrograms = 32;  // what one packet's PAT section holds, with room

std::uint32_t crc32(const std::uint8_t *data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= std::uint32_t{data[i]} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

void PatFill::pass(const std::uint8_t *in, std::size_t length, std::vector<std::uint8_t> &out) {
    for (std::size_t at = 0; at + kPacket <= length; at += kPacket) {
        const std::uint8_t *p = in + at;
        const std::uint16_t pid = static_cast<std::uint16_t>((p[1] & 0x1F) << 8 | p[2]);
        if (pid == 0)
            real_pat_ = true;
        // A section start: payload present, unit start set, pointer field, then the table id.
        if (!real_pat_ && pid != 0 && p[0] == 0x47 && (p[1] & 0x40) && (p[3] & 0x10)) {
            std::size_t offset = 4;
            if (p[3] & 0x20)
                offset += 1 + std::size_t{p[4]};
            if (offset < kPacket)
                offset += 1 + std::size_t{p[offset]};
            if (offset + 5 <= kPacket && p[offset] == kTablePmt) {
                const auto program = static_cast<std::uint16_t>(p[offset + 3] << 8 | p[offset + 4]);
                const bool known = std::any_of(programs_.begin(), programs_.end(),
                                               [&](const auto &e) { return e.first == program && e.second == pid; });
                if (!known)
                    announce(program, pid, out);
            }
        }
        out.insert(out.end(), p, p + kPacket);
    }
}

void PatFill::announce(std::uint16_t program, std::uint16_t pmt_pid, std::vector<std::uint8_t> &out) {
    programs_.erase(std::remove_if(programs_.begin(), programs_.end(), [&](const auto &e) { return e.first == program; }),
                    programs_.end());
    if (programs_.size() >= kMostPrograms)
        programs_.erase(programs_.begin());
    programs_.emplace_back(program, pmt_pid);
    std::array<std::uint8_t, kPacket> packet{};
    packet.fill(0xFF);
    packet[0] = 0x47;
    packet[1] = 0x40;  // unit start, PID 0
    packet[2] = 0x00;
    packet[3] = static_cast<std::uint8_t>(0x10 | (continuity_++ & 0x0F));
    packet[4] = 0;  // pointer field
    std::uint8_t *s = &packet[5];
    const std::size_t section_length = 5 + 4 * programs_.size() + 4;
    s[0] = 0x00;
    s[1] = static_cast<std::uint8_t>(0xB0 | section_length >> 8);
    s[2] = static_cast<std::uint8_t>(section_length & 0xFF);
    s[3] = 0;  // transport_stream_id: unknown here
    s[4] = 0;
    s[5] = static_cast<std::uint8_t>(0xC1 | (programs_.size() & 0x1F) << 1);  // a new version per change
    s[6] = 0;
    s[7] = 0;
    std::size_t at = 8;
    for (const auto &[number, pid] : programs_) {
        s[at++] = static_cast<std::uint8_t>(number >> 8);
        s[at++] = static_cast<std::uint8_t>(number & 0xFF);
        s[at++] = static_cast<std::uint8_t>(0xE0 | pid >> 8);
        s[at++] = static_cast<std::uint8_t>(pid & 0xFF);
    }
    const std::uint32_t crc = crc32(s, at);
    s[at++] = static_cast<std::uint8_t>(crc >> 24);
    s[at++] = static_cast<std::uint8_t>(crc >> 16);
    s[at++] = static_cast<std::uint8_t>(crc >> 8);
    s[at++] = static_cast<std::uint8_t>(crc);
    out.insert(out.end(), packet.begin(), packet.end());
}

} // namespace garvo
