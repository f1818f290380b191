/*
 * Reads complete PSI/SI sections into table objects and remembers section versions so that repeats
 * can be recognised. The long-form parsers clear their list, let frame_long_section check the
 * framing and read the header, then walk the body it hands them; the TDT has no such header and is
 * read directly. SectionVersions works on the raw header bytes instead, so it can answer before
 * anything is parsed. It keeps EIT versions in a bounded table and those of other tables in a
 * short list, and both are reached through a 64-bit key.
 */
#include "si/tables.h"

#include "mpeg2/mibu_mpeg2.h"

namespace kiru::si {

namespace {

constexpr std::size_t kLongHeaderSize = 8;
constexpr std::size_t kCrcSize = 4;
constexpr std::int64_t kUnixEpochMjd = 40587;
constexpr std::int64_t kMjdWrap = 65536;
constexpr std::int64_t kSecondsPerDay = 86400;

// Looks at the low 8 bits only, so callers may pass a shifted value unmasked: 0x45 gives 45, 0x4A
// is refused.
bool bcd_pair(std::uint32_t value, unsigned &out) {
    const unsigned high = (value >> 4) & 0xF, low = value & 0xF;
    if (high > 9 || low > 9)
        return false;
    out = high * 10 + low;
    return true;
}

// Hours, minutes and seconds of six BCD digits; hours are not limited here.
bool bcd_time(std::uint32_t bcd, unsigned &h, unsigned &m, unsigned &s) {
    return bcd_pair(bcd >> 16, h) && bcd_pair(bcd >> 8, m) && bcd_pair(bcd, s) && m < 60 && s < 60;
}

} // namespace

bool decode_utc(std::uint64_t field, std::int64_t &seconds) {
    // The day number sits above the 24 bits of BCD time.
    std::int64_t mjd = static_cast<std::int64_t>((field >> 24) & 0xFFFF);
    unsigned h = 0, m = 0, s = 0;
    if (!bcd_time(static_cast<std::uint32_t>(field & 0xFFFFFF), h, m, s) || h > 23)
        return false;
    // The 16-bit day count starts again at 0 after 65535: a field of 0 is taken as day 65536,
    // which is 24949 days after 1970-01-01.
    if (mjd < kUnixEpochMjd)
        mjd += kMjdWrap;
    // The time digits 0x123456, for example, add 12 * 3600 + 34 * 60 + 56 = 45296 seconds to the
    // day's start.
    seconds = (mjd - kUnixEpochMjd) * kSecondsPerDay + h * 3600 + m * 60 + s;
    return true;
}

bool decode_duration(std::uint32_t bcd, std::chrono::seconds &duration) {
    unsigned h = 0, m = 0, s = 0;
    if (!bcd_time(bcd, h, m, s))
        return false;
    duration = std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
    return true;
}

bool frame_long_section(Bytes section, SectionHeader &header, BitReader &body, Crc crc) {
    BitReader r(section);
    header.table_id = r.u8();
    const bool syntax = r.bits(1);
    r.skip_bits(3);
    header.section_length = static_cast<std::uint16_t>(r.bits(12));
    if (!r.ok() || !syntax)
        return false;
    // section_length counts from byte 3 on, CRC included. A PAT with one program has length 13: 16
    // bytes in total, of which 16 - 8 - 4 = 4 are body. Bytes of the span beyond the total are
    // ignored.
    const std::size_t total = 3u + header.section_length;
    if (total > section.size() || total < kLongHeaderSize + kCrcSize)
        return false;
    // The sum runs over the section together with its stored CRC, which leaves 0 when the bytes
    // are intact.
    if (crc == Crc::check && mibu_mpeg2_crc32(reinterpret_cast<const std::uint8_t *>(section.data()), total) != 0)
        return false;
    header.extension = r.u16();
    r.skip_bits(2);
    header.version = static_cast<std::uint8_t>(r.bits(5));
    header.current = r.bits(1);
    header.section_number = r.u8();
    header.last_section_number = r.u8();
    body = BitReader(section.subspan(kLongHeaderSize, total - kLongHeaderSize - kCrcSize));
    // The header is already filled when this refuses a section number above the last one, so its
    // fields mean something only after a true result.
    return r.ok() && header.section_number <= header.last_section_number;
}

bool Pat::parse(Bytes section, Crc crc) {
    // Cleared before the framing check, so a section refused there leaves no programs of the
    // previous one.
    programs.clear();
    BitReader r;
    if (!frame_long_section(section, header, r, crc) || header.table_id != static_cast<std::uint8_t>(TableId::pat))
        return false;
    // Entries are 4 bytes. A body with a remainder is refused before an entry is read, so the loop
    // below cannot run short.
    if (r.remaining() % 4 != 0)
        return false;
    while (!r.at_end()) {
        const std::uint16_t number = r.u16();
        r.skip_bits(3);
        const auto pid = static_cast<std::uint16_t>(r.bits(13));
        if (number != 0)
            programs.push_back({number, pid});
    }
    return r.ok();
}

bool Pmt::parse(Bytes section, Crc crc) {
    streams.clear();
    BitReader r;
    if (!frame_long_section(section, header, r, crc) || header.table_id != static_cast<std::uint8_t>(TableId::pmt))
        return false;
    r.skip_bits(3);
    pcr_pid = static_cast<std::uint16_t>(r.bits(13));
    r.skip_bits(4);
    // The widths since the body's start, 3 + 13 + 4 + 12, make 32 bits, which puts the reader on
    // the byte boundary that bytes() demands.
    program_descriptors = r.bytes(r.bits(12));
    while (r.ok() && !r.at_end()) {
        Stream s{};
        s.type = r.u8();
        r.skip_bits(3);
        s.pid = static_cast<std::uint16_t>(r.bits(13));
        r.skip_bits(4);
        s.descriptors = r.bytes(r.bits(12));
        // An entry whose descriptors overrun the body is not stored; the entries before it stay in
        // the list although parse() returns false.
        if (r.ok())
            streams.push_back(s);
    }
    return r.ok();
}

bool Sdt::parse(Bytes section, Crc crc) {
    services.clear();
    BitReader r;
    if (!frame_long_section(section, header, r, crc))
        return false;
    const auto id = static_cast<TableId>(header.table_id);
    if (id != TableId::sdt_actual && id != TableId::sdt_other)
        return false;
    original_network_id = r.u16();
    r.skip_bits(8);
    while (r.ok() && !r.at_end()) {
        Service s{};
        s.service_id = r.u16();
        r.skip_bits(6);
        s.eit_schedule = r.bits(1);
        s.eit_present_following = r.bits(1);
        s.running_status = static_cast<std::uint8_t>(r.bits(3));
        s.free_ca = r.bits(1);
        s.descriptors = r.bytes(r.bits(12));
        if (r.ok())
            services.push_back(s);
    }
    return r.ok();
}

bool Nit::parse(Bytes section, Crc crc) {
    transport_streams.clear();
    BitReader r;
    if (!frame_long_section(section, header, r, crc) ||
        header.table_id != static_cast<std::uint8_t>(TableId::nit_actual))
        return false;
    r.skip_bits(4);
    network_descriptors = r.bytes(r.bits(12));
    r.skip_bits(4);
    // The stream loop gets a reader of its own, so an entry's length cannot reach past the loop's
    // declared end.
    BitReader loop = r.sub(r.bits(12));
    while (loop.ok() && !loop.at_end()) {
        TransportStream ts{};
        ts.transport_stream_id = loop.u16();
        ts.original_network_id = loop.u16();
        loop.skip_bits(4);
        ts.descriptors = loop.bytes(loop.bits(12));
        if (loop.ok())
            transport_streams.push_back(ts);
    }
    // at_end() is also true after an error, hence the separate ok() checks. Bytes left over behind
    // the stream loop make the section invalid.
    return r.ok() && loop.ok() && r.at_end();
}

// 0x4F, the present/following table of other streams, lies between the two accepted ranges and
// must stay out.
bool Eit::actual() const {
    const auto id = header.table_id;
    return id == static_cast<std::uint8_t>(TableId::eit_pf_actual) ||
           (id >= static_cast<std::uint8_t>(TableId::eit_schedule_actual_first) &&
            id <= static_cast<std::uint8_t>(TableId::eit_schedule_actual_last));
}

bool Eit::parse(Bytes section, Crc crc) {
    events.clear();
    BitReader r;
    if (!frame_long_section(section, header, r, crc))
        return false;
    // The EIT table ids run without a gap from 0x4E to 0x6F, so two comparisons cover them.
    if (header.table_id < static_cast<std::uint8_t>(TableId::eit_pf_actual) ||
        header.table_id > static_cast<std::uint8_t>(TableId::eit_schedule_other_last))
        return false;
    transport_stream_id = r.u16();
    original_network_id = r.u16();
    segment_last_section_number = r.u8();
    last_table_id = r.u8();
    while (r.ok() && !r.at_end()) {
        Event e{};
        e.event_id = r.u16();
        // The 40-bit start time exceeds the 32 bits of one read. The high byte is read in its own
        // statement because the operands of | have no fixed order of evaluation.
        const std::uint64_t start_high = r.u8();
        const std::uint64_t start = start_high << 32 | r.u32();
        const std::uint32_t duration = r.u24();
        e.running_status = static_cast<std::uint8_t>(r.bits(3));
        e.free_ca = r.bits(1);
        e.descriptors = r.bytes(r.bits(12));
        // One event with an invalid time or duration refuses the whole section, though events read
        // before it remain in the list.
        if (!r.ok() || !decode_utc(start, e.start) || !decode_duration(duration, e.duration))
            return false;
        events.push_back(e);
    }
    return r.ok();
}

bool Tdt::parse(Bytes section) {
    constexpr std::size_t kTdtSize = 8;
    BitReader r(section);
    const auto id = r.u8();
    r.skip_bits(4);
    const auto length = r.bits(12);
    const std::uint64_t field_high = r.u8();
    const std::uint64_t field = field_high << 32 | r.u32();
    // decode_utc comes last, so utc keeps its old value unless all the other checks have passed.
    return r.ok() && section.size() == kTdtSize && id == static_cast<std::uint8_t>(TableId::tdt) &&
           length == kTdtSize - 3 && decode_utc(field, utc);
}

// The fields fill the 64 bits without overlap: table 0x4E, service 1, section 0, stream 2 and
// network 3 give 0x4E00010000020003. The parameters are 64 bits wide so that the shifts lose
// nothing.
std::uint64_t SectionVersions::eit_key(std::uint64_t table_id, std::uint64_t service_id, std::uint64_t section_number,
                                       std::uint64_t ts_id, std::uint64_t on_id) {
    // table (8) | service (16) | section number (8) | transport stream id (16) | network (16)
    return table_id << 56 | service_id << 40 | section_number << 32 | ts_id << 16 | on_id;
}

// Reads header bytes at fixed places without checking the framing or the CRC. False means the
// section has no usable key: known() then answers false and remember() does nothing.
bool SectionVersions::key_of(Bytes section, Key &key) {
    constexpr std::size_t kEitHeaderSize = 12;
    if (section.size() < kLongHeaderSize)
        return false;
    auto at = [&](std::size_t i) { return std::uint64_t{std::to_integer<std::uint8_t>(section[i])}; };
    const std::uint64_t table = at(0);
    const std::uint64_t current = at(5) & 0x01;
    if (!current)
        return false;
    // Byte 5 holds two other bits, the version and the current flag: 0xC7 gives version 3,
    // current.
    key.version = static_cast<std::uint8_t>((at(5) >> 1) & 0x1F);
    key.eit = table >= static_cast<std::uint8_t>(TableId::eit_pf_actual) &&
              table <= static_cast<std::uint8_t>(TableId::eit_schedule_other_last);
    // The EIT key also takes bytes 8 to 11, which the first size check does not cover.
    if (key.eit && section.size() < kEitHeaderSize)
        return false;
    // The other tables: table (8) | extension (16) | section number (8).
    key.value = key.eit ? eit_key(table, at(3) << 8 | at(4), at(6), at(8) << 8 | at(9), at(10) << 8 | at(11))
                        : table << 56 | at(3) << 48 | at(4) << 40 | at(6) << 32;
    return true;
}

// Marks the slot as seen even when the caller finds another version in it, since the section is
// still being sent.
std::uint8_t *SectionVersions::RecentVersions::find(std::uint64_t key) {
    const auto found = slot_of_.find(key);
    if (found == slot_of_.end())
        return nullptr;
    Slot &slot = slots_[found->second];
    slot.seen = true;
    return &slot.version;
}

void SectionVersions::RecentVersions::set(std::uint64_t key, std::uint8_t version) {
    if (std::uint8_t *remembered = find(key)) {
        *remembered = version;
        return;
    }
    if (slots_.size() < bound_) {
        // The index is the size before push_back, so the map entry must be made first.
        slot_of_.emplace(key, slots_.size());
        slots_.push_back({key, version, false});
        return;
    }
    // Every seen slot the search passes is marked unseen, so it stops within one turn.
    std::size_t at = std::uniform_int_distribution<std::size_t>(0, slots_.size() - 1)(random_);
    // Starting at slot 2 of 4 with 2 and 3 seen and 0 unseen, the search unmarks 2 and 3, wraps
    // and takes 0. If all are seen, it comes back to slot 2, which is unseen by then.
    while (slots_[at].seen) {
        slots_[at].seen = false;
        if (++at == slots_.size())
            at = 0;
    }
    Slot &slot = slots_[at];
    // The map's node moves to the new key: a full table allocates nothing.
    auto node = slot_of_.extract(slot.key);
    // Only the key changes. The node keeps its slot index, which is the slot being refilled below;
    // the old key had to be read from that slot before it is overwritten.
    node.key() = key;
    slot_of_.insert(std::move(node));
    slot = {key, version, false};
}

void SectionVersions::RecentVersions::clear() {
    // Both go together, since the map's values are indices into the slots.
    slots_.clear();
    slot_of_.clear();
}

bool SectionVersions::known(Bytes section) {
    Key key;
    if (!key_of(section, key))
        return false;
    if (key.eit) {
        // A different version answers false and is not stored here; the section stays unknown
        // until one of the remembering calls records it.
        const std::uint8_t *remembered = eit_.find(key.value);
        return remembered && *remembered == key.version;
    }
    // remember() updates a key in place, so a key occurs once at most and the first match decides.
    for (const auto &[value, version] : multiplex_)
        if (value == key.value)
            return version == key.version;
    return false;
}

void SectionVersions::remember(Bytes section) {
    Key key;
    if (!key_of(section, key))
        return;
    if (key.eit) {
        eit_.set(key.value, key.version);
        return;
    }
    for (auto &[value, version] : multiplex_)
        if (value == key.value) {
            version = key.version;
            return;
        }
    multiplex_.emplace_back(key.value, key.version);
}

// Takes the fields from the caller instead of section bytes, but builds the same key as key_of(),
// so known() recognises the section afterwards.
void SectionVersions::remember_eit(const Eit &section) {
    eit_.set(eit_key(section.table_id, section.service_id, section.section_number, section.ts_id, section.on_id),
             section.version);
}

// Checks and records in one step: a first call with version 4 answers false, a repeat true, and a
// call with version 5 false again. Since the version is stored before the caller acts on it, a
// caller that then fails is not told a second time.
bool SectionVersions::eit_up_to_date(std::uint16_t ts_id, std::uint16_t on_id, std::uint16_t service_id,
                                     std::uint8_t table_id, std::uint8_t section_number, std::uint8_t version) {
    const std::uint64_t key = eit_key(table_id, service_id, section_number, ts_id, on_id);
    if (std::uint8_t *remembered = eit_.find(key); remembered && *remembered == version)
        return true;
    eit_.set(key, version);
    return false;
}

// These keys do not all name their multiplex: a PMT's holds just its program number, which may
// occur in another multiplex with the same version. EIT keys carry the stream and network ids and
// can stay.
void SectionVersions::forget_multiplex() { multiplex_.clear(); }

void SectionVersions::forget_all() {
    multiplex_.clear();
    eit_.clear();
}

} // namespace kiru::si
