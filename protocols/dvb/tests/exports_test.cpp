// The operations the module exports beside its entry, looked up by name in the loaded library
// as another module of the core would, over a database of two stored multiplexes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "db/schema.h"
#include "db/store.h"
#include "module_exports.h"
#include "module_fixture.h"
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
        ASSERT_EQ(mibu_manager_init(), 0);
        const fs::path lib = dir.path() / "lib";
        fs::create_directories(lib);
        fs::create_symlink(KIRU_MODULE, lib / "libkiru.so");
        mibu_manager_set_lib_dir(lib.c_str());
        front_end.name = "checking";
        front_end.attach = &CheckingFrontEnd::attach;
        front_end.detach = &CheckingFrontEnd::detach;
        front_end.driver_event = &CheckingFrontEnd::driver_event;
        ASSERT_EQ(mibu_manager_register_interface(VEMO_INTERFACE_FRONTEND, &front_end), 0);
        core = std::make_unique<ReportTask>();
        ASSERT_TRUE(core->started());
        std::uint32_t loaded = 0;
        ASSERT_EQ(mibu_manager_load_modules(&loaded), 0);
        ASSERT_EQ(loaded, 1u);
        void *module = dlopen((lib / "libkiru.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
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

    CheckingFrontEnd::on_driver_event = [this] {
        if (std::exchange(first_event, false)) {
            CheckingFrontEnd::checking = std::async(std::launch::async, [this] {
                calling = true;
                CheckingFrontEnd::check();
            });
            return;
        }
        CheckingFrontEnd::await_checking();
    };
    ASSERT_EQ(mibu_db_begin(db), 0);
    vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_DRIVER_EVENT, std::int32_t{0});
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_DATABASE, vemo_si_msg_database{7, 0, db});
    vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_DRIVER_EVENT, std::int32_t{0});
    ASSERT_TRUE(vemo_test::eventually([&] { return calling.load(); }));
    ASSERT_EQ(mibu_db_commit(db), 0);
    ASSERT_TRUE(core->take(VEMO_SI_MSG_DATABASE_TAKEN, std::chrono::minutes(2)));
    ASSERT_TRUE(vemo_test::eventually(
        [] { return CheckingFrontEnd::checking.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::minutes(2)));
    // The second driver event has run: a third message comes after it.
    vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_DATABASE_RETURN, std::int32_t{0});
    ASSERT_TRUE(core->take(VEMO_SI_MSG_DATABASE_RETURNED, std::chrono::minutes(2)));
    EXPECT_TRUE(CheckingFrontEnd::finished);
    EXPECT_THAT(CheckingFrontEnd::answers, ::testing::ElementsAre(0, 1, 0));
}

} // namespace
