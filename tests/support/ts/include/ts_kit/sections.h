// Builders of the PSI/SI sections the fixtures carry, each returning one complete section with
// its CRC. PAT and PMT start from the transport-stream generator of the mpeg2 module and are
// completed here (transport stream id, versions, descriptor loops).
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "ts_kit/bit_writer.h"

namespace ts_kit {

using UtcTime = std::chrono::sys_seconds;

enum class TableId : std::uint8_t {
    pat = 0x00,
    pmt = 0x02,
    nit_actual = 0x40,
    sdt_actual = 0x42,
    eit_pf_actual = 0x4E,
    eit_schedule_actual = 0x50,
    tdt = 0x70,
};

enum class StreamType : std::uint8_t {
    mpeg2_video = 0x02,
    mpeg2_audio = 0x03,
    private_pes = 0x06,
    aac_adts = 0x0F,
    h264_video = 0x1B,
};

enum class RunningStatus : std::uint8_t { undefined = 0, not_running = 1, starting = 2, pausing = 3, running = 4 };

namespace pid {
inline constexpr std::uint16_t pat = 0x0000;
inline constexpr std::uint16_t nit = 0x0010;
inline constexpr std::uint16_t sdt = 0x0011;
inline constexpr std::uint16_t eit = 0x0012;
inline constexpr std::uint16_t tdt = 0x0014;
inline constexpr std::uint16_t null_packet = 0x1FFF;
}  // namespace pid

struct PatProgram {
    std::uint16_t number = 0;  // 0 names the network PID
    std::uint16_t pid = 0;
};

struct Pat {
    std::uint16_t transport_stream_id = 0;
    std::uint8_t version = 0;
    std::vector<PatProgram> programs;
};

struct PmtStream {
    StreamType type = StreamType::mpeg2_video;
    std::uint16_t pid = 0;
    std::vector<Bytes> descriptors;
};

struct Pmt {
    std::uint16_t program_number = 0;
    std::uint8_t version = 0;
    std::uint16_t pcr_pid = 0;
    std::vector<Bytes> program_descriptors;
    std::vector<PmtStream> streams;
};

struct SdtService {
    std::uint16_t service_id = 0;
    bool eit_schedule = false;
    bool eit_present_following = true;
    RunningStatus running_status = RunningStatus::running;
    bool free_ca = false;
    std::vector<Bytes> descriptors;
};

struct Sdt {
    std::uint16_t transport_stream_id = 0;
    std::uint16_t original_network_id = 0;
    std::uint8_t version = 0;
    std::vector<SdtService> services;
};

struct NitTransportStream {
    std::uint16_t transport_stream_id = 0;
    std::uint16_t original_network_id = 0;
    std::vector<Bytes> descriptors;
};

struct Nit {
    std::uint16_t network_id = 0;
    std::uint8_t version = 0;
    std::vector<Bytes> network_descriptors;
    std::vector<NitTransportStream> transport_streams;
};

struct EitEvent {
    std::uint16_t event_id = 0;
    UtcTime start{};
    std::chrono::seconds duration{};
    RunningStatus running_status = RunningStatus::not_running;
    bool free_ca = false;
    std::vector<Bytes> descriptors;
};

struct Eit {
    TableId table_id = TableId::eit_pf_actual;
    std::uint16_t service_id = 0;
    std::uint8_t version = 0;
    std::uint8_t section_number = 0;
    std::uint8_t last_section_number = 0;
    std::uint8_t segment_last_section_number = 0;
    TableId last_table_id = TableId::eit_pf_actual;
    std::uint16_t transport_stream_id = 0;
    std::uint16_t original_network_id = 0;
    std::vector<EitEvent> events;
};

Bytes build_pat(const Pat& pat);
Bytes build_pmt(const Pmt& pmt);
Bytes build_sdt(const Sdt& sdt);
Bytes build_nit(const Nit& nit);
Bytes build_eit(const Eit& eit);
Bytes build_tdt(UtcTime utc);

// Modified Julian date and BCD time of day, as the 40-bit UTC fields of SI tables carry them.
std::uint64_t encode_utc(UtcTime utc);
// BCD hours, minutes, seconds (24 bits); durations of 100 hours or more do not fit.
std::uint32_t encode_duration(std::chrono::seconds duration);

}  // namespace ts_kit
