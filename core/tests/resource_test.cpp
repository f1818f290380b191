#include "morvane/CeResourceLoader.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_db.h"
#include "vemo/mibu_os.h"
#include "vemo_test/clock.h"
#include "vemo_test/damage.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using vemo_test::eventually;
using vemo_test::HttpReply;
using vemo_test::LoopbackHttpServer;
using vemo_test::TempDir;
namespace fs = std::filesystem;

namespace {

HttpReply answer(std::string body, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Every outcome a listener hears, as text, in arrival order.
class Journal : public ResourceListener {
public:
    void notifyResourceLoaded(int requestId, Resource *, bool ok) override {
        std::lock_guard lock(mutex_);
        outcomes_.push_back(std::to_string(requestId) + (ok ? " ok" : " failed"));
    }
    void notifyResourceProgress(int, Resource *, int percent, int received, int total) override {
        std::lock_guard lock(mutex_);
        percents_.push_back(percent);
        if (received == total)
            ++callsAtTheEnd_;
    }
    std::vector<std::string> outcomes() const {
        std::lock_guard lock(mutex_);
        return outcomes_;
    }
    std::vector<int> percents() const {
        std::lock_guard lock(mutex_);
        return percents_;
    }
    int callsAtTheEnd() const {
        std::lock_guard lock(mutex_);
        return callsAtTheEnd_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> outcomes_;
    std::vector<int> percents_;
    int callsAtTheEnd_ = 0;
};

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override { CeResourceLoader::setWorkingDirectory(cacheDir()); }
    void TearDown() override {
        CeResourceLoader::releaseAll();
        ContentEngine::freeInstance();
    }

    std::string cacheDir() const { return dir.file("resources"); }

    // Names in the cache folder other than its database's files.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(cacheDir()))
            if (entry.path().filename().string().rfind("cerl_db.dat", 0) != 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    uint32_t cacheRows(const std::string &url) const {
        mibu_database *db = nullptr;
        if (mibu_db_open((cacheDir() + "/cerl_db.dat").c_str(), &db, 0) != 0)
            return UINT32_MAX;
        mibu_db_value value{};
        value.type = MIBU_DB_TEXT;
        value.text = url.c_str();
        mibu_db_result *rows = nullptr;
        const uint32_t count = mibu_db_executep(db, "SELECT * FROM resource WHERE url = ?;", &rows, 1, &value) == 0
                                   ? mibu_db_result_get_row_count(rows)
                                   : UINT32_MAX;
        mibu_db_result_free(rows);
        mibu_db_close(db);
        return count;
    }

    // Loads with policy `policy` and waits for the outcome.
    Resource *fetch(const std::string &path, int policy = Resource::POLICY_PERSISTENT) {
        Resource *resource = CeResourceLoader::getResource(server.url(path), 3);
        Journal journal;
        resource->load(7, &journal, policy, "tag");
        EXPECT_TRUE(eventually([&] { return !journal.outcomes().empty(); }));
        return resource;
    }

    static std::string contents(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir;
    LoopbackHttpServer server;
};

TEST_F(ResourceTest, TwoListenersOfOneResourceShareOneTransfer) {
    HttpReply slow = answer("picture bytes");
    slow.delay = 200ms;
    server.route("/logo.jpg", slow);
    Resource *resource = CeResourceLoader::getResource(server.url("/logo.jpg"), 3);
    ASSERT_EQ(resource, CeResourceLoader::getResource(server.url("/logo.jpg"), 0));

    Journal first, second;
    resource->load(1, &first, Resource::POLICY_PERSISTENT, "a");
    resource->load(2, &second, Resource::POLICY_PERSISTENT, "b");
    resource->load(2, &second, Resource::POLICY_PERSISTENT, "b");
    EXPECT_EQ(resource->getDownloadState(), Resource::STATE_LOADING);
    ASSERT_TRUE(eventually([&] { return !first.outcomes().empty() && !second.outcomes().empty(); }));

    EXPECT_THAT(first.outcomes(), ElementsAre("2 ok"));
    EXPECT_THAT(second.outcomes(), ElementsAre("2 ok"));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(resource->isLoaded());
    EXPECT_EQ(resource->getDownloadState(), Resource::STATE_LOADED);
    EXPECT_EQ(resource->getProgress(), 100);
    EXPECT_EQ(fs::path(resource->getPath()).parent_path(), fs::path(cacheDir()));
    EXPECT_EQ(contents(resource->getPath()), "picture bytes");
    EXPECT_EQ(cacheFiles().size(), 1u) << "no temporary file stays";
    EXPECT_EQ(cacheRows(server.url("/logo.jpg")), 1u);
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, true), 13);
}

// A listener that loads a resource already loaded is answered at once with its own request id
// and kept nowhere, so that a later download of the resource never reaches it.
TEST_F(ResourceTest, ALoadOfALoadedResourceIsAnsweredAtOnceAndForgotten) {
    server.route("/logo.png", answer("logo"));
    Resource *remote = fetch("/logo.png");
    ASSERT_TRUE(remote->isLoaded());
    const std::string photo = dir.file("photo.png");
    vemo_test::write_file(photo, "mine");
    Resource *local = CeResourceLoader::getResource("file://" + photo, 3);
    for (Resource *resource : {remote, local}) {
        auto late = std::make_unique<Journal>();
        resource->load(11, late.get(), Resource::POLICY_DISK, "late");
        EXPECT_EQ(late->outcomes(), std::vector<std::string>{"11 ok"});
        EXPECT_EQ(resource->getCachePolicy(), Resource::POLICY_PERSISTENT);
    }

    remote->deleteResource({});
    Journal next;
    remote->load(12, &next, Resource::POLICY_PERSISTENT, "next");
    EXPECT_TRUE(eventually([&] { return next.outcomes() == std::vector<std::string>{"12 ok"}; }));
}

// A download brings at most its budget to the disk, and a server that never finishes holds a
// loader no longer than the longest transfer.
TEST_F(ResourceTest, DownloadsStopAtTheirBudgetAndTheLongestTransfer) {
    ASSERT_TRUE(CeResourceLoader::setCacheSize(2000, Resource::POLICY_PERSISTENT, true));
    HttpReply endless = answer(std::string(1000, 'e'));
    endless.endless = true;
    server.route("/endless.jpg", endless);
    server.route("/announced.jpg", answer(std::string(2001, 'a')));
    server.route("/fits.jpg", answer(std::string(1500, 'f')));
    HttpReply slow = answer(std::string(100, 's'));
    slow.trickle = 200ms;
    server.route("/slow.mp4", slow);
    CeHttpClient::setLongestTransfer(1);
    for (const char *path : {"/endless.jpg", "/announced.jpg", "/slow.mp4"}) {
        SCOPED_TRACE(path);
        Resource *resource = CeResourceLoader::getResource(server.url(path), 3);
        Journal journal;
        resource->load(7, &journal, Resource::POLICY_PERSISTENT, "");
        ASSERT_TRUE(eventually([&] { return !journal.outcomes().empty(); }, 5s));
        EXPECT_EQ(journal.outcomes(), std::vector<std::string>{"7 failed"});
        EXPECT_FALSE(resource->isLoaded());
        EXPECT_THAT(cacheFiles(), IsEmpty());
    }
    CeHttpClient::setLongestTransfer(0);
    EXPECT_TRUE(fetch("/fits.jpg")->isLoaded());
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, true), 1500);
}

TEST_F(ResourceTest, AddressesThatNameOnlyADifferentCharacterGetFilesOfTheirOwn) {
    server.route("/a?b.jpg", answer("question"));
    server.route("/a*b.jpg", answer("star"));
    Resource *question = fetch("/a?b.jpg");
    Resource *star = fetch("/a*b.jpg");
    EXPECT_NE(question->getPath(), star->getPath());
    EXPECT_EQ(contents(question->getPath()), "question");
    EXPECT_EQ(contents(star->getPath()), "star");
}

struct FailureCase {
    const char *name;
    HttpReply reply;
    bool unreachable; // the address leads nowhere: no HTTP answer at all
};

class ResourceFailureTest : public ResourceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResourceFailureTest, FailedDownloadIsReportedAndLeavesNothingBehind) {
    server.route("/thing.jpg", GetParam().reply);
    const std::string url = GetParam().unreachable ? "http://127.0.0.1:1/thing.jpg" : server.url("/thing.jpg");
    Resource *resource = CeResourceLoader::getResource(url, 3);
    Journal journal;
    resource->load(3, &journal, Resource::POLICY_PERSISTENT, "");
    ASSERT_TRUE(eventually([&] { return !journal.outcomes().empty(); }));

    EXPECT_THAT(journal.outcomes(), ElementsAre("3 failed"));
    EXPECT_FALSE(resource->isLoaded());
    EXPECT_EQ(resource->getDownloadState(), Resource::STATE_NOT_LOADED);
    EXPECT_EQ(resource->getProgress(), -1);
    EXPECT_THAT(cacheFiles(), IsEmpty());
    EXPECT_EQ(cacheRows(url), 0u);
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, true), 0);
}

HttpReply truncated() {
    HttpReply reply = answer(std::string(5000, 'x'));
    reply.closeAfter = 1200;
    return reply;
}

HttpReply garbageHeader() {
    HttpReply reply = answer("body");
    reply.headers = {"Content-Length: -12", "\x01\x02 not a header"};
    return reply;
}

INSTANTIATE_TEST_SUITE_P(Answers, ResourceFailureTest,
                         ::testing::Values(FailureCase{"NotFound", answer("error page", 404), false},
                                           FailureCase{"ServerError", answer("error page", 500), false},
                                           FailureCase{"EmptyBody", answer(""), false},
                                           FailureCase{"Truncated", truncated(), false},
                                           FailureCase{"GarbageHeaders", garbageHeader(), false},
                                           FailureCase{"NoAnswer", answer("x"), true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ResourceTest, MemoryPolicyFetchesWithoutKeepingAFile) {
    server.route("/seen.jpg", answer("seen"));
    Resource *seen = CeResourceLoader::getResource(server.url("/seen.jpg"), 3);
    Resource *missing = CeResourceLoader::getResource(server.url("/missing.jpg"), 3);
    Journal journal;
    seen->load(1, &journal, Resource::POLICY_MEMORY, "");
    ASSERT_TRUE(eventually([&] { return journal.outcomes().size() == 1; }));
    missing->load(2, &journal, Resource::POLICY_MEMORY, "");
    ASSERT_TRUE(eventually([&] { return journal.outcomes().size() == 2; }));
    EXPECT_THAT(journal.outcomes(), ElementsAre("1 ok", "2 failed"));
    EXPECT_EQ(seen->getDownloadState(), Resource::STATE_NOT_LOADED);
    EXPECT_FALSE(seen->isLoaded());
    EXPECT_THAT(cacheFiles(), IsEmpty());
}

TEST_F(ResourceTest, OtherProtocolsAreNeverFetched) {
    const std::string secret = dir.file("secret.txt");
    vemo_test::write_file(secret, "do not copy");
    for (const std::string url : {"ftp://127.0.0.1:1/x.jpg", "dict://127.0.0.1:1/x"}) {
        Resource *resource = CeResourceLoader::getResource(url, 3);
        Journal journal;
        resource->load(1, &journal, Resource::POLICY_PERSISTENT, "");
        ASSERT_TRUE(eventually([&] { return !journal.outcomes().empty(); }));
        EXPECT_THAT(journal.outcomes(), ElementsAre("1 failed")) << url;
    }
    // A redirect to a local file is refused as well.
    HttpReply toFile;
    toFile.status = 302;
    toFile.headers = {"Location: file://" + secret};
    server.route("/moved.jpg", toFile);
    Resource *moved = CeResourceLoader::getResource(server.url("/moved.jpg"), 3);
    Journal journal;
    moved->load(1, &journal, Resource::POLICY_PERSISTENT, "");
    ASSERT_TRUE(eventually([&] { return !journal.outcomes().empty(); }));
    EXPECT_THAT(journal.outcomes(), ElementsAre("1 failed"));
    EXPECT_THAT(cacheFiles(), IsEmpty());
}

TEST_F(ResourceTest, CancellingAStalledDownloadRemovesItsFileAndTellsNobody) {
    HttpReply stalled = answer(std::string(100000, 's'));
    stalled.stallAfter = 3000;
    server.route("/clip.mp4", stalled);
    Resource *resource = CeResourceLoader::getResource(server.url("/clip.mp4"), 3);
    Journal first, second;
    resource->load(1, &first, Resource::POLICY_PERSISTENT, "");
    resource->load(1, &second, Resource::POLICY_PERSISTENT, "");
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));

    // One listener leaving does not stop the others' download.
    resource->cancel(&first);
    EXPECT_EQ(resource->getDownloadState(), Resource::STATE_LOADING);
    resource->cancel(&second);
    EXPECT_EQ(resource->getDownloadState(), Resource::STATE_NOT_LOADED);
    EXPECT_TRUE(eventually([&] { return server.stalled() == 0 && cacheFiles().empty(); }));
    EXPECT_THAT(first.outcomes(), IsEmpty());
    EXPECT_THAT(second.outcomes(), IsEmpty());

    // The same resource loads afresh afterwards.
    server.route("/clip.mp4", answer("whole clip"));
    Journal again;
    resource->load(2, &again, Resource::POLICY_PERSISTENT, "");
    ASSERT_TRUE(eventually([&] { return !again.outcomes().empty(); }));
    EXPECT_THAT(again.outcomes(), ElementsAre("2 ok"));
    EXPECT_EQ(contents(resource->getPath()), "whole clip");
}

TEST_F(ResourceTest, ProgressIsReportedOncePerPercentAndNotAtTheEnd) {
    server.route("/big.mp4", answer(std::string(3 << 20, 'b')));
    Resource *resource = CeResourceLoader::getResource(server.url("/big.mp4"), 3);
    Journal journal;
    resource->load(1, &journal, Resource::POLICY_DISK, "");
    ASSERT_TRUE(eventually([&] { return !journal.outcomes().empty(); }));
    const std::vector<int> percents = journal.percents();
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_LT(percents[i - 1], percents[i]);
    EXPECT_EQ(journal.callsAtTheEnd(), 0);
}

TEST_F(ResourceTest, PersistentResourcesAndTheirCountsSurviveARestart) {
    server.route("/kept.jpg", answer("kept preview"));
    server.route("/gone.mp4", answer("a video"));
    server.route("/moved.jpg", answer("moved"));
    const std::string gonePath = fetch("/gone.mp4")->getPath();
    fetch("/kept.jpg");
    const std::string keptPath = CeResourceLoader::getResource(server.url("/kept.jpg"), 0)->getPath();
    fetch("/moved.jpg");
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, false), 7);

    CeResourceLoader::releaseAll();
    fs::remove(gonePath);
    // A row naming a file outside the cache folder is not taken up, and the file not touched.
    const std::string outside = dir.file("photo.jpg");
    vemo_test::write_file(outside, "user's photo");
    {
        mibu_database *db = nullptr;
        ASSERT_EQ(mibu_db_open((cacheDir() + "/cerl_db.dat").c_str(), &db, 0), 0);
        ASSERT_EQ(mibu_db_executef(db, nullptr,
                                   "UPDATE resource SET path = '%s' WHERE url = '%s';", outside.c_str(),
                                   server.url("/moved.jpg").c_str()),
                  0);
        mibu_db_close(db);
    }
    CeResourceLoader::setWorkingDirectory(cacheDir());

    Resource *kept = CeResourceLoader::getResource(server.url("/kept.jpg"), 0);
    EXPECT_TRUE(kept->isLoaded());
    EXPECT_EQ(kept->getDownloadState(), Resource::STATE_LOADED);
    EXPECT_EQ(kept->getPath(), keptPath);
    EXPECT_EQ(kept->getCachePolicy(), Resource::POLICY_PERSISTENT);
    EXPECT_EQ(kept->getType(), 3);
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, true), 12);
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, false), 0);
    EXPECT_FALSE(CeResourceLoader::getResource(server.url("/gone.mp4"), 0)->isLoaded());
    Resource *moved = CeResourceLoader::getResource(server.url("/moved.jpg"), 0);
    EXPECT_FALSE(moved->isLoaded());
    moved->deleteResource({});
    EXPECT_EQ(contents(outside), "user's photo");
}

// The cache database in each state a disk leaves files in: set aside as it is, named once in
// the log, and replaced by a new one that keeps the downloads from then on.
class DamagedCacheDb : public ResourceTest, public ::testing::WithParamInterface<vemo_test::Damage> {};

TEST_P(DamagedCacheDb, IsSetAsideAndReplacedByOneThatKeepsNewDownloads) {
    server.route("/first.jpg", answer("first"));
    server.route("/second.jpg", answer("second"));
    fetch("/first.jpg");
    // Enough rows that the file has pages beyond its first few.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(
            CeResourceLoader::addToDb(CeResourceLoader::getResource(server.url("/filler" + std::to_string(i)), 3)));
    CeResourceLoader::releaseAll();
    const std::string path = cacheDir() + "/cerl_db.dat";
    vemo_test::damage_file(path, GetParam());
    const std::string damaged = contents(path);

    ::testing::internal::CaptureStderr();
    CeResourceLoader::setWorkingDirectory(cacheDir());
    const std::string log = ::testing::internal::GetCapturedStderr();
    // An empty file keeps nothing of the user's; opening it gave it a header.
    if (GetParam() == vemo_test::Damage::Empty)
        EXPECT_TRUE(fs::exists(path + ".damaged"));
    else
        EXPECT_EQ(contents(path + ".damaged"), damaged);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path + " "), std::string::npos) << log;
    EXPECT_FALSE(CeResourceLoader::getResource(server.url("/first.jpg"), 3)->isLoaded());

    fetch("/second.jpg");
    EXPECT_EQ(cacheRows(server.url("/second.jpg")), 1u);
    CeResourceLoader::releaseAll();
    CeResourceLoader::setWorkingDirectory(cacheDir());
    EXPECT_TRUE(CeResourceLoader::getResource(server.url("/second.jpg"), 3)->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedCacheDb,
                         ::testing::Values(vemo_test::Damage::Empty, vemo_test::Damage::CutInHalf,
                                           vemo_test::Damage::HeaderScribbled, vemo_test::Damage::InnerPages),
                         [](const auto &info) { return std::string(vemo_test::damage_name(info.param)); });

// A row whose file has become a pipe must not hold up the start: opening it would wait for a
// writer for ever.
TEST_F(ResourceTest, ARowNamingSomethingOtherThanAFileIsNotTakenUp) {
    server.route("/piped.jpg", answer("piped"));
    const std::string path = fetch("/piped.jpg")->getPath();
    CeResourceLoader::releaseAll();
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    std::atomic<bool> done{false};
    std::thread starting([&] {
        CeResourceLoader::setWorkingDirectory(cacheDir());
        done = true;
    });
    const bool finished = eventually([&] { return done.load(); }, 3s);
    if (!finished) // let the stuck open end, so that the case can fail instead of hanging
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
    starting.join();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(CeResourceLoader::getResource(server.url("/piped.jpg"), 3)->isLoaded());
}

TEST_F(ResourceTest, QuotesInAddressesAreStoredAsTheyStand) {
    server.route("/it's.jpg", answer("quote"));
    fetch("/it's.jpg");
    EXPECT_EQ(cacheRows(server.url("/it's.jpg")), 1u);
    CeResourceLoader::releaseAll();
    CeResourceLoader::setWorkingDirectory(cacheDir());
    EXPECT_TRUE(CeResourceLoader::getResource(server.url("/it's.jpg"), 0)->isLoaded());
}

struct EvictionCase {
    const char *name;
    bool previews;
    int64_t budget;
    std::vector<std::pair<size_t, int>> present; // size in bytes and seconds since last read
    size_t arriving;
    std::vector<bool> survives; // of `present`, in order
};

class EvictionTest : public ResourceTest, public ::testing::WithParamInterface<EvictionCase> {};

TEST_P(EvictionTest, ACompletedDownloadTrimsPreviewsOldestReadFirst) {
    const EvictionCase &row = GetParam();
    const std::string extension = row.previews ? ".jpg" : ".mp4";
    CeResourceLoader::setCacheSize(row.budget, Resource::POLICY_PERSISTENT, row.previews);
    // A user's own picture handed over as a local resource is older than everything, and stays.
    const std::string photo = dir.file("photo.jpg");
    vemo_test::write_file(photo, std::string(5000, 'p'));
    Resource *local = CeResourceLoader::getResource("file://" + photo, 3);
    ASSERT_TRUE(local->isLocal());
    const int64_t now = mibu_time_get_system_time();
    const timespec old[2] = {{now - 100000, 0}, {now, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, photo.c_str(), old, 0), 0);

    std::vector<Resource *> present;
    for (size_t i = 0; i < row.present.size(); ++i) {
        const std::string path = "/" + std::to_string(i) + extension;
        server.route(path, answer(std::string(row.present[i].first, 'a')));
        present.push_back(fetch(path));
        ASSERT_TRUE(present.back()->isLoaded());
        const timespec times[2] = {{now - row.present[i].second, 0}, {now, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, present.back()->getPath().c_str(), times, 0), 0);
    }
    server.route("/new" + extension, answer(std::string(row.arriving, 'n')));
    Resource *arrived = fetch("/new" + extension);

    EXPECT_TRUE(arrived->isLoaded());
    int64_t kept = static_cast<int64_t>(row.arriving);
    for (size_t i = 0; i < present.size(); ++i) {
        const bool exists = fs::exists(present[i]->getPath());
        EXPECT_EQ(exists, row.survives[i]) << "resource " << i;
        EXPECT_EQ(present[i]->isLoaded(), row.survives[i]) << "resource " << i;
        EXPECT_EQ(cacheRows(server.url("/" + std::to_string(i) + extension)), row.survives[i] ? 1u : 0u);
        if (row.survives[i])
            kept += static_cast<int64_t>(row.present[i].first);
    }
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, row.previews), kept);
    EXPECT_TRUE(fs::exists(photo));
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, EvictionTest,
    ::testing::Values(
        EvictionCase{"ReachedBudgetTrimsToHalf", true, 5120, {{1500, 300}, {1500, 100}, {1500, 200}}, 1500,
                     {false, false, false}},
        EvictionCase{"BelowBudgetKeepsAll", true, 10000, {{1500, 300}, {1500, 100}}, 1500, {true, true}},
        EvictionCase{"TrimStopsAtHalf", true, 100, {{40, 50}, {20, 10}, {30, 30}}, 20, {false, true, false}},
        EvictionCase{"VideosAreNeverTrimmed", false, 50, {{40, 300}}, 30, {true}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ResourceTest, RemovalTouchesOnlyFilesTheCacheMade) {
    server.route("/disk.jpg", answer("disk"));
    server.route("/kept.jpg", answer("kept"));
    server.route("/dropped.jpg", answer("dropped"));
    Resource *disk = fetch("/disk.jpg", Resource::POLICY_DISK);
    Resource *kept = fetch("/kept.jpg");
    Resource *dropped = fetch("/dropped.jpg");
    const std::string photo = dir.file("photo.jpg");
    vemo_test::write_file(photo, "mine");
    Resource *local = CeResourceLoader::getResource("file://" + photo, 3);
    EXPECT_TRUE(local->isLoaded());
    EXPECT_EQ(local->getPath(), photo);
    EXPECT_EQ(local->getUrl(), "");
    const std::string notes = cacheDir() + "/notes.txt";
    vemo_test::write_file(notes, "someone's notes");
    const std::string stray = cacheDir() + "/0123456789abcdef_http___old.jpg";
    vemo_test::write_file(stray, "left by an earlier run");

    local->deleteResource({});
    EXPECT_TRUE(fs::exists(photo));
    EXPECT_TRUE(local->isLoaded());

    dropped->deleteResource({});
    EXPECT_FALSE(dropped->isLoaded());
    EXPECT_FALSE(fs::exists(dropped->getPath()));
    EXPECT_EQ(cacheRows(server.url("/dropped.jpg")), 0u);
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_PERSISTENT, true), 4);

    EXPECT_EQ(CeResourceLoader::deleteUnreferencedFiles(), 1);
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_TRUE(fs::exists(cacheDir() + "/cerl_db.dat"));

    EXPECT_EQ(CeResourceLoader::close(), 1);
    EXPECT_FALSE(fs::exists(disk->getPath()));
    EXPECT_TRUE(fs::exists(kept->getPath()));
    EXPECT_TRUE(fs::exists(photo));
}

TEST_F(ResourceTest, AddressesNamingLocalFilesAreLocal) {
    struct Row {
        std::string url;
        bool local;
        std::string path;
    };
    const Row rows[] = {
        {"file:///srv/logos/one.png", true, "/srv/logos/one.png"},
        {"FILE:///srv/logos/two.png", true, "/srv/logos/two.png"},
        {"/root/logos/three.png", true, "/root/logos/three.png"},
        {"http://example.invalid/four.png", false, ""},
    };
    for (const Row &row : rows) {
        Resource *resource = CeResourceLoader::getResource(row.url, 0);
        EXPECT_EQ(resource->isLocal(), row.local) << row.url;
        EXPECT_EQ(resource->isLoaded(), row.local) << row.url;
        EXPECT_EQ(resource->getPath(), row.path) << row.url;
        EXPECT_EQ(resource->getUrl(), row.local ? "" : row.url) << row.url;
    }
}

TEST_F(ResourceTest, BudgetsByPolicy) {
    EXPECT_EQ(CeResourceLoader::getCacheSize(Resource::POLICY_PERSISTENT, true), 5120000);
    EXPECT_EQ(CeResourceLoader::getCacheSize(Resource::POLICY_PERSISTENT, false), 1024000000);
    EXPECT_TRUE(CeResourceLoader::setCacheSize(100, Resource::POLICY_PERSISTENT, true));
    EXPECT_EQ(CeResourceLoader::getCacheSize(Resource::POLICY_PERSISTENT, true), 100);
    EXPECT_FALSE(CeResourceLoader::setCacheSize(100, 5, true));
    EXPECT_EQ(CeResourceLoader::getCurrentCacheSize(Resource::POLICY_DISK, false), -1);
    EXPECT_FALSE(CeResourceLoader::isCacheFull(Resource::POLICY_DISK, false));
    // Counts beyond 2 GiB of videos are kept exactly.
    EXPECT_TRUE(CeResourceLoader::setCacheSize(int64_t{5} << 30, Resource::POLICY_PERSISTENT, false));
    EXPECT_EQ(CeResourceLoader::getCacheSize(Resource::POLICY_PERSISTENT, false), int64_t{5} << 30);
}

TEST_F(ResourceTest, TheSixthLoaderOfAPoolIsTheLeastBusyOfTheFirstFive) {
    std::vector<CeResourceLoader *> loaders;
    for (int i = 0; i < 5; ++i)
        loaders.push_back(CeResourceLoader::getResourceLoader(Resource::POLICY_PERSISTENT, false));
    EXPECT_EQ(std::set<CeResourceLoader *>(loaders.begin(), loaders.end()).size(), 5u);
    EXPECT_EQ(CeResourceLoader::getResourceLoader(Resource::POLICY_PERSISTENT, false), loaders[0]);
    EXPECT_NE(CeResourceLoader::getResourceLoader(Resource::POLICY_PERSISTENT, true), loaders[0]);
    EXPECT_EQ(CeResourceLoader::getResourceLoader(7, false), nullptr);
}

TEST_F(ResourceTest, ClosingTheLoadersEndsRunningDownloads) {
    HttpReply stalled = answer(std::string(100000, 's'));
    stalled.stallAfter = 3000;
    server.route("/clip.mp4", stalled);
    Resource *resource = CeResourceLoader::getResource(server.url("/clip.mp4"), 3);
    Journal journal;
    resource->load(1, &journal, Resource::POLICY_PERSISTENT, "");
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));

    CeResourceLoader::closeResourceLoaders();
    const std::vector<std::string> heard = journal.outcomes();
    EXPECT_THAT(heard, ::testing::AnyOf(IsEmpty(), ElementsAre("1 failed")));
    EXPECT_EQ(resource->getDownloadState(), Resource::STATE_NOT_LOADED);
    EXPECT_THAT(cacheFiles(), IsEmpty());
    EXPECT_FALSE(resource->cancel());
}

} // namespace
