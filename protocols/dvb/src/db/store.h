// Storage of complete sections: each table is parsed whole first and then written in one
// transaction, so a broken section stores nothing and a stored one is never half written.
// Runs on the service-information task's thread only.
#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "si/tables.h"
#include "vemo/mibu_db.h"
#include "vemo/modules/receiver.h"

namespace kiru {

// What the parsers know of the multiplex a receiver is tuned to. -1 marks a value not known.
struct TuningContext {
    // Table flags.
    static constexpr std::int32_t kPmtStored = 1 << 1, kSdtComplete = 1 << 2, kNitStoring = 1 << 3,
                                  kEitStored = 1 << 4;

    std::int32_t provider = -1;
    std::int32_t frequency = -1;  // Hz
    std::int32_t offset = 0;      // Hz, added when tuning
    std::int32_t bandwidth = 0;   // Hz
    std::int32_t locked = 0;
    std::int64_t multiplex_id = -1;
    std::int32_t network_id = -1;
    std::int32_t cell_id = -1;
    std::int32_t transport_stream_id = -1;
    std::int32_t original_network_id = -1;
    std::int32_t modulation = 0;
    std::int32_t symbol_rate = 0;
    std::int32_t table_flags = 0;
    std::int32_t owner_task = 8;  // receives message 535

    std::int64_t tuned_frequency() const { return static_cast<std::int64_t>(frequency) + offset; }
    // Forgets the multiplex; the provider and the owner stay.
    void reset(std::int32_t frequency_offset);
};

// A section filter request of this module: the receiver's record first, then the module's own
// bookkeeping.
struct SectionRequest {
    enum State : std::int32_t { fresh = 0, accepted = 2 };

    vemo_section_filter_request filter{};
    std::int32_t source = 0;
    State state = fresh;
    std::bitset<256> received;

    std::uint8_t table_id() const { return filter.value[0]; }
    // Records a section number; true when every section up to `last` has been seen.
    bool receive(std::uint8_t number, std::uint8_t last);
};

struct StoreCounters {
    std::atomic<std::uint64_t> stored{0};
    std::atomic<std::uint64_t> unchanged{0};      // versions already stored
    std::atomic<std::uint64_t> broken{0};         // framing, CRC, lengths, descriptor overruns
    std::atomic<std::uint64_t> unknown_table{0};  // table ids not handled
    std::atomic<std::uint64_t> unknown_charset{0};
    std::atomic<std::uint64_t> unplaced{0};       // EIT of unknown multiplexes or services
};

class SectionStore {
public:
    // Result: for a NIT the multiplex id, for an EIT the service id that got events; else -1.
    std::int64_t store(mibu_database *db, TuningContext &ctx, const std::uint8_t *section, std::size_t length,
                       std::int32_t receiver_type, SectionRequest *request);

    // Rebuilds the EIT sub-table versions from the database (none without one).
    void reset_event_state(mibu_database *db);

    const StoreCounters &counters() const { return counters_; }

private:
    std::int64_t handle_pat(mibu_database *db, TuningContext &ctx);
    std::int64_t handle_pmt(mibu_database *db, TuningContext &ctx, std::uint16_t pmt_pid);
    std::int64_t handle_sdt(mibu_database *db, TuningContext &ctx, SectionRequest *request);
    std::int64_t handle_nit(mibu_database *db, TuningContext &ctx, std::int32_t receiver_type, SectionRequest *request);
    std::int64_t handle_eit(mibu_database *db, TuningContext &ctx);
    std::int64_t handle_tdt(mibu_database *db);
    std::string text(si::Bytes raw);
    // A statement failed: the section's transaction is rolled back.
    std::int64_t fail() {
        failed_ = true;
        return -1;
    }

    static std::uint64_t eit_key(std::uint16_t ts, std::uint16_t on, std::uint16_t service, std::uint8_t table,
                                 std::uint8_t section) {
        return std::uint64_t{ts} << 48 | std::uint64_t{on} << 32 | std::uint64_t{service} << 16 |
               std::uint64_t{table} << 8 | section;
    }

    si::Pat pat_;
    si::Pmt pmt_;
    si::Sdt sdt_;
    si::Nit nit_;
    si::Eit eit_;
    si::Tdt tdt_;
    std::unordered_map<std::uint64_t, std::uint8_t> eit_versions_;
    StoreCounters counters_;
    bool failed_ = false;
};

} // namespace kiru
