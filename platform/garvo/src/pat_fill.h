// A live session may be pushed the packets of a service without the multiplex's PAT: another
// feed of the same multiplex may already carry PID 0. The demultiplexer finds a program's PMT
// only through the PAT, so until a real PAT shows up, every PMT seen gets a PAT made for it.
#pragma once

#include <cstdint>
#include <vector>

namespace garvo {

class PatFill {
public:
    // Passes whole 188-byte packets from `in` to `out`, with a made PAT in front of a packet
    // that starts a PMT of a program not yet announced.
    void pass(const std::uint8_t *in, std::size_t length, std::vector<std::uint8_t> &out);

private:
    void announce(std::uint16_t program, std::uint16_t pmt_pid, std::vector<std::uint8_t> &out);

    bool real_pat_ = false;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> programs_;  // program number, PMT PID
    std::uint8_t continuity_ = 0;
};

} // namespace garvo
