// Favourite programmes by title and reminders on the reminder thread, driven by the test clock.
#include <condition_variable>
#include <thread>

#include "content_fixture.h"
#include "morvane/Reminder.h"
#include "vemo/mibu_db.h"

using engine_test::FakeService;
using vemo_test::eventually;

namespace {

// Notifications arrive on the reminder thread while the test polls, so the list is locked. Titles
// are kept instead of pointers, so a test can still compare them when the programme is gone.
struct ReminderListener : PluginListener {
    void notifyReminder(Plugin *, AvContent *content) override {
        std::lock_guard guard(lock);
        reminded.push_back(content->getTitle());
    }
    // Returns a copy, so the caller compares it without holding the lock and without keeping the
    // reminder thread waiting.
    std::vector<std::string> seen() {
        std::lock_guard guard(lock);
        return reminded;
    }
    std::mutex lock;
    std::vector<std::string> reminded;
};

} // namespace

// The service and its programmes belong to the fake plug-in and not to the engine, so pointers to
// them stay valid while a test restarts the engine.
class FavouritesTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        service = broadcast.addService(1, "One", 1);
    }
    FakeService *service = nullptr;
};

TEST_F(FavouritesTest, TitlesWithQuotesStayFavouritesAcrossARestart) {
    ContentEngine *engine = startWith({&broadcast});
    Program *quoted = broadcast.addProgram(service, 1, "Rock 'n' Roll", epoch + 3600, epoch + 7200);
    // Shares only its title with the first programme; ID and times differ. The apostrophe in the
    // title would end an SQL string early if it were not handled.
    Program *twin = broadcast.addProgram(service, 2, "Rock 'n' Roll", epoch + 9000, epoch + 9600);
    Program *other = broadcast.addProgram(service, 3, "News", epoch + 100, epoch + 200);
    quoted->setFavorite(true, 0);
    // Set a second time on purpose: the count further down must still find one row.
    quoted->setFavorite(true, 0);
    EXPECT_TRUE(quoted->isFavorite());
    EXPECT_TRUE(twin->isFavorite()); // kept by title
    EXPECT_FALSE(other->isFavorite());

    engine = restart();
    // The restarted engine knows nothing of the plug-in object, so it has to be added again before
    // the engine can list its programmes.
    engine->addPlugin(&broadcast);
    EXPECT_TRUE(quoted->isFavorite());
    // One stored title brings back both programmes that carry it.
    EXPECT_EQ(engine->getFavoritePrograms(), (std::vector<Program *>{quoted, twin}));
    // One row, however often it was set.
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_db_open((dataDir() + "/ce_db.dat").c_str(), &db, 0), 0);
    mibu_db_result *rows = nullptr;
    ASSERT_EQ(mibu_db_execute(db, "SELECT * FROM favorite_program;", &rows), 0);
    EXPECT_EQ(mibu_db_result_get_row_count(rows), 1u);
    mibu_db_result_free(rows);
    mibu_db_close(db);

    // Clearing the flag through the twin clears it for the first programme too, since both stand
    // behind the same title.
    twin->setFavorite(false, 0);
    EXPECT_FALSE(quoted->isFavorite());
    // Another restart shows that the stored row went as well, not just a value held in memory.
    engine = restart();
    EXPECT_FALSE(quoted->isFavorite());
}

TEST_F(FavouritesTest, NoBroadcastPluginNoFavouriteProgrammes) {
    ContentEngine *engine = start();
    EXPECT_TRUE(engine->getFavoritePrograms().empty());
}

// Arms reminders ten minutes ahead of a start and moves the test clock by hand. The real waits in
// these tests only give the reminder thread time to react.
class RemindersTest : public FavouritesTest {
protected:
    void SetUp() override {
        FavouritesTest::SetUp();
        broadcast.addListener(&listener);
    }
    // The engine first: the reminder service reads its settings from it.
    ContentEngine *begin() {
        ContentEngine *engine = startWith({&broadcast});
        // In seconds: a programme that starts at minute 25 is due at minute 15.
        Reminder::getInstance()->changeOffset(600);
        return engine;
    }
    // The reminders go first, so that the reminder thread has none left to announce, then the
    // listener, and only then does the base class clean up.
    void TearDown() override {
        ContentEngine::getInstance()->removeReminders(&broadcast);
        broadcast.removeListener(&listener);
        FavouritesTest::TearDown();
    }
    void advanceMinutes(int minutes) { clock.advance(std::chrono::minutes(minutes)); }

    ReminderListener listener;
};

TEST_F(RemindersTest, AReminderFiresItsOffsetBeforeTheStartEarliestFirst) {
    begin();
    // Armed first although it is due last, at minute 20 against minute 15 for the other, so the
    // order of firing cannot come from the order of arming.
    Program *later = broadcast.addProgram(service, 1, "Later", epoch + 30 * 60, epoch + 40 * 60);
    Program *sooner = broadcast.addProgram(service, 2, "Sooner", epoch + 25 * 60, epoch + 30 * 60);
    ASSERT_TRUE(later->setReminder(true));
    EXPECT_FALSE(later->setReminder(true)); // one already set
    ASSERT_TRUE(sooner->setReminder(true));

    // One minute short of the first reminder: the wait below must run out with nothing heard.
    advanceMinutes(14);
    EXPECT_FALSE(eventually([&] { return !listener.seen().empty(); }, std::chrono::milliseconds(200)));
    advanceMinutes(1); // 15 minutes: ten before the sooner one starts
    ASSERT_TRUE(eventually([&] { return listener.seen().size() == 1; }));
    EXPECT_EQ(listener.seen(), std::vector<std::string>{"Sooner"});
    // A reminder that has fired is used up, and the programme no longer reports one.
    EXPECT_FALSE(sooner->hasReminder());
    advanceMinutes(5);
    ASSERT_TRUE(eventually([&] { return listener.seen().size() == 2; }));
    EXPECT_EQ(listener.seen()[1], "Later");
}

// A longer notification time can make an armed reminder due at once; it must fire without the
// clock moving on.
TEST_F(RemindersTest, AReminderAlreadyDueFiresWithoutTheClockMoving) {
    begin();
    ASSERT_TRUE(broadcast.addProgram(service, 1, "Now", epoch + 15 * 60, epoch + 30 * 60)->setReminder(true));
    // Under the ten minutes set in begin() this reminder is due at minute 5. Fifteen minutes make
    // it due at minute 0, which is now, so the change itself has to wake the reminder thread.
    Reminder::getInstance()->changeOffset(15 * 60);
    EXPECT_TRUE(eventually([&] { return listener.seen() == std::vector<std::string>{"Now"}; }));
}

TEST_F(RemindersTest, AReminderWhoseMomentHasComeIsRefusedAndStoredOff) {
    ContentEngine *engine = begin();
    // The reminder flag each programme has in the engine database: -1 without a row.
    const auto stored = [&](const char *contentId) {
        // A flag is returned only when exactly one row carries it, so a duplicate row with the
        // same flag would come back as -1 and fail the check.
        for (int flag : {0, 1})
            if (rowsInEngineDb(("SELECT * FROM avcontent WHERE content_id = '" + std::string(contentId) +
                                "' AND reminder = " + std::to_string(flag) + ";")
                                   .c_str()) == 1)
                return flag;
        return -1;
    };
    // With ten minutes of notice, this one's moment passed a minute ago, while the next programme
    // has one minute left.
    Program *soon = broadcast.addProgram(service, 1, "Soon", epoch + 9 * 60, epoch + 20 * 60);
    Program *fine = broadcast.addProgram(service, 2, "Fine", epoch + 11 * 60, epoch + 20 * 60);
    // Set in an earlier run: armed again once its moment has come, it is stored off.
    engine->dbInsertReminder(soon, true);
    EXPECT_FALSE(soon->setReminder(true));
    EXPECT_FALSE(soon->hasReminder());
    EXPECT_FALSE(Reminder::getInstance()->contains(soon));
    EXPECT_EQ(stored("1"), 0);

    EXPECT_TRUE(fine->setReminder(true));
    EXPECT_EQ(stored("2"), 1);
    // This refusal differs from the one above: the reminder is still armed, so its row must stay
    // at 1.
    EXPECT_FALSE(fine->setReminder(true)); // one already set
    EXPECT_EQ(stored("2"), 1);
    EXPECT_TRUE(fine->setReminder(false));
    EXPECT_FALSE(Reminder::getInstance()->contains(fine));
    EXPECT_EQ(stored("2"), 0);
}

// A plug-in's programme may answer its start time from its own source without filling the
// base's field.
TEST_F(RemindersTest, AProgrammeThatFillsItsTimeLazilyIsArmedByItsAnswer) {
    begin();
    // Only the getter knows the start, at minute 30, and nothing here fills the base's field. The
    // reminder is then due at minute 20, exactly where the clock is moved to, so arming by the
    // field would show.
    struct LazyProgram : Program {
        explicit LazyProgram(Plugin *plugin) : Program(7, plugin) { setTitle("Lazy"); }
        long getStartTimeT() override { return epoch + 30 * 60; }
    } lazy(&broadcast);
    ASSERT_TRUE(lazy.setReminder(true));
    advanceMinutes(20);
    ASSERT_TRUE(eventually([&] { return listener.seen() == std::vector<std::string>{"Lazy"}; }));
}

TEST_F(RemindersTest, DroppedProgrammesLoseTheirRemindersBeforeTheyAreDeleted) {
    begin();
    // Both ways of dropping must work: taking the reminders off before the deletion, and relying
    // on the deletion alone.
    for (bool removeFirst : {true, false}) {
        SCOPED_TRACE(removeFirst ? "removeReminders first" : "deleted only");
        Program *program = broadcast.addProgram(service, 1, "Film", epoch + 30 * 60, epoch + 90 * 60);
        ASSERT_TRUE(program->setReminder(true));
        broadcast.dropPrograms(removeFirst); // deletes the programme: nothing may still point at it
        // The programme is already deleted, so its pointer serves only as a value to look up and
        // must not be followed.
        EXPECT_FALSE(Reminder::getInstance()->contains(program));
    }
    // Past minute 20, when either reminder would have been due, so one left behind would have the
    // chance to fire during the wait.
    advanceMinutes(25);
    EXPECT_FALSE(eventually([&] { return !listener.seen().empty(); }, std::chrono::milliseconds(300)));
}

namespace {

// Holds the reminder thread inside its notification until released.
struct HoldingListener : PluginListener {
    void notifyReminder(Plugin *, AvContent *content) override {
        // Set before the wait, so the test can tell that the notification is running and not
        // merely due.
        entered = true;
        std::unique_lock guard(lock);
        // The condition is checked under the lock, so a release that comes before the wait, or a
        // wake-up without cause, does no harm.
        release.wait(guard, [&] { return released; });
        title = content->getTitle(); // the programme must still exist here
    }
    std::mutex lock;
    std::condition_variable release;
    bool released = false;
    std::atomic<bool> entered{false};
    std::string title;
};

} // namespace

TEST_F(RemindersTest, DeletingAProgrammeWaitsForItsRunningReminder) {
    begin();
    HoldingListener holder;
    broadcast.addListener(&holder);
    // Due at minute 5, which is where the clock is moved to.
    Program *program = broadcast.addProgram(service, 1, "Held", epoch + 15 * 60, epoch + 90 * 60);
    ASSERT_TRUE(program->setReminder(true));
    advanceMinutes(5);
    ASSERT_TRUE(eventually([&] { return holder.entered.load(); }));
    std::atomic<bool> deleted{false};
    // The deletion blocks until the notification returns, so it needs its own thread; on this one,
    // nobody would be left to release the holder.
    std::thread deleting([&] {
        broadcast.dropPrograms(false);
        deleted = true;
    });
    EXPECT_FALSE(eventually([&] { return deleted.load(); }, std::chrono::milliseconds(200)));
    {
        // Changed under the lock, so that the change cannot slip in between the waiting thread's
        // check and its sleep and leave it asleep.
        std::lock_guard guard(holder.lock);
        holder.released = true;
    }
    holder.release.notify_all();
    // The title may be read without the lock after this, because the deletion ends only once the
    // notification has.
    deleting.join();
    EXPECT_EQ(holder.title, "Held");
    broadcast.removeListener(&holder);
}

TEST_F(RemindersTest, StoredRemindersAreReArmedAfterARestartWhileAhead) {
    begin();
    // With ten minutes of notice the three are due at minutes 50, 2 and 40, so all can be armed
    // now.
    ASSERT_TRUE(broadcast.addProgram(service, 1, "Ahead", epoch + 60 * 60, epoch + 90 * 60)->setReminder(true));
    ASSERT_TRUE(broadcast.addProgram(service, 2, "Passing", epoch + 12 * 60, epoch + 90 * 60)->setReminder(true));
    ASSERT_TRUE(broadcast.addProgram(service, 3, "Gone", epoch + 50 * 60, epoch + 90 * 60)->setReminder(true));
    // The process ends: the armed programmes go, the rows stay.
    Reminder::getInstance()->removeAll(&broadcast);

    // Plug-in, service and programmes are all new objects, so the stored rows have to be matched
    // by what they hold and not by pointer. There is no counterpart for "Gone".
    engine_test::FakeBroadcastPlugin next("fake.broadcast");
    FakeService *nextService = next.addService(1, "One", 1);
    Program *ahead = next.addProgram(nextService, 1, "Ahead", epoch + 60 * 60, epoch + 90 * 60);
    Program *passing = next.addProgram(nextService, 2, "Passing", epoch + 12 * 60, epoch + 90 * 60);
    ContentEngine *engine = restart();
    engine->addPlugin(&next);
    // Minute 3 lies a minute past the moment for "Passing" and long before the one for "Ahead", so
    // only the latter may be armed again.
    advanceMinutes(3);
    engine->updateReminders(&next);
    EXPECT_TRUE(Reminder::getInstance()->contains(ahead));
    EXPECT_TRUE(ahead->hasReminder());
    EXPECT_FALSE(Reminder::getInstance()->contains(passing));
    EXPECT_TRUE(engine->isReminder(ahead));

    // Only the first is still stored as set; another plug-in's rows are left alone.
    Program foreign(1, &streaming);
    engine->dbInsertReminder(&foreign, true);
    engine->removeReminders(&next);
    EXPECT_FALSE(Reminder::getInstance()->contains(ahead));
    EXPECT_FALSE(engine->isReminder(ahead));
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_db_open((dataDir() + "/ce_db.dat").c_str(), &db, 0), 0);
    mibu_db_result *rows = nullptr;
    ASSERT_EQ(mibu_db_execute(db, "SELECT * FROM avcontent WHERE reminder = 1;", &rows), 0);
    // The one row left is the other plug-in's: "Ahead" has just been removed, and a row still set
    // for "Passing" or "Gone" would raise the count.
    EXPECT_EQ(mibu_db_result_get_row_count(rows), 1u);
    mibu_db_result_free(rows);
    mibu_db_close(db);
    engine->close(); // before the local plug-in goes
}
