// Cuts transport-stream files into seeds for the demultiplexer's fuzz target: runs of the packets
// its filters take, and runs of the whole multiplex, each behind the target's option bytes.
//
//   mpeg2_demux_seeds <seed folder> <file.ts>...
#include "demux_fuzz_input.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace demux_fuzz;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kPacket = 188;
constexpr std::size_t kRunPackets = 64; // the stream of one seed
constexpr std::size_t kFilteredRuns = 8; // per file
constexpr std::size_t kMultiplexRuns = 3;
// Taken by the filtered runs in turn.
constexpr std::uint8_t kOptionSets[] = {in_sync, in_sync | bypass, in_sync | two_sources, 0};

// The 13-bit PID spans two bytes: header bytes 0x41 0x00 give (0x01 << 8) | 0x00 = 0x100, with the
// three flag bits masked off.
std::uint16_t pid_of(const std::uint8_t *p) { return std::uint16_t((p[1] & 0x1F) << 8 | p[2]); }

bool filtered(std::uint16_t pid) {
    return pid == kPesPid || std::any_of(std::begin(kSectionFilters), std::end(kSectionFilters),
                                         [pid](const SectionFilter &f) { return f.pid == pid; });
}

Bytes read_stream(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot read");
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The loop in main and write_runs step by kPacket without bounds checks, so they rely on a
    // non-zero whole number of packets.
    if (bytes.empty() || bytes.size() % kPacket != 0)
        throw std::runtime_error(file.string() + ": not a stream of whole packets");
    return bytes;
}

// Up to `runs` runs of kRunPackets packets, spread evenly over `packets`, one seed each.
void write_runs(const fs::path &folder, const std::string &name, const Bytes &packets,
                std::size_t runs, bool vary_options) {
    const std::size_t count = packets.size() / kPacket;
    const std::size_t length = std::min(count, kRunPackets);
    // There are count - length + 1 distinct starts: 70 packets allow 7 runs of 64, so 8 requested
    // become 7. A file of 64 packets or fewer gives one run holding all of it.
    runs = std::min(runs, count - length + 1);
    for (std::size_t i = 0; i < runs; ++i) {
        // The first run starts at packet 0 and the last ends at the final packet: with 1000
        // packets and 8 runs the starts are 0, 133, 267 and so on to 936. A single run is handled
        // apart because runs - 1 would divide by zero.
        const std::size_t first = runs == 1 ? 0 : i * (count - length) / (runs - 1);
        const std::uint8_t options = vary_options ? kOptionSets[i % std::size(kOptionSets)] : in_sync;
        const fs::path path = folder / (name + "-" + std::to_string(i));
        std::ofstream out(path, std::ios::binary);
        out.put(char(options));
        // Gives each run of a file a different byte: 11, 48, 85 and so on; run 7 computes 270,
        // which is stored as 14.
        out.put(char(i * 37 + 11)); // buffer sizes
        out.write(reinterpret_cast<const char *>(packets.data() + first * kPacket),
                  std::streamsize(length * kPacket));
        // Also catches a file that could not be opened, since writes to a failed stream leave it
        // failed.
        if (!out)
            throw std::runtime_error(path.string() + ": cannot write");
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " <seed folder> <file.ts>...\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        for (int a = 2; a < argc; ++a) {
            const fs::path file = argv[a];
            const Bytes stream = read_stream(file);
            Bytes taken;
            for (std::size_t at = 0; at < stream.size(); at += kPacket)
                if (filtered(pid_of(&stream[at])))
                    taken.insert(taken.end(), stream.begin() + std::ptrdiff_t(at),
                                 stream.begin() + std::ptrdiff_t(at + kPacket));
            const std::string stem = file.stem().string();
            // With no packets, write_runs would still make one run and leave a seed of two option
            // bytes and no stream.
            if (!taken.empty())
                write_runs(folder, stem + "-filtered", taken, kFilteredRuns, true);
            write_runs(folder, stem + "-multiplex", stream, kMultiplexRuns, false);
        }
    } catch (const std::exception &e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
