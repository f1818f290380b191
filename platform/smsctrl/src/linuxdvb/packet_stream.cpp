/*
 * Prefixes each read with the partial packet left by the last one, then packs the packets that
 * pass at the front of the same buffer.
 */
#include "packet_stream.h"

#include <cstring>

namespace smsctrl::linuxdvb {

size_t PacketStream::push(const uint8_t *bytes, size_t length, const PidSet &pass) {
    buffer_.assign(carry_.begin(), carry_.end());
    buffer_.insert(buffer_.end(), bytes, bytes + length);
    size_t kept = 0;
    size_t at = 0;
    while (at + kPacketSize <= buffer_.size()) {
        if (buffer_[at] != 0x47) {
            ++at;
            continue;
        }
        // The 13-bit PID spans two bytes: 0x41 0x00 gives 0x01 << 8 | 0x00 = 256.
        const uint32_t pid = (buffer_[at + 1] & 0x1Fu) << 8 | buffer_[at + 2];
        if (pass.test(pid)) {
            if (kept != at)
                std::memmove(&buffer_[kept], &buffer_[at], kPacketSize);
            kept += kPacketSize;
        }
        at += kPacketSize;
    }
    carry_.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(at), buffer_.end());
    return kept;
}

} // namespace smsctrl::linuxdvb
