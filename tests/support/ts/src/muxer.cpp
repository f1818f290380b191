/*
 * Builds a constant-rate transport stream one packet slot at a time. Each slot's index and the bit
 * rate give its time, and carousel sections due by then are packetised into a queue. The slot
 * takes a queued table packet first, else the earliest track packet already due, else a null
 * packet. One packetiser serves the whole run, so continuity counters carry on per output PID
 * across tables and tracks.
 */
#include "ts_kit/muxer.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace ts_kit {

namespace {

constexpr std::uint64_t kPcrTicksPerMicrosecond = 27;

struct TrackCursor {
    const Track* track;
    std::size_t next = 0;

    // Moves to the next packet this track carries; null at its end.
    const EssencePacket* head() {
        const auto& packets = track->essence->packets;
        for (; next < packets.size(); ++next) {
            const auto& p = packets[next];
            // The window includes from and excludes until. Stopping at the first packet past it
            // relies on packets being in time order.
            if (p.time < track->from) continue;
            if (p.time >= track->until) break;
            if (target(p.packet) != nullptr) return &p;
        }
        next = packets.size();
        return nullptr;
    }

    const std::uint16_t* target(const Packet& p) const {
        const auto pid = packet_pid(p);
        for (const auto& [source, to] : track->pids)
            if (source == pid) return &to;
        return nullptr;
    }
};

}  // namespace

Bytes mux(const MuxPlan& plan) {
    if (plan.bitrate == 0) throw std::invalid_argument("bit rate 0");
    // An interval of zero or less would keep the catch-up loop below from moving past now.
    for (const auto& c : plan.carousels)
        if (c.interval <= StreamTime::zero() || !c.sections) throw std::invalid_argument("carousel without interval or sections");

    Packetiser packetiser;
    std::vector<StreamTime> next_due;
    for (const auto& c : plan.carousels) next_due.push_back(c.from + c.phase);
    std::vector<TrackCursor> cursors;
    for (const auto& t : plan.tracks) cursors.push_back({&t});

    std::deque<Packet> tables;
    Bytes out;
    for (std::size_t index = 0;; ++index) {
        const auto now = packet_time(index, plan.bitrate);
        if (now >= plan.duration) break;

        for (std::size_t i = 0; i < plan.carousels.size(); ++i) {
            const auto& c = plan.carousels[i];
            // Catches up on every repetition missed since the last slot, asking for sections at
            // the due time rather than at now.
            for (; next_due[i] <= now && next_due[i] < c.until; next_due[i] += c.interval) {
                const auto sections = c.sections(next_due[i]);
                for (const auto& p : packetiser.sections(c.pid, sections, c.stuffing)) tables.push_back(p);
            }
        }

        Packet packet = Packetiser::null_packet();
        if (!tables.empty()) {
            packet = tables.front();
            tables.pop_front();
        } else {
            TrackCursor* earliest = nullptr;
            const EssencePacket* earliest_packet = nullptr;
            for (auto& cursor : cursors) {
                const auto* head = cursor.head();
                // The strict comparison lets the track listed first in the plan win a tie.
                if (head != nullptr && head->time <= now && (earliest_packet == nullptr || head->time < earliest_packet->time)) {
                    earliest = &cursor;
                    earliest_packet = head;
                }
            }
            if (earliest != nullptr) {
                packet = packetiser.take_over(earliest_packet->packet, *earliest->target(earliest_packet->packet));
                std::uint64_t pcr = 0;
                // A packet sent late has its PCR moved on by the delay: 100 µs late adds 2700
                // ticks.
                if (read_pcr(packet, pcr))
                    write_pcr(packet, pcr + static_cast<std::uint64_t>((now - earliest_packet->time).count()) * kPcrTicksPerMicrosecond);
                ++earliest->next;
            }
        }
        out.insert(out.end(), packet.begin(), packet.end());
    }
    return out;
}

}  // namespace ts_kit
