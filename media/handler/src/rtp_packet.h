// RTP and RTCP datagrams (RFC 3550): the fixed header with its CSRCs and extension, sender
// reports, the payload type's data type, and the sender's time of a packet. Pure functions, so
// that tests and fuzzing reach them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "paltic/mediahandler.h"

namespace paltic::rtp {

enum class Kind {
    rtp,
    sender_report,
    other_rtcp,
    malformed, // shorter than its header says, or bad padding
};

struct SenderReport {
    uint32_t ssrc = 0;
    uint32_t ntp_seconds = 0;
    uint32_t ntp_fraction = 0;
    uint32_t rtp_timestamp = 0;
    uint32_t packet_count = 0;
};

struct Packet {
    Kind kind = Kind::malformed;
    mediahandler_rtp_header header{}; // for RTP; extension_data points into the datagram
    uint32_t payload_offset = 0;      // the payload without header and padding
    uint32_t payload_length = 0;
    SenderReport report; // for a sender report
};

// Reads a datagram. An RTP packet needs 12 bytes, its CSRCs and its extension; a sender report
// 28 bytes; anything of 3 bytes or less is malformed.
Packet parse(const uint8_t *data, size_t length);

// The data type of a payload type: the static MPEG and H.261 types, `configured` (the SDP's,
// 0 when none) for the dynamic ones, MH_TYPE_UDP for what no plug-in takes.
int32_t data_type(uint8_t payload_type, int32_t configured);

// The sender's NTP time of an RTP timestamp by a report: the report's time plus the signed
// 32-bit distance from its timestamp, so that timestamps on either side of it and across the
// wrap come out right.
double sender_time(const SenderReport &report, uint32_t timestamp, double clock_rate);

// The one sender a stream keeps to, and its latest report: the first sender heard, until it has
// been silent for kSilenceMs and another one is heard. Reports of other senders are ignored.
class Sender {
public:
    static constexpr uint64_t kSilenceMs = 3000;

    // An RTP packet of `ssrc` arrived at `tick` (core milliseconds): true when it is the kept
    // sender's.
    bool hear(uint32_t ssrc, uint64_t tick);
    // A sender report arrived: true when it is the kept sender's and now the one times follow.
    bool report(const SenderReport &report);
    // The sender's time of a timestamp of the kept sender; none before its first report.
    std::optional<double> time_of(uint32_t timestamp, double clock_rate) const;

private:
    bool locked_ = false;
    uint32_t ssrc_ = 0;
    uint64_t heard_ = 0;
    std::optional<SenderReport> report_;
};

} // namespace paltic::rtp
