#include "ts_file.h"

#include <optional>

namespace smsctrl::sim {
namespace {

constexpr size_t kBlock = 64 * 1024;

// The 27 MHz program clock reference of a packet, when it carries one.
std::optional<uint64_t> packet_pcr(const uint8_t *p) {
    const bool adaptation = p[3] & 0x20;
    if (!adaptation || p[4] < 7 || !(p[5] & 0x10))
        return std::nullopt;
    const uint64_t base = (static_cast<uint64_t>(p[6]) << 25) | (static_cast<uint64_t>(p[7]) << 17) |
                          (static_cast<uint64_t>(p[8]) << 9) | (static_cast<uint64_t>(p[9]) << 1) | (p[10] >> 7);
    const uint64_t extension = (static_cast<uint64_t>(p[10] & 1) << 8) | p[11];
    return base * 300 + extension;
}

} // namespace

TsFile::~TsFile() {
    if (file_)
        std::fclose(file_);
}

bool TsFile::open(const std::string &path) {
    file_ = std::fopen(path.c_str(), "rb");
    return file_ != nullptr;
}

bool TsFile::refill() {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = 0;
    const size_t kept = buffer_.size();
    buffer_.resize(kept + kBlock);
    const size_t got = std::fread(buffer_.data() + kept, 1, kBlock, file_);
    buffer_.resize(kept + got);
    return got > 0;
}

void TsFile::continue_counter(uint8_t *p) {
    const uint32_t pid = packet_pid(p);
    Continuity &c = continuity_[pid];
    // The counter advances only on packets that carry a payload.
    const bool payload = p[3] & 0x10;
    const uint8_t counter = p[3] & 0x0F;
    if (!known_.test(pid)) {
        known_.set(pid);
        c.before_first = static_cast<uint8_t>((counter - payload) & 0x0F);
    } else if (!seen_in_pass_.test(pid)) {
        c.offset = static_cast<uint8_t>((c.last - c.before_first) & 0x0F);
        // Only an adaptation field with its flags byte can carry the indicator; the packet
        // keeps its size.
        if ((p[3] & 0x20) && p[4] > 0)
            p[5] |= 0x80;
    }
    seen_in_pass_.set(pid);
    c.last = static_cast<uint8_t>((counter + c.offset) & 0x0F);
    p[3] = static_cast<uint8_t>((p[3] & 0xF0) | c.last);
}

size_t TsFile::read(std::vector<uint8_t> &out, size_t max_packets) {
    if (!file_)
        return 0;
    size_t consumed = 0;
    size_t packets = 0;
    // Bounded, so that a caller looks at its state again while a large file without packets
    // is searched for a sync byte.
    while (packets < max_packets && consumed < kBlock) {
        if (buffer_.size() - pos_ < kPacketSize) {
            // A short read may still leave the packet cut: read on until it is whole.
            if (refill())
                continue;
            // End of the file: a partial packet at its end is dropped.
            consumed += buffer_.size() - pos_;
            buffer_.clear();
            pos_ = 0;
            ++passes_;
            seen_in_pass_.reset();
            if (!packet_in_pass_)
                return 0;
            packet_in_pass_ = false;
            std::rewind(file_);
            if (packets > 0)
                break;
            continue;
        }
        const uint8_t *p = buffer_.data() + pos_;
        if (p[0] != 0x47) {
            ++pos_;
            ++consumed;
            continue;
        }
        out.insert(out.end(), p, p + kPacketSize);
        continue_counter(out.data() + out.size() - kPacketSize);
        pos_ += kPacketSize;
        consumed += kPacketSize;
        ++packets;
        packet_in_pass_ = true;
    }
    return consumed;
}

uint32_t pcr_bitrate(const std::string &path, size_t window) {
    TsFile file;
    if (!file.open(path))
        return 0;
    std::optional<uint32_t> pid;
    uint64_t first_pcr = 0, last_pcr = 0, first_offset = 0, last_offset = 0;
    uint64_t offset = 0;
    std::vector<uint8_t> packet;
    while (offset < window && file.passes() == 0) {
        packet.clear();
        const size_t consumed = file.read(packet, 1);
        if (consumed == 0)
            break;
        offset += consumed;
        if (packet.empty())
            continue;
        // The packet starts where the bytes skipped before it end.
        const uint64_t start = offset - kPacketSize;
        const auto pcr = packet_pcr(packet.data());
        if (!pcr)
            continue;
        if (!pid) {
            pid = packet_pid(packet.data());
            first_pcr = last_pcr = *pcr;
            first_offset = last_offset = start;
        } else if (*pid == packet_pid(packet.data()) && file.passes() == 0) {
            last_pcr = *pcr;
            last_offset = start;
        }
    }
    if (last_pcr <= first_pcr || last_offset <= first_offset)
        return 0;
    const uint64_t bits = (last_offset - first_offset) * 8;
    const uint64_t rate = bits * 27000000ull / (last_pcr - first_pcr);
    return rate > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(rate);
}

} // namespace smsctrl::sim
