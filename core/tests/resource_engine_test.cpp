#include "content_fixture.h"
#include "morvane/CeResourceLoader.h"
#include "morvane/Clip.h"
#include "morvane/Playlist.h"
#include "morvane/Updater.h"
#include "vemo_test/http_server.h"

#include <filesystem>
#include <mutex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vemo_test::eventually;
using vemo_test::HttpReply;
using vemo_test::LoopbackHttpServer;
namespace fs = std::filesystem;

namespace {

class Outcome : public ResourceListener {
public:
    void notifyResourceLoaded(int, Resource *, bool ok) override {
        std::lock_guard lock(mutex_);
        heard_ = ok ? 1 : 0;
    }
    int heard() const {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    mutable std::mutex mutex_;
    int heard_ = -1;
};

class EngineResourceTest : public ContentTest {
protected:
    void TearDown() override {
        CeResourceLoader::releaseAll();
        ContentTest::TearDown();
    }

    Resource *fetch(const std::string &url, int policy) {
        Resource *resource = CeResourceLoader::getResource(url, 3);
        Outcome outcome;
        resource->load(1, &outcome, policy, "");
        EXPECT_TRUE(eventually([&] { return outcome.heard() != -1; }));
        EXPECT_EQ(outcome.heard(), 1);
        return resource;
    }

    LoopbackHttpServer server;
};

TEST_F(EngineResourceTest, WithoutAFolderSetDownloadsGoBelowTheDataFolderAndLeaveWithTheEngine) {
    ContentEngine *engine = start();
    HttpReply reply;
    reply.body = "clip";
    server.route("/clip.mp4", reply);
    Resource *disk = fetch(server.url("/clip.mp4"), Resource::POLICY_DISK);
    EXPECT_EQ(fs::path(disk->getPath()).parent_path(), fs::path(dataDir()) / "resources");
    EXPECT_TRUE(fs::exists(dataDir() + "/resources/cerl_db.dat"));

    Resource *logo = CeResourceLoader::getResource(dataDir() + "/logos/one.png", 0);
    EXPECT_TRUE(logo->isLocal());
    EXPECT_TRUE(logo->isLoaded());

    Updater *updater = engine->getUpdater();
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(engine->getUpdater(), updater);
    EXPECT_EQ(updater->getCurrentVersion(), 1337081233);

    engine->close();
    EXPECT_FALSE(fs::exists(disk->getPath()));
}

TEST_F(EngineResourceTest, ADownloadedClipJoinsTheDownloadsPlaylistUntilDeleted) {
    Playlist *listed = streaming.addListedPlaylist(1, "News");
    Clip *clip = streaming.makeClip("c1", "One");
    clip->setStreamingUrlHttp(server.url("/c1.mp4"));
    listed->addClip(clip);
    streaming.setState(Plugin::PLUGIN_STATE_READY);
    ContentEngine *engine = startWith({&streaming});
    Playlist *downloads = engine->getPlaylist("ce_playlist_downloads");
    ASSERT_NE(downloads, nullptr);
    HttpReply reply;
    reply.body = "clip one";
    server.route("/c1.mp4", reply);

    Resource *resource = fetch(server.url("/c1.mp4"), Resource::POLICY_PERSISTENT);
    EXPECT_THAT(downloads->getClips(), ElementsAre(clip));
    EXPECT_EQ(clip->getDownloadedTime(), epoch);

    resource->deleteResource({});
    EXPECT_THAT(downloads->getClips(), IsEmpty());
    EXPECT_EQ(clip->getDownloadedTime(), 0);
    EXPECT_FALSE(fs::exists(resource->getPath()));
}

} // namespace
