// The H.264 payload format (RFC 6184): single NAL unit packets, STAP-A aggregates and FU-A
// fragments to NAL units, the parameter sets of the SDP before each of them, and ISMACryp
// packets decrypted first. The plug-in (h264_plugin.cpp) runs it on its thread; tests and
// fuzzing call it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "isma.h"
#include "payload.h"

namespace paltic::h264 {

constexpr size_t kParameterSetMax = 8192;
constexpr size_t kPayloadMin = 9;
constexpr size_t kPayloadMax = 67108863;
// A NAL unit reassembled from fragments may grow to this; a longer one is dropped.
constexpr size_t kUnitMax = 8u << 20;

// The decoded pieces of the fmtp value's "sprop-parameter-sets", in order. A piece that is no
// Base64, or that decodes to more than kParameterSetMax bytes, is left out.
std::vector<std::vector<uint8_t>> parameter_sets(std::string_view fmtp);

// Frames NAL units for the decoder: the start code 00 00 01, each parameter set followed by the
// start code 00 00 00 01, the NAL unit, and a closing zero byte.
class Framer {
public:
    explicit Framer(const std::vector<std::vector<uint8_t>> &parameter_sets);
    size_t size(size_t unit) const { return prefix_.size() + unit + 1; }
    // Writes size(unit.size()) bytes.
    void write(std::span<const uint8_t> unit, uint8_t *out) const;

private:
    std::vector<uint8_t> prefix_;
};

using Emit = payload::FunctionRef<void(std::span<const uint8_t> unit)>;

// The NAL units of a stream's packets, in the order they arrive. A unit sent in fragments is
// joined only from fragments of consecutive sequence numbers: a fragment after a gap, or
// another packet between two fragments, drops the unit in progress, so that no unit reaches
// the decoder spliced across lost fragments.
class Depacketizer {
public:
    // `protection`: the stream's ISMACryp parameters, null for a stream in the clear.
    explicit Depacketizer(const isma::Params *protection = nullptr) : protection_(protection) {}

    // Handles the payload of one packet (decrypting it in place first when the stream is
    // protected) and calls `emit` with every NAL unit it completes.
    void packet(uint16_t sequence, uint8_t *payload, size_t length, payload::KeyLookup keys, Emit emit);

    // Packets, fragments and units dropped so far: malformed, out of order, too large, or
    // encrypted with a key not known.
    uint64_t dropped() const { return dropped_; }

private:
    void fragment(std::span<const uint8_t> data, Emit emit);
    void abandon();

    const isma::Params *protection_;
    std::vector<uint8_t> unit_; // the unit being joined from fragments
    bool joining_ = false;
    bool heard_ = false;
    uint16_t last_sequence_ = 0;
    uint64_t dropped_ = 0;
};

} // namespace paltic::h264
