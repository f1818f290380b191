// A transport-stream file read as a loop of whole 188-byte packets.
#pragma once

#include <bitset>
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
    // starting over at the end of the file. Goes through about 64 KiB of the file at most, so it
    // may return having appended nothing. Returns the file bytes it went through; 0 when a whole
    // pass over the file found no packet.
    // From the second pass on, each PID's continuity counters carry on from where the previous
    // pass left them, and the first packet of each PID after the loop raises the discontinuity
    // indicator when it has an adaptation field to hold it, since its clock jumps back there.
    size_t read(std::vector<uint8_t> &out, size_t max_packets);
    // Completed passes over the file.
    unsigned passes() const { return passes_; }

private:
    // Per PID: the counter just before its first packet in the file, the offset added to the
    // file's counters in this pass and the last counter handed out.
    struct Continuity {
        uint8_t before_first = 0;
        uint8_t offset = 0;
        uint8_t last = 0;
    };

    bool refill();
    void continue_counter(uint8_t *packet);

    std::FILE *file_ = nullptr;
    std::vector<uint8_t> buffer_;
    size_t pos_ = 0;
    unsigned passes_ = 0;
    bool packet_in_pass_ = false;
    std::vector<Continuity> continuity_ = std::vector<Continuity>(8192);
    std::bitset<8192> known_;        // PIDs met since the file was opened
    std::bitset<8192> seen_in_pass_; // PIDs met in the current pass
};

// Bits per second between the first and the last PCR of the first PCR-carrying PID within the
// first `window` bytes of the file; 0 when there are not two distinct PCRs.
uint32_t pcr_bitrate(const std::string &path, size_t window = 8u << 20);

// The PID of a packet.
inline uint32_t packet_pid(const uint8_t *packet) {
    return (static_cast<uint32_t>(packet[1] & 0x1F) << 8) | packet[2];
}

} // namespace smsctrl::sim
