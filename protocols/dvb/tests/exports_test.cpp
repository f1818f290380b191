// The operations the module exports beside its entry, looked up by name in the loaded library
// as another module of the core would, over a database of two stored multiplexes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "db/schema.h"
#include "db/store.h"
#include "module_exports.h"
#include "module_fixture.h"
#include "si_bytes.h"
#include "si_task_fixture.h"
#include "store_fixture.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/guide_table.h"

namespace {

using namespace kiru_test;

class ExportsTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        module = dlopen((dir.path() / "lib" / "libkiru.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(mibu_db_open(dir.file("si.db").c_str(), &db, 1), 0);
        kiru::db::mibu_dvb_create_db(db);
        kiru::SectionStore store;
        store_two_multiplexes(store, db);
        find(up_to_date, "mibu_mpeg2_events_up_to_date");
        find(init_state, "mibu_mpeg2_events_init_state");
        find(init_events, "_init_program_event_state");
        find(update_state, "mibu_mpeg2_events_update_state");
        find(remove, "mibu_mpeg2_remove_multiplex");
        find(handle_bit, "mibu_mpeg2_handle_bit");
        find(handle_cdt, "mibu_mpeg2_handle_cdt");
        find(debug_init, "mibu_mpeg2_debug_init");
        find(metadata_init, "mibu_mpeg2_metadata_init_state");
    }
    void TearDown() override {
        mibu_db_close(db);
        if (module)
            dlclose(module);
        ModuleTest::TearDown();
    }

    template <class Function> void find(Function &operation, const char *name) {
        operation = reinterpret_cast<Function>(dlsym(module, name));
        ASSERT_NE(operation, nullptr) << name;
    }

    std::int64_t multiplex(std::int64_t frequency) {
        kiru::db::Rows rows = kiru::db::query(db, "SELECT id FROM multiplex WHERE frequency = ?;", {frequency});
        return rows.next() ? rows.integer("id") : -1;
    }

    // How many rows a multiplex has: itself, its network name, its services with their texts,
    // components and subtitles, and their events with their texts.
    std::vector<std::int64_t> rows_of(std::int64_t id) {
        const std::string multiplex = std::to_string(id);
        const std::string services = "(SELECT id FROM program WHERE fk_multiplex_id = " + multiplex + ")";
        const std::string components = "(SELECT id FROM component WHERE fk_program_id IN " + services + ")";
        const std::string events = "(SELECT id FROM events WHERE fk_program_id IN " + services + ")";
        std::vector<std::int64_t> counts;
        for (const std::string &rows :
             {"multiplex WHERE id = " + multiplex, "multiplex_text WHERE fk_multiplex_id = " + multiplex,
              "program WHERE id IN " + services, "program_text WHERE fk_program_id IN " + services,
              "component WHERE id IN " + components, "component_subtitling WHERE fk_component_id IN " + components,
              "events WHERE id IN " + events, "events_text WHERE fk_events_id IN " + events})
            counts.push_back(count(rows));
        return counts;
    }
    // The column "n" of the query's first row; -1 without a row.
    std::int64_t value_of(const std::string &sql) {
        kiru::db::Rows result = kiru::db::query(db, sql.c_str());
        return result.next() ? result.integer("n") : -1;
    }
    std::int64_t count(const std::string &rows) { return value_of("SELECT count(*) AS n FROM " + rows + ";"); }

    void *module = nullptr;
    mibu_database *db = nullptr;
    // The exported operations, as found in the library.
    decltype(&mibu_mpeg2_events_up_to_date) up_to_date = nullptr;
    decltype(&mibu_mpeg2_events_init_state) init_state = nullptr;
    decltype(&_init_program_event_state) init_events = nullptr;
    decltype(&mibu_mpeg2_events_update_state) update_state = nullptr;
    decltype(&mibu_mpeg2_remove_multiplex) remove = nullptr;
    decltype(&mibu_mpeg2_handle_bit) handle_bit = nullptr;
    decltype(&mibu_mpeg2_handle_cdt) handle_cdt = nullptr;
    decltype(&mibu_mpeg2_debug_init) debug_init = nullptr;
    decltype(&mibu_mpeg2_metadata_init_state) metadata_init = nullptr;
};

TEST_F(ExportsTest, EventVersionsAreCheckedAndRebuiltFromTheDatabase) {

    // A key is recorded with its version the first time; only the same version is up to date.
    EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 3), 0);
    EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 3), 1);
    EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 1, 3), 0);
    EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 4), 0);
    EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 4), 1);

    // Rebuilt from the database: the stored sections' versions are known, the rest forgotten.
    kiru::db::Rows stored =
        kiru::db::query(db, "SELECT m.ts_id AS ts, m.on_id AS onid, p.program_number AS sid, e.table_id AS tid, "
                            "e.section_number AS sn, e.eit_version AS v FROM events e JOIN program p ON "
                            "e.fk_program_id = p.id JOIN multiplex m ON p.fk_multiplex_id = m.id LIMIT 1;");
    ASSERT_TRUE(stored.next());
    auto stored_key = [&](std::int64_t version) {
        return up_to_date(
            0, 0, static_cast<std::uint16_t>(stored.integer("ts")), static_cast<std::uint16_t>(stored.integer("onid")),
            static_cast<std::uint16_t>(stored.integer("sid")), static_cast<std::uint8_t>(stored.integer("tid")),
            static_cast<std::uint8_t>(stored.integer("sn")), static_cast<std::uint8_t>(version));
    };
    init_state(db);
    EXPECT_EQ(stored_key(stored.integer("v")), 1);
    EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 4), 0);
    // Emptying the events stored leaves the versions.
    init_events();
    EXPECT_EQ(stored_key(stored.integer("v")), 1);
    init_state(nullptr);
    EXPECT_EQ(stored_key(stored.integer("v")), 0);

    const mibu_mpeg2_program_event entry = update_state(1, 0x20F6, 1025, 9, 1772474400);
    EXPECT_EQ(entry.transport_stream_id, 1);
    EXPECT_EQ(entry.original_network_id, 0x20F6);
    EXPECT_EQ(entry.service_id, 1025);
    EXPECT_EQ(entry.event_id, 9);
    EXPECT_EQ(entry.start_time, 1772474400);
}

// The version check and its rebuild run on the task's thread, between the sections of a scan
// it stores: the scan ends as ever, and the check answers from the table the task keeps. The
// task itself forgets the table as a scan starts and ends, which may fall between a check and
// its repeat: the repeat finds the version the check noted in most rounds, not in every one.
TEST_F(ExportsTest, EventVersionsAreCheckedWhileTheTaskStoresAScan) {
    attach();
    const vemo_scan_configuration plan = scan_plan({474000000, 482000000});
    ASSERT_TRUE(request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool rebuild = false;
    int rounds = 0, kept = 0;
    Msg finished;
    do {
        init_state((rebuild = !rebuild) ? db : nullptr);
        // A service no multiplex of the scan carries: no section it stores notes another version.
        EXPECT_EQ(up_to_date(0, 0, 1, 0x20F6, 0x7777, 0x50, 0, 29), 0);
        const int repeat = up_to_date(0, 0, 1, 0x20F6, 0x7777, 0x50, 0, 29);
        EXPECT_TRUE(repeat == 0 || repeat == 1) << repeat;
        ++rounds;
        kept += repeat;
    } while (!(finished = core->take(VEMO_SI_MSG_SCAN_FINISHED, std::chrono::milliseconds(1))) &&
             std::chrono::steady_clock::now() < limit);
    ASSERT_TRUE(finished);
    EXPECT_GT(kept, rounds / 2) << kept << " of " << rounds;
    EXPECT_EQ(text(provider_database(), "SELECT count(*) AS v FROM program WHERE pmt_version >= 0;"), "5");
}

TEST_F(ExportsTest, RemovingAMultiplexTakesAllItsRowsAndNoOthers) {
    const std::int64_t gone = multiplex(474000000), kept = multiplex(482000000);
    ASSERT_NE(gone, -1);
    ASSERT_NE(kept, -1);
    const std::vector<std::int64_t> kept_rows = rows_of(kept);
    // Every kind of row is there to be removed.
    EXPECT_THAT(rows_of(gone), ::testing::Each(::testing::Gt(0)));

    EXPECT_EQ(remove(db, static_cast<std::int32_t>(gone)), 0);
    EXPECT_THAT(rows_of(gone), ::testing::Each(0));
    EXPECT_EQ(rows_of(kept), kept_rows);
}

TEST_F(ExportsTest, ARemovalThatFailsSaysSo) {
    ASSERT_EQ(
        mibu_db_execute(db, "CREATE TRIGGER refuse BEFORE DELETE ON events BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                        nullptr),
        0);
    const std::int64_t id = multiplex(474000000);
    EXPECT_EQ(remove(db, static_cast<std::int32_t>(id)), 1);
    EXPECT_EQ(count("multiplex WHERE id = " + std::to_string(id)), 1);
}

// The entries for the tables the module does not read and for the debug listing touch no state:
// the event versions and the guide's cached service and event stay. Starting the metadata state
// afresh forgets the cached service and event, so rows changed behind the store's back are read
// anew, and keeps the versions.
TEST_F(ExportsTest, EntriesWithNothingToDoKeepEveryStateAndTheMetadataStartsAfresh) {
    void **tables = nullptr;
    std::uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_interfaces(VEMO_INTERFACE_GUIDE, &tables, &count), 0);
    ASSERT_EQ(count, 1u);
    const auto *guide = static_cast<const vemo_guide_table *>(tables[0]);
    mibu_mem_free(tables);
    const auto service = static_cast<std::int32_t>(value_of("SELECT min(id) AS n FROM program;"));
    const auto event = static_cast<std::int32_t>(value_of("SELECT min(id) AS n FROM events;"));
    auto scrambled = [&] {
        std::int32_t flag = -1;
        EXPECT_EQ(guide->service_protected(db, service, &flag), 0);
        return flag;
    };
    auto name = [&] {
        char *text = nullptr;
        EXPECT_EQ(guide->event_name(db, event, &text), 0);
        const std::string out = text ? text : "<null>";
        mibu_mem_free(text);
        return out;
    };
    auto version_kept = [&] { return up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 3) == 1; };
    ASSERT_FALSE(version_kept()) << "recorded now";
    const std::int32_t cached_flag = scrambled();
    const std::string cached_name = name();
    ASSERT_NE(cached_name, "Changed");
    ASSERT_EQ(mibu_db_execute(db,
                              ("UPDATE program SET free_ca_mode = " + std::to_string(1 - cached_flag) +
                               "; UPDATE events_text SET name = 'Changed';")
                                  .c_str(),
                              nullptr),
              0);

    EXPECT_EQ(handle_bit(), 0);
    EXPECT_EQ(handle_cdt(), 0);
    debug_init();
    EXPECT_EQ(scrambled(), cached_flag);
    EXPECT_EQ(name(), cached_name);
    EXPECT_TRUE(version_kept());

    metadata_init();
    EXPECT_EQ(scrambled(), 1 - cached_flag);
    EXPECT_EQ(name(), "Changed");
    EXPECT_TRUE(version_kept());
}

// A front end whose attach and driver-event handler, which the task calls on its own thread, do
// what a test wants: run the version check and its rebuild there or on another thread.
struct CheckingFrontEnd {
    static std::int32_t attach(void *) {
        if (on_attach)
            on_attach();
        return 0;
    }
    static std::int32_t detach(void *) { return 0; }
    static void driver_event(void *, mibu_msg_header_t *) {
        if (on_driver_event)
            on_driver_event();
    }

    // The check, its repeat, and the check again after the rebuild.
    static void check() {
        answers.push_back(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 3));
        answers.push_back(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 3));
        init_state(nullptr);
        answers.push_back(up_to_date(0, 0, 1, 0x20F6, 1025, 0x50, 0, 3));
    }
    // Runs the check on a thread of its own, which `finished` awaits.
    static void start_checking() { checking = std::async(std::launch::async, check); }
    // Whether the check ended within a minute, awaited as the task waits for a receiver's thread.
    static void await_checking() {
        finished = checking.valid() && checking.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    }

    static inline decltype(&mibu_mpeg2_events_up_to_date) up_to_date = nullptr;
    static inline decltype(&mibu_mpeg2_events_init_state) init_state = nullptr;
    static inline std::function<void()> on_attach, on_driver_event;
    static inline std::vector<int> answers;
    static inline std::future<void> checking;
    static inline bool finished = false;
};

// The service-information module alone, over that front end.
class ExportsOnTheTaskThreadTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        front_end.name = "checking";
        front_end.attach = &CheckingFrontEnd::attach;
        front_end.detach = &CheckingFrontEnd::detach;
        front_end.driver_event = &CheckingFrontEnd::driver_event;
        ASSERT_NO_FATAL_FAILURE(start_si_module_alone(dir.path(), front_end, core));
        void *module = dlopen((dir.path() / "lib" / "libkiru.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        CheckingFrontEnd::up_to_date =
            reinterpret_cast<decltype(&mibu_mpeg2_events_up_to_date)>(dlsym(module, "mibu_mpeg2_events_up_to_date"));
        CheckingFrontEnd::init_state =
            reinterpret_cast<decltype(&mibu_mpeg2_events_init_state)>(dlsym(module, "mibu_mpeg2_events_init_state"));
        dlclose(module);
        CheckingFrontEnd::answers.clear();
        CheckingFrontEnd::finished = false;
    }
    void TearDown() override {
        if (in_transaction)
            mibu_db_commit(db);
        if (!std::exchange(go_given, true))
            go.set_value();
        if (CheckingFrontEnd::checking.valid())
            CheckingFrontEnd::checking.wait();
        CheckingFrontEnd::on_attach = CheckingFrontEnd::on_driver_event = nullptr;
        mibu_manager_deinit();
        core.reset();
        if (db)
            mibu_db_close(db);
    }

    vemo_frontend_interface front_end{};
    std::unique_ptr<ReportTask> core;
    mibu_database *db = nullptr;
    std::atomic<bool> calling{false};
    bool first_event = true;
    std::promise<void> go; // lets the caller's thread of the test below call
    bool go_given = false;
    bool in_transaction = false;
};

// Called on the task's own thread, the operations run at once: handed to the task, they would
// wait for it while it waits for them.
TEST_F(ExportsOnTheTaskThreadTest, RunAtOnce) {
    CheckingFrontEnd::on_attach = CheckingFrontEnd::check;
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_ATTACH, std::int32_t{0});
    EXPECT_TRUE(vemo::receive(VEMO_SI_MSG_ATTACHED, 60000));
    EXPECT_THAT(CheckingFrontEnd::answers, ::testing::ElementsAre(0, 1, 0));
}

// The task waits in the receiver's operation for a thread of the receiver, which calls the
// operations meanwhile: they run at once on that thread, and the task's wait ends.
TEST_F(ExportsOnTheTaskThreadTest, RunAtOnceOnAThreadTheTaskWaitsFor) {
    CheckingFrontEnd::on_attach = [] {
        CheckingFrontEnd::start_checking();
        CheckingFrontEnd::await_checking();
    };
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_ATTACH, std::int32_t{0});
    EXPECT_TRUE(vemo::receive(VEMO_SI_MSG_ATTACHED, 120000));
    EXPECT_TRUE(CheckingFrontEnd::finished);
    CheckingFrontEnd::checking.wait();
    EXPECT_THAT(CheckingFrontEnd::answers, ::testing::ElementsAre(0, 1, 0));
}

// A call handed to the task while it stores (here: it waits for the database, which the test
// holds) is done before the task waits in a receiver's operation for the caller's thread.
TEST_F(ExportsOnTheTaskThreadTest, ACallWaitingForTheTaskIsDoneBeforeTheTaskWaitsForItsCaller) {
    ASSERT_EQ(mibu_db_open(dir.file("si.db").c_str(), &db, 1), 0);
    kiru::db::mibu_dvb_create_db(db);
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_ATTACH, std::int32_t{0});
    ASSERT_TRUE(vemo::receive(VEMO_SI_MSG_ATTACHED, 60000));

    // The first driver event starts the caller's thread, which calls once the task has moved on
    // to the database; the second waits for that thread.
    CheckingFrontEnd::on_driver_event = [this] {
        if (std::exchange(first_event, false)) {
            CheckingFrontEnd::checking = std::async(std::launch::async, [this, go = go.get_future()] {
                go.wait();
                calling = true;
                CheckingFrontEnd::check();
            });
            return;
        }
        CheckingFrontEnd::await_checking();
    };
    ASSERT_EQ(mibu_db_begin(db), 0);
    in_transaction = true;
    vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_DRIVER_EVENT, std::int32_t{0});
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_DATABASE, vemo_si_msg_database{7, 0, db});
    vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_DRIVER_EVENT, std::int32_t{0});
    // The task answers before its first statement on the database, where it waits.
    ASSERT_TRUE(core->take(VEMO_SI_MSG_DATABASE_TAKEN, std::chrono::minutes(2)));
    go_given = true;
    go.set_value();
    ASSERT_TRUE(vemo_test::eventually([&] { return calling.load(); }));
    in_transaction = false;
    ASSERT_EQ(mibu_db_commit(db), 0);
    ASSERT_TRUE(vemo_test::eventually(
        [] { return CheckingFrontEnd::checking.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::minutes(2)));
    // The second driver event has run: a third message comes after it.
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_DATABASE_RETURN, std::int32_t{0});
    ASSERT_TRUE(core->take(VEMO_SI_MSG_DATABASE_RETURNED, std::chrono::minutes(2)));
    EXPECT_TRUE(CheckingFrontEnd::finished);
    EXPECT_THAT(CheckingFrontEnd::answers, ::testing::ElementsAre(0, 1, 0));
}

// The descriptors no parser of the module reads, through the module's exports.
class ExportedDescriptorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = dlopen(KIRU_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        terrestrial =
            reinterpret_cast<decltype(terrestrial)>(dlsym(module, "_handle_terrestrial_delivery_system_descriptor"));
        cable = reinterpret_cast<decltype(cable)>(dlsym(module, "_handle_cable_delivery_system_descriptor"));
        logo = reinterpret_cast<decltype(logo)>(dlsym(module, "_handle_logo_transmission_descriptor"));
        ASSERT_TRUE(terrestrial && cable && logo);
    }
    void TearDown() override {
        if (module)
            dlclose(module);
    }

    void *module = nullptr;
    decltype(&_handle_terrestrial_delivery_system_descriptor) terrestrial = nullptr;
    decltype(&_handle_cable_delivery_system_descriptor) cable = nullptr;
    decltype(&_handle_logo_transmission_descriptor) logo = nullptr;
};

// The first field of the body is the frequency: in units of 10 Hz for the terrestrial one, in
// BCD digits of MHz for the cable one; outside the band it reads as 0. A body too short for it
// is refused (each body is a buffer of its own size, so a read past it would be seen).
TEST_F(ExportedDescriptorsTest, DeliveryFrequencies) {
    struct Row {
        const char *name;
        decltype(&_handle_terrestrial_delivery_system_descriptor) handle;
        ts_kit::Bytes body;
        int result;
        std::uint32_t frequency;
    };
    const std::vector<Row> rows{
        {"terrestrial 474 MHz", terrestrial, bytes({0x02, 0xD3, 0x44, 0x40, 0x1F, 0x81, 0xFF}), 0, 474000000},
        {"terrestrial 177.5 MHz, the band's first", terrestrial, bytes({0x01, 0x0E, 0xD7, 0xF0}), 0, 177500000},
        {"terrestrial 862 MHz, the band's last", terrestrial, bytes({0x05, 0x23, 0x4E, 0xC0}), 0, 862000000},
        {"terrestrial 170 MHz", terrestrial, bytes({0x01, 0x03, 0x66, 0x40}), 0, 0},
        {"terrestrial 10 Hz past the band", terrestrial, bytes({0x05, 0x23, 0x4E, 0xC1}), 0, 0},
        {"terrestrial whose tenfold overflows 32 bits", terrestrial, bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0, 0},
        {"terrestrial of three bytes", terrestrial, bytes({0x02, 0xD3, 0x44}), 1, 0},
        {"cable 474 MHz", cable, bytes({0x04, 0x74, 0x00, 0x00, 0xFF, 0xF3}), 0, 474000000},
        {"cable 312.25 MHz", cable, bytes({0x03, 0x12, 0x25, 0x00}), 0, 312250000},
        {"cable 170 MHz", cable, bytes({0x01, 0x70, 0x00, 0x00}), 0, 0},
        {"cable with a digit past 9", cable, bytes({0x03, 0x1A, 0x00, 0x00}), 1, 0},
        {"cable of two bytes", cable, bytes({0x04, 0x74}), 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto body = std::make_unique<std::uint8_t[]>(row.body.size());
        std::copy(row.body.begin(), row.body.end(), body.get());
        std::uint32_t frequency = 12345;
        EXPECT_EQ(row.handle(body.get(), static_cast<intptr_t>(row.body.size()), &frequency), row.result);
        EXPECT_EQ(frequency, row.frequency);
    }
    std::uint32_t frequency = 12345;
    const std::uint8_t body[4] = {0x02, 0xD3, 0x44, 0x40};
    for (auto handle : {terrestrial, cable}) {
        EXPECT_EQ(handle(body, 0, &frequency), 1);
        EXPECT_EQ(frequency, 0u);
        EXPECT_EQ(handle(body, 4, nullptr), 2);
        EXPECT_EQ(handle(nullptr, 4, &frequency), 2);
    }
}

// 1 when the descriptor is too short for its logo transmission type: 1 carries 7 bytes of body
// (type, logo id, logo version, download data id), 2 carries 3 (type, logo id); a simple logo
// (3) and the other types have no length of their own.
TEST_F(ExportedDescriptorsTest, LogoTransmissionLengths) {
    struct Row {
        const char *name;
        ts_kit::Bytes descriptor; // the length passed is its length byte
        int result;
    };
    const std::vector<Row> rows{
        {"type 1 whole", bytes({0xCF, 7, 0x01, 0xFE, 0x05, 0xF0, 0x01, 0x00, 0x20}), 0},
        {"type 1 without its download data id", bytes({0xCF, 6, 0x01, 0xFE, 0x05, 0xF0, 0x01, 0x00}), 1},
        {"type 2 whole", bytes({0xCF, 3, 0x02, 0xFE, 0x05}), 0},
        {"type 2 without the logo id's second byte", bytes({0xCF, 2, 0x02, 0xFE}), 1},
        {"type 3 of one byte", bytes({0xCF, 1, 0x03}), 0},
        {"type 3 with a text", bytes({0xCF, 4, 0x03, 'a', 'b', 'c'}), 0},
        {"another type", bytes({0xCF, 1, 0x7F}), 0},
        {"no body", bytes({0xCF, 0}), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto descriptor = std::make_unique<std::uint8_t[]>(row.descriptor.size());
        std::copy(row.descriptor.begin(), row.descriptor.end(), descriptor.get());
        EXPECT_EQ(logo(descriptor.get(), row.descriptor[1]), row.result);
    }
    EXPECT_EQ(logo(nullptr, 3), 1);
    const std::uint8_t two[] = {0xCF, 3, 0x02, 0xFE, 0x05};
    EXPECT_EQ(logo(two, -1), 1);
}

// The filter update, over the task monitoring 474 MHz: what the receiver is asked to remove and
// to add after each call (the calls follow one another).
class FilterUpdateTest : public SiTaskTest {
protected:
    void SetUp() override {
        SiTaskTest::SetUp();
        module = dlopen((dir.path() / "lib" / "libkiru.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        update = reinterpret_cast<decltype(update)>(dlsym(module, "_run_update_filters"));
        ASSERT_NE(update, nullptr);
        ASSERT_EQ(feeds(VEMO_SI_MSG_FEEDS_OPEN, {component(474000000, 2).first}, 1).status, 0);
        for (const FrontEndCall &c : front_end.take())
            note(c);
    }
    void TearDown() override {
        if (module)
            dlclose(module);
        SiTaskTest::TearDown();
    }

    // Follows the filters the receiver holds.
    void note(const FrontEndCall &c) {
        if (c.kind == FrontEndCall::add_section)
            held[c.request] = c.filter;
        else if (c.kind == FrontEndCall::remove_section)
            held.erase(c.request);
    }
    // The PIDs of the filters held, in order.
    std::vector<std::uint32_t> held_pids() const {
        std::vector<std::uint32_t> out;
        for (const auto &[request, filter] : held)
            out.push_back(filter.pid);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The version byte a filter waits to change from: the version stored for its table.
    std::int64_t stored_version(std::uint32_t pid) {
        const std::string multiplex = "(SELECT id FROM multiplex WHERE frequency = 474000000)";
        if (pid == 0x10 || pid == 0x11)
            return value(std::string("SELECT ") + (pid == 0x10 ? "nit_version" : "sdt_version") +
                         " AS v FROM multiplex WHERE frequency = 474000000;");
        return value("SELECT pmt_version AS v FROM program WHERE fk_multiplex_id = " + multiplex +
                     " AND pmt_pid = " + std::to_string(pid) + ";");
    }

    void *module = nullptr;
    decltype(&_run_update_filters) update = nullptr;
    std::map<vemo_section_filter_request *, vemo_section_filter_request> held;
};

TEST_F(FilterUpdateTest, SetsTheFiltersOfItsPidAnew) {
    std::vector<std::uint32_t> pmts;
    for (const std::uint32_t pid : held_pids())
        if (pid > 0x12)
            pmts.push_back(pid);
    ASSERT_FALSE(pmts.empty());
    std::vector<std::uint32_t> psi = pmts;
    psi.insert(psi.begin(), {0x10, 0x11});
    std::vector<std::uint32_t> monitor = psi;
    monitor.insert(monitor.begin() + 2, 0x12);

    struct Row {
        const char *name;
        std::int32_t task, source, pid, flag;
        int result;
        std::vector<std::uint32_t> removed, added; // sorted
    };
    const std::vector<Row> rows{
        {"the SDT's", 8, kSource, 0x11, 0, 0, {0x11}, {0x11}},
        {"the NIT's, whatever the flag", 8, kSource, 0x10, 2, 0, {0x10}, {0x10}},
        {"another PID without flag 2", 8, kSource, 0x100, 0, 0, {}, {}},
        {"a receiver the task does not know", 8, kSource + 1, 0x11, 0, 0, {}, {}},
        {"another task", 7, kSource, 0x11, 0, 2, {}, {}},
        {"a PID past 0x1FFF", 8, kSource, 0x2000, 2, 2, {}, {}},
        {"every PSI filter, with flag 2", 8, kSource, 0x100, 2, 0, monitor, psi},
        {"the SDT's again, of those set anew", 8, kSource, 0x11, 0, 0, {0x11}, {0x11}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(update(row.task, row.source, row.pid, row.flag), row.result);
        // A request the task answers after the update.
        feeds(VEMO_SI_MSG_FEEDS_CLOSE, {}, 0);
        std::vector<std::uint32_t> removed, added;
        for (const FrontEndCall &c : front_end.take()) {
            note(c);
            if (c.kind == FrontEndCall::add_section) {
                added.push_back(c.value);
                EXPECT_EQ(c.filter.mode[3], 1) << c.value;
                EXPECT_EQ(c.filter.mask[3], 0x3E) << c.value;
                EXPECT_EQ(c.filter.value[3], (stored_version(c.value) << 1) & 0x3E) << c.value;
            } else if (c.kind == FrontEndCall::remove_section) {
                removed.push_back(c.value);
            }
        }
        std::sort(removed.begin(), removed.end());
        std::sort(added.begin(), added.end());
        EXPECT_EQ(removed, row.removed);
        EXPECT_EQ(added, row.added);
    }
    // One filter per PID is held: each was set anew in place of the one before.
    EXPECT_EQ(held_pids(), psi);

    // A receiver the task no longer monitors (its tune to another multiplex was refused) gets
    // no filter.
    front_end.tune_result = 1;
    ASSERT_EQ(feeds(VEMO_SI_MSG_FEEDS_OPEN, {component(482000000, 2).first}, 2).status, 1);
    front_end.take();
    EXPECT_EQ(update(8, kSource, 0x11, 2), 0);
    feeds(VEMO_SI_MSG_FEEDS_CLOSE, {}, 0);
    EXPECT_TRUE(pids_of(front_end.take(), FrontEndCall::add_section).empty());
}

} // namespace
