// Transport-stream demultiplexer: finds packets in buffers of any length, follows continuity,
// assembles sections for the PIDs that have section filters and hands the packets of PIDs with
// PES filters on whole. All state is fixed in size; nothing is allocated per packet.
#include "mpeg2/mibu_mpeg2.h"

#include "lock.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

namespace {

constexpr uint32_t kPacket = MIBU_MPEG2_TS_PACKET_SIZE;
constexpr uint8_t kSyncByte = 0x47;
constexpr uint32_t kFreeSlot = 0xFFFFFFFFu;
constexpr uint32_t kMaxPid = MIBU_MPEG2_MAX_PID;
constexpr uint8_t kNoContinuity = 0xFF;
constexpr int kSyncPackets = 5;
constexpr uint8_t kStuffing = 0xFF;
constexpr uint32_t kShortSectionMax = 1024;
constexpr uint32_t kSectionMax = MIBU_MPEG2_SECTION_MAX;
constexpr uint32_t kHeaderBytes = 3;
constexpr uint32_t kCrcBytes = 4;

enum class TableKind : uint8_t { plain, crc, crc_short };

// Which tables carry a CRC, and which keep section_length within 1021 bytes.
constexpr std::array<TableKind, 256> make_table_kinds() {
    std::array<TableKind, 256> kinds{};
    auto set = [&](int first, int last, TableKind kind) {
        for (int t = first; t <= last; ++t)
            kinds[t] = kind;
    };
    set(0x00, 0x03, TableKind::crc_short); // PAT, CAT, PMT, TSDT
    set(0x40, 0x42, TableKind::crc_short); // NIT actual and other, SDT actual
    set(0x46, 0x46, TableKind::crc_short); // SDT other
    set(0x4A, 0x4A, TableKind::crc_short); // BAT
    set(0x4E, 0x6F, TableKind::crc);       // EIT
    set(0x71, 0x78, TableKind::crc);
    set(0x7F, 0x7F, TableKind::crc);
    return kinds;
}

constexpr std::array<TableKind, 256> table_kinds = make_table_kinds();

struct SectionFilter {
    uint32_t source = 0;
    uint8_t value[MIBU_MPEG2_FILTER_BYTES] = {};
    uint8_t mask[MIBU_MPEG2_FILTER_BYTES] = {};
    uint8_t mode[MIBU_MPEG2_FILTER_BYTES] = {};
    void *client = nullptr;
    int32_t count = 0;
    int32_t references = 0; // 0: not in use

    bool same(uint32_t src, const uint8_t *v, const uint8_t *m, const uint8_t *md) const {
        return references > 0 && source == src && !std::memcmp(value, v, sizeof value) &&
               !std::memcmp(mask, m, sizeof mask) && !std::memcmp(mode, md, sizeof mode);
    }
    bool matches(uint32_t src, const uint8_t *header) const {
        if (references == 0 || source != src)
            return false;
        for (int i = 0; i < MIBU_MPEG2_FILTER_BYTES; ++i) {
            const bool differs = ((header[i] ^ value[i]) & mask[i]) != 0;
            if (differs != (mode[i] != 0))
                return false;
        }
        return true;
    }
};

struct PidSlot {
    uint32_t source = 0;
    uint32_t pid = kFreeSlot;
    uint8_t continuity = kNoContinuity;
    int32_t filter_count = 0; // references of all filters
    // Section in assembly: `length` 0 while its first three bytes are not all there.
    uint32_t fill = 0;
    uint32_t length = 0;
    std::array<SectionFilter, MIBU_MPEG2_FILTERS_PER_PID> filters{};
    uint8_t buffer[MIBU_MPEG2_SECTION_MAX];

    void reset_assembly() {
        fill = 0;
        length = 0;
    }
    void free() {
        pid = kFreeSlot;
        continuity = kNoContinuity;
        filter_count = 0;
        reset_assembly();
        filters.fill(SectionFilter{});
    }
};

struct PesSlot {
    uint32_t source = 0;
    uint32_t pid = kFreeSlot;
    void *value = nullptr;
    int32_t references = 0;
    int continuity = -1; // -1: not followed

    void free() { *this = PesSlot{}; }
};

// A slot table with an index from PID to slot, so that the packets of PIDs nobody filters cost
// one look-up. A PID that several sources use is searched for up to the highest slot in use.
template <typename Slot, int N>
struct SlotTable {
    static_assert(N <= 255, "slot numbers are kept in a byte");
    struct PidEntry {
        uint8_t holders = 0; // slots of this PID
        uint8_t slot = 0;    // the slot when there is one
    };

    std::array<Slot, N> slots{};
    int end = 0;
    std::array<PidEntry, kMaxPid + 1> index{};
    uint32_t generation = 0; // changes whenever a slot is taken or freed

    Slot *find(uint32_t source, uint32_t pid) {
        if (pid > kMaxPid)
            return nullptr;
        const PidEntry e = index[pid];
        if (e.holders == 1) {
            Slot &s = slots[e.slot];
            return s.source == source ? &s : nullptr;
        }
        if (e.holders == 0)
            return nullptr;
        for (int i = 0; i < end; ++i)
            if (slots[i].pid == pid && slots[i].source == source)
                return &slots[i];
        return nullptr;
    }
    Slot *take(uint32_t source, uint32_t pid) {
        if (pid > kMaxPid)
            return nullptr;
        for (int i = 0; i < N; ++i) {
            Slot &s = slots[i];
            if (s.pid != kFreeSlot)
                continue;
            s.free();
            s.source = source;
            s.pid = pid;
            ++generation;
            end = std::max(end, i + 1);
            PidEntry &e = index[pid];
            if (e.holders++ == 0)
                e.slot = uint8_t(i);
            return &s;
        }
        return nullptr;
    }
    void release(Slot &s) {
        vacate(s);
        shrink();
    }
    template <typename Pred>
    void release_if(Pred pred) {
        for (int i = 0; i < end; ++i)
            if (slots[i].pid != kFreeSlot && pred(slots[i]))
                vacate(slots[i]);
        shrink();
    }

private:
    void vacate(Slot &s) {
        const uint32_t pid = s.pid;
        s.free();
        ++generation;
        PidEntry &e = index[pid];
        if (--e.holders != 1)
            return;
        for (int i = 0; i < end; ++i)
            if (slots[i].pid == pid)
                e.slot = uint8_t(i);
    }
    void shrink() {
        while (end > 0 && slots[end - 1].pid == kFreeSlot)
            --end;
    }
};

// The stream of one source: its sync, and the start of a packet that its next buffer completes.
struct SourceStream {
    uint32_t source = 0;
    bool used = false;
    int syncing = kSyncPackets; // packets in step still to see before packets are processed
    uint32_t sync_buf_len = 0;  // bytes of an unfinished packet kept from the last buffer
    uint8_t sync_buf[kPacket] = {};
};

struct Packet {
    const uint8_t *bytes;
    uint32_t source;
    uint16_t pid;
    uint8_t continuity;
    bool unit_start;
    bool has_payload;
    uint32_t payload; // offset of the payload
};

// The section lock guards packet processing, the source streams and both slot tables.
struct Demux {
    mpeg2::Mutex _section_lock{"mpeg2 Demux::_section_lock", MIBU_LOCK_RANK_DEMUX};
    SlotTable<PidSlot, MIBU_MPEG2_PID_SLOTS> _section_store;
    SlotTable<PesSlot, MIBU_MPEG2_PES_SLOTS> _pes_store;
    bool section_bypass = false;
    void *section_bypass_client_ptr = nullptr;
    mibu_mpeg2_section_callback section_callback_function = nullptr;
    mibu_mpeg2_pes_callback pes_callback_function = nullptr;

    std::array<SourceStream, MIBU_MPEG2_SOURCES> streams{};

    void release_all();
    SourceStream *stream_of(uint32_t source);
    void handle_buffer(SourceStream &s, const uint8_t *buffer, uint32_t length);
    void _handle_ts_packet(uint32_t source, const uint8_t *bytes);
    void handle_pes(PesSlot &s, const Packet &p, bool pes_start);
    void handle_sections(PidSlot &slot, const Packet &p);
    void _store_next_section(PidSlot *slot, const Packet &p, const uint8_t *data, uint32_t n);
    PidSlot *append(PidSlot &slot, const Packet &p, const uint8_t *data, uint32_t n);
    bool _handle_section_callback(PidSlot &slot, const Packet &p, const uint8_t *section, uint32_t length);
    PidSlot *following(const Packet &p);
    bool pes_filtered(uint32_t source, uint32_t pid) { return _pes_store.find(source, pid) != nullptr; }
    bool section_users(uint32_t source, uint32_t pid) {
        return section_bypass || _section_store.find(source, pid) != nullptr;
    }
};

Demux &demux() {
    static Demux instance;
    return instance;
}

// Total length of the section whose first three bytes are at `s`; 0 when it is longer than its
// table allows.
uint32_t section_total(const uint8_t *s) {
    const uint32_t total = ((uint32_t(s[1] & 0x0F) << 8) | s[2]) + kHeaderBytes;
    const uint32_t limit =
        table_kinds[s[0]] == TableKind::crc_short ? kShortSectionMax : kSectionMax;
    return total <= limit ? total : 0;
}

// Frees every slot and drops the packets still missing bytes; each source keeps its sync.
void Demux::release_all() {
    _section_store.release_if([](const PidSlot &) { return true; });
    _pes_store.release_if([](const PesSlot &) { return true; });
    for (SourceStream &s : streams)
        s.sync_buf_len = 0;
}

// The stream of `source`, taken when the source is new; null when every stream is taken.
SourceStream *Demux::stream_of(uint32_t source) {
    SourceStream *free_stream = nullptr;
    for (SourceStream &s : streams) {
        if (s.used && s.source == source)
            return &s;
        if (!s.used && !free_stream)
            free_stream = &s;
    }
    if (free_stream) {
        *free_stream = SourceStream{};
        free_stream->used = true;
        free_stream->source = source;
    }
    return free_stream;
}

// While in sync, a block that does not start with a sync byte is skipped alone, so a broken sync
// byte costs that packet only. A second such block in a row means the stream lost its alignment
// (a byte went missing): the sync is searched again from the byte after the first one. A buffer
// that does not start with a sync byte where a packet should start is searched from its start.
void Demux::handle_buffer(SourceStream &s, const uint8_t *buffer, uint32_t length) {
    const uint32_t source = s.source; // a callback may reset the stream
    uint32_t pos = 0;
    if (s.sync_buf_len > 0) {
        const uint32_t sync_offset = kPacket - s.sync_buf_len; // bytes the kept packet still lacks
        pos = std::min(sync_offset, length);
        std::memcpy(s.sync_buf + s.sync_buf_len, buffer, pos);
        s.sync_buf_len += pos;
        if (s.sync_buf_len < kPacket)
            return;
        s.sync_buf_len = 0;
        if (s.syncing > 0) {
            --s.syncing;
        } else if (s.sync_buf[0] == kSyncByte) {
            uint8_t packet[kPacket];
            std::memcpy(packet, s.sync_buf, kPacket);
            _handle_ts_packet(source, packet);
        }
    }
    if (pos < length && buffer[pos] != kSyncByte)
        s.syncing = kSyncPackets;
    // While syncing, a run of sync bytes that breaks off is searched again from its second byte.
    uint32_t run_start = length;
    bool after_skipped = false; // the block before was skipped for its sync byte
    uint32_t skipped = 0;
    while (pos < length) {
        if (s.syncing == 0) {
            const uint32_t first = pos;
            while (length - pos >= kPacket && buffer[pos] == kSyncByte) {
                _handle_ts_packet(source, buffer + pos);
                pos += kPacket;
            }
            if (pos != first)
                after_skipped = false;
            if (pos == length || buffer[pos] == kSyncByte)
                break; // the start of a packet is kept
            if (!after_skipped) {
                // Kept when the buffer ends inside it: its first byte decides when it is whole.
                if (length - pos < kPacket)
                    break;
                after_skipped = true;
                skipped = pos;
                pos += kPacket;
                continue;
            }
            pos = skipped + 1;
            after_skipped = false;
            run_start = length;
            s.syncing = kSyncPackets;
            continue;
        }
        if (buffer[pos] != kSyncByte) {
            pos = run_start < length ? run_start + 1 : pos + 1;
            run_start = length;
            s.syncing = kSyncPackets;
            continue;
        }
        if (length - pos < kPacket)
            break;
        if (s.syncing == kSyncPackets)
            run_start = pos;
        --s.syncing;
        pos += kPacket;
    }
    if (pos < length) {
        s.sync_buf_len = length - pos;
        std::memcpy(s.sync_buf, buffer + pos, s.sync_buf_len);
    }
}

bool intact(const uint8_t *section, uint32_t length) {
    return table_kinds[section[0]] == TableKind::plain ||
           (length >= kHeaderBytes + kCrcBytes && mibu_mpeg2_crc32(section, length) == 0);
}

void Demux::_handle_ts_packet(uint32_t source, const uint8_t *bytes) {
    if (bytes[1] & 0x80) // transport_error_indicator
        return;
    const uint16_t pid = uint16_t(((bytes[1] & 0x1F) << 8) | bytes[2]);
    const unsigned control = (bytes[3] >> 4) & 0x03;
    if (pid > kMaxPid || control == 0) // null packets; control 00 is reserved
        return;
    // The section slot of a PES PID is looked up only after the PES callback, which may change
    // the filters.
    PesSlot *pes_slot = _pes_store.find(source, pid);
    PidSlot *slot = nullptr;
    if (!pes_slot) {
        slot = _section_store.find(source, pid);
        if (!slot && !section_bypass) [[likely]]
            return; // most packets: a PID that nobody filters
    }
    Packet p{bytes, source, pid, uint8_t(bytes[3] & 0x0F), (bytes[1] & 0x40) != 0, control != 2, 4};
    if (control == 3) {
        p.payload = 5u + bytes[4];
        if (p.payload >= kPacket)
            return;
    }
    const bool pes_start = p.has_payload && p.unit_start && p.payload + 3 <= kPacket &&
                           bytes[p.payload] == 0 && bytes[p.payload + 1] == 0 &&
                           bytes[p.payload + 2] == 1;
    if (pes_slot)
        handle_pes(*pes_slot, p, pes_start);
    if (pes_start)
        return;
    if (pes_slot)
        slot = _section_store.find(source, pid);
    if (!slot && section_bypass)
        slot = _section_store.take(source, pid);
    if (slot && p.has_payload)
        handle_sections(*slot, p);
}

void Demux::handle_pes(PesSlot &s, const Packet &p, bool pes_start) {
    // Packets without payload keep their counter (it is not incremented for them).
    if (p.has_payload) {
        if (pes_start) {
            s.continuity = p.continuity;
        } else if (s.continuity >= 0) {
            if (((s.continuity + 1) & 0x0F) != p.continuity) {
                s.continuity = -1;
                return;
            }
            s.continuity = p.continuity;
        }
    }
    if (pes_callback_function)
        pes_callback_function(p.source, p.pid, p.bytes, kPacket, s.value);
}

void Demux::handle_sections(PidSlot &slot, const Packet &p) {
    const uint8_t *bytes = p.bytes;
    if (slot.continuity == kNoContinuity) {
        if (!p.unit_start || p.payload + 1u + bytes[p.payload] >= kPacket)
            return;
    } else if (p.continuity == slot.continuity) {
        return; // a duplicate packet
    } else if (p.continuity != ((slot.continuity + 1) & 0x0F)) {
        slot.reset_assembly();
    }
    slot.continuity = p.continuity;

    if (!p.unit_start) {
        if (slot.fill > 0)
            append(slot, p, bytes + p.payload, kPacket - p.payload);
        return;
    }
    // The pointer field counts the bytes that end the section in assembly.
    const uint32_t after_pointer = p.payload + 1;
    const uint32_t start = std::min<uint32_t>(after_pointer + bytes[p.payload], kPacket);
    PidSlot *s = &slot;
    if (slot.fill > 0) {
        s = append(slot, p, bytes + after_pointer, start - after_pointer);
        if (!s)
            return;
        s->reset_assembly(); // a section still short of its end is lost
    }
    if (start < kPacket)
        _store_next_section(s, p, bytes + start, kPacket - start);
}

// Sections starting at `data`, running to the end of the packet (`n` bytes); the assembly is
// empty.
void Demux::_store_next_section(PidSlot *slot, const Packet &p, const uint8_t *data, uint32_t n) {
    while (n > 0) {
        if (data[0] == kStuffing)
            return;
        if (n < kHeaderBytes) {
            append(*slot, p, data, n);
            return;
        }
        const uint32_t length = section_total(data);
        if (length == 0) // no later section of this packet can be found
            return;
        if (length > n) {
            append(*slot, p, data, n);
            return;
        }
        if (_handle_section_callback(*slot, p, data, length) && !(slot = following(p)))
            return;
        data += length;
        n -= length;
    }
}

// After a section callback that freed or took slots: the slot that still follows the packet's
// PID, or null when its filters went (a slot taken since then starts at a section start).
PidSlot *Demux::following(const Packet &p) {
    PidSlot *slot = _section_store.find(p.source, p.pid);
    return slot && slot->continuity == p.continuity ? slot : nullptr;
}

// Adds payload to the section in assembly; bytes past its end are not part of it. The slot to go
// on with: `slot`, or the slot looked up again after a callback that changed the slots (null
// when it went).
PidSlot *Demux::append(PidSlot &slot, const Packet &p, const uint8_t *data, uint32_t n) {
    if (slot.length == 0) {
        const uint32_t take = std::min(kHeaderBytes - slot.fill, n);
        std::memcpy(slot.buffer + slot.fill, data, take);
        slot.fill += take;
        data += take;
        n -= take;
        if (slot.fill < kHeaderBytes)
            return &slot;
        slot.length = section_total(slot.buffer);
        if (slot.length == 0) {
            slot.reset_assembly();
            return &slot;
        }
    }
    const uint32_t take = std::min(slot.length - slot.fill, n);
    std::memcpy(slot.buffer + slot.fill, data, take);
    slot.fill += take;
    if (slot.fill == slot.length) {
        const uint32_t length = slot.length;
        slot.reset_assembly();
        if (_handle_section_callback(slot, p, slot.buffer, length))
            return following(p);
    }
    return &slot;
}

// Whether a section callback freed or took slots: `slot` may then belong to another PID. The CRC
// is checked only for a section that is handed out: it costs more than the filtering.
bool Demux::_handle_section_callback(PidSlot &slot, const Packet &p, const uint8_t *section, uint32_t length) {
    if (!section_callback_function)
        return false;
    const uint32_t generation = _section_store.generation;
    if (section_bypass) {
        if (!intact(section, length))
            return false;
        section_callback_function(p.source, p.pid, section, length, section_bypass_client_ptr);
        return _section_store.generation != generation;
    }
    // table_id, then section bytes 3 to 17: section_length is not filtered.
    uint8_t header[MIBU_MPEG2_FILTER_BYTES] = {section[0]};
    for (uint32_t i = 1; i < MIBU_MPEG2_FILTER_BYTES && i + 2 < length; ++i)
        header[i] = section[i + 2];
    const auto filter =
        std::find_if(slot.filters.begin(), slot.filters.end(),
                     [&](const SectionFilter &f) { return f.matches(p.source, header); });
    if (filter == slot.filters.end() || filter->count == 0 || !intact(section, length))
        return false;
    void *client = filter->client;
    if (filter->count > 0)
        --filter->count;
    section_callback_function(p.source, p.pid, section, length, client);
    return _section_store.generation != generation;
}

} // namespace

extern "C" int mibu_mpeg2_ts_init(mibu_mpeg2_section_callback section_callback_function,
                                  mibu_mpeg2_pes_callback pes_callback_function) {
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    d.release_all();
    d.section_bypass = false;
    d.section_bypass_client_ptr = nullptr;
    d.section_callback_function = section_callback_function;
    d.pes_callback_function = pes_callback_function;
    d.streams.fill(SourceStream{});
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_ts_handle_buffer(uint32_t source, const uint8_t *buffer,
                                           uint32_t length) {
    if (!buffer)
        return MIBU_ERROR;
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    SourceStream *stream = d.stream_of(source);
    if (!stream)
        return MIBU_MPEG2_TOO_MANY_SOURCES;
    d.handle_buffer(*stream, buffer, length);
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_ts_add_section_filter(uint32_t source, uint32_t pid,
                                                const uint8_t *value, const uint8_t *mask,
                                                const uint8_t *mode, int32_t count, void *client) {
    if (!client || !value || !mask || !mode)
        return -1;
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    if (pid == MIBU_MPEG2_BYPASS_PID) {
        d.section_bypass = true;
        d.section_bypass_client_ptr = client;
        return 1;
    }
    PidSlot *slot = d._section_store.find(source, pid);
    const bool new_slot = !slot;
    if (new_slot && !(slot = d._section_store.take(source, pid)))
        return -1;
    SectionFilter *filter = nullptr;
    for (SectionFilter &f : slot->filters) {
        if (f.same(source, value, mask, mode)) {
            filter = &f;
            break;
        }
        if (!filter && f.references == 0)
            filter = &f;
    }
    if (!filter) {
        if (new_slot)
            d._section_store.release(*slot);
        return -1;
    }
    if (filter->references == 0) {
        filter->source = source;
        std::memcpy(filter->value, value, sizeof filter->value);
        std::memcpy(filter->mask, mask, sizeof filter->mask);
        std::memcpy(filter->mode, mode, sizeof filter->mode);
    }
    filter->client = client;
    filter->count = count;
    ++filter->references;
    ++slot->filter_count;
    return slot->filter_count + (d.pes_filtered(source, pid) ? 1 : 0);
}

extern "C" int mibu_mpeg2_ts_remove_section_filter(uint32_t source, uint32_t pid,
                                                   const uint8_t *value, const uint8_t *mask,
                                                   const uint8_t *mode) {
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    if (pid == MIBU_MPEG2_BYPASS_PID) {
        d.section_bypass = false;
        d.section_bypass_client_ptr = nullptr;
        // Slots that only bypass mode took go with it.
        d._section_store.release_if([](const PidSlot &s) { return s.filter_count == 0; });
        return 0;
    }
    if (!value || !mask || !mode)
        return -1;
    PidSlot *slot = d._section_store.find(source, pid);
    if (!slot)
        return -1;
    for (SectionFilter &f : slot->filters) {
        if (!f.same(source, value, mask, mode))
            continue;
        if (--f.references == 0)
            f = SectionFilter{};
        const int left = --slot->filter_count;
        if (left == 0 && !d.section_bypass)
            d._section_store.release(*slot);
        return left + (d.pes_filtered(source, pid) ? 1 : 0);
    }
    return -1;
}

extern "C" int mibu_mpeg2_ts_add_pes_filter(uint32_t source, uint32_t pid, void *value) {
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    PesSlot *slot = d._pes_store.find(source, pid);
    const bool had_filter = slot != nullptr;
    if (!slot && !(slot = d._pes_store.take(source, pid)))
        return -1;
    slot->value = value;
    ++slot->references;
    return (had_filter ? 2 : 1) + (d.section_users(source, pid) ? 1 : 0);
}

extern "C" int mibu_mpeg2_ts_remove_pes_filter(uint32_t source, uint32_t pid, int32_t *remaining) {
    int32_t left = -1;
    int result = MIBU_ERROR;
    Demux &d = demux();
    {
        std::lock_guard held(d._section_lock);
        if (PesSlot *slot = d._pes_store.find(source, pid)) {
            if (--slot->references > 0) {
                left = slot->references;
            } else {
                d._pes_store.release(*slot);
                left = d.section_users(source, pid) ? 1 : 0;
            }
            result = MIBU_OK;
        }
    }
    if (remaining)
        *remaining = left;
    return result;
}

extern "C" int mibu_mpeg2_ts_remove_all(void) {
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    d.release_all(); // also a packet begun by the stream before the tune
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_ts_reset(uint32_t source) {
    Demux &d = demux();
    std::lock_guard held(d._section_lock);
    d._section_store.release_if([source](const PidSlot &s) { return s.source == source; });
    for (PesSlot &s : d._pes_store.slots)
        if (s.source == source)
            s.continuity = -1;
    for (SourceStream &s : d.streams)
        if (s.used && s.source == source)
            s = SourceStream{};
    return MIBU_OK;
}
