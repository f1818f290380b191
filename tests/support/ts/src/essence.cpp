/*
 * Produces a short test stream by running ffmpeg on synthetic sources, then reads the file back
 * and keeps the packets of the elementary streams with their times. A recipe picks the sources,
 * codecs and total bit rate for a kind. The constant bit rate ties it together: since the encoder
 * pads with null packets, a packet's index in the file gives its time. The two clock-reference
 * functions convert between the 6-byte field in a packet and one 27 MHz count.
 */
#include "ts_kit/essence.h"

#include "ts_kit/process.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ts_kit {

namespace {

constexpr std::uint16_t kFirstStreamPid = 0x100;
constexpr std::uint64_t kPcrBaseDivisor = 300;  // 27 MHz clock = 90 kHz base × 300 + extension
constexpr std::uint64_t kPcrBaseWrap = std::uint64_t{1} << 33;
constexpr std::size_t kAdaptationLengthOffset = 4;
constexpr std::size_t kAdaptationFlagsOffset = 5;
constexpr std::size_t kPcrOffset = 6;
constexpr std::uint8_t kPcrFlag = 0x10;
constexpr std::uint8_t kAdaptationFieldPresent = 0x20;

struct Recipe {
    std::vector<std::string> inputs;  // lavfi sources
    std::vector<std::string> codec_args;
    std::size_t streams;
    std::uint32_t bitrate;
};

// `streams` must equal the number of -map arguments, because make_essence derives the PIDs from
// it. The total rate leaves room above the codecs: at 320×240 the MPEG-2 kind gets 460,800 × 3 / 2
// + 400,000 = 1,091,200 bit/s.
Recipe recipe(EssenceKind kind, const EssenceOptions& o) {
    const std::string picture = "testsrc=size=" + std::to_string(o.width) + "x" + std::to_string(o.height) + ":rate=25";
    const std::string tone = "sine=frequency=1000:sample_rate=48000";
    const std::string low_tone = "sine=frequency=440:sample_rate=48000";
    const std::uint32_t video_rate = o.width * o.height * 6;  // about 460 kbit/s at 320×240
    switch (kind) {
    case EssenceKind::mpeg2_video_two_mp2:
        return {{picture, tone, low_tone},
                {"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg2video", "-b:v", std::to_string(video_rate),
                 "-maxrate", std::to_string(video_rate), "-bufsize", std::to_string(video_rate), "-c:a", "mp2", "-b:a", "128k"},
                3, video_rate * 3 / 2 + 400'000};
    case EssenceKind::h264_video_aac:
        return {{picture, tone},
                {"-map", "0:v", "-map", "1:a", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25",
                 "-b:v", std::to_string(video_rate), "-maxrate", std::to_string(video_rate), "-bufsize",
                 std::to_string(video_rate), "-c:a", "aac", "-b:a", "96k"},
                2, video_rate * 3 / 2 + 200'000};
    case EssenceKind::mp2_radio:
        return {{tone}, {"-map", "0:a", "-c:a", "mp2", "-b:a", "128k"}, 1, 200'000};
    }
    throw std::invalid_argument("unknown essence kind");
}

const char* file_stem(EssenceKind kind) {
    switch (kind) {
    case EssenceKind::mpeg2_video_two_mp2: return "essence-mpeg2";
    case EssenceKind::h264_video_aac: return "essence-h264";
    case EssenceKind::mp2_radio: return "essence-radio";
    }
    return "essence";
}

}  // namespace

bool read_pcr(const Packet& p, std::uint64_t& pcr) {
    // The length must be tested before the flags: an adaptation field of length 0 has no flags
    // byte, and payload would be read in its place.
    if (!(p[3] & kAdaptationFieldPresent) || p[kAdaptationLengthOffset] == 0 || !(p[kAdaptationFlagsOffset] & kPcrFlag))
        return false;
    const std::uint8_t* b = &p[kPcrOffset];
    // The base has 33 bits: four whole bytes and the top bit of the fifth. The extension takes the
    // last bit of the fifth byte and the whole sixth.
    const std::uint64_t base = std::uint64_t{b[0]} << 25 | std::uint64_t{b[1]} << 17 | std::uint64_t{b[2]} << 9 |
                               std::uint64_t{b[3]} << 1 | b[4] >> 7;
    const std::uint64_t extension = (std::uint64_t{b[4]} & 0x01) << 8 | b[5];
    pcr = base * kPcrBaseDivisor + extension;
    return true;
}

// Overwrites the six bytes in place and sets no flags, so the packet must already carry a clock
// reference, as read_pcr tells. One second, 27,000,000, becomes base 90,000 and extension 0.
void write_pcr(Packet& p, std::uint64_t pcr) {
    const std::uint64_t base = (pcr / kPcrBaseDivisor) % kPcrBaseWrap;
    const std::uint64_t extension = pcr % kPcrBaseDivisor;
    std::uint8_t* b = &p[kPcrOffset];
    b[0] = static_cast<std::uint8_t>(base >> 25);
    b[1] = static_cast<std::uint8_t>(base >> 17);
    b[2] = static_cast<std::uint8_t>(base >> 9);
    b[3] = static_cast<std::uint8_t>(base >> 1);
    b[4] = static_cast<std::uint8_t>((base & 1) << 7 | 0x7E | extension >> 8);  // 6 reserved bits set
    b[5] = static_cast<std::uint8_t>(extension & 0xFF);
}

Essence make_essence(EssenceKind kind, const EssenceOptions& o) {
    const Recipe r = recipe(kind, o);
    std::filesystem::create_directories(o.work_dir);
    const auto file = o.work_dir / (std::string(file_stem(kind)) + "-" + std::to_string(o.duration.count()) + "s-" +
                                    std::to_string(o.width) + ".ts");

    std::vector<std::string> args{o.ffmpeg.string(), "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    for (const auto& input : r.inputs) args.insert(args.end(), {"-f", "lavfi", "-i", input});
    // The sources run without end, so this limit on the output is what makes the encoder stop.
    args.insert(args.end(), {"-t", std::to_string(o.duration.count())});
    args.insert(args.end(), r.codec_args.begin(), r.codec_args.end());
    // -muxrate makes the rate constant, and the start PID lets the stream PIDs be computed below
    // instead of read from the tables.
    args.insert(args.end(), {"-fflags", "+bitexact", "-f", "mpegts", "-muxrate", std::to_string(r.bitrate),
                             "-mpegts_start_pid", std::to_string(kFirstStreamPid), file.string()});
    run_program(args);

    Essence e;
    e.bitrate = r.bitrate;
    for (std::size_t i = 0; i < r.streams; ++i) e.stream_pids.push_back(static_cast<std::uint16_t>(kFirstStreamPid + i));

    std::ifstream in(file, std::ios::binary);
    const Bytes data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (data.size() % kPacketSize != 0) throw std::runtime_error("encoder output is not whole packets");
    // The index counts skipped packets too, as times need the place in the whole stream: at
    // 200,000 bit/s packet 100 stands at 100 × 1504 / 200,000 = 0.752 s.
    for (std::size_t index = 0; index * kPacketSize < data.size(); ++index) {
        const Packet p = packet_at(data, index);
        if (p[0] != kSyncByte) throw std::runtime_error("encoder output lost sync");
        const auto pid = packet_pid(p);
        // Drops the encoder's own tables and null packets; the muxer supplies its own.
        if (std::find(e.stream_pids.begin(), e.stream_pids.end(), pid) == e.stream_pids.end()) continue;
        std::uint64_t pcr = 0;
        if (read_pcr(p, pcr)) e.pcr_pid = pid;
        const auto time = packet_time(index, r.bitrate);
        e.packets.push_back({time, p});
    }
    // Catches a file that could not be read as well: it gives empty data, which passes the
    // whole-packet check above. PID 0 can stand for "none found" because stream PIDs start at
    // 0x100.
    if (e.packets.empty() || e.pcr_pid == 0) throw std::runtime_error("encoder output holds no timed stream");
    return e;
}

}  // namespace ts_kit
