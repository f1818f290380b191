// A transport-stream file read as a loop of whole 188-byte packets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace smsctrl::sim {

constexpr size_t kPacketSize = 188;

class TsFile {
public:
    TsFile() = default;
    ~TsFile();
    TsFile(const TsFile &) = delete;
    TsFile &operator=(const TsFile &) = delete;

    bool open(const std::string &path);
    // Appends up to `max_packets` packets to `out`, finding the sync byte again after garbage and
    // starting over at the end of the file. Returns the file bytes it went through; 0 when a
    // whole pass over the file found no packet.
    size_t read(std::vector<uint8_t> &out, size_t max_packets);
    // Completed passes over the file.
    unsigned passes() const { return passes_; }

private:
    bool refill();

    std::FILE *file_ = nullptr;
    std::vector<uint8_t> buffer_;
    size_t pos_ = 0;
    unsigned passes_ = 0;
    bool packet_in_pass_ = false;
};

// Bits per second between the first and the last PCR of the first PCR-carrying PID within the
// first `window` bytes of the file; 0 when there are not two distinct PCRs.
uint32_t pcr_bitrate(const std::string &path, size_t window = 8u << 20);

// The PID of a packet.
inline uint32_t packet_pid(const uint8_t *packet) {
    return (static_cast<uint32_t>(packet[1] & 0x1F) << 8) | packet[2];
}

} // namespace smsctrl::sim
