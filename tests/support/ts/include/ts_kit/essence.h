// Audio and video essence for the fixtures: short test streams encoded by the ffmpeg program
// into a constant-rate transport stream, of which only the elementary-stream packets are kept.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ts_kit/packetiser.h"

namespace ts_kit {

enum class EssenceKind {
    mpeg2_video_two_mp2,  // MPEG-2 video, MP2 audio at 1 kHz and at 440 Hz
    h264_video_aac,       // H.264 video, AAC audio
    mp2_radio,            // MP2 audio only
};

struct EssenceOptions {
    std::filesystem::path ffmpeg = "ffmpeg";
    std::filesystem::path work_dir;
    std::chrono::seconds duration{6};
    unsigned width = 320;
    unsigned height = 240;
};

struct EssencePacket {
    std::chrono::microseconds time{};  // position in the essence's constant-rate stream
    Packet packet;                     // still on its source PID
};

struct Essence {
    std::vector<std::uint16_t> stream_pids;  // source PIDs, in the order of the encoder's streams
    std::uint16_t pcr_pid = 0;
    std::uint32_t bitrate = 0;  // of the encoder's stream, null packets included
    std::vector<EssencePacket> packets;
};

// Runs the encoder; throws std::runtime_error when it fails.
Essence make_essence(EssenceKind kind, const EssenceOptions& options);

// The 27 MHz program clock reference of a packet, when it carries one.
bool read_pcr(const Packet& packet, std::uint64_t& pcr);
void write_pcr(Packet& packet, std::uint64_t pcr);

}  // namespace ts_kit
