// The PSI/SI tables the service-information module stores (ISO/IEC 13818-1 clause 2.4.4,
// EN 300 468 clause 5.2), read from one complete section.
//
// Each table is a class with a parse() that fills it from the section bytes and returns false,
// leaving the object unusable, when the section is not that table or a length does not fit.
// Entries keep spans into the section (descriptor loops are read later by the descriptor
// classes), so the section must outlive the object. Objects are meant to be reused: parse()
// clears them and keeps the capacity of their vectors.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "si/bit_reader.h"

namespace kiru::si {

enum class TableId : std::uint8_t {
    pat = 0x00,
    pmt = 0x02,
    nit_actual = 0x40,
    sdt_actual = 0x42,
    sdt_other = 0x46,
    eit_pf_actual = 0x4E,
    eit_pf_other = 0x4F,
    eit_schedule_actual_first = 0x50,
    eit_schedule_actual_last = 0x5F,
    eit_schedule_other_first = 0x60,
    eit_schedule_other_last = 0x6F,
    tdt = 0x70,
};

enum class StreamType : std::uint8_t {
    mpeg1_video = 0x01,
    mpeg2_video = 0x02,
    mpeg1_audio = 0x03,
    mpeg2_audio = 0x04,
    private_pes = 0x06,
    aac_adts = 0x0F,
    mpeg4_video = 0x10,
    aac_latm = 0x11,
    h264_video = 0x1B,
    ac3_audio = 0x81,
};

inline constexpr std::uint16_t kNoPid = 0x1FFF;

// Seconds since 1970 of a 40-bit UTC field: MJD (16 bits) and six BCD digits. MJD values
// before 1970 (below 40587) are taken as having passed the 16-bit wrap of 2038-04-22.
// False for BCD digits above 9 or an hour, minute or second out of range.
bool decode_utc(std::uint64_t field, std::int64_t &seconds);
// Six BCD digits of hours, minutes and seconds; hours run to 99.
bool decode_duration(std::uint32_t bcd, std::chrono::seconds &duration);

// Section header fields common to the long-form tables.
struct SectionHeader {
    std::uint8_t table_id = 0;
    std::uint16_t section_length = 0;
    std::uint16_t extension = 0;  // bytes 3-4
    std::uint8_t version = 0;
    bool current = false;
    std::uint8_t section_number = 0;
    std::uint8_t last_section_number = 0;
};

// Whether a section's CRC is still to be checked. Sections from the demultiplexer had theirs
// checked on the way in; any other source must have it checked.
enum class Crc {
    check,
    checked
};

// Checks the framing of a long-form section (declared length inside `section`, room for the
// header and the CRC, CRC valid unless already checked) and reads its header. `body` becomes a
// reader from byte 8 up to the CRC.
bool frame_long_section(Bytes section, SectionHeader &header, BitReader &body, Crc crc = Crc::check);

// The versions of the sections taken so far, so that the repeats of a carousel are dropped
// before they are parsed. A section is known by its table id, table id extension and section
// number, and for the EIT also by its transport stream and original network ids; the keys of
// the other tables hold for one multiplex. Sections of the next version (current_next 0) are
// never known. One thread owns it: the table is checked for every section, so it takes no lock.
//
// The EIT sections are kept for as long as the tune lasts, and a stream of valid sections under
// ever-new ids would add one each: a bounded number are remembered, kEitSections unless the
// constructor is told otherwise. Nothing is forgotten before the bound is reached, so a carousel
// of up to the bound is parsed once. Beyond it a new section takes the place of one that was not
// looked up for a while (see RecentVersions): what a carousel still repeats stays, and what is
// forgotten is parsed again at its next repeat. The place is found from a random slot on, so that
// a carousel past the bound keeps most of what it repeats (one section past it misses a few of
// its sections a turn) instead of forgetting each section just before it comes again.
class SectionVersions {
public:
    // Well above the EIT sections of a whole network's eight-day guide, and about as much memory
    // as a mailbox's bound of section data (MIBU_MSG_SECTION_BYTES_MAX).
    static constexpr std::size_t kEitSections = std::size_t{1} << 16;

    // `eit_sections`: how many EIT sections are remembered at most (at least 1).
    explicit SectionVersions(std::size_t eit_sections = kEitSections) : eit_(eit_sections) {}

    // The version of one EIT sub-table section.
    struct Eit {
        std::uint16_t ts_id = 0;
        std::uint16_t on_id = 0;
        std::uint16_t service_id = 0;
        std::uint8_t table_id = 0;
        std::uint8_t section_number = 0;
        std::uint8_t version = 0;
        bool operator==(const Eit &) const = default;
    };

    // True when `section` (a long-form section) carries the version remembered for its key.
    // Looking an EIT section up marks it as still repeated.
    bool known(Bytes section);
    void remember(Bytes section);
    void remember_eit(const Eit &section);
    // True when the EIT sub-table section holds this version already; otherwise the version is
    // remembered for it and the answer is false.
    bool eit_up_to_date(std::uint16_t ts_id, std::uint16_t on_id, std::uint16_t service_id, std::uint8_t table_id,
                        std::uint8_t section_number, std::uint8_t version);
    // Forgets the tables of the multiplex (PAT, PMT, SDT, NIT); the EIT stays.
    void forget_multiplex();
    void forget_all();
    // The EIT sections remembered now.
    std::size_t eit_sections() const { return eit_.size(); }

private:
    // EIT versions by key, at most `bound` of them, in slots. A lookup marks its slot as seen. A
    // new key for a full table takes the first slot at or after a random one that was not seen
    // since a search last passed it; the seen slots the search passes on the way are spared once
    // and marked unseen. A new key is unseen, so a key that comes once and never again goes
    // before those that are looked up. A search that went on from where the last one stopped
    // would forget a carousel longer than the bound in the order it comes, each section just
    // before it comes again.
    class RecentVersions {
    public:
        explicit RecentVersions(std::size_t bound) : bound_(bound), random_(std::random_device{}()) {}
        // The version remembered for `key`, null when none. The pointer holds until the next
        // call.
        std::uint8_t *find(std::uint64_t key);
        void set(std::uint64_t key, std::uint8_t version);
        void clear();
        std::size_t size() const { return slots_.size(); }

    private:
        struct Slot {
            std::uint64_t key;
            std::uint8_t version;
            bool seen;
        };
        std::size_t bound_;
        std::minstd_rand random_;
        std::vector<Slot> slots_;
        std::unordered_map<std::uint64_t, std::size_t> slot_of_;
    };

    struct Key {
        bool eit = false;
        std::uint64_t value = 0;
        std::uint8_t version = 0;
    };
    static bool key_of(Bytes section, Key &key);
    static std::uint64_t eit_key(std::uint64_t table_id, std::uint64_t service_id, std::uint64_t section_number,
                                 std::uint64_t ts_id, std::uint64_t on_id);

    // A multiplex has few tables besides its EIT: a short list is searched.
    std::vector<std::pair<std::uint64_t, std::uint8_t>> multiplex_;
    RecentVersions eit_;
};

class Pat {
public:
    struct Program {
        std::uint16_t number;
        std::uint16_t pid;
    };
    SectionHeader header;
    std::vector<Program> programs;  // number 0 (the network PID) left out

    std::uint16_t transport_stream_id() const { return header.extension; }
    bool parse(Bytes section, Crc crc = Crc::check);
};

class Pmt {
public:
    struct Stream {
        std::uint8_t type;
        std::uint16_t pid;
        Bytes descriptors;
    };
    SectionHeader header;
    std::uint16_t pcr_pid = kNoPid;
    Bytes program_descriptors;
    std::vector<Stream> streams;

    std::uint16_t program_number() const { return header.extension; }
    bool parse(Bytes section, Crc crc = Crc::check);
};

class Sdt {
public:
    struct Service {
        std::uint16_t service_id;
        bool eit_schedule;
        bool eit_present_following;
        std::uint8_t running_status;
        bool free_ca;
        Bytes descriptors;
    };
    SectionHeader header;
    std::uint16_t original_network_id = 0;
    std::vector<Service> services;

    std::uint16_t transport_stream_id() const { return header.extension; }
    bool parse(Bytes section, Crc crc = Crc::check);
};

class Nit {
public:
    struct TransportStream {
        std::uint16_t transport_stream_id;
        std::uint16_t original_network_id;
        Bytes descriptors;
    };
    SectionHeader header;
    Bytes network_descriptors;
    std::vector<TransportStream> transport_streams;

    std::uint16_t network_id() const { return header.extension; }
    bool parse(Bytes section, Crc crc = Crc::check);
};

class Eit {
public:
    struct Event {
        std::uint16_t event_id;
        std::int64_t start;  // seconds since 1970
        std::chrono::seconds duration;
        std::uint8_t running_status;
        bool free_ca;
        Bytes descriptors;
    };
    SectionHeader header;
    std::uint16_t transport_stream_id = 0;
    std::uint16_t original_network_id = 0;
    std::uint8_t segment_last_section_number = 0;
    std::uint8_t last_table_id = 0;
    std::vector<Event> events;

    std::uint16_t service_id() const { return header.extension; }
    bool actual() const;  // 0x4E and 0x50-0x5F
    bool parse(Bytes section, Crc crc = Crc::check);
};

// Time and date table: a short section without CRC, exactly 8 bytes.
class Tdt {
public:
    std::int64_t utc = 0;
    bool parse(Bytes section);
};

} // namespace kiru::si
