/*
 * Cuts sections into transport packets, moves ready-made packets to another PID, and reads header
 * fields back. Both ways of producing packets draw on the same per-PID counter state, so sections
 * and taken-over packets sharing a PID form one continuity sequence. Output is therefore only
 * continuous if packets are sent in the order they were made. Null packets stay outside that
 * state.
 */
#include "ts_kit/packetiser.h"

#include <algorithm>
#include <stdexcept>

namespace ts_kit {

namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::size_t kPayloadBytes = kPacketSize - kHeaderBytes;
constexpr std::uint8_t kStuffingByte = 0xFF;
constexpr std::uint8_t kUnitStartFlag = 0x40;
constexpr std::uint8_t kPidHighMask = 0x1F;
constexpr std::uint8_t kContinuityMask = 0x0F;
constexpr unsigned kAdaptationControlShift = 4;
constexpr std::uint8_t kPayloadOnly = 0x1;
constexpr std::uint8_t kAdaptationAndPayload = 0x3;

void write_header(Packet& p, std::uint16_t pid, bool unit_start, std::uint8_t adaptation_control, std::uint8_t counter) {
    p[0] = kSyncByte;
    p[1] = static_cast<std::uint8_t>((unit_start ? kUnitStartFlag : 0) | ((pid >> 8) & kPidHighMask));
    p[2] = static_cast<std::uint8_t>(pid & 0xFF);
    p[3] = static_cast<std::uint8_t>(adaptation_control << kAdaptationControlShift | (counter & kContinuityMask));
}

void check_pid(std::uint16_t pid) {
    // kMaxPid itself is refused, as null_packet uses it for padding.
    if (pid >= kMaxPid) throw std::invalid_argument("PID out of range");
}

}  // namespace

std::uint16_t packet_pid(const Packet& p) { return static_cast<std::uint16_t>((p[1] & kPidHighMask) << 8 | p[2]); }
std::uint8_t packet_continuity(const Packet& p) { return p[3] & kContinuityMask; }
bool packet_unit_start(const Packet& p) { return (p[1] & kUnitStartFlag) != 0; }
bool packet_has_payload(const Packet& p) {
    const auto control = p[3] >> kAdaptationControlShift & 0x3;
    return control == kPayloadOnly || control == kAdaptationAndPayload;
}

Packet packet_at(const Bytes& stream, std::size_t index) {
    // The division rounds down, so an incomplete packet at the end of the stream is not reachable.
    if (index >= stream.size() / kPacketSize) throw std::out_of_range("packet index past the stream end");
    Packet p;
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(index * kPacketSize), kPacketSize, p.begin());
    return p;
}

std::chrono::microseconds packet_time(std::size_t index, std::uint32_t bitrate) {
    // Multiplies before dividing to keep precision, then rounds down to whole microseconds. At
    // 1,504,000 bit/s a 188-byte packet lasts 1000 µs, so index 3 gives 3000. The bit rate must
    // not be 0.
    return std::chrono::microseconds(index * kPacketSize * 8 * std::uint64_t{1'000'000} / bitrate);
}

std::uint8_t Packetiser::next_counter(std::uint16_t pid) {
    // The first packet on a PID uses the stored value unchanged; later ones add one and wrap from
    // 15 to 0.
    if (started_[pid]) counters_[pid] = (counters_[pid] + 1) & kContinuityMask;
    started_[pid] = true;
    return counters_[pid];
}

std::vector<Packet> Packetiser::sections(std::uint16_t pid, std::span<const Bytes> sections, Stuffing stuffing) {
    check_pid(pid);
    Bytes stream;
    std::vector<std::size_t> starts;
    for (const auto& s : sections) {
        starts.push_back(stream.size());
        stream.insert(stream.end(), s.begin(), s.end());
    }
    std::vector<Packet> out;
    std::size_t pos = 0;
    auto next_start = starts.begin();
    // Sections of 200 and 50 bytes give two packets. The first has pointer 0 and 183 bytes; the
    // second has pointer 17, the last 17 bytes of the first section and then all 50 of the second.
    while (pos < stream.size()) {
        // A section may start here only when it lies behind the pointer field in this packet.
        const bool unit_start = next_start != starts.end() && *next_start - pos < kPayloadBytes - 1;
        Bytes payload;
        if (unit_start) {
            // The pointer field counts the bytes of the previous section that come before the
            // first new one. Further starts in this packet are skipped because only the first is
            // signalled.
            payload.push_back(static_cast<std::uint8_t>(*next_start - pos));
            while (next_start != starts.end() && *next_start - pos < kPayloadBytes - 1) ++next_start;
        }
        // Without the flag no section may start here: the packet ends before the next one.
        std::size_t room = kPayloadBytes - payload.size();
        // With the next start 183 bytes away, a pointer field would leave no room for it, so this
        // packet carries 183 bytes and the next one opens with pointer 0.
        if (!unit_start && next_start != starts.end()) room = std::min(room, *next_start - pos);
        const std::size_t n = std::min(room, stream.size() - pos);
        payload.insert(payload.end(), stream.begin() + static_cast<std::ptrdiff_t>(pos),
                       stream.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;

        Packet p;
        p.fill(kStuffingByte);
        std::size_t at = kHeaderBytes;
        if (stuffing == Stuffing::adaptation_field && payload.size() < kPayloadBytes) {
            write_header(p, pid, unit_start, kAdaptationAndPayload, next_counter(pid));
            // The length byte does not count itself. A 68-byte payload gives a field length of
            // 115, so the payload begins at byte 120 and ends exactly at 188. A 183-byte payload
            // gives length 0, and then there is no flags byte to write.
            const std::size_t field_length = kPayloadBytes - payload.size() - 1;
            p[at] = static_cast<std::uint8_t>(field_length);
            if (field_length > 0) p[at + 1] = 0x00;  // no flags; the rest of the field is 0xFF
            at += 1 + field_length;
        } else {
            write_header(p, pid, unit_start, kPayloadOnly, next_counter(pid));
        }
        std::copy(payload.begin(), payload.end(), p.begin() + static_cast<std::ptrdiff_t>(at));
        out.push_back(p);
    }
    return out;
}

Packet Packetiser::take_over(const Packet& packet, std::uint16_t pid) {
    check_pid(pid);
    Packet p = packet;
    // Packets without payload repeat the PID's current counter, since the counter only advances
    // with payload.
    const std::uint8_t counter = packet_has_payload(packet) ? next_counter(pid) : counters_[pid];
    // Only the PID bits change, so the unit start flag and the other top bits survive.
    p[1] = static_cast<std::uint8_t>((p[1] & ~kPidHighMask) | ((pid >> 8) & kPidHighMask));
    p[2] = static_cast<std::uint8_t>(pid & 0xFF);
    p[3] = static_cast<std::uint8_t>((p[3] & ~kContinuityMask) | counter);
    return p;
}

Packet Packetiser::null_packet() {
    Packet p;
    p.fill(kStuffingByte);
    write_header(p, kMaxPid, false, kPayloadOnly, 0);
    return p;
}

}  // namespace ts_kit
