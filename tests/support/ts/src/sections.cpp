/*
 * Builds PSI and SI sections as byte vectors, along two paths. PAT and PMT start from the
 * mibu_mpeg2 generator and are then patched with the ids, version, PCR PID and descriptors of the
 * plan; SDT, NIT and EIT are written field by field through long_section. Both paths end in
 * finish_section, which must come last because the CRC covers every byte before it. The TDT is a
 * short section and skips that step. Times and durations are packed as BCD digits by the two
 * encode functions.
 */
#include "ts_kit/sections.h"

#include <mpeg2/mibu_mpeg2.h>
#include <vemo/mibu_os.h>

#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace ts_kit {

namespace {

using std::chrono::days;
using std::chrono::duration_cast;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::size_t kCrcBytes = 4;
constexpr std::size_t kSectionHeaderBytes = 3;  // table_id and the 12-bit section_length
// Both limits count the bytes behind the 3-byte header, so whole sections end at 1024 bytes here
// and at 4096 for the EIT.
constexpr std::size_t kMaxPsiSectionLength = 1021;
constexpr std::size_t kMaxEitSectionLength = 4093;
constexpr std::int64_t kMjdOfUnixEpoch = 40587;

// Offsets in the generator's sections.
constexpr std::size_t kTableIdExtensionOffset = 3;
// This byte holds 2 reserved bits, the 5-bit version and current_next_indicator, hence the shift
// by one in set_version.
constexpr std::size_t kVersionOffset = 5;
constexpr std::size_t kPcrPidOffset = 8;
constexpr std::size_t kPmtHeaderBytes = 10;  // up to the program_info_length field
constexpr std::size_t kPmtStreamEntryBytes = 5;
constexpr std::size_t kPmtStreamHeadBytes = 3;  // stream_type and elementary PID

constexpr unsigned kVersionMask = 0x1F;

// Holds for 0 to 99, one decimal digit per nibble: 45 becomes 0x45.
std::uint8_t bcd(unsigned value) { return static_cast<std::uint8_t>((value / 10) << 4 | (value % 10)); }

// Writes section_length (keeping the 4 flag bits above it) and appends the CRC.
void finish_section(Bytes& section, std::size_t max_section_length) {
    // Counts what follows the header plus the CRC still to be appended, so the section must not
    // carry a CRC yet. A PAT of one program has 12 bytes here: 12 - 3 + 4 = 13, or 0x0D.
    const std::size_t length = section.size() - kSectionHeaderBytes + kCrcBytes;
    if (length > max_section_length) throw std::length_error("section too long");
    section[1] = static_cast<std::uint8_t>((section[1] & 0xF0) | (length >> 8));
    section[2] = static_cast<std::uint8_t>(length & 0xFF);
    // The length bytes are under the CRC too, so they are set first. Appending the CRC with its
    // high byte first makes a CRC over the finished section come out as 0.
    const std::uint32_t crc = mibu_mpeg2_crc32(section.data(), section.size());
    for (int shift = 24; shift >= 0; shift -= 8) section.push_back(static_cast<std::uint8_t>(crc >> shift));
}

struct LongSectionHeader {
    TableId table_id;
    std::uint16_t table_id_extension;
    std::uint8_t version;
    std::uint8_t section_number = 0;
    std::uint8_t last_section_number = 0;
};

// A DVB long-form section: the header, what `body` writes, then length and CRC.
template <typename Body>
Bytes long_section(const LongSectionHeader& h, std::size_t max_section_length, Body&& body) {
    BitWriter w;
    w.put(8, static_cast<std::uint8_t>(h.table_id));
    w.put(1, 1);  // section_syntax_indicator
    w.reserved(3);
    w.put(12, 0);  // section_length, set by finish_section
    w.put(16, h.table_id_extension);
    w.reserved(2).put(5, h.version).put(1, 1);  // current_next_indicator
    w.put(8, h.section_number).put(8, h.last_section_number);
    body(w);
    Bytes section = w.take();
    finish_section(section, max_section_length);
    return section;
}

// Writes the descriptors behind the loop length opened at `mark` and closes the loop.
void descriptor_loop(BitWriter& w, std::size_t mark, const std::vector<Bytes>& descriptors) {
    for (const auto& d : descriptors) w.bytes(d);
    w.close_loop(mark);
}

struct GeneratorBlock {
    void operator()(std::uint8_t* p) const { mibu_mem_free(p); }
};

// Enough pairs for every fixture; each call passes them all.
constexpr std::size_t kMaxGeneratorPairs = 32;
using GeneratorPairs = std::array<unsigned, 2 * kMaxGeneratorPairs>;

// The index pack spreads the array into 64 separate arguments, as a variadic C function cannot
// take a run-time number of them.
template <typename Call, std::size_t... I>
Bytes call_generator(Call&& call, int count, const GeneratorPairs& pairs, std::index_sequence<I...>) {
    std::uint8_t* raw = nullptr;
    std::uint32_t length = 0;
    if (call(&raw, &length, count, pairs[I]...) != 0) throw std::runtime_error("transport-stream generator failed");
    // Takes ownership before the copy, so the block goes back through mibu_mem_free even if
    // allocating the Bytes throws.
    std::unique_ptr<std::uint8_t, GeneratorBlock> block(raw);
    return Bytes(raw, raw + length);
}

// Calls a generator whose pairs are C variadic arguments, one pair per item as `pair` makes it.
// Every slot is passed; the generator reads only as many pairs as there are items.
template <typename Item, typename Pair, typename Call>
Bytes generate(const std::vector<Item>& items, const char* too_many, Pair&& pair, Call&& call) {
    // Checked before the fill, since item 33 would be written behind the end of the array.
    if (items.size() > kMaxGeneratorPairs) throw std::length_error(too_many);
    GeneratorPairs pairs{};
    for (std::size_t i = 0; i < items.size(); ++i) std::tie(pairs[2 * i], pairs[2 * i + 1]) = pair(items[i]);
    return call_generator(call, static_cast<int>(items.size()), pairs, std::make_index_sequence<std::tuple_size_v<GeneratorPairs>>{});
}

// Changes the id and version but keeps the reserved bits and current_next_indicator. With version
// 4, a byte of 0xC1 becomes 0xC9. The CRC is stale afterwards, so finish_section has to follow.
void set_version(Bytes& section, std::uint16_t table_id_extension, std::uint8_t version) {
    section[kTableIdExtensionOffset] = static_cast<std::uint8_t>(table_id_extension >> 8);
    section[kTableIdExtensionOffset + 1] = static_cast<std::uint8_t>(table_id_extension & 0xFF);
    section[kVersionOffset] = static_cast<std::uint8_t>((section[kVersionOffset] & ~(kVersionMask << 1)) |
                                                        ((version & kVersionMask) << 1));
}

// Needs at least four bytes; with fewer, the unsigned subtraction wraps.
Bytes without_crc(Bytes section) {
    section.resize(section.size() - kCrcBytes);
    return section;
}

}  // namespace

std::uint64_t encode_utc(UtcTime utc) {
    // Rounding down rather than towards zero keeps the time of day between 0 and 23:59:59, even
    // for dates before 1970.
    const auto day = std::chrono::floor<days>(utc);
    const std::uint64_t mjd = static_cast<std::uint64_t>(day.time_since_epoch().count() + kMjdOfUnixEpoch);
    // The day number takes the upper 16 bits and hhmmss the lower 24. For 1993-10-13 12:45:00 the
    // day is 8686 + 40587 = 49273 = 0xC079, which gives 0xC079124500.
    return mjd << 24 | encode_duration(utc - day);
}

std::uint32_t encode_duration(std::chrono::seconds duration) {
    const auto h = duration_cast<hours>(duration);
    const auto m = duration_cast<minutes>(duration - h);
    const auto s = duration - h - m;
    // Two BCD digits hold at most 99 hours. Hours may pass 24: 25 h 30 min 7 s is 0x253007.
    if (duration.count() < 0 || h.count() > 99) throw std::out_of_range("duration does not fit BCD hours");
    return static_cast<std::uint32_t>(bcd(static_cast<unsigned>(h.count()))) << 16 |
           static_cast<std::uint32_t>(bcd(static_cast<unsigned>(m.count()))) << 8 | bcd(static_cast<unsigned>(s.count()));
}

Bytes build_pat(const Pat& pat) {
    // The generator's CRC was made before the id and version are patched in, so it is cut off and
    // finish_section appends a new one.
    Bytes section = without_crc(generate(
        pat.programs, "too many programs",
        [](const PatProgram& p) { return std::pair<unsigned, unsigned>{p.number, p.pid}; },
        [](std::uint8_t** out, std::uint32_t* length, int count, auto... args) {
            return mibu_mpeg2_tsgen_pat(out, length, count, args...);
        }));
    set_version(section, pat.transport_stream_id, pat.version);
    finish_section(section, kMaxPsiSectionLength);
    return section;
}

Bytes build_pmt(const Pmt& pmt) {
    const Bytes skeleton = generate(
        pmt.streams, "too many streams",
        [](const PmtStream& s) { return std::pair<unsigned, unsigned>{s.pid, static_cast<unsigned>(s.type)}; },
        [&](std::uint8_t** out, std::uint32_t* length, int count, auto... args) {
            return mibu_mpeg2_tsgen_pmt(out, length, pmt.program_number, count, args...);
        });

    // The generator leaves every descriptor loop empty; fill them in.
    BitWriter w;
    w.bytes(std::span(skeleton).first(kPmtHeaderBytes));
    descriptor_loop(w, w.open_loop(), pmt.program_descriptors);
    // Behind the 10 header bytes the skeleton has an empty 2-byte program_info_length, so stream i
    // starts at 12 + 5 * i, the second one at 17.
    const std::size_t streams_offset = kPmtHeaderBytes + 2;
    for (std::size_t i = 0; i < pmt.streams.size(); ++i) {
        // Copies only the stream type and PID; the generator's own empty length field is left out
        // because open_loop supplies the one that gets filled.
        w.bytes(std::span(skeleton).subspan(streams_offset + i * kPmtStreamEntryBytes, kPmtStreamHeadBytes));
        descriptor_loop(w, w.open_loop(), pmt.streams[i].descriptors);
    }
    Bytes section = w.take();
    set_version(section, pmt.program_number, pmt.version);
    // Keeps the three reserved bits above the 13-bit PID: 0x0101 gives the bytes 0xE1 0x01. The
    // PID must fit 13 bits, or it would spill into them.
    section[kPcrPidOffset] = static_cast<std::uint8_t>((section[kPcrPidOffset] & 0xE0) | (pmt.pcr_pid >> 8));
    section[kPcrPidOffset + 1] = static_cast<std::uint8_t>(pmt.pcr_pid & 0xFF);
    finish_section(section, kMaxPsiSectionLength);
    return section;
}

Bytes build_sdt(const Sdt& sdt) {
    const LongSectionHeader header{TableId::sdt_actual, sdt.transport_stream_id, sdt.version};
    return long_section(header, kMaxPsiSectionLength, [&](BitWriter& w) {
        w.put(16, sdt.original_network_id).reserved(8);
        for (const auto& s : sdt.services) {
            w.put(16, s.service_id).reserved(6);
            // These flags must come right before the loop is opened: running status and free CA
            // are the 4 bits that share two bytes with the 12-bit descriptor length.
            w.put(1, s.eit_schedule).put(1, s.eit_present_following);
            w.put(3, static_cast<unsigned>(s.running_status)).put(1, s.free_ca);
            descriptor_loop(w, w.open_flagged_loop(), s.descriptors);
        }
    });
}

Bytes build_nit(const Nit& nit) {
    const LongSectionHeader header{TableId::nit_actual, nit.network_id, nit.version};
    return long_section(header, kMaxPsiSectionLength, [&](BitWriter& w) {
        descriptor_loop(w, w.open_loop(), nit.network_descriptors);
        const auto streams = w.open_loop();
        for (const auto& ts : nit.transport_streams) {
            w.put(16, ts.transport_stream_id).put(16, ts.original_network_id);
            descriptor_loop(w, w.open_loop(), ts.descriptors);
        }
        // The outer loop is closed last so that its length takes in every transport stream
        // together with its descriptors.
        w.close_loop(streams);
    });
}

Bytes build_eit(const Eit& eit) {
    const LongSectionHeader header{eit.table_id, eit.service_id, eit.version, eit.section_number,
                                   eit.last_section_number};
    return long_section(header, kMaxEitSectionLength, [&](BitWriter& w) {
        w.put(16, eit.transport_stream_id).put(16, eit.original_network_id);
        w.put(8, eit.segment_last_section_number).put(8, static_cast<std::uint8_t>(eit.last_table_id));
        for (const auto& e : eit.events) {
            w.put(16, e.event_id).put(40, encode_utc(e.start)).put(24, encode_duration(e.duration));
            w.put(3, static_cast<unsigned>(e.running_status)).put(1, e.free_ca);
            descriptor_loop(w, w.open_flagged_loop(), e.descriptors);
        }
    });
}

Bytes build_tdt(UtcTime utc) {
    // Just the 5 bytes of UTC time, as there is no CRC to count; the whole section is 8 bytes.
    constexpr std::size_t kTdtSectionLength = 5;
    BitWriter w;
    w.put(8, static_cast<std::uint8_t>(TableId::tdt));
    w.put(1, 0);  // section_syntax_indicator: short form, no CRC
    w.reserved(3).put(12, kTdtSectionLength);
    w.put(40, encode_utc(utc));
    return w.take();
}

}  // namespace ts_kit
