#include "db/store.h"

#include <vector>

#include "db/rows.h"
#include "db/sql.h"
#include "si/descriptors.h"
#include "si/text.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/si_messages.h"

namespace kiru {

using db::kNone;
using si::DescriptorTag;

namespace {

constexpr std::uint8_t kNoNitMatchVersion = 255;
constexpr std::size_t kMinimumSection = 6;

enum class Category : std::int64_t { other = 0, radio = 1, mpeg2_video = 2, h264_video = 4 };

std::string language_text(const si::LanguageCode &code) {
    std::string out;
    for (char c : code) {
        const auto u = static_cast<unsigned char>(c);
        // Language codes are letters; anything else is kept out of the database.
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            out += c;
        else
            return {};
    }
    return out;
}

bool is_audio(std::uint8_t type) {
    using si::StreamType;
    switch (static_cast<StreamType>(type)) {
    case StreamType::mpeg1_audio:
    case StreamType::mpeg2_audio:
    case StreamType::aac_adts:
    case StreamType::aac_latm:
    case StreamType::ac3_audio:
        return true;
    default:
        return false;
    }
}

// The transaction of one section, rolled back unless committed. An EIT section inside a batch
// has none of its own: a failing one undoes the whole batch (see mibu_dvb_store_section()).
class Transaction {
public:
    Transaction(mibu_database *db, bool own) : db_(db), own_(own) {
        if (own_)
            mibu_db_begin(db_);
    }
    ~Transaction() {
        if (!done_)
            rollback();
    }
    bool commit() {
        done_ = true;
        return !own_ || mibu_db_commit(db_) == 0;
    }
    void rollback() {
        done_ = true;
        if (own_)
            mibu_db_rollback(db_);
    }

private:
    mibu_database *db_;
    bool own_;
    bool done_ = false;
};

void dispatch_service_list_changed(std::int32_t provider) {
    vemo_event_data event{};
    event.service_list.type = VEMO_EVENT_SERVICE_LIST_CHANGED;
    event.service_list.provider_id = provider;
    mibu_manager_dispatch_client_event(&event, sizeof(event));
}

// A multiplex first seen on this tune: it takes the tune's parameters.
std::int64_t insert_tuned_multiplex(mibu_database *db, const mpeg2_tuning_context &ctx, db::MultiplexFields f) {
    f.frequency = ctx.tuned_frequency();
    f.bandwidth = ctx.bandwidth;
    f.modulation = ctx.modulation;
    f.symbolrate = ctx.symbol_rate;
    return db::insert_multiplex(db, f);
}

} // namespace

void mpeg2_tuning_context::reset(std::int32_t frequency_offset) {
    multiplex_id = -1;
    network_id = cell_id = transport_stream_id = original_network_id = -1;
    frequency = -1;
    offset = frequency_offset;
    locked = 0;
}

bool SectionRequest::receive(std::uint8_t number, std::uint8_t last) {
    received.set(number);
    for (unsigned i = 0; i <= last; ++i)
        if (!received.test(i))
            return false;
    return true;
}

std::string SectionStore::text(si::Bytes raw) {
    std::string out;
    if (!si::decode_text(raw, out))
        ++counters_.unknown_charset;
    return out;
}

std::int64_t SectionStore::mibu_dvb_store_section(mibu_database *db, mpeg2_tuning_context &ctx,
                                                  const std::uint8_t *section, std::size_t length,
                                                  std::int32_t receiver_type, SectionRequest *request, si::Crc crc) {
    if (!db || !section || length < kMinimumSection) {
        ++counters_.broken;
        return -1;
    }
    const si::Bytes bytes = si::as_bytes(section, length);
    // The multiplex tables' versions hold for the multiplex they were read on; a context that
    // knows no multiplex yet starts a new one.
    if (db != versions_db_ || ctx.tuned_frequency() != versions_frequency_ || ctx.multiplex_id == kNone) {
        if (db != versions_db_) {
            versions_.forget_all();
            forget_rows();
        }
        versions_.forget_multiplex();
        unplaced_.forget_all();
        versions_db_ = db;
        versions_frequency_ = ctx.tuned_frequency();
    }
    if (versions_.known(bytes)) {
        ++counters_.unchanged;
        return -1;
    }
    if (unplaced_.known(bytes))
        return -1;
    const std::uint8_t table = section[0];
    const bool eit = table >= static_cast<std::uint8_t>(si::TableId::eit_pf_actual) &&
                     table <= static_cast<std::uint8_t>(si::TableId::eit_schedule_other_last);
    // Only EIT sections share a batch: the tables that describe the multiplex are committed on
    // their own, so that undoing a batch never takes a row the task already relies on.
    if (in_batch() && (batch_db_ != db || !eit))
        commit_batch();
    if (!eit || db::removals() != removals_seen_)
        forget_rows();
    using si::TableId;
    bool parsed = false;
    std::int64_t result = -1;
    failed_ = false;
    const auto stored_before = counters_.stored.load(), unchanged_before = counters_.unchanged.load(),
               unplaced_before = counters_.unplaced.load();
    Transaction transaction(db, !in_batch());
    if (table == static_cast<std::uint8_t>(TableId::pat)) {
        if ((parsed = pat_.parse(bytes, crc)))
            result = mibu_mpeg2_handle_pat(db, ctx);
    } else if (table == static_cast<std::uint8_t>(TableId::pmt)) {
        if ((parsed = pmt_.parse(bytes, crc)))
            result =
                mibu_mpeg2_handle_pmt(db, ctx, request ? static_cast<std::uint16_t>(request->filter.pid) : si::kNoPid);
    } else if (table == static_cast<std::uint8_t>(TableId::nit_actual)) {
        if ((parsed = nit_.parse(bytes, crc)))
            result = mibu_mpeg2_handle_nit(db, ctx, receiver_type, request);
    } else if (table == static_cast<std::uint8_t>(TableId::sdt_actual) || table == static_cast<std::uint8_t>(TableId::sdt_other)) {
        if ((parsed = sdt_.parse(bytes, crc)))
            result = mibu_mpeg2_handle_sdt(db, ctx, request);
    } else if (table >= static_cast<std::uint8_t>(TableId::eit_pf_actual) &&
               table <= static_cast<std::uint8_t>(TableId::eit_schedule_other_last)) {
        if ((parsed = eit_.parse(bytes, crc)))
            result = mibu_mpeg2_handle_eit(db, ctx);
    } else if (table == static_cast<std::uint8_t>(TableId::tdt)) {
        if ((parsed = tdt_.parse(bytes)))
            result = mibu_mpeg2_handle_tdt(db);
    } else {
        ++counters_.unknown_table;
        return -1;
    }
    if (!parsed) {
        ++counters_.broken;
        return -1;
    }
    if (!failed_ && !in_batch() && !write_new_rows(db))
        failed_ = true;
    if (failed_) {
        failed_ = false;
        transaction.rollback();
        if (in_batch())
            abort_batch();
        new_events_.clear();
        new_texts_.clear();
        forget_rows();
        return -1;
    }
    if (!transaction.commit()) {
        forget_rows();
        return -1;
    }
    // Taken: stored now, or found stored before. A table the parsers could not place yet is read
    // again when it comes round: a NIT before the SDT at once, an EIT of an unknown multiplex or
    // service once a table of the multiplex was stored.
    const bool stored = counters_.stored.load() != stored_before;
    if ((stored || counters_.unchanged.load() != unchanged_before) && table != static_cast<std::uint8_t>(TableId::tdt))
        versions_.remember(bytes);
    else if (counters_.unplaced.load() != unplaced_before)
        unplaced_.remember(bytes);
    // Only the tables of the multiplex add multiplex and service rows.
    if (stored && !eit)
        unplaced_.forget_all();
    if (in_batch()) {
        if (++batch_sections_ >= kBatchSections)
            commit_batch();
    } else if (stored) {
        db::raise_generation();
    }
    return result;
}

void SectionStore::begin_batch(mibu_database *db) {
    if (in_batch() || !db || mibu_db_begin(db) != 0)
        return;
    batch_db_ = db;
    batch_sections_ = 0;
}

void SectionStore::abort_batch() {
    new_events_.clear();
    new_texts_.clear();
    mibu_db_rollback(batch_db_);
    batch_db_ = nullptr;
    batch_sections_ = 0;
    // The undone sections are read again when the carousel brings them round.
    versions_.forget_all();
    forget_rows();
}

bool SectionStore::write_new_rows(mibu_database *db) {
    const bool written = db::insert_events(db, new_events_) == 0 && db::insert_event_texts(db, new_texts_) == 0;
    new_events_.clear();
    new_texts_.clear();
    return written;
}

bool SectionStore::commit_batch() {
    if (!in_batch())
        return true;
    if (!write_new_rows(batch_db_)) {
        abort_batch();
        return false;
    }
    mibu_database *db = batch_db_;
    batch_db_ = nullptr;
    const bool committed = mibu_db_commit(db) == 0;
    // What the failed commit undid must be read again when it comes round.
    if (!committed) {
        versions_.forget_all();
        forget_rows();
    }
    if (batch_sections_ > 0)
        db::raise_generation();
    batch_sections_ = 0;
    return committed;
}

void SectionStore::forget_rows() {
    multiplex_rows_.clear();
    service_rows_.clear();
    event_rows_.clear();
    removals_seen_ = db::removals();
    last_event_row_ = kNone;
}

std::optional<std::int64_t> SectionStore::eit_multiplex(mibu_database *db, std::uint16_t ts_id, std::uint16_t on_id) {
    const std::uint32_t key = std::uint32_t{ts_id} << 16 | on_id;
    if (const auto found = multiplex_rows_.find(key); found != multiplex_rows_.end())
        return found->second;
    const auto row = db::mibu_mpeg2_get_multiplex_id(db, ts_id, on_id, kNone);
    if (row)
        multiplex_rows_.emplace(key, *row);
    return row;
}

std::optional<std::int64_t> SectionStore::eit_service(mibu_database *db, std::int64_t multiplex,
                                                      std::uint16_t service_id) {
    const std::uint64_t key = static_cast<std::uint64_t>(multiplex) << 16 | service_id;
    if (const auto found = service_rows_.find(key); found != service_rows_.end())
        return found->second;
    const auto row = db::mibu_mpeg2_search_program(db, multiplex, service_id);
    if (row)
        service_rows_.emplace(key, *row);
    return row;
}

SectionStore::ServiceEvents &SectionStore::service_events(mibu_database *db, std::int64_t service) {
    const auto found = event_rows_.find(service);
    if (found != event_rows_.end())
        return found->second;
    ServiceEvents &events = event_rows_[service];
    db::Rows rows =
        db::query(db, "SELECT id, event_id, start_time FROM events WHERE fk_program_id = ? ORDER BY id;", {service});
    while (rows.next()) {
        const std::int64_t id = rows.integer("id");
        events.by_id[static_cast<std::uint16_t>(rows.integer("event_id"))] = id;
        events.by_start[rows.integer("start_time")] = id;
    }
    return events;
}

std::int64_t SectionStore::mibu_mpeg2_handle_pat(mibu_database *db, mpeg2_tuning_context &ctx) {
    const std::uint16_t ts_id = pat_.transport_stream_id();
    const std::int64_t version = pat_.header.version;
    ctx.transport_stream_id = ts_id;
    const std::int64_t frequency = ctx.tuned_frequency();
    if (auto found = db::mibu_mpeg2_get_multiplex_id(db, ts_id, kNone, frequency)) {
        ctx.multiplex_id = *found;
    } else {
        db::MultiplexFields f;
        f.ts_id = ts_id;
        ctx.multiplex_id = insert_tuned_multiplex(db, ctx, f);
        if (ctx.multiplex_id == kNone)
            return fail();
    }
    if (db::multiplex_value(db, ctx.multiplex_id, "pat_version") == version) {
        ++counters_.unchanged;
        return -1;
    }
    // A new PAT sends every service of the multiplex through its PMT again.
    versions_.forget_multiplex();
    db::MultiplexFields update;
    update.pat_version = version;
    if (db::update_multiplex(db, ctx.multiplex_id, update) != 0 || db::_reset_programs(db, ctx.multiplex_id) != 0)
        return fail();
    bool inserted = false;
    for (const auto &p : pat_.programs) {
        if (auto id = db::mibu_mpeg2_search_program(db, ctx.multiplex_id, p.number)) {
            db::ProgramFields f;
            f.pmt_pid = p.pid;
            f.present = true;
            db::mibu_mpeg2_update_program(db, *id, f, {});
        } else {
            if (db::insert_program(db, ctx.multiplex_id, p.number, p.pid, 0, true, {}) == kNone)
                return fail();
            inserted = true;
        }
    }
    ++counters_.stored;
    if (inserted || db::_programs_removed(db))
        dispatch_service_list_changed(ctx.provider);
    return -1;
}

std::int64_t SectionStore::mibu_mpeg2_handle_pmt(mibu_database *db, mpeg2_tuning_context &ctx, std::uint16_t pmt_pid) {
    const std::int64_t number = pmt_.program_number();
    const std::int64_t version = pmt_.header.version;
    const auto multiplex = db::mibu_mpeg2_get_multiplex_id(db, kNone, kNone, ctx.tuned_frequency());
    if (!multiplex)
        return -1;
    if (ctx.multiplex_id == kNone)
        ctx.multiplex_id = *multiplex;
    std::int64_t service = kNone;
    if (auto found = db::mibu_mpeg2_search_program(db, *multiplex, number))
        service = *found;
    else
        service = db::insert_program(db, *multiplex, number, pmt_pid, 0, true, {});
    if (service == kNone)
        return fail();
    if (db::program_value(db, service, "pmt_version") == version) {
        ++counters_.unchanged;
        return -1;
    }
    db::MultiplexFields stamp;
    stamp.pat_version = kNoNitMatchVersion;  // only the time stamp
    db::update_multiplex(db, *multiplex, stamp);
    db::_reset_components(db, service);

    bool scrambled = false;
    std::int64_t rating = 0;
    si::for_each_descriptor(pmt_.program_descriptors, [&](DescriptorTag tag, si::Bytes body) {
        if (tag == DescriptorTag::ca)
            scrambled = true;
        else if (tag == DescriptorTag::parental_rating && body.size() >= si::kParentalRatingEntrySize)
            rating = std::to_integer<std::uint8_t>(body[3]);
    });

    Category category = Category::other;
    for (const auto &stream : pmt_.streams) {
        db::ComponentFields c;
        c.stream_type = stream.type;
        c.pid = stream.pid;
        bool teletext = false;
        std::string teletext_language;
        si::for_each_descriptor(stream.descriptors, [&](DescriptorTag tag, si::Bytes body) {
            switch (tag) {
            case DescriptorTag::ca:
                scrambled = true;
                break;
            case DescriptorTag::iso639_language: {
                si::Iso639LanguageDescriptor d;
                if (d.parse(body))
                    c.language = language_text(d.language), c.audio_type = d.audio_type;
                break;
            }
            case DescriptorTag::stream_identifier:
                if (!body.empty())
                    c.component_tag = std::to_integer<std::uint8_t>(body[0]);
                break;
            case DescriptorTag::teletext:
                si::for_each_entry(body, si::kTeletextEntrySize, [&](si::BitReader &r) {
                    const auto e = si::read_teletext_entry(r);
                    if (!teletext)
                        teletext_language = language_text(e.language);
                    teletext = true;
                });
                break;
            case DescriptorTag::subtitling:
                si::for_each_entry(body, si::kSubtitlingEntrySize, [&](si::BitReader &r) {
                    const auto e = si::read_subtitling_entry(r);
                    c.subtitles.push_back({language_text(e.language), e.subtitling_type, e.composition_page_id,
                                           e.ancillary_page_id});
                });
                break;
            default:
                break;
            }
        });
        if (stream.type == static_cast<std::uint8_t>(si::StreamType::private_pes)) {
            if (!c.subtitles.empty())
                c.language = c.subtitles.front().language;
            else if (teletext)
                continue;
        }
        if (db::store_component(db, service, c) != 0)
            return fail();
        if (stream.type == static_cast<std::uint8_t>(si::StreamType::h264_video))
            category = Category::h264_video;
        else if (stream.type == static_cast<std::uint8_t>(si::StreamType::mpeg2_video))
            category = Category::mpeg2_video;
        else if (is_audio(stream.type) && category == Category::other)
            category = Category::radio;
    }

    db::ProgramFields f;
    f.pmt_pid = pmt_pid == si::kNoPid ? kNone : pmt_pid;
    f.pcr_pid = pmt_.pcr_pid;
    f.service_type = static_cast<std::int64_t>(category);
    f.free_ca_mode = scrambled ? 1 : 0;
    f.pmt_version = version;
    f.present = true;
    f.parental_rating = rating;
    if (db::mibu_mpeg2_update_program(db, service, f, {}) != 0)
        return fail();
    ++counters_.stored;
    vemo::post(ctx.owner_task, VEMO_SI_MSG_PMT_STORED,
               vemo_si_msg_pmt_stored{ctx.provider, 1, static_cast<std::int32_t>(service)});
    ctx.table_flags |= mpeg2_tuning_context::kPmtStored;
    return -1;
}

std::int64_t SectionStore::mibu_mpeg2_handle_sdt(mibu_database *db, mpeg2_tuning_context &ctx,
                                                 SectionRequest *request) {
    const std::uint16_t ts_id = sdt_.transport_stream_id();
    if (ctx.transport_stream_id != -1 && ctx.transport_stream_id != ts_id)
        return -1;
    ctx.transport_stream_id = ts_id;
    ctx.original_network_id = sdt_.original_network_id;
    const std::int64_t frequency = ctx.tuned_frequency();
    db::MultiplexFields f;
    f.nw_id = ctx.network_id;
    f.ts_id = ts_id;
    f.on_id = sdt_.original_network_id;
    if (auto found = db::mibu_mpeg2_get_multiplex_id(db, ts_id, kNone, frequency)) {
        ctx.multiplex_id = *found;
        if (db::update_multiplex(db, *found, f) != 0)
            return fail();
    } else {
        ctx.multiplex_id = insert_tuned_multiplex(db, ctx, f);
        if (ctx.multiplex_id == kNone)
            return fail();
    }
    const std::int64_t version = sdt_.header.version;
    if (db::multiplex_value(db, ctx.multiplex_id, "sdt_version") == version) {
        ++counters_.unchanged;
    } else {
        std::vector<db::mpeg2_service_name> names;
        for (const auto &s : sdt_.services) {
            if (s.service_id == 0)
                continue;
            names.clear();
            bool broken = false;
            si::for_each_descriptor(s.descriptors, [&](DescriptorTag tag, si::Bytes body) {
                if (tag == DescriptorTag::service) {
                    si::ServiceDescriptor d;
                    if (d.parse(body))
                        names.push_back({"", text(d.provider_name), text(d.service_name)});
                    else
                        broken = true;
                } else if (tag == DescriptorTag::multilingual_service_name) {
                    si::BitReader r(body);
                    si::MultilingualServiceName entry;
                    while (entry.parse_next(r, broken))
                        names.push_back({language_text(entry.language), text(entry.provider_name), text(entry.service_name)});
                }
            });
            if (broken)
                ++counters_.broken;
            const std::int64_t free_ca = s.free_ca ? 1 : kNone;
            if (auto id = db::mibu_mpeg2_search_program(db, ctx.multiplex_id, s.service_id)) {
                db::ProgramFields pf;
                pf.free_ca_mode = free_ca;
                if (db::mibu_mpeg2_update_program(db, *id, pf, names) != 0)
                    return fail();
            } else if (db::insert_program(db, ctx.multiplex_id, s.service_id, kNone, free_ca, false, names) == kNone) {
                return fail();
            }
        }
        ++counters_.stored;
    }
    if (!request || request->receive(sdt_.header.section_number, sdt_.header.last_section_number)) {
        ctx.table_flags |= mpeg2_tuning_context::kSdtComplete;
        db::set_multiplex_value(db, ctx.multiplex_id, "sdt_version", version);
    }
    return -1;
}

std::int64_t SectionStore::mibu_mpeg2_handle_nit(mibu_database *db, mpeg2_tuning_context &ctx,
                                                 std::int32_t receiver_type, SectionRequest *request) {
    constexpr std::int32_t kCableReceiver = 2;
    const std::int64_t version = nit_.header.version;
    // Taken before on this multiplex: nothing to store, and the table counts as received, so
    // that a scan does not wait for it until its time-out.
    if (ctx.multiplex_id != kNone && db::multiplex_value(db, ctx.multiplex_id, "nit_version") == version) {
        ++counters_.unchanged;
        return ctx.multiplex_id;
    }
    ctx.network_id = nit_.network_id();
    if (ctx.transport_stream_id == -1 || ctx.original_network_id == -1)
        return -1;
    ctx.table_flags |= mpeg2_tuning_context::kNitStoring;
    std::string network_name;
    const bool names_ok = si::for_each_descriptor(nit_.network_descriptors, [&](DescriptorTag tag, si::Bytes body) {
        if (tag == DescriptorTag::network_name)
            network_name = text(body);
    });
    if (!names_ok) {
        ctx.table_flags &= ~mpeg2_tuning_context::kNitStoring;
        ++counters_.broken;
        return -1;
    }
    const std::int64_t tuned = ctx.tuned_frequency();
    bool matched_any = false;
    struct Lcn {
        std::uint16_t service_id, number;
    };
    std::vector<Lcn> lcns;
    for (const auto &ts : nit_.transport_streams) {
        std::int64_t frequency = 0;
        bool other_system = false;
        lcns.clear();
        const bool ok = si::for_each_descriptor(ts.descriptors, [&](DescriptorTag tag, si::Bytes body) {
            switch (tag) {
            case DescriptorTag::satellite_delivery:
                other_system = true;
                break;
            case DescriptorTag::cable_delivery:
                if (receiver_type == kCableReceiver) {
                    si::CableDeliveryDescriptor d;
                    if (d.parse(body))
                        frequency = d.frequency_hz;
                } else {
                    other_system = true;
                }
                break;
            case DescriptorTag::terrestrial_delivery: {
                si::TerrestrialDeliveryDescriptor d;
                if (d.parse(body))
                    frequency = d.frequency_hz;
                break;
            }
            case DescriptorTag::logical_channel:
                si::for_each_entry(body, si::kLogicalChannelEntrySize, [&](si::BitReader &r) {
                    const auto e = si::read_logical_channel_entry(r);
                    lcns.push_back({e.service_id, e.number});
                });
                break;
            case DescriptorTag::ts_information: {
                si::TsInformationDescriptor d;
                if (d.parse(body))
                    lcns.push_back({d.service_id, d.remote_control_key});
                break;
            }
            default:
                break;
            }
        });
        if (!ok) {
            ctx.table_flags &= ~mpeg2_tuning_context::kNitStoring;
            ++counters_.broken;
            return -1;
        }
        if (other_system)
            continue;
        // An entry without a usable frequency can only be met on the tuned multiplex: it
        // updates that one's row when it is the tuned stream, and adds none.
        const bool has_frequency = frequency != 0;
        std::int64_t multiplex = kNone;
        if (auto found = db::mibu_mpeg2_get_multiplex_id(db, ts.transport_stream_id, ts.original_network_id, tuned)) {
            multiplex = *found;
            db::MultiplexFields f;
            f.nw_id = ctx.network_id;
            db::update_multiplex(db, multiplex, f);
            if (!network_name.empty())
                db::set_network_name(db, multiplex, network_name);
        } else if (has_frequency && frequency == ctx.frequency) {
            db::MultiplexFields f;
            f.nw_id = ctx.network_id;
            f.ts_id = ts.transport_stream_id;
            f.on_id = ts.original_network_id;
            f.frequency = frequency;
            f.bandwidth = ctx.bandwidth;
            f.modulation = ctx.modulation;
            f.symbolrate = ctx.symbol_rate;
            multiplex = db::insert_multiplex(db, f);
            if (multiplex == kNone)
                return fail();
            ctx.multiplex_id = multiplex;
        } else {
            continue;
        }
        const bool all = lcns.size() == 1 && lcns.front().service_id == 0;
        for (const Lcn &l : lcns) {
            db::Rows rows = all ? db::query(db, "SELECT id FROM program WHERE fk_multiplex_id = ?;", {multiplex})
                                : db::query(db, "SELECT id FROM program WHERE fk_multiplex_id = ? AND program_number = ?;",
                                            {multiplex, static_cast<std::int64_t>(l.service_id)});
            while (rows.next()) {
                matched_any = true;
                db::exec(db, "UPDATE program SET logical_channel_number = ? WHERE program.id = ?;",
                         {static_cast<std::int64_t>(l.number), rows.integer("id")});
            }
        }
    }
    ++counters_.stored;
    std::int64_t stored_version = version;
    if (!matched_any) {
        ctx.table_flags &= ~mpeg2_tuning_context::kNitStoring;
        stored_version = kNoNitMatchVersion;
    }
    if (!request || request->receive(nit_.header.section_number, nit_.header.last_section_number))
        db::set_multiplex_value(db, ctx.multiplex_id, "nit_version", stored_version);
    else
        ctx.table_flags &= ~mpeg2_tuning_context::kNitStoring;
    return ctx.multiplex_id;
}

std::int64_t SectionStore::mibu_mpeg2_handle_eit(mibu_database *db, mpeg2_tuning_context &ctx) {
    const std::uint16_t ts_id = eit_.transport_stream_id, on_id = eit_.original_network_id;
    const std::uint8_t table = eit_.header.table_id;
    auto multiplex = eit_multiplex(db, ts_id, on_id);
    if (!multiplex && eit_.actual())
        multiplex = db::mibu_mpeg2_get_multiplex_id(db, kNone, kNone, ctx.tuned_frequency());
    if (!multiplex) {
        ++counters_.unplaced;
        return -1;
    }
    const auto service = eit_service(db, *multiplex, eit_.service_id());
    if (!service) {
        ++counters_.unplaced;
        return -1;
    }
    const bool actual = eit_.actual();
    bool stored = false;
    std::vector<db::EventText> texts;
    for (const auto &event : eit_.events) {
        texts.clear();
        std::int64_t rating = 0;
        si::for_each_descriptor(event.descriptors, [&](DescriptorTag tag, si::Bytes body) {
            if (tag == DescriptorTag::short_event) {
                si::mpeg2_event_text d;
                if (d.parse(body))
                    texts.push_back({language_text(d.language), text(d.event_name), text(d.text)});
            } else if (tag == DescriptorTag::extended_event) {
                si::ExtendedEventDescriptor d;
                if (!d.parse(body) || d.text.empty())
                    return;
                const std::string language = language_text(d.language);
                db::EventText *item = nullptr;
                for (auto it = texts.rbegin(); it != texts.rend() && !item; ++it)
                    if (it->language == language)
                        item = &*it;
                if (!item)
                    item = &texts.emplace_back(db::EventText{language, {}, {}});
                if (d.descriptor_number == 0)
                    item->description.clear();
                if (!si::decode_text(d.text, item->description))
                    ++counters_.unknown_charset;
            } else if (tag == DescriptorTag::parental_rating) {
                si::for_each_entry(body, si::kParentalRatingEntrySize, [&](si::BitReader &r) {
                    rating = si::read_parental_rating_entry(r).rating;
                });
            }
        });
        if (texts.empty())
            continue;
        db::EventFields f;
        f.event_id = event.event_id;
        f.start = event.start;
        f.end = event.start + event.duration.count();
        f.rating = rating;
        f.running_status = event.running_status;
        f.version = eit_.header.version;
        f.table_id = table;
        f.section_number = eit_.header.section_number;
        // The last row of the service with the same event id or start time.
        ServiceEvents &known = service_events(db, *service);
        std::int64_t row = kNone;
        if (const auto by_id = known.by_id.find(event.event_id); by_id != known.by_id.end())
            row = by_id->second;
        if (const auto by_start = known.by_start.find(event.start); by_start != known.by_start.end())
            row = std::max(row, by_start->second);
        bool fresh = false;
        if (row != kNone) {
            // The row and its texts are read and changed in place: what waits is written first.
            if (!write_new_rows(db))
                return fail();
            if (actual) {
                if (db::mibu_mpeg2_update_event(db, row, f) != 0)
                    return fail();
                // The row may have moved to another id or start: read the service again.
                event_rows_.erase(*service);
            }
        } else {
            // Ids are given here, so that the row can wait to be written with others.
            if (last_event_row_ == kNone && (last_event_row_ = db::last_event_id(db)) == kNone)
                return fail();
            row = ++last_event_row_;
            new_events_.push_back({row, *service, f});
            known.by_id[event.event_id] = row;
            known.by_start[event.start] = row;
            fresh = true;
        }
        bool one_per_language = true;
        for (std::size_t i = 0; i < texts.size() && one_per_language; ++i)
            for (std::size_t k = 0; k < i && one_per_language; ++k)
                one_per_language = texts[k].language != texts[i].language;
        if (fresh && one_per_language) {
            for (auto &t : texts)
                if (!t.language.empty() && (!t.name.empty() || !t.description.empty()))
                    new_texts_.push_back({row, std::move(t)});
        } else {
            if (!write_new_rows(db))
                return fail();
            for (const auto &t : texts)
                if (db::store_event_text(db, row, t, actual || fresh) != 0)
                    return fail();
        }
        stored = stored || actual || fresh;
    }
    ctx.table_flags |= mpeg2_tuning_context::kEitStored;
    ++counters_.stored;
    return stored ? *service : -1;
}

std::int64_t SectionStore::mibu_mpeg2_handle_tdt(mibu_database *db) {
    const std::int64_t offset = mibu_time_get_system_time() - tdt_.utc;
    db::Rows rows = db::query(db, "SELECT count(*) AS n FROM state;");
    if (rows.next() && rows.integer("n") > 0)
        db::exec(db, "UPDATE state SET time_offset = ?;", {offset});
    else
        db::exec(db, "INSERT INTO state ( time_offset ) VALUES ( ? );", {offset});
    ++counters_.stored;
    return -1;
}

std::vector<si::SectionVersions::Eit> SectionStore::stored_event_versions(mibu_database *db) {
    std::vector<si::SectionVersions::Eit> stored;
    if (!db)
        return stored;
    db::Rows rows = db::query(
        db, "SELECT m.ts_id AS ts_id, m.on_id AS on_id, p.program_number AS sid, e.table_id AS tid, "
            "e.section_number AS sn, e.eit_version AS v FROM events e JOIN program p ON e.fk_program_id = p.id "
            "JOIN multiplex m ON p.fk_multiplex_id = m.id;");
    while (rows.next()) {
        const si::SectionVersions::Eit section{
            static_cast<std::uint16_t>(rows.integer("ts_id")), static_cast<std::uint16_t>(rows.integer("on_id")),
            static_cast<std::uint16_t>(rows.integer("sid")),   static_cast<std::uint8_t>(rows.integer("tid")),
            static_cast<std::uint8_t>(rows.integer("sn")),     static_cast<std::uint8_t>(rows.integer("v") & 0x1F)};
        // A section's events share its version: consecutive ones are noted once.
        if (stored.empty() || stored.back() != section)
            stored.push_back(section);
    }
    return stored;
}

void SectionStore::mibu_mpeg2_events_reset_state(mibu_database *db) {
    reset_event_versions(stored_event_versions(db));
    forget_rows();
    versions_db_ = db;
}

void SectionStore::reset_event_versions(const std::vector<si::SectionVersions::Eit> &stored) {
    versions_.forget_all();
    for (const auto &section : stored)
        versions_.remember_eit(section);
}

} // namespace kiru
