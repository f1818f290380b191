// Cuts sections into 188-byte transport-stream packets and takes foreign packets over, keeping
// one continuity counter per PID.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "ts_kit/bit_writer.h"

namespace ts_kit {

inline constexpr std::size_t kPacketSize = 188;
inline constexpr std::uint8_t kSyncByte = 0x47;
inline constexpr std::uint16_t kMaxPid = 0x1FFF;

using Packet = std::array<std::uint8_t, kPacketSize>;

std::uint16_t packet_pid(const Packet& packet);
std::uint8_t packet_continuity(const Packet& packet);
bool packet_unit_start(const Packet& packet);
bool packet_has_payload(const Packet& packet);

// Packet `index` of a stream of whole packets; throws std::out_of_range past its end.
Packet packet_at(const Bytes& stream, std::size_t index);

// Stream time of a packet index at a bit rate.
std::chrono::microseconds packet_time(std::size_t index, std::uint32_t bitrate);

// How the last packet of a run of sections is filled up.
enum class Stuffing {
    bytes,            // 0xFF bytes behind the last section
    adaptation_field, // an adaptation field of stuffing in front of the payload
};

class Packetiser {
public:
    // Packs the sections back to back into packets of `pid`: a packet in which a section starts
    // carries payload_unit_start_indicator and the pointer field.
    std::vector<Packet> sections(std::uint16_t pid, std::span<const Bytes> sections, Stuffing stuffing = Stuffing::bytes);

    // A packet of another multiplex moved to `pid`, with this packetiser's continuity counter.
    Packet take_over(const Packet& packet, std::uint16_t pid);

    static Packet null_packet();

private:
    std::uint8_t next_counter(std::uint16_t pid);

    std::array<std::uint8_t, kMaxPid + 1> counters_{};
    std::array<bool, kMaxPid + 1> started_{};
};

}  // namespace ts_kit
