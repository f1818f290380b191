// The broadcast plug-in handler over the fake broadcast plug-in, which reports from threads of
// its own: what reaches the bridge and the notifiers, on which thread, and what does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include "bridge/AbstractPlayerControl.h"
#include "bridge/BroadCastPluginHandler.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfScan.h"
#include "engine_test/fakes.h"
#include "log_capture.h"
#include "morvane/ContentEngine.h"
#include "theme_fixture.h"

namespace {

using engine_test::onThread;

// What the handler and its notifiers emitted, in order, and whether any came off the GUI thread.
class HandlerHeard : public QObject {
public:
    explicit HandlerHeard(BroadCastPluginHandler &handler) {
        connect(&handler, &BroadCastPluginHandler::signal_notifyPluginStateChanged, this,
                [this](Plugin *, int from, int to) { add(QStringLiteral("state:%1>%2").arg(from).arg(to)); });
        connect(&handler, &BroadCastPluginHandler::signal_notifyServiceUpdate, this,
                // The list is the plug-in's, valid only during its call: never read here.
                [this](Plugin *, std::vector<Service *> *) { add(QStringLiteral("services")); });
        connect(&handler, &BroadCastPluginHandler::signal_notifyProgramUpdate, this,
                [this](Plugin *, Service *, TdProgramsList *) { add(QStringLiteral("programmes")); });
        connect(&handler, &BroadCastPluginHandler::signal_notifyReminder, this,
                [this](Plugin *, AvContent *) { add(QStringLiteral("reminder")); });
        auto *scan = static_cast<NtfScan *>(handler.getNotifiers()->at(0));
        connect(scan, &NtfScan::signal_scanStatusUpdate, this,
                [this](bool done, bool ok, quint32 progress, quint32 count, quint32 frequency, QStringList names) {
                    add(QStringLiteral("scan:%1%2:%3:%4:%5:%6")
                            .arg(int(done))
                            .arg(int(ok))
                            .arg(progress)
                            .arg(count)
                            .arg(frequency)
                            .arg(names.join(QLatin1Char('|'))));
                });
        connect(scan, &NtfScan::signal_scanningStarted, this, [this] { add(QStringLiteral("scanStarted")); });
        connect(scan, &NtfScan::signal_scanningStopped, this, [this] { add(QStringLiteral("scanStopped")); });
        auto *statistics = static_cast<NtfBroadcastStatistics *>(handler.getNotifiers()->at(1));
        connect(
            statistics, &NtfBroadcastStatistics::signal_statisticsUpdate, this,
            [this](quint32 frequency, quint32, bool locked, quint32 quality, quint32 battery) {
                add(QStringLiteral("statistics:%1:%2:%3:%4").arg(frequency).arg(int(locked)).arg(quality).arg(battery));
            });
        connect(statistics, &NtfBroadcastStatistics::signal_pluginStatusChange, this,
                [this](int status) { add(QStringLiteral("status:%1").arg(status)); });
    }
    // What arrived once the event loop ran.
    QStringList take() {
        QCoreApplication::processEvents();
        QStringList out = heard_;
        heard_.clear();
        return out;
    }
    bool offGuiThread = false;

private:
    void add(const QString &what) {
        offGuiThread = offGuiThread || QThread::currentThread() != qApp->thread();
        heard_ << what;
    }
    QStringList heard_;
};

class BroadcastHandlerTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        ContentEngine::getInstance()->addPlugin(&plugin);
        channel = plugin.addService(1, "One", 1);
    }
    void TearDown() override {
        if (handler)
            handler->quit();
        handler.reset();
        ContentEngine::freeInstance();
        ThemeFolderTest::TearDown();
    }

    // The handler made, registered and started as the bridge does.
    void make() {
        handler = std::make_unique<BroadCastPluginHandler>(&plugin, QByteArray("/data"), QByteArray("/lib"));
        heard = std::make_unique<HandlerHeard>(*handler);
        ASSERT_TRUE(handler->init(2));
        ASSERT_TRUE(handler->start());
    }

    // The plug-in's reports of a ready receiver, each from a thread of the plug-in's own.
    void reportAll() {
        std::vector<Service *> services{channel};
        onThread([&] { plugin.sendNotifyStatistics(&plugin, 474000000, 8, true, 80, 100); });
        onThread([&] { plugin.sendNotifyServiceUpdate(&plugin, &services); });
        onThread([&] { plugin.sendNotifyProgramUpdate(&plugin, channel, nullptr); });
        onThread([&] { plugin.notifyReminder(channel); });
    }

    engine_test::FakeBroadcastPlugin plugin;
    engine_test::FakeService *channel = nullptr;
    std::unique_ptr<BroadCastPluginHandler> handler;
    std::unique_ptr<HandlerHeard> heard;
};

TEST_F(BroadcastHandlerTest, StartsThePlugInWithTheFoldersAndPublishesItsNotifiersInOrder) {
    ASSERT_NO_FATAL_FAILURE(make());
    EXPECT_EQ(plugin.initCalls, 1);
    EXPECT_EQ(plugin.initDataFolder, "/data");
    EXPECT_EQ(plugin.initLibraryFolder, "/lib");
    QStringList names;
    QList<int> types;
    for (AbstractNotifier *notifier : *handler->getNotifiers()) {
        names << notifier->getName();
        types << notifier->getType();
    }
    EXPECT_EQ(names, (QStringList{"NtfScan", "NtfBroadCastStatistics", "NtfPlayerStatus"}));
    EXPECT_EQ(types, (QList<int>{3, 1, 7}));
    EXPECT_EQ(handler->getPluginPtr(), &plugin);
    EXPECT_EQ(handler->getNotifiers()->at(2), handler->getPlayerControl(nullptr)->getPlayerNotifier());
    AvContent recording(9, &plugin, AvContent::AV_TYPE_RECORDING);
    EXPECT_EQ(handler->getPlayerControl(channel), handler->getPlayerControl(&recording));
    EXPECT_EQ(handler->getRecorderHandler(), nullptr);
}

TEST_F(BroadcastHandlerTest, APlugInThatDoesNotComeUpIsNamedInOneLine) {
    plugin.initResult = false;
    handler = std::make_unique<BroadCastPluginHandler>(&plugin, QByteArray(), QByteArray());
    ASSERT_TRUE(handler->init(0));
    LogCapture log;
    EXPECT_FALSE(handler->start());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().front().endsWith(QStringLiteral("- \"Fake broadcast\" - Init Failed")))
        << LogCapture::lines().front().toStdString();

    BroadCastPluginHandler none(nullptr, QByteArray(), QByteArray());
    EXPECT_FALSE(none.init(0));
    EXPECT_FALSE(none.start());
    EXPECT_FALSE(none.allowUpdates());
    EXPECT_EQ(none.getPluginState(), 0);
    EXPECT_FALSE(none.discover("Testland"));
    EXPECT_FALSE(none.discoverCancel());
    EXPECT_TRUE(none.getCountriesAndFlags().isEmpty());
}

TEST_F(BroadcastHandlerTest, ReportsFromThePlugInsThreadsArriveOnTheGuiThread) {
    ASSERT_NO_FATAL_FAILURE(make());
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
    reportAll();
    EXPECT_EQ(heard->take(), (QStringList{"status:3", "state:0>3", "statistics:474000000:1:80:100", "services",
                                          "programmes", "reminder"}));
    EXPECT_FALSE(heard->offGuiThread);
    EXPECT_EQ(static_cast<NtfBroadcastStatistics *>(handler->getNotifiers()->at(1))->getPluginStatus(), 3);
}

TEST_F(BroadcastHandlerTest, EveryStateIsPassedOnButOnlyFourAreAStatus) {
    ASSERT_NO_FATAL_FAILURE(make());
    auto *statistics = static_cast<NtfBroadcastStatistics *>(handler->getNotifiers()->at(1));
    for (Plugin::PluginState state :
         {Plugin::PLUGIN_STATE_NO_SERVICES, Plugin::PLUGIN_STATE_DISCOVERING, Plugin::PLUGIN_STATE_READY,
          Plugin::PLUGIN_STATE_READY, Plugin::PLUGIN_STATE_FAILED, Plugin::PLUGIN_STATE_CLOSED})
        onThread([&] { plugin.setState(state); });
    EXPECT_EQ(heard->take(), (QStringList{"status:5", "state:0>5", "state:5>4", "status:3", "state:4>3", "status:3",
                                          "state:3>3", "status:1", "state:3>1", "status:2", "state:1>2"}));
    EXPECT_EQ(statistics->getPluginStatus(), 2);
}

TEST_F(BroadcastHandlerTest, AfterQuitNothingIsPassedOn) {
    ASSERT_NO_FATAL_FAILURE(make());
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
    heard->take();
    handler->quit();
    reportAll();
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_FAILED); });
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_DISCOVERING); });
    onThread([&] { plugin.sendNotifyDiscover(&plugin, false, true, 10, 474000000, 2, {"A", "B"}); });
    EXPECT_TRUE(heard->take().isEmpty());
}

TEST_F(BroadcastHandlerTest, WhileAScanRunsOnlyStatisticsAndStatesPass) {
    ASSERT_NO_FATAL_FAILURE(make());
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
    heard->take();
    ASSERT_TRUE(handler->discover("Testland"));
    EXPECT_TRUE(handler->isDiscovering());
    reportAll();
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
    EXPECT_EQ(heard->take(), (QStringList{"scanStarted", "statistics:474000000:1:80:100", "status:3", "state:3>3"}));
}

TEST_F(BroadcastHandlerTest, AScanCountsItsChannelsAndEndsWithItsLastReport) {
    ASSERT_NO_FATAL_FAILURE(make());
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_DISCOVERING); });
    heard->take();
    plugin.discoverResult = false;
    // Refused, and still announced.
    EXPECT_FALSE(handler->discover("Nowhere"));
    EXPECT_FALSE(handler->isDiscovering());
    plugin.discoverResult = true;
    ASSERT_TRUE(handler->discover(""));
    EXPECT_EQ(plugin.discoverRequests(), (std::vector<std::string>{"Nowhere:1", ":1"}));
    EXPECT_EQ(heard->take(), (QStringList{"scanStarted", "scanStarted"}));

    // Neither finished nor successful: the discovering flag stays until the report is handled
    // on the GUI thread, which ends it from progress 100 on.
    onThread([&] { plugin.sendNotifyDiscover(&plugin, false, false, 40, 474000000, 3, {"A", "B", "C"}); });
    EXPECT_TRUE(handler->isDiscovering());
    onThread([&] { plugin.sendNotifyDiscover(&plugin, false, false, 99, 482000000, 2, {"D", "É"}); });
    EXPECT_EQ(heard->take(), (QStringList{"scan:00:40:3:474000000:A|B|C", "scan:00:99:5:482000000:D|É"}));
    EXPECT_TRUE(handler->isDiscovering());
    onThread([&] { plugin.sendNotifyDiscover(&plugin, false, false, 100, 0, 0, {}); });
    EXPECT_TRUE(handler->isDiscovering());
    heard->take();
    EXPECT_FALSE(handler->isDiscovering());

    // A new scan counts from 0; a successful report ends the flag on the plug-in's thread.
    ASSERT_TRUE(handler->discover("Testland"));
    onThread([&] { plugin.sendNotifyDiscover(&plugin, false, true, 10, 474000000, 1, {"F"}); });
    EXPECT_FALSE(handler->isDiscovering());
    EXPECT_EQ(heard->take(), (QStringList{"scanStarted", "scan:01:10:1:474000000:F"}));
}

TEST_F(BroadcastHandlerTest, AScanIsIncrementalOnlyWhenTheThemeSaysSo) {
    write("general.properties", "int:use_incremental_scan:1\n");
    ASSERT_NO_FATAL_FAILURE(make());
    handler->discover("Testland");
    EXPECT_EQ(plugin.discoverRequests(), std::vector<std::string>{"Testland:0"});
}

TEST_F(BroadcastHandlerTest, CancellingEndsTheScanWhateverThePlugInSays) {
    ASSERT_NO_FATAL_FAILURE(make());
    for (bool answer : {true, false}) {
        ASSERT_TRUE(handler->discover("Testland"));
        plugin.discoverCancelResult = answer;
        EXPECT_EQ(handler->discoverCancel(), answer);
        EXPECT_FALSE(handler->isDiscovering());
        EXPECT_EQ(heard->take(), (QStringList{"scanStarted", "scanStopped"}));
    }
    // A scan's end by state ends the flag as well.
    ASSERT_TRUE(handler->discover("Testland"));
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_DISCOVERING); });
    onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
    EXPECT_FALSE(handler->isDiscovering());
}

TEST_F(BroadcastHandlerTest, CountriesUpdatesAndStateComeFromThePlugIn) {
    ASSERT_NO_FATAL_FAILURE(make());
    EXPECT_TRUE(handler->getCountriesAndFlags().isEmpty());
    plugin.countries = {{"Suomi", "Suomi.png"}, {"Deutschland", "de.png"}};
    auto *scan = static_cast<NtfScan *>(handler->getNotifiers()->at(0));
    const QMap<QString, QString> countries = scan->getCountriesAndFlags();
    EXPECT_EQ(countries.keys(), (QStringList{"Deutschland", "Suomi"}));
    EXPECT_EQ(countries.value(QStringLiteral("Suomi")), QStringLiteral("Suomi.png"));
    scan->setSelectedCountry("Suomi");
    EXPECT_EQ(heard->take(), QStringList{});

    EXPECT_TRUE(handler->allowUpdates());
    plugin.allowUpdatesResult = false;
    EXPECT_FALSE(handler->allowUpdates());
    EXPECT_EQ(plugin.allowUpdatesCalls, 2);
    plugin.setState(Plugin::PLUGIN_STATE_NO_SERVICES);
    EXPECT_EQ(handler->getPluginState(), Plugin::PLUGIN_STATE_NO_SERVICES);
}

} // namespace
