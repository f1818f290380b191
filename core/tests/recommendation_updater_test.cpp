/*
 * Drives CeRecommendationUpdater with fake plug-ins and checks the counts it leaves on programmes
 * and clips. A social plug-in supplies counts when asked or sends fetched lists to its listeners;
 * the updater turns both into jobs that run in order on another thread. Because of that thread,
 * tests wait with eventually, hold a job at a Gate, or send a "Marker" recommendation last and
 * wait for its count. Several call Stop before reading results, so that no job is still changing
 * them.
 */
#include "morvane/CeRecommendationUpdater.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "engine_test/fakes.h"
#include "vemo_test/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using engine_test::FakeBroadcastPlugin;
using engine_test::FakeService;
using engine_test::FakeSocialMediaPlugin;
using engine_test::FakeStreamingPlugin;
using vemo_test::eventually;

namespace {

// Holds the callers of wait() until it is opened.
class Gate {
public:
    // Closing affects later callers of wait() alone; one that has already passed goes on.
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notified after the lock is released, so a woken thread need not block on the mutex at
        // once. Waiters and someoneWaits share this condition variable, hence notify_all.
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        // The arrival is counted and announced before the thread sleeps, which is what wakes
        // someoneWaits. With the gate open the count rises and falls under one hold of the lock,
        // so a caller that passes straight through is not reported.
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        --waiting_;
    }
    // Gives up after ten seconds and returns false, so a job that never arrives fails the test
    // instead of hanging it.
    bool someoneWaits() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return waiting_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int waiting_ = 0;
};

// An empty title stands for every programme of the named service, and an empty service for any
// channel. A clipUrl names a clip to be created; an entry with all three empty asks for nothing.
struct Recommendation {
    std::string title;
    std::string service;
    std::string clipUrl;
};

// A social-media plug-in whose counts are set by title and whose notifications the test sends.
class SocialPlugin : public FakeSocialMediaPlugin {
public:
    // The test's record, not the fake's own of that name.
    using Recommendation = ::Recommendation;

    int getRecommendationCount(AvContent *content, int, std::string) override {
        // The gate comes before the mutex, so askedCount can be read while a job is held here. A
        // held call is not in the count until the gate opens.
        gate.wait();
        std::lock_guard lock(mutex_);
        ++asked;
        const auto found = counts.find(content->getTitle());
        return found == counts.end() ? 0 : found->second;
    }
    bool isLoggedIn() override { return loggedIn; }
    std::vector<Recommender *> getRecommendationsByType(AvContent::AvType, int, std::string) override {
        return make(clips);
    }

    // Each listener gets its own set of new recommenders, because the receiver deletes them. The
    // callbacks run on the calling test's thread with lock_ held.
    void fetched(const std::vector<Recommendation> &list) {
        std::lock_guard lock(lock_);
        for (SocialMediaPluginListener *listener : socialListeners_)
            listener->notifyRecommendationsFetched(this, make(list));
    }
    void logOut() {
        std::lock_guard lock(lock_);
        for (SocialMediaPluginListener *listener : socialListeners_)
            listener->notifyUserLoggedOut(this, "someone");
    }
    void logIn() {
        std::lock_guard lock(lock_);
        for (SocialMediaPluginListener *listener : socialListeners_)
            listener->notifyUserLoggedIn(this, "someone", "1");
    }
    size_t listeners() {
        std::lock_guard lock(lock_);
        return socialListeners_.size();
    }
    int askedCount() {
        std::lock_guard lock(mutex_);
        return asked;
    }

    std::map<std::string, int> counts; // set before the updater starts
    // Read without a lock when the updater asks for recommendations by type, so fill it before the
    // updater starts.
    std::vector<Recommendation> clips;
    std::atomic<bool> loggedIn{false};
    Gate gate;

private:
    std::vector<Recommender *> make(const std::vector<Recommendation> &list) {
        std::vector<Recommender *> made;
        for (const Recommendation &entry : list) {
            auto *recommender = new Recommender(0, this);
            recommender->programTitle = entry.title;
            recommender->serviceName = entry.service;
            recommender->clipUrl = entry.clipUrl;
            made.push_back(recommender);
        }
        return made;
    }

    std::mutex mutex_;
    int asked = 0;
};

// A streaming plug-in whose clip creation fails until told otherwise.
class RecordingStreamingPlugin : public FakeStreamingPlugin {
public:
    // Each address is noted before the result is returned, so failed attempts are in the list too,
    // in the order they were made.
    bool createClip(std::string url, Playlist *) override {
        std::lock_guard lock(mutex_);
        attempts.push_back(url);
        return resolves;
    }
    std::vector<std::string> tried() {
        std::lock_guard lock(mutex_);
        return attempts;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> attempts;
    bool resolves = false;
};

// A broadcast plug-in whose first programme, "News" on One, is held at a gate while its title
// is read, so that a test acts while a job compares it.
class HeldBroadcastPlugin : public FakeBroadcastPlugin {
public:
    class HeldProgram : public Program {
    public:
        // The title is set once here; the wait happens in getTitle, which reaches the owner's gate
        // through the stored pointer.
        explicit HeldProgram(HeldBroadcastPlugin *owner) : Program(100, owner), owner_(owner) { setTitle("News"); }
        std::string getTitle() override {
            owner_->gate.wait();
            return Program::getTitle();
        }

    private:
        HeldBroadcastPlugin *owner_;
    };

    HeldBroadcastPlugin() { held.setService(one); }
    std::vector<Program *> getPrograms() override {
        std::vector<Program *> programs = FakeBroadcastPlugin::getPrograms();
        // Placed in front so that a job meets the held programme before the ordinary "News" on the
        // same channel. The insertion changes the local copy of the list.
        programs.insert(programs.begin(), &held);
        return programs;
    }

    // Members are initialised in this order: the service has to exist before the programme added
    // to it, and held is destroyed before the gate it waits on.
    Gate gate;
    FakeService *one = addService(1, "One", 1);
    Program *news = addProgram(one, 1, "News", 1000, 2000);
    HeldProgram held{this};
};

class RecommendationUpdaterTest : public ::testing::Test {
protected:
    // Channel One carries "News" and "Film", channel Two "News" and "Marker". The title shared by
    // both channels lets a test tell a match by title from a match by title and channel.
    void SetUp() override {
        broadcast.setState(Plugin::PLUGIN_STATE_READY);
        news = broadcast.addService(1, "One", 1);
        sport = broadcast.addService(2, "Two", 2);
        newsOnOne = broadcast.addProgram(news, 1, "News", 1000, 2000);
        filmOnOne = broadcast.addProgram(news, 2, "Film", 2000, 3000);
        newsOnTwo = broadcast.addProgram(sport, 3, "News", 1000, 2000);
        marker = broadcast.addProgram(sport, 4, "Marker", 2000, 3000);
    }
    void TearDown() override {
        // The updater goes first, while the engine and the plug-ins it listens to still exist. The
        // plug-ins are members of the fixture and so outlive the engine's closing below.
        updater.reset();
        ContentEngine::getInstance()->close();
        ContentEngine::freeInstance();
    }

    // Used for the social plug-ins; the broadcast plug-in is given to the updater directly as its
    // owner and is not loaded into the engine.
    void load(Plugin &plugin) { ContentEngine::getInstance()->addPlugin(&plugin); }
    CeRecommendationUpdater &make(Plugin *owner) {
        updater = std::make_unique<CeRecommendationUpdater>(owner, AvContent::AV_TYPE_PROGRAM);
        return *updater;
    }
    // Order: News on One, Film on One, News on Two. The marker is left out, so expected values
    // need not mention it.
    std::vector<int> counts() {
        return {newsOnOne->getRecommendationsCount(), filmOnOne->getRecommendationsCount(),
                newsOnTwo->getRecommendationsCount()};
    }

    FakeBroadcastPlugin broadcast;
    FakeService *news = nullptr;
    FakeService *sport = nullptr;
    Program *newsOnOne = nullptr;
    Program *filmOnOne = nullptr;
    Program *newsOnTwo = nullptr;
    Program *marker = nullptr; // recommended last, to see that a job has come to its end
    SocialPlugin social;
    RecordingStreamingPlugin streaming; // its clips outlive the engine's playlists
    SocialPlugin otherSocial;
    std::unique_ptr<CeRecommendationUpdater> updater;
};

// Before Start the calls report false, no listener is registered and no plug-in is asked for a
// count.
TEST_F(RecommendationUpdaterTest, DoesNothingBeforeItIsStarted) {
    load(social);
    CeRecommendationUpdater &counter = make(&broadcast);
    EXPECT_FALSE(counter.updateContentRecommendations({}, nullptr));
    EXPECT_FALSE(counter.cancelJobsForPlugin());
    EXPECT_EQ(social.listeners(), 0u);
    // Handed over while stopped, the recommenders are still the updater's to delete.
    counter.notifyRecommendationsFetched(&social, {new Recommender(0, &social)});
    EXPECT_EQ(social.askedCount(), 0);
}

TEST_F(RecommendationUpdaterTest, SumsTheCountsOfEverySocialPlugin) {
    social.counts = {{"News", 2}};
    otherSocial.counts = {{"News", 1}};
    load(social);
    load(otherSocial);
    // An old value of 7 must end as 0, which shows that a full count replaces the number and does
    // not add to it.
    filmOnOne->setRecommendationsCount(7);
    CeRecommendationUpdater &counter = make(&broadcast);
    ASSERT_TRUE(counter.Start());
    EXPECT_EQ(social.listeners(), 1u);

    ASSERT_TRUE(counter.updateContentRecommendations({}, nullptr));
    // Four programmes mean four questions to each plug-in. Stop then waits for the running job, so
    // the sums are final: 2 + 1 = 3 for both "News" programmes.
    EXPECT_TRUE(eventually([&] { return otherSocial.askedCount() == 4; }));
    counter.Stop();
    EXPECT_EQ(counts(), (std::vector<int>{3, 0, 3}));
    EXPECT_EQ(social.listeners(), 0u);
}

// No update is requested here; Start alone must begin the count when a loaded social plug-in
// reports a logged-in user.
TEST_F(RecommendationUpdaterTest, StartCountsForAPluginWithAUserLoggedIn) {
    social.counts = {{"Film", 4}};
    social.loggedIn = true;
    load(social);
    ASSERT_TRUE(make(&broadcast).Start());
    EXPECT_TRUE(eventually([&] { return filmOnOne->getRecommendationsCount() == 4; }));
}

TEST_F(RecommendationUpdaterTest, FetchedRecommendationsRaiseTheProgrammesTheyName) {
    struct Row {
        const char *name;
        std::vector<Recommendation> fetched;
        std::vector<int> counts; // News on One, Film on One, News on Two
    };
    // Each recommender adds one to each programme it matches. In the last row "Film" on any
    // channel and "Film" on One both match the same programme, giving 2.
    const Row rows[] = {
        {"title on any channel", {{"News", "", ""}}, {1, 0, 1}},
        {"title on one channel", {{"News", "Two", ""}}, {0, 0, 1}},
        {"whole channel", {{"", "One", ""}}, {1, 1, 0}},
        {"unknown channel", {{"", "Three", ""}}, {0, 0, 0}},
        {"two recommenders", {{"Film", "", ""}, {"Film", "One", ""}}, {0, 2, 0}},
    };
    load(social);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Fetched lists add to the existing number, so each row must start from zero, the marker
        // included, or its wait would end too early.
        for (Program *program : {newsOnOne, filmOnOne, newsOnTwo, marker})
            program->setRecommendationsCount(0);
        CeRecommendationUpdater &counter = make(&broadcast);
        ASSERT_TRUE(counter.Start());
        std::vector<Recommendation> fetched = row.fetched;
        // The marker goes at the end of the same list, so its count of 1 shows that the
        // recommenders before it have been handled.
        fetched.push_back({"Marker", "", ""});
        social.fetched(fetched);
        ASSERT_TRUE(eventually([&] { return marker->getRecommendationsCount() == 1; }));
        counter.Stop();
        EXPECT_EQ(counts(), row.counts);
    }
}

// Four separate lists are sent without waiting between them. Jobs run in order, so once the
// marker's list is counted the three before it are done, and none may have replaced another.
TEST_F(RecommendationUpdaterTest, ListsFetchedInQuickSuccessionAreAllCounted) {
    load(social);
    CeRecommendationUpdater &counter = make(&broadcast);
    ASSERT_TRUE(counter.Start());
    social.fetched({{"News", "One", ""}});
    social.fetched({{"Film", "", ""}});
    social.fetched({{"News", "Two", ""}});
    social.fetched({{"Marker", "", ""}});
    ASSERT_TRUE(eventually([&] { return marker->getRecommendationsCount() == 1; }));
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1}));
}

TEST_F(RecommendationUpdaterTest, StopWaitsForTheRunningJobAndEndsIt) {
    social.counts = {{"News", 1}, {"Film", 1}};
    load(social);
    CeRecommendationUpdater &counter = make(&broadcast);
    ASSERT_TRUE(counter.Start());
    // Closed after Start and before the request, so the job stops at its first question, the one
    // about "News" on One.
    social.gate.close();
    ASSERT_TRUE(counter.updateContentRecommendations({}, nullptr));
    ASSERT_TRUE(social.gate.someoneWaits());

    // Stop blocks until the job ends, so it runs on a thread of its own while the test keeps
    // control of the gate. The 300 ms wait shows that it really blocks.
    auto stopped = std::async(std::launch::async, [&] { return counter.Stop(); });
    EXPECT_EQ(stopped.wait_for(300ms), std::future_status::timeout) << "Stop returned while a job was running";
    social.gate.open();
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(counter.IsStarted());
    // The job ended at the programme it was counting.
    EXPECT_EQ(social.askedCount(), 1);
    // "Film" would have been given 1 had the job gone on; its 0 shows that the job ended after the
    // first programme.
    EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0}));
}

// Stopped while a fetched list is compared with the programmes, the job ends before the next
// programme: neither the later programme of that title nor the list's later recommenders count.
TEST_F(RecommendationUpdaterTest, StopEndsAFetchedListBeforeTheNextProgramme) {
    load(social);
    HeldBroadcastPlugin owner;
    // Declared after the owner, so the updater is destroyed first and does not outlive the plug-in
    // whose programmes it reads.
    CeRecommendationUpdater counter(&owner, AvContent::AV_TYPE_PROGRAM);
    ASSERT_TRUE(counter.Start());
    owner.gate.close();
    social.fetched({{"News", "", ""}, {"", "One", ""}});
    ASSERT_TRUE(owner.gate.someoneWaits());

    auto stopped = std::async(std::launch::async, [&] { return counter.Stop(); });
    // The stop must be under way before the gate opens, or the job could move on to the next
    // programme first. IsStarted turns false before Stop returns, which makes this wait possible.
    ASSERT_TRUE(eventually([&] { return !counter.IsStarted(); }));
    owner.gate.open();
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready);
    // The entry for channel One would raise the held programme to 2 if the list went on, so
    // exactly 1 shows that it did not.
    EXPECT_EQ(owner.held.getRecommendationsCount(), 1) << "the comparison under way ends";
    EXPECT_EQ(owner.news->getRecommendationsCount(), 0);
}

TEST_F(RecommendationUpdaterTest, ALogoutDropsThePendingListsOfThatPluginOnly) {
    load(social);
    load(otherSocial);
    CeRecommendationUpdater &counter = make(&broadcast);
    ASSERT_TRUE(counter.Start());
    // A held job keeps the next lists waiting in the queue, which gives the logout something to
    // drop.
    social.gate.close();
    ASSERT_TRUE(counter.updateContentRecommendations({}, nullptr));
    ASSERT_TRUE(social.gate.someoneWaits());

    social.fetched({{"News", "One", ""}});
    otherSocial.fetched({{"Film", "", ""}});
    social.logOut();
    social.gate.open();
    otherSocial.fetched({{"Marker", "", ""}});
    ASSERT_TRUE(eventually([&] { return marker->getRecommendationsCount() == 1; }));
    counter.Stop();
    // The "News" list of the plug-in that logged out is gone, while the other plug-in's "Film"
    // list still counts. The marker's list was queued after both, so its arrival shows that
    // neither is still waiting.
    EXPECT_EQ(counts(), (std::vector<int>{0, 1, 0}));
}

// A queued job holds one reference on each of its clips. The login must give it back as soon as
// the job is dropped, so the count is checked while the gate is still closed and the first job has
// not moved.
TEST_F(RecommendationUpdaterTest, ALoginReplacesPendingWorkAndGivesItsClipsBack) {
    load(social);
    Clip *clip = streaming.makeClip("c1", "Clip");
    const int references = clip->getReferenceCount();
    CeRecommendationUpdater &counter = make(&broadcast);
    ASSERT_TRUE(counter.Start());
    social.gate.close();
    ASSERT_TRUE(counter.updateContentRecommendations({}, nullptr));
    ASSERT_TRUE(social.gate.someoneWaits());

    Playlist *recommended = ContentEngine::getInstance()->getPlaylist("ce_playlist_recommended");
    ASSERT_TRUE(counter.updateContentRecommendations({clip}, recommended));
    EXPECT_EQ(clip->getReferenceCount(), references + 1);
    social.logIn();
    EXPECT_EQ(clip->getReferenceCount(), references);
    social.gate.open();
    counter.Stop();
    // The dropped job must not run after all: once the updater has stopped, the clip is still not
    // in the playlist.
    EXPECT_EQ(recommended->indexOf(clip), -1);
}

TEST_F(RecommendationUpdaterTest, CountedClipsJoinTheRecommendedPlaylist) {
    social.counts = {{"Clip", 5}};
    load(social);
    Clip *clip = streaming.makeClip("c1", "Clip");
    const int references = clip->getReferenceCount();
    CeRecommendationUpdater &counter = make(&broadcast);
    ASSERT_TRUE(counter.Start());
    Playlist *recommended = ContentEngine::getInstance()->getPlaylist("ce_playlist_recommended");
    // The null entry is there on purpose: the job has to pass over it and still add the real clip.
    ASSERT_TRUE(counter.updateContentRecommendations({clip, nullptr}, recommended));
    EXPECT_TRUE(eventually([&] { return recommended->indexOf(clip) == 0; }));
    // Stopping first lets the job finish and release its reference; read earlier, the count could
    // still include it.
    counter.Stop();
    EXPECT_EQ(clip->getRecommendationsCount(), 5);
    // The playlist holds the clip now; the job's own reference is gone.
    EXPECT_EQ(clip->getReferenceCount(), references + 1);
}

// A clip address the streaming plug-in cannot resolve at once is tried once more, a minute
// later when it came with fetched recommendations, half a minute when counting everything.
TEST_F(RecommendationUpdaterTest, AnUnresolvedClipAddressIsTriedOnceMoreAfterItsDelay) {
    const std::string a = "http://clips.example/a", b = "http://clips.example/b";
    struct Row {
        const char *name;
        std::chrono::seconds delay;
        bool fetched; // else everything is counted, which asks the social plug-in for its clips
    };
    const Row rows[] = {{"fetched", 60s, true}, {"counting everything", 30s, false}};
    social.clips = {{"", "", a}, {"", "", b}};
    load(social);
    // Time moves only when the test calls advance, so delays of 30 and 60 seconds are checked
    // without waiting for them.
    vemo_test::ManualClock clock;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh owner for each row starts with an empty list of attempts, so the expected sizes
        // of 2 and 4 hold for both rows.
        RecordingStreamingPlugin owner;
        CeRecommendationUpdater counter(&owner, AvContent::AV_TYPE_PROGRAM);
        ASSERT_TRUE(counter.Start());
        if (row.fetched) {
            // The second entry has no clip address and must cause no attempt; otherwise the list
            // would hold more than a and b.
            social.fetched({{"", "", a}, {"", "", ""}});
            // Jobs run in order, so once the second job's clip is tried the first has armed its retry.
            social.fetched({{"", "", b}});
        } else {
            ASSERT_TRUE(counter.updateContentRecommendations({}, nullptr));
        }
        ASSERT_TRUE(eventually([&] { return owner.tried().size() == 2; }));

        // One second short of the delay there must still be two attempts; the last second then
        // brings both retries. For the fetched row that is 59 s and then 60 s.
        clock.advance(row.delay - 1s);
        ASSERT_TRUE(clock.settle());
        EXPECT_EQ(owner.tried().size(), 2u);
        clock.advance(1s);
        EXPECT_TRUE(eventually([&] { return owner.tried().size() == 4; }));
        // A further two minutes is longer than either delay, so a third attempt would show up as a
        // fifth entry. The exact order a, b, a, b also shows that each address was retried once.
        clock.advance(120s);
        ASSERT_TRUE(clock.settle());
        EXPECT_EQ(owner.tried(), (std::vector<std::string>{a, b, a, b}));
    }
}

} // namespace
