/*
 * Follows the engine through its life: the tables and defaults of a first start, what survives a
 * restart, what is left without a database or after damage to one, and what close() ends. All
 * callers share one engine; the first getInstance() decides whether it has folders, and only after
 * freeInstance() can another be made. Properties are written to the database when they are set,
 * but option values are stored by close(). Tests of options therefore close or restart the engine
 * before they expect a value to come back.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "morvane/AudienceMonitor.h"
#include "morvane/Option.h"
#include "morvane/ParentalControlOption.h"
#include "vemo/mibu_db.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"
#include "vemo_test/damage.h"

namespace {

// Binary mode keeps the bytes as they are, so two files can be compared exactly. A file that
// cannot be opened reads as no bytes at all.
std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts occurrences, not lines: two on one line count as two. The search moves on by a single
// character, so overlapping finds count as well, "aa" twice in "aaa".
size_t countLines(const std::string &text, const std::string &needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

// The parental options sit in a group nested inside one of the engine's top-level groups, so each
// of those is asked for it by ID. The cast relies on that ID belonging to a group and not to a
// plain option. The result is null when no top-level group holds it.
Option *parentalMember(ContentEngine *engine, const char *id) {
    for (OptionGroup *group : *engine->getOptions()) {
        if (auto *parental = static_cast<OptionGroup *>(group->getOption(ParentalControlOption::groupId)))
            return parental->getOption(id);
    }
    return nullptr;
}

} // namespace

using EngineStart = EngineTest;

TEST_F(EngineStart, FirstStartCreatesTheDatabaseWithItsTablesAndDefaults) {
    ContentEngine *engine = start();
    EXPECT_EQ(engine->getProperty("system.player_volume"), "100");
    EXPECT_EQ(engine->getProperty("system.player_mute"), "false");
    EXPECT_EQ(engine->getProperty("system.reminder_notification_time"), "10");
    EXPECT_EQ(engine->getProperty("esg_language"), "fin");
    EXPECT_EQ(engine->getSystemProperty("system.library_directory"), libDir());
    EXPECT_EQ(engine->getSystemProperty("system.data_directory"), dataDir());
    EXPECT_EQ(engine->getSystemProperty("system.player_volume"), "");

    // The five tables exist, the reminder table with its own row numbers.
    mibu_database *db = nullptr;
    // A second connection, opened on the file itself, shows what was really stored and not just
    // what the engine answers.
    ASSERT_EQ(mibu_db_open((dataDir() + "/ce_db.dat").c_str(), &db, 0), 0);
    for (const char *table : {"avcontent", "favorite_program", "last_shown_service", "system_string_property",
                              "string_property"}) {
        SCOPED_TRACE(table);
        // The statement only has to run: a missing table makes it fail, an empty one does not.
        EXPECT_EQ(mibu_db_executef(db, nullptr, "SELECT * FROM %s;", table), 0);
    }
    // The content_id is 7 while the number read back below is 1, so the row numbers are the
    // table's own count and not taken from the content.
    ASSERT_EQ(mibu_db_execute(db, "INSERT INTO avcontent (content_id, reminder) VALUES ('7', 1);", nullptr), 0);
    int64_t entry = 0;
    EXPECT_EQ(mibu_db_get_autoincrement_value(db, "avcontent", &entry), 0);
    EXPECT_EQ(entry, 1);
    mibu_db_close(db);
}

// Where its database cannot be made the engine says so, keeps nothing, and still names the
// folders it was given: whoever asks for them (the plug-ins, the downloads) gets those.
TEST_F(EngineStart, WithoutItsDatabaseTheEngineStillNamesItsFolders) {
    const std::string notAFolder = dir.file("file");
    // No file can be created beneath a regular file, so this stops the database from being made
    // whatever rights the user running the tests has.
    vemo_test::write_file(notAFolder, "a file where the data folder belongs");
    ContentEngine *engine = ContentEngine::getInstance(libDir().c_str(), notAFolder.c_str());
    EXPECT_FALSE(engine->hasDatabase());
    EXPECT_FALSE(engine->setProperty("system.player_volume", "35"));
    // With no table to read from, this answer has to come from the folders given to getInstance().
    EXPECT_EQ(engine->getSystemProperty("system.data_directory"), notAFolder);
    EXPECT_EQ(engine->getSystemProperty("system.library_directory"), libDir());
    // Without these two calls, start() below would be handed this same engine, still without a
    // database.
    ContentEngine::getInstance()->close();
    ContentEngine::freeInstance();

    EXPECT_TRUE(start()->hasDatabase());
}

TEST_F(EngineStart, ASecondStartKeepsWhatTheUserChanged) {
    ASSERT_TRUE(start()->setProperty("system.player_volume", "35"));
    // The second start finds a row for the volume and must leave it at 35; writing the defaults
    // again would put it back to 100.
    ContentEngine *engine = restart();
    EXPECT_EQ(engine->getProperty("system.player_volume"), "35");
    EXPECT_EQ(engine->getProperty("esg_language"), "fin");
}

TEST_F(EngineStart, LaterCallsReturnTheSameEngineAndABareEngineStaysBare) {
    ContentEngine *bare = ContentEngine::getInstance();
    EXPECT_EQ(bare->getProperty("system.player_volume"), "");
    // start() passes the folders, but an engine already exists, so they are ignored and no
    // database file appears in the data folder.
    EXPECT_EQ(start(), bare);
    EXPECT_EQ(bare->getProperty("system.player_volume"), "");
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/ce_db.dat"));
    ContentEngine::freeInstance();

    ContentEngine *engine = start();
    EXPECT_EQ(ContentEngine::getInstance(), engine);
    // Other folders in a later call change nothing either: the engine keeps those of its first
    // call, as the next line shows.
    EXPECT_EQ(ContentEngine::getInstance("elsewhere", "elsewhere"), engine);
    EXPECT_EQ(engine->getSystemProperty("system.data_directory"), dataDir());
}

// A bare engine is made without any lock: callers that meet at the first call still share one,
// and the engines that lost the race are gone (the leak check would see them).
TEST_F(EngineStart, ConcurrentFirstCallsShareOneBareEngine) {
    constexpr int kCallers = 8;
    std::atomic<bool> go{false};
    std::vector<ContentEngine *> seen(kCallers);
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&, i] {
            // The callers spin here so that their first calls fall as close together as possible.
            // Yielding lets the remaining threads get started on a machine with few cores.
            while (!go)
                std::this_thread::yield();
            // Each thread writes only its own element, and the vector has its full size from the
            // start, so no lock is needed. The joins make the elements visible to the check.
            seen[i] = ContentEngine::getInstance();
        });
    go = true;
    for (std::thread &caller : callers)
        caller.join();
    EXPECT_THAT(seen, ::testing::Each(ContentEngine::getInstance()));
}

TEST_F(EngineStart, ParentalControlComesBackFromTheOptionsAfterARestart) {
    ContentEngine *engine = start();
    // Starts at a value that is not expected back, so that the 0 below proves the age is written
    // even when the answer is false.
    int age = -1;
    EXPECT_FALSE(engine->getParentalControlStatus(&age));
    EXPECT_EQ(age, 0);

    // The status follows the options at once: both values are seen below before anything has been
    // closed or stored.
    ASSERT_TRUE(parentalMember(engine, ParentalControlOption::enabledId)->setValue(true));
    ASSERT_TRUE(parentalMember(engine, ParentalControlOption::ageId)->setValue(12));
    EXPECT_TRUE(engine->getParentalControlStatus(&age));
    EXPECT_EQ(age, 12);
    EXPECT_TRUE(engine->getParentalControlStatus(nullptr));

    engine = restart(); // close stores the options
    // Reset, so that the 12 can only come from the options the new engine loaded.
    age = -1;
    EXPECT_TRUE(engine->getParentalControlStatus(&age));
    EXPECT_EQ(age, 12);
}

TEST_F(EngineStart, AGroupOfTheInterfaceGetsItsStoredValuesWithItsListenersCalledOnce) {
    struct Counter : OptionListener {
        int calls = 0;
        void optionChanged(Option *) override { ++calls; }
    };
    // Both rounds build their group with the same IDs, by which the stored values find their way
    // to the new objects. The listener is attached before the group is registered, so the count
    // also takes in calls made during registration.
    auto makeGroup = [](OptionGroup &group, Option &volume, Option &name, Counter &counter) {
        group.init("ui", "ui.general", "");
        volume.init(Option::OPTION_TYPE_INTEGER, Option::OPTION_CATEGORY_GENERAL, "", "ui.volume", "", false);
        name.init(Option::OPTION_TYPE_STRING, Option::OPTION_CATEGORY_GENERAL, "", "ui.name", "", false);
        volume.addOptionListener(&counter);
        name.addOptionListener(&counter);
        group.addOption(&volume);
        group.addOption(&name);
    };
    {
        // The first round has a block of its own: its options are gone before the second round
        // starts, so the values read there must come from storage. The engine is closed and freed
        // inside the block, while the group it has registered still exists.
        OptionGroup group;
        Option volume, name;
        Counter counter;
        makeGroup(group, volume, name, counter);
        ContentEngine *engine = start();
        ASSERT_TRUE(engine->addOptionGroup(&group));
        EXPECT_FALSE(engine->addOptionGroup(&group));
        // These calls reach the first round's counter, not the one checked at the end.
        volume.setValue(40);
        name.setValue(std::string("it's mine"));
        engine->close(); // stores every registered group
        ContentEngine::freeInstance();
    }
    OptionGroup group;
    Option volume, name;
    Counter counter;
    makeGroup(group, volume, name, counter);
    ContentEngine *engine = start();
    ASSERT_TRUE(engine->addOptionGroup(&group));
    ASSERT_TRUE(engine->loadOptionValues(&group));
    EXPECT_EQ(volume.getIntegerValue(), 40);
    EXPECT_EQ(name.getStringValue(), "it's mine");
    EXPECT_EQ(counter.calls, 2); // one value of each differed from the default
    engine->close(); // while the group still exists
}

TEST_F(EngineStart, CloseActsOnceAndLookupsFindNothingAfterIt) {
    ContentEngine *engine = start();
    engine->close();
    // A second close must find nothing left to do and do no harm.
    engine->close();
    EXPECT_TRUE(engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST).empty());
    EXPECT_EQ(engine->findPlugin("alpha"), nullptr);
    // The database stays open until the engine is destroyed.
    EXPECT_EQ(engine->getProperty("esg_language"), "fin");
}

// The engine's databases in each state a disk leaves files in: the damaged file is set aside
// as it is, named once in the log, and the engine starts with a new one that holds the
// defaults and keeps what is written from then on.
class DamagedEngineDb : public EngineTest,
                        public testing::WithParamInterface<std::tuple<const char *, vemo_test::Damage>> {};

TEST_P(DamagedEngineDb, IsSetAsideAndReplacedByOneWithTheDefaults) {
    // Each case damages one of the two files and leaves the other whole, so the checks below have
    // to hold whichever it was.
    const auto &[file, damage] = GetParam();
    const std::string path = dataDir() + "/" + file;
    ContentEngine *engine = start();
    // Enough rows that the file has pages beyond its first few.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(engine->setProperty("user.key" + std::to_string(i), std::string(200, 'v')));
    // An option is changed too, so that close() has something of the user's to store besides the
    // properties.
    ASSERT_TRUE(parentalMember(engine, ParentalControlOption::enabledId)->setValue(true));
    // The engine must be gone before the file is damaged, or it could still write to the file and
    // undo the damage.
    engine->close();
    ContentEngine::freeInstance();
    vemo_test::damage_file(path, damage);
    // Read after the damage: the file set aside has to match these bytes, not the ones before.
    const std::string damaged = readAll(path);

    testing::internal::CaptureStderr();
    engine = start();
    const std::string log = testing::internal::GetCapturedStderr();
    // An empty file keeps nothing of the user's; opening it gave it a header.
    if (damage == vemo_test::Damage::Empty)
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    else
        EXPECT_EQ(readAll(path + ".damaged"), damaged);
    EXPECT_EQ(countLines(log, "set aside"), 1u) << log;
    // The space after the path matters: without it, a mention of the ".damaged" file, whose name
    // begins with the same path, would be counted too.
    EXPECT_EQ(countLines(log, path + " "), 1u) << log;
    // True for either file: the test never changed the volume, so an undamaged ce_db.dat holds 100
    // as well.
    EXPECT_EQ(engine->getProperty("system.player_volume"), "100");
    EXPECT_EQ(engine->getSystemProperty("system.data_directory"), dataDir());
    // One property and one option are written, so whichever database was replaced is shown to keep
    // new data across the restart.
    ASSERT_TRUE(engine->setProperty("esg_language", "swe"));
    ASSERT_TRUE(parentalMember(engine, ParentalControlOption::ageId)->setValue(15));

    engine = restart();
    EXPECT_EQ(engine->getProperty("esg_language"), "swe");
    // Only the age is checked. The enabled flag was set before the damage, so whether it survives
    // depends on which file was hit.
    int age = 0;
    engine->getParentalControlStatus(&age);
    EXPECT_EQ(age, 15);
}

// Two files times four kinds of damage make eight cases.
INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedEngineDb,
                         testing::Combine(testing::Values("ce_db.dat", "options.dat"),
                                          testing::Values(vemo_test::Damage::Empty, vemo_test::Damage::CutInHalf,
                                                          vemo_test::Damage::HeaderScribbled,
                                                          vemo_test::Damage::InnerPages)),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // file name is cut at its dot: "ce_db.dat" gives "ce_db_" and then
                             // the name of the damage.
                             std::string file = std::get<0>(info.param);
                             return file.substr(0, file.find('.')) + "_" +
                                    vemo_test::damage_name(std::get<1>(info.param));
                         });

TEST_F(EngineStart, TimeComesFromTheCoreClockAndDebugIsSetOnlyWhenEnabled) {
    // 3723 seconds are one hour, two minutes and three seconds (3600 + 120 + 3), which gives the
    // time of day expected below.
    vemo_test::ManualClock clock(1767225600 + 3723); // 2026-01-01 01:02:03 UTC
    ContentEngine *engine = ContentEngine::getInstance();
    EXPECT_EQ(engine->getTimeI(false), 1767225600 + 3723);
    EXPECT_EQ(engine->getTime(true), "2026-01-01T01:02:03");

    // The level belongs to the whole process, so it is saved here and put back at the end for the
    // tests that follow.
    const int level = mibu_debug_get_level();
    // With the first argument false the level stays as it was, even though the second is true; the
    // second only chooses between the two levels below.
    ContentEngine::setDebug(false, true);
    EXPECT_EQ(mibu_debug_get_level(), level);
    ContentEngine::setDebug(true, true);
    EXPECT_EQ(mibu_debug_get_level(), -65);
    ContentEngine::setDebug(true, false);
    EXPECT_EQ(mibu_debug_get_level(), -129);
    mibu_debug_set_level(level);
}

TEST_F(EngineStart, TheAudienceMonitorTakesTheDeviceIdFromTheProperty) {
    ContentEngine *bare = ContentEngine::getInstance();
    EXPECT_EQ(bare->getAudienceMonitor(), nullptr); // made only by plug-in loading
    ContentEngine::freeInstance();

    ContentEngine *engine = start();
    ASSERT_TRUE(engine->setProperty("dev_id", "device-7"));
    AudienceMonitor *monitor = engine->getAudienceMonitor();
    ASSERT_NE(monitor, nullptr);
    // This read settles the value for its name: the property changes next, and "dev_id" still
    // answers device-7 while an unknown name follows the change.
    EXPECT_EQ(monitor->getParameter("dev_id"), "device-7");
    // Any name never set answers with the property and stores it as "dev_id".
    ASSERT_TRUE(engine->setProperty("dev_id", "device-8"));
    EXPECT_EQ(monitor->getParameter("anything"), "device-8");
    EXPECT_EQ(monitor->getParameter("dev_id"), "device-7"); // the first value stays
}
