// The engine bridge end to end: the engine loads the real broadcast plug-in from a library folder
// with the middleware modules, and a simulated stick plays the fixture multiplexes at stream pace.
// The core clock is the test's, set to the multiplexes' broadcast time; it creeps on while the
// test waits, so that the core's time-outs and the stream's pace run.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>

#include "Utils/UiClock.h"
#include "bridge/AbstractPlayerControl.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/KeepAwake.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfScan.h"
#include "bridge/PlaybackWidget.h"
#include "bridge/RecorderHandler.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/Reminder.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/library_folder.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/time_zone.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// 2026-03-02 17:59:30 UTC, half a minute before the multiplexes' broadcast time.
constexpr int64_t kBeforeBroadcast = 1772474400 - 30;

// The process's threads by id, with their names.
std::map<std::string, std::string> threads() {
    std::map<std::string, std::string> out;
    for (const auto &entry : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        out[entry.path().filename().string()] = name;
    }
    return out;
}

class BridgeEndToEndTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        const fs::path lib = dir.path() / "lib";
        const fs::path stick = dir.path() / "stick";
        vemo_test::layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                                       {KIRU_MODULE, "libkiru.so"},
                                       {DUNMERE_MODULE, "libdunmere.so"},
                                       {BRELAN_LIBRARY, "libbrelan.so"},
                                       {QUORRY_MODULE, "libquorry.so"}});
        vemo_test::writeLocation(lib, "twoland.txt", "Twoland", {474000000, 482000000});
        fs::create_directories(stick);
        for (const char *multiplex : {"474000000.ts", "482000000.ts"})
            fs::create_symlink(fs::path(VEMO_TS_FIXTURE_DIR) / multiplex, stick / multiplex);
        setenv("VEMO_SIM_STICK_DIR", stick.c_str(), 1);
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), folder(),
                                         QStringLiteral("-D"), dataFolder(), QStringLiteral("-L"),
                                         QString::fromStdString(lib.string())});
        // The session bus's thread, when there is one, is the process's and stays.
        keep_awake::install();
        keep_awake::uninstall();
        before = threads();
        // The engine closes each library of the folder that offers no plug-in; the decoder
        // module's, unloaded so, would leave what they allocate when loaded as leaks. It stays
        // loaded, as the middleware core keeps it later on.
        decoderModule = dlopen(QUORRY_MODULE, RTLD_NOW | RTLD_NODELETE);
        ASSERT_NE(decoderModule, nullptr) << dlerror();
        clock.emplace(kBeforeBroadcast);
    }

    void TearDown() override {
        if (bridge && !bridge->isClosing())
            bridge->quit();
        bridge.reset();
        clock.reset();
        if (decoderModule)
            dlclose(decoderModule);
        unsetenv("VEMO_SIM_STICK_DIR");
        ThemeFolderTest::TearDown();
    }

    // Waits while the clock creeps on in steps of 10 ms and the event loop runs.
    bool ticking(const std::function<bool()> &condition, std::chrono::milliseconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end)
                return condition();
            UiClock::advance(10);
            QCoreApplication::processEvents();
            usleep(1000);
        }
        return true;
    }

    template <class Notifier> Notifier *notifier(int pluginType, AbstractNotifier::NotifierType type) {
        for (AbstractPluginCfgObject *configuration : *bridge->getPluginConfigurations())
            if (configuration->getPluginType() == pluginType)
                if (auto *found = qobject_cast<Notifier *>(configuration->getNotifier(type)))
                    return found;
        return nullptr;
    }

    ZRService *channel(const QString &title) {
        ZRServices *group = bridge->getServicesPtr();
        for (int i = 0; i < group->getSize(); ++i)
            if (group->getObjectAt(i)->getTitle() == title)
                return qobject_cast<ZRService *>(group->getObjectAt(i));
        return nullptr;
    }

    QStringList channelTitles() {
        QStringList out;
        ZRServices *group = bridge->getServicesPtr();
        for (int i = 0; i < group->getSize(); ++i)
            out << group->getObjectAt(i)->getTitle();
        return out;
    }

    // The programmes the channel holds, "HH:mm title" in local time.
    QStringList guide(const QString &title) {
        QStringList out;
        if (ZRService *service = channel(title))
            for (int i = 0; i < service->getSize(); ++i)
                if (auto *programme = qobject_cast<ZRProgram *>(service->getObjectAt(i)))
                    out << programme->getStartDateTime().toString(QStringLiteral("HH:mm ")) + programme->getTitle();
        return out;
    }

    // Plays the channel on a fresh surface of the fixture's picture size, until pictures arrive.
    PlaybackWidget *play(const QString &title, AbstractPlayerControl **control) {
        ZRService *service = channel(title);
        EXPECT_NE(service, nullptr) << title.toStdString();
        if (!service)
            return nullptr;
        *control = bridge->getPlayerControl(service);
        EXPECT_NE(*control, nullptr);
        if (!*control)
            return nullptr;
        PlaybackWidget *surface = (*control)->getWidget();
        surface->resize(320, 240);
        surface->show();
        QSignalSpy started((*control)->getPlayerNotifier(), &NtfPlayerStatus::signal_playbackStarted);
        (*control)->play(service);
        // The playback before reports its end first.
        EXPECT_TRUE(ticking([&] { return !started.isEmpty() && started.last().first().toBool(); }))
            << title.toStdString() << " did not start";
        const quint64 from = surface->frameCounts().taken;
        EXPECT_TRUE(ticking([&] { return surface->frameCounts().taken >= from + 10; }))
            << title.toStdString() << " shows no pictures";
        return surface;
    }

    // The guide of a multiplex comes while one of its feeds is open: the bridge marks the channel,
    // and the channel group takes the guide in on its next pass.
    bool guideArrives(const QString &title, int programmes) {
        for (int pass = 0; pass < 5 && guide(title).size() < programmes; ++pass) {
            if (!ticking([&] {
                    ZRService *service = channel(title);
                    return service && service->isContentUpdated();
                }))
                return false;
            UiClock::advance(MediaListGroup::kUpdatePeriodMs);
        }
        return guide(title).size() >= programmes;
    }

    vemo_test::TimeZone zone{"Europe/Helsinki"};
    void *decoderModule = nullptr;
    std::optional<vemo_test::ManualClock> clock;
    std::map<std::string, std::string> before;
    std::unique_ptr<CeHandler> bridge;
};

TEST_F(BridgeEndToEndTest, ScanChannelsGuidePlaybackSearchAndQuit) {
    bridge = std::make_unique<CeHandler>();
    QSignalSpy noServices(bridge.get(), &CeHandler::signal_pluginActiveNoDB);
    bridge->initialize({});
    // The engine's reminder service, once made, stays for the process.
    const std::map<std::string, std::string> beforeReminders = threads();
    Reminder::getInstance();
    for (const auto &[id, name] : threads())
        if (!beforeReminders.count(id))
            before[id] = name;
    ASSERT_TRUE(bridge->loadPlugins());
    QStringList published;
    for (AbstractPluginCfgObject *configuration : *bridge->getPluginConfigurations())
        published << qobject_cast<BasePluginCfgObject *>(configuration)->getName();
    EXPECT_EQ(published, (QStringList{"CeHandler", "Broadcast Plugin", "Updater", "settingsCfgObject"}));

    // A receiver without services.
    ASSERT_TRUE(ticking([&] { return !noServices.isEmpty(); })) << "no state 5";
    auto *scan = notifier<NtfScan>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::SCAN);
    auto *statistics =
        notifier<NtfBroadcastStatistics>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::BROADCAST_STATISTICS);
    ASSERT_NE(scan, nullptr);
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->getPluginStatus(), Plugin::PLUGIN_STATE_NO_SERVICES);
    EXPECT_EQ(scan->getCountriesAndFlags().value(QStringLiteral("Twoland")), QStringLiteral("Twoland.png"));

    // The scan reports its progress and what it found; ready, the channels fill the group.
    QSignalSpy progress(scan, &NtfScan::signal_scanStatusUpdate);
    QSignalSpy status(statistics, &NtfBroadcastStatistics::signal_pluginStatusChange);
    QSignalSpy contentUpdated(bridge.get(), &CeHandler::signal_pluginContentUpdated);
    ASSERT_TRUE(bridge->discover("Twoland"));
    // The ready state and the scan's last report come through different notifiers: wait for both.
    ASSERT_TRUE(ticking([&] {
        return statistics->getPluginStatus() == Plugin::PLUGIN_STATE_READY && !progress.isEmpty() &&
               progress.last().at(0).toBool();
    })) << "the scan did not end";
    ASSERT_FALSE(progress.isEmpty());
    QStringList found;
    for (const QList<QVariant> &report : progress)
        found << report.at(5).toStringList();
    EXPECT_TRUE(found.contains(QStringLiteral("Vemo One"))) << found.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("Vemo HD")));
    EXPECT_TRUE(progress.last().at(0).toBool());
    EXPECT_TRUE(progress.last().at(1).toBool());
    EXPECT_EQ(progress.last().at(3).toUInt(), quint32(found.size()));
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().first().toInt(), Plugin::PLUGIN_STATE_READY);
    ASSERT_TRUE(ticking([&] { return channelTitles().size() == 4; })) << channelTitles().join(',').toStdString();
    EXPECT_EQ(channelTitles(), (QStringList{"Vemo One", "Vemo Two", "Vemo HD", "Vemo Radio"}));
    EXPECT_FALSE(contentUpdated.isEmpty());

    // A channel plays into its surface; its multiplex's guide arrives meanwhile, in local time.
    AbstractPlayerControl *control = nullptr;
    PlaybackWidget *surface = play(QStringLiteral("Vemo One"), &control);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->frameSize(), QSize(320, 240));
    // The decoder goes on handing pictures over: the latest may still wait for the GUI thread,
    // which takes it on its next pass. None is lost.
    EXPECT_TRUE(ticking([&] {
        const PlaybackWidget::FrameCounts counts = surface->frameCounts();
        return counts.delivered == counts.taken + counts.replaced;
    }));
    const QImage picture = surface->grab().toImage();
    EXPECT_FALSE(vemo_test::savePng(picture, QStringLiteral("bridge_playback_vemo_one.png")).isEmpty());
    EXPECT_GT(surface->frameCounts().painted, 0u);
    int lit = 0;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8)
            lit += qGray(picture.pixel(x, y)) > 40;
    EXPECT_GT(lit, 100) << "the picture is black";
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 2));
    EXPECT_EQ(guide(QStringLiteral("Vemo One")).mid(0, 2), (QStringList{"19:50 Uutiset", "20:20 Urheiluruutu"}));

    // The other multiplex, tuned, brings its own.
    surface = play(QStringLiteral("Vemo HD"), &control);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo HD"), 1));
    EXPECT_EQ(guide(QStringLiteral("Vemo HD")).front(), QStringLiteral("19:50 Elokuva: Pitkä matka"));

    // A lower-case search finds the capitalised title.
    const QList<ZRProgram *> news = bridge->findPrograms(QStringLiteral("uutiset"));
    ASSERT_FALSE(news.isEmpty());
    for (ZRProgram *programme : news)
        EXPECT_EQ(programme->getTitle(), QStringLiteral("Uutiset"));

    control->stop();
    bridge->quit();
    bridge.reset();
    clock.reset();
    // Every thread the engine, the plug-in, the middleware and the players started is gone.
    EXPECT_TRUE(vemo_test::eventually([&] {
        for (const auto &[id, name] : threads())
            if (!before.count(id) && name != "Thread (pooled)")
                return false;
        return true;
    })) <<
        [&] {
            std::string left;
            for (const auto &[id, name] : threads())
                if (!before.count(id))
                    left += name + " ";
            return left;
        }();
}

// A programme recorded through the bridge: scheduled 20 minutes ahead, the clock moved on to
// its start, listed first as scheduled and then as a recording; then the playing channel's
// time-shift clip starts, paused, and plays once resumed.
TEST_F(BridgeEndToEndTest, ARecordedProgrammeIsScheduledThenRecordedAndTimeShiftPlays) {
    bridge = std::make_unique<CeHandler>();
    QSignalSpy noServices(bridge.get(), &CeHandler::signal_pluginActiveNoDB);
    bridge->initialize({});
    ASSERT_TRUE(bridge->loadPlugins());
    ASSERT_TRUE(ticking([&] { return !noServices.isEmpty(); })) << "no state 5";
    auto *statistics =
        notifier<NtfBroadcastStatistics>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::BROADCAST_STATISTICS);
    auto *recorderNotifier = notifier<NtfRecorder>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::RECORDER);
    ASSERT_NE(recorderNotifier, nullptr);
    ASSERT_TRUE(bridge->discover("Twoland"));
    ASSERT_TRUE(ticking([&] { return statistics->getPluginStatus() == Plugin::PLUGIN_STATE_READY; }));
    ASSERT_TRUE(ticking([&] { return channelTitles().size() == 4; }));
    RecorderHandler *recorder = bridge->getRecorderHandler();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorderNotifier->isAvailable());

    AbstractPlayerControl *control = nullptr;
    ASSERT_NE(play(QStringLiteral("Vemo One"), &control), nullptr);
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 2));
    ZRService *one = channel(QStringLiteral("Vemo One"));
    ZRProgram *sport = nullptr;
    for (int i = 0; i < one->getSize(); ++i)
        if (auto *programme = qobject_cast<ZRProgram *>(one->getObjectAt(i));
            programme && programme->getTitle() == "Urheiluruutu")
            sport = programme;
    ASSERT_NE(sport, nullptr);
    control->stop();

    auto listed = [&](PlaylistGroup *group, PlaylistObject::PlaylistRole role) {
        for (PlaylistObject *playlist : group->getPlaylistsWithRole(role))
            if (playlist->getSize() > 0)
                return true;
        return false;
    };
    ASSERT_TRUE(recorder->record(one, sport));
    EXPECT_TRUE(sport->isRecorded());
    EXPECT_TRUE(ticking([&] {
        recorder->getSchedulingsPtr()->updateList();
        return listed(recorder->getSchedulingsPtr(), PlaylistObject::ROLE_SCHEDULED);
    })) << "not listed as scheduled";

    QSignalSpy active(recorderNotifier, &NtfRecorder::signal_recordingActive);
    const int64_t start = sport->getStartDateTime().toSecsSinceEpoch();
    clock->advance(std::chrono::seconds(start - mibu_time_get_system_time() - 30));
    clock->advance(30s);
    ASSERT_TRUE(ticking([&] { return !active.isEmpty(); })) << "the recording did not start";
    EXPECT_EQ(active.first().first().value<MediaObject *>(), one) << "the recorded channel is named";
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_TRUE(ticking([&] {
        recorder->getRecordingsPtr()->updateList();
        return listed(recorder->getRecordingsPtr(), PlaylistObject::ROLE_RECORDINGS);
    })) << "not listed as a recording";
    recorder->stopActiveRecordings();
    EXPECT_TRUE(ticking([&] { return !recorder->isRecording(); }));

    // Time-shift of the channel playing: its clip starts.
    ASSERT_NE(play(QStringLiteral("Vemo One"), &control), nullptr);
    MediaObject *shifted = recorder->timeshift(one);
    ASSERT_NE(shifted, nullptr);
    EXPECT_TRUE(shifted->isTimeShift());
    AbstractPlayerControl *clipControl = bridge->getPlayerControl(shifted);
    ASSERT_NE(clipControl, nullptr);
    PlaybackWidget *surface = clipControl->getWidget();
    surface->resize(320, 240);
    surface->show();
    QSignalSpy paused(clipControl->getPlayerNotifier(), &NtfPlayerStatus::signal_pauseStateChanged);
    clipControl->play(shifted);
    ASSERT_FALSE(paused.isEmpty()) << "the time-shift clip did not start";
    EXPECT_TRUE(paused.last().first().toBool()) << "a time-shift begins paused";
    // Resumed, it plays from the buffer's start: the player runs, its pictures reach the surface
    // and its position is polled.
    QSignalSpy status(clipControl->getPlayerNotifier(), &NtfPlayerStatus::signal_playbackStatus);
    const quint64 shown = surface->frameCounts().taken;
    clipControl->resume();
    EXPECT_TRUE(ticking([&] {
        return clipControl->isStarted() && surface->frameCounts().taken >= shown + 10 && !status.isEmpty();
    })) << "the time-shift clip did not play";
    clipControl->stop();
    recorder->stopTimeShifting();
    bridge->quit();
}

} // namespace
