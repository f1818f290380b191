/*
 * Exercises the engine's two key-value tables, one for user properties and one for system
 * properties, and the listeners that are told of writes to either. A test takes its engine from
 * start(), writes through the setters, and checks the result through the getters, by counting rows
 * in the database file itself, or by what a recording listener heard. Listeners run on the thread
 * that writes, so the threaded tests join or wait before they look at what one recorded.
 */
#include <atomic>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "morvane/PropertyListener.h"
#include "vemo/mibu_db.h"
#include "vemo_test/clock.h"

namespace {

// Keeps each call together with the thread that made it. The vectors have no lock, so a test may
// read them only while no other thread is writing properties.
struct Heard : PropertyListener {
    std::vector<std::pair<std::string, std::string>> calls;
    std::vector<std::thread::id> threads;
    void notifyPropertyChanged(std::string key, std::string value) override {
        calls.emplace_back(key, value);
        threads.push_back(std::this_thread::get_id());
    }
};

using Call = std::pair<std::string, std::string>;

} // namespace

using EngineProperties = EngineTest;

TEST_F(EngineProperties, UserAndSystemTablesHoldOneRowPerKeyApart) {
    ContentEngine *engine = start();
    // The second write of "k" has to replace "one", while the system table keeps its own value
    // under the same key.
    ASSERT_TRUE(engine->setProperty("k", "one"));
    ASSERT_TRUE(engine->setProperty("k", "two"));
    ASSERT_TRUE(engine->setSystemProperty("k", "system"));
    EXPECT_EQ(engine->getProperty("k"), "two");
    EXPECT_EQ(engine->getSystemProperty("k"), "system");
    EXPECT_EQ(engine->getProperty("never written"), "");
    EXPECT_TRUE(engine->getPropertyKeys().empty());
    EXPECT_TRUE(engine->getSystemPropertyKeys().empty());

    // A getter returns one value and could not show a second row beside it, so the rows are
    // counted in the file.
    EXPECT_EQ(rowsInEngineDb("SELECT * FROM string_property WHERE key = 'k';"), 1u);
}

// A write reads, then updates or inserts: writers on several threads racing for the first write
// of a key must still leave one row.
TEST_F(EngineProperties, ConcurrentWritersOfAKeyLeaveOneRow) {
    ContentEngine *engine = start();
    std::vector<std::thread> writers;
    // Holds each writer until all eight exist, so that their first writes of "shared.0" really
    // meet instead of following one another as the threads are created.
    std::latch ready(8);
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([engine, t, &ready] {
            ready.arrive_and_wait();
            for (int key = 0; key < 20; ++key)
                engine->setProperty("shared." + std::to_string(key), std::to_string(t));
        });
    for (std::thread &writer : writers)
        writer.join();

    // The query yields one row for each key that is stored more than once, so 0 means no
    // duplicates. Which thread's value won is left open.
    EXPECT_EQ(rowsInEngineDb("SELECT key FROM string_property GROUP BY key HAVING count(*) > 1;"), 0u);
}

// Keys and values from outside are data, whatever they hold, however long they are.
TEST_F(EngineProperties, AnyTextIsStoredAsItIsAndTouchesNoOtherRow) {
    ContentEngine *engine = start();
    // Each text would end, widen or garble a statement if it were pasted into SQL or used as a
    // format. The long one has its quote as character 1001, so a cut at a shorter length would
    // also show.
    const std::string texts[] = {
        "it's",
        "'; DELETE FROM string_property; --",
        "a' OR '1'='1",
        std::string(1000, 'q') + "'",
        "ääkköset \"quoted\" %s %n",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        // The text serves as key and as value, so both ways into the statement are tried at once.
        ASSERT_TRUE(engine->setProperty(text, text));
        EXPECT_EQ(engine->getProperty(text), text);
    }
    // Read as SQL, this key's condition would be true for every row, and the update would reach
    // "it's" and "esg_language" too. The two reads below show that both kept their values.
    ASSERT_TRUE(engine->setProperty("a' OR '1'='1", "changed"));
    EXPECT_EQ(engine->getProperty("it's"), "it's");
    EXPECT_EQ(engine->getProperty("esg_language"), "fin");
    // Only the two tables of the engine are reachable by name.
    EXPECT_FALSE(engine->setPropertyTool("favorite_program", "title", "x"));
    EXPECT_EQ(engine->getPropertyTool("string_property; DROP TABLE string_property", "k"), "");
    // The table still answers, so the part after the semicolon in the line above was not run.
    EXPECT_EQ(engine->getPropertyTool("string_property", "esg_language"), "fin");
}

TEST_F(EngineProperties, ListenersHearEveryKeyThatContainsTheirTextFromEitherTable) {
    ContentEngine *engine = start();
    Heard player, esg, twice;
    engine->addPropertyListener("system.player", &player);
    engine->addPropertyListener("esg", &esg);
    engine->addPropertyListener("mute", &twice);
    engine->addPropertyListener("mute", &twice);
    // Two of the keys below contain "system", so those writes come upon this null listener and
    // must get past it.
    engine->addPropertyListener("system", nullptr);

    engine->setProperty("system.player_volume", "50");
    engine->setSystemProperty("system.player_mute", "true");
    engine->setProperty("esg_language", "swe");
    engine->setSystemProperty("esg_update", "false");

    EXPECT_THAT(player.calls, testing::ElementsAre(Call("system.player_volume", "50"),
                                                   Call("system.player_mute", "true")));
    EXPECT_THAT(esg.calls, testing::ElementsAre(Call("esg_language", "swe"), Call("esg_update", "false")));
    // One write matched, "system.player_mute", yet two calls arrived: registering a listener twice
    // counts twice.
    EXPECT_EQ(twice.calls.size(), 2u);
}

TEST_F(EngineProperties, ListenersRunOnTheWritersThreadAndNotAfterTheirRemoval) {
    ContentEngine *engine = start();
    Heard listener;
    engine->addPropertyListener("volume", &listener);
    std::thread::id writer;
    std::thread([&] {
        writer = std::this_thread::get_id();
        // The join below orders this thread's work before the checks, so they can read the id and
        // the listener's vectors without a lock.
        engine->setProperty("system.player_volume", "1");
    }).join();
    ASSERT_EQ(listener.threads.size(), 1u);
    EXPECT_EQ(listener.threads[0], writer);

    engine->removePropertyListener(&listener);
    engine->setProperty("system.player_volume", "2");
    EXPECT_EQ(listener.calls.size(), 1u);
}

// Once removePropertyListener has returned, the listener may be destroyed: a removal waits
// for a call of it that is still running on another thread.
TEST_F(EngineProperties, ARemovalWaitsForTheListenersRunningCall) {
    ContentEngine *engine = start();
    // Keeps the writer's thread inside the notification until the test sets release. The flags are
    // atomic because the writer and the test both use them.
    struct Blocking : PropertyListener {
        std::atomic<bool> entered{false}, release{false}, finished{false};
        void notifyPropertyChanged(std::string, std::string) override {
            entered = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            finished = true;
        }
    } listener;
    engine->addPropertyListener("k", &listener);
    std::thread writer([engine] { engine->setProperty("k", "v"); });
    // The removal must start while the call is running; before that there would be nothing for it
    // to wait for.
    ASSERT_TRUE(vemo_test::eventually([&] { return listener.entered.load(); }));

    std::atomic<bool> removed{false};
    std::thread remover([&] {
        engine->removePropertyListener(&listener);
        removed = true;
    });
    // Gives a removal that does not wait the time to return and set the flag. A slow machine can
    // only hide such a mistake here, not cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(removed.load());
    // This has to precede the joins: the remover waits for the listener and the listener waits for
    // this flag.
    listener.release = true;
    remover.join();
    writer.join();
    EXPECT_TRUE(listener.finished.load());
}

TEST_F(EngineProperties, AWriteThatCannotBeStoredReportsFalseAndTellsNobody) {
    ContentEngine *engine = start();
    // The file refuses new rows of user properties; the look-up before the write still works.
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_db_open((dataDir() + "/ce_db.dat").c_str(), &db, 0), 0);
    // The trigger is stored in the file, so it also holds for the engine's own connection. It
    // stops inserts only: a new key fails, while "esg_language", which has a row from the
    // defaults, can still be updated.
    ASSERT_EQ(mibu_db_execute(db,
                              "CREATE TRIGGER full BEFORE INSERT ON string_property "
                              "BEGIN SELECT RAISE(ABORT, 'full'); END;",
                              nullptr),
              0);
    mibu_db_close(db);

    Heard listener;
    engine->addPropertyListener("", &listener);
    EXPECT_FALSE(engine->setProperty("k", "v"));
    EXPECT_EQ(engine->getProperty("k"), "");
    EXPECT_TRUE(engine->setProperty("esg_language", "swe")); // an update still goes through
    EXPECT_THAT(listener.calls, testing::ElementsAre(Call("esg_language", "swe")));
    engine->removePropertyListener(&listener);

    ContentEngine::freeInstance();
    engine = ContentEngine::getInstance(); // bare: no database at all
    EXPECT_FALSE(engine->setProperty("k", "v"));
}
