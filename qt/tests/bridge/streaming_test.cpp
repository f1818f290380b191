// The streaming handler, its notifier and its player control over the fake streaming plug-in,
// which reports from threads of its own: the portal's custom playlists, searches and their
// results, playback stopped by a search, the player's own widget laid into the surface.
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/UiClock.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfStreamingImpl.h"
#include "bridge/PlaybackWidget.h"
#include "bridge/StreamingPlayerControl.h"
#include "bridge/StreamingPluginHandler.h"
#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/MediaList.h"
#include "model/PlaylistGroup.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/qt_render.h"

namespace streaming_test {
namespace {

using engine_test::FakePlayerScript;
using Calls = std::vector<std::string>;
using Words = std::vector<std::vector<std::string>>;

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// How often each of the notifier's result signals reached the GUI thread, and whether any came
// on another.
class ResultsHeard : public QObject {
public:
    explicit ResultsHeard(NtfStreaming *notifier) {
        connect(notifier, &NtfStreaming::signal_searchResultsUpdated, this, [this] { note(search); });
        connect(notifier, &NtfStreaming::signal_relatedContentUpdated, this, [this] { note(related); });
    }
    int search = 0;
    int related = 0;
    bool offGuiThread = false;

private:
    void note(int &count) {
        offGuiThread = offGuiThread || QThread::currentThread() != qApp->thread();
        ++count;
    }
};

class StreamingHandlerTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        std::filesystem::create_directories(dir.path() / "channelicons");
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(folder() + QStringLiteral("channelicons/youtube-logo.png")));
        ContentEngine::getInstance()->addPlugin(&plugin);
    }
    void TearDown() override {
        handler.reset();
        flushDeletes();
        ContentEngine::freeInstance();
        ThemeFolderTest::TearDown();
    }

    // A started handler over the plug-in named `name`, with the portal's two custom playlists.
    void start(std::string name = StreamingPluginHandler::kPortalName) {
        plugin.name = std::move(name);
        lastSearch = plugin.addCustomPlaylist(71, "contentengine.playlist.lastsearch");
        related = plugin.addCustomPlaylist(72, "extras.tab.relatedvideos");
        handler = std::make_unique<StreamingPluginHandler>(&plugin, "data", "lib");
        ASSERT_TRUE(handler->init(3));
        ASSERT_TRUE(handler->start());
        notifier = qobject_cast<NtfStreamingImpl *>(handler->getNotifiers()->at(1));
        ASSERT_NE(notifier, nullptr);
        heard = std::make_unique<ResultsHeard>(notifier);
    }
    PlaylistGroup *group() { return handler->getPlaylistsPtr(); }
    PlaylistObject *member(Playlist *playlist) {
        return qobject_cast<PlaylistObject *>(group()->getObjectWithId(playlist->getObjectId()));
    }
    // The playlist gets clips, and the plug-in reports it from its thread.
    void deliver(Playlist *playlist, std::vector<std::string> ids) {
        for (const std::string &id : ids)
            playlist->addClip(plugin.makeClip(id, "Clip " + id));
        plugin.reportPlaylist(playlist);
        QCoreApplication::processEvents();
    }

    vemo_test::ManualClock clock;
    engine_test::FakeStreamingPlugin plugin;
    Playlist *lastSearch = nullptr;
    Playlist *related = nullptr;
    std::unique_ptr<StreamingPluginHandler> handler;
    NtfStreamingImpl *notifier = nullptr;
    std::unique_ptr<ResultsHeard> heard;
};

TEST_F(StreamingHandlerTest, ThePortalsCustomPlaylistsJoinTheGroupWithItsLogo) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(plugin.initCalls, 1);
    EXPECT_EQ(plugin.initDataFolder, "data");
    EXPECT_EQ(plugin.initLibraryFolder, "lib");
    EXPECT_EQ(plugin.streamingListenerCount(), 1u);
    EXPECT_EQ(group()->getTitle(), QStringLiteral("StreamingPlaylistGroup"));
    ASSERT_EQ(group()->getSize(), 2);
    ASSERT_NE(member(lastSearch), nullptr);
    ASSERT_NE(member(related), nullptr);
    EXPECT_EQ(member(lastSearch)->getPlaylistRole(), PlaylistObject::ROLE_LAST_SEARCH);
    EXPECT_EQ(member(related)->getPlaylistRole(), PlaylistObject::ROLE_RELATED);
    EXPECT_EQ(member(related)->getPluginId(), 3);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(member(lastSearch)->getDefaultLogo(member(lastSearch), 0, 0).size(), QSize(8, 4));
    EXPECT_EQ(group()->getDefaultLogo(group(), 0, 0).size(), QSize(8, 4));
    EXPECT_EQ(notifier->getPlaylistsWithRole(PlaylistObject::ROLE_RELATED), QList<PlaylistObject *>{member(related)});
    EXPECT_EQ(handler->getPlayerControl(nullptr), handler->getPlayerControl(lastSearch));
    EXPECT_EQ(handler->getPlayerControl(nullptr)->getPlayerType(), AbstractPlayerControl::STREAMING);
}

// Another portal has no custom playlists, but its providers still search.
TEST_F(StreamingHandlerTest, AnotherPortalHasNoCustomPlaylistsButSearches) {
    ASSERT_NO_FATAL_FAILURE(start("Clipstube"));
    EXPECT_EQ(group()->getSize(), 0);
    plugin.addProvider("clips");
    PlaylistObject *results = handler->searchClips({QStringLiteral("Katzen")}, PlaylistObject::ROLE_LAST_SEARCH);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(plugin.searches(), (Words{{"Katzen"}}));
}

TEST_F(StreamingHandlerTest, APlugInThatDoesNotComeUpStartsNothing) {
    plugin.initResult = false;
    handler = std::make_unique<StreamingPluginHandler>(&plugin, "data", "lib");
    ASSERT_TRUE(handler->init(0));
    EXPECT_FALSE(handler->start());
    EXPECT_EQ(handler->getPlaylistsPtr()->getSize(), 0);

    engine_test::FakeBroadcastPlugin broadcast;
    StreamingPluginHandler wrong(&broadcast, "data", "lib");
    EXPECT_FALSE(wrong.init(0));
}

// Results come on the plug-in's thread; the views hear of them on the GUI thread, by role.
TEST_F(StreamingHandlerTest, SearchResultsArriveFromThePlugInsThreadByRole) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    for (PlaylistObject::PlaylistRole role : {PlaylistObject::ROLE_LAST_SEARCH, PlaylistObject::ROLE_RELATED}) {
        heard->search = heard->related = 0;
        PlaylistObject *results = handler->searchClips({QStringLiteral("Tatort"), QStringLiteral("Krimi")}, role);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->getPlaylistRole(), role);
        EXPECT_TRUE(handler->getPlaylistsWithRole(role).contains(results));
        EXPECT_EQ(plugin.searches().back(), (std::vector<std::string>{"Tatort", "Krimi"}));

        deliver(plugin.lastSearchResult(), {"a", "b"});
        EXPECT_EQ(results->getSize(), 2) << role;
        EXPECT_EQ(heard->search, role == PlaylistObject::ROLE_LAST_SEARCH ? 1 : 0);
        EXPECT_EQ(heard->related, role == PlaylistObject::ROLE_RELATED ? 1 : 0);
    }
    EXPECT_FALSE(heard->offGuiThread);
}

// Results reported on the GUI thread reach a receiver at once, which may search again there.
TEST_F(StreamingHandlerTest, AReceiverMaySearchAgainFromTheResultsSignal) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    ASSERT_NE(handler->searchClips({QStringLiteral("eins")}, PlaylistObject::ROLE_LAST_SEARCH), nullptr);
    Playlist *first = plugin.lastSearchResult();
    QObject receiver;
    QObject::connect(notifier, &NtfStreaming::signal_searchResultsUpdated, &receiver, [&] {
        notifier->searchClips(QStringList{QStringLiteral("zwei")}, PlaylistObject::ROLE_LAST_SEARCH);
    });
    std::vector<Clip *> none;
    handler->notifyPlaylistUpdate(&plugin, first, 0, 0, &none);
    EXPECT_EQ(plugin.searches(), (Words{{"eins"}, {"zwei"}}));
}

// The views may still hold the previous search's list from a queued signal: it leaves the group
// at once and is deleted through the event loop.
TEST_F(StreamingHandlerTest, ASecondSearchLetsTheFirstsPlaylistObjectGo) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    QPointer<PlaylistObject> first = handler->searchClips({QStringLiteral("eins")}, PlaylistObject::ROLE_LAST_SEARCH);
    ASSERT_FALSE(first.isNull());
    QSignalSpy removed(group(), &MediaList::signal_objectIsToRemoved);
    PlaylistObject *second = handler->searchClips({QStringLiteral("zwei")}, PlaylistObject::ROLE_LAST_SEARCH);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).value<MediaObject *>(), first.data());
    EXPECT_FALSE(group()->getList()->contains(first.data()));
    EXPECT_FALSE(first.isNull());
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(group()->getList()->contains(second));
}

// The extras' related-clips search and the clip search's last search are shown at the same
// time: a search replaces only the list of its own role, and the other stays whole.
TEST_F(StreamingHandlerTest, ASearchReplacesOnlyTheListOfItsOwnRole) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    const struct {
        PlaylistObject::PlaylistRole held;
        PlaylistObject::PlaylistRole other;
    } cases[] = {
        {PlaylistObject::ROLE_LAST_SEARCH, PlaylistObject::ROLE_RELATED},
        {PlaylistObject::ROLE_RELATED, PlaylistObject::ROLE_LAST_SEARCH},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "held role " << c.held);
        QPointer<PlaylistObject> held = handler->searchClips({QStringLiteral("gehalten")}, c.held);
        ASSERT_FALSE(held.isNull());
        deliver(plugin.lastSearchResult(), {"h1", "h2"});
        ASSERT_EQ(held->getSize(), 2);

        QPointer<PlaylistObject> other = handler->searchClips({QStringLiteral("anders")}, c.other);
        ASSERT_FALSE(other.isNull());
        QPointer<PlaylistObject> replacement = handler->searchClips({QStringLiteral("neu")}, c.other);
        flushDeletes();
        EXPECT_TRUE(other.isNull());
        ASSERT_FALSE(held.isNull());
        EXPECT_TRUE(group()->getList()->contains(held.data()));
        ASSERT_EQ(held->getSize(), 2);
        EXPECT_EQ(held->getObjectAt(1)->getTitle(), QStringLiteral("Clip h2"));

        // The held list's own next search lets it go, and leaves the other role's alone.
        QPointer<PlaylistObject> next = handler->searchClips({QStringLiteral("weiter")}, c.held);
        flushDeletes();
        EXPECT_TRUE(held.isNull());
        EXPECT_FALSE(replacement.isNull());
        EXPECT_FALSE(next.isNull());
    }
}

// A portal that answers the first page as soon as it is asked: the results reach the views
// through the notifier, queued, after the search returned.
TEST_F(StreamingHandlerTest, APortalAnsweringAtOnceFillsTheSearchAfterItReturned) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    plugin.answerSearchesWith({plugin.makeClip("a", "Erster"), plugin.makeClip("b", "Zweiter")});
    PlaylistObject *results = handler->searchClips({QStringLiteral("Tatort")}, PlaylistObject::ROLE_RELATED);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(heard->related, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard->related, 1);
    ASSERT_EQ(results->getSize(), 2);
    EXPECT_EQ(results->getObjectAt(0)->getTitle(), QStringLiteral("Erster"));
    EXPECT_FALSE(heard->offGuiThread);
}

// A search stops playback from a list of its own role, that of the previous search too.
TEST_F(StreamingHandlerTest, ASearchStopsPlaybackFromAListOfItsRole) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    deliver(lastSearch, {"p"});
    PlaylistObject *custom = member(lastSearch);
    ASSERT_EQ(custom->getSize(), 1);
    custom->setCurrentObject(custom->getObjectAt(0));
    StreamingPlayerControl *control = handler->getPlayerControl(nullptr);
    control->play(custom->getObjectAt(0));
    ASSERT_EQ(plugin.players->living(), 1);
    QSignalSpy stopped(handler.get(), &StreamingPluginHandler::signal_streamingPlaybackStopped);

    handler->searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_RELATED);
    EXPECT_EQ(stopped.count(), 0);
    EXPECT_EQ(plugin.players->living(), 1);

    handler->searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_LAST_SEARCH);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(plugin.players->living(), 0);
    EXPECT_EQ(custom->getCurrentObject(), nullptr);

    // The last search's own list plays now.
    PlaylistObject *results = member(plugin.lastSearchResult());
    deliver(plugin.lastSearchResult(), {"r"});
    results->setCurrentObject(results->getObjectAt(0));
    control->play(results->getObjectAt(0));
    handler->searchClips({QStringLiteral("y")}, PlaylistObject::ROLE_LAST_SEARCH);
    EXPECT_EQ(stopped.count(), 2);
    EXPECT_EQ(plugin.players->living(), 0);
}

TEST_F(StreamingHandlerTest, SearchesThatCannotRunAnswerNull) {
    handler = std::make_unique<StreamingPluginHandler>(&plugin, "data", "lib");
    ASSERT_TRUE(handler->init(0));
    plugin.addProvider("clips");
    EXPECT_EQ(handler->searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_LAST_SEARCH), nullptr); // not started
    ASSERT_TRUE(handler->start());
    EXPECT_EQ(handler->searchClips({}, PlaylistObject::ROLE_LAST_SEARCH), nullptr);
    for (PlaylistObject::PlaylistRole role : {PlaylistObject::ROLE_DEFAULT, PlaylistObject::ROLE_FAVORITES,
                                              PlaylistObject::ROLE_RECOMMENDED, PlaylistObject::ROLE_RECORDINGS}) {
        LogCapture log;
        EXPECT_EQ(handler->searchClips({QStringLiteral("x")}, role), nullptr) << role;
        ASSERT_EQ(LogCapture::lines().size(), 1) << role;
        EXPECT_TRUE(
            LogCapture::lines().front().endsWith(QStringLiteral("searchClips() - playlist role not applicable")));
    }
    EXPECT_TRUE(plugin.searches().empty());
    handler->quit();
    EXPECT_EQ(plugin.streamingListenerCount(), 0u);
    EXPECT_EQ(handler->searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_LAST_SEARCH), nullptr);
    EXPECT_TRUE(plugin.searches().empty());

    engine_test::FakeStreamingPlugin noProviders("fake.none");
    StreamingPluginHandler other(&noProviders, "data", "lib");
    ASSERT_TRUE(other.init(1));
    ASSERT_TRUE(other.start());
    EXPECT_EQ(other.searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_LAST_SEARCH), nullptr);
}

// A plug-in holds its own lock while it reports, so that lock may be taken on the search's
// thread while the report waits for the handler: the handler's lock is never held while the
// plug-in is asked.
class ReportingWhileSearching : public engine_test::FakeStreamingPlugin {
public:
    using FakeStreamingPlugin::search;
    Playlist *search(std::string query, std::vector<std::string> keywords) override {
        Playlist *found = FakeStreamingPlugin::search(query, keywords);
        if (found && !keywords.empty()) {
            found->addClip(makeClip("early"));
            reportPlaylist(found);
        }
        return found;
    }
};

TEST_F(StreamingHandlerTest, APlugInReportingInsideItsSearchDoesNotDeadlock) {
    ReportingWhileSearching eager;
    eager.name = StreamingPluginHandler::kPortalName;
    eager.addProvider("clips");
    StreamingPluginHandler other(&eager, "data", "lib");
    ASSERT_TRUE(other.init(0));
    ASSERT_TRUE(other.start());
    LogCapture log;
    PlaylistObject *results = other.searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_LAST_SEARCH);
    ASSERT_NE(results, nullptr);
    QCoreApplication::processEvents();
    // Reported before the list had its object: the object reads what came.
    EXPECT_EQ(results->getSize(), 1);
    other.quit();
}

TEST_F(StreamingHandlerTest, ReportsOfUnknownOrNullListsAndAfterQuitChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    Playlist stranger(99, &plugin, 0);
    std::vector<Clip *> none;
    LogCapture log;
    handler->notifyPlaylistUpdate(&plugin, &stranger, 0, 0, &none);
    handler->notifyPlaylistUpdate(&plugin, nullptr, 0, 0, &none);
    handler->notifyPlaylistUpdate(&plugin, lastSearch, 0, 0, nullptr);
    const QStringList expected{"notifyPlaylistUpdate() - unknown media object",
                               "notifyPlaylistUpdate() - null playlist", "notifyPlaylistUpdate() - null clip list"};
    ASSERT_EQ(LogCapture::lines().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(LogCapture::lines()[i].endsWith(expected[i])) << LogCapture::lines()[i].toStdString();
    EXPECT_EQ(group()->getSize(), 2);

    handler->quit();
    LogCapture::lines().clear();
    lastSearch->addClip(plugin.makeClip("late"));
    std::vector<Clip *> clips = lastSearch->getClips();
    engine_test::onThread([&] { handler->notifyPlaylistUpdate(&plugin, lastSearch, 0, 1, &clips); });
    QCoreApplication::processEvents();
    EXPECT_EQ(heard->search, 0);
    EXPECT_TRUE(LogCapture::lines().isEmpty());
    handler->updateCePlaylists();
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().front().endsWith(
        QStringLiteral("updateCePlaylists() - playlist update callback received while handler not active!")));
}

// The engine's favourite playlist, handed over by the bridge, follows changes made on any thread.
TEST_F(StreamingHandlerTest, AnAdoptedEnginePlaylistFollowsItsChanges) {
    ASSERT_NO_FATAL_FAILURE(start());
    engine_test::FakePlaylist favourites(1000, &plugin);
    auto *object = new PlaylistObject;
    ASSERT_TRUE(object->init(&favourites, -1));
    object->setPlaylistRole(PlaylistObject::ROLE_FAVORITES);
    handler->addPlaylist(object);
    handler->addPlaylist(nullptr);
    EXPECT_EQ(notifier->getPlaylistsWithRole(PlaylistObject::ROLE_FAVORITES), QList<PlaylistObject *>{object});
    favourites.changeOnThread([&](engine_test::FakePlaylist &list) { list.addClip(plugin.makeClip("f")); });
    QCoreApplication::processEvents();
    EXPECT_EQ(object->getSize(), 1);
    notifier->updateCePlaylists();
    QCoreApplication::processEvents();
    EXPECT_EQ(object->getSize(), 1);
    // Before quitting, the handler stops listening: a later change does not reach it.
    handler->stopListeningCePlaylistUpdates();
    handler->quit();
    LogCapture log;
    favourites.changeOnThread([&](engine_test::FakePlaylist &list) { list.addClip(plugin.makeClip("g")); });
    EXPECT_TRUE(LogCapture::lines().isEmpty()) << LogCapture::lines().join(QLatin1Char('\n')).toStdString();
    handler.reset(); // deletes the object it took in, before the list goes
}

// A handler that goes without quitting leaves no listener behind on an engine playlist.
TEST_F(StreamingHandlerTest, AHandlerGoneHearsNoMoreOfTheEnginePlaylists) {
    ASSERT_NO_FATAL_FAILURE(start());
    engine_test::FakePlaylist recommended(1001, &plugin);
    auto *object = new PlaylistObject;
    ASSERT_TRUE(object->init(&recommended, -1));
    object->setPlaylistRole(PlaylistObject::ROLE_RECOMMENDED);
    handler->addPlaylist(object);
    QPointer<PlaylistObject> alive = object;
    handler.reset();
    EXPECT_TRUE(alive.isNull());
    recommended.changeOnThread([&](engine_test::FakePlaylist &list) { list.addClip(plugin.makeClip("r")); });
}

// The plug-in's own playlists join the group with the default role on a refresh.
TEST_F(StreamingHandlerTest, ARefreshBringsThePlugInsOwnPlaylists) {
    ASSERT_NO_FATAL_FAILURE(start());
    Playlist *listed = plugin.addListedPlaylist(80, "Musik");
    notifier->updatePlaylists();
    PlaylistObject *object = member(listed);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getPlaylistRole(), PlaylistObject::ROLE_DEFAULT);
    deliver(listed, {"m"});
    EXPECT_EQ(object->getSize(), 1);
    EXPECT_EQ(heard->search + heard->related, 0);
}

// A keyword search again in a list: the list is emptied and the playlist asked for a page with
// the words that are not blank.
TEST_F(StreamingHandlerTest, ASearchAgainAsksThePlaylistWithTheWordsGiven) {
    ASSERT_NO_FATAL_FAILURE(start());
    engine_test::FakePlaylist playlist(81, &plugin);
    playlist.addClip(plugin.makeClip("old"));
    auto *object = new PlaylistObject;
    ASSERT_TRUE(object->init(&playlist, 0));
    handler->addPlaylist(object);
    playlist.notifyPlaylistUpdated();
    QCoreApplication::processEvents();
    ASSERT_EQ(object->getSize(), 1);
    handler->doSearch(object, {QStringLiteral("  "), QStringLiteral(" rote  Rosen "), QString()});
    EXPECT_EQ(object->getSize(), 0);
    EXPECT_EQ(playlist.getKeywords(), std::vector<std::string>{"rote Rosen"});
    EXPECT_EQ(playlist.pagesAsked, 1);
    handler->doSearch(object, {QStringLiteral(" ")});
    EXPECT_EQ(playlist.pagesAsked, 1) << "nothing to search for";

    LogCapture log;
    PlaylistObject unbound;
    handler->doSearch(nullptr, {QStringLiteral("x")});
    handler->doSearch(&unbound, {QStringLiteral("x")});
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith(QStringLiteral("doSearch() - invalid playlist object")));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith(QStringLiteral("doSearch() - invalid list object")));
    handler.reset(); // deletes the object it took in, before the list goes
}

// A title to search for related clips: the object's, else the list's current object's, else the
// list's own; an empty title searches for the program's name.
class TitledList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return false; }
};

TEST_F(StreamingHandlerTest, ARelatedSearchTakesItsWordFromTheProgrammeOrTheChannel) {
    ASSERT_NO_FATAL_FAILURE(start());
    plugin.addProvider("clips");
    AvContent channelContent(1, nullptr, AvContent::AV_TYPE_SERVICE);
    channelContent.setName("Kanal Eins");
    AvContent programme(2, nullptr, AvContent::AV_TYPE_PROGRAM);
    programme.setName("Tagesschau");
    AvContent untitled(3, nullptr, AvContent::AV_TYPE_PROGRAM);
    TitledList channel;
    channel.init(&channelContent, 0);
    auto *named = new MediaObject;
    named->init(&programme, 0);
    auto *empty = new MediaObject;
    empty->init(&untitled, 0);

    notifier->searchClips(&channel, named, PlaylistObject::ROLE_RELATED);
    notifier->searchClips(&channel, empty, PlaylistObject::ROLE_RELATED);
    notifier->searchClips(&channel, nullptr, PlaylistObject::ROLE_RELATED);
    channel.insertObject(named);
    channel.insertObject(empty);
    channel.setCurrentObject(named);
    notifier->searchClips(&channel, nullptr, PlaylistObject::ROLE_RELATED);
    EXPECT_EQ(plugin.searches(), (Words{{"Tagesschau"}, {"Zorbi"}, {"Kanal Eins"}, {"Tagesschau"}}));

    LogCapture log;
    EXPECT_EQ(notifier->searchClips(nullptr, nullptr, PlaylistObject::ROLE_RELATED), nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().front().contains(QStringLiteral(" ms - ERROR - src/NtfStreamingImpl : ")));
    EXPECT_TRUE(
        LogCapture::lines().front().endsWith(QStringLiteral("NtfStreamingImpl::searchClips() - invalid service")));
    EXPECT_EQ(plugin.searches().size(), 4u);
    EXPECT_EQ(notifier->getType(), AbstractNotifier::STREAMING);
    EXPECT_EQ(notifier->getName(), QStringLiteral("NtfStreaming"));
}

// The player control over the fake plug-in's players, whose own window is a widget of the test.
class StreamingControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentEngine::getInstance()->addPlugin(&plugin);
        plugin.playerWindow = playerWindow.data();
        surface = control.getWidget();
        surface->resize(320, 240);
        clip.init(plugin.makeClip("c1", "Clip"), 0);
        other.init(plugin.makeClip("c2", "Other"), 0);
        connect();
    }
    void TearDown() override {
        control.stop();
        delete playerWindow.data();
        flushDeletes();
        ContentEngine::freeInstance();
    }
    void connect() {
        NtfPlayerStatus *status = control.getPlayerNotifier();
        QObject::connect(status, &NtfPlayerStatus::signal_muteStatusChanged, &receiver,
                         [this](bool on) { heard << QStringLiteral("mute:%1").arg(int(on)); });
        QObject::connect(status, &NtfPlayerStatus::signal_playbackStarted, &receiver,
                         [this](bool on) { heard << QStringLiteral("started:%1").arg(int(on)); });
        QObject::connect(status, &NtfPlayerStatus::signal_playbackStatus, &receiver,
                         [this](uint pos, uint len, uint begin, uint end) {
                             heard << QStringLiteral("status:%1,%2,%3,%4").arg(pos).arg(len).arg(begin).arg(end);
                         });
        QObject::connect(status, &NtfPlayerStatus::signal_pauseStateChanged, &receiver,
                         [this](bool on) { heard << QStringLiteral("paused:%1").arg(int(on)); });
    }
    QStringList take() { return std::exchange(heard, {}); }
    FakePlayerScript &players() { return *plugin.players; }
    // Plays the clip, the player reports that it runs, and the event loop delivers it all.
    void playStarted(MediaObject &media) {
        control.play(&media);
        ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
        QCoreApplication::processEvents();
        players().clearCalls();
        take();
    }

    vemo_test::ManualClock clock;
    engine_test::FakeStreamingPlugin plugin;
    QPointer<QWidget> playerWindow = new QWidget;
    StreamingPlayerControl control;
    QPointer<PlaybackWidget> surface;
    MediaObject clip, other;
    QObject receiver;
    QStringList heard;
};

TEST_F(StreamingControlTest, AStartedClipIsPolledAtOnceAndPauseAndResumeTellNothing) {
    control.play(&clip);
    EXPECT_EQ(players().calls(), (Calls{"create", "start:0"}));
    EXPECT_EQ(take(), QStringList{"mute:0"});
    players().position = 7;
    players().duration = 200;
    players().bufferEnd = 50;
    // Polled before the player reports that it runs.
    UiClock::advance(StreamingPlayerControl::kPollIntervalMs);
    EXPECT_EQ(take(), QStringList{"status:7,200,0,50"});
    EXPECT_FALSE(control.isStarted());
    ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
    EXPECT_TRUE(control.isStarted());
    QCoreApplication::processEvents();
    EXPECT_EQ(take(), QStringList{"started:1"});

    players().clearCalls();
    control.pause();
    control.resume();
    EXPECT_EQ(players().calls(), (Calls{"pause:1", "play"}));
    EXPECT_TRUE(take().isEmpty());
}

// Clicks on the clip's own widget reach the surface's listeners once the player runs; the widget
// goes back to the player when the playback stops, before the player goes.
TEST_F(StreamingControlTest, ThePlayersWidgetIsLaidIntoTheSurfaceWhileItPlays) {
    int pressed = 0;
    QObject::connect(surface.data(), &PlaybackWidget::signal_mousePressEvent, &receiver, [&] { ++pressed; });
    control.play(&clip);
    EXPECT_EQ(control.getFlashWidget(), playerWindow.data());
    EXPECT_NE(playerWindow->parentWidget(), surface.data());
    ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
    QCoreApplication::processEvents();
    EXPECT_EQ(playerWindow->parentWidget(), surface.data());
    EXPECT_FALSE(playerWindow->isHidden());
    vemo_test::press(playerWindow, QPointF(2, 2), Qt::RightButton);
    EXPECT_EQ(pressed, 1);

    take();
    control.stop();
    EXPECT_TRUE(take().isEmpty());
    EXPECT_FALSE(control.isStarted());
    EXPECT_EQ(players().living(), 0);
    EXPECT_EQ(playerWindow->parentWidget(), nullptr);
    vemo_test::press(playerWindow, QPointF(2, 2), Qt::RightButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(playerWindow.isNull());
}

TEST_F(StreamingControlTest, ASecondClipStopsTheFirstPlayerBeforeItsOwnIsMade) {
    ASSERT_NO_FATAL_FAILURE(playStarted(clip));
    ASSERT_EQ(playerWindow->parentWidget(), surface.data());
    control.play(&other);
    EXPECT_EQ(players().calls(), (Calls{"stop", "delete", "create", "start:0"}));
    EXPECT_EQ(playerWindow->parentWidget(), nullptr);
    // Only the player's own report ends the playback for the views.
    EXPECT_EQ(take(), QStringList{"mute:0"});
    ASSERT_TRUE(players().report(FakePlayerScript::STOPPED));
    QCoreApplication::processEvents();
    EXPECT_EQ(take(), QStringList{"started:0"});
}

// A start report that reaches the GUI thread after its player went lays nothing out.
TEST_F(StreamingControlTest, ALateStartReportOfAStoppedPlayerLaysNothingOut) {
    control.play(&clip);
    ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
    control.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(playerWindow->parentWidget(), nullptr);
    // The same after a new player came meanwhile: its own report lays its widget out.
    control.play(&clip);
    ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
    control.play(&other);
    QCoreApplication::processEvents();
    EXPECT_EQ(playerWindow->parentWidget(), nullptr);
}

// A new surface for the next playback: the old one goes through the event loop without the
// player's widget, which stays the player's.
TEST_F(StreamingControlTest, ANewSurfaceLetsThePlayersWidgetGoFirst) {
    ASSERT_NO_FATAL_FAILURE(playStarted(clip));
    QPointer<PlaybackWidget> old = surface;
    surface = control.getWidget();
    EXPECT_NE(old, surface);
    EXPECT_EQ(playerWindow->parentWidget(), nullptr);
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(playerWindow.isNull());
}

struct SeekCase {
    const char *name;
    unsigned int position;
    int value;
    int type;
    const char *call; // null: the player is not asked
};

void PrintTo(const SeekCase &c, std::ostream *os) { *os << c.name; }

class StreamingSeekTest : public StreamingControlTest, public ::testing::WithParamInterface<SeekCase> {};

// On a clip of 200 s: slider values on its duration, relative steps from the position, never
// past either end.
TEST_P(StreamingSeekTest, Lands) {
    const SeekCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(playStarted(clip));
    players().position = c.position;
    players().duration = 200;
    players().bufferEnd = 20; // not the limit here
    control.seek(c.value, AbstractPlayerControl::SeekType(c.type));
    EXPECT_EQ(players().calls(), c.call ? Calls{c.call} : Calls{});
}

INSTANTIATE_TEST_SUITE_P(Targets, StreamingSeekTest,
                         ::testing::Values(SeekCase{"quarter", 10, 25000, 1, "seek:50"},
                                           SeekCase{"on_30_at_190", 190, 30, 0, "seek:200"},
                                           SeekCase{"back_30_at_10", 10, -30, 0, "seek:0"},
                                           SeekCase{"past_the_scale", 10, 150000, 1, "seek:200"},
                                           SeekCase{"drag_is_a_drag", 10, 50000, 2, "drag:100"},
                                           SeekCase{"unknown_type", 10, 50000, 3, nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StreamingControlTest, VolumeAndMuteAndNoPlayer) {
    control.seek(10, AbstractPlayerControl::SEEK_RELATIVE);
    control.pause();
    control.resume();
    control.setVolume(50);
    EXPECT_EQ(control.getVolume(), 0);
    EXPECT_TRUE(players().calls().empty());
    control.mute(true);
    EXPECT_TRUE(control.isMuted());
    EXPECT_EQ(take(), QStringList{"mute:1"});

    players().muted = true;
    ASSERT_NO_FATAL_FAILURE(playStarted(clip));
    control.mute(false);
    control.mute(false);
    for (int volume : {-1, 101})
        control.setVolume(volume);
    control.setVolume(100);
    EXPECT_EQ(players().calls(), (Calls{"setMute:0", "setMute:0", "setVolume:100"}));
    EXPECT_EQ(take(), (QStringList{"mute:0", "mute:0"}));
    EXPECT_EQ(control.getVolume(), 100);
}

TEST_F(StreamingControlTest, NoPlayerOrAFailedStartReportsNothing) {
    plugin.makePlayers = false;
    control.play(&clip);
    EXPECT_TRUE(take().isEmpty());
    plugin.makePlayers = true;
    players().startResult = false;
    control.play(&clip);
    EXPECT_EQ(players().calls(), (Calls{"create", "start:0", "stop", "delete"}));
    UiClock::advance(StreamingPlayerControl::kPollIntervalMs);
    EXPECT_TRUE(take().isEmpty());
    MediaObject nothing;
    players().startResult = true;
    ASSERT_NO_FATAL_FAILURE(playStarted(clip));
    control.play(&nothing);
    EXPECT_EQ(players().calls(), (Calls{"stop", "delete"}));
}

} // namespace
} // namespace streaming_test
