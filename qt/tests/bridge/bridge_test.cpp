// The engine bridge over an engine with fake plug-ins that report from threads of their own: the
// configuration objects it publishes, the channel group it keeps, scans, search, player-control
// lookup and shut-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringList>

#include "bridge/AbstractPlayerControl.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/NtfBroadcastFind.h"
#include "bridge/NtfReminder.h"
#include "bridge/NtfSettings.h"
#include "bridge/NtfStreaming.h"
#include "bridge/NtfUpdate.h"
#include "bridge/StreamingPluginHandler.h"
#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionGroupHandler.h"
#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/PlaylistGroupCollection.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/ContentEngine.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/environment.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine_test::onThread;

// A plug-in of no kind the bridge serves.
class OtherPlugin : public Plugin {
public:
    explicit OtherPlugin(PluginType type) : type_(type) {}
    void close() override {}
    PluginType getType() override { return type_; }
    std::string getName() override { return "other"; }
    std::string getId() override { return "other"; }
    bool init() override { return true; }
    bool init(const char *, const char *) override { return true; }
    void update() override {}
    void flush() override {}

private:
    PluginType type_;
};

QStringList names(const QList<AbstractPluginCfgObject *> &configurations) {
    QStringList out;
    for (AbstractPluginCfgObject *configuration : configurations)
        out << qobject_cast<BasePluginCfgObject *>(configuration)->getName();
    return out;
}

QList<int> types(AbstractPluginCfgObject *configuration) {
    QList<int> out;
    for (AbstractNotifier *notifier : *qobject_cast<BasePluginCfgObject *>(configuration)->getNotifiers())
        out << notifier->getType();
    return out;
}

class BridgeTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        library = dir.path() / "lib";
        fs::create_directories(library);
        useFolders(dataFolder(), QString::fromStdString(library.string()));
        channels = {plugin.addService(2, "Two", 2), plugin.addService(3, "Radio", 40, AvContent::STREAM_TYPE_RADIO),
                    plugin.addService(1, "One", 1)};
    }
    void TearDown() override {
        if (bridge && !bridge->isClosing())
            bridge->quit();
        bridge.reset();
        ThemeFolderTest::TearDown();
    }

    void useFolders(const QString &data, const QString &lib) {
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), folder(),
                                         QStringLiteral("-D"), data, QStringLiteral("-L"), lib});
    }

    // The bridge as the program starts it, with these plug-ins in the engine's list.
    void start(const std::vector<Plugin *> &plugins) {
        bridge = std::make_unique<CeHandler>();
        kept = bridge->initialize({});
        for (Plugin *each : plugins)
            ContentEngine::getInstance()->addPlugin(each);
        ASSERT_TRUE(bridge->loadPlugins());
    }

    // The bridge quits when the returned guard goes: before plug-ins of the test's own.
    auto finally() {
        return qScopeGuard([this] {
            if (bridge && !bridge->isClosing())
                bridge->quit();
            bridge.reset();
        });
    }

    // The channel group's titles, in order.
    QStringList channelTitles() {
        QStringList out;
        ZRServices *group = bridge->getServicesPtr();
        for (int i = 0; i < group->getSize(); ++i)
            out << group->getObjectAt(i)->getTitle();
        return out;
    }

    // The plug-in becomes ready on its own thread; the bridge hears of it on the GUI thread.
    void ready() {
        onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
        QCoreApplication::processEvents();
    }

    // 2026-03-02 18:10 UTC: the programmes made below are on air.
    vemo_test::ManualClock clock{1772475000};
    fs::path library;
    engine_test::FakeBroadcastPlugin plugin;
    std::vector<engine_test::FakeService *> channels;
    std::unique_ptr<CeHandler> bridge;
    bool kept = false; // what initialize answered
};

TEST_F(BridgeTest, WithoutPlugInsTheBridgesOwnObjectsArePublishedInOrder) {
    start({});
    const QList<AbstractPluginCfgObject *> published = *bridge->getPluginConfigurations();
    EXPECT_EQ(names(published), (QStringList{"CeHandler", "Updater", "settingsCfgObject"}));
    for (AbstractPluginCfgObject *configuration : published)
        EXPECT_EQ(configuration->getPluginType(), AbstractPluginCfgObject::SYSTEM);
    EXPECT_EQ(types(published[0]), (QList<int>{4, 18}));
    EXPECT_EQ(types(published[1]), QList<int>{9});
    EXPECT_EQ(types(published[2]), QList<int>{6});
    EXPECT_EQ(bridge->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST), Plugin::PLUGIN_STATE_CLOSED);
    EXPECT_EQ(bridge->getPluginState(Plugin::PLUGIN_TYPE_INPUT), Plugin::PLUGIN_STATE_FAILED);
    EXPECT_EQ(bridge->getRecorderHandler(), nullptr);
    ASSERT_NE(bridge->getUpdateNotifier(), nullptr);
    EXPECT_EQ(bridge->getUpdateNotifier()->currentState(), NtfUpdate::IDLE);
    EXPECT_EQ(bridge->getVersionString(), QString::fromStdString(ContentEngine::getInstance()->getVersionString()));
    EXPECT_EQ(bridge->getContent()->size(), 2);
    EXPECT_EQ(bridge->getContent()->front(), bridge->getServicesPtr());
}

// Every plug-in uses up an index, also one that gets no handler; the handler's place in the
// bridge's list is the other id.
TEST_F(BridgeTest, PlugInsAreWrappedInEngineOrderAndEveryOneCountsForTheIndex) {
    OtherPlugin none(Plugin::PLUGIN_TYPE_NONE), streaming(Plugin::PLUGIN_TYPE_STREAMING);
    engine_test::FakeInputPlugin remote;
    const auto quit = finally();
    start({&none, &plugin, &streaming, &remote});
    const QList<AbstractPluginCfgObject *> published = *bridge->getPluginConfigurations();
    EXPECT_EQ(names(published), (QStringList{"CeHandler", "Fake broadcast", "remote", "Updater", "settingsCfgObject"}));
    auto *broadcast = qobject_cast<BasePluginCfgObject *>(published[1]);
    EXPECT_EQ(broadcast->getPluginType(), AbstractPluginCfgObject::BROADCAST);
    EXPECT_EQ(broadcast->getPluginId(), QStringLiteral("fake.broadcast"));
    EXPECT_EQ(types(broadcast), (QList<int>{3, 1, 7}));
    EXPECT_EQ(types(published[2]), QList<int>{16});
    EXPECT_EQ(bridge->getUIPluginId(&plugin), 0);
    EXPECT_EQ(bridge->getUIPluginId(&remote), 1);
    EXPECT_EQ(bridge->getUIPluginId(&none), -1);
    EXPECT_EQ(bridge->getUIPluginId(&streaming), -1);
    EXPECT_EQ(plugin.initCalls, 1);
    EXPECT_EQ(plugin.allowUpdatesCalls, 1);
    EXPECT_EQ(remote.initCalls, 1);
}

TEST_F(BridgeTest, APlugInThatDoesNotComeUpLeavesNothingBehind) {
    plugin.initResult = false;
    LogCapture log;
    start({&plugin});
    EXPECT_TRUE(
        LogCapture::lines().join(QLatin1Char('\n')).contains(QStringLiteral("\"Fake broadcast\" - Init Failed")));
    EXPECT_EQ(names(*bridge->getPluginConfigurations()), (QStringList{"CeHandler", "Updater", "settingsCfgObject"}));
    EXPECT_EQ(bridge->getUIPluginId(&plugin), -1);
    EXPECT_EQ(plugin.listenerCount(), 0u);
    EXPECT_EQ(plugin.allowUpdatesCalls, 0);
    EXPECT_EQ(bridge->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST), Plugin::PLUGIN_STATE_CLOSED);
    EXPECT_TRUE(bridge->discover(""));
    EXPECT_TRUE(bridge->getServices().empty());
}

TEST_F(BridgeTest, LoadingPlugInsBeforeTheEngineIsOneLineAndNothingElse) {
    CeHandler early;
    LogCapture log;
    EXPECT_FALSE(early.loadPlugins());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().front().endsWith(
        QStringLiteral("- No content Engine loaded. Run CeHandler::initialize first!")));
    EXPECT_TRUE(LogCapture::lines().front().contains(QStringLiteral(" ms - ERROR - src/CeHandler : ")));
    EXPECT_EQ(names(*early.getPluginConfigurations()), QStringList{"CeHandler"});
}

// Folders go to the engine and the plug-ins as the file system spells them, never as nothing.
TEST_F(BridgeTest, FoldersKeepTheirLettersAndAreNeverMissing) {
    const fs::path data = dir.path() / "Données vidéo";
    const fs::path lib = dir.path() / "Bibliothèque";
    fs::create_directories(lib);
    useFolders(QString::fromStdString(data.string()), QString::fromStdString(lib.string()));
    start({&plugin});
    EXPECT_TRUE(kept);
    EXPECT_EQ(plugin.initDataFolder, data.string());
    EXPECT_EQ(plugin.initLibraryFolder, lib.string());
    EXPECT_EQ(ContentEngine::getInstance()->getSystemProperty("system.data_directory"), data.string());
    EXPECT_TRUE(fs::is_directory(data / "resources"));
    bridge->quit();
    bridge.reset();
    ContentEngine::freeInstance();

    engine_test::FakeBroadcastPlugin other("fake.other");
    const auto quit = finally();
    VariableHandler::getInstance()->setVariable(QStringLiteral("MIBU_SYS_VARIABLE_LIB_PATH"), QString(), false);
    start({&other});
    EXPECT_EQ(other.initLibraryFolder, QCoreApplication::applicationDirPath().toStdString());
}

// Without a data folder the engine can keep its files in (none named, one below a file or a file
// itself) the run works in a private folder, removed with the bridge: the engine and the plug-ins
// get that one, the bridge answers that nothing is kept, and nothing is made at the root of the
// file system, beside the program or in the folder it was started from.
TEST_F(BridgeTest, WithoutAUsableDataFolderTheRunWorksInAPrivateFolder) {
    fs::create_directories(dir.path() / "tmp");
    const vemo_test::EnvironmentVariable temporary("TMPDIR", (dir.path() / "tmp").string());
    const fs::path notAFolder = dir.path() / "file";
    vemo_test::write_file(notAFolder, "a file where the data folder belongs");
    const bool rootHadResources = fs::exists("/resources");
    const struct {
        const char *name;
        QString data;
    } cases[] = {
        {"none", QString()},
        {"below a file", QString::fromStdString((notAFolder / "data").string())},
        {"a file", QString::fromStdString(notAFolder.string())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        engine_test::FakeBroadcastPlugin broadcast("fake.nostorage");
        useFolders(c.data, QString::fromStdString(library.string()));
        LogCapture log;
        start({&broadcast});
        EXPECT_FALSE(kept);
        const fs::path own = broadcast.initDataFolder;
        EXPECT_EQ(own.parent_path(), fs::path(QDir::tempPath().toStdString()));
        EXPECT_EQ(ContentEngine::getInstance()->getSystemProperty("system.data_directory"), own.string());
        EXPECT_TRUE(fs::is_regular_file(own / "ce_db.dat"));
        EXPECT_TRUE(fs::is_directory(own / "resources"));
        EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("cannot be used")))
            << log.lines().join('\n').toStdString();
        // The theme's missing-logo markers and report go there too.
        engine_test::FakeService *unlogoed = broadcast.addService(1, "Sports Two", 1);
        unlogoed->originalNetwork = 42;
        ThemeHandler::getInstance()->getLogoDatabase(QStringLiteral("channelicons"))->getFilename(unlogoed);
        EXPECT_TRUE(fs::is_regular_file(own / "channelicons" / "42" / "sports_two.png.missing"));
        ThemeHandler::cleanup();
        EXPECT_TRUE(fs::is_regular_file(own / "channelicons" / "missing_logos.txt"));
        bridge->quit();
        bridge.reset();
        EXPECT_FALSE(fs::exists(own));
        EXPECT_TRUE(fs::is_regular_file(notAFolder));
        if (!rootHadResources) {
            EXPECT_FALSE(fs::exists("/resources"));
        }
        EXPECT_FALSE(fs::exists("relative"));
        EXPECT_FALSE(fs::exists(QCoreApplication::applicationDirPath().toStdString() + "/resources"));
    }
}

// The missing-logo report of the quit goes into the private folder the run holds: not into
// what a link put at its name leads to once the folder was swapped for one, and nowhere at all
// once the folder is gone (nothing is made anew at its name).
TEST_F(BridgeTest, TheMissingLogoReportGoesOnlyIntoTheFolderTheRunHolds) {
    fs::create_directories(dir.path() / "tmp");
    const vemo_test::EnvironmentVariable temporary("TMPDIR", (dir.path() / "tmp").string());
    const fs::path other = dir.path() / "other";
    fs::create_directories(other / "channelicons");
    for (const bool swapped : {true, false}) {
        SCOPED_TRACE(swapped ? "swapped for a link" : "removed");
        engine_test::FakeBroadcastPlugin broadcast("fake.nostorage");
        useFolders(QString(), QString::fromStdString(library.string()));
        start({&broadcast});
        const fs::path own = broadcast.initDataFolder;
        engine_test::FakeService *unlogoed = broadcast.addService(1, "Sports Two", 1);
        unlogoed->originalNetwork = 42;
        ThemeHandler::getInstance()->getLogoDatabase(QStringLiteral("channelicons"))->getFilename(unlogoed);
        if (swapped) {
            const fs::path moved = dir.path() / "tmp" / "moved";
            fs::rename(own, moved);
            fs::create_directory_symlink(other, own);
            ThemeHandler::cleanup();
            EXPECT_FALSE(fs::exists(other / "channelicons" / "missing_logos.txt"));
            EXPECT_EQ(vemo_test::read_file(moved / "channelicons" / "missing_logos.txt"),
                      "42/sports_two.png // for service: Sports Two\n");
            bridge->quit();
            bridge.reset();
            fs::remove(own);
            fs::remove_all(moved);
        } else {
            bridge->quit();
            bridge.reset();
            ASSERT_FALSE(fs::exists(own));
            ThemeHandler::cleanup();
            EXPECT_FALSE(fs::exists(own));
        }
    }
}

TEST_F(BridgeTest, ReadyFillsTheChannelGroupInChannelOrderRadioLast) {
    start({&plugin});
    QSignalSpy contentUpdated(bridge.get(), &CeHandler::signal_pluginContentUpdated);
    bridge->setIsDiscovering(true);
    ready();
    EXPECT_EQ(channelTitles(), (QStringList{"One", "Two", "Radio"}));
    EXPECT_EQ(bridge->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST), Plugin::PLUGIN_STATE_READY);
    EXPECT_EQ(contentUpdated.count(), 1);
    // The same number of channels again is no news.
    onThread([&] { plugin.sendNotifyServiceUpdate(&plugin, nullptr); });
    QCoreApplication::processEvents();
    EXPECT_EQ(contentUpdated.count(), 1);
}

TEST_F(BridgeTest, NoServicesAsksForAScan) {
    start({&plugin});
    QSignalSpy noDb(bridge.get(), &CeHandler::signal_pluginActiveNoDB);
    bridge->setIsDiscovering(true);
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_NO_SERVICES); });
    EXPECT_EQ(noDb.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(noDb.count(), 1);
    EXPECT_EQ(bridge->getPluginState(Plugin::PLUGIN_TYPE_BROADCAST), Plugin::PLUGIN_STATE_NO_SERVICES);
}

// Reports still queued when the bridge quits or a scan begins change nothing.
TEST_F(BridgeTest, QueuedReportsAfterQuitOrWhileDiscoveringChangeNothing) {
    start({&plugin});
    ready();
    QSignalSpy contentUpdated(bridge.get(), &CeHandler::signal_pluginContentUpdated);
    plugin.addService(4, "Four", 4);
    onThread([&] { plugin.sendNotifyServiceUpdate(&plugin, nullptr); });
    EXPECT_TRUE(bridge->discover("Testland"));
    EXPECT_TRUE(bridge->getServices().empty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(channelTitles().isEmpty());

    EXPECT_TRUE(bridge->discoverCancel());
    onThread([&] { plugin.sendNotifyServiceUpdate(&plugin, nullptr); });
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_NO_SERVICES); });
    QSignalSpy noDb(bridge.get(), &CeHandler::signal_pluginActiveNoDB);
    bridge->quit();
    QCoreApplication::processEvents();
    EXPECT_TRUE(channelTitles().isEmpty());
    EXPECT_EQ(noDb.count(), 0);
    // Only the clearing for the scan was news.
    EXPECT_EQ(contentUpdated.count(), 1);
}

TEST_F(BridgeTest, AScanStopsPlaybackClearsTheChannelsAndAsksEveryPlugIn) {
    engine_test::FakeBroadcastPlugin second("fake.second");
    const auto quit = finally();
    start({&plugin, &second});
    ready();
    ASSERT_EQ(channelTitles().size(), 3);
    QSignalSpy stop(bridge.get(), &CeHandler::signal_stop);
    second.discoverResult = false;
    EXPECT_FALSE(bridge->discover(""));
    EXPECT_EQ(stop.count(), 1);
    EXPECT_TRUE(channelTitles().isEmpty());
    EXPECT_EQ(plugin.discoverRequests(), std::vector<std::string>{":1"});
    EXPECT_EQ(second.discoverRequests(), std::vector<std::string>{":1"});
    // The first report after the scan counts, though as many channels as before come.
    QSignalSpy contentUpdated(bridge.get(), &CeHandler::signal_pluginContentUpdated);
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_DISCOVERING); });
    ready();
    EXPECT_EQ(channelTitles().size(), 3);
    EXPECT_EQ(contentUpdated.count(), 1);

    plugin.discoverCancelResult = false;
    EXPECT_FALSE(bridge->discoverCancel());
}

TEST_F(BridgeTest, RemindersGoToTheChannelsObjectsOfTheProgramme) {
    start({&plugin});
    Program *news = plugin.addProgram(channels[2], 11, "News", 1772474400, 1772476200);
    ready();
    NtfReminder *reminder = nullptr;
    for (AbstractNotifier *notifier :
         *qobject_cast<BasePluginCfgObject *>(bridge->getPluginConfigurations()->front())->getNotifiers())
        if (notifier->getType() == AbstractNotifier::REMINDER)
            reminder = static_cast<NtfReminder *>(notifier);
    ASSERT_NE(reminder, nullptr);
    QSignalSpy reminded(reminder, &NtfReminder::signal_reminderEvent);
    Program elsewhere(12, &plugin);
    onThread([&] { plugin.notifyReminder(news); });
    onThread([&] { plugin.notifyReminder(&elsewhere); });
    QCoreApplication::processEvents();
    ASSERT_EQ(reminded.count(), 1);
    EXPECT_EQ(reminded.first().first().value<MediaObject *>()->getAvContent(), news);
}

TEST_F(BridgeTest, EachMediaObjectFindsItsPlugInsPlayerControl) {
    start({&plugin});
    ready();
    MediaObject *channel = bridge->getServicesPtr()->getObjectAt(0);
    AbstractPlayerControl *control = bridge->getPlayerControl(channel);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getPlayerType(), AbstractPlayerControl::BROADCAST);

    // Without a known plug-in, the content's kind decides.
    AvContent recording(8, &plugin, AvContent::AV_TYPE_RECORDING), clip(9, &plugin, AvContent::AV_TYPE_CLIP);
    MediaObject byKind, byClip, none;
    byKind.init(&recording, 7);
    byClip.init(&clip, -1);
    EXPECT_EQ(bridge->getPlayerControl(&byKind), control);
    EXPECT_EQ(bridge->getPlayerControl(&byClip), nullptr);
    EXPECT_EQ(bridge->getPlayerControl(&none), nullptr);
    EXPECT_EQ(bridge->getPlayerControl(nullptr), nullptr);
}

TEST_F(BridgeTest, OnlyAChannelBecomesTheLastShown) {
    start({&plugin});
    Program *news = plugin.addProgram(channels[2], 11, "News", 1772474400, 1772476200);
    ready();
    ZRServices *group = bridge->getServicesPtr();
    MediaObject programme;
    programme.init(news, 0);
    bridge->setLastShownService(&programme);
    bridge->setLastShownService(nullptr);
    EXPECT_EQ(bridge->getLastShownService(), nullptr);
    bridge->setLastShownService(group->getObjectAt(1));
    EXPECT_EQ(bridge->getLastShownService(), channels[0]);
}

TEST_F(BridgeTest, SearchAsksEveryPlugInWithTheWholeTextAndAnswersInOrder) {
    start({&plugin});
    Program *news = plugin.addProgram(channels[2], 11, "Uutiset", 1772474400, 1772476200);
    ready();
    EXPECT_TRUE(bridge->findPrograms(QStringLiteral("x")).isEmpty());
    plugin.searchResults = {news};
    const QList<ZRProgram *> found = bridge->findPrograms(QStringLiteral("uutiset ja sää"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front()->getAvContent(), news);
    EXPECT_EQ(plugin.searches().back(), std::vector<std::string>{"uutiset ja sää"});

    // Through the notifier: queued both ways, each answer with its own text.
    NtfBroadcastFind *find = nullptr;
    for (AbstractNotifier *notifier :
         *qobject_cast<BasePluginCfgObject *>(bridge->getPluginConfigurations()->front())->getNotifiers())
        if (notifier->getType() == AbstractNotifier::BROADCAST_FIND)
            find = static_cast<NtfBroadcastFind *>(notifier);
    ASSERT_NE(find, nullptr);
    QSignalSpy answers(find, &NtfBroadcastFind::signal_programsFound);
    QMetaObject::invokeMethod(find, "slot_findPrograms", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("a")));
    QMetaObject::invokeMethod(find, "slot_findPrograms", Qt::QueuedConnection, Q_ARG(QString, QString()));
    QCoreApplication::processEvents();
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers[0][1].toString(), QStringLiteral("a"));
    EXPECT_EQ(answers[1][1].toString(), QString());
    EXPECT_EQ(plugin.searches().back(), std::vector<std::string>{""});

    bridge->quit();
    EXPECT_TRUE(bridge->findPrograms(QStringLiteral("uutiset")).isEmpty());
}

TEST_F(BridgeTest, TheSettingsSeeEachOptionGroupOnceAndTheVersion) {
    bridge = std::make_unique<CeHandler>();
    UIOptionGroup *own = UIOptionGroup::createUIOptionGroup(QStringLiteral("UI_options"), QString());
    EXPECT_TRUE(bridge->initialize({own}));
    ASSERT_TRUE(bridge->loadPlugins());
    auto *settingsObject = qobject_cast<BasePluginCfgObject *>(bridge->getPluginConfigurations()->back());
    auto *settings = qobject_cast<NtfSettings *>(settingsObject->getNotifier(AbstractNotifier::SETTINGS));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getVersionString(), bridge->getVersionString());
    ASSERT_NE(settings->getOptionGroupHandler(), nullptr);
    int ownSeen = 0;
    for (UIOptionGroup *group : settings->getOptionGroupHandler()->getGroups())
        ownSeen += group->getId() == QStringLiteral("UI_options");
    EXPECT_EQ(ownSeen, 1);
    EXPECT_GE(settings->getOptionGroupHandler()->getGroups().size(), 2);
}

// The engine's favourite playlist comes with the streaming plug-in, as a playlist object of the
// favourite role that loads nothing by itself and whose icon follows through the event loop; the
// recommended one only when a social-media plug-in started too.
class EnginePlaylistsTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        write("icons/icons.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="icon_favorite" width="64" height="64" fill="#ff0000"/>
</svg>)");
    }
    void TearDown() override {
        BridgeTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    NtfStreaming *streamingNotifier() {
        for (AbstractPluginCfgObject *configuration : *bridge->getPluginConfigurations())
            if (configuration->getPluginType() == AbstractPluginCfgObject::STREAMING)
                return qobject_cast<NtfStreaming *>(configuration->getNotifier(AbstractNotifier::STREAMING));
        return nullptr;
    }
    // A media object over a clip of the streaming plug-in.
    std::unique_ptr<MediaObject> clipObject(int pluginId) {
        auto object = std::make_unique<MediaObject>();
        object->init(streaming.makeClip("c"), pluginId);
        return object;
    }

    engine_test::FakeStreamingPlugin streaming;
    engine_test::FakeSocialMediaPlugin social;
};

TEST_F(EnginePlaylistsTest, TheStreamingPlugInBringsTheFavouritePlaylistWithItsIcon) {
    const auto quit = finally();
    start({&plugin, &streaming});
    const QList<AbstractPluginCfgObject *> published = *bridge->getPluginConfigurations();
    EXPECT_EQ(names(published),
              (QStringList{"CeHandler", "Fake broadcast", "Fake streaming", "Updater", "settingsCfgObject"}));
    EXPECT_EQ(published[2]->getPluginType(), AbstractPluginCfgObject::STREAMING);
    EXPECT_EQ(types(published[2]), (QList<int>{7, 8}));
    EXPECT_EQ(streaming.initCalls, 1);

    PlaylistObject *favourite = bridge->getFavoritePlaylist();
    ASSERT_NE(favourite, nullptr);
    EXPECT_EQ(favourite->getPlaylistRole(), PlaylistObject::ROLE_FAVORITES);
    EXPECT_EQ(favourite->getAvContent(), ContentEngine::getInstance()->getPlaylist("ce_playlist_favorite"));
    EXPECT_EQ(favourite->getTitle(), QStringLiteral("contentengine.playlist.favorite"));
    EXPECT_FALSE(favourite->autoLoad());
    EXPECT_EQ(streamingNotifier()->getPlaylistsWithRole(PlaylistObject::ROLE_FAVORITES),
              QList<PlaylistObject *>{favourite});
    EXPECT_TRUE(streamingNotifier()->getPlaylistsWithRole(PlaylistObject::ROLE_RECOMMENDED).isEmpty());
    auto *collection = qobject_cast<PlaylistGroupCollection *>(bridge->getContent()->at(1));
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->getList()->contains(favourite));

    // The icon comes once the event loop runs: the theme's, 32 by 32.
    const QPixmap before = favourite->getDefaultLogo(favourite, 0, 0);
    QCoreApplication::processEvents();
    const QPixmap icon = favourite->getDefaultLogo(favourite, 0, 0);
    EXPECT_NE(icon.cacheKey(), before.cacheKey());
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.toImage().pixelColor(16, 16), QColor(Qt::red));

    // Clips play on the streaming plug-in's control, found by id or by content kind.
    const int id = bridge->getUIPluginId(&streaming);
    EXPECT_EQ(id, 1);
    for (int pluginId : {id, -1}) {
        AbstractPlayerControl *control = bridge->getPlayerControl(clipObject(pluginId).get());
        ASSERT_NE(control, nullptr) << pluginId;
        EXPECT_EQ(control->getPlayerType(), AbstractPlayerControl::STREAMING);
    }
}

TEST_F(EnginePlaylistsTest, WithASocialMediaPlugInTheRecommendedPlaylistJoins) {
    const auto quit = finally();
    start({&streaming, &social});
    const QList<PlaylistObject *> recommended =
        streamingNotifier()->getPlaylistsWithRole(PlaylistObject::ROLE_RECOMMENDED);
    ASSERT_EQ(recommended.size(), 1);
    EXPECT_EQ(recommended.front()->getAvContent(),
              ContentEngine::getInstance()->getPlaylist("ce_playlist_recommended"));
    EXPECT_EQ(recommended.front()->getTitle(), QStringLiteral("contentengine.playlist.recommended"));
    ASSERT_NE(bridge->getFavoritePlaylist(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(bridge->getFavoritePlaylist()->getDefaultLogo(bridge->getFavoritePlaylist(), 0, 0).size(), QSize(32, 32));
    // The bridge gives the recommended list no icon (and this theme has no portal logo).
    EXPECT_TRUE(recommended.front()->getDefaultLogo(recommended.front(), 0, 0).isNull());
}

TEST_F(EnginePlaylistsTest, WithoutAStreamingPlugInThereIsNoFavouriteAndNoClipControl) {
    const auto quit = finally();
    start({&plugin, &social});
    EXPECT_EQ(bridge->getFavoritePlaylist(), nullptr);
    EXPECT_EQ(bridge->getPlayerControl(clipObject(-1).get()), nullptr);
    EXPECT_EQ(streamingNotifier(), nullptr);

    LogCapture log;
    EXPECT_EQ(bridge->createPlaylistObject(nullptr, PlaylistObject::ROLE_FAVORITES), nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().front().endsWith(QStringLiteral("addPlaylist() - invalid playlist")));
}

// A search that stops playback from a list of its role tells the shell through the bridge.
TEST_F(EnginePlaylistsTest, PlaybackStoppedByASearchReachesTheShell) {
    streaming.name = StreamingPluginHandler::kPortalName;
    Playlist *lastSearch = streaming.addCustomPlaylist(71, "contentengine.playlist.lastsearch");
    lastSearch->addClip(streaming.makeClip("p"));
    streaming.addProvider("clips");
    const auto quit = finally();
    start({&streaming});
    QSignalSpy stopped(bridge.get(), &CeHandler::signal_streamingPlaybackStopped);
    PlaylistObject *custom = streamingNotifier()->getPlaylistsWithRole(PlaylistObject::ROLE_LAST_SEARCH).value(0);
    ASSERT_NE(custom, nullptr);
    streaming.reportPlaylist(lastSearch);
    QCoreApplication::processEvents();
    ASSERT_EQ(custom->getSize(), 1);
    custom->setCurrentObject(custom->getObjectAt(0));
    bridge->getPlayerControl(custom->getObjectAt(0))->play(custom->getObjectAt(0));
    EXPECT_EQ(streaming.players->living(), 1);
    streamingNotifier()->searchClips({QStringLiteral("x")}, PlaylistObject::ROLE_LAST_SEARCH);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(streaming.players->living(), 0);
}

// One streaming plug-in is served: the first that starts.
TEST_F(EnginePlaylistsTest, ASecondStreamingPlugInIsLeftOut) {
    engine_test::FakeStreamingPlugin second("fake.streaming.two");
    second.name = "Second";
    LogCapture log;
    const auto quit = finally();
    start({&streaming, &second});
    EXPECT_EQ(names(*bridge->getPluginConfigurations()),
              (QStringList{"CeHandler", "Fake streaming", "Updater", "settingsCfgObject"}));
    EXPECT_EQ(second.initCalls, 0);
    EXPECT_EQ(second.streamingListenerCount(), 0u);
    EXPECT_EQ(bridge->getUIPluginId(&second), -1);
    EXPECT_TRUE(LogCapture::lines().join(QLatin1Char('\n')).contains(QStringLiteral("\"Second\" is left out")));
    bridge->prepareQuit();
    bridge->quit();
    EXPECT_EQ(streaming.streamingListenerCount(), 0u);
    // Its notifiers went with the handler, out of the object that published them.
    EXPECT_TRUE(types(bridge->getPluginConfigurations()->at(1)).isEmpty());
    EXPECT_EQ(bridge->getUIPluginId(&streaming), -1);
    EXPECT_EQ(bridge->getPlayerControl(clipObject(0).get()), nullptr);
}

} // namespace
