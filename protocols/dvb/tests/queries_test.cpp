// The guide operations of the class-2 table over a database the parsers filled from the
// fixture multiplexes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "guide/queries.h"
#include "store_fixture.h"
#include "ts_kit/descriptors.h"
#include "ts_kit/fixtures.h"
#include "ts_kit/sections.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"

namespace {

using namespace kiru_test;

// Checks the guide operations by filling a database with broadcast sections and calling the
// operations through the function table that fill_table() sets up. QueriesTest starts from two
// stored multiplexes and covers filtering, languages, texts, ratings, attributes and reading
// during writes. CacheTest starts without them and stores tables one by one, to see when cached
// answers change. The service filter and the caches belong to the process and not to a fixture
// object, so they are put in a known state before each test. Arrays and strings handed out by the
// table are freed with mibu_mem_free().
class QueriesTest : public StoreTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the manager starts and stops while the
        // store's fixture is in place.
        StoreTest::SetUp();
        ASSERT_EQ(mibu_manager_init(), 0);
        kiru::guide::reset_service_filter();
        kiru::guide::mibu_mpeg2_metadata_init_state();
        kiru::guide::fill_table(table);
        store_two_multiplexes(sections, db);
    }
    void TearDown() override {
        kiru::guide::reset_service_filter();
        mibu_manager_deinit();
        StoreTest::TearDown();
    }

    // Turns the listed row ids into programme numbers, in the order listed, so expectations do not
    // depend on how rows were numbered.
    std::string services() {
        std::int32_t *ids = nullptr;
        std::uint32_t count = 0;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_EQ(table.services(db, &ids, &count), 0);
        std::string out;
        for (std::uint32_t i = 0; i < count; ++i)
            out += (i ? "," : "") + std::to_string(number("SELECT program_number AS v FROM program WHERE id = " + std::to_string(ids[i]) + ";"));
        mibu_mem_free(ids);
        return out;
    }

    // The member pointer chooses which language operation to run.
    std::string languages(vemo_guide_languages_fn vemo_guide_table::*read) {
        char *codes = nullptr;
        std::uint32_t count = 0;
        EXPECT_EQ((table.*read)(db, &codes, &count), 0);
        // Codes are three letters each with nothing between them: two languages are "finswe",
        // count 2, so 6 characters are taken.
        std::string out(codes ? codes : "", count * 3);
        mibu_mem_free(codes);
        return out;
    }

    // Keeps three outcomes apart: a failed call is "<error>", success without a text is "<null>",
    // and anything else is the text itself. It also serves service_rating, where the id is a
    // service's.
    std::string event_text(vemo_guide_text_fn vemo_guide_table::*read, std::int32_t event) {
        char *text = nullptr;
        if ((table.*read)(db, event, &text) != 0)
            return "<error>";
        std::string out = text ? text : "<null>";
        mibu_mem_free(text);
        return out;
    }

    vemo_guide_table table{};
};

TEST_F(QueriesTest, ServiceFilterFollowsTheHideProperties) {
    struct Row {
        std::int32_t property;
        const char *shown;
    };
    // Each property is tried alone. 1027 is the radio service, 2049 the one with H.264 video, and
    // 2050 goes both with MPEG-2 video and with scrambled services, so it is missing from two
    // rows.
    const Row rows[] = {
        {0, "1025,1026,1027,2049,2050"},
        {VEMO_PROPERTY_HIDE_RADIO, "1025,1026,2049,2050"},
        {VEMO_PROPERTY_HIDE_MPEG2_VIDEO, "1027,2049"},
        {VEMO_PROPERTY_HIDE_H264_VIDEO, "1025,1026,1027,2050"},
        {VEMO_PROPERTY_HIDE_SCRAMBLED, "1025,1026,1027,2049"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.property);
        // Clears the property of the row before, which would otherwise go on hiding its services.
        // Row 0 sets nothing and shows the full list.
        kiru::guide::reset_service_filter();
        if (row.property)
            kiru::guide::mibu_mpeg2_metadata_update_service_filter(row.property, true);
        EXPECT_EQ(services(), row.shown);
    }
    // A service whose PMT was never seen has no category and is never listed.
    kiru::guide::reset_service_filter();
    tune(474000000);
    // This newer PAT adds 1028 without a PMT to follow, so the list must stay as it was.
    store(ts_kit::build_pat({1, 2, {{1025, 0x100}, {1026, 0x200}, {1027, 0x300}, {1028, 0x380}}}));
    EXPECT_EQ(services(), "1025,1026,1027,2049,2050");
}

TEST_F(QueriesTest, LanguagesInOrderOfFirstAppearance) {
    EXPECT_EQ(languages(&vemo_guide_table::audio_languages), "finswe");
    EXPECT_EQ(languages(&vemo_guide_table::subtitle_languages), "fin");
    EXPECT_EQ(languages(&vemo_guide_table::esg_languages), "finswe");
}

TEST_F(QueriesTest, EventTextsRatingsAndTimes) {
    // The smallest id is the event stored first for the service in row 2.
    const auto first = static_cast<std::int32_t>(number("SELECT min(id) AS v FROM events WHERE fk_program_id = 2;"));
    EXPECT_EQ(event_text(&vemo_guide_table::event_name, first), "Urheiluruutu");
    EXPECT_EQ(event_text(&vemo_guide_table::event_start_text, first), "2026-03-02T17:50:00");
    mibu_manager_set_property(VEMO_PROPERTY_LANGUAGE, "swe");
    // The name has just been read in the earlier language, so the cached event must go before the
    // new language can show.
    kiru::guide::mibu_mpeg2_reset_event_cache();
    EXPECT_EQ(event_text(&vemo_guide_table::event_name, first), "Sportnytt");

    // These updates bypass the store, which therefore cannot tell the cache about them; hence the
    // reset below.
    kiru::db::exec(db, "UPDATE events SET parental_rating = 0 WHERE id = ?;", {first});
    kiru::db::exec(db, "UPDATE events SET parental_rating = 9 WHERE id = ?;", {first + 1});
    kiru::db::exec(db, "UPDATE events_text SET name = '(null)' WHERE fk_events_id = ?;", {first + 1});
    kiru::guide::mibu_mpeg2_reset_event_cache();
    // Unrated is no text, not a rating of 0.
    EXPECT_EQ(event_text(&vemo_guide_table::event_rating, first), "<null>");
    // DVB codes a minimum age as the age less 3, so a stored 9 reads as 12.
    EXPECT_EQ(event_text(&vemo_guide_table::event_rating, first + 1), "12");
    // A stored name of "(null)" counts as no name at all.
    EXPECT_EQ(event_text(&vemo_guide_table::event_name, first + 1), "<null>");
    EXPECT_EQ(event_text(&vemo_guide_table::event_name, 999999), "<error>");
}

// A service's rating comes from its PMT (the later SDT keeps it), as the minimum age like an
// event's, so the two compare.
TEST_F(QueriesTest, ServiceRatingsInTheUnitOfEventRatings) {
    // Service 1026 carries a rating and 1025 none, so both a value and its absence are covered.
    const auto two = static_cast<std::int32_t>(number("SELECT id AS v FROM program WHERE program_number = 1026;"));
    const auto one = static_cast<std::int32_t>(number("SELECT id AS v FROM program WHERE program_number = 1025;"));
    EXPECT_EQ(event_text(&vemo_guide_table::service_rating, two), "12");
    EXPECT_EQ(event_text(&vemo_guide_table::service_rating, one), "<null>");
    EXPECT_EQ(event_text(&vemo_guide_table::service_rating, 999999), "<error>");
    const auto rated = static_cast<std::int32_t>(number("SELECT id AS v FROM events WHERE parental_rating = 9;"));
    // The event's stored 9 must come out as the same "12" as the service's rating.
    EXPECT_EQ(event_text(&vemo_guide_table::event_rating, rated), event_text(&vemo_guide_table::service_rating, two));
}

TEST_F(QueriesTest, ServiceAttributes) {
    // Starts at a value none of the checks expects, so a call that succeeds without writing its
    // answer is noticed.
    std::int32_t value = -1;
    // Services are asked for by their row id, not by programme number.
    EXPECT_EQ(table.service_channel_number(db, 3, &value), 0);
    EXPECT_EQ(value, 40);
    EXPECT_EQ(table.service_protected(db, 5, &value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(table.service_network(db, 1, &value), 0);
    EXPECT_EQ(value, 0x20F6);
    // An id with no service makes the call fail with 1.
    EXPECT_EQ(table.service_free(db, 99, &value), 1);
    std::int32_t conflict = -1;
    EXPECT_EQ(table.conflicts(db, 1, 2, &conflict), 0);
    EXPECT_EQ(conflict, 0);
    EXPECT_EQ(table.conflicts(db, 1, 4, &conflict), 0);
    EXPECT_EQ(conflict, 1);
    char *name = nullptr;
    EXPECT_EQ(table.service_name(db, 4, &name), 0);
    EXPECT_STREQ(name, "Vemo HD");
    mibu_mem_free(name);
}

// Four readers while the section store writes: every answer is whole (under ThreadSanitizer
// as well as the address sanitizer).
TEST_F(QueriesTest, QueriesAnswerWhileTheStoreWrites) {
    std::atomic<bool> stop{false};
    // Readers count failures in an atomic, and the test's own thread checks the total after
    // joining them.
    std::atomic<int> failures{0}, reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&, r] {
            while (!stop) {
                std::int32_t *ids = nullptr;
                std::uint32_t count = 0;
                // The writer changes the guide and not the services, so each listing must hold all
                // five.
                if (table.services(db, &ids, &count) != 0 || count != 5)
                    ++failures;
                for (std::uint32_t i = 0; i < count; ++i) {
                    std::int32_t *events = nullptr;
                    std::uint32_t n = 0;
                    table.program_events(db, ids[i], &events, &n);
                    // A service may have no events, and n is a divisor below.
                    if (n > 0) {
                        char *text = nullptr;
                        // With five events, readers 0 to 3 take events 0 to 3. An id listed a
                        // moment ago must still have a name even if the store has rewritten the
                        // guide in between.
                        if (table.event_name(db, events[(r + n) % n], &text) != 0 || !text)
                            ++failures;
                        mibu_mem_free(text);
                    }
                    mibu_mem_free(events);
                }
                mibu_mem_free(ids);
                ++reads;
            }
        });
    const auto plans = ts_kit::test_fixtures();
    const auto &epoch = plans.front().epochs.front();
    // A copy, because the fixtures are const and the version number has to change from round to
    // round.
    auto network = epoch.network;
    auto &m = network.multiplexes.at(epoch.actual);
    tune(474000000);
    for (int round = 0; round < 20; ++round) {
        // The version field has 5 bits, so 31 is followed by 0. Each round thus brings a new
        // version and not a repeat.
        m.eit_version = static_cast<std::uint8_t>((m.eit_version + 1) & 0x1F);
        for (const auto &s : m.services)
            for (const auto &e : ts_kit::eit_schedule_sections(network, m, s))
                store(e, 18);
    }
    // Waits for 20 full passes over the list, all readers together, so that the test does not end
    // before they have done real work.
    ASSERT_TRUE(vemo_test::eventually([&] { return reads.load() >= 20; }));
    stop = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // Twenty new versions of the same schedule must replace events and not pile up copies of them.
    EXPECT_EQ(number("SELECT count(*) AS v FROM events WHERE fk_program_id = 1;"), 5);
}

// The caches follow what the store writes, with no other id asked in between: a one-service
// multiplex whose PMT arrives after the first listing, and an event renamed by a new version.
class CacheTest : public StoreTest {
protected:
    // No multiplexes are stored here, so each test knows exactly which rows its own sections
    // create.
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(mibu_manager_init(), 0);
        kiru::guide::reset_service_filter();
        kiru::guide::mibu_mpeg2_metadata_init_state();
        kiru::guide::fill_table(table);
    }
    void TearDown() override {
        mibu_manager_deinit();
        StoreTest::TearDown();
    }
    std::uint32_t listed() {
        std::int32_t *ids = nullptr;
        std::uint32_t count = 0;
        EXPECT_EQ(table.services(db, &ids, &count), 0);
        mibu_mem_free(ids);
        return count;
    }
    vemo_guide_table table{};
};

TEST_F(CacheTest, ServiceAndEventCachesFollowTheStore) {
    const auto plans = ts_kit::test_fixtures();
    const auto &epoch = plans.front().epochs.front();
    const auto &service = epoch.multiplex().services.front();
    store(ts_kit::build_pat({epoch.multiplex().transport_stream_id, 1, {{service.service_id, service.pmt_pid}}}));
    // The PAT alone makes the service known, but without a PMT it has no category and is not
    // listed.
    EXPECT_EQ(listed(), 0u);
    store(ts_kit::pmt_section(service), service.pmt_pid);
    // The PMT must bring the service in at once; an empty list remembered from the first call
    // would still give 0.
    EXPECT_EQ(listed(), 1u);

    store(ts_kit::sdt_section(epoch.network, epoch.multiplex()), 17);
    ts_kit::Eit eit;
    // These three ids tie the events to the service stored above, so they come from the same
    // fixture.
    eit.service_id = service.service_id;
    eit.transport_stream_id = epoch.multiplex().transport_stream_id;
    eit.original_network_id = epoch.network.original_network_id;
    // Builds the table again with a new version and name but the same event id 7, start and
    // duration, so the second one renames the event.
    auto named = [&](std::uint8_t version, const char *name) {
        eit.version = version;
        eit.events = {{7,
                       ts_kit::UtcTime{std::chrono::seconds{1772474400}},
                       std::chrono::hours{1},
                       ts_kit::RunningStatus::running,
                       false,
                       {ts_kit::short_event_descriptor({"fin", name, ""})}}};
        return ts_kit::build_eit(eit);
    };
    store(named(1, "Uutiset"), 18);
    // There is a single event, and its row id is used again after the rename. The new version
    // therefore has to update that row and keep its id.
    const auto event = static_cast<std::int32_t>(number("SELECT id AS v FROM events;"));
    char *name = nullptr;
    ASSERT_EQ(table.event_name(db, event, &name), 0);
    EXPECT_STREQ(name, "Uutiset");
    mibu_mem_free(name);
    // The name was cached by the call above, so the next read shows whether storing a new version
    // drops the cached event.
    store(named(2, "Iltauutiset"), 18);
    ASSERT_EQ(table.event_name(db, event, &name), 0);
    EXPECT_STREQ(name, "Iltauutiset");
    mibu_mem_free(name);
}

// Starting the caches afresh forgets the cached service and event alike: a row changed behind
// the store's back is read anew.
TEST_F(CacheTest, StartingTheCachesAfreshForgetsBoth) {
    const auto plans = ts_kit::test_fixtures();
    const auto &epoch = plans.front().epochs.front();
    const auto &service = epoch.multiplex().services.front();
    store(ts_kit::build_pat({epoch.multiplex().transport_stream_id, 1, {{service.service_id, service.pmt_pid}}}));
    store(ts_kit::pmt_section(service), service.pmt_pid);
    store(ts_kit::sdt_section(epoch.network, epoch.multiplex()), 17);
    ts_kit::Eit eit;
    eit.service_id = service.service_id;
    eit.transport_stream_id = epoch.multiplex().transport_stream_id;
    eit.original_network_id = epoch.network.original_network_id;
    eit.events = {{7,
                   ts_kit::UtcTime{std::chrono::seconds{1772474400}},
                   std::chrono::hours{1},
                   ts_kit::RunningStatus::running,
                   false,
                   {ts_kit::short_event_descriptor({"fin", "Uutiset", ""})}}};
    store(ts_kit::build_eit(eit), 18);
    // One service and one event are stored, so neither query needs a condition.
    const auto id = static_cast<std::int32_t>(number("SELECT id AS v FROM program;"));
    const auto event = static_cast<std::int32_t>(number("SELECT id AS v FROM events;"));
    auto scrambled = [&] {
        std::int32_t flag = -1;
        EXPECT_EQ(table.service_protected(db, id, &flag), 0);
        return flag;
    };
    auto name = [&] {
        char *text = nullptr;
        EXPECT_EQ(table.event_name(db, event, &text), 0);
        std::string out = text ? text : "<null>";
        mibu_mem_free(text);
        return out;
    };
    // These first reads fill both caches with the values that the direct update will make stale.
    EXPECT_EQ(scrambled(), 0);
    EXPECT_EQ(name(), "Uutiset");
    // Written straight to the database, so the store has no part in it and the caches are not
    // told.
    ASSERT_EQ(mibu_db_execute(db, "UPDATE program SET free_ca_mode = 1; UPDATE events_text SET name = 'Saa';", nullptr),
              0);
    // The old answers are expected here: they show that both values come from the caches, without
    // which the check after the restart would prove nothing.
    EXPECT_EQ(scrambled(), 0);
    EXPECT_EQ(name(), "Uutiset");
    // One call has to clear both caches; if either were left, its old value would appear below.
    kiru::guide::mibu_mpeg2_metadata_init_state();
    EXPECT_EQ(scrambled(), 1);
    EXPECT_EQ(name(), "Saa");
}

} // namespace
