// Storage of complete sections: each table is parsed whole first and then written in one
// transaction, so a broken section stores nothing and a stored one is never half written.
// Runs on the service-information task's thread only.
#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/rows.h"
#include "si/tables.h"
#include "vemo/mibu_db.h"
#include "vemo/modules/receiver.h"

namespace kiru {

// What the parsers know of the multiplex a receiver is tuned to. -1 marks a value not known.
struct mpeg2_tuning_context {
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
    // `eit_sections`: how many EIT sections are remembered at most as taken, and as many as
    // unplaced.
    explicit SectionStore(std::size_t eit_sections = si::SectionVersions::kEitSections)
        : versions_(eit_sections),
          unplaced_(eit_sections) {}

    // Result: for a NIT the multiplex id, for an EIT the service id that got events; else -1.
    // A section whose version was stored already is dropped before it is parsed. `crc`: whether
    // the section's CRC is still to be checked (not for sections from the demultiplexer).
    std::int64_t mibu_dvb_store_section(mibu_database *db, mpeg2_tuning_context &ctx, const std::uint8_t *section,
                                        std::size_t length, std::int32_t receiver_type, SectionRequest *request,
                                        si::Crc crc = si::Crc::check);

    // Batches: the EIT sections stored between begin_batch and commit_batch share one
    // transaction, so that a burst of them costs one commit. Other tables are committed on their
    // own (the batch so far first). Other threads' statements on the database wait while a
    // batch is open; commit_batch makes it durable and visible. A batch commits by itself when
    // it holds kBatchSections; a section whose statement fails undoes the batch, whose sections
    // are then read again when the carousel brings them round.
    static constexpr std::size_t kBatchSections = 1024;
    void begin_batch(mibu_database *db);
    // False when the commit failed (the batch is undone and its versions forgotten).
    bool commit_batch();
    bool in_batch() const { return batch_db_ != nullptr; }

    // The event state: the versions of the EIT sub-table sections taken, which the module's
    // exported operations reach through the task.
    //
    // The versions of the EIT sections stored in `db` (none without one). It only reads the
    // database, on the caller's thread.
    static std::vector<si::SectionVersions::Eit> stored_event_versions(mibu_database *db);
    // Forgets every version taken, also the multiplex tables', and takes `stored` as the EIT's.
    void reset_event_versions(const std::vector<si::SectionVersions::Eit> &stored);
    // The versions rebuilt from `db`, the database the sections stored next go into: they are
    // checked against what it holds.
    void mibu_mpeg2_events_reset_state(mibu_database *db);
    // 1 when the EIT sub-table section holds this version already; otherwise records it and 0.
    int mibu_mpeg2_events_up_to_date(std::uint16_t ts_id, std::uint16_t on_id, std::uint16_t service_id,
                                     std::uint8_t table_id, std::uint8_t section_number, std::uint8_t version) {
        return versions_.eit_up_to_date(ts_id, on_id, service_id, table_id, section_number, version) ? 1 : 0;
    }
    // Forgets every version taken, so that the next copy of each table is parsed again (the
    // database was changed behind the parsers' back).
    void forget_versions() {
        versions_.forget_all();
        unplaced_.forget_all();
    }

    const StoreCounters &counters() const { return counters_; }
    // The EIT sections remembered as taken or as unplaced: at most the constructor's bound of each.
    std::size_t eit_sections_remembered() const { return versions_.eit_sections() + unplaced_.eit_sections(); }

private:
    std::int64_t mibu_mpeg2_handle_pat(mibu_database *db, mpeg2_tuning_context &ctx);
    std::int64_t mibu_mpeg2_handle_pmt(mibu_database *db, mpeg2_tuning_context &ctx, std::uint16_t pmt_pid);
    std::int64_t mibu_mpeg2_handle_sdt(mibu_database *db, mpeg2_tuning_context &ctx, SectionRequest *request);
    std::int64_t mibu_mpeg2_handle_nit(mibu_database *db, mpeg2_tuning_context &ctx, std::int32_t receiver_type,
                                       SectionRequest *request);
    std::int64_t mibu_mpeg2_handle_eit(mibu_database *db, mpeg2_tuning_context &ctx);
    std::int64_t mibu_mpeg2_handle_tdt(mibu_database *db);
    std::string text(si::Bytes raw);
    // A statement failed: the section's transaction is rolled back.
    std::int64_t fail() {
        failed_ = true;
        return -1;
    }

    si::Pat pat_;
    si::Pmt pmt_;
    si::Sdt sdt_;
    si::Nit nit_;
    si::Eit eit_;
    si::Tdt tdt_;
    // The rows an EIT flood looks up again and again, kept while only EIT sections are stored
    // (other tables change the multiplex and service rows) and no row is removed or undone.
    struct ServiceEvents {
        std::unordered_map<std::uint16_t, std::int64_t> by_id;   // event id -> last row
        std::unordered_map<std::int64_t, std::int64_t> by_start; // start time -> last row
    };
    std::optional<std::int64_t> eit_multiplex(mibu_database *db, std::uint16_t ts_id, std::uint16_t on_id);
    std::optional<std::int64_t> eit_service(mibu_database *db, std::int64_t multiplex, std::uint16_t service_id);
    ServiceEvents &service_events(mibu_database *db, std::int64_t service);
    void forget_rows();
    void abort_batch();
    std::unordered_map<std::uint32_t, std::int64_t> multiplex_rows_;
    std::unordered_map<std::uint64_t, std::int64_t> service_rows_;
    std::unordered_map<std::int64_t, ServiceEvents> event_rows_;
    std::uint64_t removals_seen_ = 0;
    std::int64_t last_event_row_ = -1; // the events table's last id, -1 unknown
    // New events and their texts, written many rows to a statement before anything reads
    // them: at the end of a section outside a batch, at the batch's commit, and before an
    // event is updated.
    std::vector<db::NewEvent> new_events_;
    std::vector<db::NewEventText> new_texts_;
    bool write_new_rows(mibu_database *db);

    si::SectionVersions versions_;
    // EIT sections the parsers could not place (no row of their multiplex or service). The EIT
    // of a network's other multiplexes comes round many times a second and mostly stays
    // unplaced through a scan: its repeats are dropped unparsed until a table that may add the
    // rows is stored, the tune or the database changes, or it is forgotten for newer ones.
    si::SectionVersions unplaced_;
    // The database the versions taken belong to, and the frequency the multiplex tables' were
    // read on.
    mibu_database *versions_db_ = nullptr;
    std::int64_t versions_frequency_ = -1;
    mibu_database *batch_db_ = nullptr;
    std::size_t batch_sections_ = 0;
    StoreCounters counters_;
    bool failed_ = false;
};

} // namespace kiru
