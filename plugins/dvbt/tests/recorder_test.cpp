// The broadcast recorder's rules over the stand-in recorder library: error keys, scheduling
// programmes and windows, time-shift, cancelling and deleting, and the library's timer events.
#include "recorder_fixture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "BroadcastRecording.h"
#include "BroadcastScheduling.h"

namespace recorder_test {
namespace {

using fake_recorder::library;
using tessar::BroadcastRecorder;

// 2026-03-15 12:00:00 UTC, a Sunday.
constexpr int64_t kNoon = 1773576000;

class RecorderRules : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        start(kNoon);
    }
};

struct ErrorCase {
    std::string name;
    long start, end;     // of the programme, from now
    int libraryCode;     // answer to the timer request
    std::string key;     // error left behind
    bool scheduled;
};

class RecordErrors : public RecorderRules, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RecordErrors, LeaveTheirKeyOnce) {
    const ErrorCase &c = GetParam();
    Program *program = one->add("News", now() + c.start, now() + c.end);
    library().addResults.push_back(c.libraryCode);
    Scheduling *scheduling = recorder->record(program);
    EXPECT_EQ(scheduling != nullptr, c.scheduled);
    EXPECT_EQ(program->isScheduledForRecording(), c.scheduled);
    EXPECT_EQ(recorder->getLastError(), c.key);
    EXPECT_EQ(recorder->getLastError(), "");
    EXPECT_EQ(recorder->getScheduled().size(), c.scheduled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Record, RecordErrors,
    ::testing::Values(ErrorCase{"Future", 600, 1200, 0, "", true},
                      ErrorCase{"RunningNowStartsFromItsStart", -600, 600, 0, "", true},
                      ErrorCase{"Ended", -1200, -600, 0, BroadcastRecorder::ERROR_INVALID_RECORD_TIME, false},
                      ErrorCase{"EndingNow", -600, 0, 0, BroadcastRecorder::ERROR_INTERNAL, false},
                      ErrorCase{"ConflictingTimer", 600, 1200, 9, BroadcastRecorder::ERROR_TIMER_CONFLICT, false},
                      ErrorCase{"NoRoom", 600, 1200, 8, BroadcastRecorder::ERROR_INSUFFICIENT_DISK_SPACE, false},
                      ErrorCase{"LibraryFailure", 600, 1200, 1, BroadcastRecorder::ERROR_INIT, false}),
    [](const ::testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

TEST_F(RecorderFixture, RequestsNeedInitAndActivation) {
    prepare(kNoon);
    tessar::BroadcastRecorder bare(&plugin, nullptr);
    Program *program = one->add("News", now() + 600, now() + 1200);
    EXPECT_EQ(bare.record(program), nullptr);
    EXPECT_EQ(bare.getLastError(), BroadcastRecorder::ERROR_INIT);
    EXPECT_TRUE(bare.init());
    // Available but not active: no timers yet, but stored recordings can go.
    EXPECT_EQ(bare.record(one, static_cast<int>(now()), static_cast<int>(now() + 60)), nullptr);
    EXPECT_EQ(bare.getLastError(), BroadcastRecorder::ERROR_INIT);
    EXPECT_EQ(bare.timeshift(one, 0), nullptr);
    EXPECT_EQ(bare.getLastError(), BroadcastRecorder::ERROR_INIT);
    EXPECT_FALSE(bare.deleteRecording(nullptr));
    EXPECT_EQ(bare.getLastError(), BroadcastRecorder::ERROR_INTERNAL);
    EXPECT_TRUE(bare.getPlaylists().empty());
    EXPECT_TRUE(bare.getConflicting(program).empty());
}

TEST_F(RecorderRules, AProgrammeScheduledIsMarkedListedAndInItsDay) {
    Program *program = one->add("News", now() + 3600, now() + 5400);
    Scheduling *scheduling = recorder->record(program);
    ASSERT_NE(scheduling, nullptr);
    EXPECT_EQ(library().takeCalls(), (std::vector<std::string>{"activate", "add News"}));
    const fake_recorder::Item timer = library().timers.at(static_cast<int32_t>(scheduling->getContentId()));
    EXPECT_EQ(timer.start, now() + 3600);
    EXPECT_EQ(timer.end, now() + 5400);
    EXPECT_EQ(scheduling->getName(), "News");
    EXPECT_EQ(scheduling->getStartTimeT(), now() + 3600);
    EXPECT_EQ(scheduling->getUri(Clip::URI_MAIN),
              "::bcastscheduling::News::" + std::to_string(now() + 3600) + "::" + std::to_string(now() + 5400));
    EXPECT_EQ(scheduling->getTargetService(), one);
    EXPECT_EQ(*scheduling->getTargetPrograms(), std::vector<AvContent *>{program});
    EXPECT_TRUE(program->hasTag(BroadcastRecorder::recordedTagId));
    EXPECT_EQ(recorder->getSchedulingForProgram(program), scheduling);
    EXPECT_EQ(recorder->getSchedulingForProgram(nullptr), nullptr);
    // Listed in "all" and today's playlist (a Sunday), and reported for both.
    EXPECT_EQ(holding(recorder->getSchedulings(), scheduling),
              (std::vector<std::string>{"schedulings.playlist.all", "schedulings.playlist.sunday"}));
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"playlist schedulings.playlist.all News",
                                                      "playlist schedulings.playlist.sunday News"}));
}

TEST_F(RecorderRules, SchedulingsAreKeptLatestFirstAndPlaylistsEarliestFirst) {
    Scheduling *late = recorder->record(one->add("Late", now() + 7200, now() + 7800));
    Scheduling *early = recorder->record(two->add("Early", now() + 600, now() + 1200));
    Scheduling *middle = recorder->record(one->add("Middle", now() + 3600, now() + 4200));
    EXPECT_EQ(recorder->getScheduled(), (std::vector<Scheduling *>{late, middle, early}));
    Playlist *all = recorder->getSchedulings().front();
    EXPECT_EQ(all->getClips(), (std::vector<Clip *>{early, middle, late}));
}

TEST_F(RecorderRules, AWindowOfAServiceTakesTheProgrammesItOverlapsOnce) {
    const long t = now() + 3600;
    one->add("Before", t - 900, t - 100);
    Program *a = one->add("A", t - 100, t + 100);
    Program *b = one->add("B", t + 100, t + 900);
    Program *c = one->add("C", t + 900, t + 1100);
    Program *after = one->add("After", t + 1100, t + 1500);
    Scheduling *scheduling = recorder->record(one, static_cast<int>(t), static_cast<int>(t + 1000));
    ASSERT_NE(scheduling, nullptr);
    EXPECT_EQ(*scheduling->getTargetPrograms(), (std::vector<AvContent *>{a, b, c}));
    for (Program *p : {a, b, c})
        EXPECT_TRUE(p->isScheduledForRecording()) << p->getTitle();
    EXPECT_FALSE(after->isScheduledForRecording());
    EXPECT_TRUE(one->hasTag(BroadcastRecorder::recordedTagId));
    EXPECT_EQ(recorder->getScheduled(), std::vector<Scheduling *>{scheduling});
    // A window's timer is named after its service.
    EXPECT_EQ(library().takeCalls().back(), "add Vemo One");
}

TEST(RecorderNames, AreCutAtACharacterBoundary) {
    const std::string a(253, 'a');
    EXPECT_EQ(tessar::cutUtf8(std::string(300, 'x'), 254), std::string(254, 'x'));
    EXPECT_EQ(tessar::cutUtf8(a + "\xC3\xA4", 254), a);                 // two-byte character at the cut
    EXPECT_EQ(tessar::cutUtf8(a.substr(1) + "\xC3\xA4", 254), a.substr(1) + "\xC3\xA4");
    EXPECT_EQ(tessar::cutUtf8(a.substr(1) + "\xE2\x82\xAC", 254), a.substr(1)); // three bytes, one over
    EXPECT_EQ(tessar::cutUtf8(a.substr(2) + "\xE2\x82\xAC", 254), a.substr(2) + "\xE2\x82\xAC");
    EXPECT_EQ(tessar::cutUtf8(a + "\xF0\x9F\x93\xBA", 254), a);
    EXPECT_EQ(tessar::cutUtf8("short", 254), "short");
}

TEST_F(RecorderRules, ALongTitleReachesTheLibraryWholeCharactersOnly) {
    const std::string title = std::string(253, 'x') + "\xC3\xA4" + "tail";
    ASSERT_NE(recorder->record(one->add(title, now() + 600, now() + 1200)), nullptr);
    EXPECT_EQ(library().takeCalls().back(), "add " + std::string(253, 'x'));
}

TEST_F(RecorderRules, TimeshiftTwiceEndsTheFirstAndOnlyItCanBeEnded) {
    library().takeCalls();
    Recording *first = recorder->timeshift(one, 0);
    ASSERT_NE(first, nullptr);
    const auto firstId = first->getContentId();
    EXPECT_EQ(first->getTargetService(), one);
    Recording *second = recorder->timeshift(one, 600);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(library().takeCalls(), (std::vector<std::string>{"timeshift Vemo One",
                                                              "remove_recording " + std::to_string(firstId),
                                                              "timeshift Vemo One"}));
    EXPECT_EQ(library().recordings.at(static_cast<int32_t>(second->getContentId())).end, now() + 600);
    EXPECT_EQ(recorder->getTimeshiftRecording(), second);
    // The time-shift recording is no stored recording.
    EXPECT_TRUE(recorder->getRecorded().empty());

    // A stored recording is not the time-shift one: it stays, listed.
    const int32_t stored = library().addRecording({static_cast<int32_t>(now() - 7200),
                                                   static_cast<int32_t>(now() - 3600), "Old", "Vemo One"});
    recorder->deactivate();
    restartRecorder();
    ASSERT_EQ(recorder->getRecorded().size(), 1u);
    Recording *old = recorder->getRecorded().front();
    EXPECT_EQ(old->getContentId(), static_cast<unsigned int>(stored));
    Recording *shift = recorder->timeshift(two, 0);
    library().takeCalls();
    EXPECT_FALSE(recorder->endTimeshift(old));
    EXPECT_EQ(recorder->getLastError(), BroadcastRecorder::ERROR_INTERNAL);
    EXPECT_FALSE(recorder->endTimeshift(nullptr));
    EXPECT_EQ(recorder->getLastError(), BroadcastRecorder::ERROR_INTERNAL);
    EXPECT_TRUE(library().takeCalls().empty());
    EXPECT_EQ(recorder->getRecorded(), std::vector<Recording *>{old});

    // A refused removal keeps the time-shift recording, which can be ended again.
    library().removeRecordingResults.push_back(1);
    EXPECT_FALSE(recorder->endTimeshift(shift));
    EXPECT_EQ(recorder->getTimeshiftRecording(), shift);
    EXPECT_TRUE(recorder->endTimeshift(shift));
    EXPECT_EQ(recorder->getTimeshiftRecording(), nullptr);
}

TEST_F(RecorderRules, DeactivatingEndsTheTimeshiftAndDropsOnlySchedulings) {
    library().addRecording({static_cast<int32_t>(now() - 7200), static_cast<int32_t>(now() - 3600), "Old", "Vemo One"});
    restartRecorder();
    Program *news = one->add("News", now() + 600, now() + 1200);
    ASSERT_NE(recorder->record(news), nullptr);
    Recording *shift = recorder->timeshift(one, 0);
    ASSERT_NE(shift, nullptr);
    const std::string removal = "remove_recording " + std::to_string(shift->getContentId());
    library().takeCalls();
    recorder->deactivate();
    EXPECT_EQ(library().takeCalls(), (std::vector<std::string>{removal, "deactivate"}));
    EXPECT_FALSE(recorder->isActive());
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_TRUE(recorder->getSchedulings().empty());
    EXPECT_EQ(recorder->getRecorded().size(), 1u);
    // Activated again, the library's timer comes back with its service and programme.
    news->setScheduledForRecording(false);
    recorder->activate(nullptr, &provider);
    ASSERT_EQ(recorder->getScheduled().size(), 1u);
    // Its day playlists are built again, with the timer in them.
    ASSERT_EQ(recorder->getSchedulings().size(), 8u);
    EXPECT_EQ(recorder->getSchedulings().front()->getClips().size(), 1u);
    Scheduling *back = recorder->getScheduled().front();
    EXPECT_EQ(back->getTargetService(), one);
    EXPECT_EQ(*back->getTargetPrograms(), std::vector<AvContent *>{news});
    EXPECT_TRUE(news->isScheduledForRecording());
}

TEST_F(RecorderRules, TimersOfTheLibraryFindTheirServiceAndProgrammes) {
    recorder->deactivate();
    Program *news = one->add("News", now() + 600, now() + 1200);
    Program *film = one->add("Film", now() + 1200, now() + 4800);
    library().addTimer({static_cast<int32_t>(now() + 600), static_cast<int32_t>(now() + 1800), "Evening", "Vemo One"});
    heard.take();
    recorder->activate(nullptr, &provider);
    ASSERT_EQ(recorder->getScheduled().size(), 1u);
    Scheduling *evening = recorder->getScheduled().front();
    EXPECT_EQ(evening->getTargetService(), one);
    EXPECT_EQ(evening->getTargetServiceName(), "Vemo One");
    // Covered means inside the window: the film runs past its end.
    EXPECT_EQ(*evening->getTargetPrograms(), std::vector<AvContent *>{news});
    EXPECT_TRUE(news->isScheduledForRecording());
    EXPECT_FALSE(film->isScheduledForRecording());
    const std::vector<std::string> reports = heard.take();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "updated Evening"), reports.end());
}

TEST_F(RecorderRules, ProgrammeUpdatesFillSchedulingsWithoutProgrammes) {
    Scheduling *window = recorder->record(two, static_cast<int>(now() + 600), static_cast<int>(now() + 1800));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->getTargetPrograms()->empty());
    Program *late = two->add("Late news", now() + 900, now() + 1500);
    heard.take();
    recorder->notifyProgramUpdate(&plugin, one, nullptr); // another service: nothing
    EXPECT_TRUE(window->getTargetPrograms()->empty());
    recorder->notifyProgramUpdate(&plugin, two, nullptr);
    EXPECT_EQ(*window->getTargetPrograms(), std::vector<AvContent *>{late});
    EXPECT_TRUE(late->isScheduledForRecording());
    EXPECT_EQ(heard.take(), std::vector<std::string>{"updated Vemo Two"});
}

TEST_F(RecorderRules, CancellingRemovesTheTimerAndReleasesItsProgrammes) {
    Program *program = one->add("News", now() + 600, now() + 1200);
    Scheduling *scheduling = recorder->record(program);
    ASSERT_NE(scheduling, nullptr);
    const int32_t id = static_cast<int32_t>(scheduling->getContentId());
    heard.take();
    // Refused by the library: nothing changes.
    library().removeTimerResults.push_back(1);
    EXPECT_FALSE(recorder->cancelScheduling(scheduling));
    EXPECT_TRUE(program->isScheduledForRecording());
    EXPECT_EQ(recorder->getScheduled(), std::vector<Scheduling *>{scheduling});
    EXPECT_TRUE(heard.take().empty());

    EXPECT_TRUE(recorder->cancelScheduling(scheduling));
    EXPECT_EQ(library().timers.count(id), 0u);
    EXPECT_FALSE(program->isScheduledForRecording());
    EXPECT_FALSE(program->hasTag(BroadcastRecorder::recordedTagId));
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"deactive News", "playlist schedulings.playlist.all",
                                                      "playlist schedulings.playlist.sunday"}));
    for (Playlist *playlist : recorder->getSchedulings())
        EXPECT_EQ(playlist->getSize(), 0) << playlist->getName();
    EXPECT_FALSE(recorder->cancelScheduling(nullptr));
}

class TimerEvents : public RecorderRules {
protected:
    void SetUp() override {
        RecorderRules::SetUp();
        news = one->add("News", now() + 600, now() + 1200);
        scheduling = recorder->record(news);
        ASSERT_NE(scheduling, nullptr);
        id = static_cast<int32_t>(scheduling->getContentId());
        heard.take();
    }

    // The library starts the timer: its recording exists from now on.
    void startRecording() {
        advance(600);
        library().recordings[id] = library().timers.at(id);
        recorder->timerActive(timerEvent(id));
    }

    Program *news = nullptr;
    Scheduling *scheduling = nullptr;
    int32_t id = 0;
};

TEST_F(TimerEvents, ActivatingNamesTheKnownConflicts) {
    Scheduling *film = recorder->record(two->add("Film", now() + 600, now() + 3600));
    Scheduling *sport = recorder->record(two->add("Sport", now() + 3600, now() + 4000));
    heard.take();
    std::vector<int32_t> conflicts{static_cast<int32_t>(sport->getContentId()), 999,
                                   static_cast<int32_t>(film->getContentId())};
    recorder->timerActivating(timerEvent(id, &conflicts));
    EXPECT_EQ(heard.take(), std::vector<std::string>{"activating News 30 Sport Film"});
    // An unknown timer, or a count the list does not hold, reports nothing more.
    recorder->timerActivating(timerEvent(999));
    vemo_event_timer odd = timerEvent(id);
    odd.count = 5;
    recorder->timerActivating(odd);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"activating News 30"});
}

TEST_F(TimerEvents, ARecordingRunsIsListedAndEnds) {
    startRecording();
    ASSERT_EQ(recorder->getRecorded().size(), 1u);
    Recording *recording = recorder->getRecorded().front();
    EXPECT_TRUE(recording->isActive());
    EXPECT_TRUE(scheduling->isActive());
    EXPECT_EQ(scheduling->getTargetRecording(), recording);
    EXPECT_TRUE(recording->hasTag(BroadcastRecorder::activeRecordingTagId));
    EXPECT_TRUE(news->hasTag(BroadcastRecorder::activeRecordingTagId));
    EXPECT_EQ(recording->getStartTimeT(), scheduling->getStartTimeT());
    {
        std::lock_guard guard(plugin.lock);
        EXPECT_EQ(plugin.playable, (std::vector<std::string>{"<all>", "Vemo One"}));
    }
    // Today is the 15th and a Sunday: the recording goes to this week's playlist.
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"playlist recordings.playlist.weeks.this News", "active News"}));
    EXPECT_EQ(holding(recorder->getRecordings(), recording),
              std::vector<std::string>{"recordings.playlist.weeks.this"});
    // Running, it cannot be deleted.
    EXPECT_FALSE(recorder->deleteRecording(recording));
    EXPECT_EQ(recorder->getRecorded().size(), 1u);

    recorder->timerDeactive(timerEvent(id));
    EXPECT_FALSE(recording->isActive());
    EXPECT_FALSE(recording->hasTag(BroadcastRecorder::activeRecordingTagId));
    EXPECT_FALSE(news->isScheduledForRecording());
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"deactive News", "playlist schedulings.playlist.all",
                                                      "playlist schedulings.playlist.sunday"}));
    // Ended, it can be deleted: gone from the library, the list and its playlist.
    library().takeCalls();
    EXPECT_TRUE(recorder->deleteRecording(recording));
    EXPECT_EQ(library().takeCalls(), std::vector<std::string>{"remove_recording " + std::to_string(id)});
    EXPECT_TRUE(recorder->getRecorded().empty());
    for (Playlist *playlist : recorder->getRecordings())
        EXPECT_EQ(playlist->getSize(), 0) << playlist->getName();
}

// The recorder fills a recording in again on the dispatcher, at its end above all, while the
// interface reads it on the GUI thread: each read gives a whole value, the old or the new one.
TEST_F(TimerEvents, ARecordingReadWhileTheRecorderFillsItInIsReadWhole) {
    startRecording();
    ASSERT_EQ(recorder->getRecorded().size(), 1u);
    Recording *recording = recorder->getRecorded().front();
    const fake_recorder::Item before = library().recordings.at(id);
    fake_recorder::Item after = before;
    after.name = "News, extended";
    after.end += 300;
    const auto address = [](const fake_recorder::Item &item) {
        return "::bcastrecording::" + item.name + "::" + std::to_string(item.start) + "::" + std::to_string(item.end);
    };
    const std::set<std::string> names{before.name, after.name};
    const std::set<std::string> addresses{address(before), address(after)};
    const std::set<std::string> endTexts{std::to_string(before.end) + "Z", std::to_string(after.end) + "Z"};
    const std::set<int> durations{before.end - before.start, after.end - after.start};

    std::atomic<bool> done{false};
    std::thread dispatcher([&] {
        for (int round = 0; round < 100; ++round) {
            {
                std::lock_guard guard(library().mutex);
                library().recordings[id] = round % 2 ? before : after;
            }
            recording->fillMetadata();
        }
        recorder->timerDeactive(timerEvent(id));
        done = true;
    });
    int torn = 0;
    do {
        torn += !names.count(recording->getTitle()) + !names.count(recording->getName()) +
                !addresses.count(recording->getUri(Clip::URI_MAIN)) + !endTexts.count(recording->getEndTime()) +
                !durations.count(recording->getDuration());
        recording->hasTag(BroadcastRecorder::activeRecordingTagId);
        recording->getTags();
        recording->getStartTimeT();
        recording->isActive();
    } while (!done);
    dispatcher.join();
    EXPECT_EQ(torn, 0);
    // The last fill was at the end, from what the library holds then.
    EXPECT_EQ(recording->getTitle(), before.name);
    EXPECT_EQ(recording->getDuration(), before.end - before.start);
    EXPECT_FALSE(recording->isActive());
    EXPECT_FALSE(recording->hasTag(BroadcastRecorder::activeRecordingTagId));
}

TEST_F(TimerEvents, AFullDeviceIsReportedAfterTheRecordingEnded) {
    startRecording();
    heard.take();
    // The library ends the recording, then reports the full device for it.
    recorder->timerDeactive(timerEvent(id));
    recorder->deviceFull(timerEvent(id));
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"deactive News", "playlist schedulings.playlist.all",
                                                      "playlist schedulings.playlist.sunday", "full News"}));
    // Unknown timers, and reports after the next timer event, change nothing.
    recorder->deviceFull(timerEvent(999));
    recorder->timerActivating(timerEvent(999));
    recorder->deviceFull(timerEvent(id));
    EXPECT_TRUE(heard.take().empty());
    EXPECT_EQ(recorder->getRecorded().size(), 1u);
}

TEST_F(TimerEvents, AFullDeviceForARunningTimerEndsIt) {
    startRecording();
    heard.take();
    recorder->deviceFull(timerEvent(id));
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"playlist schedulings.playlist.all",
                                                      "playlist schedulings.playlist.sunday", "full News"}));
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_FALSE(news->isScheduledForRecording());
}

TEST_F(TimerEvents, ATimerRunningAtActivationIsReportedActive) {
    advance(700);
    library().recordings[id] = library().timers.at(id);
    // The scheduling goes with the deactivation; the library still runs the timer.
    recorder->deactivate();
    news->setScheduledForRecording(false);
    recorder->activate(nullptr, &provider);
    ASSERT_EQ(recorder->getScheduled().size(), 1u);
    Scheduling *running = recorder->getScheduled().front();
    EXPECT_TRUE(running->isActive());
    EXPECT_TRUE(news->isScheduledForRecording());
    const std::vector<std::string> reports = heard.take();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "active News"), reports.end());
}

// A listener that, on every report, has another thread ask the recorder for its schedulings
// (as the user interface does from its own thread) and waits a while for the answer.
class AsksFromAnotherThread : public RecorderListener {
public:
    explicit AsksFromAnotherThread(BroadcastRecorder *recorder) : recorder_(recorder) {}
    void notifyScheduledRecordingUpdated(Scheduling *) override { ask(); }
    void notifyRecordingActive(Scheduling *) override { ask(); }
    void notifyRecordingActivating(Scheduling *, unsigned int, std::vector<Scheduling *>) override { ask(); }
    void notifyRecordingDeactive(Scheduling *) override { ask(); }
    void notifyDeviceFull(Scheduling *) override { ask(); }
    void notifyPlaylistUpdated(Playlist *, std::vector<Clip *>) override { ask(); }

    // Joins the askers; the number of reports whose question was answered in time.
    int answeredInTime() {
        for (std::thread &t : askers_)
            t.join();
        askers_.clear();
        return answered_;
    }
    int reports() const { return static_cast<int>(askers_.size()); }

private:
    void ask() {
        auto done = std::make_shared<std::atomic<bool>>(false);
        askers_.emplace_back([this, done] {
            recorder_->getScheduled();
            *done = true;
        });
        if (vemo_test::eventually([&] { return done->load(); }, std::chrono::seconds(2)))
            ++answered_;
    }

    BroadcastRecorder *recorder_;
    std::vector<std::thread> askers_;
    int answered_ = 0;
};

class ListenersCallBack;

struct CallBackCase {
    const char *name;
    std::function<void(ListenersCallBack &)> act;
};

void PrintTo(const CallBackCase &row, std::ostream *out) { *out << row.name; }

class ListenersCallBack : public TimerEvents, public ::testing::WithParamInterface<CallBackCase> {
public:
    using TimerEvents::id;
    using TimerEvents::recorder;
    using TimerEvents::startRecording;
    using TimerEvents::timerEvent;
};

// No lock of the recorder is held while its listeners run: a question from another thread is
// answered while the listener waits for it.
TEST_P(ListenersCallBack, AnotherThreadIsAnsweredWhileTheListenerRuns) {
    AsksFromAnotherThread asking(recorder.get());
    recorder->addRecorderListener(&asking);
    GetParam().act(*this);
    const int reports = asking.reports();
    EXPECT_GT(reports, 0);
    EXPECT_EQ(asking.answeredInTime(), reports);
    recorder->removeRecorderListener(&asking);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListenersCallBack,
    ::testing::Values(
        CallBackCase{"Activating", [](ListenersCallBack &t) { t.recorder->timerActivating(t.timerEvent(t.id)); }},
        CallBackCase{"Active", [](ListenersCallBack &t) { t.startRecording(); }},
        CallBackCase{"Deactive", [](ListenersCallBack &t) { t.recorder->timerDeactive(t.timerEvent(t.id)); }},
        CallBackCase{"DeviceFull", [](ListenersCallBack &t) { t.recorder->deviceFull(t.timerEvent(t.id)); }},
        CallBackCase{"Refresh", [](ListenersCallBack &t) { t.recorder->refresh(); }},
        CallBackCase{"Cancel",
                     [](ListenersCallBack &t) { t.recorder->cancelScheduling(t.recorder->getScheduled().front()); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Once removeRecorderListener has returned, no call reaches the listener: a removal from
// another thread waits for the call that runs.
TEST_F(TimerEvents, RemovingAListenerWaitsForItsRunningCall) {
    struct Blocking : Heard {
        void notifyRecordingActivating(Scheduling *s, unsigned int seconds, std::vector<Scheduling *> c) override {
            inside = true;
            vemo_test::eventually([&] { return release.load(); }, std::chrono::seconds(5));
            Heard::notifyRecordingActivating(s, seconds, c);
            inside = false;
        }
        std::atomic<bool> inside{false}, release{false};
    } blocking;
    recorder->addRecorderListener(&blocking);
    std::thread event([&] { recorder->timerActivating(timerEvent(id)); });
    ASSERT_TRUE(vemo_test::eventually([&] { return blocking.inside.load(); }));
    std::atomic<bool> removed{false};
    std::thread removal([&] {
        recorder->removeRecorderListener(&blocking);
        removed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(removed);
    blocking.release = true;
    removal.join();
    event.join();
    EXPECT_EQ(blocking.take(), std::vector<std::string>{"activating News 30"});
    recorder->timerActivating(timerEvent(id));
    EXPECT_TRUE(blocking.take().empty());
}

} // namespace
} // namespace recorder_test

namespace recorder_test {
namespace {

// Counts the reports and asks the recorder back from inside each. The reported objects change
// under the recorder's lock on other threads meanwhile, so it reads none of them, as a listener
// that hands its work to its own thread does not.
class CountsAndAsksBack : public RecorderListener {
public:
    explicit CountsAndAsksBack(BroadcastRecorder *recorder) : recorder_(recorder) {}
    void notifyScheduledRecordingUpdated(Scheduling *) override { report(); }
    void notifyRecordingActive(Scheduling *) override { report(); }
    void notifyRecordingActivating(Scheduling *, unsigned int, std::vector<Scheduling *>) override { report(); }
    void notifyRecordingDeactive(Scheduling *) override { report(); }
    void notifyDeviceFull(Scheduling *) override { report(); }
    void notifyPlaylistUpdated(Playlist *, std::vector<Clip *>) override { report(); }

    std::atomic<int> reports{0};

private:
    void report() {
        ++reports;
        recorder_->getScheduled();
    }

    BroadcastRecorder *recorder_;
};

// Requests, timer events, programme updates, the daily refresh and the getters from several
// threads at once, with a listener that calls the recorder back: nothing deadlocks, and every
// scheduling made is accounted for. Each thread does a fixed amount of work, so that none of
// them can be starved by the others spinning on the same locks.
TEST_F(RecorderFixture, RequestsEventsAndUpdatesFromSeveralThreads) {
    start(kNoon);
    recorder->removeRecorderListener(&heard);
    CountsAndAsksBack listener(recorder.get());
    recorder->addRecorderListener(&listener);
    std::vector<Program *> programs;
    for (int i = 0; i < 20; ++i)
        programs.push_back(one->add("P" + std::to_string(i), now() + 600 + i * 60, now() + 660 + i * 60));
    constexpr int kRounds = 20;
    std::atomic<int> cancelled{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds; ++round)
            for (Program *p : programs)
                if (Scheduling *s = recorder->record(p); s && recorder->cancelScheduling(s))
                    ++cancelled;
    });
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds; ++round) {
            recorder->getScheduled();
            for (int32_t id = 100; id < 110; ++id) {
                recorder->timerActivating(timerEvent(id));
                recorder->deviceFull(timerEvent(id + 1000));
            }
        }
    });
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds; ++round) {
            recorder->notifyProgramUpdate(&plugin, one, nullptr);
            recorder->refresh();
        }
    });
    threads.emplace_back([&] {
        for (int round = 0; round < kRounds * 10; ++round) {
            for (Playlist *p : recorder->getSchedulings())
                p->getClips();
            recorder->getRecordings();
            recorder->getLastError();
        }
    });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(cancelled, 20 * 20);
    EXPECT_TRUE(recorder->getScheduled().empty());
    EXPECT_GT(listener.reports, 0);
    recorder->removeRecorderListener(&listener);
}

} // namespace
} // namespace recorder_test
