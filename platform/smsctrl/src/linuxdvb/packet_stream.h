// Turns what the DVR gives, in reads of any length, into runs of whole transport-stream
// packets of the PIDs that pass.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace smsctrl::linuxdvb {

constexpr size_t kPacketSize = 188;
using PidSet = std::bitset<8192>;

class PacketStream {
public:
    // Appends `length` bytes and returns how many bytes of whole packets of `pass` now lie at
    // data(). A partial packet waits for the next push; bytes that start no packet (no sync
    // byte) are skipped.
    size_t push(const uint8_t *bytes, size_t length, const PidSet &pass);
    const uint8_t *data() const { return buffer_.data(); }
    uint8_t *data() { return buffer_.data(); }
    // Forgets a partial packet: the bytes after it were lost.
    void reset() { carry_.clear(); }

private:
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> carry_;
};

} // namespace smsctrl::linuxdvb
