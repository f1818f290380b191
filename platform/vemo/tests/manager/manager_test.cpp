#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture.h"
#include "vemo_test/damage.h"

using manager_test::CoreTest;
using manager_test::message;
using manager_test::TestTask;
using vemo_test::eventually;

namespace {

std::string take_text(char *text) {
    std::string copy = text ? text : "<null>";
    mibu_mem_free(text);
    return copy;
}

std::vector<std::string> class_names(int32_t interface_class) {
    void **tables = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(mibu_manager_get_interfaces(interface_class, &tables, &count), MIBU_OK);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count; ++i)
        names.push_back(*static_cast<const char **>(tables[i]));
    mibu_mem_free(tables);
    return names;
}

} // namespace

using ManagerTest = CoreTest;

TEST_F(ManagerTest, InterfacesComeBackPerClassInRegistrationOrder) {
    static const char *a[] = {"a"}, *b[] = {"b"}, *c[] = {"c"}, *d[] = {"d"};
    struct Registration {
        int32_t interface_class;
        const char **table;
    };
    for (const Registration r : {Registration{9, a}, Registration{12, b}, Registration{9, c}, Registration{9, d}})
        ASSERT_EQ(mibu_manager_register_interface(r.interface_class, r.table), MIBU_OK);

    EXPECT_EQ(class_names(9), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(class_names(12), (std::vector<std::string>{"b"}));
    void **tables = reinterpret_cast<void **>(1);
    uint32_t count = 7;
    EXPECT_EQ(mibu_manager_get_interfaces(14, &tables, &count), MIBU_OK);
    EXPECT_EQ(tables, nullptr);
    EXPECT_EQ(count, 0u);
}

TEST_F(ManagerTest, APropertyChangeReachesItsListeningTasks) {
    TestTask listener(8), other(9);
    ASSERT_EQ(listener.start(), MIBU_OK);
    ASSERT_EQ(other.start(), MIBU_OK);
    ASSERT_EQ(mibu_manager_property_listener_add(VEMO_PROPERTY_HIDE_RADIO, 8), MIBU_OK);
    ASSERT_EQ(mibu_manager_property_listener_add(VEMO_PROPERTY_HIDE_RADIO, 8), MIBU_OK);
    ASSERT_EQ(mibu_manager_property_listener_add(VEMO_PROPERTY_LANGUAGE, 9), MIBU_OK);

    char *value = nullptr;
    EXPECT_EQ(mibu_manager_get_property(VEMO_PROPERTY_HIDE_RADIO, &value), MIBU_ERROR);
    ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_HIDE_RADIO, "true"), MIBU_OK);
    ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_HIDE_RADIO, "true"), MIBU_OK); // no change
    ASSERT_EQ(mibu_manager_set_property(VEMO_PROPERTY_HIDE_RADIO, "false"), MIBU_OK);

    ASSERT_TRUE(eventually([&] { return listener.received().size() == 2; }));
    for (auto &r : listener.received()) {
        EXPECT_EQ(r.id, MIBU_MSG_PROPERTY_CHANGED);
        EXPECT_EQ(r.word, VEMO_PROPERTY_HIDE_RADIO);
        EXPECT_EQ(r.sender, MIBU_TASK_ID_CORE);
    }
    ASSERT_EQ(mibu_manager_get_property(VEMO_PROPERTY_HIDE_RADIO, &value), MIBU_OK);
    EXPECT_EQ(take_text(value), "false");
    EXPECT_TRUE(other.received().empty());
}

TEST_F(ManagerTest, FoldersAreKeptUntilTheCoreStops) {
    char *text = nullptr;
    EXPECT_EQ(mibu_manager_get_lib_dir(&text), MIBU_ERROR);
    ASSERT_EQ(mibu_manager_set_lib_dir("/opt/lib"), MIBU_OK);
    ASSERT_EQ(mibu_manager_set_data_dir(dir.path().c_str()), MIBU_OK);
    ASSERT_EQ(mibu_manager_get_lib_dir(&text), MIBU_OK);
    EXPECT_EQ(take_text(text), "/opt/lib");
    ASSERT_EQ(mibu_manager_get_data_dir(&text), MIBU_OK);
    EXPECT_EQ(take_text(text), dir.path().string());
    ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
    ASSERT_EQ(mibu_manager_init(), MIBU_OK);
    EXPECT_EQ(mibu_manager_get_data_dir(&text), MIBU_ERROR);
}

TEST_F(ManagerTest, ModulesWithAnEntryAreEnteredInNameOrderAndOthersClosed) {
    namespace fs = std::filesystem;
    const fs::path lib = dir.path() / "lib";
    fs::create_directories(lib);
    fs::copy_file(MODULE_FIRST, lib / "zeta.so");
    fs::copy_file(MODULE_SECOND, lib / "alpha.so");
    fs::copy_file(MODULE_PLAIN, lib / "middle.so");
    std::ofstream(lib / "notes.txt") << "not a module";
    std::ofstream(lib / "broken.so") << "not a library";
    ASSERT_EQ(mibu_manager_set_lib_dir(lib.c_str()), MIBU_OK);

    uint32_t loaded = 0;
    ASSERT_EQ(mibu_manager_load_modules(&loaded), MIBU_OK);
    EXPECT_EQ(loaded, 2u);
    EXPECT_EQ(class_names(99), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(dlopen((lib / "middle.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "a file without entry is closed";
    void *kept = dlopen((lib / "zeta.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(kept, nullptr);
    if (kept)
        dlclose(kept);

    ASSERT_EQ(mibu_manager_load_modules(&loaded), MIBU_OK);
    EXPECT_EQ(loaded, 0u) << "a module is entered once";
    EXPECT_EQ(class_names(99).size(), 2u);
}

TEST_F(ManagerTest, ProvidersAndTheirDatabasesOutlastARestart) {
    // The data folder sits one level down, so a name escaping it would show up beside it.
    const auto data = dir.path() / "data";
    std::filesystem::create_directory(data);
    int32_t id = 0;
    mibu_database *db = nullptr;
    EXPECT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), MIBU_ERROR) << "no data folder yet";
    ASSERT_EQ(mibu_manager_set_data_dir(data.c_str()), MIBU_OK);
    ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), MIBU_OK);
    ASSERT_NE(db, nullptr);
    EXPECT_GT(id, 0);
    ASSERT_EQ(mibu_db_execute(db, "CREATE TABLE service (name TEXT); INSERT INTO service VALUES ('one');", nullptr),
              MIBU_OK);
    int32_t again = 0;
    mibu_database *other = nullptr;
    EXPECT_EQ(mibu_manager_add_provider(3, "DVB", &again, &other), MIBU_ERROR) << "names are unique";
    ASSERT_EQ(mibu_manager_set_provider_attribute(id, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, "UTF-8", 0), MIBU_OK);

    ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
    ASSERT_EQ(mibu_manager_init(), MIBU_OK);
    ASSERT_EQ(mibu_manager_set_data_dir(data.c_str()), MIBU_OK);

    vemo_provider *list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(list[0].id, id);
    EXPECT_EQ(list[0].type, 3);
    EXPECT_STREQ(list[0].name, "DVB");
    ASSERT_NE(list[0].state, nullptr);
    EXPECT_EQ(list[0].state->id, id);
    mibu_mem_free(list);

    ASSERT_EQ(mibu_manager_get_provider(id, &db), MIBU_OK);
    mibu_db_result *rows = nullptr;
    ASSERT_EQ(mibu_db_execute(db, "SELECT name FROM service;", &rows), MIBU_OK);
    EXPECT_EQ(mibu_db_result_get_row_count(rows), 1u);
    mibu_db_result_free(rows);
    char *value = nullptr;
    ASSERT_EQ(mibu_manager_get_provider_attribute(id, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, &value), MIBU_OK);
    EXPECT_EQ(take_text(value), "UTF-8");
    EXPECT_EQ(mibu_manager_get_provider_attribute(id, "OTHER", &value), MIBU_ERROR);
    EXPECT_EQ(mibu_manager_get_provider(id + 1, &db), MIBU_ERROR);

    // A name is data, never part of a path or a statement.
    ASSERT_EQ(mibu_manager_add_provider(3, "../x'); DROP TABLE provider; --", &again, &other), MIBU_OK);
    ASSERT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
    EXPECT_EQ(count, 2u);
    mibu_mem_free(list);
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path(), data) << "nothing is made outside the data folder";
}

// A core whose data folder is set as none keeps its providers in memory: they serve the run,
// nothing is written anywhere (not in the working folder, not at the root, where an empty folder
// joined to a file name would lead), and the next start has none.
TEST_F(ManagerTest, ACoreThatKeepsNothingHasItsProvidersInMemoryForTheRunAlone) {
    namespace fs = std::filesystem;
    const fs::path started = fs::current_path();
    fs::current_path(dir.path());
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{started};
    const bool atRoot = fs::exists("/providers.dat") || fs::exists("/provider_1.dat");

    ASSERT_EQ(mibu_manager_set_data_dir(""), MIBU_OK);
    char *text = nullptr;
    EXPECT_EQ(mibu_manager_get_data_dir(&text), MIBU_ERROR) << "no folder to keep a file in";
    int32_t id = 0;
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), MIBU_OK);
    ASSERT_EQ(mibu_db_execute(db, "CREATE TABLE service (name TEXT); INSERT INTO service VALUES ('one');", nullptr),
              MIBU_OK);
    ASSERT_EQ(mibu_manager_set_provider_attribute(id, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, "UTF-8", 0), MIBU_OK);
    EXPECT_EQ(mibu_db_set_aside(db), MIBU_ERROR) << "nothing to set aside";
    mibu_database *again = nullptr;
    ASSERT_EQ(mibu_manager_get_provider(id, &again), MIBU_OK);
    mibu_db_result *rows = nullptr;
    ASSERT_EQ(mibu_db_execute(again, "SELECT name FROM service;", &rows), MIBU_OK);
    EXPECT_EQ(mibu_db_result_get_row_count(rows), 1u);
    mibu_db_result_free(rows);
    ASSERT_EQ(mibu_manager_get_provider_attribute(id, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, &text), MIBU_OK);
    EXPECT_EQ(take_text(text), "UTF-8");

    ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
    ASSERT_EQ(mibu_manager_init(), MIBU_OK);
    ASSERT_EQ(mibu_manager_set_data_dir(""), MIBU_OK);
    vemo_provider *list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
    EXPECT_EQ(count, 0u);
    mibu_mem_free(list);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    if (!atRoot) {
        EXPECT_FALSE(fs::exists("/providers.dat"));
        EXPECT_FALSE(fs::exists("/provider_1.dat"));
    }
}

// The provider list and the guide databases are caches of the broadcast: a damaged file is set
// aside and made anew, so that the providers can be listed and a scan can add one again.
TEST_F(ManagerTest, DamagedProviderFilesAreMadeAnew) {
    using vemo_test::Damage;
    const auto data = dir.path();
    struct Case {
        const char *file;
        int more;           // providers beyond the first: the list takes more than a page
        std::size_t listed; // providers listed after the damage
    };
    for (const Case c : {Case{"providers.dat", 40, 0}, Case{"provider_1.dat", 0, 1}})
        for (const Damage damage : {Damage::Empty, Damage::CutInHalf, Damage::HeaderScribbled, Damage::InnerPages}) {
            SCOPED_TRACE(std::string(c.file) + " " + vemo_test::damage_name(damage));
            ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
            for (const auto &entry : std::filesystem::directory_iterator(data))
                std::filesystem::remove(entry.path());
            ASSERT_EQ(mibu_manager_init(), MIBU_OK);
            ASSERT_EQ(mibu_manager_set_data_dir(data.c_str()), MIBU_OK);
            int32_t id = 0;
            mibu_database *db = nullptr;
            ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), MIBU_OK);
            ASSERT_EQ(id, 1);
            ASSERT_EQ(mibu_db_execute(db, "CREATE TABLE events (name TEXT);", nullptr), MIBU_OK);
            mibu_db_begin(db);
            for (int i = 0; i < 2000; ++i)
                mibu_db_execute(
                    db, "INSERT INTO events VALUES ('a programme of the guide, long enough to fill pages');", nullptr);
            mibu_db_commit(db);
            for (int i = 0; i < c.more; ++i) {
                int32_t more = 0;
                mibu_database *more_db = nullptr;
                ASSERT_EQ(
                    mibu_manager_add_provider(3, (std::string(120, 'p') + std::to_string(i)).c_str(), &more, &more_db),
                    MIBU_OK);
            }
            ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
            vemo_test::damage_file(data / c.file, damage);
            ASSERT_EQ(mibu_manager_init(), MIBU_OK);
            ASSERT_EQ(mibu_manager_set_data_dir(data.c_str()), MIBU_OK);
            vemo_provider *list = nullptr;
            uint32_t count = 0;
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
            ::testing::internal::GetCapturedStderr();
            mibu_mem_free(list);
            // An empty list file is an empty list, and an empty guide database an empty guide.
            EXPECT_EQ(count, c.listed);
            if (count == 0)
                ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), MIBU_OK);
            else
                ASSERT_EQ(mibu_manager_get_provider(1, &db), MIBU_OK);
            EXPECT_EQ(
                mibu_db_execute(db, "CREATE TABLE IF NOT EXISTS events (name TEXT); INSERT INTO events VALUES ('new');",
                                nullptr),
                MIBU_OK);
        }
}

// A caller may hold a provider's state and database from before a change of the data folder;
// both must stay usable until the core stops, while the lists show the new folder's providers.
TEST_F(ManagerTest, ProviderStateAndDatabaseOutliveAChangeOfDataFolder) {
    ASSERT_EQ(mibu_manager_set_data_dir(dir.path().c_str()), MIBU_OK);
    int32_t id = 0;
    mibu_database *added = nullptr;
    ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &added), MIBU_OK);
    vemo_provider *list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
    ASSERT_EQ(count, 1u);
    const vemo_provider_state *state = list[0].state;
    mibu_mem_free(list);
    mibu_database *looked_up = nullptr;
    ASSERT_EQ(mibu_manager_get_provider(id, &looked_up), MIBU_OK);

    const auto other = dir.path() / "other";
    std::filesystem::create_directory(other);
    for (const char *folder : {other.c_str(), dir.path().c_str()}) {
        SCOPED_TRACE(folder);
        ASSERT_EQ(mibu_manager_set_data_dir(folder), MIBU_OK);
        EXPECT_EQ(state->id, id);
        EXPECT_EQ(state->type, 3);
        for (mibu_database *db : {added, looked_up})
            EXPECT_EQ(mibu_db_execute(db, "CREATE TABLE IF NOT EXISTS service (name TEXT);", nullptr), MIBU_OK);
    }
    ASSERT_EQ(mibu_manager_set_data_dir(other.c_str()), MIBU_OK);
    ASSERT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
    EXPECT_EQ(count, 0u) << "the new folder has providers of its own";
    mibu_mem_free(list);
}

// The provider list is read back from a file: a damaged row is left out, never copied blindly.
TEST_F(ManagerTest, DamagedProviderRowsInTheFileAreLeftOut) {
    mibu_database *index = nullptr;
    ASSERT_EQ(mibu_db_open((dir.path() / "providers.dat").c_str(), &index, 1), MIBU_OK);
    ASSERT_EQ(mibu_db_executef(index, nullptr,
                               "CREATE TABLE provider (id INTEGER PRIMARY KEY AUTOINCREMENT, type INTEGER NOT NULL,"
                               " name TEXT NOT NULL UNIQUE);"
                               "INSERT INTO provider VALUES (1, 3, 'good');"
                               "INSERT INTO provider VALUES (2, 3, '%s');"
                               "INSERT INTO provider VALUES (4294967297, 3, 'wide id');",
                               std::string(4 * VEMO_PROVIDER_NAME_SIZE, 'n').c_str()),
              MIBU_OK);
    mibu_db_close(index);
    ASSERT_EQ(mibu_manager_set_data_dir(dir.path().c_str()), MIBU_OK);

    vemo_provider *list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_providers(&list, &count), MIBU_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_STREQ(list[0].name, "good");
    mibu_mem_free(list);
    mibu_database *db = nullptr;
    EXPECT_EQ(mibu_manager_get_provider(1, &db), MIBU_OK);
}

TEST(ManagerNotRunning, OperationsThatNeedTheCoreGiveOne) {
    TestTask task(70);
    EXPECT_EQ(task.start(), MIBU_ERROR);
    vemo_event_data event{};
    event.type = 1;
    EXPECT_EQ(mibu_manager_dispatch_client_event(&event, VEMO_EVENT_DATA_SIZE), MIBU_ERROR);
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(1)), MIBU_ERROR);
    uint32_t id = 0;
    EXPECT_EQ(mibu_timeout_req(task.task(), 0, message(1), &id), MIBU_ERROR);
    EXPECT_EQ(mibu_manager_deinit(), MIBU_ERROR);
}

TEST_F(ManagerTest, NullAndOutOfRangeArgumentsGiveTwo) {
    mibu_task_t task{};
    task.task_id = 80;
    auto action = [](mibu_task_t *, mibu_msg_header_t *m) {
        mibu_mem_free(m);
        return 0;
    };
    void **tables = nullptr;
    uint32_t count = 0;
    int32_t id = 0;
    mibu_database *db = nullptr;
    uint32_t timeout = 0;
    static const char *table[] = {"t"};
    struct Case {
        const char *what;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"add_state task", [&] { return mibu_task_add_state(nullptr, 0, "S", nullptr, action, 0); }},
        {"add_state action", [&] { return mibu_task_add_state(&task, 0, "S", nullptr, nullptr, 0); }},
        {"req_create task", [&] { return mibu_task_req_create(nullptr); }},
        {"req_create id", [&] {
             mibu_task_t zero{};
             return mibu_task_req_create(&zero);
         }},
        {"stop", [&] { return mibu_task_stop(nullptr); }},
        {"post", [&] { return mibu_msg_post(80, nullptr); }},
        {"post with id", [&] { return mibu_msg_post_with_task_id(80, nullptr, 1); }},
        {"recv", [&] { return mibu_msg_recv_specific(nullptr, 1, 1); }},
        {"recv with id", [&] { return mibu_msg_recv_specific_with_task_id(nullptr, 1, 1, 13); }},
        {"timeout msg", [&] { return mibu_timeout_req(&task, 0, nullptr, &timeout); }},
        {"timeout task", [&] { return mibu_timeout_req(nullptr, 0, message(1), &timeout); }},
        {"timeout id", [&] { return mibu_timeout_req(&task, 0, message(1), nullptr); }},
        {"cancel", [&] { return mibu_timeout_cancel(nullptr, 1); }},
        {"register table", [&] { return mibu_manager_register_interface(9, nullptr); }},
        {"register class", [&] { return mibu_manager_register_interface(-1, table); }},
        {"interfaces out", [&] { return mibu_manager_get_interfaces(9, nullptr, &count); }},
        {"interfaces count", [&] { return mibu_manager_get_interfaces(9, &tables, nullptr); }},
        {"get property", [&] { return mibu_manager_get_property(1, nullptr); }},
        {"set property", [&] { return mibu_manager_set_property(1, nullptr); }},
        {"property id", [&] { return mibu_manager_set_property(-5, "x"); }},
        {"listener task", [&] { return mibu_manager_property_listener_add(1, 0); }},
        {"data dir", [&] { return mibu_manager_set_data_dir(nullptr); }},
        {"lib dir", [&] { return mibu_manager_set_lib_dir(""); }},
        {"get data dir", [&] { return mibu_manager_get_data_dir(nullptr); }},
        {"get lib dir", [&] { return mibu_manager_get_lib_dir(nullptr); }},
        {"add provider name", [&] { return mibu_manager_add_provider(3, nullptr, &id, &db); }},
        {"add provider long name", [&] { return mibu_manager_add_provider(3, std::string(200, 'n').c_str(), &id, &db); }},
        {"add provider out", [&] { return mibu_manager_add_provider(3, "DVB", nullptr, &db); }},
        {"providers", [&] { return mibu_manager_get_providers(nullptr, &count); }},
        {"provider db", [&] { return mibu_manager_get_provider(1, nullptr); }},
        {"provider attribute", [&] { return mibu_manager_set_provider_attribute(1, nullptr, "v", 0); }},
        {"provider attribute out", [&] { return mibu_manager_get_provider_attribute(1, "n", nullptr); }},
        {"callback add", [&] { return vemo_callback_add(nullptr, 1, nullptr, nullptr); }},
        {"callback remove", [&] { return vemo_callback_remove(nullptr, 1, nullptr); }},
        {"dispatch", [&] { return mibu_manager_dispatch_client_event(nullptr, 1308); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), MIBU_BAD_ARGUMENT);
    }
    EXPECT_EQ(mibu_msg_alloc(1, SIZE_MAX), nullptr);
}
