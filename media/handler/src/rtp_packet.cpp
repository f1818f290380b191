#include "rtp_packet.h"

#include "vemo/mibu_bits.h"

namespace paltic::rtp {

namespace {

constexpr size_t kFixedHeader = 12;
constexpr size_t kSenderReport = 28;
constexpr unsigned kRtcpFirst = 200; // sender report
constexpr unsigned kRtcpLast = 204;  // application-defined

Packet read_rtcp(const uint8_t *data, size_t length) {
    Packet p;
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, data, length);
    mibu_bitreader_skip(&r, 8); // version, padding, report count
    const uint32_t type = mibu_bitreader_get(&r, 8);
    const uint32_t words = mibu_bitreader_get(&r, 16);
    if (type != kRtcpFirst) {
        p.kind = Kind::other_rtcp;
        return p;
    }
    if (length < kSenderReport || (words + 1) * 4 < kSenderReport)
        return p;
    p.report.ssrc = mibu_bitreader_get(&r, 32);
    p.report.ntp_seconds = mibu_bitreader_get(&r, 32);
    p.report.ntp_fraction = mibu_bitreader_get(&r, 32);
    p.report.rtp_timestamp = mibu_bitreader_get(&r, 32);
    p.report.packet_count = mibu_bitreader_get(&r, 32);
    p.kind = mibu_bitreader_ok(&r) ? Kind::sender_report : Kind::malformed;
    return p;
}

} // namespace

Packet parse(const uint8_t *data, size_t length) {
    Packet p;
    if (!data || length <= 3)
        return p;
    if (data[1] >= kRtcpFirst && data[1] <= kRtcpLast)
        return read_rtcp(data, length);
    mediahandler_rtp_header &h = p.header;
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, data, length);
    h.version = static_cast<uint8_t>(mibu_bitreader_get(&r, 2));
    h.padding = static_cast<uint8_t>(mibu_bitreader_get(&r, 1));
    h.extension = static_cast<uint8_t>(mibu_bitreader_get(&r, 1));
    h.csrc_count = static_cast<uint8_t>(mibu_bitreader_get(&r, 4));
    h.marker = static_cast<uint8_t>(mibu_bitreader_get(&r, 1));
    h.payload_type = static_cast<uint8_t>(mibu_bitreader_get(&r, 7));
    if (length < kFixedHeader + 4u * h.csrc_count + (h.extension ? 4u : 0u))
        return p;
    h.sequence = static_cast<uint16_t>(mibu_bitreader_get(&r, 16));
    h.timestamp = mibu_bitreader_get(&r, 32);
    h.ssrc = mibu_bitreader_get(&r, 32);
    for (unsigned i = 0; i < h.csrc_count; ++i)
        h.csrc[i] = mibu_bitreader_get(&r, 32);
    if (h.extension) {
        h.extension_profile = static_cast<uint16_t>(mibu_bitreader_get(&r, 16));
        h.extension_length = static_cast<uint16_t>(mibu_bitreader_get(&r, 16));
        h.extension_data = data + mibu_bitreader_bits_read(&r) / 8;
        if (mibu_bitreader_skip(&r, 32u * h.extension_length) != 0)
            return p;
    }
    if (!mibu_bitreader_ok(&r))
        return p;
    size_t offset = mibu_bitreader_bits_read(&r) / 8;
    size_t payload = length - offset;
    if (h.padding) {
        const uint8_t pad = data[length - 1];
        if (pad == 0 || pad > payload)
            return p;
        payload -= pad;
    }
    p.payload_offset = static_cast<uint32_t>(offset);
    p.payload_length = static_cast<uint32_t>(payload);
    p.kind = Kind::rtp;
    return p;
}

int32_t data_type(uint8_t payload_type, int32_t configured) {
    switch (payload_type) {
    case 14:
        return MH_TYPE_MPA;
    case 31:
        return MH_TYPE_H261;
    case 32:
        return MH_TYPE_MPV;
    case 33:
        return MH_TYPE_MP2T;
    case 35:
    case 36:
    case 37:
        return configured;
    default:
        break;
    }
    if (payload_type >= 96 && payload_type <= 127)
        return configured ? configured : MH_TYPE_DYNAMIC;
    return MH_TYPE_UDP;
}

double sender_time(const SenderReport &report, uint32_t timestamp, double clock_rate) {
    const double ntp = report.ntp_seconds + report.ntp_fraction / 4294967296.0;
    const auto distance = static_cast<int32_t>(timestamp - report.rtp_timestamp);
    return ntp + distance / clock_rate;
}

bool Sender::hear(uint32_t ssrc, uint64_t tick) {
    if (!locked_ || (ssrc != ssrc_ && tick - heard_ >= kSilenceMs)) {
        locked_ = true;
        ssrc_ = ssrc;
        report_.reset();
    }
    if (ssrc != ssrc_)
        return false;
    heard_ = tick;
    return true;
}

bool Sender::report(const SenderReport &report) {
    if (!locked_ || report.ssrc != ssrc_)
        return false;
    report_ = report;
    return true;
}

std::optional<double> Sender::time_of(uint32_t timestamp, double clock_rate) const {
    if (!report_)
        return std::nullopt;
    return sender_time(*report_, timestamp, clock_rate);
}

} // namespace paltic::rtp
