// A constant-rate multiplexer: table carousels at their repetition intervals, essence packets at
// their own pace, null packets in between. Stream time is the packet index over the bit rate.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ts_kit/essence.h"
#include "ts_kit/packetiser.h"

namespace ts_kit {

using StreamTime = std::chrono::milliseconds;
// Open end; still comparable with microseconds without overflow.
inline constexpr StreamTime kStreamEnd = std::chrono::duration_cast<StreamTime>(std::chrono::microseconds::max());

struct Carousel {
    std::uint16_t pid = 0;
    StreamTime interval{};
    StreamTime phase{};  // first emission at from + phase
    StreamTime from{};
    StreamTime until = kStreamEnd;
    // The sections sent at a given stream time, packed back to back.
    std::function<std::vector<Bytes>(StreamTime)> sections;
    Stuffing stuffing = Stuffing::bytes;
};

struct Track {
    const Essence* essence = nullptr;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pids;  // source PID -> multiplex PID; others are left out
    StreamTime from{};
    StreamTime until = kStreamEnd;
};

struct MuxPlan {
    std::uint32_t bitrate = 0;
    StreamTime duration{};
    std::vector<Carousel> carousels;
    std::vector<Track> tracks;
};

// The multiplex as whole packets. PCRs are moved by the delay each packet took.
Bytes mux(const MuxPlan& plan);

}  // namespace ts_kit
