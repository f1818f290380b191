// Sections into the service-information database: what each table stores, what an unchanged
// version leaves alone, and broken input that stores nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>

#include "db/rows.h"
#include "si_bytes.h"
#include "store_fixture.h"
#include "ts_kit/descriptors.h"
#include "ts_kit/fixtures.h"
#include "ts_kit/sections.h"
#include "vemo/mibu_manager.h"
#include "vemo_test/clock.h"

namespace {

using namespace std::chrono_literals;
using namespace kiru_test;

const ts_kit::FixturePlan &fixture(const char *name) {
    static const auto plans = ts_kit::test_fixtures();
    for (const auto &p : plans)
        if (p.file_name == name)
            return p;
    throw std::runtime_error(name);
}

class SectionStoreTest : public StoreTest {
protected:
    // Stores a multiplex the way a scan finds it: PAT, PMTs, SDT, NIT, then its EIT.
    void store_epoch(const ts_kit::Epoch &epoch, std::vector<Bytes> *all = nullptr) {
        const auto &m = epoch.multiplex();
        auto keep = [&](const Bytes &b, std::uint16_t pid) {
            store(b, pid);
            if (all)
                all->push_back(b);
        };
        keep(ts_kit::pat_section(m), 0);
        for (const auto &s : m.services)
            keep(ts_kit::pmt_section(s), s.pmt_pid);
        if (m.has_sdt)
            keep(ts_kit::sdt_section(epoch.network, m), 17);
        keep(ts_kit::nit_section(epoch.network), 16);
        if (m.has_eit)
            for (const auto &s : m.services) {
                for (const auto &e : ts_kit::eit_present_following_sections(epoch.network, m, s))
                    keep(e, 18);
                for (const auto &e : ts_kit::eit_schedule_sections(epoch.network, m, s))
                    keep(e, 18);
            }
    }
};

TEST_F(SectionStoreTest, MultiplexOf474MHz) {
    store_epoch(fixture("474000000.ts").epochs.front());
    EXPECT_EQ(text("SELECT ts_id || '/' || on_id || '/' || nw_id || '/' || frequency || '/' || pat_version || '/' || "
                   "sdt_version || '/' || nit_version AS v FROM multiplex;"),
              "1/8438/12289/474000000/1/1/1");
    EXPECT_EQ(text("SELECT network_name AS v FROM multiplex_text;"), "Vemo Test Network");
    EXPECT_EQ(text("SELECT group_concat(program_number || ':' || service_type || ':' || logical_channel_number || ':' || "
                   "free_ca_mode || ':' || parental_rating || ':' || pmt_version, ' ') AS v FROM program;"),
              "1025:2:1:0:0:3 1026:2:2:0:9:1 1027:1:40:0:0:1");
    EXPECT_EQ(text("SELECT group_concat(name, ',') AS v FROM program_text;"), "Vemo One,Vemo Two,Vemo Radio");
    // The subtitle stream carries its language; the teletext-only stream is not a feed.
    EXPECT_EQ(text("SELECT group_concat(stream_type || ':' || pid || ':' || component_tag || ':' || ifnull(language_code, '-'), ' ') "
                   "AS v FROM component WHERE fk_program_id = 1;"),
              "2:257:1:- 3:258:2:fin 6:259:3:fin");
    EXPECT_EQ(count("component_subtitling"), 1);
    EXPECT_EQ(count("events WHERE fk_program_id = 1"), 5);
    EXPECT_EQ(text("SELECT group_concat(language_code || '=' || name, ',') AS v FROM events_text WHERE fk_events_id = 1;"),
              "fin=Uutiset,swe=Nyheter");
    EXPECT_EQ(sections.counters().broken.load(), 0u);
}

TEST_F(SectionStoreTest, ScrambledH264ServiceAndTheMultiplexWithoutSdt) {
    store_epoch(fixture("482000000.ts").epochs.front());
    EXPECT_EQ(text("SELECT group_concat(program_number || ':' || service_type || ':' || free_ca_mode, ' ') AS v FROM program;"),
              "2049:4:0 2050:2:1");
    tune(490000000);
    store_epoch(fixture("490000000.ts").epochs.front());
    const std::int64_t m490 = number("SELECT id AS v FROM multiplex WHERE frequency = 490000000;");
    EXPECT_EQ(kiru::db::mibu_mpeg2_fix_database(db, m490), 0);
    EXPECT_EQ(text("SELECT group_concat(t.name || '/' || t.language_code, ' ') AS v FROM program_text t JOIN program p ON "
                   "t.fk_program_id = p.id WHERE p.fk_multiplex_id = " + std::to_string(m490) + ";"),
              "490_3073/XXX 490_3074/XXX");
    EXPECT_EQ(number("SELECT is_valid AS v FROM multiplex WHERE id = " + std::to_string(m490) + ";"), 1);
}

TEST_F(SectionStoreTest, UnchangedVersionsStoreNothing) {
    std::vector<Bytes> all;
    store_epoch(fixture("474000000.ts").epochs.front(), &all);
    const std::string before = snapshot();
    const auto unchanged = sections.counters().unchanged.load();
    for (const Bytes &b : all) {
        const std::uint16_t pid = b[0] == 0x02 ? static_cast<std::uint16_t>(b[3] == 0x04 && b[4] == 0x01 ? 0x100 : 0x200) : 0;
        store(b, pid);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(sections.counters().unchanged.load() - unchanged, all.size());
}

// A home keeps the demo's guide from an earlier run; the demo written afresh (`make run` renews one
// hours old) must replace it. After the program starts again (programmes a day past their start
// dropped, the versions of the others read back), the guide from the new demo's start on holds
// the new demo's programmes and nothing else, whatever the age of the earlier one.
class DemoRenewalTest : public SectionStoreTest, public ::testing::WithParamInterface<std::chrono::hours> {};

TEST_P(DemoRenewalTest, TheGuideOfADemoWrittenAfreshReplacesThatOfAnEarlierOne) {
    const ts_kit::UtcTime now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 13h + 3min;
    const ts_kit::UtcTime earlier = now - GetParam();
    vemo_test::ManualClock clock(earlier.time_since_epoch().count());
    const auto multiplex = [](ts_kit::UtcTime written) {
        return ts_kit::demo_multiplexes(ts_kit::demo_options(written)).front().epochs.front();
    };
    store_epoch(multiplex(earlier));
    clock.advance(GetParam());
    kiru::db::mibu_mpeg2_remove_old_events(db);
    sections.mibu_mpeg2_events_reset_state(db);
    const ts_kit::Epoch fresh = multiplex(now);
    store_epoch(fresh);

    const std::int64_t from = now.time_since_epoch().count();
    for (const auto &s : fresh.multiplex().services) {
        std::string planned;
        for (const auto &e : s.events)
            if (const auto start = e.start.time_since_epoch().count(); start + e.duration.count() > from)
                planned += std::to_string(start) + "+" + std::to_string(e.duration.count()) + " ";
        EXPECT_EQ(text("SELECT group_concat(start_time || '+' || (end_time - start_time) || ' ', '') AS v FROM "
                       "(SELECT e.start_time, e.end_time FROM events e JOIN program p ON e.fk_program_id = p.id "
                       "WHERE p.program_number = " +
                       std::to_string(s.service_id) + " AND e.end_time > " + std::to_string(from) +
                       " ORDER BY e.start_time);"),
                  planned)
            << s.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Ages, DemoRenewalTest, ::testing::Values(3h, 6h, 24h, 30h, 45h, 48h),
                         [](const ::testing::TestParamInfo<std::chrono::hours> &age) {
                             return std::to_string(age.param.count()) + "HoursOld";
                         });

std::atomic<int> g_service_list_events{0};
std::atomic<int> g_service_list_provider{0};

TEST_F(SectionStoreTest, DroppedServiceIsMarkedAndReported) {
    ASSERT_EQ(mibu_manager_init(), 0);
    g_service_list_events = 0;
    ASSERT_EQ(vemo_callback_add(nullptr, VEMO_EVENT_SERVICE_LIST_CHANGED, [](vemo_event_data *e, void *) {
        g_service_list_provider = e->service_list.provider_id;
        ++g_service_list_events;
    }, nullptr), 0);
    const auto &plan = fixture("version-change.ts");
    store_epoch(plan.epochs[0]);
    ASSERT_TRUE(vemo_test::eventually([] { return g_service_list_events.load() == 1; }));
    store_epoch(plan.epochs[1]);
    ASSERT_TRUE(vemo_test::eventually([] { return g_service_list_events.load() == 2; }));
    EXPECT_EQ(g_service_list_provider.load(), 7);
    EXPECT_EQ(text("SELECT group_concat(program_number || ':' || present || ':' || pmt_version, ' ') AS v FROM program;"),
              "1025:1:4 1026:1:1 1027:0:-1");
    // The new PMT version of 1025 adds a Swedish audio stream.
    EXPECT_EQ(count("component WHERE fk_program_id = 1 AND present = 1"), 4);
    kiru::db::mibu_mpeg2_cleanup_database(db);
    EXPECT_EQ(text("SELECT group_concat(program_number) AS v FROM program;"), "1025,1026");
    EXPECT_EQ(count("events WHERE fk_program_id = 3"), 0);
    mibu_manager_deinit();
}

Bytes extended_event(std::uint8_t number, std::uint8_t last, const char *language, const std::string &text) {
    Bytes d{0x4E, 0, static_cast<std::uint8_t>(number << 4 | last)};
    d.insert(d.end(), language, language + 3);
    d.push_back(0);  // no items
    d.push_back(static_cast<std::uint8_t>(text.size()));
    d.insert(d.end(), text.begin(), text.end());
    d[1] = static_cast<std::uint8_t>(d.size() - 2);
    return d;
}

Bytes eit(std::uint8_t version, std::vector<ts_kit::EitEvent> events, ts_kit::TableId table = ts_kit::TableId::eit_pf_actual) {
    ts_kit::Eit e = service_eit(version, std::move(events));
    e.table_id = table;
    e.last_table_id = table;
    return ts_kit::build_eit(e);
}

class EventStoreTest : public SectionStoreTest {
protected:
    void SetUp() override {
        SectionStoreTest::SetUp();
        store(ts_kit::build_pat({1, 1, {{1025, 0x100}}}));
        store(ts_kit::build_sdt({1, 0x20F6, 1, {{1025, false, true, ts_kit::RunningStatus::running, false, {}}}}), 17);
    }
    const ts_kit::UtcTime start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 18h;
};

TEST_F(EventStoreTest, TwoLanguagesAndAnExtendedDescriptionInThreeParts) {
    ts_kit::EitEvent e{9, start, 25h, ts_kit::RunningStatus::running, false, {}};
    e.descriptors = {ts_kit::short_event_descriptor({"fin", "Uutiset", ""}),
                     ts_kit::short_event_descriptor({"swe", "Nyheter", "Kort"}),
                     extended_event(0, 2, "fin", "\x05" "Osa yksi, "),
                     extended_event(1, 2, "fin", "\x05" "osa kaksi, "),
                     extended_event(2, 2, "fin", "\x05" "osa kolme \xDD."),
                     ts_kit::parental_rating_descriptor({{"FIN", 4}, {"SWE", 9}})};
    EXPECT_EQ(store(eit(1, {e}), 18), 1);
    EXPECT_EQ(count("events"), 1);
    EXPECT_EQ(text("SELECT event_id || '/' || (end_time - start_time) || '/' || parental_rating || '/' || running_status AS v FROM events;"),
              "9/90000/9/4");
    EXPECT_EQ(text("SELECT group_concat(language_code || '=' || name || '=' || ifnull(description, ''), '|') AS v FROM events_text;"),
              "fin=Uutiset=Osa yksi, osa kaksi, osa kolme \u0130.|swe=Nyheter=Kort");
}

TEST_F(EventStoreTest, NewVersionUpdatesTextsInPlace) {
    auto event = [&](const char *name) {
        ts_kit::EitEvent e{9, start, 1h, ts_kit::RunningStatus::running, false, {}};
        e.descriptors = {ts_kit::short_event_descriptor({"fin", name, ""}), ts_kit::short_event_descriptor({"swe", "Nyheter", ""})};
        return e;
    };
    store(eit(1, {event("Uutiset")}), 18);
    store(eit(2, {event("Iltauutiset")}), 18);
    EXPECT_EQ(count("events"), 1);
    EXPECT_EQ(text("SELECT group_concat(language_code || '=' || name, '|') AS v FROM events_text;"), "fin=Iltauutiset|swe=Nyheter");
    // Tables of other transport streams never change a stored event.
    store(eit(3, {event("Muu")}, static_cast<ts_kit::TableId>(0x4F)), 18);
    EXPECT_EQ(text("SELECT name AS v FROM events_text WHERE language_code = 'fin';"), "Iltauutiset");
}

TEST_F(EventStoreTest, BrokenInputStoresNothing) {
    ts_kit::EitEvent e{9, start, 1h, ts_kit::RunningStatus::running, false,
                       {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}};
    Bytes bad_crc = eit(1, {e});
    bad_crc[20] ^= 0x40;
    Bytes unknown_service = eit(1, {e});
    unknown_service[4] = 0x99;
    refresh_crc(unknown_service);
    // A service of the tuned multiplex has the same id.
    const auto other = static_cast<ts_kit::TableId>(0x4F);
    const Bytes unknown_multiplex = ts_kit::build_eit({other, 1025, 1, 0, 0, 0, other, 2, 0x2222, {e}});
    struct Row {
        const char *name;
        Bytes section;
        const std::atomic<std::uint64_t> &counter;
    };
    const Row rows[] = {
        {"bad CRC", bad_crc, sections.counters().broken},
        {"declared length past the end", Bytes(bad_crc.begin(), bad_crc.end() - 6), sections.counters().broken},
        {"unknown table id", bytes({0x7E, 0xB0, 0x05, 0, 0, 0xC1, 0, 0}), sections.counters().unknown_table},
        {"too short", bytes({0x4E, 0xB0}), sections.counters().broken},
        {"event of an unknown service", unknown_service, sections.counters().unplaced},
        {"present event of an unknown multiplex", unknown_multiplex, sections.counters().unplaced},
    };
    const std::string before = snapshot();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto counted = row.counter.load();
        EXPECT_EQ(store(row.section, 18), -1);
        EXPECT_EQ(row.counter.load(), counted + 1);
        EXPECT_EQ(snapshot(), before);
    }
    // The version of the refused section was not taken as stored.
    EXPECT_EQ(store(eit(1, {e}), 18), 1);
}

// The EIT versions are rebuilt from the database, and the parsers drop a repeat of the version
// stored unparsed; without a database every version is forgotten. The exported check shares
// them: a version it records is dropped too.
TEST_F(EventStoreTest, EventVersionsAreRebuiltFromTheDatabase) {
    auto section = [&](std::uint8_t version, std::chrono::hours second_start) {
        auto event = [&](std::uint16_t id, std::chrono::hours later) {
            return ts_kit::EitEvent{id,    start + later,
                                    1h,    ts_kit::RunningStatus::running,
                                    false, {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}};
        };
        return eit(version, {event(9, 0h), event(10, second_start)});
    };
    EXPECT_EQ(store(section(1, 1h), 18), 1);
    EXPECT_EQ(store(section(2, 2h), 18), 1);
    // Forgotten: the repeat is parsed (and its events stored) again.
    sections.mibu_mpeg2_events_reset_state(nullptr);
    EXPECT_EQ(store(section(2, 2h), 18), 1);

    sections.mibu_mpeg2_events_reset_state(db);
    const auto unchanged = sections.counters().unchanged.load();
    const std::string before = snapshot();
    EXPECT_EQ(store(section(2, 2h), 18), -1);
    EXPECT_EQ(sections.counters().unchanged.load(), unchanged + 1);
    EXPECT_EQ(snapshot(), before);
    // The exported check answers from the same versions.
    EXPECT_EQ(sections.mibu_mpeg2_events_up_to_date(1, 0x20F6, 1025, 0x4E, 0, 2), 1);
    EXPECT_EQ(sections.mibu_mpeg2_events_up_to_date(1, 0x20F6, 1025, 0x4E, 0, 1), 0);
    EXPECT_EQ(store(section(1, 1h), 18), -1);
}

// A task that starts on a database that holds the guide already takes its versions from it, and
// the first section it then stores does not make it forget them.
TEST_F(EventStoreTest, AStoreStartedOnAKeptGuideSkipsWhatTheGuideHolds) {
    const ts_kit::EitEvent news{
        9, start, 1h, ts_kit::RunningStatus::running, false, {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}};
    const Bytes section = eit(3, {news});
    ASSERT_EQ(store(section, 18), 1);
    kiru::SectionStore next;
    next.mibu_mpeg2_events_reset_state(db);
    const std::string before = snapshot();
    kiru::SectionRequest request;
    request.filter.pid = 18;
    EXPECT_EQ(next.mibu_dvb_store_section(db, ctx, section.data(), section.size(), 0, &request), -1);
    EXPECT_EQ(next.counters().unchanged.load(), 1u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SectionStoreTest, EventByStartTimeOnlyWhenExactlyOneOfTheServiceStartsThen) {
    store(ts_kit::build_pat({1, 1, {{1025, 0x100}, {1026, 0x200}}}));
    const std::int64_t one = number("SELECT id AS v FROM program WHERE program_number = 1025;");
    const std::int64_t two = number("SELECT id AS v FROM program WHERE program_number = 1026;");
    auto add = [&](std::int64_t service, std::int64_t event_id, std::int64_t at) {
        kiru::db::EventFields f;
        f.event_id = event_id;
        f.start = at;
        return kiru::db::mibu_mpeg2_insert_event(db, service, f);
    };
    const std::int64_t alone = add(one, 1, 100);
    add(one, 2, 200);
    add(one, 3, 200);
    const std::int64_t other = add(two, 4, 300);
    struct Row {
        const char *name;
        std::int64_t service, start;
        std::optional<std::int64_t> found;
    };
    const Row rows[] = {
        {"the one event then", one, 100, alone},
        {"two events then", one, 200, std::nullopt},
        {"only another service's event then", one, 300, std::nullopt},
        {"that service's event", two, 300, other},
        {"nothing then", one, 400, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(kiru::db::_search_event_by_start_time(db, row.service, row.start), row.found);
    }
}

// Network table entries whose terrestrial frequency is 0xFFFFFFFF (some networks send no
// frequency for their other multiplexes) add no multiplex and leave the tuning context on the
// tuned one, which takes the table's version and its channel numbers.
TEST_F(SectionStoreTest, NetworkEntriesWithoutFrequencyAddNoMultiplex) {
    store(ts_kit::build_pat({1, 1, {{1025, 0x100}}}));
    store(ts_kit::build_sdt({1, 0x20F6, 1, {{1025, false, true, ts_kit::RunningStatus::running, false, {}}}}), 17);
    const std::int64_t tuned = ctx.multiplex_id;
    const Bytes no_frequency = bytes({0x5A, 11, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0x83, 0x43, 0xFF, 0xFF, 0xFF, 0xFF});
    ts_kit::Nit nit{0x3001, 4, {ts_kit::network_name_descriptor("Reseau")}, {}};
    for (std::uint16_t ts : {1, 2, 3})
        nit.transport_streams.push_back(
            {ts,
             0x20F6,
             {no_frequency, ts_kit::logical_channel_descriptor({{static_cast<std::uint16_t>(1024 + ts), ts}})}});
    EXPECT_EQ(store(ts_kit::build_nit(nit), 16), tuned);
    EXPECT_EQ(ctx.multiplex_id, tuned);
    EXPECT_EQ(ctx.original_network_id, 0x20F6);
    EXPECT_EQ(
        text("SELECT group_concat(id || '/' || ts_id || '/' || nw_id || '/' || nit_version) AS v FROM multiplex;"),
        std::to_string(tuned) + "/1/12289/4");
    EXPECT_EQ(number("SELECT logical_channel_number AS v FROM program WHERE program_number = 1025;"), 1);
}

// The variant schema: the source id of a service, no tuning words on the multiplex, a master
// guide table, and no text indexes; made twice without harm.
TEST_F(StoreTest, Mpeg2SchemaVariant) {
    mibu_database *variant = nullptr;
    ASSERT_EQ(mibu_db_open(dir.file("mpeg2.db").c_str(), &variant, 1), 0);
    EXPECT_EQ(kiru::db::mpeg2_schema_num_tables, 10);
    EXPECT_EQ(kiru::db::mibu_mpeg2_create_db(variant), 0);
    EXPECT_EQ(kiru::db::mibu_mpeg2_create_db(variant), 0);
    auto columns = [&](const char *table) {
        kiru::db::Rows rows = kiru::db::query(
            variant, (std::string("SELECT group_concat(name) AS v FROM pragma_table_info('") + table + "');").c_str());
        return rows.next() ? rows.text("v") : std::string("<none>");
    };
    EXPECT_EQ(columns("atsc_mgt"), "id,fk_multiplex_id,eit_pid,ett_pid,rtt_pid");
    EXPECT_NE(columns("program").find(",source_id"), std::string::npos);
    EXPECT_EQ(columns("multiplex").find("modulation"), std::string::npos);
    kiru::db::Rows indexes =
        kiru::db::query(variant, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'events_text%';");
    EXPECT_EQ(indexes.count(), 0u);
    // The parsers' rows fit it.
    EXPECT_EQ(kiru::db::exec(variant,
                             "INSERT INTO program ( fk_multiplex_id, program_number, source_id ) VALUES ( 1, 2, 3 );"),
              0);
    indexes = kiru::db::Rows();
    mibu_db_close(variant);
}

// A repeat of a section already taken is dropped before it is parsed: a copy whose CRC went bad
// on the way counts as a repeat, not as broken.
TEST_F(EventStoreTest, RepeatsAreDroppedBeforeTheyAreParsed) {
    ts_kit::EitEvent e{
        9, start, 1h, ts_kit::RunningStatus::running, false, {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}};
    const Bytes first = eit(1, {e});
    EXPECT_EQ(store(first, 18), 1);
    Bytes damaged = first;
    damaged[20] ^= 0x40;
    const auto broken = sections.counters().broken.load(), unchanged = sections.counters().unchanged.load();
    EXPECT_EQ(store(damaged, 18), -1);
    EXPECT_EQ(sections.counters().broken.load(), broken);
    EXPECT_EQ(sections.counters().unchanged.load(), unchanged + 1);
    // A new PAT version sends the services through their PMTs again.
    const Bytes pmt = ts_kit::build_pmt({1025, 2, 0x101, {}, {{ts_kit::StreamType::mpeg2_video, 0x101, {}}}});
    store(pmt, 0x100);
    store(ts_kit::build_pat({1, 2, {{1025, 0x100}}}));
    EXPECT_EQ(number("SELECT pmt_version AS v FROM program;"), -1);
    store(pmt, 0x100);
    EXPECT_EQ(number("SELECT pmt_version AS v FROM program;"), 2);
}

// An EIT the parsers cannot place (here: of a service the multiplex does not list yet) is parsed
// once; its repeats are dropped unparsed until another table is stored, which may add its row.
TEST_F(EventStoreTest, AnEventThatCannotBePlacedIsReadAgainOnlyAfterAnotherTable) {
    ts_kit::EitEvent e{
        9, start, 1h, ts_kit::RunningStatus::running, false, {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}};
    Bytes later_service = eit(1, {e});
    later_service[4] = 0x02; // service 1026
    refresh_crc(later_service);
    const auto unplaced = sections.counters().unplaced.load();
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_EQ(store(later_service, 18), -1) << copy;
    EXPECT_EQ(sections.counters().unplaced.load(), unplaced + 1) << "the repeats were parsed";

    store(ts_kit::build_sdt({1, 0x20F6, 2,
                             {{1025, false, true, ts_kit::RunningStatus::running, false, {}},
                              {1026, false, true, ts_kit::RunningStatus::running, false, {}}}}),
          17);
    EXPECT_NE(store(later_service, 18), -1);
    EXPECT_EQ(count("events"), 1);
}

// What the store remembers of EIT sections is bounded: a stream of valid sections under ever-new
// ids (here as many unplaced sections as the exported check is asked about new ones) makes it
// forget the older ones. A section that was looked up is spared while new ones come and go, so
// the flood is long: sixteen times the bound. A forgotten section is read again when it comes round: one that was
// unplaced is placed, if its service has come meanwhile, and a stored one is parsed again.
TEST_F(EventStoreTest, SectionsForgottenForEverNewIdsAreReadAgainWhenTheyRepeat) {
    constexpr std::size_t kBound = 256;
    kiru::SectionStore bounded(kBound);
    const auto put = [&](const Bytes &section) {
        kiru::SectionRequest request;
        request.filter.pid = 18;
        return bounded.mibu_dvb_store_section(db, ctx, section.data(), section.size(), 0, &request);
    };
    ts_kit::EitEvent e{
        9, start, 1h, ts_kit::RunningStatus::running, false, {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}};
    const Bytes taken = eit(1, {e});
    Bytes later_service = taken;
    later_service[4] = 0x02; // service 1026
    refresh_crc(later_service);
    ASSERT_EQ(put(taken), 1);
    ASSERT_EQ(put(later_service), -1);
    // The service comes behind the store's back: the section stays remembered as unplaced.
    ASSERT_NE(
        kiru::db::insert_program(db, number("SELECT id AS v FROM multiplex;"), 1026, 0x200, kiru::db::kNone, true, {}),
        kiru::db::kNone);
    ASSERT_EQ(put(later_service), -1);
    ASSERT_EQ(put(taken), -1);

    Bytes unknown = later_service;
    std::size_t most = 0;
    for (std::uint16_t service = 2048; service <= 2048 + 16 * kBound; ++service) {
        unknown[3] = static_cast<std::uint8_t>(service >> 8);
        unknown[4] = static_cast<std::uint8_t>(service);
        refresh_crc(unknown);
        ASSERT_EQ(put(unknown), -1) << service;
        bounded.mibu_mpeg2_events_up_to_date(1, 0x20F6, service, 0x50, 0, 1);
        most = std::max(most, bounded.eit_sections_remembered());
    }
    EXPECT_LE(most, 2 * kBound);
    EXPECT_EQ(put(later_service), number("SELECT id AS v FROM program WHERE program_number = 1026;"));
    EXPECT_EQ(count("events"), 2);
    const auto stored = bounded.counters().stored.load();
    EXPECT_EQ(put(taken), 1);
    EXPECT_EQ(bounded.counters().stored.load(), stored + 1);
}

// A batch is one transaction for many EIT sections: readers on another handle see it once it is
// committed. A row that fails undoes the batch, and every section of it is taken again when it
// comes round; a PAT in between is committed on its own.
TEST_F(EventStoreTest, BatchesCommitTogetherAndAreUndoneTogether) {
    ASSERT_EQ(mibu_db_execute(db,
                              "CREATE TRIGGER refuse BEFORE INSERT ON events_text WHEN NEW.name = 'Fail' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                              nullptr),
              0);
    mibu_database *reader = nullptr;
    ASSERT_EQ(mibu_db_open(dir.file("si.db").c_str(), &reader, 0), 0);
    auto seen = [&](const char *table) {
        kiru::db::Rows rows =
            kiru::db::query(reader, (std::string("SELECT count(*) AS n FROM ") + table + ";").c_str());
        return rows.next() ? rows.integer("n") : -1;
    };
    auto section = [&](std::uint8_t number, std::uint16_t event_id, const char *name) {
        ts_kit::Eit e = service_eit(1, {{event_id,
                                         start + std::chrono::hours(number),
                                         1h,
                                         ts_kit::RunningStatus::not_running,
                                         false,
                                         {ts_kit::short_event_descriptor({"fin", name, ""})}}});
        e.table_id = ts_kit::TableId::eit_schedule_actual;
        e.last_table_id = e.table_id;
        e.section_number = number;
        e.last_section_number = 2;
        e.segment_last_section_number = 2;
        return ts_kit::build_eit(e);
    };
    sections.begin_batch(db);
    EXPECT_EQ(store(section(0, 1, "Uutiset"), 18), 1);
    EXPECT_EQ(store(section(1, 2, "Fail"), 18), 1);
    // New rows are written together, at the latest at the commit, which the refused one fails.
    EXPECT_FALSE(sections.commit_batch());
    EXPECT_FALSE(sections.in_batch());
    EXPECT_EQ(count("events"), 0);

    sections.begin_batch(db);
    EXPECT_EQ(store(section(0, 1, "Uutiset"), 18), 1);
    store(ts_kit::build_pat({1, 2, {{1025, 0x100}}}));
    EXPECT_FALSE(sections.in_batch());
    EXPECT_EQ(seen("events"), 1);
    sections.begin_batch(db);
    EXPECT_EQ(store(section(2, 3, "Saa"), 18), 1);
    EXPECT_EQ(seen("events"), 1);
    EXPECT_TRUE(sections.commit_batch());
    EXPECT_EQ(seen("events"), 2);
    mibu_db_execute(db, "DROP TRIGGER refuse;", nullptr);
    EXPECT_EQ(store(section(1, 2, "Elokuva"), 18), 1);
    EXPECT_EQ(
        text(
            "SELECT group_concat(event_id || '=' || t.name) AS v FROM events e JOIN events_text t ON t.fk_events_id = e.id;"),
        "1=Uutiset,3=Saa,2=Elokuva");
    mibu_db_close(reader);
}

TEST_F(SectionStoreTest, OldEventsGoAfterADay) {
    const vemo_test::ManualClock clock(1772474400);
    store(ts_kit::build_pat({1, 1, {{1025, 0x100}}}));
    kiru::db::EventFields f;
    f.start = clock.now_seconds() - 86401;
    const auto old_row = kiru::db::mibu_mpeg2_insert_event(db, 1, f);
    kiru::db::store_event_text(db, old_row, {"fin", "Vanha", ""}, true);
    f.start = clock.now_seconds() - 86399;
    f.event_id = 2;
    const auto kept = kiru::db::mibu_mpeg2_insert_event(db, 1, f);
    kiru::db::store_event_text(db, kept, {"fin", "Uusi", ""}, true);
    kiru::db::mibu_mpeg2_remove_old_events(db);
    EXPECT_EQ(text("SELECT group_concat(event_id) AS v FROM events;"), "2");
    EXPECT_EQ(text("SELECT group_concat(name) AS v FROM events_text;"), "Uusi");
}

} // namespace
