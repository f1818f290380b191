// The recordings screen in the program's controller over the live engine: a programme of a
// scanned channel, scheduled ahead of the clock, is listed among the scheduled recordings; once
// the clock reaches its start it is listed among the recordings with the band of an active
// recording, whose card offers to stop it; once it has ended, playing it starts the playback view.
// The session's SIGTERM during a recording ends the run as a quit does: the next start lists the
// recording with what it holds and plays it.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

#include "bridge/NtfRecorder.h"
#include "cards/CtxAbstractServiceCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "recordings/RecView.h"
#include "recordings/RecViewControl.h"
#include "shell/QuitSignals.h"
#include "strip/RecCellRoles.h"
#include "tv/PlaybackViewControl.h"
#include "tv/TvViewControl.h"
#include "vemo_test/live_engine.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/ZRTableWidget.h"

namespace rec_end_to_end_test {
namespace {

using namespace std::chrono_literals;

class RecordingsEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    template <class Control> Control *current() const {
        return qobject_cast<Control *>(UIControlProbe::current(*shell));
    }
    // The first cell of the shown table that holds the programme; null when none does.
    QTableWidgetItem *cellOf(const QString &title) const {
        auto *control = current<RecViewControl>();
        if (!control)
            return nullptr;
        ZRTableWidget *table = control->recView()->table();
        for (int column = 0; column < table->columnCount(); ++column)
            for (int row = 0; row < table->rowCount(); ++row)
                if (QTableWidgetItem *item = table->item(row, column);
                    item && item->data(RecCellTitleRole).toString() == title)
                    return item;
        return nullptr;
    }
    // The card's button of that kind, or null.
    static ButtonBase *button(QGraphicsItem *card, int type) {
        for (QGraphicsItem *item : card->childItems()) {
            if (auto *found = dynamic_cast<ButtonBase *>(item); found && found->getType() == type)
                return found;
            if (ButtonBase *found = button(item, type))
                return found;
        }
        return nullptr;
    }
    // A key pressed on the full-screen view, as the user presses it.
    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(UIControlProbe::view(*shell), &event);
        QCoreApplication::processEvents();
    }
    // What the shell shows and plays, for failure messages.
    std::string shellState() const {
        AbstractViewControl *control = UIControlProbe::current(*shell);
        MediaObject *media = UIControlProbe::media(*shell);
        return std::string("view ") + (control ? control->metaObject()->className() : "none") + ", media " +
               (media ? media->getTitle().toStdString() : "none") +
               (UIControlProbe::playing(*shell) ? ", playing" : ", not playing");
    }
    // Moves the core clock on to `at`, seconds since the epoch.
    void moveClockTo(int64_t at) { clock->advance(std::chrono::seconds(at - mibu_time_get_system_time())); }
    // Schedules the channel's programme from live TV and moves the clock on to its start, until
    // it records; false (with a failure) when it does not.
    bool recordFromItsStart(ZRProgram *programme, NtfRecorder *recorder) {
        auto *record = new Action(nullptr, Action::RECORD);
        record->setMediaList(channel(QStringLiteral("Vemo One")));
        record->setMediaObject(programme);
        shell->handleAction(record);
        QSignalSpy active(recorder, &NtfRecorder::signal_recordingActive);
        moveClockTo(programme->getStartDateTime().toSecsSinceEpoch() - 30);
        clock->advance(std::chrono::seconds(30));
        const bool started = ticking([&] { return !active.isEmpty(); });
        EXPECT_TRUE(started) << "the recording did not start";
        return started;
    }
    // The recordings screen from live TV, until the programme is listed there.
    RecViewControl *showRecordings(const QString &title) {
        auto *tv = current<TvViewControl>();
        EXPECT_NE(tv, nullptr) << shellState();
        if (!tv)
            return nullptr;
        tv->slot_recordingsButtonClicked(false);
        RecViewControl *recordings = current<RecViewControl>();
        EXPECT_NE(recordings, nullptr) << "47 does not open the recordings screen";
        EXPECT_TRUE(ticking([&] { return cellOf(title) != nullptr; })) << "not listed";
        return recordings;
    }
    // Plays the listed recording from its card; whether its playback starts in the playback view.
    bool playListed(RecViewControl *recordings, const QString &title) {
        PlaybackViewControl *playback = UIControlProbe::playback(*shell);
        QTableWidgetItem *cell = cellOf(title);
        EXPECT_TRUE(playback && cell);
        if (!playback || !cell)
            return false;
        QSignalSpy started(playback, &PlaybackViewControl::signal_playbackStarted);
        recordings->recView()->focusTableWidgetItem(cell->row(), cell->column());
        press(Qt::Key_Return);
        CtxMenuInfoCardCtrl *card = recordings->cardControl()->getMenuInfoControl();
        EXPECT_EQ(card->getFrontCard(), recordings->recordingMenuCard());
        ButtonBase *play = button(card->getFrontCard(), ButtonBase::BUTTON_RECORD_PLAY);
        EXPECT_NE(play, nullptr) << "the card offers no play";
        if (!play)
            return false;
        play->click();
        return ticking([&] {
            return !started.isEmpty() && started.last().first().toBool() && current<PlaybackViewControl>() == playback;
        });
    }
    // The bytes of the recording files below the data folder.
    std::uintmax_t recordedBytes() const {
        std::uintmax_t bytes = 0;
        std::error_code failed;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.path() / "data", failed))
            if (entry.is_regular_file() && entry.path().extension() == ".ts")
                bytes += entry.file_size();
        return bytes;
    }
};

TEST_F(RecordingsEndToEndTest, AScheduledProgrammeIsListedRecordedWithItsBandAndPlaysOnceEnded) {
    const QString title = QStringLiteral("Urheiluruutu");
    ASSERT_TRUE(scanned());
    ASSERT_NE(startShell(), nullptr);
    ASSERT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "live TV does not play";
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 2));
    ZRProgram *sport = programme(QStringLiteral("Vemo One"), title);
    ASSERT_NE(sport, nullptr);
    auto *recorder = notifier<NtfRecorder>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::RECORDER);
    ASSERT_NE(recorder, nullptr);
    auto *tv = current<TvViewControl>();
    ASSERT_NE(tv, nullptr);

    // Scheduled from live TV, it shows among the scheduled recordings.
    auto *record = new Action(nullptr, Action::RECORD);
    record->setMediaList(channel(QStringLiteral("Vemo One")));
    record->setMediaObject(sport);
    shell->handleAction(record);
    tv->slot_schedulingsButtonClicked(false);
    ASSERT_NE(current<RecViewControl>(), nullptr) << "48 does not open the recordings screen";
    EXPECT_TRUE(current<RecViewControl>()->recView()->isSchedulingsMode());
    ASSERT_TRUE(ticking([&] { return cellOf(title) != nullptr; })) << "not listed as scheduled";
    EXPECT_TRUE(cellOf(title)->data(RecCellSchedulingRole).toBool());
    EXPECT_FALSE(cellOf(title)->data(RecCellActiveRecordingRole).toBool());
    EXPECT_FALSE(shellPicture(QStringLiteral("recordings-end-to-end-scheduled.png")).isEmpty());

    // Recording from its start on: listed under 47 with the active band; Enter shows the card
    // with the stop button.
    QSignalSpy active(recorder, &NtfRecorder::signal_recordingActive);
    moveClockTo(sport->getStartDateTime().toSecsSinceEpoch() - 30);
    clock->advance(30s);
    ASSERT_TRUE(ticking([&] { return !active.isEmpty(); })) << "the recording did not start";
    press(Qt::Key_Backspace);
    ASSERT_EQ(current<TvViewControl>(), tv) << "Back leaves the recordings screen";
    tv->slot_recordingsButtonClicked(false);
    RecViewControl *recordings = current<RecViewControl>();
    ASSERT_NE(recordings, nullptr) << "47 does not open the recordings screen";
    EXPECT_FALSE(recordings->recView()->isSchedulingsMode());
    ASSERT_TRUE(ticking([&] {
        QTableWidgetItem *cell = cellOf(title);
        return cell && cell->data(RecCellActiveRecordingRole).toBool();
    })) << "not listed as an active recording";
    QTableWidgetItem *cell = cellOf(title);
    recordings->recView()->focusTableWidgetItem(cell->row(), cell->column());
    press(Qt::Key_Return);
    CtxMenuInfoCardCtrl *card = recordings->cardControl()->getMenuInfoControl();
    EXPECT_TRUE(recordings->cardControl()->isAnyCardVisible()) << "Enter shows no card";
    ASSERT_EQ(card->getFrontCard(), recordings->activeRecordingMenuCard());
    ButtonBase *stop = button(card->getFrontCard(), ButtonBase::BUTTON_RECORD_STOP);
    ASSERT_NE(stop, nullptr) << "the card offers no stop";
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(shellPicture(QStringLiteral("recordings-end-to-end-active.png")).isEmpty());
    press(Qt::Key_Backspace);

    // Ended, it plays in the playback view. The recordings take the end in on their next pass.
    QSignalSpy ended(recorder, &NtfRecorder::signal_recordingDeactivating);
    moveClockTo(sport->getEndDateTime().toSecsSinceEpoch() + 1);
    ASSERT_TRUE(ticking([&] { return !ended.isEmpty(); })) << "the recording did not end";
    UiClock::advance(MediaListGroup::kUpdatePeriodMs);
    ASSERT_TRUE(ticking([&] {
        QTableWidgetItem *cell = cellOf(title);
        return cell && !cell->data(RecCellActiveRecordingRole).toBool();
    })) << "the recording is still listed as active";
    PlaybackViewControl *playback = UIControlProbe::playback(*shell);
    ASSERT_NE(playback, nullptr);
    QSignalSpy started(playback, &PlaybackViewControl::signal_playbackStarted);
    cell = cellOf(title);
    recordings->recView()->focusTableWidgetItem(cell->row(), cell->column());
    press(Qt::Key_Return);
    ASSERT_EQ(card->getFrontCard(), recordings->recordingMenuCard());
    ButtonBase *play = button(card->getFrontCard(), ButtonBase::BUTTON_RECORD_PLAY);
    ASSERT_NE(play, nullptr);
    play->click();
    ASSERT_TRUE(ticking([&] { return !started.isEmpty() && started.last().first().toBool(); }))
        << "the recording does not play: " << shellState();
    EXPECT_EQ(current<PlaybackViewControl>(), playback);
    ASSERT_NE(UIControlProbe::media(*shell), nullptr);
    EXPECT_EQ(UIControlProbe::media(*shell)->getTitle(), title);
}

// The session ends the program with SIGTERM while a programme records. The run ends as the
// user's quit does, without a question nobody is there to answer: the recording is stopped with
// what it holds. The next start, while the programme is still on air, lists it as a recording
// that has ended, of the length recorded, and plays it.
TEST_F(RecordingsEndToEndTest, SIGTERMDuringARecordingEndsTheRunAndTheNextStartListsAndPlaysTheRecording) {
    const QString title = QStringLiteral("Urheiluruutu");
    ASSERT_TRUE(scanned());
    ASSERT_NE(startShell(), nullptr);
    // As the program installs them.
    QuitSignals quitSignals;
    ASSERT_TRUE(quitSignals.isInstalled());
    QObject::connect(&quitSignals, &QuitSignals::signal_quitRequested, shell.get(), &UIControl::slot_quitBySignal);
    ASSERT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "live TV does not play";
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 2));
    ZRProgram *sport = programme(QStringLiteral("Vemo One"), title);
    ASSERT_NE(sport, nullptr);
    const int64_t end = sport->getEndDateTime().toSecsSinceEpoch();
    auto *recorder = notifier<NtfRecorder>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::RECORDER);
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recordFromItsStart(sport, recorder));
    // Ten seconds of the programme in the file.
    const int64_t start = sport->getStartDateTime().toSecsSinceEpoch();
    ASSERT_TRUE(ticking([&] { return mibu_time_get_system_time() >= start + 10; }));
    ASSERT_GT(recordedBytes(), 0u);

    // The quit waits for the core's threads, whose own waits run on the core clock: time goes on
    // meanwhile, as it does for the program.
    std::atomic<bool> quitDone{false};
    std::thread time([&] { clock->creep([&] { return quitDone.load(); }, std::chrono::seconds(120)); });
    const auto join = qScopeGuard([&] {
        quitDone = true;
        time.join();
    });
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    EXPECT_TRUE(ticking([&] { return engine()->isClosing(); })) << "no quit: " << shellState();
    quitDone = true;
    stopShell();
    const std::uintmax_t recorded = recordedBytes();

    ASSERT_LT(mibu_time_get_system_time(), end) << "the programme is still on air";
    ASSERT_NE(startShell(), nullptr);
    ASSERT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "live TV does not play";
    RecViewControl *recordings = showRecordings(title);
    ASSERT_NE(recordings, nullptr);
    ASSERT_NE(cellOf(title), nullptr);
    EXPECT_FALSE(cellOf(title)->data(RecCellActiveRecordingRole).toBool()) << "still recording after the quit";
    EXPECT_GE(cellOf(title)->data(RecCellDurationRole).toUInt(), 10u);
    EXPECT_TRUE(playListed(recordings, title)) << "the recording does not play: " << shellState();
    ASSERT_NE(UIControlProbe::media(*shell), nullptr);
    EXPECT_EQ(UIControlProbe::media(*shell)->getTitle(), title);
    EXPECT_EQ(recordedBytes(), recorded) << "the next start recorded on";
}

} // namespace
} // namespace rec_end_to_end_test
