// Playlists: insertion and references, the built-in orders, paging windows, the refresh rule
// on the test clock, the capacity, listeners and use from two threads.
#include <thread>

#include "content_fixture.h"
#include "morvane/Clip.h"

namespace {

struct CountingListener : PlaylistListener {
    void notifyPlaylistUpdated(Playlist *) override { ++updates; }
    void notifyPlaylistError(Playlist *, std::string message, int code) override {
        ++errors;
        lastError = message + ":" + std::to_string(code);
    }
    std::atomic<int> updates{0};
    std::atomic<int> errors{0};
    std::string lastError;
};

// A list whose owner fetches one fresh clip per refresh.
class FetchingPlaylist : public Playlist {
public:
    FetchingPlaylist() : Playlist(9, nullptr, 0) {}
    void fetchNew() override {
        ++fetches;
        addNewClip(&fresh);
    }
    int fetches = 0;
    Clip fresh{99, nullptr, AV_TYPE_CLIP};
};

std::vector<std::unique_ptr<Clip>> makeClips(int count) {
    std::vector<std::unique_ptr<Clip>> clips;
    for (int i = 0; i < count; ++i)
        clips.push_back(std::make_unique<Clip>(i, nullptr, AvContent::AV_TYPE_CLIP));
    return clips;
}

} // namespace

TEST(PlaylistTest, AClipIsAddedOnceAndNotifiedOnce) {
    Playlist playlist(1, nullptr, 0);
    CountingListener listener;
    playlist.addListener(&listener, "ui");
    playlist.addListener(&listener, "again");
    Clip clip(1, nullptr, AvContent::AV_TYPE_CLIP);
    EXPECT_TRUE(playlist.addClip(&clip));
    EXPECT_FALSE(playlist.addClip(&clip));
    EXPECT_EQ(listener.updates, 1);
    EXPECT_EQ(clip.getReferenceCount(), 1);
    playlist.removeClip(&clip);
    EXPECT_EQ(clip.getReferenceCount(), 0);
    EXPECT_EQ(listener.updates, 2);
    playlist.removeListener(&listener);
    playlist.addClip(&clip);
    EXPECT_EQ(listener.updates, 2);
}

TEST(PlaylistTest, AProviderTaggedListBecomesTheOriginOfClipsWithoutOne) {
    Playlist provider(1, nullptr, 0);
    provider.addTag(Tag("provider.tube", "Tube"));
    Playlist other(2, nullptr, 0);
    Clip first(1, nullptr, AvContent::AV_TYPE_CLIP);
    Clip second(2, nullptr, AvContent::AV_TYPE_CLIP);
    second.setOriginalPlaylist(&other);
    provider.addClips({&first, &second});
    EXPECT_EQ(first.getOriginalPlaylist(), &provider);
    EXPECT_EQ(second.getOriginalPlaylist(), &other);
}

struct WindowRow {
    const char *name;
    int first;
    int count;
    size_t expected;
};

// Rows print by their name.
void PrintTo(const WindowRow &row, std::ostream *out) { *out << row.name; }

class ClipWindowTest : public testing::TestWithParam<WindowRow> {};

TEST_P(ClipWindowTest, OnlyWholeWindowsAreReturned) {
    Playlist playlist(1, nullptr, 0);
    auto clips = makeClips(3);
    for (auto &clip : clips)
        playlist.addClip(clip.get());
    const std::vector<Clip *> window = playlist.getClips2(GetParam().first, GetParam().count);
    ASSERT_EQ(window.size(), GetParam().expected);
    if (!window.empty()) {
        EXPECT_EQ(window.front(), clips[GetParam().first].get());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ClipWindowTest,
                         testing::Values(WindowRow{"Nothing", 0, 0, 0}, WindowRow{"Whole", 0, 3, 3},
                                         WindowRow{"Last", 2, 1, 1}, WindowRow{"PastTheEnd", 2, 2, 0},
                                         WindowRow{"NegativeFirst", -1, 2, 0}, WindowRow{"NegativeCount", 1, -1, 0},
                                         WindowRow{"Overflowing", 2, 2147483647, 0},
                                         WindowRow{"OverflowingFirst", 2147483647, 2, 0}),
                         [](const testing::TestParamInfo<WindowRow> &info) { return std::string(info.param.name); });

TEST(PlaylistTest, FrontInsertionKeepsTheCapacity) {
    Playlist playlist(1001, nullptr, 50);
    auto clips = makeClips(51);
    for (int i = 0; i < 50; ++i)
        playlist.addClip(clips[i].get());
    ASSERT_TRUE(playlist.addClipToFront(clips[50].get()));
    EXPECT_EQ(playlist.getSize(), 50);
    EXPECT_EQ(playlist.indexOf(clips[50].get()), 0);
    EXPECT_EQ(playlist.indexOf(clips[49].get()), -1);
    EXPECT_EQ(clips[49]->getReferenceCount(), 0);
    EXPECT_FALSE(playlist.addClipToFront(clips[50].get()));
}

TEST(PlaylistRefresh, OneFetchPerIntervalAndARetryAfterAnError) {
    vemo_test::ManualClock clock;
    CountingListener listener;
    FetchingPlaylist playlist;
    playlist.addListener(&listener, "");
    EXPECT_FALSE(playlist.hasMore());

    EXPECT_TRUE(playlist.checkNew());
    EXPECT_TRUE(playlist.checkNew()); // still fetching: no second fetch
    EXPECT_EQ(playlist.fetches, 1);
    playlist.notifyPlaylistError("offline", 7);
    EXPECT_EQ(listener.lastError, "offline:7");
    EXPECT_TRUE(playlist.checkNew()); // the error rolled the fetch time back
    EXPECT_EQ(playlist.fetches, 2);
    playlist.notifyPlaylistUpdated();

    clock.advance(std::chrono::seconds(Playlist::refreshInterval));
    EXPECT_FALSE(playlist.checkNew());
    clock.advance(std::chrono::seconds(1));
    EXPECT_TRUE(playlist.checkNew());
    EXPECT_EQ(playlist.fetches, 3);

    EXPECT_TRUE(playlist.hasNew());
    playlist.releaseClips();
    EXPECT_FALSE(playlist.hasNew());
    EXPECT_EQ(playlist.getClips(), std::vector<Clip *>{&playlist.fresh});
    EXPECT_EQ(playlist.fresh.getReferenceCount(), 1);
    EXPECT_TRUE(playlist.hasMore());

    // Loading the next page counts as a fetch too.
    clock.advance(std::chrono::seconds(Playlist::refreshInterval + 1));
    playlist.notifyPlaylistUpdated();
    playlist.loadMore();
    clock.advance(std::chrono::seconds(Playlist::refreshInterval));
    EXPECT_FALSE(playlist.checkNew());
}

TEST(PlaylistTest, TwoThreadsChangingOneListLeaveItConsistent) {
    Playlist playlist(1, nullptr, 20);
    auto clips = makeClips(200);
    std::thread front([&] {
        for (int i = 0; i < 100; ++i)
            playlist.addClipToFront(clips[i].get());
    });
    std::thread back([&] {
        for (int i = 100; i < 200; ++i) {
            playlist.addClip(clips[i].get());
            playlist.getClips2(0, playlist.getSize());
            if (i % 3 == 0)
                playlist.removeClip(clips[i].get());
        }
    });
    front.join();
    back.join();
    int references = 0;
    for (auto &clip : clips)
        references += clip->getReferenceCount();
    EXPECT_EQ(references, playlist.getSize());
}

// The favourite tag changes on one thread while clips are inserted on another, which reads the
// tags for each new clip.
TEST(PlaylistTest, TheTagsChangeSafelyWhileClipsAreInserted) {
    Playlist playlist(1, nullptr, 0);
    auto clips = makeClips(200);
    std::thread tagging([&] {
        for (int i = 0; i < 200; ++i) {
            playlist.addTag(Tag("catalog.favorite", "Favorite Playlists"));
            playlist.addTag(Tag("catalog.news" + std::to_string(i % 3), "News"));
            playlist.removeTag(Tag("catalog.favorite", ""));
        }
    });
    for (auto &clip : clips)
        playlist.addClip(clip.get());
    tagging.join();
    EXPECT_EQ(playlist.getSize(), 200);
    EXPECT_EQ(playlist.getTags().size(), 3u);
}

class PlaylistFavouriteTest : public ContentTest {};

TEST_F(PlaylistFavouriteTest, BuiltInsAnswerFromTheirPropertyOthersFromTheTag) {
    ContentEngine *engine = start();
    Playlist *downloads = engine->getPlaylist("ce_playlist_downloads");
    ASSERT_NE(downloads, nullptr);
    downloads->setFavorite(true, 0);
    EXPECT_EQ(engine->getProperty("favorite.downloads_playlist"), "true");
    EXPECT_TRUE(downloads->hasTag(std::string("catalog.favorite")));
    engine->setProperty("favorite.downloads_playlist", "false");
    EXPECT_FALSE(downloads->isFavorite());

    Playlist plain(5, nullptr, 0);
    plain.setFavorite(true, 0);
    EXPECT_TRUE(plain.isFavorite());
    plain.setFavorite(false, 0);
    EXPECT_FALSE(plain.isFavorite());
}

TEST_F(PlaylistFavouriteTest, FavouriteClipsJoinTheBuiltInNewestFirst) {
    ContentEngine *engine = start();
    Playlist *favorites = engine->getPlaylist("ce_playlist_favorite");
    ASSERT_NE(favorites, nullptr);
    auto clips = makeClips(3);
    clips[0]->setFavorite(true, 500);
    clips[1]->setFavorite(true, 900);
    clips[2]->setFavorite(true, 0); // the clock's time, the newest
    EXPECT_EQ(clips[2]->getFavoritedTime(), epoch);
    EXPECT_EQ(favorites->getClips(), (std::vector<Clip *>{clips[2].get(), clips[1].get(), clips[0].get()}));
    clips[1]->setFavorite(false, 5000);
    EXPECT_FALSE(clips[1]->isFavorite());
    EXPECT_EQ(favorites->indexOf(clips[1].get()), -1);
}
