// The logo database on a case-sensitive file system, the players' keep-awake tick on the test
// clock, and the recorder's listeners.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "content_fixture.h"
#include "morvane/LogoDatabase.h"
#include "morvane/Recorder.h"

namespace fs = std::filesystem;
using engine_test::FakeService;
using vemo_test::eventually;

namespace {

// The file holds exactly one byte, which a later size check relies on. Missing parent folders are
// made first, because an output stream does not create them. The temporary stream closes at the
// end of the statement, so the file is complete before the next look-up.
void touch(const fs::path &path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path).put('x');
}

} // namespace

// Each test starts from an empty logo folder and one service whose name and network give the
// relative path 100/news_24.png. The base set-up runs first because dir and broadcast are used
// right after it.
class LogoTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The cache is cleared through the class, not an object, so it can outlive a single
        // LogoDatabase. Without this, answers from one test could leak into the next.
        LogoDatabase::clearCache();
        logos = dir.file("theme/logos");
        reports = dir.file("data/logos");
        // Only the logo folder is made here. The report folder is left out, so a test that finds a
        // marker there also shows that the database made the folders it needed.
        fs::create_directories(logos);
        service = broadcast.addService(1, "News 24", 1);
        service->originalNetwork = 100;
    }
    std::string logos;
    std::string reports;
    FakeService *service = nullptr;
};

TEST_F(LogoTest, ByServiceFindsTheFileWhateverItsCase) {
    // The service leads to news_24.png, but the disk has News_24.PNG. The answer must carry the
    // spelling on disk, since the other would not open on a case-sensitive file system.
    touch(logos + "/100/News_24.PNG");
    LogoDatabase database;
    database.setPath(logos);
    EXPECT_EQ(database.getFilename(service), logos + "/100/News_24.PNG");
    // A URI set on the service wins over the file, which still exists, and comes back unchanged.
    service->setLogoUri("http://logo");
    EXPECT_EQ(database.getFilename(service), "http://logo");
    AvContent program(2, nullptr, AvContent::AV_TYPE_PROGRAM);
    EXPECT_EQ(database.getFilename(&program), "");
}

TEST_F(LogoTest, AMissingLogoIsReportedOnceIntoTheDataFolder) {
    {
        // The inner block ends the database's life before missing_logos.txt is read, so the list
        // is complete even if it is written as late as destruction.
        LogoDatabase database;
        database.setPath(logos);
        database.setReportPath(reports);
        EXPECT_EQ(database.getFilename(service), "");
        // The second miss of the same service must leave a single entry in the list checked below.
        EXPECT_EQ(database.getFilename(service), "");
        EXPECT_TRUE(fs::exists(reports + "/100/news_24.png.missing"));
        EXPECT_EQ(database.getMissingLogos(), std::vector<std::string>{"100/news_24.png // for service: News 24"});
    }
    std::ifstream report(reports + "/missing_logos.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A report that cannot be opened gives an empty string, so the comparison fails.
    std::string contents((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "100/news_24.png // for service: News 24\n");
    // Nothing was written into the theme.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(logos), fs::recursive_directory_iterator()), 0);
}

// Names come from the broadcast, so a look-up must cost little whatever the folder holds: links
// to folders are not followed (a loop would make the search endless), the depth is capped, and
// a miss is remembered until a folder of the tree changes.
TEST_F(LogoTest, ByNameFollowsNoFolderLinksStopsDeepAndRemembersMisses) {
    // The logo sits ten folders below the root, a to j, which must lie beyond the depth cap: its
    // name matches, yet the look-up gives nothing.
    touch(logos + "/a/b/c/d/e/f/g/h/i/j/deep_logo.png");
    touch(logos + "/shared/linked_logo.png");
    fs::create_directories(dir.file("elsewhere"));
    touch(dir.file("elsewhere/outside_logo.png"));
    fs::create_directory_symlink(dir.file("elsewhere"), logos + "/a/outside");
    // A target of ".." is resolved from the folder that holds the link, so /a/up leads back to the
    // logo root and /a/b/up to /a. Following them would give paths such as a/up/a/up without end.
    for (const char *loop : {"/a/up", "/a/b/up", "/shared/up"})
        fs::create_directory_symlink("..", logos + loop);
    fs::create_symlink(logos + "/shared/linked_logo.png", logos + "/a/linked_file_logo.png");
    LogoDatabase database;
    database.setPath(logos);
    EXPECT_EQ(database.getFilename(std::string("Missing")), "");
    EXPECT_EQ(database.getFilename(std::string("Outside Logo")), "");
    EXPECT_EQ(database.getFilename(std::string("Deep Logo")), "");
    // A link to a regular file is that file.
    EXPECT_EQ(database.getFilename(std::string("Linked File Logo")), logos + "/a/linked_file_logo.png");
}

// Look-up by name answers from an index of the logo folder, read again when the tree changes:
// a logo added, also in a folder made after the index and with the folder's time put back,
// is found; one taken away is no longer given.
TEST_F(LogoTest, ByNameAnswersFromAnIndexThatFollowsTheFolder) {
    touch(logos + "/shared/news_24.png");
    LogoDatabase database;
    database.setPath(logos);
    // Asking before the file exists makes the database remember a miss, which the later look-up of
    // the same name has to overcome.
    EXPECT_EQ(database.getFilename(std::string("Missing")), "");
    EXPECT_EQ(database.getFilename(std::string("News 24")), logos + "/shared/news_24.png");

    const std::string folder = logos + "/shared";
    // The folder's time is saved and put back after the new file is added, so comparing
    // modification times alone would show no change.
    const auto before = fs::last_write_time(folder);
    touch(folder + "/missing.png");
    fs::last_write_time(folder, before);
    EXPECT_EQ(database.getFilename(std::string("Missing")), folder + "/missing.png");
    touch(logos + "/new/deeper/late_logo.png");
    EXPECT_EQ(database.getFilename(std::string("Late Logo")), logos + "/new/deeper/late_logo.png");
    fs::remove(folder + "/news_24.png");
    EXPECT_EQ(database.getFilename(std::string("News 24")), "");
    // The move changes two folders at once: the old path must be dropped and the new one found.
    fs::rename(logos + "/new/deeper/late_logo.png", folder + "/late_logo.png");
    EXPECT_EQ(database.getFilename(std::string("Late Logo")), folder + "/late_logo.png");
}

// Only regular files are logos: a pipe would block the reader, a folder is no picture.
TEST_F(LogoTest, OnlyRegularFilesAreLogos) {
    fs::create_directories(logos + "/100");
    // The pipe takes the very path the service look-up wants. The assertion stops the test if the
    // pipe cannot be made, since a miss would then prove nothing.
    ASSERT_EQ(mkfifo((logos + "/100/news_24.png").c_str(), 0600), 0);
    // This folder and the pipe below both have names that begin with the wanted "sport", so they
    // can be refused only for not being regular files.
    fs::create_directories(logos + "/sport/sport_logo.png");
    ASSERT_EQ(mkfifo((logos + "/sport/sport_big.png").c_str(), 0600), 0);
    LogoDatabase database;
    database.setPath(logos);
    database.setReportPath(reports);
    EXPECT_EQ(database.getFilename(service), "");
    EXPECT_EQ(database.getFilename(std::string("Sport")), "");

    // The marker is made afresh, never written through a link or into a pipe.
    fs::create_directories(reports + "/100");
    touch(dir.file("precious.txt"));
    // Removing a path that does not exist is no error, so this works whether or not the look-up
    // above left a marker. The name must be free, or creating the link would fail.
    fs::remove(reports + "/100/news_24.png.missing");
    fs::create_symlink(dir.file("precious.txt"), reports + "/100/news_24.png.missing");
    EXPECT_EQ(database.getFilename(service), "");
    // One byte is what touch wrote. Truncating the file or appending to it through the link would
    // change the size.
    EXPECT_EQ(fs::file_size(dir.file("precious.txt")), 1u);
    FakeService *radio = broadcast.addService(2, "Radio", 2);
    radio->originalNetwork = 100;
    // Opening a pipe for writing normally blocks until a reader comes, so a marker written into it
    // would hang the test here.
    ASSERT_EQ(mkfifo((reports + "/100/radio.png.missing").c_str(), 0600), 0);
    EXPECT_EQ(database.getFilename(radio), "");
}

TEST_F(LogoTest, ByNameSearchesSubfoldersSkipsMarkersAndRemembers) {
    touch(logos + "/a/news_24.png.missing");
    touch(logos + "/b/Sub/News_24_Big.png");
    LogoDatabase database;
    // With no path set, a look-up gives an empty string. That early miss must not hide the file
    // once the path is known.
    EXPECT_EQ(database.getFilename(std::string("News 24")), "");
    database.setPath(logos);
    const std::string found = logos + "/b/Sub/News_24_Big.png";
    EXPECT_EQ(database.getFilename(std::string("News 24")), found);
    // Space or hyphen, upper or lower case: both spellings lead to the same file, whose own name
    // goes on after the match with "_Big".
    EXPECT_EQ(database.getFilename(std::string("news-24")), found);
    EXPECT_EQ(database.getFilename(std::string("Sport")), "");
    // The letter ä is two bytes in UTF-8 and each becomes an underscore, hence the double one in
    // the result. Case is kept at this step.
    EXPECT_EQ(LogoDatabase::legalizeFilename("Yle T\xc3\xa4ma 1"), "Yle_T__ma_1");
}

namespace {

// Atomic because the tests poll it while the hook may be counting on another thread.
std::atomic<int> ticks{0};

void countTick(void *) { ++ticks; }

// Writes into a log that it does not own and that several listeners share, so the order of entries
// shows the order of calls. The log has no lock: notifications sent from a second thread must be
// ones this class ignores, such as notifyRecordingActive.
struct CountingRecorderListener : RecorderListener {
    explicit CountingRecorderListener(std::vector<std::string> *log, std::string name) : log(log), name(name) {}
    void notifyScheduledRecordingUpdated(Scheduling *) override {}
    void notifyRecordingActive(Scheduling *) override {}
    void notifyRecordingActivating(Scheduling *, unsigned int seconds, std::vector<Scheduling *> conflicts) override {
        log->push_back(name + ":activating:" + std::to_string(seconds) + ":" + std::to_string(conflicts.size()));
    }
    void notifyRecordingDeactive(Scheduling *) override {}
    void notifyDeviceFull(Scheduling *) override { log->push_back(name + ":full"); }
    void notifyPlaylistUpdated(Playlist *, std::vector<Clip *>) override {}
    std::vector<std::string> *log;
    std::string name;
};

// Fills in the recorder's virtual functions with empty answers, so that the tests exercise the
// listener handling inherited from Recorder.
class BareRecorder : public Recorder {
public:
    BareRecorder() : Recorder(nullptr) {}
    bool isAvailable() override { return true; }
    bool init() override { return true; }
    void deactivate() override {}
    Scheduling *record(Program *) override { return nullptr; }
    bool cancelScheduling(Scheduling *) override { return false; }
    Scheduling *getSchedulingForProgram(Program *) override { return nullptr; }
    Recording *timeshift(Service *, int) override { return nullptr; }
    bool endTimeshift(Recording *) override { return false; }
    std::vector<Playlist *> getPlaylists() override { return {}; }
    std::vector<Playlist *> getRecordings() override { return {}; }
    std::vector<Playlist *> getSchedulings() override { return {}; }
    std::vector<Recording *> getRecorded() override { return {}; }
    std::vector<Scheduling *> getScheduled() override { return {}; }
    bool deleteRecording(Recording *) override { return false; }
    std::vector<Scheduling *> getConflicting(Program *) override { return {}; }
    std::string getLastError() override { return {}; }
    void refresh() override {}
};

} // namespace

class PlayerTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The count is reset before the hook is installed, so a tick that comes right after
        // installation is not lost.
        ticks = 0;
        ContentEngine::setKeepAwakeHook(countTick, nullptr);
    }
    void TearDown() override {
        // The hook is set on the class and would outlast the test, so it is taken out before the
        // base fixture is torn down.
        ContentEngine::setKeepAwakeHook(nullptr, nullptr);
        ContentTest::TearDown();
    }
};

TEST_F(PlayerTest, APlayerKeepsTheDesktopAwakeEveryThirtySecondsUntilDeleted) {
    FakeService *service = broadcast.addService(1, "One", 1);
    Player *player = Player::createPlayer(service, nullptr, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getContent(), service);
    clock.advance(std::chrono::seconds(29));
    // That nothing happens can only be shown by waiting, so this spends 200 ms of real time while
    // the test clock stands at 29 seconds. One more second makes 30 and brings the first tick.
    EXPECT_FALSE(eventually([] { return ticks > 0; }, std::chrono::milliseconds(200)));
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(eventually([] { return ticks == 1; }));
    clock.advance(std::chrono::seconds(30));
    ASSERT_TRUE(eventually([] { return ticks == 2; }));
    delete player;
    // Sixty seconds would be worth two more ticks. The hook is still installed, so the silence
    // comes from deleting the player.
    clock.advance(std::chrono::seconds(60));
    EXPECT_FALSE(eventually([] { return ticks > 2; }, std::chrono::milliseconds(200)));
}

TEST_F(PlayerTest, BaseDefaultsAndContentWithoutPlugin) {
    engine_test::FakePlayer player;
    EXPECT_EQ(player.getDuration(), 0u);
    EXPECT_EQ(player.getBufferEnd(), 0u);
    EXPECT_TRUE(player.pause(true));
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.getAudioLanguages().empty());
    // The value is a mere marker for a window handle; the test compares it and never dereferences
    // it.
    Canvas canvas(reinterpret_cast<void *>(0x42));
    player.setCanvas(&canvas);
    EXPECT_EQ(player.getCanvas()->getWindowId(), reinterpret_cast<void *>(0x42));
    // Content built with a null second argument gets no player and type 0, so callers must check
    // the pointer they receive.
    AvContent orphan(1, nullptr, AvContent::AV_TYPE_CLIP);
    EXPECT_EQ(Player::createPlayer(&orphan, nullptr, nullptr), nullptr);
    EXPECT_EQ(Player::getPlayerType(&orphan), 0);
    // The hook runs within this call, so the count is checked at once without moving the clock. A
    // count of exactly 1 also shows that nothing above had ticked.
    player.preventPowerSaving();
    EXPECT_EQ(ticks, 1);
}

TEST(RecorderTest, ListenersHearEachNotificationInOrder) {
    std::vector<std::string> log;
    CountingRecorderListener first(&log, "first");
    CountingRecorderListener second(&log, "second");
    BareRecorder recorder;
    recorder.addRecorderListener(&first);
    recorder.addRecorderListener(&second);
    // Adding a listener again is not ignored: it holds two entries and is called twice for each
    // notification.
    recorder.addRecorderListener(&second);
    recorder.sendNotifyDeviceFull(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first:full", "second:full", "second:full"}));
    log.clear();
    // One removal takes every entry of the listener.
    recorder.removeRecorderListener(&second);
    // This listener was never added. Removing it must do nothing and leave the first one in place.
    CountingRecorderListener stranger(&log, "stranger");
    recorder.removeRecorderListener(&stranger);
    recorder.sendNotifyRecordingActivating(nullptr, 60, {nullptr, nullptr});
    EXPECT_EQ(log, std::vector<std::string>{"first:activating:60:2"});
    EXPECT_EQ(recorder.getRecordingDirectory(), "");
}

// The interface adds and removes its listener on its own thread while the recorder reports on
// a thread of the core; a listener may also leave from inside a notification.
TEST(RecorderTest, ListenersComeAndGoWhileTheRecorderReports) {
    std::vector<std::string> log;
    CountingRecorderListener steady(&log, "steady");
    BareRecorder recorder;
    recorder.addRecorderListener(&steady);
    std::atomic<bool> done{false};
    std::thread reporting([&] {
        while (!done)
            recorder.sendNotifyRecordingActive(nullptr);
    });
    // Counts its calls in an atomic, because the reporting thread writes the number while the test
    // thread reads it.
    struct Quiet : RecorderListener {
        void notifyScheduledRecordingUpdated(Scheduling *) override {}
        void notifyRecordingActive(Scheduling *) override { ++calls; }
        void notifyRecordingActivating(Scheduling *, unsigned int, std::vector<Scheduling *>) override {}
        void notifyRecordingDeactive(Scheduling *) override {}
        void notifyDeviceFull(Scheduling *) override {}
        void notifyPlaylistUpdated(Playlist *, std::vector<Clip *>) override {}
        std::atomic<int> calls{0};
    };
    for (int i = 0; i < 200; ++i) {
        // The listener is freed at the end of each round, so a call arriving after its removal
        // could touch freed memory. Removal therefore has to wait for a notification already under
        // way.
        auto passing = std::make_unique<Quiet>();
        recorder.addRecorderListener(passing.get());
        recorder.removeRecorderListener(passing.get());
        // Read only after removal has returned. It may be zero, since the reporter need not have
        // come round while the listener was registered.
        const int heard = passing->calls;
        std::this_thread::yield();
        EXPECT_EQ(passing->calls, heard); // nothing reaches a removed listener
    }
    done = true;
    // Joining comes before the part below, which writes to the unlocked log. A thread object
    // destroyed while still joinable would also end the program.
    reporting.join();

    // Removes itself from inside its own callback. A recorder that held a non-recursive lock
    // during the call would deadlock here, and one that walked its live list could lose its place.
    struct Leaving : CountingRecorderListener {
        Leaving(Recorder *recorder, std::vector<std::string> *log)
            : CountingRecorderListener(log, "leaving"),
              recorder(recorder) {}
        void notifyDeviceFull(Scheduling *) override {
            log->push_back(name + ":full");
            recorder->removeRecorderListener(this);
        }
        Recorder *recorder;
    };
    Leaving leaving(&recorder, &log);
    // Steady is taken out and added again behind the leaving listener, so the removal happens
    // while another listener is still waiting its turn. The first notification reaches both, the
    // second only steady.
    recorder.removeRecorderListener(&steady);
    recorder.addRecorderListener(&leaving);
    recorder.addRecorderListener(&steady);
    recorder.sendNotifyDeviceFull(nullptr);
    recorder.sendNotifyDeviceFull(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving:full", "steady:full", "steady:full"}));
}
