// The recording bridge over a fake recorder that answers at once, refuses on demand and
// reports from a thread of its own as the middleware recorder does, against the channel model
// of a fake broadcast plug-in.
#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/UiClock.h"
#include "bridge/BroadCastPluginHandler.h"
#include "bridge/CeHandler.h"
#include "bridge/NtfRecorderImpl.h"
#include "bridge/RecorderHandler.h"
#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"

namespace recorder_test {
namespace {

// True on a thread while the fake recorder reports on it, its listeners' lock held.
thread_local bool insideReport = false;

// Records what it is asked; schedules, cancels and deletes unless told to refuse, reporting as
// the broadcast plug-in's recorder does (a cancellation reports the deactivation on the caller's
// thread, then deletes the scheduling).
class FakeRecorder : public Recorder {
public:
    explicit FakeRecorder(Plugin *plugin) : Recorder(plugin) {}
    ~FakeRecorder() override {
        for (Scheduling *scheduling : scheduled_)
            delete scheduling;
    }

    bool isAvailable() override { return available; }
    bool init() override { return true; }
    void deactivate() override {}
    Scheduling *record(Program *program) override {
        if (refuseRecord) {
            setError("recorder.error.conflictingtimer");
            return nullptr;
        }
        auto *scheduling = new engine_test::FakeScheduling(plugin_, nextId_++);
        scheduling->setName(program->getTitle());
        scheduling->setTargetService(program->getService());
        scheduling->setTargetServiceName(program->getService()->getName());
        scheduling->addTargetProgram(program);
        program->setScheduledForRecording(true);
        std::lock_guard guard(lock_);
        scheduled_.push_back(scheduling);
        return scheduling;
    }
    bool cancelScheduling(Scheduling *scheduling) override {
        ++cancels;
        if (refuseCancel || scheduling == refusedScheduling) {
            setError("recorder.error.internal");
            return false;
        }
        for (AvContent *program : *scheduling->getTargetPrograms())
            static_cast<Program *>(program)->setScheduledForRecording(false);
        sendNotifyRecordingDeactive(scheduling);
        {
            std::lock_guard guard(lock_);
            scheduled_.remove(scheduling);
        }
        delete scheduling;
        return true;
    }
    Scheduling *getSchedulingForProgram(Program *) override { return nullptr; }
    Recording *timeshift(Service *service, int seconds) override {
        timeshiftSeconds = seconds;
        auto recording = std::make_unique<engine_test::FakeRecording>(plugin_, nextId_++);
        recording->setTargetService(service);
        std::lock_guard guard(lock_);
        recordings_.push_back(std::move(recording));
        return recordings_.back().get();
    }
    bool endTimeshift(Recording *) override {
        ++timeshiftsEnded;
        return true;
    }
    std::vector<Playlist *> getPlaylists() override { return {}; }
    std::vector<Playlist *> getRecordings() override { return {}; }
    std::vector<Playlist *> getSchedulings() override { return {}; }
    std::vector<Recording *> getRecorded() override { return {}; }
    std::vector<Scheduling *> getScheduled() override {
        std::lock_guard guard(lock_);
        return {scheduled_.begin(), scheduled_.end()};
    }
    bool deleteRecording(Recording *) override {
        ++deletes;
        return deleteResult;
    }
    std::vector<Scheduling *> getConflicting(Program *) override { return {}; }
    std::string getLastError() override {
        std::lock_guard guard(lock_);
        return std::exchange(error_, {});
    }
    void refresh() override { ++refreshes; }
    void sendNotifyScheduledRecordingUpdated(Scheduling *scheduling) override {
        reporting([&] { Recorder::sendNotifyScheduledRecordingUpdated(scheduling); });
    }
    void sendNotifyRecordingActive(Scheduling *scheduling) override {
        reporting([&] { Recorder::sendNotifyRecordingActive(scheduling); });
    }
    void sendNotifyRecordingDeactive(Scheduling *scheduling) override {
        reporting([&] { Recorder::sendNotifyRecordingDeactive(scheduling); });
    }

    // A timer as the recorder loads it from its store when it activates: its channel is known,
    // its programmes only once the recorder finds them in the guide.
    Scheduling *loadTimer(Service *service, std::string name) {
        auto *scheduling = new engine_test::FakeScheduling(plugin_, nextId_++);
        scheduling->setName(std::move(name));
        scheduling->setTargetService(service);
        scheduling->setTargetServiceName(service->getName());
        std::lock_guard guard(lock_);
        scheduled_.push_back(scheduling);
        return scheduling;
    }
    // A recording of the scheduling that runs now.
    Recording *startRecording(Scheduling *scheduling, std::string name) {
        auto recording = std::make_unique<engine_test::FakeRecording>(plugin_, nextId_++);
        recording->setName(std::move(name));
        recording->setTargetService(scheduling->getTargetService());
        recording->setTargetServiceName(scheduling->getTargetServiceName());
        recording->setActive(true);
        scheduling->setActive(true);
        scheduling->setTargetRecording(recording.get());
        std::lock_guard guard(lock_);
        recordings_.push_back(std::move(recording));
        return recordings_.back().get();
    }

    std::atomic<bool> available{true};
    std::atomic<bool> refuseRecord{false};
    std::atomic<bool> refuseCancel{false};
    std::atomic<Scheduling *> refusedScheduling{nullptr};
    std::atomic<bool> deleteResult{true};
    std::atomic<int> cancels{0};
    std::atomic<int> deletes{0};
    std::atomic<int> refreshes{0};
    std::atomic<int> timeshiftSeconds{0};
    std::atomic<int> timeshiftsEnded{0};

private:
    template <typename Report> static void reporting(Report report) {
        insideReport = true;
        report();
        insideReport = false;
    }
    void setError(std::string key) {
        std::lock_guard guard(lock_);
        error_ = std::move(key);
    }

    std::mutex lock_;
    std::string error_;
    std::list<Scheduling *> scheduled_;
    std::vector<std::unique_ptr<Recording>> recordings_;
    std::atomic<unsigned int> nextId_{5000};
};

// A list of clips as the recordings view holds them.
class ClipList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return false; }
};

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The last event of a report's thread: all the report queued has run when it arrives.
struct ReportEnd : QObject {
    void arrive() { arrived = true; }
    bool arrived = false;
};

// Reports as the middleware recorder's callback thread does. That thread goes on running while
// the event loop takes in what a report left to it, so only the bridge's own hand-over orders the
// two (a join before the event loop ran would order them by itself).
template <typename Report> void fromRecorderThread(Report report) {
    ReportEnd end;
    std::promise<void> takenIn;
    std::thread recorderThread([&, goOn = takenIn.get_future()] {
        report();
        QMetaObject::invokeMethod(&end, &ReportEnd::arrive, Qt::QueuedConnection);
        goOn.wait();
    });
    EXPECT_TRUE(vemo_test::eventually([&] {
        settle();
        return end.arrived;
    }));
    takenIn.set_value();
    recorderThread.join();
}

// The texts of the lines a report logs in the layout of the lines that carry their own dash:
// "<ms> ms - ERROR - src/RecorderHandler : <line> -<text>", the dash in place of " - ".
template <typename Report> std::vector<std::string> dashedTexts(Report report) {
    static const QRegularExpression layout(QStringLiteral("^\\d+ ms - ERROR - src/RecorderHandler : \\d+ (-.*)$"));
    LogCapture log;
    fromRecorderThread(report);
    std::vector<std::string> texts;
    for (const QString &line : log.lines()) {
        const QRegularExpressionMatch match = layout.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        texts.push_back(match.captured(1).toStdString());
    }
    return texts;
}

class RecordingBridge : public ::testing::Test {
protected:
    void SetUp() override {
        qRegisterMetaType<MediaObject *>();
        const int32_t now = int32_t(QDateTime::currentSecsSinceEpoch());
        service = plugin.addService(1, "Kanal Eins", 1);
        news = plugin.addProgram(service, 11, "Nachrichten", now - 600, now + 600);
        film = plugin.addProgram(service, 12, "Spielfilm", now + 600, now + 6000);
        channels.updateContent({service}, nullptr, 0);
        channels.slot_updateTask();
        channel = channels.getService(service);
        ASSERT_NE(channel, nullptr);
        newsItem = channel->getOwningMediaObject(news);
        filmItem = channel->getOwningMediaObject(film);
        ASSERT_TRUE(newsItem && filmItem);
        handler = std::make_unique<RecorderHandler>();
        handler->setZRServicesGroup(&channels);
        notifier = qobject_cast<NtfRecorder *>(handler->getNotifiers()->first());
        ASSERT_NE(notifier, nullptr);
        errors = std::make_unique<QSignalSpy>(notifier, &NtfRecorder::signal_error);
    }
    void TearDown() override {
        errors.reset();
        handler.reset();
        channels.waitForUpdaterStop();
        channels.clearList();
        settle();
        ThemeHandler::cleanup();
        ContentEngine::freeInstance();
    }
    void start() { handler->init(&recorder, 0); }
    QStringList error(int at) {
        const QList<QVariant> arguments = errors->at(at);
        return {arguments[0].toString(), arguments[1].toString(), arguments[2].toString()};
    }
    Scheduling *scheduled() {
        const std::vector<Scheduling *> all = recorder.getScheduled();
        return all.empty() ? nullptr : all.back();
    }

    engine_test::FakeBroadcastPlugin plugin;
    FakeRecorder recorder{&plugin};
    engine_test::FakeService *service = nullptr;
    Program *news = nullptr;
    Program *film = nullptr;
    ZRServices channels;
    ZRService *channel = nullptr;
    MediaObject *newsItem = nullptr;
    MediaObject *filmItem = nullptr;
    std::unique_ptr<RecorderHandler> handler;
    NtfRecorder *notifier = nullptr;
    std::unique_ptr<QSignalSpy> errors;
};

TEST_F(RecordingBridge, RecordsProgrammesOnlyAndReportsWhyNot) {
    LogCapture log;
    EXPECT_FALSE(handler->record(channel, filmItem)) << "not initialised";
    EXPECT_TRUE(log.lines().join("\n").contains("RecorderHandler not initialized!"));
    ASSERT_EQ(errors->size(), 1);
    EXPECT_EQ(error(0), QStringList({"recording.timer.setting.failed.heading",
                                     "recording.timer.setting.failed.no.program", ""}));

    start();
    EXPECT_TRUE(handler->record(channel, filmItem));
    EXPECT_TRUE(filmItem->isRecorded());
    EXPECT_EQ(errors->size(), 1);

    // A channel is no programme; a clip is not recorded at all.
    EXPECT_FALSE(handler->record(&channels, channel));
    ASSERT_EQ(errors->size(), 2);
    EXPECT_EQ(error(1), QStringList({"recording.timer.setting.failed.heading", "Kanal Eins",
                                     "recording.timer.setting.failed.no.program"}));
    ClipObject clip;
    EXPECT_FALSE(handler->record(channel, &clip));
    EXPECT_FALSE(handler->record(nullptr, filmItem));
    EXPECT_FALSE(handler->record(channel, nullptr));
    EXPECT_EQ(errors->size(), 4);

    recorder.refuseRecord = true;
    EXPECT_FALSE(handler->record(channel, newsItem));
    EXPECT_FALSE(newsItem->isRecorded());
    EXPECT_EQ(error(4), QStringList({"recording.timer.setting.failed.heading", "Nachrichten",
                                     "recorder.error.conflictingtimer"}));
}

TEST_F(RecordingBridge, ARefusedCancelIsReportedAndKeepsItemsAndMarks) {
    start();
    ASSERT_TRUE(handler->record(channel, filmItem));
    recorder.refuseCancel = true;
    EXPECT_FALSE(handler->stopRecording(channel, filmItem));
    EXPECT_TRUE(filmItem->isRecorded());
    ASSERT_EQ(errors->size(), 1);
    EXPECT_EQ(error(0), QStringList({"recording.timer.remove.failed.heading", "Spielfilm", "recorder.error.internal"}));

    recorder.refuseCancel = false;
    EXPECT_TRUE(handler->stopRecording(channel, filmItem));
    EXPECT_FALSE(filmItem->isRecorded());
    EXPECT_EQ(scheduled(), nullptr);
    EXPECT_EQ(recorder.cancels, 2);

    // Nothing scheduled for it: reported, and its mark cleared.
    channel->setRecorded(newsItem, true);
    EXPECT_FALSE(handler->stopRecording(channel, newsItem));
    EXPECT_FALSE(newsItem->isRecorded());
    EXPECT_EQ(error(1),
              QStringList({"recording.timer.remove.failed.heading", "", "recording.timer.remove.failed.recording.not.found"}));
}

// A cancelled timer is reported while the recorder holds its listeners' lock. The guide repaints a
// programme whose mark changes and reads its favourite mark then, under a lock ranked before the
// recorder's: the marks change only once the report is over (debug builds abort otherwise).
TEST_F(RecordingBridge, ACancelChangesTheMarksOutsideTheRecordersReport) {
    start();
    ASSERT_TRUE(handler->record(channel, filmItem));
    int repaints = 0;
    // Bound to the channel like the guide to its view: what another thread changes comes queued.
    QObject::connect(channel, &MediaList::signal_objectStateChanged, channel, [&](MediaList *, MediaObject *object) {
        object->isFavorite();
        ++repaints;
    });
    QSignalSpy ended(notifier, &NtfRecorder::signal_recordingDeactivating);
    EXPECT_TRUE(handler->stopRecording(channel, filmItem));
    settle();
    EXPECT_FALSE(filmItem->isRecorded());
    EXPECT_GE(repaints, 1);
    EXPECT_EQ(scheduled(), nullptr);

    // Ended on the recorder's thread, and scheduled again before the report's marks are made:
    // the new timer keeps its mark.
    ASSERT_TRUE(handler->record(channel, filmItem));
    Scheduling *first = scheduled();
    recorder.startRecording(first, "Spielfilm");
    fromRecorderThread([&] { recorder.sendNotifyRecordingActive(first); });
    std::thread([&] { recorder.cancelScheduling(first); }).join();
    ASSERT_TRUE(handler->record(channel, filmItem));
    settle();
    EXPECT_TRUE(filmItem->isRecorded());
    EXPECT_EQ(ended.size(), 1);
}

// Every report changes the marks, and sends the signals that follow them, from the event loop:
// never inside the report, whose locks a repainted view must not run under, nor on the engine's
// threads, which the views do not belong to.
TEST_F(RecordingBridge, ReportsChangeTheMarksFromTheEventLoop) {
    enum When {
        SCHEDULED,
        STARTED,
        ENDED
    };
    struct Case {
        const char *name;
        When when;
        bool onRecorderThread;
    };
    const Case cases[] = {
        {"a timer updated from the guide's update thread", SCHEDULED, true},
        {"a recording started on the recorder's thread", STARTED, true},
        {"a recording started inside a refresh on the GUI thread", STARTED, false},
        {"a recording ended on the recorder's thread", ENDED, true},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(handler->record(channel, filmItem));
        Scheduling *scheduling = scheduled();
        recorder.startRecording(scheduling, "Spielfilm");
        if (c.when == ENDED) {
            recorder.sendNotifyRecordingActive(scheduling);
            settle();
        }
        std::atomic<int> changes{0};
        std::atomic<int> misplaced{0};
        const auto observe = [&] {
            ++changes;
            if (insideReport || QThread::currentThread() != handler->thread())
                ++misplaced;
        };
        std::vector<QMetaObject::Connection> observers = {
            QObject::connect(channel, &MediaList::signal_objectStateChanged, observe),
            QObject::connect(&channels, &MediaList::signal_objectStateChanged, observe),
            QObject::connect(notifier, &NtfRecorder::signal_recordingActive, observe),
            QObject::connect(notifier, &NtfRecorder::signal_recordingDeactivating, observe),
        };
        const auto report = [&] {
            switch (c.when) {
            case SCHEDULED:
                return recorder.sendNotifyScheduledRecordingUpdated(scheduling);
            case STARTED:
                return recorder.sendNotifyRecordingActive(scheduling);
            case ENDED:
                return recorder.sendNotifyRecordingDeactive(scheduling);
            }
        };
        if (c.onRecorderThread)
            fromRecorderThread(report);
        else
            report();
        settle();
        EXPECT_GE(changes, 1);
        EXPECT_EQ(misplaced, 0);
        for (const QMetaObject::Connection &observer : observers)
            QObject::disconnect(observer);
        ASSERT_TRUE(recorder.cancelScheduling(scheduling));
        settle();
    }
}

// A channel recorded without a programme item carries the mark itself. Another recording of it
// that starts after the first one's end was reported, but before the event loop clears the mark,
// keeps the mark throughout.
TEST_F(RecordingBridge, ARecordingStartedAfterAnotherEndedKeepsTheChannelsMark) {
    start();
    engine_test::FakeService *quiet = plugin.addService(2, "Kanal Zwei", 2);
    channels.updateContent({service, quiet}, nullptr, 0);
    channels.slot_updateTask();
    settle();
    ZRService *quietChannel = channels.getService(quiet);
    ASSERT_NE(quietChannel, nullptr);
    ASSERT_EQ(quietChannel->getSize(), 0) << "no programme item to carry the mark";
    engine_test::FakeScheduling first(&plugin, 801);
    engine_test::FakeScheduling second(&plugin, 802);
    for (Scheduling *scheduling : {&first, &second})
        scheduling->setTargetService(quiet);
    recorder.startRecording(&first, "Erste");
    fromRecorderThread([&] { recorder.sendNotifyRecordingActive(&first); });
    ASSERT_TRUE(quietChannel->isRecorded());

    QList<bool> marks;
    QObject::connect(&channels, &MediaList::signal_objectStateChanged, &channels,
                     [&](MediaList *, MediaObject *object) {
                         if (object == quietChannel)
                             marks.append(object->isRecorded());
                     });
    std::thread([&] { recorder.sendNotifyRecordingDeactive(&first); }).join();
    recorder.startRecording(&second, "Zweite");
    std::thread([&] { recorder.sendNotifyRecordingActive(&second); }).join();
    settle();
    EXPECT_TRUE(quietChannel->isRecorded());
    EXPECT_FALSE(marks.contains(false)) << "the mark dropped while the second recording ran";

    fromRecorderThread([&] { recorder.sendNotifyRecordingDeactive(&second); });
    EXPECT_FALSE(quietChannel->isRecorded()) << "nothing records it any more";
}

TEST_F(RecordingBridge, ADeleteResolvesTheRecordingFirstAndKeepsTheItemOnFailure) {
    start();
    ClipList list;
    engine_test::FakeRecording finished(&plugin, 700);
    finished.setName("Alter Film");
    auto *item = new ClipObject;
    ASSERT_TRUE(item->init(&finished, 0));
    list.insertObject(item);
    Clip notARecording(701, &plugin, AvContent::AV_TYPE_CLIP);
    auto *other = new ClipObject;
    ASSERT_TRUE(other->init(&notARecording, 0));
    list.insertObject(other);

    recorder.deleteResult = false;
    EXPECT_FALSE(handler->deleteRecording(&list, item));
    EXPECT_EQ(list.indexOf(item), 0);
    ASSERT_EQ(errors->size(), 1);
    EXPECT_EQ(error(0), QStringList({"recording.remove.failed.heading", "Alter Film",
                                     "recording.remove.failed.recording.not.found"}));

    EXPECT_FALSE(handler->deleteRecording(&list, other));
    EXPECT_EQ(list.indexOf(other), 1) << "an item without recording stays";
    EXPECT_EQ(recorder.deletes, 1);

    recorder.deleteResult = true;
    QPointer<MediaObject> gone = item;
    EXPECT_TRUE(handler->stopRecording(&list, item)) << "a finished recording is deleted";
    EXPECT_EQ(list.indexOf(item), -1);
    settle();
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(handler->deleteRecording(&list, nullptr));
    EXPECT_FALSE(handler->deleteRecording(nullptr, other));
    list.clearList();
    settle();
}

TEST_F(RecordingBridge, ReportsNameTheRecordedChannelAndFollowTheRecording) {
    start();
    ASSERT_TRUE(handler->record(channel, filmItem));
    Scheduling *scheduling = scheduled();
    ASSERT_NE(scheduling, nullptr);
    QSignalSpy activating(notifier, &NtfRecorder::signal_recordingActivating);
    QSignalSpy active(notifier, &NtfRecorder::signal_recordingActive);
    QSignalSpy deactivating(notifier, &NtfRecorder::signal_recordingDeactivating);

    fromRecorderThread([&] { recorder.sendNotifyRecordingActivating(scheduling, 30, {}); });
    ASSERT_EQ(activating.size(), 1);
    EXPECT_EQ(activating[0][0].value<MediaObject *>(), filmItem);
    recorder.startRecording(scheduling, "Spielfilm (Aufnahme)");
    fromRecorderThread([&] { recorder.sendNotifyRecordingActive(scheduling); });
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0][0].value<MediaObject *>(), channel) << "the channel, not the programme";
    EXPECT_TRUE(handler->isRecording());
    EXPECT_EQ(handler->getActiveRecordingsNamesWithServiceNames(),
              std::vector<QString>{"Kanal Eins: Spielfilm (Aufnahme)"});

    // Being written, it is not deleted.
    ClipList list;
    auto *writing = new ClipObject;
    writing->init(scheduling->getTargetRecording(), 0);
    list.insertObject(writing);
    EXPECT_FALSE(handler->deleteRecording(&list, writing));
    EXPECT_EQ(list.indexOf(writing), 0);
    list.clearList();

    EXPECT_TRUE(handler->stopActiveRecordings());
    EXPECT_EQ(recorder.cancels, 1);
    EXPECT_FALSE(handler->isRecording());
    EXPECT_TRUE(handler->stopActiveRecordings()) << "nothing left to stop";
    settle();
    ASSERT_EQ(deactivating.size(), 1);
    EXPECT_EQ(deactivating[0][0].value<MediaObject *>(), filmItem);
    EXPECT_FALSE(filmItem->isRecorded());
}

// Quitting stops every recording: one the recorder refuses is said, and the others still stop.
TEST_F(RecordingBridge, StoppingEveryRecordingSaysWhenTheRecorderRefusedOne) {
    start();
    std::vector<Scheduling *> running;
    for (MediaObject *item : {newsItem, filmItem}) {
        ASSERT_TRUE(handler->record(channel, item));
        running.push_back(scheduled());
        recorder.startRecording(running.back(), item->getTitle().toStdString());
        fromRecorderThread([&] { recorder.sendNotifyRecordingActive(running.back()); });
    }
    recorder.refusedScheduling = running.front();
    LogCapture log;
    EXPECT_FALSE(handler->stopActiveRecordings());
    EXPECT_EQ(recorder.cancels, 2);
    EXPECT_EQ(handler->getActiveRecordingsNamesWithServiceNames(), std::vector<QString>{"Kanal Eins: Nachrichten"});
    EXPECT_TRUE(log.lines().join("\n").contains("recorder.error.internal"));
    recorder.refusedScheduling = nullptr;
    EXPECT_TRUE(handler->stopActiveRecordings());
    EXPECT_FALSE(handler->isRecording());
    settle();
}

TEST_F(RecordingBridge, AFullDeviceIsShownAsAnError) {
    start();
    ASSERT_TRUE(handler->record(channel, filmItem));
    Scheduling *scheduling = scheduled();
    recorder.startRecording(scheduling, "Spielfilm");
    fromRecorderThread([&] { recorder.sendNotifyRecordingActive(scheduling); });
    QSignalSpy full(notifier, &NtfRecorder::signal_deviceFull);
    fromRecorderThread([&] { recorder.sendNotifyDeviceFull(scheduling); });
    ASSERT_EQ(full.size(), 1);
    ASSERT_EQ(errors->size(), 1);
    EXPECT_EQ(error(0),
              QStringList({"recording.devicefull.heading", "Spielfilm", "recorder.error.insufficientdiskspace"}));
    EXPECT_FALSE(handler->isRecording()) << "forgotten as by a deactivation";
}

TEST_F(RecordingBridge, AScheduledRecordingOfAChannelNotYetListedIsTiedOnceItIs) {
    start();
    engine_test::FakeService *later = plugin.addService(2, "Kanal Zwei", 2);
    Program *show = plugin.addProgram(later, 21, "Show", int32_t(QDateTime::currentSecsSinceEpoch()) + 60,
                                      int32_t(QDateTime::currentSecsSinceEpoch()) + 3600);
    ASSERT_NE(recorder.record(show), nullptr);
    handler->loadScheduled();
    // The channel arrives; an update of the scheduling ties and marks its programme.
    channels.updateContent({service, later}, nullptr, 0);
    channels.slot_updateTask();
    settle();
    MediaObject *showItem = channels.getService(later)->getOwningMediaObject(show);
    ASSERT_NE(showItem, nullptr);
    fromRecorderThread([&] { recorder.sendNotifyScheduledRecordingUpdated(scheduled()); });
    // Found through the tie: cancelled, nothing reported.
    EXPECT_TRUE(handler->stopRecording(channels.getService(later), showItem));
    EXPECT_FALSE(showItem->isRecorded());
    EXPECT_TRUE(errors->isEmpty());
}

// A timer whose time has come when the recorder activates, as the program starts, records at once.
// The recorder announces it before it lists the timer's recording, then again with the recording,
// all before the channel list holds the channel. From then on the bridge knows the recording: the
// quit names and stops it, so does the stop on its card in the recordings list, and once the
// channel is listed the channel carries the mark and the start is announced on it.
TEST_F(RecordingBridge, ARecordingRunningBeforeItsChannelIsListedIsKnownMarkedAndStopped) {
    struct Case {
        const char *name;
        bool listed;      // the channel list holds the channel before the stop
        bool inGuide;     // the guide holds the programme
        bool tiedAtStart; // the recorder found the programme when it activated
        bool fromCard;    // stopped on its card, not by the quit
    };
    const Case cases[] = {
        {"quit before the channel is listed", false, true, true, false},
        {"listed; no programme in the guide", true, false, false, false},
        {"listed; the programme found at activation", true, true, true, false},
        {"listed; the programme found by a later update", true, true, false, false},
        {"stopped on its card before the channel is listed", false, true, true, true},
        {"listed; no programme in the guide; stopped on its card", true, false, false, true},
    };
    start();
    const int32_t now = int32_t(QDateTime::currentSecsSinceEpoch());
    QSignalSpy active(notifier, &NtfRecorder::signal_recordingActive);
    int cancels = 0;
    unsigned int id = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const std::string name = "Kanal " + std::to_string(id);
        engine_test::FakeService *resumed = plugin.addService(id, name, id);
        Program *show = c.inGuide ? plugin.addProgram(resumed, 100 + id, "Show", now - 300, now + 3000) : nullptr;
        Scheduling *scheduling = recorder.loadTimer(resumed, "Show");
        // As the recorder marks the programmes of a timer that records.
        const auto findProgramme = [&] {
            scheduling->addTargetProgram(show);
            show->setScheduledForRecording(true);
        };
        if (c.tiedAtStart)
            findProgramme();
        scheduling->setActive(true);
        fromRecorderThread([&] { recorder.sendNotifyRecordingActive(scheduling); });
        handler->loadScheduled(); // the plug-in reports ready
        fromRecorderThread([&] { recorder.sendNotifyRecordingActivating(scheduling, 0, {}); });
        Recording *recording = recorder.startRecording(scheduling, "Show");
        recording->addTag(Tag("IsActiveRecording", "IsActiveRecording"));
        fromRecorderThread([&] { recorder.sendNotifyRecordingActive(scheduling); });
        EXPECT_TRUE(handler->isRecording());
        EXPECT_EQ(handler->getActiveRecordingsNamesWithServiceNames(),
                  std::vector<QString>{QString::fromStdString(name) + ": Show"});

        QPointer<ZRService> channelItem;
        if (c.listed) {
            active.clear();
            channels.updateContent({service, resumed}, nullptr, 0);
            channels.slot_updateTask();
            settle();
            channelItem = channels.getService(resumed);
            ASSERT_FALSE(channelItem.isNull());
            if (!c.tiedAtStart && show) {
                findProgramme();
                fromRecorderThread([&] { recorder.sendNotifyScheduledRecordingUpdated(scheduling); });
            }
            EXPECT_TRUE(channelItem->isRecorded());
            EXPECT_EQ(active.isEmpty() ? nullptr : active.last()[0].value<MediaObject *>(), channelItem.data())
                << "the start is not announced on the channel";
        }

        if (c.fromCard) {
            ClipList list;
            auto *card = new ClipObject;
            ASSERT_TRUE(card->init(recording, 0));
            list.insertObject(card);
            EXPECT_TRUE(handler->stopRecording(&list, card));
            list.clearList();
        } else {
            EXPECT_TRUE(handler->stopActiveRecordings());
        }
        EXPECT_EQ(recorder.cancels, ++cancels) << "left recording";
        EXPECT_FALSE(handler->isRecording());
        EXPECT_EQ(scheduled(), nullptr);
        settle();
        if (channelItem)
            EXPECT_FALSE(channelItem->isRecorded());
    }
}

// A report of a recording under way that names no scheduling, no recording or nothing the
// channel list holds is logged, each with its own line; the recording still goes on being known.
TEST_F(RecordingBridge, AnActiveReportTheBridgeCannotPlaceIsLogged) {
    const std::string invalid = "-Scheduling is invalid.";
    const std::string notFound = "-Recording not found!";
    struct Case {
        const char *name;
        bool scheduling;                   // the report names a scheduling
        bool recording;                    // the scheduling names its recording
        bool channelListed;                // the channel list holds the scheduling's channel
        std::vector<std::string> expected; // the texts logged, in order
    };
    const Case cases[] = {
        {"no scheduling", false, false, false, {invalid}},
        {"no recording yet", true, false, true, {invalid}},
        {"a channel the list lacks", true, true, false, {notFound}},
        {"neither recording nor channel", true, false, false, {invalid, notFound}},
        {"a recording on a listed channel", true, true, true, {}},
    };
    start();
    unsigned int id = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Scheduling *scheduling = nullptr;
        if (c.scheduling) {
            ++id;
            Service *target = service;
            if (!c.channelListed)
                target = plugin.addService(id, "Kanal " + std::to_string(id), id);
            scheduling = recorder.loadTimer(target, "Show");
            scheduling->setActive(true);
            if (c.recording)
                recorder.startRecording(scheduling, "Show");
        }
        EXPECT_EQ(dashedTexts([&] { handler->notifyRecordingActive(scheduling); }), c.expected);
        if (scheduling)
            EXPECT_TRUE(recorder.cancelScheduling(scheduling));
        settle();
    }
}

// The other reports about a scheduling whose channel the list lacks say so in the same layout;
// device full also ends the recording, which finds nothing either.
TEST_F(RecordingBridge, OtherReportsTheBridgeCannotPlaceAreLogged) {
    const std::string notFound = "-Recording not found!";
    struct Case {
        const char *name;
        std::function<void(RecorderHandler *, Scheduling *)> report;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"activating", [](RecorderHandler *h, Scheduling *s) { h->notifyRecordingActivating(s, 30, {}); }, {notFound}},
        {"deactive", [](RecorderHandler *h, Scheduling *s) { h->notifyRecordingDeactive(s); }, {notFound}},
        {"device full", [](RecorderHandler *h, Scheduling *s) { h->notifyDeviceFull(s); }, {notFound, notFound}},
    };
    start();
    unsigned int id = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        Scheduling *scheduling = recorder.loadTimer(plugin.addService(id, "Kanal " + std::to_string(id), id), "Show");
        EXPECT_EQ(dashedTexts([&] { c.report(handler.get(), scheduling); }), c.expected);
        EXPECT_TRUE(recorder.cancelScheduling(scheduling));
        settle();
    }
}

TEST_F(RecordingBridge, TimeShiftEndsTheRunningOneFirst) {
    start();
    MediaObject *first = handler->timeshift(channel);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isTimeShift());
    EXPECT_EQ(recorder.timeshiftSeconds, RecorderHandler::defaultTimeshiftSeconds);
    QPointer<MediaObject> firstAlive = first;
    MediaObject *second = handler->timeshift(newsItem);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(recorder.timeshiftsEnded, 1);
    settle();
    EXPECT_TRUE(firstAlive.isNull());
    ClipObject clip;
    EXPECT_EQ(handler->timeshift(&clip), nullptr);
    EXPECT_EQ(recorder.timeshiftsEnded, 2);
    handler->stopTimeShifting();
    EXPECT_EQ(recorder.timeshiftsEnded, 2);
    EXPECT_EQ(handler->timeshift(nullptr), nullptr);
}

TEST_F(RecordingBridge, TheNotifierPassesRequestsOnOnlyWhileTheRecorderIsAvailable) {
    QSignalSpy records(handler.get(), &RecorderHandler::signal_recordRequested);
    QSignalSpy stops(handler.get(), &RecorderHandler::signal_recordStopRequested);
    QSignalSpy shifts(handler.get(), &RecorderHandler::signal_timeShiftRequested);
    auto request = [&] {
        notifier->record(channel, filmItem);
        notifier->removeRecording(channel, filmItem);
        notifier->timeshift(channel);
    };
    request();
    start();
    recorder.available = false;
    request();
    EXPECT_TRUE(records.isEmpty() && stops.isEmpty() && shifts.isEmpty());
    recorder.available = true;
    request();
    EXPECT_EQ(records.size(), 1);
    EXPECT_EQ(stops.size(), 1);
    EXPECT_EQ(shifts.size(), 1);
    EXPECT_EQ(notifier->getType(), AbstractNotifier::RECORDER);
    EXPECT_EQ(notifier->getName(), "NtfRecorder");
}

TEST_F(RecordingBridge, ReportsFromTheRecorderThreadRaceRequestsWithoutDeadlock) {
    start();
    ASSERT_TRUE(handler->record(channel, newsItem));
    Scheduling *running = scheduled();
    recorder.startRecording(running, "Nachrichten");
    std::atomic<bool> stop{false};
    std::thread reports([&] {
        for (int i = 0; i < 1000 && !stop; ++i) {
            recorder.sendNotifyRecordingActivating(running, 0, {});
            recorder.sendNotifyRecordingActive(running);
            recorder.sendNotifyScheduledRecordingUpdated(running);
            recorder.sendNotifyRecordingDeactive(running);
        }
    });
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(handler->record(channel, filmItem));
        ASSERT_TRUE(handler->stopRecording(channel, filmItem));
        handler->isRecording();
        handler->getActiveRecordingsNamesWithServiceNames();
        if (i % 100 == 0)
            settle();
    }
    stop = true;
    reports.join();
    settle();
}

TEST_F(RecordingBridge, RefreshesTheRecorderOnceANight) {
    // 23:40 local time.
    const QDateTime evening(QDate(2026, 3, 10), QTime(23, 40));
    vemo_test::ManualClock clock(evening.toSecsSinceEpoch());
    start();
    fromRecorderThread([&] { recorder.sendNotifyPlaylistUpdated(nullptr, {}); });
    EXPECT_EQ(recorder.refreshes, 0) << "no playlist reported yet: the timer waits";
    engine_test::FakePlaylist playlist(900, &plugin);
    fromRecorderThread([&] { recorder.sendNotifyPlaylistUpdated(&playlist, {}); });
    UiClock::advance(RecorderHandler::refreshIntervalMs); // 23:55
    EXPECT_EQ(recorder.refreshes, 0);
    UiClock::advance(RecorderHandler::refreshIntervalMs); // 00:10
    EXPECT_EQ(recorder.refreshes, 1);
    UiClock::advance(3 * RecorderHandler::refreshIntervalMs); // 00:55
    EXPECT_EQ(recorder.refreshes, 1);
    UiClock::advance(24 * 3600 * 1000);
    EXPECT_EQ(recorder.refreshes, 2);
    // Its playlist object goes before the engine playlist it listens to.
    handler.reset();
    settle();
}

} // namespace
} // namespace recorder_test

namespace recorder_test {
namespace {

class PluginWithRecorder : public engine_test::FakeBroadcastPlugin {
public:
    Recorder *getRecorder() override { return recorder; }
    Recorder *recorder = nullptr;
};

class CountingRecorder : public FakeRecorder {
public:
    using FakeRecorder::FakeRecorder;
    std::vector<Playlist *> getRecordings() override {
        ++loads;
        return {};
    }
    std::atomic<int> loads{0};
};

// The broadcast handler binds its plug-in's recorder when it starts, reloads the lists when the
// plug-in becomes ready, and lets go of the recorder at quit.
TEST(RecorderBinding, TheBroadcastHandlerBindsReloadsAndReleasesTheRecorder) {
    PluginWithRecorder plugin;
    CountingRecorder recorder(&plugin);
    plugin.recorder = &recorder;
    auto handler = std::make_unique<BroadCastPluginHandler>(&plugin, QByteArray(), QByteArray());
    BroadCastPluginHandler &broadcast = *handler;
    ASSERT_TRUE(broadcast.init(2));
    ASSERT_TRUE(broadcast.start());
    RecorderHandler *bridge = broadcast.getRecorderHandler();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->recorderAvailable());
    EXPECT_EQ(recorder.loads, 1) << "loaded when bound";
    engine_test::onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
    EXPECT_EQ(recorder.loads, 2) << "and again when ready";

    QSignalSpy active(qobject_cast<NtfRecorder *>(bridge->getNotifiers()->first()),
                      &NtfRecorder::signal_recordingActive);
    broadcast.quit();
    engine_test::FakeScheduling scheduling(&plugin, 1);
    recorder.sendNotifyRecordingActive(&scheduling);
    EXPECT_TRUE(active.isEmpty()) << "no report after quit";
    EXPECT_FALSE(bridge->recorderAvailable());
    EXPECT_FALSE(bridge->record(bridge->getRecordingsPtr(), nullptr));
    handler.reset();
    settle();
    ThemeHandler::cleanup();
}

// A rescan clears the channel list, but the recorder keeps its scheduled recordings: once the
// plug-in lists its channels again, the bridge ties each to the programme's new item.
class Rescan : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        std::filesystem::create_directories(dir.path() / "lib");
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), folder(),
                                         QStringLiteral("-D"), dataFolder(), QStringLiteral("-L"),
                                         QString::fromStdString((dir.path() / "lib").string())});
        plugin.recorder = &recorder;
        service = plugin.addService(1, "Kanal Eins", 1);
        film = addFilm();
        bridge = std::make_unique<CeHandler>();
        bridge->initialize({});
        ContentEngine::getInstance()->addPlugin(&plugin);
        ASSERT_TRUE(bridge->loadPlugins());
        ready();
    }
    void TearDown() override {
        bridge->quit();
        bridge.reset();
        settle();
        ThemeFolderTest::TearDown();
    }
    Program *addFilm() {
        const int32_t now = int32_t(QDateTime::currentSecsSinceEpoch());
        return plugin.addProgram(service, 12, "Spielfilm", now + 600, now + 6000);
    }
    // The plug-in reports ready from its thread; the bridge lists its channels.
    void ready() {
        engine_test::onThread([&] { plugin.setState(Plugin::PLUGIN_STATE_READY); });
        settle();
    }
    ZRService *channel() { return bridge->getServicesPtr()->getService(service); }
    MediaObject *filmItem() { return channel() ? channel()->getOwningMediaObject(film) : nullptr; }

    PluginWithRecorder plugin;
    FakeRecorder recorder{&plugin};
    engine_test::FakeService *service = nullptr;
    Program *film = nullptr;
    std::unique_ptr<CeHandler> bridge;
};

TEST_F(Rescan, KeptScheduledRecordingsAreTiedToTheNewChannelList) {
    RecorderHandler *handler = bridge->getRecorderHandler();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(filmItem(), nullptr);
    ASSERT_TRUE(handler->record(channel(), filmItem()));
    const std::vector<Scheduling *> kept = recorder.getScheduled();
    ASSERT_EQ(kept.size(), 1u);
    Scheduling *scheduling = kept.front();
    QPointer<MediaObject> oldItem = filmItem();

    ASSERT_TRUE(bridge->discover(""));
    settle();
    EXPECT_EQ(bridge->getServicesPtr()->getSize(), 0);
    // The scan rebuilds the guide; the recorder's scheduling follows its programme there.
    scheduling->removeTargetProgram(film);
    plugin.dropPrograms(false);
    film = addFilm();
    film->setScheduledForRecording(true);
    scheduling->addTargetProgram(film);
    ready();

    EXPECT_EQ(recorder.getScheduled(), kept);
    EXPECT_EQ(recorder.cancels, 0);
    MediaObject *item = filmItem();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, oldItem.data());
    EXPECT_TRUE(item->isRecorded());
    auto *notifier = qobject_cast<NtfRecorder *>(handler->getNotifiers()->first());
    QSignalSpy activating(notifier, &NtfRecorder::signal_recordingActivating);
    fromRecorderThread([&] { recorder.sendNotifyRecordingActivating(scheduling, 30, {}); });
    ASSERT_EQ(activating.size(), 1);
    EXPECT_EQ(activating[0][0].value<MediaObject *>(), item);
    QSignalSpy errors(notifier, &NtfRecorder::signal_error);
    EXPECT_TRUE(handler->stopRecording(channel(), item));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(recorder.cancels, 1);
    EXPECT_FALSE(item->isRecorded());
}

} // namespace
} // namespace recorder_test
