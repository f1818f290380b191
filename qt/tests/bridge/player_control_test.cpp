// The broadcast player control over the fake broadcast plug-in's players, whose listener calls
// come from threads of their own: what it asks the player, what it reports, and when.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QStringList>
#include <QThread>

#include "Utils/UiClock.h"
#include "bridge/BroadCastPlayerControl.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/PlaybackWidget.h"
#include "engine_test/fakes.h"
#include "model/MediaObject.h"
#include "morvane/ContentEngine.h"
#include "vemo_test/clock.h"

namespace {

using engine_test::FakePlayerScript;
using Calls = std::vector<std::string>;

// Resizes the surface as the window system does: the new size, then the event.
void resizeSurface(PlaybackWidget *surface, QSize size) {
    const QSize old = surface->size();
    surface->resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(surface, &event);
}

// A media object over engine content.
class Media : public MediaObject {
public:
    Media(AvContent *content, bool timeShift) : content_(content), timeShift_(timeShift) {}
    AvContent *getAvContent() const override { return content_; }
    bool isTimeShift() override { return timeShift_; }

private:
    AvContent *content_;
    bool timeShift_;
};

// Everything the control's notifier emitted, in order, and on which thread.
class StatusHeard : public QObject {
public:
    explicit StatusHeard(NtfPlayerStatus *status) {
        connect(status, &NtfPlayerStatus::signal_muteStatusChanged, this,
                [this](bool on) { add(QStringLiteral("mute:%1").arg(int(on))); });
        connect(status, &NtfPlayerStatus::signal_playbackStarted, this,
                [this](bool on) { add(QStringLiteral("started:%1").arg(int(on))); });
        connect(status, &NtfPlayerStatus::signal_playbackStatus, this,
                [this](uint pos, uint len, uint begin, uint end) {
                    add(QStringLiteral("status:%1,%2,%3,%4").arg(pos).arg(len).arg(begin).arg(end));
                });
        connect(status, &NtfPlayerStatus::signal_pauseStateChanged, this,
                [this](bool on) { add(QStringLiteral("paused:%1").arg(int(on))); });
        connect(status, &NtfPlayerStatus::signal_playbackBlocked, this, [this] { add(QStringLiteral("blocked")); });
        connect(status, &NtfPlayerStatus::signal_playbackUnblocked, this, [this] { add(QStringLiteral("unblocked")); });
    }
    QStringList take() {
        QStringList out = heard;
        heard.clear();
        return out;
    }

    QStringList heard;
    bool offGuiThread = false;

private:
    void add(const QString &what) {
        offGuiThread = offGuiThread || QThread::currentThread() != qApp->thread();
        heard << what;
    }
};

class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentEngine::getInstance()->addPlugin(&plugin);
        surface = control.getWidget();
        surface->resize(320, 240);
        channel = plugin.addService(1, "One", 1);
        recordingContent = std::make_unique<AvContent>(7, &plugin, AvContent::AV_TYPE_RECORDING);
    }

    void TearDown() override {
        control.stop();
        ContentEngine::freeInstance();
    }

    // Plays the content on a fresh surface of 320 x 240, and the player reports that it runs.
    void playStarted(AvContent *content, bool timeShift) {
        media = std::make_unique<Media>(content, timeShift);
        control.play(media.get());
        ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
        QCoreApplication::processEvents();
        players().clearCalls();
        heard.take();
    }

    // One status poll.
    void poll() { UiClock::advance(BroadCastPlayerControl::kPollIntervalMs); }

    FakePlayerScript &players() { return *plugin.players; }

    vemo_test::ManualClock clock;
    engine_test::FakeBroadcastPlugin plugin;
    engine_test::FakeService *channel = nullptr;
    std::unique_ptr<AvContent> recordingContent;
    BroadCastPlayerControl control;
    StatusHeard heard{control.getPlayerNotifier()};
    QPointer<PlaybackWidget> surface;
    std::unique_ptr<Media> media;
};

TEST_F(PlayerControlTest, LivePlaybackDrawsIntoTheSurfaceAndIsNeverPolled) {
    Media live(channel, false);
    control.play(&live);
    EXPECT_EQ(players().calls(), (Calls{"create", "setSize:320x240", "start:0"}));
    EXPECT_EQ(players().window(), surface->nativeWindowId());
    EXPECT_EQ(heard.take(), QStringList{"mute:0"});
    EXPECT_FALSE(control.isStarted());

    ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
    // The flag is the engine thread's at once; the signal comes through the event loop.
    EXPECT_TRUE(control.isStarted());
    EXPECT_TRUE(heard.heard.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.take(), QStringList{"started:1"});
    EXPECT_FALSE(heard.offGuiThread);

    players().position = 12;
    for (int i = 0; i < 10; ++i)
        poll();
    control.pause();
    control.resume();
    control.seek(5, AbstractPlayerControl::SEEK_RELATIVE);
    EXPECT_TRUE(heard.take().isEmpty());
    EXPECT_EQ(players().calls(), (Calls{"create", "setSize:320x240", "start:0"}));

    resizeSurface(surface, QSize(640, 360));
    EXPECT_EQ(players().calls().back(), "setSize:640x360");
}

TEST_F(PlayerControlTest, StopReportsInOrderOnceAndLetsThePlayerGo) {
    ASSERT_NO_FATAL_FAILURE(playStarted(recordingContent.get(), false));
    control.stop();
    EXPECT_EQ(heard.take(), (QStringList{"started:0", "status:0,0,0,0", "paused:0"}));
    EXPECT_EQ(players().calls(), (Calls{"stop", "delete"}));
    EXPECT_FALSE(control.isStarted());
    control.stop();
    EXPECT_TRUE(heard.take().isEmpty());
    EXPECT_EQ(players().living(), 0);
    // No poll after the stop.
    poll();
    EXPECT_TRUE(heard.take().isEmpty());
}

// A receiver that plays on from inside the stop's report finds the control idle.
TEST_F(PlayerControlTest, AReceiverPlayingAgainFromTheStopReportGetsANewPlayer) {
    ASSERT_NO_FATAL_FAILURE(playStarted(channel, false));
    Media again(channel, false);
    QObject receiver;
    QObject::connect(control.getPlayerNotifier(), &NtfPlayerStatus::signal_playbackStarted, &receiver, [&](bool on) {
        if (!on && players().living() == 0)
            control.play(&again);
    });
    control.stop();
    EXPECT_EQ(players().living(), 1);
    EXPECT_EQ(players().calls(), (Calls{"stop", "delete", "create", "setSize:320x240", "start:0"}));
}

TEST_F(PlayerControlTest, TimeShiftBeginsPausedAndShowsItsBufferInBuckets) {
    Media shift(recordingContent.get(), true);
    control.play(&shift);
    EXPECT_EQ(players().calls().back(), "start:1");
    EXPECT_EQ(heard.take(), (QStringList{"mute:0", "paused:1"}));
    // Nothing is polled before the player runs.
    poll();
    EXPECT_TRUE(heard.take().isEmpty());
    ASSERT_TRUE(players().report(FakePlayerScript::STARTED));
    QCoreApplication::processEvents();
    heard.take();
    players().position = 40;
    players().bufferBegin = 2;
    players().bufferEnd = 599;
    players().duration = 77; // a time-shift shows its buffer, not this
    poll();
    EXPECT_EQ(heard.take(), QStringList{"status:40,600,2,599"});
}

TEST(TimeShiftDurationTest, TheSmallestBucketThatHoldsTheBuffer) {
    const std::vector<std::pair<unsigned int, unsigned int>> cases = {
        {0, 120},    {90, 120},    {120, 120},   {121, 600},   {599, 600},   {600, 600},
        {601, 3600}, {3600, 3600}, {3601, 7200}, {7199, 7200}, {7200, 7200}, {9000, 9000},
    };
    for (const auto &[buffered, shown] : cases)
        EXPECT_EQ(BroadCastPlayerControl::timeShiftDuration(buffered), shown) << buffered;
}

TEST_F(PlayerControlTest, ARecordingShowsThePlayersDuration) {
    ASSERT_NO_FATAL_FAILURE(playStarted(recordingContent.get(), false));
    players().position = 5;
    players().duration = 3000;
    players().bufferEnd = 3000;
    poll();
    EXPECT_EQ(heard.take(), QStringList{"status:5,3000,0,3000"});
}

// Where a seek lands: relative steps from the position, slider values on the shown duration,
// always inside the buffer; a drag goes to the player as a drag. Live television does not move.
enum Kind {
    LIVE,
    RECORDING,
    TIME_SHIFT
};

struct SeekCase {
    const char *name;
    Kind kind;
    unsigned int position, bufferEnd;
    int value;
    int type;
    const char *call; // null: the player is not asked
};

void PrintTo(const SeekCase &c, std::ostream *os) { *os << c.name; }

class SeekTest : public PlayerControlTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, Lands) {
    const SeekCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(playStarted(c.kind == LIVE ? channel : recordingContent.get(), c.kind == TIME_SHIFT));
    players().position = c.position;
    players().bufferEnd = c.bufferEnd;
    players().duration = 600;
    poll();
    players().clearCalls();
    control.seek(c.value, AbstractPlayerControl::SeekType(c.type));
    EXPECT_EQ(players().calls(), c.call ? Calls{c.call} : Calls{});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SeekTest,
    ::testing::Values(SeekCase{"half_of_600", TIME_SHIFT, 10, 600, 50000, 1, "seek:300"},
                      SeekCase{"half_of_600_beyond_the_buffer", TIME_SHIFT, 10, 200, 50000, 1, "seek:200"},
                      SeekCase{"past_the_scale_is_its_end", TIME_SHIFT, 10, 600, 150000, 1, "seek:600"},
                      SeekCase{"below_the_scale_is_its_start", TIME_SHIFT, 10, 600, -7, 1, "seek:0"},
                      SeekCase{"back_5_at_3", TIME_SHIFT, 3, 600, -5, 0, "seek:0"},
                      SeekCase{"on_5_near_the_end", TIME_SHIFT, 590, 600, 5, 0, "seek:595"},
                      SeekCase{"on_15_near_the_end", TIME_SHIFT, 590, 600, 15, 0, "seek:600"},
                      SeekCase{"drag_is_a_drag", TIME_SHIFT, 10, 600, 50000, 2, "drag:300"},
                      SeekCase{"recording_on_its_duration", RECORDING, 10, 600, 25000, 1, "seek:150"},
                      SeekCase{"recording_relative", RECORDING, 10, 600, -5, 0, "seek:5"},
                      SeekCase{"live_absolute", LIVE, 10, 600, 50000, 1, nullptr},
                      SeekCase{"live_relative", LIVE, 10, 600, 5, 0, nullptr},
                      SeekCase{"unknown_type", TIME_SHIFT, 10, 600, 50000, 3, nullptr},
                      SeekCase{"negative_type", TIME_SHIFT, 10, 600, 50000, -1, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlayerControlTest, PauseAndResumeOfARecordingAndOfATimeShift) {
    ASSERT_NO_FATAL_FAILURE(playStarted(recordingContent.get(), false));
    control.pause();
    control.resume();
    EXPECT_EQ(players().calls(), (Calls{"pause:1", "pause:0"}));
    EXPECT_EQ(heard.take(), (QStringList{"paused:1", "paused:0"}));

    // A time-shift resumed within its first 3 s starts from the buffer's beginning, and tells
    // nothing of it.
    for (const auto &[position, calls] : std::vector<std::pair<unsigned int, Calls>>{
             {3, {"pause:1", "seek:0", "pause:0"}}, {4, {"pause:1", "pause:0"}}}) {
        ASSERT_NO_FATAL_FAILURE(playStarted(recordingContent.get(), true));
        players().position = position;
        poll();
        heard.take();
        control.pause();
        control.resume();
        EXPECT_EQ(players().calls(), calls) << position;
        EXPECT_EQ(heard.take(), QStringList{"paused:1"}) << position;
    }
}

TEST_F(PlayerControlTest, MuteSetsTheStateAskedFor) {
    ASSERT_NO_FATAL_FAILURE(playStarted(channel, false));
    control.mute(true);
    control.mute(true);
    EXPECT_TRUE(control.isMuted());
    EXPECT_TRUE(players().muted);
    control.mute(false);
    EXPECT_FALSE(control.isMuted());
    EXPECT_EQ(players().calls(), (Calls{"setMute:1", "setMute:1", "setMute:0"}));
    EXPECT_EQ(heard.take(), (QStringList{"mute:1", "mute:1", "mute:0"}));

    // The plug-in's players share one mute state: a new one brings it along.
    players().muted = true;
    ASSERT_NO_FATAL_FAILURE(playStarted(channel, false));
    EXPECT_TRUE(control.isMuted());
}

TEST_F(PlayerControlTest, VolumeFrom0To100KeepsTheMuteState) {
    control.setVolume(40);
    EXPECT_EQ(control.getVolume(), 0);
    ASSERT_NO_FATAL_FAILURE(playStarted(channel, false));
    control.mute(true);
    players().clearCalls();
    for (int volume : {-1, 101, 1000})
        control.setVolume(volume);
    EXPECT_TRUE(players().calls().empty());
    control.setVolume(0);
    control.setVolume(100);
    EXPECT_EQ(players().calls(), (Calls{"setVolume:0", "setMute:1", "setVolume:100", "setMute:1"}));
    EXPECT_EQ(control.getVolume(), 100);
}

TEST_F(PlayerControlTest, ThePlayersReportsFromItsThreadReachTheViewsOnTheGuiThread) {
    ASSERT_NO_FATAL_FAILURE(playStarted(channel, false));
    ASSERT_TRUE(players().report(FakePlayerScript::STOPPED));
    EXPECT_TRUE(control.isStarted());
    ASSERT_TRUE(players().report(FakePlayerScript::BLOCKED));
    ASSERT_TRUE(players().report(FakePlayerScript::UNBLOCKED));
    ASSERT_TRUE(players().report(FakePlayerScript::PLAYING));
    ASSERT_TRUE(players().report(FakePlayerScript::ERROR));
    EXPECT_FALSE(control.isStarted());
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.take(), (QStringList{"started:0", "blocked", "unblocked", "started:0"}));
    EXPECT_FALSE(heard.offGuiThread);
}

TEST_F(PlayerControlTest, NoPlayerMeansNoReportAndAFailedStartIsStopped) {
    Media live(channel, false);
    plugin.makePlayers = false;
    control.play(&live);
    EXPECT_TRUE(heard.take().isEmpty());
    EXPECT_TRUE(players().calls().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(surface.isNull());

    plugin.makePlayers = true;
    players().startResult = false;
    control.play(&live);
    EXPECT_EQ(players().calls(), (Calls{"create", "setSize:320x240", "start:0", "stop", "delete"}));
    EXPECT_EQ(heard.take(), (QStringList{"started:0", "status:0,0,0,0", "paused:0"}));
    control.pause();
    EXPECT_EQ(players().calls().size(), 5u);
}

TEST_F(PlayerControlTest, NothingToPlayStopsWhatPlays) {
    ASSERT_NO_FATAL_FAILURE(playStarted(channel, false));
    Media empty(nullptr, false);
    control.play(&empty);
    EXPECT_EQ(players().calls(), (Calls{"stop", "delete"}));
    control.play(nullptr);
    EXPECT_EQ(players().living(), 0);
}

TEST_F(PlayerControlTest, ANewSurfaceReplacesTheOldOneThroughTheEventLoop) {
    QPointer<PlaybackWidget> first = surface;
    QPointer<PlaybackWidget> second = control.getWidget();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.isNull());
    Media live(channel, false);
    control.play(&live);
    players().clearCalls();
    resizeSurface(first, QSize(10, 10));
    EXPECT_TRUE(players().calls().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    resizeSurface(second, QSize(30, 20));
    EXPECT_EQ(players().calls(), Calls{"setSize:30x20"});
    EXPECT_EQ(players().window(), second->nativeWindowId());
}

} // namespace
