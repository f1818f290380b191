// The engine bridge end to end, over the live engine of tests/support: the real broadcast
// plug-in, a simulated stick with the fixture multiplexes and the core clock at their broadcast
// time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>

#include "pictures/PictureDecoder.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/KeepAwake.h"
#include "bridge/NtfRecorder.h"
#include "bridge/RecorderHandler.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "morvane/Reminder.h"
#include "vemo_test/clock.h"
#include "vemo_test/live_engine.h"
#include "vemo_test/qt_render.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

class BridgeEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    void SetUp() override {
        LiveEngineTest::SetUp();
        // The session bus's thread, when there is one, is the process's and stays.
        keep_awake::install();
        keep_awake::uninstall();
        // So is the picture decoder's thread.
        picture_decoder::restart();
        before = threads();
    }

    std::map<std::string, std::string> before;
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
    auto *scanNotifier = notifier<NtfScan>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::SCAN);
    auto *statistics =
        notifier<NtfBroadcastStatistics>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::BROADCAST_STATISTICS);
    ASSERT_NE(scanNotifier, nullptr);
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->getPluginStatus(), Plugin::PLUGIN_STATE_NO_SERVICES);
    EXPECT_EQ(scanNotifier->getCountriesAndFlags().value(QStringLiteral("Twoland")), QStringLiteral("Twoland.png"));

    // The scan reports its progress and what it found; ready, the channels fill the group.
    QSignalSpy progress(scanNotifier, &NtfScan::signal_scanStatusUpdate);
    vemo_test::LastReport<int> status(statistics, &NtfBroadcastStatistics::signal_pluginStatusChange);
    QSignalSpy contentUpdated(bridge.get(), &CeHandler::signal_pluginContentUpdated);
    ASSERT_TRUE(bridge->discover("Twoland"));
    // The ready state and the scan's last report come through different notifiers: wait for both.
    ASSERT_TRUE(ticking(
        [&] {
            return statistics->getPluginStatus() == Plugin::PLUGIN_STATE_READY && !progress.isEmpty() &&
                   progress.last().at(0).toBool();
        },
        60s, true))
        << "the scan did not end";
    ASSERT_FALSE(progress.isEmpty());
    QStringList found;
    for (const QList<QVariant> &report : progress)
        found << report.at(5).toStringList();
    EXPECT_TRUE(found.contains(QStringLiteral("Vemo One"))) << found.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("Vemo HD")));
    EXPECT_TRUE(progress.last().at(0).toBool());
    EXPECT_TRUE(progress.last().at(1).toBool());
    EXPECT_EQ(progress.last().at(3).toUInt(), quint32(found.size()));
    EXPECT_TRUE(ticking([&] { return status.value() == Plugin::PLUGIN_STATE_READY; })) << "ready was not reported";
    ASSERT_TRUE(ticking([&] { return channelTitles().size() == 4; })) << channelTitles().join(',').toStdString();
    EXPECT_EQ(channelTitles(), vemo_test::kLiveChannels);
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
    ASSERT_TRUE(openBridge());
    auto *recorderNotifier = notifier<NtfRecorder>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::RECORDER);
    ASSERT_NE(recorderNotifier, nullptr);
    ASSERT_TRUE(scan());
    RecorderHandler *recorder = bridge->getRecorderHandler();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorderNotifier->isAvailable());

    AbstractPlayerControl *control = nullptr;
    ASSERT_NE(play(QStringLiteral("Vemo One"), &control), nullptr);
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 2));
    ZRService *one = channel(QStringLiteral("Vemo One"));
    ZRProgram *sport = programme(QStringLiteral("Vemo One"), QStringLiteral("Urheiluruutu"));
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
    EXPECT_TRUE(recorder->stopActiveRecordings());
    EXPECT_TRUE(ticking([&] { return !recorder->isRecording(); }));

    // Time-shift of the channel playing: its clip starts.
    ASSERT_NE(play(QStringLiteral("Vemo One"), &control), nullptr);
    ClipObject *shifted = recorder->timeshift(one);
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

// A second scan on a receiver that has channels: the recorder deletes its scheduled playlists as
// the scan starts and makes new ones as it ends, and the recorder's groups list only the new.
TEST_F(BridgeEndToEndTest, ASecondScanListsTheRecorderPlaylistsAnew) {
    ASSERT_TRUE(openBridge());
    ASSERT_TRUE(scan());
    RecorderHandler *recorder = bridge->getRecorderHandler();
    ASSERT_NE(recorder, nullptr);
    PlaylistGroup *schedulings = recorder->getSchedulingsPtr();
    ASSERT_TRUE(ticking([&] { return schedulings->getSize() > 0; }));
    const int listed = schedulings->getSize();

    ASSERT_TRUE(scan());
    auto renewed = [&] {
        if (schedulings->getSize() != listed)
            return false;
        for (int i = 0; i < listed; ++i)
            if (schedulings->getObjectAt(i)->getType() != MediaObject::TYPE_PLAYLIST)
                return false;
        return true;
    };
    EXPECT_TRUE(ticking(renewed)) << schedulings->getSize() << " listed";
    PlaylistGroup *recordings = recorder->getRecordingsPtr();
    for (int i = 0; i < recordings->getSize(); ++i)
        EXPECT_EQ(recordings->getObjectAt(i)->getType(), MediaObject::TYPE_PLAYLIST);
    bridge->quit();
}

} // namespace
