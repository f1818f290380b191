// Datagrams of any bytes through the RTP and RTCP reader and a stream's sender: what is read
// lies inside the datagram, and a sender report is whole.
#include <cstdint>
#include <cstdlib>

#include "rtp_packet.h"

namespace rtp = paltic::rtp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const rtp::Packet p = rtp::parse(data, size);
    static rtp::Sender sender;
    static uint64_t tick = 0;
    tick += 700;
    switch (p.kind) {
    case rtp::Kind::rtp: {
        if (size < 12 || p.payload_offset < 12 || p.payload_offset + p.payload_length > size)
            std::abort();
        const uint8_t *ext = p.header.extension_data;
        if (p.header.extension && (ext < data + 12 || ext + 4u * p.header.extension_length > data + p.payload_offset))
            std::abort();
        rtp::data_type(p.header.payload_type, MH_TYPE_H264);
        if (sender.hear(p.header.ssrc, tick))
            sender.time_of(p.header.timestamp, 90000);
        break;
    }
    case rtp::Kind::sender_report:
        if (size < 28)
            std::abort();
        sender.report(p.report);
        break;
    default:
        break;
    }
    return 0;
}
