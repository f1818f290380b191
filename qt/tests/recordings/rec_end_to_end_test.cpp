// The recordings screen in the program's controller over the live engine: a programme of a
// scanned channel, scheduled ahead of the clock, is listed among the scheduled recordings; once
// the clock reaches its start it is listed among the recordings with the band of an active
// recording, whose card offers to stop it; once it has ended, playing it starts the playback view.
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

#include "bridge/NtfRecorder.h"
#include "cards/CtxAbstractServiceCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "recordings/RecView.h"
#include "recordings/RecViewControl.h"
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

} // namespace
} // namespace rec_end_to_end_test
