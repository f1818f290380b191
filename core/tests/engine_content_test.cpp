// The engine's content access: services in channel order, playlists by name and tag, the
// built-ins, tags and providers, what was shown last, and the small utilities.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content_fixture.h"
#include "morvane/Clip.h"
#include "morvane/Provider.h"

using engine_test::FakeBroadcastPlugin;
using engine_test::FakeSocialMediaPlugin;
using engine_test::FakeStreamingPlugin;

namespace {

std::vector<std::string> names(const std::vector<Service *> &services) {
    std::vector<std::string> found;
    for (Service *service : services)
        found.push_back(service->getName());
    return found;
}

std::vector<std::string> ids(const std::vector<TagPtr> &tags) {
    std::vector<std::string> found;
    for (const TagPtr &tag : tags)
        found.push_back(tag->getId());
    return found;
}

} // namespace

using EngineServices = ContentTest;

TEST_F(EngineServices, TelevisionByChannelNumberThenRadioOnlyFromReadyPlugins) {
    broadcast.addService(1, "Seven", 7);
    broadcast.addService(2, "Two", 2);
    broadcast.addService(3, "Radio One", 1, AvContent::STREAM_TYPE_RADIO);
    broadcast.addService(4, "Ten", 10);
    broadcast.addService(5, "Data", 3, AvContent::STREAM_TYPE_NONE);
    broadcast.addService(6, "Also two", 2);
    FakeBroadcastPlugin idle("fake.idle");
    idle.addService(1, "Idle", 1);
    idle.setState(Plugin::PLUGIN_STATE_NO_SERVICES);
    ContentEngine *engine = startWith({&broadcast, &idle, &streaming});
    EXPECT_EQ(engine->getFirstService(), nullptr);

    broadcast.setState(Plugin::PLUGIN_STATE_READY);
    EXPECT_EQ(names(engine->getServices(engine->getPlugins(), {})),
              (std::vector<std::string>{"Two", "Also two", "Seven", "Ten", "Radio One"}));
    EXPECT_EQ(engine->getFirstService()->getName(), "Two");
    engine->close(); // before the local plug-in goes
}

TEST_F(EngineServices, TheLastShownServiceSurvivesARestart) {
    broadcast.addService(1, "Seven", 7);
    broadcast.addService(2, "Two", 2);
    broadcast.setState(Plugin::PLUGIN_STATE_READY);
    ContentEngine *engine = startWith({&broadcast});
    EXPECT_EQ(engine->getLastShownService(), nullptr);
    engine->setLastShownService(engine->getServices(engine->getPlugins(), {})[1]);

    engine = restart();
    broadcast.setState(Plugin::PLUGIN_STATE_READY);
    engine->addPlugin(&broadcast);
    ASSERT_NE(engine->getLastShownService(), nullptr);
    EXPECT_EQ(engine->getLastShownService()->getName(), "Seven");
}

using EnginePlaylists = ContentTest;

TEST_F(EnginePlaylists, BuiltInsByNameAndNullAfterClose) {
    ContentEngine *engine = startWith({&broadcast});
    struct {
        const char *name;
        unsigned int id;
        const char *title;
    } const rows[] = {{"ce_playlist_favorite", 1000, Playlist::favoriteName},
                      {"ce_playlist_downloads", 1002, Playlist::downloadsName},
                      {"ce_playlist_preview", 1003, Playlist::previewName}};
    for (const auto &row : rows) {
        Playlist *playlist = engine->getPlaylist(row.name);
        ASSERT_NE(playlist, nullptr) << row.name;
        EXPECT_EQ(playlist->getId(), row.id);
        EXPECT_EQ(playlist->getTitle(), row.title);
        EXPECT_EQ(playlist->getPlugin(), nullptr);
    }
    EXPECT_GT(broadcast.favoriteRefreshes, 0);
    EXPECT_TRUE(engine->getPlaylist("ce_playlist_favorite")->hasTag(std::string("catalog.personal")));
    EXPECT_FALSE(engine->getPlaylist("ce_playlist_preview")->hasTag(std::string("catalog.personal")));
    // Only with a social-media plug-in is there a recommended list.
    EXPECT_EQ(engine->getPlaylist("ce_playlist_recommended"), nullptr);
    FakeSocialMediaPlugin social;
    engine->addPlugin(&social);
    ASSERT_NE(engine->getPlaylist("ce_playlist_recommended"), nullptr);
    EXPECT_EQ(engine->getPlaylist("ce_playlist_recommended")->getId(), 1001u);

    engine->close();
    for (const char *name :
         {"ce_playlist_favorite", "ce_playlist_recommended", "ce_playlist_downloads", "ce_playlist_preview"})
        EXPECT_EQ(engine->getPlaylist(name), nullptr) << name;
}

TEST_F(EnginePlaylists, AnUnknownNameStopsMarkingBuiltInsFavourite) {
    ContentEngine *engine = start();
    engine->setProperty("favorite.favorite_playlist", "true");
    Playlist *favorites = engine->getPlaylist("ce_playlist_favorite");
    EXPECT_TRUE(favorites->hasTag(std::string("catalog.favorite")));
    favorites->removeTag(Tag("catalog.favorite", ""));
    EXPECT_EQ(engine->getPlaylist("no such list"), nullptr);
    engine->getPlaylist("ce_playlist_favorite");
    EXPECT_FALSE(favorites->hasTag(std::string("catalog.favorite")));
}

// The catalogues name tags of the built-ins; asking for the lists of a catalogue refreshes the
// favourite built-ins, which must leave the caller's tags as they were.
TEST_F(EnginePlaylists, CataloguesStayValidWhileTheirListsAreAskedFor) {
    ContentEngine *engine = start();
    engine->setProperty("favorite.favorite_playlist", "true");
    engine->setProperty("favorite.downloads_playlist", "true");
    const std::vector<TagPtr> catalogs = engine->getCatalogs();
    ASSERT_EQ(ids(catalogs), (std::vector<std::string>{"catalog.personal", "catalog.favorite"}));
    const TagPtr favorite = catalogs[1];
    const std::vector<TagPtr> before = engine->getPlaylist("ce_playlist_downloads")->getTags();

    const std::vector<Playlist *> lists = engine->getPlaylists({favorite});
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->getTitle(), Playlist::downloadsName);
    EXPECT_EQ(lists[1]->getTitle(), Playlist::favoriteName);
    EXPECT_EQ(favorite->getId(), "catalog.favorite");
    EXPECT_EQ(engine->getPlaylist("ce_playlist_downloads")->getTags(), before);
    EXPECT_EQ(engine->getCatalogs(), catalogs);
}

// A catalogue's tag outlives the list it came from: unmarking the list as favourite, or renaming
// the tag, while another thread reads the catalogues leaves every tag handed out readable.
TEST_F(EnginePlaylists, CatalogueTagsLiveAsLongAsTheirReaders) {
    ContentEngine *engine = start();
    Playlist *downloads = engine->getPlaylist("ce_playlist_downloads");
    downloads->setFavorite(true, 0);
    const std::vector<TagPtr> held = engine->getCatalogs();
    ASSERT_EQ(ids(held), (std::vector<std::string>{"catalog.personal", "catalog.favorite"}));
    downloads->setFavorite(false, 0);
    EXPECT_EQ(held[1]->getId(), "catalog.favorite");
    EXPECT_EQ(held[1]->getName(), "Favorite Playlists");

    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done)
            for (const TagPtr &tag : engine->getCatalogs())
                EXPECT_FALSE(tag->getId().empty() || tag->getName().empty());
    });
    for (int i = 0; i < 2000; ++i) {
        downloads->setFavorite(i % 2 == 0, 0);
        downloads->addTag(Tag("catalog.personal", i % 2 ? "Personal" : "Own"));
    }
    done = true;
    reader.join();
}

TEST_F(EnginePlaylists, PluginListsByNameTagAndLastShown) {
    Playlist *news = streaming.addListedPlaylist(1, "News");
    Playlist *music = streaming.addListedPlaylist(2, "Music");
    Playlist *hidden = streaming.addListedPlaylist(3, "Hidden");
    hidden->setProtected(true);
    news->addTag(Tag("catalog.personal", "Personal"));
    news->addTag(Tag("catalog.news", "News"));
    music->addTag(Tag("provider.youtube", "Tube"));
    music->addTag(Tag("provider.abc", "Abc"));
    news->addTag(Tag("provider.break", "Break"));
    ContentEngine *engine = startWith({&streaming});
    EXPECT_EQ(engine->getPlaylist("News"), nullptr); // not ready yet
    streaming.setState(Plugin::PLUGIN_STATE_READY);
    EXPECT_EQ(engine->getPlaylist("News"), news);
    EXPECT_EQ(engine->getPlaylist("Hidden"), nullptr);

    const std::vector<Playlist *> tagged = engine->getPlaylists(
        {std::make_shared<const Tag>("catalog.personal", ""), std::make_shared<const Tag>("catalog.news", "")});
    // Once each, ordered by title; the personal built-ins come along.
    ASSERT_EQ(tagged.size(), 3u);
    EXPECT_EQ(tagged[0], news);
    EXPECT_EQ(tagged[1]->getTitle(), Playlist::downloadsName);
    EXPECT_EQ(tagged[2]->getTitle(), Playlist::favoriteName);

    EXPECT_EQ(ids(engine->getCatalogs()), (std::vector<std::string>{"catalog.personal", "catalog.news"}));
    EXPECT_EQ(ids(engine->getProviders()),
              (std::vector<std::string>{"provider.break", "provider.youtube", "provider.abc"}));

    Clip *clip = streaming.makeClip("c1", "One");
    music->addClip(clip);
    engine->setLastShownPlaylist(music);
    engine->setLastShownClip(clip);
    EXPECT_EQ(engine->getLastShownClip(), clip);
    engine = restart();
    streaming.setState(Plugin::PLUGIN_STATE_READY);
    engine->addPlugin(&streaming);
    EXPECT_EQ(engine->getLastShownPlaylist(), music);
    EXPECT_EQ(engine->getLastShownClip(), clip);
}

TEST_F(EnginePlaylists, ProvidersAreListedOncePerName) {
    Provider first(&streaming, Tag("provider.a", "A"), "A", "", true);
    Provider same(&streaming, Tag("provider.a", "A"), "A", "", true);
    streaming.addListedPlaylist(1, "One")->setProvider(&first);
    streaming.addListedPlaylist(2, "Two")->setProvider(&same);
    streaming.setState(Plugin::PLUGIN_STATE_READY);
    ContentEngine *engine = startWith({&streaming});
    EXPECT_EQ(engine->getProviderObjects(), std::vector<Provider *>{&first});
}

using EngineUtilities = ContentTest;

TEST_F(EngineUtilities, FriendlyUrisUpdatesPropertiesAndTokens) {
    ContentEngine *engine = startWith({&broadcast});
    EXPECT_EQ(engine->createFriendlyUri("x"), "");
    engine->addPlugin(&streaming);
    streaming.friendlyPrefix = "friendly:";
    EXPECT_EQ(engine->createFriendlyUri("x"), "friendly:x");

    engine->update();
    engine->flush();
    EXPECT_EQ(broadcast.updates, 1);
    EXPECT_EQ(broadcast.flushes, 1);

    const ContentEngine::AvProperties properties = engine->getProperties();
    EXPECT_EQ(properties.first, "dut");
    EXPECT_EQ(properties.fourth, "OFF");

    std::vector<std::string> pieces{"kept"};
    ContentEngine::tokenize(",a,,b c,", &pieces, ", ");
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a", "b", "c"}));
    EXPECT_EQ(engine->loadStaticLibraries(), std::vector<Plugin *>{nullptr});
    EXPECT_EQ(engine->createPool(&streaming, Pool::POOL_TYPE_NONE), nullptr);
}

TEST_F(EngineUtilities, ProfileNamesCreateTheGlobalLocationInANewFolder) {
    ContentEngine *engine = start();
    const std::string folder = dir.file("profiles");
    EXPECT_EQ(engine->loadProfileNames(folder), std::vector<std::string>{"Global.location"});
    std::ofstream(folder + "/Home.location").put('x');
    std::ofstream(folder + "/notes.txt").put('x');
    std::vector<std::string> found = engine->loadProfileNames(folder);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Global.location", "Home.location"}));
}
