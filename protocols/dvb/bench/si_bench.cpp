// Service information, side by side in one run:
//  (a) the service-information packets of a broadcast-like multiplex (ten services, three days of
//      guide in the character tables networks send, half a minute of carousels, so most sections
//      arrive many times) decoded into tables and their descriptors (texts included) by our
//      demultiplexer and parsers as the service-information task takes them (CRC checked once,
//      repeats dropped), and by libdvbpsi with its table and descriptor decoders; SiRatio
//      reports how many times faster ours ran;
//  (b) the EIT schedule of that multiplex stored into a fresh database on disk the way the
//      service-information task stores it (batches of sections), in events per second, next to
//      plain SQLite inserting the same rows into the same schema in one transaction;
//      StoreRatio reports ours over plain SQLite;
//  (c) a scan of the three fixture multiplexes on an unpaced simulated stick through the
//      public API, from the start to the last service stored.
#include <benchmark/benchmark.h>

extern "C" {
#include <dvbpsi/dvbpsi.h>
#include <dvbpsi/demux.h>
#include <dvbpsi/descriptor.h>
#include <dvbpsi/dr_48.h>
#include <dvbpsi/dr_4d.h>
#include <dvbpsi/dr_5a.h>
#include <dvbpsi/dr_83.h>
#include <dvbpsi/eit.h>
#include <dvbpsi/nit.h>
#include <dvbpsi/pat.h>
#include <dvbpsi/pmt.h>
#include <dvbpsi/psi.h>
#include <dvbpsi/sdt.h>
}

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include <sqlite3.h>
#include <unistd.h>
#include <vector>

#include "db/rows.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/store.h"
#include "mpeg2/mibu_mpeg2.h"
#include "si/descriptors.h"
#include "si/tables.h"
#include "si/text.h"
#include "smsctrl/smsctrl.h"
#include "ts_kit/fixtures.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
// Size of one transport stream packet in bytes. Offsets into the stream advance in steps of this,
// so they stay on packet boundaries as long as the stream starts on one.
constexpr std::size_t kPacket = 188;
// Packets handed to our demultiplexer per call: 64 * 188 = 12032 bytes.
constexpr std::size_t kBufferPackets = 64;

struct Input {
    ts_kit::FixturePlan plan;
    // Whole packets whose PID is in pids, in their order in the multiplex; both decoders of part
    // (a) read this same buffer.
    Bytes si_only;
    std::vector<std::uint16_t> pids;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pmts;  // PID, program
};

// Built on the first call and shared by the benchmarks afterwards. Callers fetch it before their
// timed part, so that building the multiplex is not measured.
const Input &input() {
    static const Input in = [] {
        Input i;
        i.plan = ts_kit::broadcast_like_multiplex();
        const Bytes full = ts_kit::mux(ts_kit::plan_tables(i.plan));
        // The fixed PIDs of PAT, NIT, SDT and EIT. The PMT PIDs differ per service and are added
        // from the first epoch of the plan.
        i.pids = {0x00, 0x10, 0x11, 0x12};
        for (const auto &s : i.plan.epochs.front().multiplex().services) {
            i.pids.push_back(s.pmt_pid);
            i.pmts.emplace_back(s.pmt_pid, s.service_id);
        }
        // A trailing piece shorter than a packet would be left out by this condition.
        for (std::size_t at = 0; at + kPacket <= full.size(); at += kPacket) {
            // The PID is 13 bits: the low five of byte 1, then byte 2. Bytes 0x40 0x11 give (0x40
            // & 0x1F) << 8 | 0x11 = 0x11; the mask removes the flag bits above the PID.
            const auto pid = static_cast<std::uint16_t>((full[at + 1] & 0x1F) << 8 | full[at + 2]);
            if (std::find(i.pids.begin(), i.pids.end(), pid) != i.pids.end())
                i.si_only.insert(i.si_only.end(), full.begin() + static_cast<std::ptrdiff_t>(at),
                                 full.begin() + static_cast<std::ptrdiff_t>(at + kPacket));
        }
        return i;
    }();
    return in;
}

// Items per second by method name, carried from the measuring benchmarks to BM_SiRatio and
// BM_StoreRatio. The names are plain strings, so a key changed in one place has to change in the
// other.
std::map<std::string, double> &rates() {
    static std::map<std::string, double> r;
    return r;
}

// Runs pass over the service-information packets once per iteration and records packets per second
// under method. pass returns the number of tables it decoded, reported as a counter so that the
// work of the two decoders can be compared.
template <class Pass>
void measure(benchmark::State &state, const char *method, Pass &&pass) {
    const Bytes &stream = input().si_only;
    const std::size_t packets = stream.size() / kPacket;
    std::size_t tables = 0;
    // Summed by hand next to the framework's own timing, because the ratio benchmarks need the
    // rate as a number after the run.
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        tables = pass(stream);
        spent += Clock::now() - start;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * packets));
    state.counters["tables_per_pass"] = static_cast<double>(tables);
    // Overwrites the earlier value: when the framework calls the benchmark several times to find
    // its iteration count, the last run counts.
    rates()[method] = static_cast<double>(state.iterations() * packets) / std::chrono::duration<double>(spent).count();
}

// ---- (a) ours: sections from our demultiplexer into the table and descriptor classes.

std::size_t g_tables = 0;
// Shared by the calls of text(), so that its storage can be reused from one string to the next.
std::string g_text;

// Decodes one text field and drops the result; just the cost matters. Clearing first keeps texts
// from piling up in the buffer over a run.
void text(kiru::si::Bytes raw) {
    g_text.clear();
    kiru::si::decode_text(raw, g_text);
}

// Walks one descriptor loop and decodes the kinds listed here, texts included. on_section calls it
// for the outer loop of a table and for the loops of its streams, services or events.
void descriptors(kiru::si::Bytes loop) {
    using kiru::si::DescriptorTag;
    kiru::si::for_each_descriptor(loop, [](DescriptorTag tag, kiru::si::Bytes body) {
        switch (tag) {
        case DescriptorTag::service: {
            kiru::si::ServiceDescriptor d;
            // The comma keeps both text() calls under the if, so that names are read only from a
            // descriptor that parsed.
            if (d.parse(body))
                text(d.provider_name), text(d.service_name);
            break;
        }
        case DescriptorTag::short_event: {
            kiru::si::mpeg2_event_text d;
            if (d.parse(body))
                text(d.event_name), text(d.text);
            break;
        }
        // This descriptor has no fields of its own: the whole body is the text.
        case DescriptorTag::network_name:
            text(body);
            break;
        case DescriptorTag::terrestrial_delivery:
            kiru::si::TerrestrialDeliveryDescriptor().parse(body);
            break;
        // The body is a run of entries of fixed size, read one by one, with the values discarded.
        case DescriptorTag::logical_channel:
            kiru::si::for_each_entry(body, kiru::si::kLogicalChannelEntrySize,
                                     [](kiru::si::BitReader &r) { kiru::si::read_logical_channel_entry(r); });
            break;
        case DescriptorTag::iso639_language:
            kiru::si::Iso639LanguageDescriptor().parse(body);
            break;
        case DescriptorTag::parental_rating:
            kiru::si::for_each_entry(body, kiru::si::kParentalRatingEntrySize,
                                     [](kiru::si::BitReader &r) { kiru::si::read_parental_rating_entry(r); });
            break;
        default:
            break;
        }
    });
}

// As the service-information task takes sections: the demultiplexer checked the CRC, and a
// version already taken is dropped before it is parsed.
kiru::si::SectionVersions g_versions;

// Receives the sections from our demultiplexer, registered in BM_SiDecodeOurs. The order is: drop
// a known version, parse by table_id, decode the descriptors, remember the section, count it.
void on_section(std::uint32_t, std::uint16_t, const std::uint8_t *data, std::uint32_t length, void *) {
    // The table objects are static, so one object per table type serves the whole run instead of
    // being constructed anew for each section.
    static kiru::si::Pat pat;
    static kiru::si::Pmt pmt;
    static kiru::si::Sdt sdt;
    static kiru::si::Nit nit;
    static kiru::si::Eit eit;
    constexpr auto kChecked = kiru::si::Crc::checked;
    const auto b = kiru::si::as_bytes(data, length);
    // Comes before any parsing, so that a repeat from the carousel costs a lookup and no more.
    // Repeats are not counted as tables either.
    if (g_versions.known(b))
        return;
    bool ok = false;
    switch (data[0]) {
    case 0x00:
        ok = pat.parse(b, kChecked);
        break;
    case 0x02:
        // The assignment inside the condition is meant: ok is needed again after the switch.
        if ((ok = pmt.parse(b, kChecked))) {
            descriptors(pmt.program_descriptors);
            for (const auto &s : pmt.streams)
                descriptors(s.descriptors);
        }
        break;
    case 0x40:
        if ((ok = nit.parse(b, kChecked))) {
            descriptors(nit.network_descriptors);
            for (const auto &t : nit.transport_streams)
                descriptors(t.descriptors);
        }
        break;
    case 0x42:
        if ((ok = sdt.parse(b, kChecked)))
            for (const auto &s : sdt.services)
                descriptors(s.descriptors);
        break;
    // Schedule and present/following sections use many table_ids, so whatever has no case above
    // goes to the EIT parser, and its result decides whether it counts.
    default:
        if ((ok = eit.parse(b, kChecked)))
            for (const auto &e : eit.events)
                descriptors(e.descriptors);
        break;
    }
    // A section that failed to parse is not remembered, so its next repetition is tried again.
    if (ok)
        g_versions.remember(b);
    g_tables += ok;
}

// Sets up the demultiplexer once, outside the timed part, with one section filter for each PID of
// the input, then measures passes over the stream.
void BM_SiDecodeOurs(benchmark::State &state) {
    mibu_mpeg2_ts_init(on_section, nullptr);
    // Nothing here reads or writes its value; just its address is passed on with the filters.
    // Being static, it stays valid after this function returns.
    static int client;
    const std::uint8_t mode[16]{};
    for (std::uint16_t pid : input().pids) {
        std::uint8_t value[16]{}, mask[16]{};
        mibu_mpeg2_ts_add_section_filter(0, pid, value, mask, mode, -1, &client);
    }
    measure(state, "ours", [](const Bytes &stream) {
        g_tables = 0;
        // Without this, the second pass would find its sections already known, skip the parsing
        // and measure little more than the lookup.
        g_versions.forget_all();
        // Feeds the stream in buffers of 64 packets; min() shortens the last one. A stream of 100
        // packets, 18800 bytes, goes in as 12032 and 6768 bytes.
        for (std::size_t at = 0; at < stream.size(); at += kBufferPackets * kPacket)
            mibu_mpeg2_ts_handle_buffer(0, stream.data() + at,
                                        static_cast<std::uint32_t>(std::min(kBufferPackets * kPacket, stream.size() - at)));
        return g_tables;
    });
    // The framework may call this function more than once; removing the filters keeps the next
    // call from adding to those of this one.
    mibu_mpeg2_ts_remove_all();
}

// ---- (a) libdvbpsi with its decoders, descriptors decoded as well.

std::size_t g_dvbpsi_tables = 0;

// Decodes the descriptors in one linked list. The decoded form is attached to the descriptor by
// libdvbpsi and released with its table, so nothing is freed here. Texts stay as the library
// delivers them, while descriptors() above also converts their characters.
template <class Entry>
void dvbpsi_descriptors(Entry *first) {
    for (auto *d = first; d; d = d->p_next)
        switch (d->i_tag) {
        case 0x48:
            dvbpsi_DecodeServiceDr(d);
            break;
        case 0x4D:
            dvbpsi_DecodeShortEventDr(d);
            break;
        case 0x5A:
            dvbpsi_DecodeTerrDelivSysDr(d);
            break;
        case 0x83:
            dvbpsi_DecodeLCNDr(d);
            break;
        default:
            break;
        }
}

// libdvbpsi hands the finished table to the callback, which owns it from then on and must delete
// it. The other table callbacks below follow the same rule: count, walk the descriptors, delete
// last.
void on_pat(void *, dvbpsi_pat_t *pat) {
    ++g_dvbpsi_tables;
    dvbpsi_pat_delete(pat);
}
void on_pmt(void *, dvbpsi_pmt_t *pmt) {
    ++g_dvbpsi_tables;
    dvbpsi_descriptors(pmt->p_first_descriptor);
    for (auto *es = pmt->p_first_es; es; es = es->p_next)
        dvbpsi_descriptors(es->p_first_descriptor);
    dvbpsi_pmt_delete(pmt);
}
void on_sdt(void *, dvbpsi_sdt_t *sdt) {
    ++g_dvbpsi_tables;
    for (auto *s = sdt->p_first_service; s; s = s->p_next)
        dvbpsi_descriptors(s->p_first_descriptor);
    dvbpsi_sdt_delete(sdt);
}
void on_nit(void *, dvbpsi_nit_t *nit) {
    ++g_dvbpsi_tables;
    dvbpsi_descriptors(nit->p_first_descriptor);
    for (auto *t = nit->p_first_ts; t; t = t->p_next)
        dvbpsi_descriptors(t->p_first_descriptor);
    dvbpsi_nit_delete(nit);
}
void on_eit(void *, dvbpsi_eit_t *eit) {
    ++g_dvbpsi_tables;
    for (auto *e = eit->p_first_event; e; e = e->p_next)
        dvbpsi_descriptors(e->p_first_descriptor);
    dvbpsi_eit_delete(eit);
}
// Called by the libdvbpsi demux when a table_id and extension turn up that have no decoder yet;
// attaches the one that fits. 0x40 and 0x42 are the NIT and SDT of the actual network and stream,
// 0x4E to 0x6F the EIT range. Other ids get no decoder.
void on_new_table(dvbpsi_t *h, uint8_t table_id, uint16_t extension, void *data) {
    if (table_id == 0x40)
        dvbpsi_nit_attach(h, table_id, extension, on_nit, data);
    else if (table_id == 0x42)
        dvbpsi_sdt_attach(h, table_id, extension, on_sdt, data);
    else if (table_id >= 0x4E && table_id <= 0x6F)
        dvbpsi_eit_attach(h, table_id, extension, on_eit, data);
}

// Opens new handles in each pass, so that no table state survives from the pass before, as
// forget_all() ensures for ours. Opening and closing them is therefore part of the measured time.
void BM_SiDecodeDvbpsi(benchmark::State &state) {
    measure(state, "libdvbpsi", [](const Bytes &stream) {
        g_dvbpsi_tables = 0;
        std::map<std::uint16_t, dvbpsi_t *> handles;
        // Creates a handle, files it under its PID for the teardown below and returns it for
        // attaching.
        auto open = [&](std::uint16_t pid) { return handles[pid] = dvbpsi_new(nullptr, DVBPSI_MSG_NONE); };
        dvbpsi_pat_attach(open(0), on_pat, nullptr);
        // These PIDs can carry several tables, told apart by table_id and extension, so they get a
        // demux that calls on_new_table. PAT and PMT are attached directly.
        for (std::uint16_t pid : {0x10, 0x11, 0x12})
            dvbpsi_AttachDemux(open(pid), on_new_table, nullptr);
        for (const auto &[pid, number] : input().pmts)
            dvbpsi_pmt_attach(open(pid), number, on_pmt, nullptr);
        // One slot for each of the 2^13 possible PIDs, so that finding the handle for a packet is
        // an array access and not a map lookup. Slots without a handle stay null and their packets
        // are skipped.
        dvbpsi_t *by_pid[8192]{};
        for (auto &[pid, h] : handles)
            by_pid[pid] = h;
        for (std::size_t at = 0; at + kPacket <= stream.size(); at += kPacket)
            if (dvbpsi_t *h = by_pid[(stream[at + 1] & 0x1F) << 8 | stream[at + 2]])
                dvbpsi_packet_push(h, const_cast<std::uint8_t *>(&stream[at]));
        // Decoders are detached with the call that matches their attach, and the handles are
        // deleted after that; the order matters, because detaching still needs the handle.
        dvbpsi_pat_detach(handles[0]);
        for (std::uint16_t pid : {0x10, 0x11, 0x12})
            dvbpsi_DetachDemux(handles[pid]);
        for (const auto &[pid, number] : input().pmts)
            dvbpsi_pmt_detach(handles[pid]);
        for (auto &[pid, h] : handles)
            dvbpsi_delete(h);
        return g_dvbpsi_tables;
    });
}

// Measures nothing itself: the loop is there because the framework expects one. The counter is the
// quotient of the two stored rates and is left out if one of the two did not run, for example
// under a filter.
void BM_SiRatio(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rates().size());
    if (rates().count("ours") && rates().count("libdvbpsi"))
        state.counters["ours_over_libdvbpsi"] = rates()["ours"] / rates()["libdvbpsi"];
}

// ---- (b) The EIT schedule of the broadcast-like multiplex into a fresh database on disk.

// The best rate of the repetitions: the disk's flushes vary with what else the machine does.
void keep_best(const char *name, std::size_t events, Clock::duration spent) {
    const double rate = static_cast<double>(events) / std::chrono::duration<double>(spent).count();
    // The first access creates the entry as 0, so the first rate is taken as it is. Repetitions of
    // 900, 1100 and 1000 events per second leave 1100.
    rates()[name] = std::max(rates()[name], rate);
}

// One row of the events table as BM_EitPlainSqlite inserts it, with the texts that go into
// events_text.
struct EventRow {
    std::int64_t service, event_id, start, end, rating, running_status, version, table_id, section_number;
    std::vector<kiru::db::EventText> texts;
};

// The material of part (b), prepared before timing: raw sections for our store, finished rows for
// plain SQLite.
struct Guide {
    std::vector<std::pair<Bytes, std::uint16_t>> setup; // PAT, PMTs and SDT with their PIDs
    std::vector<Bytes> eit;
    std::vector<EventRow> rows; // what the EIT stores, for plain SQLite
    // Number of entries in rows; serves as the expected row count after our run and as the item
    // count of both benchmarks.
    std::size_t events = 0;
};

const Guide &guide() {
    static const Guide g = [] {
        Guide out;
        const auto &epoch = input().plan.epochs.front();
        const auto &m = epoch.multiplex();
        out.setup.emplace_back(ts_kit::pat_section(m), 0x00);
        for (const auto &s : m.services)
            out.setup.emplace_back(ts_kit::pmt_section(s), s.pmt_pid);
        out.setup.emplace_back(ts_kit::sdt_section(epoch.network, m), 0x11);
        // Numbers the services 1, 2, 3 and so on in multiplex order. The plain insert uses this
        // number as fk_program_id.
        std::int64_t service_row = 0;
        for (const auto &s : m.services) {
            ++service_row;
            for (auto &section : ts_kit::eit_schedule_sections(epoch.network, m, s)) {
                kiru::si::Eit eit;
                if (eit.parse(kiru::si::as_bytes(section.data(), section.size())))
                    for (const auto &e : eit.events) {
                        // The end is computed from start and duration: a start of 1000 with a
                        // duration count of 3600 ends at 4600. The rating is written as 0.
                        EventRow row{service_row,
                                     e.event_id,
                                     e.start,
                                     e.start + e.duration.count(),
                                     0,
                                     e.running_status,
                                     eit.header.version,
                                     eit.header.table_id,
                                     eit.header.section_number,
                                     {}};
                        kiru::si::for_each_descriptor(
                            e.descriptors, [&](kiru::si::DescriptorTag tag, kiru::si::Bytes body) {
                                // The texts are decoded here, ahead of time, so plain SQLite is
                                // timed on the inserts alone, while our store is given raw
                                // sections in its timed part.
                                kiru::si::mpeg2_event_text d;
                                if (tag == kiru::si::DescriptorTag::short_event && d.parse(body))
                                    row.texts.push_back({std::string(d.language.begin(), d.language.end()),
                                                         kiru::si::decode_text(d.event_name),
                                                         kiru::si::decode_text(d.text)});
                            });
                        out.rows.push_back(std::move(row));
                    }
                // Moved last, after the events and descriptors have been read out of the section.
                out.eit.push_back(std::move(section));
            }
        }
        out.events = out.rows.size();
        return out;
    }();
    return g;
}

// On the disk of the temporary folder, as the provider databases are.
fs::path disk_folder(const char *name) {
    // The process id in the name keeps two runs at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// Each iteration creates a new database, stores the services untimed, then times the EIT sections
// from the first batch to the last commit. Counting the rows and deleting the files are outside
// the timed part again.
void BM_EitIntoDatabase(benchmark::State &state) {
    const Guide &g = guide();
    const fs::path folder = disk_folder("kiru_bench");
    int round = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        mibu_database *db = nullptr;
        const std::string path = (folder / ("si" + std::to_string(round++) + ".db")).string();
        mibu_db_open(path.c_str(), &db, 1);
        kiru::db::mibu_dvb_create_db(db);
        kiru::SectionStore store;
        kiru::mpeg2_tuning_context ctx;
        ctx.frequency = static_cast<std::int32_t>(input().plan.epochs.front().multiplex().frequency_hz);
        ctx.owner_task = 0;
        kiru::SectionRequest request;
        // PAT, PMTs and SDT go in before the clock starts: events belong to services, and storing
        // those is not what this benchmark reports.
        for (const auto &[s, pid] : g.setup) {
            request.filter.pid = pid;
            store.mibu_dvb_store_section(db, ctx, s.data(), s.size(), 0, &request);
        }
        request.filter.pid = 0x12;
        state.ResumeTiming();
        const auto start = Clock::now();
        // The task's path: sections from the demultiplexer in batches; the last batch commits
        // when the burst is over.
        store.begin_batch(db);
        for (const auto &section : g.eit) {
            // Opens the next batch whenever the store reports none open, so that each section is
            // stored inside one.
            if (!store.in_batch())
                store.begin_batch(db);
            // Passes Crc::checked, as on_section does, because on the task's path the
            // demultiplexer has already verified the checksum.
            store.mibu_dvb_store_section(db, ctx, section.data(), section.size(), 0, &request, kiru::si::Crc::checked);
        }
        // Inside the timed span, so that writing the last, possibly partial batch is paid for as
        // well.
        store.commit_batch();
        spent += Clock::now() - start;
        state.PauseTiming();
        // Guards the rate: a store that lost events would otherwise look faster than it is.
        kiru::db::Rows stored = kiru::db::query(db, "SELECT count(*) AS n FROM events;");
        if (!stored.next() || stored.integer("n") != static_cast<std::int64_t>(g.events))
            state.SkipWithError("not every event was stored");
        // Lets go of the query result before the database it came from is closed.
        stored = kiru::db::Rows();
        mibu_db_close(db);
        fs::remove(path);
        // Write-ahead logging keeps these two files next to the database. fs::remove just returns
        // false if one is already gone.
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * g.events));
    state.counters["events_per_pass"] = static_cast<double>(g.events);
    keep_best("store_ours", g.events * state.iterations(), spent);
}

// Plain SQLite: the same rows into the same tables and indexes, the file opened as the core
// opens it (write-ahead log, full synchronisation), one transaction, prepared statements.
void BM_EitPlainSqlite(benchmark::State &state) {
    const Guide &g = guide();
    const fs::path folder = disk_folder("kiru_plain_bench");
    int round = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = (folder / ("plain" + std::to_string(round++) + ".db")).string();
        // The schema comes from the same function as in BM_EitIntoDatabase, so tables and indexes
        // are the same. That connection is closed before plain SQLite opens the file.
        mibu_database *schema = nullptr;
        mibu_db_open(path.c_str(), &schema, 1);
        kiru::db::mibu_dvb_create_db(schema);
        mibu_db_close(schema);
        sqlite3 *db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The journal mode is stored in the file, but synchronous belongs to the connection and
        // has to be set on this one.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        sqlite3_stmt *event = nullptr, *text = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO events (fk_program_id, event_id, start_time, end_time, parental_rating, running_status, "
            "eit_version, table_id, section_number) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);",
            -1, &event, nullptr);
        sqlite3_prepare_v2(
            db, "INSERT INTO events_text (fk_events_id, language_code, name, description) VALUES (?, ?, ?, ?);", -1,
            &text, nullptr);
        state.ResumeTiming();
        const auto start = Clock::now();
        // One transaction around the inserts; without it SQLite would commit, and flush to disk,
        // after each statement.
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        for (const EventRow &r : g.rows) {
            // The order must match the column list of the INSERT above. A new column means
            // changing the SQL, this array and the bound of 9 below.
            const std::int64_t values[] = {r.service,        r.event_id, r.start,    r.end,           r.rating,
                                           r.running_status, r.version,  r.table_id, r.section_number};
            // SQLite numbers its parameters from 1, hence i + 1.
            for (int i = 0; i < 9; ++i)
                sqlite3_bind_int64(event, i + 1, values[i]);
            sqlite3_step(event);
            // A statement has to be reset before it can be bound again for the next row.
            sqlite3_reset(event);
            // Read before the texts are inserted, because each insert into events_text changes the
            // last row id of the connection.
            const sqlite3_int64 row = sqlite3_last_insert_rowid(db);
            for (const auto &t : r.texts) {
                sqlite3_bind_int64(text, 1, row);
                // SQLITE_STATIC makes SQLite use the string without copying it. That holds here
                // because the strings live in the static guide() and outlast the statement.
                sqlite3_bind_text(text, 2, t.language.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(text, 3, t.name.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_text(text, 4, t.description.c_str(), -1, SQLITE_STATIC);
                sqlite3_step(text);
                sqlite3_reset(text);
            }
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        spent += Clock::now() - start;
        state.PauseTiming();
        // Statements are finalized first: sqlite3_close refuses to close a connection that still
        // has some.
        sqlite3_finalize(event);
        sqlite3_finalize(text);
        sqlite3_close(db);
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * g.events));
    state.counters["events_per_pass"] = static_cast<double>(g.events);
    keep_best("store_plain_sqlite", g.events * state.iterations(), spent);
}

void BM_StoreRatio(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rates().size());
    if (rates().count("store_ours") && rates().count("store_plain_sqlite")) {
        state.counters["ours_events_per_s"] = rates()["store_ours"];
        state.counters["plain_sqlite_events_per_s"] = rates()["store_plain_sqlite"];
        state.counters["ours_over_plain_sqlite"] = rates()["store_ours"] / rates()["store_plain_sqlite"];
    }
}

// ---- (c) A scan of the three fixture multiplexes through the public API.

void BM_ScanThreeFixtures(benchmark::State &state) {
    const fs::path folder = fs::temp_directory_path() / ("kiru_scan_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        // Starts each iteration from an empty folder, so that no services from the previous scan
        // are found.
        fs::remove_all(folder);
        fs::create_directories(folder / "lib");
        fs::create_directories(folder / "data");
        fs::create_symlink(DUNMERE_MODULE, folder / "lib" / "libdunmere.so");
        fs::create_symlink(KIRU_MODULE, folder / "lib" / "libkiru.so");
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(0);
        vemo_handle *handle = nullptr;
        if (vemo_init(&handle, 0, (folder / "data").c_str(), (folder / "lib").c_str(), nullptr, 0, nullptr) != 0) {
            state.SkipWithError("core did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the stick comes up
        vemo_scan_configuration plan{};
        plan.count = 3;
        plan.entries[0] = {474000000, 8000000, 0, 0};
        plan.entries[1] = {482000000, 8000000, 0, 0};
        plan.entries[2] = {490000000, 8000000, 0, 0};
        // The clock starts after the core and the stick are up; only the scan and the wait for its
        // result are timed.
        const auto start = Clock::now();
        if (vemo_discover_start(handle, &plan, 0) != 0) {
            state.SkipWithError("scan refused");
            vemo_deinit(handle);
            return;
        }
        // The last service stored: both services of 490 MHz with their PMT.
        mibu_database *db = nullptr;
        // Polls up to 20000 times with 500 microseconds between tries, which bounds the wait at a
        // little over ten seconds. The interval is also roughly the resolution of the measured
        // time.
        for (int spin = 0; spin < 20000; ++spin) {
            vemo_provider *providers = nullptr;
            uint32_t count = 0;
            // Once db is set, no further provider lookup is made; until then the database of the
            // first provider is asked for in each round.
            if (!db && mibu_manager_get_providers(&providers, &count) == 0 && count)
                mibu_manager_get_provider(providers[0].id, &db);
            mibu_mem_free(providers);
            if (db) {
                kiru::db::Rows rows = kiru::db::query(db,
                    "SELECT count(*) AS n FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id "
                    "WHERE m.frequency = 490000000 AND p.pmt_version = 1;");
                if (rows.next() && rows.integer("n") == 2)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // The benchmark is registered with UseManualTime, so this value is what gets reported;
        // starting the core, the 200 ms pause and the shutdown do not count.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        vemo_discover_cancel(handle);
        vemo_deinit(handle);
        SmsLiteSim_SetFolder(nullptr);
    }
    fs::remove_all(folder);
}

// Benchmarks run in the order they are registered, so each ratio has to stay below the two
// measurements it divides.
BENCHMARK(BM_SiDecodeOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SiDecodeDvbpsi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SiRatio)->Iterations(1);
// Real time, because waiting for the disk uses no CPU time. The three repetitions are what
// keep_best() chooses from.
BENCHMARK(BM_EitIntoDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);
BENCHMARK(BM_EitPlainSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3);
BENCHMARK(BM_StoreRatio)->Iterations(1);
BENCHMARK(BM_ScanThreeFixtures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
