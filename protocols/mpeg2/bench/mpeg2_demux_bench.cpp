// Section demultiplexing of a whole multiplex and of its service-information packets alone:
// our demultiplexer with section filters on the SI and PMT PIDs, libdvbpsi with the PAT, PMT,
// SDT, NIT, EIT and TDT decoders attached, and FFmpeg's transport-stream demuxer reading the
// same bytes from memory. Every benchmark reports packets per second and what one pass handed
// out (outputs_per_pass: sections for ours, complete tables for libdvbpsi, which decodes each
// table version once, frames for FFmpeg); the Ratios benchmarks report how many times faster
// our demultiplexer ran than each of the others.
#include <benchmark/benchmark.h>

extern "C" {
#include <dvbpsi/dvbpsi.h>
#include <dvbpsi/demux.h>
#include <dvbpsi/descriptor.h>
#include <dvbpsi/eit.h>
#include <dvbpsi/nit.h>
#include <dvbpsi/pat.h>
#include <dvbpsi/pmt.h>
#include <dvbpsi/psi.h>
#include <dvbpsi/sdt.h>
#include <dvbpsi/tot.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <mpeg2/mibu_mpeg2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ts_kit/fixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Names the file on disk and also finds its description among ts_kit's fixtures, which supplies
// the PMT PIDs.
constexpr const char* kFixture = "474000000.ts";
constexpr std::size_t kPacket = MIBU_MPEG2_TS_PACKET_SIZE;
// A stick hands over the stream in buffers of this many packets.
constexpr std::size_t kBufferPackets = 64;

// A filter on a PID and on the first byte of the section. Table id 0x50 with mask 0xF0 stands for
// 0x50 to 0x5F, the same range on_new_table tests for.
struct SectionFilter {
    std::uint16_t pid;
    std::uint8_t table_id;
    std::uint8_t table_id_mask;
};

// Built once by input() and then shared read-only. Both streams hold whole packets in their
// original order.
struct Input {
    Bytes full;
    Bytes si_only;
    std::vector<SectionFilter> filters;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pmts;  // PID, program number
};

// The PID is 13 bits: the low five of byte 1, then byte 2. Bytes 40 11 give 0x0011, as the mask
// drops the flag bits. The result is at most 0x1FFF, so it always fits the 0x2000 entries of
// by_pid.
std::uint16_t pid_of(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[1] & 0x1F) << 8 | p[2]); }

// The first call loads the file and later calls return the same object. measure() fetches its
// stream before the timed loop, so loading is not counted in any pass.
const Input& input() {
    static const Input in = [] {
        Input i;
        std::ifstream file(std::filesystem::path(VEMO_TS_FIXTURE_DIR) / kFixture, std::ios::binary);
        i.full.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty and ends here too. The loops below step by
        // whole packets without checking for a partial one at the end, so the size must be an
        // exact multiple.
        if (i.full.empty() || i.full.size() % kPacket != 0) throw std::runtime_error("fixture missing: build ts_fixtures");

        // The EIT PID appears twice, for table 0x4E and for 0x50 to 0x5F.
        i.filters = {{ts_kit::pid::pat, 0x00, 0xFF}, {ts_kit::pid::nit, 0x40, 0xFF}, {ts_kit::pid::sdt, 0x42, 0xFF},
                     {ts_kit::pid::eit, 0x4E, 0xFF}, {ts_kit::pid::eit, 0x50, 0xF0}, {ts_kit::pid::tdt, 0x70, 0xFF}};
        // PMT PIDs come from the services of the fixture's first epoch.
        for (const auto& f : ts_kit::test_fixtures())
            if (f.file_name == kFixture)
                for (const auto& s : f.epochs.front().multiplex().services) {
                    i.filters.push_back({s.pmt_pid, 0x02, 0xFF});
                    i.pmts.emplace_back(s.pmt_pid, s.service_id);
                }
        for (std::size_t at = 0; at < i.full.size(); at += kPacket) {
            const auto pid = pid_of(&i.full[at]);
            // any_of copies a packet once, even when several filters share its PID.
            if (std::any_of(i.filters.begin(), i.filters.end(), [&](const auto& f) { return f.pid == pid; }))
                i.si_only.insert(i.si_only.end(), i.full.begin() + static_cast<std::ptrdiff_t>(at),
                                 i.full.begin() + static_cast<std::ptrdiff_t>(at + kPacket));
        }
        return i;
    }();
    return in;
}

const Bytes& stream_of(const benchmark::State& state) { return state.range(0) == 0 ? input().full : input().si_only; }
const char* label_of(const benchmark::State& state) { return state.range(0) == 0 ? "full multiplex" : "SI packets only"; }

// Packets per second of each method and stream, for the Ratios benchmarks that run last.
std::map<std::pair<std::string, int>, double>& rates() {
    // Each run of a benchmark overwrites its entry, so the figure of the latest run is the one
    // BM_Ratios reads.
    static std::map<std::pair<std::string, int>, double> r;
    return r;
}

// Runs one pass per iteration and reports packets per second.
template <typename Pass>
void measure(benchmark::State& state, const std::string& method, Pass&& pass) {
    const Bytes& stream = stream_of(state);
    const std::size_t packets = stream.size() / kPacket;
    // Holds the count of the latest pass, not a sum, which is why it can be reported per pass.
    std::size_t outputs = 0;
    // Wall-clock time of the passes, used for the ratios. The items per second are worked out by
    // Google Benchmark from its own timer.
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        outputs = pass(stream);
        spent += Clock::now() - start;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packets));
    state.SetLabel(label_of(state));
    state.counters["outputs_per_pass"] = static_cast<double>(outputs);
    rates()[{method, static_cast<int>(state.range(0))}] =
        static_cast<double>(state.iterations() * packets) / std::chrono::duration<double>(spent).count();
}

// ---- our demultiplexer -------------------------------------------------------------------------

std::size_t g_sections = 0;

// Does nothing but count, so the time measured is that of the demultiplexer. Each pass sets the
// counter back to zero.
void count_section(std::uint32_t, std::uint16_t, const std::uint8_t*, std::uint32_t, void*) { ++g_sections; }

// Filters are set up before measure(), so their cost stays out of the timing and they serve all
// passes of a run.
void BM_Mpeg2Demux(benchmark::State& state) {
    mibu_mpeg2_ts_init(count_section, nullptr);
    int client = 0;
    for (const auto& f : input().filters) {
        // Only byte 0, the table id, is compared; the zero mask bytes leave the rest of the
        // section header open.
        std::array<std::uint8_t, MIBU_MPEG2_FILTER_BYTES> value{}, mask{}, mode{};
        value[0] = f.table_id;
        mask[0] = f.table_id_mask;
        if (mibu_mpeg2_ts_add_section_filter(0, f.pid, value.data(), mask.data(), mode.data(), -1, &client) < 0) {
            state.SkipWithError("section filter refused");
            return;
        }
    }
    measure(state, "mpeg2", [](const Bytes& stream) {
        g_sections = 0;
        for (std::size_t at = 0; at < stream.size(); at += kBufferPackets * kPacket) {
            // The last buffer may be shorter: a stream of 100 packets goes in as 64 and then 36.
            const std::size_t n = std::min(kBufferPackets * kPacket, stream.size() - at);
            mibu_mpeg2_ts_handle_buffer(0, stream.data() + at, static_cast<std::uint32_t>(n));
        }
        return g_sections;
    });
    mibu_mpeg2_ts_remove_all();
}

// ---- libdvbpsi ---------------------------------------------------------------------------------

std::size_t g_tables = 0;

// libdvbpsi hands the decoded table over to the callback, which has to free it. The callbacks
// below follow the same rule, and the freeing is part of the measured time.
void on_pat(void*, dvbpsi_pat_t* t) {
    ++g_tables;
    dvbpsi_pat_delete(t);
}
void on_pmt(void*, dvbpsi_pmt_t* t) {
    ++g_tables;
    dvbpsi_pmt_delete(t);
}
void on_nit(void*, dvbpsi_nit_t* t) {
    ++g_tables;
    dvbpsi_nit_delete(t);
}
void on_sdt(void*, dvbpsi_sdt_t* t) {
    ++g_tables;
    dvbpsi_sdt_delete(t);
}
void on_eit(void*, dvbpsi_eit_t* t) {
    ++g_tables;
    dvbpsi_eit_delete(t);
}
void on_tot(void*, dvbpsi_tot_t* t) {
    ++g_tables;
    dvbpsi_tot_delete(t);
}

// libdvbpsi's demux calls this when a section arrives for a table id and extension that have no
// decoder yet. The ids match the filters in input(), so both sides work on the same tables;
// others, such as 0x4F, get no decoder.
void on_new_table(dvbpsi_t* h, std::uint8_t table_id, std::uint16_t extension, void*) {
    if (table_id == 0x40) dvbpsi_nit_attach(h, table_id, extension, on_nit, nullptr);
    else if (table_id == 0x42) dvbpsi_sdt_attach(h, table_id, extension, on_sdt, nullptr);
    else if (table_id == 0x4E || (table_id & 0xF0) == 0x50) dvbpsi_eit_attach(h, table_id, extension, on_eit, nullptr);
    else if (table_id == 0x70) dvbpsi_tot_attach(h, table_id, extension, on_tot, nullptr);
}

void BM_Dvbpsi(benchmark::State& state) {
    measure(state, "dvbpsi", [](const Bytes& stream) {
        // Fresh decoders each pass, so every table is decoded once per pass.
        std::array<dvbpsi_t*, 0x2000> by_pid{};
        // Creates a handle and enters it under its PID, where the packet loop and the clean-up
        // find it. A second call for one PID would replace the entry and lose the first handle.
        const auto open = [&](std::uint16_t pid) { return by_pid[pid] = dvbpsi_new(nullptr, DVBPSI_MSG_NONE); };
        // PAT and PMT decoders attach directly to their handle. The other four PIDs can carry
        // several tables, so they go through a demux that attaches decoders as tables appear.
        dvbpsi_pat_attach(open(ts_kit::pid::pat), on_pat, nullptr);
        for (const auto pid : {ts_kit::pid::nit, ts_kit::pid::sdt, ts_kit::pid::eit, ts_kit::pid::tdt})
            dvbpsi_AttachDemux(open(pid), on_new_table, nullptr);
        for (const auto& [pid, number] : input().pmts) dvbpsi_pmt_attach(open(pid), number, on_pmt, nullptr);

        g_tables = 0;
        // PIDs without a handle have a null entry, and their packets are skipped after this one
        // lookup.
        for (std::size_t at = 0; at < stream.size(); at += kPacket)
            if (dvbpsi_t* h = by_pid[pid_of(&stream[at])]) dvbpsi_packet_push(h, const_cast<std::uint8_t*>(&stream[at]));

        // Each decoder is detached by the call that matches how it was attached, and this must
        // come before dvbpsi_delete.
        dvbpsi_pat_detach(by_pid[ts_kit::pid::pat]);
        for (const auto pid : {ts_kit::pid::nit, ts_kit::pid::sdt, ts_kit::pid::eit, ts_kit::pid::tdt})
            dvbpsi_DetachDemux(by_pid[pid]);
        for (const auto& [pid, number] : input().pmts) dvbpsi_pmt_detach(by_pid[pid]);
        for (dvbpsi_t* h : by_pid)
            if (h != nullptr) dvbpsi_delete(h);
        return g_tables;
    });
}

// ---- FFmpeg ------------------------------------------------------------------------------------

struct MemoryReader {
    const Bytes* data;
    std::size_t at = 0;

    // Serves FFmpeg's reads from memory. The position never passes the end, so the subtraction
    // cannot wrap: with 100 bytes left, a request for 188 copies 100, and the next call reports
    // the end with AVERROR_EOF, not 0.
    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto* r = static_cast<MemoryReader*>(opaque);
        const std::size_t n = std::min(static_cast<std::size_t>(size), r->data->size() - r->at);
        if (n == 0) return AVERROR_EOF;
        std::memcpy(buffer, r->data->data() + r->at, n);
        r->at += n;
        return static_cast<int>(n);
    }
};

void BM_FfmpegMpegts(benchmark::State& state) {
    av_log_set_level(AV_LOG_QUIET);
    measure(state, "ffmpeg", [&state](const Bytes& stream) -> std::size_t {
        constexpr int kAvioBuffer = kBufferPackets * kPacket;
        MemoryReader reader{&stream};
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kAvioBuffer));
        // The 0 makes the context read-only, and without a seek callback FFmpeg has to read the
        // bytes in order.
        AVIOContext* io = avio_alloc_context(buffer, kAvioBuffer, 0, &reader, MemoryReader::read, nullptr, nullptr);
        AVFormatContext* format = avformat_alloc_context();
        format->pb = io;
        std::size_t frames = 0;
        // Naming the format spares FFmpeg from guessing it. On failure this call frees the format
        // context itself, so only the I/O context is left to release.
        if (avformat_open_input(&format, nullptr, av_find_input_format("mpegts"), nullptr) != 0) {
            state.SkipWithError("FFmpeg cannot open the stream");
        } else {
            AVPacket* packet = av_packet_alloc();
            while (av_read_frame(format, packet) >= 0) {
                ++frames;
                // The packet is reused, so its data must be released before the next read.
                av_packet_unref(packet);
            }
            av_packet_free(&packet);
            avformat_close_input(&format);
        }
        // FFmpeg may have replaced the buffer, so the one in the context is freed, not the local
        // pointer. Neither avformat_close_input nor avio_context_free releases a caller's buffer.
        av_freep(&io->buffer);
        avio_context_free(&io);
        return frames;
    });
}

// ---- ratios ------------------------------------------------------------------------------------

void BM_Ratios(benchmark::State& state) {
    // The library expects the loop to run; there is nothing to time here.
    for (auto _ : state) {
    }
    const int stream = static_cast<int>(state.range(0));
    // A method that has not run, for example because it was filtered out on the command line,
    // reads as 0 and its ratio is left out below.
    const double ours = rates()[{"mpeg2", stream}];
    for (const char* other : {"dvbpsi", "ffmpeg"}) {
        const double theirs = rates()[{other, stream}];
        if (ours > 0 && theirs > 0) state.counters[std::string("mpeg2_vs_") + other] = ours / theirs;
    }
    state.counters["mpeg2_packets_per_s"] = ours;
    state.SetLabel(label_of(state));
}

// Arguments: 0 = the full multiplex, 1 = its SI packets only.
BENCHMARK(BM_Mpeg2Demux)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dvbpsi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegMpegts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Has to stay the last registration, since it reads the rates the benchmarks above leave behind.
BENCHMARK(BM_Ratios)->Arg(0)->Arg(1)->Iterations(1);

}  // namespace
