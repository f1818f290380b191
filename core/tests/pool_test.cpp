// Pools: the clip and list files round trip through a close and a restart, the strip rule,
// relations, the tag text and one transaction per save.
#include "content_fixture.h"
#include "morvane/Clip.h"
#include "morvane/Tag.h"
#include "vemo/mibu_db.h"

using engine_test::FakeStreamingPlugin;

namespace {

// The title falls back to the id when it is empty, so clipRecord("c100") makes a clip titled
// "c100". The tests hand the new record straight to addClip and do not delete it.
Pool::ClipData *clipRecord(const std::string &id, const std::string &title = "") {
    auto *record = new Pool::ClipData;
    record->stringId = id;
    record->title = title.empty() ? id : title;
    return record;
}

Pool::PlaylistData *listRecord(const std::string &uri, const std::string &title) {
    auto *record = new Pool::PlaylistData;
    record->uri = uri;
    record->title = title;
    return record;
}

// The pool's order is kept, so comparing the result with a list of ids checks the order of the
// clips as well as their presence.
std::vector<std::string> stringIds(const std::vector<Clip *> &clips) {
    std::vector<std::string> found;
    for (Clip *clip : clips)
        found.push_back(clip->getStringId());
    return found;
}

// Counts through a connection of its own, apart from the one the pool writes with. The answer is 0
// for a file that does not open and for a query that fails, as well as for an empty table.
uint32_t rowsIn(const std::string &file, const char *table) {
    mibu_database *db = nullptr;
    if (mibu_db_open(file.c_str(), &db, 0) != 0)
        return 0;
    mibu_db_result *rows = nullptr;
    uint32_t count = 0;
    if (mibu_db_executef(db, &rows, "SELECT * FROM %s;", table) == 0)
        count = mibu_db_result_get_row_count(rows);
    mibu_db_result_free(rows);
    mibu_db_close(db);
    return count;
}

} // namespace

// The two pools come from the engine and are not deleted here. After a restart the old pointers
// are stale, so a test calls openPools again with the new plug-in before it uses them.
class PoolTest : public ContentTest {
protected:
    // A clip pool and a list pool of the plug-in, loaded from the data folder.
    void openPools(FakeStreamingPlugin &plugin) {
        ContentEngine *engine = ContentEngine::getInstance();
        clips = engine->createPool(&plugin, Pool::POOL_TYPE_CLIP);
        lists = engine->createPool(&plugin, Pool::POOL_TYPE_LIST);
        // A failed ASSERT in this helper returns from the helper alone; the calling test goes on
        // unless it looks for the failure itself.
        ASSERT_TRUE(clips->init());
        ASSERT_TRUE(lists->init());
    }

    Pool *clips = nullptr;
    Pool *lists = nullptr;
};

TEST_F(PoolTest, FavouritesAndListsComeBackAfterARestart) {
    start();
    openPools(streaming);
    Clip *favourite = clips->addClip(clipRecord("fav", "Liked"));
    favourite->setFavorite(true, 900000);
    favourite->setPersistence(true);
    clips->addClip(clipRecord("plain")); // not persistent: not stored
    Playlist *list = lists->addPlaylist(listRecord("list://one", "One"));
    Playlist *custom = lists->addPlaylist(listRecord("list://mine", "Mine"));
    custom->setCustom(true);
    // Fifteen clips, c100 to c114, are more than the ten an ordinary list stores. None is marked
    // persistent, yet the first ten are expected back because the list holds them; "plain", in no
    // list, is not.
    for (int i = 0; i < 15; ++i) {
        const std::string id = "c" + std::to_string(100 + i);
        Clip *clip = clips->addClip(clipRecord(id));
        list->addClip(clip);
        // addClip fills the playlist object, while addRelation tells the pool which uri holds
        // which clip id; the test does both for each clip.
        lists->addRelation("list://one", id);
    }
    custom->addClip(favourite);
    lists->addRelation("list://mine", "fav");
    EXPECT_TRUE(lists->setName(list, "Renamed"));
    // This playlist was built here and never added to the pool, so renaming it through the pool
    // must be refused.
    Playlist stranger(1, nullptr, 0);
    EXPECT_FALSE(lists->setName(&stranger, "x"));

    // The new plug-in carries the same id as the old one, which lets the restarted engine match it
    // with the stored clips and lists.
    FakeStreamingPlugin next(streaming.getId());
    ContentEngine *engine = restart(); // closing saves the lists, then the clips
    engine->addPlugin(&next);
    openPools(next);

    Clip *back = clips->getPoolClip("fav");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFavoritedTime(), 900000);
    // indexOf gives -1 for an absent clip, so 0 or more shows that the restored favourite is back
    // in the engine's favourites playlist too, not merely in the pool.
    EXPECT_GE(engine->getPlaylist("ce_playlist_favorite")->indexOf(back), 0);
    EXPECT_EQ(clips->getPoolClip("plain"), nullptr);

    Playlist *one = lists->getPoolPlaylist("list://one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getTitle(), "Renamed");
    EXPECT_FALSE(one->isCustom());
    // An ordinary list keeps its first ten clips on disk.
    EXPECT_EQ(stringIds(one->getClips()), (std::vector<std::string>{"c100", "c101", "c102", "c103", "c104", "c105",
                                                                    "c106", "c107", "c108", "c109"}));
    Playlist *mine = lists->getPoolPlaylist("list://mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->isCustom());
    EXPECT_EQ(stringIds(mine->getClips()), std::vector<std::string>{"fav"});
    engine->close(); // before the local plug-in goes
}

// A clip that looks at the file while the pool is writing it.
class WatchingClip : public Clip {
public:
    // getPersistence serves as the hook: a save asks it of the clip, and the answer is preceded by
    // a row count of the file at that moment. Answering true gets the clip stored.
    WatchingClip(const std::string &file, Plugin *plugin) : Clip(1, plugin, AV_TYPE_CLIP), file_(file) {}
    bool getPersistence() override {
        seen.push_back(rowsIn(file_, "plugin_clip"));
        return true;
    }
    std::vector<uint32_t> seen;

private:
    std::string file_;
};

// The plug-in owns the watchers and gives out plain pointers, so it must outlive the engine's use
// of them. Set file before the first addClip, because createClip2 copies it into each watcher.
class WatchedPlugin : public FakeStreamingPlugin {
public:
    WatchedPlugin() : FakeStreamingPlugin("watched") {}
    Clip *createClip2(Pool::ClipData *data) override {
        watchers.push_back(std::make_unique<WatchingClip>(file, this));
        watchers.back()->setStringId(data->stringId);
        return watchers.back().get();
    }
    std::string file;
    std::vector<std::unique_ptr<WatchingClip>> watchers;
};

// The first save puts three rows in the file and the second rewrites them. Had the second removed
// and inserted rows in separate steps, a watcher could count 0, 1 or 2 on the way.
TEST_F(PoolTest, ASaveReplacesTheRowsInOneStep) {
    start();
    WatchedPlugin plugin;
    plugin.file = dataDir() + "/clippool_watched.dat";
    clips = ContentEngine::getInstance()->createPool(&plugin, Pool::POOL_TYPE_CLIP);
    ASSERT_TRUE(clips->init());
    for (const char *id : {"a", "b", "c"})
        clips->addClip(clipRecord(id));
    ASSERT_TRUE(clips->save(false));
    ASSERT_EQ(rowsIn(plugin.file, "plugin_clip"), 3u);
    // Counts taken up to the end of the first save may be below three, as the file was still being
    // filled, so they are dropped before the save under test.
    for (auto &watcher : plugin.watchers)
        watcher->seen.clear();
    ASSERT_TRUE(clips->save(false));
    // Other readers see the old rows until the new ones are all there.
    for (auto &watcher : plugin.watchers)
        for (uint32_t rows : watcher->seen)
            EXPECT_EQ(rows, 3u);
    EXPECT_EQ(rowsIn(plugin.file, "plugin_clip"), 3u);
    ContentEngine::getInstance()->close(); // before the local plug-in goes
}

// Removing list a takes nothing from the plug-in, since b still holds "shared". Removing b
// releases "shared" and then "own", in the order they were added. The pair added twice for a needs
// just one removal. A record with an empty id is refused.
TEST_F(PoolTest, ASharedClipLeavesThePluginWithTheLastListHoldingIt) {
    start();
    openPools(streaming);
    lists->addRelation("list://a", "shared");
    lists->addRelation("list://a", "shared");
    lists->addRelation("list://b", "shared");
    lists->addRelation("list://b", "own");
    lists->removeRelation("list://a");
    EXPECT_TRUE(streaming.removedFromPool.empty());
    lists->removeRelation("list://b");
    EXPECT_EQ(streaming.removedFromPool, (std::vector<std::string>{"shared", "own"}));
    EXPECT_EQ(clips->addClip(clipRecord("")), nullptr);
}

// The name becomes part of the test's name, so it may hold letters and digits but no spaces.
struct TagTextCase {
    const char *name;
    const char *text;
    std::vector<std::vector<std::string>> tags; // id, name, logo
};

// GoogleTest finds this overload by its name and prints the row's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const TagTextCase &row, std::ostream *out) { *out << row.name; }

class TagTextTest : public ContentTest, public testing::WithParamInterface<TagTextCase> {};

// parseTags returns tags that the caller must delete, so each is copied into plain strings first.
TEST_P(TagTextTest, ParsesCompleteGroupsOfThree) {
    Pool pool(&streaming, Pool::POOL_TYPE_CLIP);
    std::vector<Tag *> tags = pool.parseTags(GetParam().text);
    std::vector<std::vector<std::string>> found;
    for (Tag *tag : tags) {
        found.push_back({tag->getId(), tag->getName(), tag->getLogoUri()});
        delete tag;
    }
    EXPECT_EQ(found, GetParam().tags);
}

// Five pieces, as in "a,A,l,b,B", make one tag, and the leftover "b,B" is dropped. The split comes
// before the decoding: "x%2Cy" stays one piece and then becomes "x,y".
INSTANTIATE_TEST_SUITE_P(
    Texts, TagTextTest,
    testing::Values(TagTextCase{"TwoGroups", "a,A,,b,B,logo", {{"a", "A", ""}, {"b", "B", "logo"}}},
                    TagTextCase{"TrailingPart", "a,A,l,b,B", {{"a", "A", "l"}}}, TagTextCase{"TwoPieces", "a,A", {}},
                    TagTextCase{"NoComma", "abc", {}}, TagTextCase{"EncodedComma", "x%2Cy,A%25,", {{"x,y", "A%", ""}}}),
    [](const testing::TestParamInfo<TagTextCase> &info) { return std::string(info.param.name); });

// The percent sign has to be encoded along with the comma, or a literal "%2C" in a name would come
// back as a comma. Here "100%" is written as "100%25" and read back as "100%"; the empty logo
// leaves two commas side by side.
TEST_F(PoolTest, TagTextAndClipTextKeepTheirSeparatorsApart) {
    Tag awkward("catalog.a,b", "100%", "");
    Tag plain("provider.x", "X", "logo");
    const std::string text = Pool::tagText({std::make_shared<const Tag>(awkward), std::make_shared<const Tag>(plain)});
    EXPECT_EQ(text, "catalog.a%2Cb,100%25,,provider.x,X,logo");
    Pool pool(&streaming, Pool::POOL_TYPE_LIST);
    std::vector<Tag *> back = pool.parseTags(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->getId(), "catalog.a,b");
    EXPECT_EQ(back[0]->getName(), "100%");
    for (Tag *tag : back)
        delete tag;

    // Clip text separates its fields with "&" and "=", so both are encoded inside values. Empty
    // fields keep their keys, as description and logoUrl show.
    Clip clip(1, nullptr, AvContent::AV_TYPE_CLIP);
    clip.setName("Tom & Jerry=1");
    clip.setMainUrl("http://v/?a=1&b=2");
    EXPECT_EQ(pool.serializeClip(&clip),
              "&title=Tom%20%26%20Jerry%3D1&description=&url=http%3A%2F%2Fv%2F%3Fa%3D1%26b%3D2&logoUrl=");
}
